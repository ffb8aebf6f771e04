#pragma once

#include "trade/ticket/QZDealLockCellDelegate.h"
#include "trade/ticket/QZDealLockLogic.h"
#include "uikit/views/QZScrollViewDelegate.h"
#include "uikit/views/QZTableDataSource.h"
#include "uikit/views/QZTableDelegate.h"
#include "uikit/views/QZTableViewEventDelegate.h"

#include <QPointer>
#include <QWidget>

#include <memory>

class QZDealLockVCDelegate;
class QZDealSetNumVC;
class QZPopWindow;
class QZPopWindowDelegate;
class QZScheduledTimer;
class QZScrollView;
class QZStckInfoConfigWin;
class QZTableView;

// The small pop-up list of quantity presets opened from the quantity lock
// ("数量锁") of the ticket and the modify pane: the side's rows, the last row
// "自定义" that opens the add form, a delete button on custom rows. A click
// stores the chosen row and tells the delegate; the list then closes.
class QZDealLockVC : public QWidget,
                     public qz::QZTableDataSource,
                     public qz::QZTableDelegate,
                     public QZTableViewEventDelegate,
                     public QZScrollViewDelegate,
                     public QZDealLockCellDelegate
{
    Q_OBJECT
public:
    static constexpr int kWidth = 110;
    static constexpr int kHeight = 130;
    static constexpr int kRowHeight = 21;
    static constexpr const char *kBackground = "#f0f0f0";
    static constexpr qint64 kScrollEndMs = 100;
    static constexpr int kAddFormWidth = 205;
    static constexpr int kAddFormHeight = 124;

    explicit QZDealLockVC(QZDealLockLogic::Store store = QZDealLockLogic::Store::preferences(),
                          QWidget *parent = nullptr);
    ~QZDealLockVC() override;

    // Opens the list of the market and side in a pop window whose top-left
    // corner is at `globalTopLeft` (the pop window is made on first use, kept
    // by the caller and not released when it closes), with the Esc-back entry
    // pushed. The ticket and the modify pane call this from their quantity lock;
    // as the window's pop delegate they pop the entry when it closes.
    static QZPopWindow *popUpList(QZDealLockVC *list, QZPopWindow *window,
                                  const QPoint &globalTopLeft, qint64 markType, bool isBuy,
                                  QZPopWindowDelegate *popDelegate, QWidget *owner);

    QZDealLockVCDelegate *delegate() const { return m_delegate; }
    void setDelegate(QZDealLockVCDelegate *delegate) { m_delegate = delegate; }
    // The window the add form is attached to; the active window when unset.
    void setHostWindow(QWidget *window) { m_hostWindow = window; }

    QZDealLockLogic &logic() { return m_logic; }
    qint64 markeType() const { return m_logic.markeType(); }
    void setMarkeType(qint64 markeType) { m_logic.setMarkeType(markeType); }
    bool isBuy() const { return m_logic.isBuy(); }
    void setIsBuy(bool isBuy) { m_logic.setIsBuy(isBuy); }
    void setShowDataDict(const QVariant &dictionary);
    int selectRow() const { return m_logic.selectRow(); }

    QZTableView *popTableView() const { return m_popTableView; }
    QZScrollView *popScroll() const { return m_popScroll; }
    QZStckInfoConfigWin *infoConfigWin() const;
    QZDealSetNumVC *dealSetNumVC() const;

    // A click on a row, as the table reports it.
    void clickRow(int row);

    // qz::QZTableDataSource
    int numberOfRowsInTableView(QZTableView *tableView) override;
    double rowHeightForTableView(QZTableView *tableView) override;
    QWidget *viewForTableColumn(QZTableView *tableView, int column, int row) override;
    // qz::QZTableDelegate: rows are chosen by click only, never selected.
    bool tableViewShouldSelectRow(QZTableView *tableView, int row) override;
    // QZTableViewEventDelegate
    void tableViewDidMouseClick(QZTableView *tableView, QMouseEvent *event) override;
    // QZScrollViewDelegate
    void scrollViewDidScroll(QZScrollView *scrollView) override;
    // QZDealLockCellDelegate
    void deletRow(QPushButton *button) override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    QWidget *creatLockCellIsRow(int row);
    void openAddForm();
    void closeListWindow();
    void scrollViewDidEndScrolling();

    QZDealLockLogic m_logic;
    QZDealLockLogic::Store m_store;
    QZDealLockVCDelegate *m_delegate = nullptr;
    QPointer<QWidget> m_hostWindow;
    QZScrollView *m_popScroll = nullptr;
    QZTableView *m_popTableView = nullptr;
    std::shared_ptr<QZScheduledTimer> m_scrollTimer;
    QPointer<QZStckInfoConfigWin> m_infoConfigWin;
    QPointer<QZDealSetNumVC> m_dealSetNumVC;
};
