#pragma once

#include "market/legacy/QZLegacyTableLogic.h"
#include "market/widgets/QZBaseMarketTableVc.h"
#include "uikit/views/QZCustomTableHeaderViewDelegate.h"
#include "uikit/views/QZScrollViewDelegate.h"
#include "uikit/views/QZTableDataSource.h"
#include "uikit/views/QZTableDelegate.h"
#include "uikit/views/QZTableViewEventDelegate.h"

#include <QHash>
#include <QPointer>
#include <QUrl>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class QMenu;
class QVBoxLayout;
class QZBMPSwithVC;
class QZWebWindowCtr;

// The widget of the older section and index screens: one table (tag 711)
// on a table wrapper, rebuilt when the screen changes its list, with the
// column swap menu on the header, the row menu, the keys and the
// basic-quote bar. What the table shows and what a click does is the
// screen's core; each screen hands its own and rebuilds the table when the
// core asks.
class QZLegacyTableScreen : public QWidget,
                            public qz::QZTableDataSource,
                            public qz::QZTableDelegate,
                            public QZTableViewEventDelegate,
                            public QZScrollViewDelegate,
                            public QZCustomTableHeaderViewDelegate,
                            public QZBaseMarketTableVcDelegate
{
    Q_OBJECT

public:
    static constexpr qint64 kTableTag = 711;
    static constexpr double kRowHeight = 24;
    static constexpr double kColumnWidth = 86;
    static constexpr int kBarHeight = 50;

    // Pops a menu up at the global point (QMenu::exec by default).
    using MenuExec = std::function<void(QMenu *menu, const QPoint &globalPos)>;
    // Asks the removal question; true for "确认".
    using Confirm = std::function<bool(const QZStockItem &stock, bool withIcon)>;
    // Opens the company-profile window on the address (none: no address).
    using F10Opener = std::function<void(const std::optional<QUrl> &url)>;

    // core: the screen's own, a member made after this base (only kept here).
    explicit QZLegacyTableScreen(QZLegacyTableLogic *core, QWidget *parent = nullptr);
    ~QZLegacyTableScreen() override;

    QZBaseMarketTableVc *marketVc() const { return m_table; }
    QZBMPSwithVC *bmpVC() const;
    QMenu *columnMenu() const { return m_columnMenu; }
    QMenu *rightClickMenu() const { return m_rowMenu; }
    QString rightClickSelectTableColumn() const { return m_rightClickedColumn; }

    void setMenuExec(MenuExec exec) { m_menuExec = std::move(exec); }
    void setConfirm(Confirm confirm) { m_confirm = std::move(confirm); }
    void setF10Opener(F10Opener opener) { m_f10Opener = std::move(opener); }

    // The navigation's hooks: the first appearance loads the view, then the
    // table takes the keys.
    void viewDidAppear();
    void viewWillDisappear();

    // The column swap menu's action on its item title.
    void one(const QString &title);
    QStringList columnOrder() const;
    // The table's visible rows told to the core (after a scroll or resize).
    void updateVisibleRows();

    // ---- Table data source and delegate -------------------------------------
    int numberOfRowsInTableView(QZTableView *tableView) override;
    QWidget *viewForTableColumn(QZTableView *tableView, int column, int row) override;
    QWidget *rowViewForRow(QZTableView *tableView, int row) override;
    bool tableViewShouldSelectRow(QZTableView *tableView, int row) override;
    void tableViewSelectionDidChange(QZTableView *tableView) override;
    void tableViewDidAddRowView(QZTableView *tableView, QWidget *rowView, int row) override;
    void tableViewDidMouseDoubleClick(QZTableView *tableView, QMouseEvent *event) override;
    void tableViewDidRightMouseDown(QZTableView *tableView, QMouseEvent *event) override;
    void scrollViewDidScroll(QZScrollView *scrollView) override;
    void scrollViewBeginScroll(QZScrollView *scrollView) override;
    void scrollViewScrollDidEnd(QZScrollView *scrollView) override;
    void validateMenuForTableColumn(QMenu *menu, const qz::QZHeaderColumn *column) override;

protected:
    // The items of a right click on a row.
    virtual QList<QZLegacyListLogic::RowMenuItem> rowMenuFor(qint64 row)
    {
        return m_core->rightClick(row);
    }

    // ---- What the screen calls on its core's signals --------------------------
    // The core's signals every screen takes alike.
    void connectCore();
    // A new table of these columns in place of the old one.
    void rebuildTable(const QStringList &identifiers, const QStringList &titles,
                      QZLegacyListPolicy::ColumnMenu menu);
    QMenu *makeColumnMenu(QZLegacyListPolicy::ColumnMenu variant);
    void reloadAll();
    void refreshVisibleCells();
    void rowsAdded();
    void markRow(qint64 row);
    void showBar(bool shown);
    void applyHeaderArrows();
    void openF10(const QUrl &url, bool hasUrl);
    void askRemoval(const QZStockItem &stock, bool withIcon);

    // The table let go of before the screen's core goes: each screen's
    // destructor calls it, as the table's callbacks read the core.
    void releaseTable();

    void keyPressEvent(QKeyEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    std::function<void()> bellClick(int row) const;
    // The cells of a row, in the table's column order.
    QList<QZLegacyListLogic::Cell> cellsOfRow(int row) const;

    QZLegacyTableLogic *m_core;
    QVBoxLayout *m_layout = nullptr;
    QZBaseMarketTableVc *m_table = nullptr;
    QPointer<QZBMPSwithVC> m_bar;
    QMenu *m_columnMenu = nullptr;
    QPointer<QMenu> m_rowMenu;
    QString m_rightClickedColumn;
    QList<QZStockItem> m_watchlist; // read once per reload
    qint64 m_paintedRow = -1;       // the row whose view shows selected
    bool m_loaded = false;
    MenuExec m_menuExec;
    Confirm m_confirm;
    F10Opener m_f10Opener;
    std::unique_ptr<QZWebWindowCtr> m_f10WebWinCtrl;
};
