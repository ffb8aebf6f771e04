/*
 * Draws a three-column table of industries under a title bar, with rows, sorting and the selected
 * row kept in a QZIndustryListLogic. A load request goes to the logic, and its rowsChanged signal
 * runs reload, which sets the title, refills the table and puts the selection back. Selection is
 * painted by hand as a row background, so each new row view is checked against selectRow. Widths
 * flow one way: this widget's resize sets the table's columns, and the table's own resize then
 * sets the header's.
 */
#include "market/legacy/hot/IndustryListView.h"

#include "common/QZSkinThemeManager.h"
#include "uikit/QZEventFilter.h"
#include "uikit/QZLabel.h"
#include "uikit/views/QZBaseView.h"
#include "uikit/views/QZCustomTableHeaderView.h"
#include "uikit/views/QZMarketFiledView.h"
#include "uikit/views/QZScrollView.h"
#include "uikit/views/QZTableRowView.h"
#include "uikit/views/QZTableView.h"

#include <QEvent>
#include <QResizeEvent>
#include <QScrollBar>

namespace {

QColor industryListColor(const char *key)
{
    return QZSkinThemeManager::shareSkinManager()->colorForName(QString::fromLatin1(key));
}

// Starting widths and also the proportions used in resizeEvent; the order is that of
// columnIdentifiers().
constexpr double kIndustryListWidths[3] = {110, 90, 70};

} // namespace

const QStringList &IndustryListView::columnIdentifiers()
{
    // A column's index in this list picks its cell value, sort key, width and title, so a change
    // of order has to be made in kIndustryListWidths and the constructor's titles as well.
    static const QStringList ids{QStringLiteral("industryName"), QStringLiteral("stockName"), QStringLiteral("percent")};
    return ids;
}

IndustryListView *IndustryListView::industryListView(QWidget *parent, QZSocketManager *sockets)
{
    return new IndustryListView(parent, sockets);
}

// The logic is made in the initialiser list, ahead of the table, because the table's callbacks
// read it once the data source is set.
IndustryListView::IndustryListView(QWidget *parent, QZSocketManager *sockets)
    : QWidget(parent), m_logic(new QZIndustryListLogic(sockets, this))
{
    setObjectName(QStringLiteral("IndustryListView"));
    const QColor title = industryListColor("kTheme_t_main");
    const QColor grid = industryListColor("kTheme_l_grid");
    m_topBgView = new QZBaseView(this);
    m_topBgView->setObjectName(QStringLiteral("industryListTitleBar"));
    m_topBgView->setBackgroundColor(industryListColor("kTheme_kline_subtitle_bg"));
    m_lblTitle = new QZLabel(QStringLiteral("行业板块"), m_topBgView);
    m_lblTitle->setObjectName(QStringLiteral("industryListTitle"));
    m_lblTitle->setTextColor(title);

    m_scrollView = new QZScrollView(this);
    m_scrollView->setObjectName(QStringLiteral("industryListScrollView"));
    m_scrollView->setFrameShape(QFrame::NoFrame);
    m_scrollView->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_tableView = new QZTableView;
    m_tableView->setObjectName(QStringLiteral("industryListTable"));
    m_tableView->setRowHeight(kRowHeight);
    m_tableView->setColumnWidths({kIndustryListWidths[0], kIndustryListWidths[1], kIndustryListWidths[2]});
    // viewForTableColumn asks the table for cells by this view's identifier, so the registration
    // has to come before the first cell is made.
    QZMarketFiledView::registerWith(m_tableView);

    m_header = new QZCustomTableHeaderView(this);
    m_header->setObjectName(QStringLiteral("industryListHeader"));
    m_header->setFixedHeight(int(kHeaderHeight));
    const QStringList titles{QStringLiteral("行业"), QStringLiteral("领涨股"), QStringLiteral("涨跌幅")};
    QList<qz::QZHeaderColumn> columns;
    for (int i = 0; i < 3; ++i) {
        // Centred, no border, white arrows.
        QZCustomHeaderCell cell(QZCustomHeaderCell(titles.at(i), 2u, title), false);
        cell.setTextColor(title);
        cell.setBackgroundColor(industryListColor("kTheme_kmain_bg"));
        cell.setArrowColor(Qt::white);
        cell.setBorderColor(grid);
        cell.setLastCell(i == 2);
        // The second argument is 0 for the sorted column and 1 for the others (see
        // tableViewDidClickTableColumn), so at the start no column is marked as sorted, in line
        // with m_sortColumn being -1.
        cell.setSortAscending(true, 1);
        columns.append({columnIdentifiers().at(i), kIndustryListWidths[i], cell});
    }
    m_header->setColumns(columns);
    connect(m_header, &qz::QZHeaderViewBase::columnClicked, this, &IndustryListView::tableViewDidClickTableColumn);
    m_tableView->setHeaderView(m_header);
    m_scrollView->setDocumentView(m_tableView);
    QPalette viewportPalette = m_scrollView->viewport()->palette();
    viewportPalette.setColor(QPalette::Window, industryListColor("kTheme_kmain_bg"));
    m_scrollView->viewport()->setPalette(viewportPalette);
    m_scrollView->viewport()->setAutoFillBackground(true);
    m_tableView->setDataSource(this);
    m_tableView->setDelegate(this);
    m_tableView->setEventDelegate(this);
    // Watches the table rather than this widget, since the header needs the column widths the
    // table ends up with.
    m_tableView->installEventFilter(this);
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, industryListColor("kTheme_kmain_bg"));
    setPalette(palette);
    connect(m_logic, &QZIndustryListLogic::rowsChanged, this, &IndustryListView::reload);
    // A starting size until the host sets another. Qt delivers a hidden widget's resize event when
    // it is first shown, so the children get their places then.
    resize(280, 300);
}

// The table outlives this destructor's body, so it has to drop its three pointers to this object
// first; a later callback would reach a half-destroyed view.
IndustryListView::~IndustryListView()
{
    m_tableView->setDataSource(nullptr);
    m_tableView->setDelegate(nullptr);
    m_tableView->setEventDelegate(nullptr);
}

void IndustryListView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    m_topBgView->setGeometry(0, 0, width(), kTitleHeight);
    m_lblTitle->setGeometry(8, 0, width() - 16, kTitleHeight);
    // The scroll view takes what the title leaves: a panel 300 high gives it 276, and one lower
    // than the title gives it 0, not a negative height.
    m_scrollView->setGeometry(0, kTitleHeight, width(), std::max(0, height() - kTitleHeight));
    // The columns share the width in their proportions.
    const double total = kIndustryListWidths[0] + kIndustryListWidths[1] + kIndustryListWidths[2];
    // The viewport takes its width only at the next layout: measure from the
    // scroll view, less its scroller.
    const double w = std::max(0, m_scrollView->width() - m_scrollView->verticalScrollBar()->sizeHint().width());
    // The widths add up to 270, so with w at 540 the columns become 220, 180 and 140.
    m_tableView->setColumnWidths({w * kIndustryListWidths[0] / total, w * kIndustryListWidths[1] / total,
                                  w * kIndustryListWidths[2] / total});
}

bool IndustryListView::eventFilter(QObject *watched, QEvent *event)
{
    // The header's columns follow the table's once it has its width.
    if (qz::isEventFor(watched, event, QEvent::Resize, m_tableView)) {
        // Works on a copy of the header's current columns and sets it back, so titles and cells
        // are carried over and only the widths change.
        QList<qz::QZHeaderColumn> columns = m_header->columns();
        for (int i = 0; i < columns.size(); ++i)
            columns[i].width = m_tableView->rectOfColumn(i).width();
        m_header->setColumns(columns);
    }
    // The event is passed on, so the table still handles its own resize.
    return QWidget::eventFilter(watched, event);
}

// Draws nothing itself; the table is refilled in reload when the logic emits rowsChanged.
void IndustryListView::reloadIndustryListWithType(qint64 type)
{
    m_logic->reloadIndustryListWithType(type);
}

// A negative rowsMarket() leaves the title as it is, 0 gives the Hong Kong title and any other
// value the US one.
void IndustryListView::reload()
{
    // The title names the market whose rows are shown.
    if (m_logic->rowsMarket() >= 0)
        m_lblTitle->setText(m_logic->rowsMarket() == 0 ? QStringLiteral("港股行业") : QStringLiteral("美股行业"));
    // While this is set, tableViewSelectionDidChange returns at once. Otherwise a selection change
    // reported during the refill could overwrite selectRow: with row 3 selected, a cleared
    // selection would store -1 before the row is read below.
    m_reloading = true;
    m_tableView->reloadData();
    const qint64 row = m_logic->selectRow;
    if (row != -1 && row < m_tableView->numberOfRows())
        m_tableView->selectRowIndexes({int(row)}, false);
    else
        m_tableView->deselectAll();
    m_reloading = false;
}

// Sets the direction, the header arrows and then the row order. Clicking column 2 twice and then
// column 0 gives ascending, descending, ascending, as a new column doesn't inherit the last one's
// direction.
void IndustryListView::tableViewDidClickTableColumn(qint64 column)
{
    if (column < 0 || column >= columnIdentifiers().size())
        return;
    // Every descriptor starts ascending (largest first); a second click flips it.
    m_sortAscending = column == m_sortColumn ? !m_sortAscending : true;
    // Stored only after the comparison above, which needs the previously sorted column.
    m_sortColumn = column;
    for (qint64 i = 0; i < m_header->numberOfColumns(); ++i) {
        // The other columns go back to ascending and 1, which clears the mark of the column sorted
        // before.
        if (QZCustomHeaderCell *cell = m_header->headerCellAt(i))
            cell->setSortAscending(i == column ? m_sortAscending : true, i == column ? 0 : 1);
    }
    // The cells were changed through pointers, so the header is told to repaint.
    m_header->update();
    m_logic->sortBy(columnIdentifiers().at(column), m_sortAscending);
}

int IndustryListView::numberOfRowsInTableView(QZTableView *)
{
    return int(m_logic->datasArray().size());
}

QWidget *IndustryListView::viewForTableColumn(QZTableView *tableView, int column, int row)
{
    // Rows are checked against the same array that gives the row count, so an index outside it
    // gets no view instead of reaching cellAt.
    if (row < 0 || row >= m_logic->datasArray().size() || column < 0 || column >= columnIdentifiers().size())
        return nullptr;
    auto *cell = qobject_cast<QZMarketFiledView *>(
        tableView->makeViewWithIdentifier(QString::fromLatin1(QZMarketFiledView::kIdentifier)));
    if (!cell)
        return nullptr;
    const QZIndustryListLogic::Cell c = m_logic->cellAt(row, columnIdentifiers().at(column));
    // The table may hand back a cell used before for another column or row, so font, text, colour
    // and alignment are all set each time.
    QZLabel *label = cell->marketText();
    QFont font = label->font();
    font.setPixelSize(12);
    label->setFont(font);
    label->setElideMode(Qt::ElideRight);
    label->setText(c.text);
    label->setTextColor(industryListColor(c.color));
    label->setAlignment((column == 2 ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
    return cell;
}

QColor IndustryListView::rowColor(int row) const
{
    // Row 0 and other even rows take kTheme_grid_item_ex, odd rows kTheme_grid_item.
    return industryListColor(row % 2 ? "kTheme_grid_item" : "kTheme_grid_item_ex");
}

// Gives the row its striped background only; the selection colour is added in
// tableViewDidAddRowView.
QWidget *IndustryListView::rowViewForRow(QZTableView *tableView, int row)
{
    auto *view = new QZTableRowView(QRectF(0, 0, tableView->width(), kRowHeight));
    view->setDefBgColor(rowColor(row));
    return view;
}

// Restores the look of the selected row on a newly added view. The selection colour has to be set
// first, because the background of a chosen row is read back from it.
void IndustryListView::tableViewDidAddRowView(QZTableView *, QWidget *rowView, int row)
{
    auto *view = qobject_cast<QZTableRowView *>(rowView);
    if (!view)
        return;
    view->setSelColor(industryListColor("kTheme_grid_selected"));
    view->setHoverColor(industryListColor("kTheme_grid_over"));
    const bool chosen = row == m_logic->selectRow;
    view->setDefBgColor(chosen ? view->selColor() : rowColor(row));
    view->setIsChoosed(chosen);
}

// Recolours a row in place without a reload. A row that has no view now is skipped and gets its
// colour in tableViewDidAddRowView when one is added.
void IndustryListView::paintRow(int row, bool chosen)
{
    auto *view = qobject_cast<QZTableRowView *>(m_tableView->rowViewAtRow(row, false));
    if (!view)
        return;
    view->setDefBgColor(chosen ? industryListColor("kTheme_grid_selected") : rowColor(row));
    view->setIsChoosed(chosen);
}

// Moves the highlight from the stored row to the table's new one. Going from row 2 to row 5 gives
// row 2 its stripe back, paints row 5 and stores 5; a cleared selection only unpaints the old row
// and stores -1.
void IndustryListView::tableViewSelectionDidChange(QZTableView *tableView)
{
    if (m_reloading)
        return;
    const qint64 row = tableView->selectedRow();
    const qint64 count = m_logic->datasArray().size();
    if (m_logic->selectRow >= count || row >= count)
        return;
    // The old row is unpainted before the new one is painted, so if both are the same row it ends
    // up highlighted.
    if (m_logic->selectRow != -1)
        paintRow(int(m_logic->selectRow), false);
    if (row != -1)
        paintRow(int(row), true);
    // Written last, as the unpainting above needs the previous row.
    m_logic->selectRow = row;
}
