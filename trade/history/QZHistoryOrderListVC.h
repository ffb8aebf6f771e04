#pragma once

#include "trade/history/QZHistoryOrderLogic.h"
#include "trade/orders/QZTradeListGrid.h"
#include "uikit/calendar/QZCalendarViewDelegate.h"
#include "uikit/grid/QZGridColumn.h"
#include "uikit/grid/QZTableGridDataSource.h"
#include "uikit/grid/QZTableGridDelegate.h"
#include "uikit/grid/QZTableGridScrollViewDelegate.h"

#include <QMenu>
#include <QPointer>
#include <QVariantList>
#include <QWidget>

#include <functional>
#include <memory>

class QLabel;
class QLineEdit;
class QPushButton;
class QZCalenderView;
class QZHistoryOrderRequests;
class QZPopWindow;
class QZTableGrid;

// The order history of one market over a date range: a filter box, the
// date-range bar with its two calendars, the order grid over the deal grid.
// Its logic (QZHistoryOrderLogic) holds the rows, paging and filter; this
// view lays out, paints and forwards. isNotFastTrade is true in the stock
// page's fast-trade view: no context menu there, and the ticket is told so.
class QZHistoryOrderListVC : public QWidget,
                             public QZTableGridDataSource,
                             public QZTableGridDelegate,
                             public QZTableGridScrollViewDelegate,
                             public QZCalendarViewDelegate
{
public:
    // sender: the requests (tests); the platform connection when null.
    QZHistoryOrderListVC(qint64 markType, bool isNotFastTrade, const QVariantList &colmnArray,
                         QWidget *parent = nullptr, QZHistoryOrderSender *sender = nullptr);
    ~QZHistoryOrderListVC() override;

    QZHistoryOrderLogic *logic() const { return m_logic.get(); }
    qint64 markType() const { return m_logic->markType(); }
    // The first query goes when the history is first shown or used, so a
    // panel that never shows its history asks nothing.
    void loadIfNeeded();
    void setMarkType(qint64 markType);
    void setIsLock(bool isLock);
    void refreshHistoryOrderListVC();
    void setHistoryBlock(std::function<void(QZHistoryOrderListVC *)> block)
    {
        m_historyBlock = std::move(block);
    }
    QZTableGrid *orderTableGrid() const { return m_orderGrid; }
    QZTableGrid *transactionTableGrid() const { return m_dealGrid; }
    QLineEdit *searchLabel() const { return m_searchLabel; }
    int selecRow() const { return m_selecRow; }
    int selectRow() const { return m_selectRow; }
    // The open calendar's view and window, null when none was opened.
    QZCalenderView *calendarView(int which) const;
    QZPopWindow *calendarWindow(int which) const;
    void showPrevCalendar();
    void showNextCalendar();
    QString prevFieldText() const;
    QString nextFieldText() const;
    // The menu of the last right click, null when it opened none.
    QMenu *rowMenu() const { return m_menu; }
    void setStockArray(const QList<QZTradeListGrid::CodeRow> &rows) { m_stockArray = rows; }

    // QZCalendarViewDelegate
    void didSelectDate(const QDateTime &date, const QString &identifier) override;

    // QZTableGridDataSource
    std::optional<qint64> numberOfRowsInTableGrid(QZTableGrid *grid) override;
    std::optional<qint64> numberOfColumnsInTableGrid(QZTableGrid *grid) override;
    std::optional<qint64> numberOfFreezedColumnsInTableGrid(QZTableGrid *grid) override;
    std::optional<QVariant> objectValueForColumn(QZTableGrid *grid, qint64 column,
                                                 qint64 row) override;
    QColor backgroundColorForColumn(QZTableGrid *grid, qint64 column, qint64 row) override;
    // QZTableGridDelegate
    unsigned implementedNotifications() const override { return DidChangeSelection; }
    void tableGridDidChangeSelection(const QZNotification &notification) override;
    void didMouseClick(QZTableGrid *grid, QMouseEvent *event) override;
    void didMouseDoubleClick(QZTableGrid *grid, QMouseEvent *event) override;
    void didRightMouseDown(QZTableGrid *grid, QMouseEvent *event) override;
    std::optional<bool> shouldEditColumn(QZTableGrid *, qint64, qint64) override { return false; }
    // QZTableGridScrollViewDelegate
    void gridTableScrollViewBeginScroll(QZTableGrid *, QAbstractScrollArea *) override {}
    void gridTableScrollViewScrollDidEnd(QZTableGrid *grid, QAbstractScrollArea *scrollView) override;

protected:
    void resizeEvent(QResizeEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void buildBars();
    void dressViews();
    void layoutViews();
    void showCalendar(int which);
    void showDates();
    const OrderVo *rowOf(bool deals, int row) const;
    void rowAction(bool deals, int direction);
    void searchPriceAction(bool deals);

    std::unique_ptr<QZHistoryOrderRequests> m_requests;
    std::unique_ptr<QZHistoryOrderLogic> m_logic;
    bool m_isNotFastTrade;
    std::function<void(QZHistoryOrderListVC *)> m_historyBlock;
    QList<QZTradeListGrid::CodeRow> m_stockArray;
    int m_selecRow = -1;
    int m_selectRow = -1;
    int m_prevOrNextCalender = 0;
    bool m_loaded = false;
    QWidget *m_filterBoxView = nullptr;
    QLabel *m_screenTitle = nullptr;
    QLabel *m_searchTitle = nullptr;
    QWidget *m_searchLabelBgView = nullptr;
    QLineEdit *m_searchLabel = nullptr;
    QLabel *m_searchScopeLabel = nullptr;
    QWidget *m_prevTimeView = nullptr;
    QWidget *m_nextTimeView = nullptr;
    QLabel *m_prevTextField = nullptr;
    QLabel *m_nextTextField = nullptr;
    QPushButton *m_prevCalenderButton = nullptr;
    QPushButton *m_nextCalenderButton = nullptr;
    QLabel *m_zhiLabel = nullptr;
    QWidget *m_fengeLineView = nullptr;
    QWidget *m_listView = nullptr;
    QZTableGrid *m_orderGrid = nullptr;
    QZTableGrid *m_dealGrid = nullptr;
    qz::QZGridColumnList m_orderArrColumns;
    qz::QZGridColumnList m_transArrColumns;
    QZCalenderView *m_calendarPrevView = nullptr;
    QZCalenderView *m_calendarNextView = nullptr;
    QPointer<QZPopWindow> m_calendarPrevPopWindow;
    QPointer<QZPopWindow> m_calendarNextPopWindow;
    QPointer<QMenu> m_menu;
};
