/*
 * Declares a panel that is its own table's data source, delegate and event delegate. Market type,
 * rows and selected row belong to the logic, and the view keeps only its widgets, the sort state
 * of the header and a reload guard. Loading is asked through reloadIndustryListWithType, and the
 * rows are drawn when the logic reports them.
 */
#pragma once

#include "market/legacy/hot/QZIndustryListLogic.h"
#include "uikit/views/QZTableDataSource.h"
#include "uikit/views/QZTableDelegate.h"
#include "uikit/views/QZTableViewEventDelegate.h"

#include <QColor>
#include <QWidget>

class QZBaseView;
class QZCustomTableHeaderView;
class QZLabel;
class QZMarketFiledView;
class QZScrollView;
class QZTableView;

// A compact panel of one market's industries: name, leading stock and the
// block's change, as the server ranks them; a header click re-sorts the rows
// held. The host sets marketType and calls reloadIndustryListWithType.
class IndustryListView : public QWidget,
                         public qz::QZTableDataSource,
                         public qz::QZTableDelegate,
                         public QZTableViewEventDelegate
{
    Q_OBJECT

public:
    static constexpr double kRowHeight = 20;
    static constexpr double kHeaderHeight = 20;
    static constexpr int kTitleHeight = 24;
    static const QStringList &columnIdentifiers();

    static IndustryListView *industryListView(QWidget *parent = nullptr, QZSocketManager *sockets = nullptr);
    explicit IndustryListView(QWidget *parent = nullptr, QZSocketManager *sockets = nullptr);
    ~IndustryListView() override;

    QZIndustryListLogic *logic() const { return m_logic; }
    QZTableView *tableView() const { return m_tableView; }
    QZCustomTableHeaderView *headerView() const { return m_header; }
    QZLabel *lblTitle() const { return m_lblTitle; }
    qint64 marketType() const { return m_logic->marketType; }
    // Only stores the type in the logic; it requests no rows and leaves the title alone.
    void setMarketType(qint64 type) { m_logic->marketType = type; }
    // The selected row's index, or -1 for none.
    qint64 selectRow() const { return m_logic->selectRow; }

    void reloadIndustryListWithType(qint64 type);
    // A header click: that column's arrow, the rows sorted by it.
    void tableViewDidClickTableColumn(qint64 column);

    int numberOfRowsInTableView(QZTableView *tableView) override;
    QWidget *viewForTableColumn(QZTableView *tableView, int column, int row) override;
    QWidget *rowViewForRow(QZTableView *tableView, int row) override;
    void tableViewDidAddRowView(QZTableView *tableView, QWidget *rowView, int row) override;
    void tableViewSelectionDidChange(QZTableView *tableView) override;

protected:
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void reload();
    QColor rowColor(int row) const;
    // Changes only the look of the row; selectRow is left to the caller.
    void paintRow(int row, bool chosen);

    // Set in the constructor's initialiser list, so the inline accessors above use it without a
    // null check.
    QZIndustryListLogic *m_logic;
    QZBaseView *m_topBgView = nullptr;
    QZLabel *m_lblTitle = nullptr;
    QZScrollView *m_scrollView = nullptr;
    QZTableView *m_tableView = nullptr;
    QZCustomTableHeaderView *m_header = nullptr;
    // The column sorted by header click, -1 until the first one, so that click starts ascending on
    // any column.
    qint64 m_sortColumn = -1;
    bool m_sortAscending = true;
    // True only while reload() refills the table and restores the selection.
    bool m_reloading = false;
};
