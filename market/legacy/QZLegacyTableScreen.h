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

// The widget of the older list screens: one table (tag 711) on a table
// wrapper, made once or rebuilt when the screen changes its list, with the
// column swap menu on the header, the row menu, the keys and the
// basic-quote bar. What the table shows and what a click does is the
// screen's core: the section and index screens hand theirs, the boards
// (QZBaseMarketViewController) answer the hooks below from their own.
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

    // What differs in how the screens are named and drawn.
    struct Look
    {
        const char *table = "legacySectionTable";
        const char *rowView = "QZLegacySectionRowView";
        const char *columnMenu = "legacySectionColumnMenu";
        const char *rowMenu = "legacySectionRowMenu";
        const char *bar = "legacySectionBmpBar";
        // The header arrows pass over a blank column.
        bool arrowsSkipBlank = true;
    };

    // core: the screen's own, a member made after this base (only kept
    // here); null where the screen answers the hooks itself.
    explicit QZLegacyTableScreen(QZLegacyTableLogic *core, QWidget *parent = nullptr);
    QZLegacyTableScreen(QZLegacyTableLogic *core, Look look, QWidget *parent);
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
    // ---- What the screen's core answers (by default the core handed) ------------
    virtual const QList<QZMraketSocketModel> &rows() const;
    virtual QZLegacyListLogic::Cell cellAt(const QString &identifier, qint64 row,
                                           const QList<QZStockItem> &watchlist) const;
    virtual QList<QZStockItem> watchlistNow() const;
    // The row carrying the selection colour.
    virtual qint64 markedRow() const;
    virtual bool selectionShouldChange() const;
    virtual void rowSelected(qint64 row, bool immediate);
    virtual void openRow(qint64 row);
    virtual QList<QZLegacyListLogic::RowMenuItem> rowMenuFor(qint64 row);
    virtual void rowMenuChosen(QZLegacyListLogic::RowAction action);
    virtual void removalConfirmed(const QString &securityCode);
    virtual void headerClicked(const QString &identifier);
    virtual QString sortedColumn() const;
    virtual bool sortedAscending() const;
    // The column menu variant the screen's list is in now.
    virtual QZLegacyListPolicy::ColumnMenu columnMenuNow() const;
    virtual void visibleRowsChanged(qint64 start, qint64 length);
    virtual void scrollBegan();
    virtual void scrollEnded(bool atBottom);
    virtual void f10Pressed();
    virtual QPointF horizontalMove(bool left, const QPointF &visibleOrigin);
    virtual void coreDidLoad();
    virtual void coreDidAppear();
    virtual void coreWillDisappear();
    // The bar's refresh button.
    virtual void barRefreshed() {}

    // ---- What the screen calls on its core's signals --------------------------
    // The core's signals every screen takes alike.
    void connectCore();
    // A new table of these columns in place of the old one.
    void rebuildTable(const QStringList &identifiers, const QStringList &titles,
                      QZLegacyListPolicy::ColumnMenu menu);
    // The widget and its layout the table and the bar go in (this screen
    // by default).
    void setHost(QWidget *host, QVBoxLayout *layout);
    // The table of these columns with its column menu, wired to the screen,
    // in the host at the frame; the caller lays it out.
    QZBaseMarketTableVc *makeTable(const QRectF &frame, const QStringList &identifiers,
                                   const QStringList &titles, QZLegacyListPolicy::ColumnMenu menu);
    // The rows read again from the core, every row view made anew.
    void reloadRows();
    // A new row menu of these items in place of the last one.
    void replaceRowMenu(const QList<QZLegacyListLogic::RowMenuItem> &items);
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
    Look m_look;
    QWidget *m_host = nullptr;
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
