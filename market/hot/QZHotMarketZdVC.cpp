/*
 * Shows two ranked quote tables under a tab strip, both fed by one logic object that holds the
 * rows, the tabs and the selected rows. Changes come from the logic as signals and end in a reload
 * of both tables, which then ask back here for row counts, cells and row views. Clicks travel the
 * other way, from table to logic, and come back through a report callback that informs the tile's
 * delegate. A flag keeps selections made during a reload from being taken for clicks. The children
 * must exist before the first layout, and the tables must let go of this object before it dies.
 */
#include "market/hot/QZHotMarketZdVC.h"

#include "common/QZMainWindowHook.h"
#include "common/QZSkinThemeManager.h"
#include "market/hot/QZHotMarketCellText.h"
#include "market/module/MarketSendDataDelegate.h"
#include "uikit/views/QZButton.h"
#include "uikit/views/QZTableRowView.h"
#include "uikit/views/QZTableView.h"

#include <QMouseEvent>
#include <QPainter>

namespace {

// The strip takes y 0 to 23, the line painted under it y 24, and the upper table starts at y 25.
constexpr double kZdTopHeight = 24.0;
// The tables' rows, reused across refreshes.
constexpr char kZdRowIdentifier[] = "HotZdRowView";

// The line between the risers and the fallers: it lies over the tables, so
// the two rankings read apart.
class QZHotZdSeparatorLine : public QWidget
{
public:
    explicit QZHotZdSeparatorLine(QWidget *parent) : QWidget(parent)
    {
        setObjectName(QStringLiteral("hotMarketZdLineView"));
        // The line lies over the lower table's first pixels, so without this it would swallow
        // clicks meant for that row.
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.fillRect(
            rect(), QZSkinThemeManager::shareSkinManager()->colorForName("kTheme_FundFlow_Line"));
    }
};

// One row's four texts, painted in skin colours asked at paint time.
class QZHotZdTableCell : public QWidget
{
public:
    explicit QZHotZdTableCell(QWidget *parent = nullptr) : QWidget(parent)
    {
        // The table handles selection and double clicks by row, so the cell must let the mouse
        // through.
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }
    void setCell(const QZHotMarketZdLogic::Cell &cell)
    {
        // Refilled on every refresh: only a change repaints.
        if (cell == m_cell)
            return;
        m_cell = cell;
        update();
    }
    const QZHotMarketZdLogic::Cell &cell() const { return m_cell; }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        QZSkinThemeManager *skin = QZSkinThemeManager::shareSkinManager();
        QFont font = painter.font();
        font.setPixelSize(12);
        painter.setFont(font);
        const double w = width();
        const double h = height();
        // Each text gets the full height between two x positions and is cut with an ellipsis when
        // too wide, so a long name cannot run into the next text.
        const auto text = [&](double left, double right, const QString &t, const char *key, Qt::Alignment align) {
            painter.setPen(skin->colorForName(QString::fromLatin1(key)));
            const QRectF box(left, 0, right - left, h);
            painter.drawText(box, int(align | Qt::AlignVCenter),
                             painter.fontMetrics().elidedText(t, Qt::ElideRight, int(box.width())));
        };
        // The borders follow the width, with 6 pixels kept free at both ends. At width 300 the
        // texts span 6 to 72, 72 to 156, 156 to 222 and 222 to 294.
        text(6, w * 0.24, m_cell.code, m_cell.codeColor, Qt::AlignLeft);
        text(w * 0.24, w * 0.52, m_cell.name, m_cell.codeColor, Qt::AlignLeft);
        text(w * 0.52, w * 0.74, m_cell.zd, m_cell.zdColor, Qt::AlignRight);
        text(w * 0.74, w - 6, m_cell.zdf, m_cell.zdfColor, Qt::AlignRight);
    }

private:
    QZHotMarketZdLogic::Cell m_cell{};
};

} // namespace

// Load type 0 becomes tile type 3, other values type 4. The logic is a child of the tile, so Qt
// deletes it with the tile.
QZHotMarketZdVC::QZHotMarketZdVC(qint64 marketType, qint64 loadType, QWidget *parent, QZSocketManager *sockets)
    : QZHotMarketTile(loadType == 0 ? 3 : 4, marketType, parent),
      m_logic(new QZHotMarketZdLogic(marketType, loadType, this))
{
    setObjectName(loadType == 0 ? QStringLiteral("hotMarketZdVC") : QStringLiteral("hotMarketETFZdVC"));
    m_logic->setSockets(sockets);
    m_logic->isInWatchlist = qz::hotcell::isInMemberWatchlist;
    // The callback is stored in the logic, so it checks a guarded pointer instead of trusting a
    // bare this.
    QPointer<QZHotMarketZdVC> self(this);
    m_logic->onReport = [self](bool descending, const QZStockItem &item, qint64 row) {
        if (!self)
            return;
        // A reported row that differs from the upper table's own selection did not come from a
        // click there. Reloading takes the highlight from the logic again before the delegate is
        // told.
        if (descending && self->m_descTable->selectedRow() != int(row))
            self->reloadTables();
        if (MarketSendDataDelegate *d = self->delegate())
            d->hotMarketTableView(descending ? self->m_descTable : self->m_ascTable, item, row);
    };
    connect(m_logic, &QZHotMarketZdLogic::listsChanged, this, &QZHotMarketZdVC::reloadTables);
    connect(m_logic, &QZHotMarketZdLogic::tabTitleChanged, this, [this](qint64 index, const QString &title) {
        // The refresh below runs before the strip exists, and a title change arriving then has
        // nothing to update; the strip reads the titles when it is built.
        if (m_tabMenu)
            m_tabMenu->updateTitle(title, index);
    });

    // Looping over the addresses of the two members lets one body build both tables, with the
    // address telling which one is being made.
    for (QZTableView **table : {&m_descTable, &m_ascTable}) {
        auto *t = new QZTableView(this);
        t->setObjectName(table == &m_descTable ? QStringLiteral("DESCTableView") : QStringLiteral("ASCTableView"));
        t->setRowHeight(QZHotMarketZdLogic::kRowHeight);
        t->setScrollingDisabled(true);
        t->registerViewMaker(table == &m_descTable ? QStringLiteral("HotZdDESCTableCellView") : QStringLiteral("HotZdASCTableCellView"),
                             [] { return new QZHotZdTableCell; });
        t->registerViewMaker(QString::fromLatin1(kZdRowIdentifier), [t] {
            return new QZTableRowView(QRectF(0, 0, t->width(), t->height()), QZHotMarketZdLogic::kRowHeight, true);
        });
        t->setDataSource(this);
        t->setDelegate(this);
        t->setEventDelegate(this);
        *table = t;
    }
    // The first request goes before the strip is built, so the US strip
    // starts with the decided title.
    m_logic->refreshData();
    m_tabMenu = new QZHotMarketTabView(m_logic->tabTitles(), qz::hotcell::tabFont(), "kTheme_t_main", "kTheme_t_focus2",
                                       "kTheme_kmain_bg2", "kTheme_btnc_tabSelBg", this, kZdTopHeight, 16, this);
    m_tabMenu->setObjectName(QStringLiteral("hotMarketZdTabMenu"));
    m_jumpBtn = new QZButton(QString(), QZSkinThemeManager::shareSkinManager()->imageForName(QStringLiteral("QZMarket_arrow")),
                             false, this);
    m_jumpBtn->setObjectName(QStringLiteral("hotMarketMoreBtn"));
    m_jumpBtn->addTarget(this, [this](QZButton *) { hotMarketzdAction(); });
    m_jumpBtn->hide();
    m_lineView = new QZHotZdSeparatorLine(this);
    // Runs last because it uses the strip and both tables without null checks.
    layoutViews();
}

void QZHotMarketZdVC::hotMarketzdAction()
{
    // The target depends on market, load type and current tab; a tab without a full list gives
    // none, and the action does nothing. A set moreBlock replaces the jump rather than adding to
    // it.
    const std::optional<QZHotMarketZdLogic::MoreTarget> target =
        QZHotMarketZdLogic::moreTarget(m_logic->marketType(), m_logic->hotType(), m_logic->currentTab());
    if (!target)
        return;
    if (moreBlock) {
        moreBlock(*target);
        return;
    }
    jumpThenSort(target->firstMenu, target->secondMenu, target->listCode, target->key);
}

// The tables are child widgets, deleted by the QWidget base after this class's own part is gone,
// so their pointers back to it are cleared here.
QZHotMarketZdVC::~QZHotMarketZdVC()
{
    // The tables ask their data source while they go, and a table emptied
    // first must not reach the other through the selection it drops.
    for (QZTableView *t : {m_descTable, m_ascTable}) {
        t->setDelegate(nullptr);
        t->setEventDelegate(nullptr);
    }
    for (QZTableView *t : {m_descTable, m_ascTable})
        t->setDataSource(nullptr);
}

void QZHotMarketZdVC::refreshData()
{
    noteRefresh();
    m_logic->refreshData();
}

// Selects in each table the row stored in the logic, then reloads it. With ten rows shown, a
// stored 9 is selected, while 10 or -1 clears the selection; the stored number itself stays as it
// was.
void QZHotMarketZdVC::reloadTables()
{
    // Without this flag the selections below would reach tableViewSelectionDidChange and go to the
    // logic as if the user had clicked.
    m_reloading = true;
    for (QZTableView *t : {m_descTable, m_ascTable}) {
        const qint64 sel = isDescending(t) ? m_logic->DESCSelRow : m_logic->ASCSelRow;
        if (sel >= 0 && sel < m_logic->rowsShown())
            t->selectRowIndexes({int(sel)}, false);
        else
            t->deselectAll();
        t->reloadData();
    }
    m_reloading = false;
}

void QZHotMarketZdVC::layoutViews()
{
    const double w = width();
    const double h = height();
    m_tabMenu->setGeometry(QRect(0, 0, int(w), int(kZdTopHeight)));
    if (m_jumpBtn)
        m_jumpBtn->setGeometry(QRect(int(w) - 20, 4, 20, 16));
    // At height 226 the tables share 201 pixels: the upper gets 100 from y 25, the lower 101 from
    // y 125, so the odd pixel is not lost. A tile lower than 25 pixels gives 0, not a negative
    // height.
    const double bottom = std::max(0.0, h - kZdTopHeight - 1);
    m_logic->takeBottomHeight(bottom);
    const int half = int(bottom / 2);
    m_descTable->setGeometry(QRect(0, int(kZdTopHeight) + 1, int(w), half));
    m_ascTable->setGeometry(QRect(0, int(kZdTopHeight) + 1 + half, int(w), int(bottom) - half));
    if (m_lineView) {
        m_lineView->setGeometry(QRect(0, m_ascTable->geometry().top(), int(w), 1));
        // Siblings paint in stacking order, so the line must be on top of the tables to be seen.
        m_lineView->raise();
    }
}

void QZHotMarketZdVC::resizeEvent(QResizeEvent *event)
{
    QZHotMarketTile::resizeEvent(event);
    layoutViews();
}

// The base paints first so that its painting cannot cover the line, which sits in the pixel row
// layoutViews leaves free.
void QZHotMarketZdVC::paintEvent(QPaintEvent *event)
{
    QZHotMarketTile::paintEvent(event);
    QPainter painter(this);
    QZSkinThemeManager *skin = QZSkinThemeManager::shareSkinManager();
    // Under the strip.
    painter.fillRect(QRectF(0, kZdTopHeight, width(), 1), skin->colorForName("kTheme_f_main"));
}

int QZHotMarketZdVC::numberOfRowsInTableView(QZTableView *)
{
    return int(m_logic->rowsShown());
}

// One cell paints the whole row, so the column is ignored. The static_cast holds because the
// makers registered under both identifiers create this cell type.
QWidget *QZHotMarketZdVC::viewForTableColumn(QZTableView *tableView, int, int row)
{
    const bool descending = isDescending(tableView);
    auto *cell = static_cast<QZHotZdTableCell *>(tableView->makeViewWithIdentifier(
        descending ? QStringLiteral("HotZdDESCTableCellView") : QStringLiteral("HotZdASCTableCellView")));
    if (cell)
        cell->setCell(m_logic->cellAt(descending, row));
    return cell;
}

QWidget *QZHotMarketZdVC::rowViewForRow(QZTableView *tableView, int)
{
    return tableView->makeViewWithIdentifier(QString::fromLatin1(kZdRowIdentifier));
}

void QZHotMarketZdVC::tableViewDidAddRowView(QZTableView *tableView, QWidget *rowView, int row)
{
    auto *view = qobject_cast<QZTableRowView *>(rowView);
    if (!view)
        return;
    QZSkinThemeManager *skin = QZSkinThemeManager::shareSkinManager();
    // Set whenever a row view is added, because a reused one may carry colours from an earlier
    // skin.
    view->setDefBgColor(skin->colorForName("kTheme_kmain_bg"));
    view->setSelColor(skin->colorForName("kTheme_grid_selected"));
    view->setHoverColor(skin->colorForName("kTheme_grid_bottomline"));
    // The highlight follows the logic's stored row, not the table's selection, so a stored -1
    // matches no row and none is marked.
    const qint64 sel = isDescending(tableView) ? m_logic->DESCSelRow : m_logic->ASCSelRow;
    if (row == sel)
        view->setBackgroundColor(skin->colorForName("kTheme_grid_selected"));
    // A reused row may have been the chosen one.
    if (view->isChoosed() != (row == sel))
        view->setIsChoosed(row == sel);
}

void QZHotMarketZdVC::tableViewSelectionDidChange(QZTableView *tableView)
{
    if (m_reloading)
        return;
    m_logic->selectRow(isDescending(tableView), tableView->selectedRow());
}

void QZHotMarketZdVC::tableViewDidMouseDoubleClick(QZTableView *tableView, QMouseEvent *event)
{
    const int row = tableView->rowAtPoint(event->position());
    if (row < 0)
        return;
    // The pointer passed on points into this local optional, so it is valid just for the duration
    // of the call.
    const std::optional<QZStockItem> item = m_logic->itemAt(isDescending(tableView), row);
    // Without data the main window ignores the call.
    QZMainWindowHook::swithToModuleWithStock(1, item ? &*item : nullptr);
}

void QZHotMarketZdVC::widthSelfFitTabViewDidSelectIndex(QZHotMarketTabView *, qint64 index)
{
    m_jumpBtn->hide();
    m_logic->selectTab(index);
}
