#pragma once

#include "uikit/QZBMPSwitchBarModel.h"
#include "uikit/views/QZBaseView.h"
#include "uikit/views/QZButtonProtocol.h"

#include <QColor>
#include <QPointer>

#include <functional>

class QZAlertView;
class QZAlertWindow;
class QZBMPSwitchHandle;
class QZButton;
class QZLabel;
class QZLeadOpenAccountVC;
class QZSocketManager;

// The bar a member on basic Hong Kong quotes sees on quote screens: a tip,
// "刷新行情" that asks the host to query again, and "切换L2行情" that claims
// the Level-2 right for this client, or leads a member without a securities
// account to account opening. Type 0 is a strip, type 1 a block.
class QZBMPSwithVC : public QZBaseView, public QZButtonProtocol
{
    Q_OBJECT

public:
    using BmpBlock = std::function<void(QZBMPSwithVC *bar)>;

    // sockets: where the switch request goes; the program's manager when null.
    static QZBMPSwithVC *BMPSwitchViewWithType(qint64 type, QWidget *parent = nullptr,
                                               QZSocketManager *sockets = nullptr);

    explicit QZBMPSwithVC(qint64 type = qz::QZBMPSwitchBarModel::kStrip, QWidget *parent = nullptr,
                          QZSocketManager *sockets = nullptr);
    ~QZBMPSwithVC() override;

    qint64 switchType() const { return m_model.switchType(); }
    const BmpBlock &bmpBlock() const { return m_bmpBlock; }
    void setBmpBlock(BmpBlock block) { m_bmpBlock = std::move(block); }
    bool allowClick() const { return m_model.allowClick(); }
    QSizeF currentSize() const { return m_model.currentSize(); }

    QZLabel *lblTips() const { return m_lblTips; }
    QZButton *btnRefresh() const { return m_btnRefresh; }
    QZButton *btnSwitch() const { return m_btnSwitch; }
    QZBaseView *fengeView() const { return m_fengeView; }
    // Null until first used.
    QZBMPSwitchHandle *bmpSwitchHandle() const { return m_bmpSwitchHandle; }
    QZAlertWindow *alertWc() const;
    QZAlertView *lv2SwithAlert() const;
    QZLeadOpenAccountVC *openVC() const;

    void refreshAction();
    void switchBMPAction();
    void setupColor();
    // Places the pieces when the size changed since the last pass.
    void viewWillLayout();
    // The switch button back to its normal look.
    void viewWillAppear();

    void qzButtonMouseDown(QZButton *button, QMouseEvent *event) override;
    void qzButtonMouseUp(QZButton *button, QMouseEvent *event) override;

    // The button's fill, clear unless pressed.
    QColor pressedColor(const QZButton *button) const;

protected:
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void setUpButton(QZButton *button, const QString &title, const QColor &color,
                     const QString &image, void (QZBMPSwithVC::*selector)());
    void setPressed(QZButton *button, const QColor &fill);
    void _bmpLayoutFrame();
    void _showOpenAccountWindow();
    QZBMPSwitchHandle *switchHandle();

    qz::QZBMPSwitchBarModel m_model;
    QPointer<QZSocketManager> m_sockets;
    BmpBlock m_bmpBlock;
    QColor m_refreshColor;
    QColor m_switchColor;
    QColor m_txtColor;
    QColor m_refreshFill;
    QColor m_switchFill;
    QZLabel *m_lblTips = nullptr;
    QZButton *m_btnRefresh = nullptr;
    QZButton *m_btnSwitch = nullptr;
    QZBaseView *m_fengeView = nullptr;
    QZBMPSwitchHandle *m_bmpSwitchHandle = nullptr;
    QPointer<QZAlertWindow> m_alertWc;
    QPointer<QZAlertView> m_lv2SwithAlert;
    QPointer<QZLeadOpenAccountVC> m_openVC;
};
