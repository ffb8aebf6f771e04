#pragma once

#include "market/legacy/QZLegacyListLogic.h"
#include "uikit/views/QZCustomTableHeaderViewDelegate.h"
#include "uikit/views/QZScrollViewDelegate.h"
#include "uikit/views/QZTableDataSource.h"
#include "uikit/views/QZTableDelegate.h"
#include "uikit/views/QZTableViewEventDelegate.h"

#include <QMenu>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>

class QVBoxLayout;
class QZBaseMarketTableVc;
class QZBMPSwithVC;

// The older list screen: one quote table (tag 711) in the list area, the
// basic-quote bar below it without the Level-2 right, the column chooser on
// the header and the row menu. Everything it shows and does is its core's
// (logic()); each older screen is a subclass that installs its policy.
// Colours are read from the skin when painting, so a skin switch recolours.
class QZBaseMarketViewController : public QWidget,
                                   public qz::QZTableDataSource,
                                   public qz::QZTableDelegate,
                                   public QZTableViewEventDelegate,
                                   public QZScrollViewDelegate,
                                   public QZCustomTableHeaderViewDelegate
{
    Q_OBJECT

public:
    static constexpr qint64 kTableTag = 711;
    static constexpr double kRowHeight = 24;
    static constexpr double kColumnWidth = 86;
    static constexpr int kBarHeight = 50;
    static constexpr double kWatchlistCodeWidth = 112;
    static constexpr const char *kRowViewIdentifier = "QZLegacyRowView";

    // The company-profile window: made once per screen.
    struct F10Window
    {
        QWidget *window = nullptr;
        std::function<void(const QString &address)> load;
    };
    using F10Factory = std::function<F10Window()>;
    // Pops a menu up at the global point (QMenu::exec by default).
    using MenuExec = std::function<void(QMenu *menu, const QPoint &globalPos)>;
    // Asks the removal question; true for "确认".
    using Confirm = std::function<bool(const QZStockItem &stock, bool withIcon)>;

    QZBaseMarketViewController(QZLegacyListPolicy policy, QZLegacyListServices services, QWidget *parent = nullptr);
    ~QZBaseMarketViewController() override;

    QZLegacyListLogic *logic() { return &m_logic; }
    const QZLegacyListLogic *logic() const { return &m_logic; }
    QZBaseMarketTableVc *leftTableContentView() const { return m_table; }
    QWidget *leftView() const { return m_leftView; }
    QZBMPSwithVC *bmpSwithVc() const;
    QMenu *columnMenu() const { return m_columnMenu; }
    QMenu *rightClickMenu() const { return m_rowMenu; }
    QString rightClickSelectTableColumn() const { return m_rightClickedColumn; }

    void setF10Factory(F10Factory factory) { m_f10Factory = std::move(factory); }
    void setMenuExec(MenuExec exec) { m_menuExec = std::move(exec); }
    void setConfirm(Confirm confirm) { m_confirm = std::move(confirm); }

    // The navigation's hooks: the first appearance loads the view (a board
    // asks its first page then).
    void viewDidAppear();
    void viewWillDisappear();

    // The column chooser's action on its item title.
    void chooseColumn(const QString &title);
    // The current order of the table's columns.
    QStringList columnOrder() const;
    void scrollTableViewToSpecifiedColumn(const QString &identifier);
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
    void scrollViewDidScrollToTriggerReload(QZScrollView *scrollView) override;
    void validateMenuForTableColumn(QMenu *menu, const qz::QZHeaderColumn *column) override;

protected:
    // A new row menu of these items in place of the last one.
    void replaceRowMenu(const QList<QZLegacyListLogic::RowMenuItem> &items);
    // The row drag of a watchlist: pressed on a row, released on another.
    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    QMenu *setupMenu();
    void showBar(bool shown);
    void applyHeaderArrows();
    void showF10(const QUrl &url, bool hasUrl);
    void paintRowViews();
    // The cells on screen refilled in place (the rows keep their views).
    void refreshVisibleCells();
    // The cells of a row, in the table's column order.
    QList<QZLegacyListLogic::Cell> cellsOfRow(int row) const;
    // The name cell's bell of the row: its alerts, when it has any.
    std::function<void()> bellClick(int row) const;

    QZLegacyListLogic m_logic;
    QWidget *m_leftView = nullptr;
    QVBoxLayout *m_leftLayout = nullptr;
    QZBaseMarketTableVc *m_table = nullptr;
    QPointer<QZBMPSwithVC> m_bar;
    QMenu *m_columnMenu = nullptr;
    QPointer<QMenu> m_rowMenu;
    QString m_rightClickedColumn;
    QList<QZStockItem> m_watchlist; // read once per reload
    bool m_loaded = false;
    F10Factory m_f10Factory;
    F10Window m_f10;
    MenuExec m_menuExec;
    Confirm m_confirm;
    int m_dragFrom = -1;
    QPointF m_dragStart;
    bool m_dragging = false;
};

// The Hong Kong main board.
class QZMarketMb : public QZBaseMarketViewController
{
    Q_OBJECT
public:
    explicit QZMarketMb(QZLegacyListServices services = {}, QWidget *parent = nullptr);
};

// The growth enterprise market.
class QZHKMarketGem : public QZBaseMarketViewController
{
    Q_OBJECT
public:
    explicit QZHKMarketGem(QZLegacyListServices services = {}, QWidget *parent = nullptr);
};

// All Hong Kong stocks.
class QZHKAllStocks : public QZBaseMarketViewController
{
    Q_OBJECT
public:
    explicit QZHKAllStocks(QZLegacyListServices services = {}, QWidget *parent = nullptr);
};

// Hong Kong ETFs.
class QZHKMarketETF : public QZBaseMarketViewController
{
    Q_OBJECT
public:
    explicit QZHKMarketETF(QZLegacyListServices services = {}, QWidget *parent = nullptr);
};
