#pragma once

#include "uikit/views/QZButtonProtocol.h"

#include <QPointer>
#include <QWidget>

class DrawViewBgColor;
class QZButton;
class QZToolBarVCDelegate;

// The toolbox window's content: three market buttons switch among the
// public, Hong Kong and US groups of module buttons, and a module button
// asks the delegate (the card strip) for that panel in the selected card at
// once, when the member's accounts allow it; otherwise nothing happens. The
// group shown stays while the window is hidden. Main thread only.
class QZToolBarVC : public QWidget, public QZButtonProtocol
{
    Q_OBJECT

public:
    // The window's 250 x 300 less its 30-pt title bar.
    static constexpr int kWidth = 250;
    static constexpr int kHeight = 270;

    explicit QZToolBarVC(QWidget *parent = nullptr);
    ~QZToolBarVC() override;

    QZToolBarVCDelegate *delegate() const { return m_delegate; }
    void setDelegate(QZToolBarVCDelegate *delegate) { m_delegate = delegate; }

    QZButton *publicBtn() const { return m_publicBtn; }
    QZButton *hKStocksBtn() const { return m_hKStocksBtn; }
    QZButton *uSStocksBtn() const { return m_uSStocksBtn; }
    // The module buttons by tag, 0 to 3.
    QZButton *moduleButton(int tag) const;
    QZButton *tempBtn() const { return m_tempBtn; }
    qint64 marketType() const { return m_marketType; }

    void clickTabBarAction(QZButton *button);
    void addSubViewAction(QZButton *button);
    void createDesVC(qint64 module);

    // QZButtonProtocol: the pressed look of a module button.
    void qzButtonMouseDown(QZButton *button, QMouseEvent *event) override;
    void qzButtonMouseUp(QZButton *button, QMouseEvent *event) override;

private:
    void setUpUI();
    void setToolBarUI(qint64 marketType);
    static void setBtnUI(QZButton *button, const QColor &bgColor, const QColor &titleColor);

    QZToolBarVCDelegate *m_delegate = nullptr;
    QZButton *m_publicBtn = nullptr;
    QZButton *m_hKStocksBtn = nullptr;
    QZButton *m_uSStocksBtn = nullptr;
    QZButton *m_moduleBtns[4] = {};
    DrawViewBgColor *m_bgView = nullptr;
    DrawViewBgColor *m_drawViewBgView = nullptr;
    QZButton *m_tempBtn = nullptr;
    qint64 m_marketType = 0;
};
