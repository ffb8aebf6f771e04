/*
 * Declares the widget that lays a title strip and a table grid over one QZPositionsLogic. Account,
 * lock and refresh calls are handed straight to the logic, whose sender interface
 * QZPositionsRequests implements. The grid pulls its counts, cell values and colours from this
 * class through the data source overrides, and reports clicks and selection through the delegate
 * ones. The logic holds the rows; the column list, the menus and the tip are kept here.
 */
#pragma once

#include "trade/orders/QZTradeListGridView.h"
#include "trade/positions/QZPositionsLogic.h"
#include "uikit/grid/QZTableGridDataSource.h"
#include "uikit/grid/QZTableGridDelegate.h"
#include "uikit/grid/QZTableGridScrollViewDelegate.h"

#include <QRect>
#include <QVariantList>
#include <QWidget>

#include <functional>

class QLabel;
class QMenu;
class QToolButton;
class QZPositionsRequests;
class QZTableGrid;
class QZTipsButton;

// The positions panel of one market: the "当前持仓" strip and the holdings
// grid. It lays out, paints and forwards; rows, quotes and profit and loss
// are QZPositionsLogic's.
class QZAccountsListView : public QWidget,
                           public QZTableGridDataSource,
                           public QZTableGridDelegate,
                           public QZTableGridScrollViewDelegate
{
    Q_OBJECT

public:
    static constexpr const char *kClipboardName = "DealClipboard";

    QZAccountsListView(const QRect &frame, qint64 marketWithType, bool isFastTrade,
                       const QVariantList &colmnArray, QWidget *parent = nullptr);
    ~QZAccountsListView() override;

    QZPositionsLogic *logic() const { return m_logic; }
    QZPositionsRequests *requests() const { return m_requests; }
    QZTableGrid *tableGrid() const { return m_grid; }
    // The strip's delayed-quotes prompt; null outside the Hong Kong trading page.
    QZTipsButton *promptBtn() const { return m_promptBtn; }
    // Read from the logic on each call, so the market has a single store and the view cannot
    // disagree with it.
    qint64 markType() const { return m_logic->markType(); }
    QVariantList columnConfiguration() const { return qz::tradelist::columnRecords(m_columns); }

    void setIsShowDelBtn(bool show);
    void setAccountBlock(std::function<void(QZAccountsListView *)> block) { m_block = std::move(block); }
    void setAccount(const QString &account) { m_logic->setAccount(account); }
    void setMarkType(qint64 markType);
    // With requery true the holdings are asked again and quotes follow their answer; with false
    // the rows already held are just priced again. Signed out, the logic does neither.
    void refreshAccountsListView(bool requery) { m_logic->refreshAccountsListView(requery); }
    // Goes straight to the quote request, without the sign-in check that refreshAccountsListView
    // makes first.
    void refreshAccountsListHqDate() { m_logic->refreshAccountsListHqDate(); }
    // The rows are emptied and both channels ended for true and false alike, so after unlocking
    // the grid stays empty until holdings are asked for and answered.
    void setIsLock(bool isLock) { m_logic->setIsLock(isLock); }
    QString identifier() const { return m_identifier; }
    void setIdentifier(const QString &identifier) { m_identifier = identifier; }
    void removeSelfAction();
    // The trade row of the selected row; an empty code when none.
    UserTradeModel postModel() const;

    // The five-item trade menu of a row (null outside the rows) and the
    // strip's copy and paste menu.
    QMenu *rowMenu(int row);
    QMenu *clipboardMenu();

    // QZTableGridDataSource
    std::optional<qint64> numberOfRowsInTableGrid(QZTableGrid *grid) override;
    std::optional<qint64> numberOfColumnsInTableGrid(QZTableGrid *grid) override;
    // The two leftmost columns stay put while the rest scroll sideways; in the default order these
    // are "code" and "name".
    std::optional<qint64> numberOfFreezedColumnsInTableGrid(QZTableGrid *) override { return 2; }
    std::optional<QVariant> objectValueForColumn(QZTableGrid *grid, qint64 column, qint64 row) override;
    std::shared_ptr<QZTableGridCell> dataCellForColumn(QZTableGrid *grid, qint64 column, qint64 row) override;
    QColor backgroundColorForColumn(QZTableGrid *grid, qint64 column, qint64 row) override;
    // QZTableGridDelegate
    unsigned implementedNotifications() const override { return DidChangeSelection; }
    void tableGridDidChangeSelection(const QZNotification &notification) override;
    void didMouseClick(QZTableGrid *grid, QMouseEvent *event) override;
    void didMouseDoubleClick(QZTableGrid *grid, QMouseEvent *event) override;
    void didRightMouseDown(QZTableGrid *grid, QMouseEvent *event) override;
    // No cell opens for editing, whatever the row or column.
    std::optional<bool> shouldEditColumn(QZTableGrid *, qint64, qint64) override { return false; }
    // QZTableGridScrollViewDelegate
    void gridTableScrollViewBeginScroll(QZTableGrid *, QAbstractScrollArea *) override { m_tip.close(); }
    // The tip was closed when scrolling began and is not reopened here.
    void gridTableScrollViewScrollDidEnd(QZTableGrid *, QAbstractScrollArea *) override {}

protected:
    void resizeEvent(QResizeEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    // Height of the strip above the grid. A fast-trade panel has no strip, so anything placed
    // relative to it must also work with 0.
    int stripHeight() const { return m_isFastTrade ? 0 : 22; }
    void postClipboard(int tag);
    void updatePrompt();
    // The row of the list under the event, or -1.
    int rowUnder(QZTableGrid *grid, QMouseEvent *event) const;

    // Declared before m_logic and therefore initialised first, which lets the logic take it as its
    // sender in the initialiser list. Keep this order.
    QZPositionsRequests *m_requests;
    QZPositionsLogic *m_logic;
    bool m_isFastTrade;
    QString m_identifier;
    QLabel *m_title = nullptr;
    QToolButton *m_delBtn = nullptr;
    QZTipsButton *m_promptBtn = nullptr;
    QZTableGrid *m_grid = nullptr;
    qz::QZGridColumnList m_columns;
    qz::tradelist::TipPopup m_tip;
    QMenu *m_menu = nullptr;
    QMenu *m_clipboardMenu = nullptr;
    std::function<void(QZAccountsListView *)> m_block;
};
