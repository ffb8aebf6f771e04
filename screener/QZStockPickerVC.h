#pragma once

#include "screener/QZStockPickerLogic.h"
#include "uikit/views/TextFiledCursorSetResponderDelegate.h"

#include <QPointer>
#include <QWidget>

#include <functional>

class QZBaseView;
class QZButton;
class QZSocketManager;
class QZHKStockPickerVC;
class QZStockPickerListVC;
class QZUSStockPickerVC;
class TextFiledCursorSet;

// The "选股器" tab: the market switch, that market's condition pane and the
// bar with "重置", "保存" and the name box on the left, the result list of the
// conditions on the right. QZStockPickerLogic decides; this lays out.
class QZStockPickerVC : public QWidget, public TextFiledCursorSetResponderDelegate
{
    Q_OBJECT

public:
    static constexpr int kLeftWidth = 300;
    static constexpr int kMarketBarHeight = 32;

    explicit QZStockPickerVC(QWidget *parent = nullptr);
    ~QZStockPickerVC() override;

    QWidget *view() { return this; }
    QZStockPickerLogic *logic() const { return m_logic; }
    // Where the page and its result list ask; the program's manager when null.
    void setSockets(QZSocketManager *sockets);

    // Called by the screener page.
    void setJumpMyStrategyPlanBlock(std::function<void(bool)> block);
    void refreshStockPicker();
    void configStockPickerViewWithPlanModel(const QZMyStrategyPlanModel &plan);
    void viewDidAppear();
    void viewWillDisappear();

    QZHKStockPickerVC *hkPickerVC();
    QZUSStockPickerVC *usPickerVC();
    QZStockPickerListVC *pickerListVc() const { return m_pickerListVc; }
    QZButton *hkBtn() const { return m_hkBtn; }
    QZButton *usaBtn() const { return m_usaBtn; }
    QZButton *resetBtn() const { return m_resetBtn; }
    QZButton *saveBtn() const { return m_saveBtn; }
    QZBaseView *nominateBgView() const { return m_nominateBgView; }
    TextFiledCursorSet *nominateTextField() const { return m_nominateTextField; }
    QWidget *resetBgView() const { return m_resetBgView; }

    void txtFieldDidBecomeFirstResponder(TextFiledCursorSet *field) override;
    void txtFieldDidResignFirstResponder(TextFiledCursorSet *field) override;

protected:
    void resizeEvent(QResizeEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void setupUI();
    void applyTheme();
    void updateUI();
    void layoutUI();
    void showPane(qint64 marketType);
    void updateSaveBtnUI(bool enabled);
    void focusName();

    QZStockPickerLogic *m_logic;
    QZButton *m_hkBtn = nullptr;
    QZButton *m_usaBtn = nullptr;
    QWidget *m_leftContentView = nullptr;
    QWidget *m_resetBgView = nullptr;
    QZButton *m_resetBtn = nullptr;
    QZButton *m_saveBtn = nullptr;
    QZBaseView *m_nominateBgView = nullptr;
    TextFiledCursorSet *m_nominateTextField = nullptr;
    QZHKStockPickerVC *m_hkPickerVC = nullptr;
    QZUSStockPickerVC *m_usPickerVC = nullptr;
    QZStockPickerListVC *m_pickerListVc = nullptr;
    QPointer<QWidget> m_shownPane;
    bool m_loaded = false;
    bool m_updating = false;
};
