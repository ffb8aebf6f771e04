#pragma once

#include "market/legacy/QZLegacySectionLogic.h"
#include "market/widgets/QZBaseMarketTableVc.h"
#include "uikit/views/QZCustomTableHeaderViewDelegate.h"
#include "uikit/views/QZScrollViewDelegate.h"
#include "uikit/views/QZTableDataSource.h"
#include "uikit/views/QZTableDelegate.h"
#include "uikit/views/QZTableViewEventDelegate.h"

#include <QHash>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class QMenu;
class QVBoxLayout;
class QZBMPSwithVC;
class QZWebWindowCtr;

// The older section screen: one table (tag 711) rebuilt for each mode, the
// blocks or a block's stocks, with the basic-quote bar below it without the
// Level-2 right, the column swap menu on the header and the row menu.
// Everything it shows and does is its core's (logic()); the industry and
// concept screens install their policies.
class QZLegacySectionView : public QWidget,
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

    QZLegacySectionView(QZLegacySectionPolicy policy, QZLegacyListServices services, QWidget *parent = nullptr);
    ~QZLegacySectionView() override;

    QZLegacySectionLogic *logic() { return &m_logic; }
    const QZLegacySectionLogic *logic() const { return &m_logic; }
    QZBaseMarketTableVc *marketVc() const { return m_table; }
    QZBMPSwithVC *bmpVC() const;
    QMenu *columnMenu() const { return m_columnMenu; }
    QMenu *rightClickMenu() const { return m_rowMenu; }
    QString rightClickSelectTableColumn() const { return m_rightClickedColumn; }

    void setMenuExec(MenuExec exec) { m_menuExec = std::move(exec); }
    void setConfirm(Confirm confirm) { m_confirm = std::move(confirm); }
    void setF10Opener(F10Opener opener) { m_f10Opener = std::move(opener); }

    // The navigation's hooks: the first appearance loads the view.
    void viewDidAppear();
    void viewWillDisappear();

    // The host's tick.
    void refreshHKMarketAllData() { m_logic.refreshHKMarketAllData(); }
    void refreshStockWarningSign() { m_logic.refreshStockWarningSign(); }
    void constituentStockRefresh() { m_logic.constituentStockRefresh(); }
    void refreshdata() { m_logic.refreshdata(); }

    // The header menu of a mode: 13 items for the blocks, 24 with a code.
    QMenu *setupMenuForCode(const QString &code);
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
    void keyPressEvent(QKeyEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    // A new table for the code's mode in place of the old one.
    void setIdent(const QString &code);
    void showBar(bool shown);
    void applyHeaderArrows();
    void refreshVisibleCells();
    // The cells of a row, in the table's column order.
    QList<QZLegacyListLogic::Cell> cellsOfRow(int row) const;
    std::function<void()> bellClick(int row) const;

    QZLegacySectionLogic m_logic;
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
