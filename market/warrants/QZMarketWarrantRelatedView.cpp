/*
 * Shows a table of related warrants or CBBCs and stands between the grid, which asks for rows,
 * values and colours, and m_logic, which holds the data. The grid's callbacks for selection,
 * sorting and scrolling are passed on to m_logic, whose reloadData signal brings the result back
 * by fitting the columns and reloading the grid. m_logic has no access to the grid, so the rows in
 * view are reported to it through syncVisibleRows after a reload, resize, sideways step or
 * finished scroll, and before each refresh. Both kinds of table share this code and differ by the
 * Kind given at construction.
 */
#include "market/warrants/QZMarketWarrantRelatedView.h"

#include "common/QZSkinThemeManager.h"
#include "market/list/QZMarketListGridParts.h"
#include "market/list/QZMarketListRules.h"
#include "uikit/QZEventFilter.h"
#include "uikit/grid/QZTableGrid.h"
#include "uikit/grid/QZTableGridCell.h"
#include "uikit/grid/QZTableGridContentView.h"
#include "uikit/grid/QZTableGridHeaderView.h"
#include "uikit/views/QZTextAlignment.h"

#include <QEvent>
#include <QKeyEvent>

namespace {

QColor relatedColor(const QString &key)
{
    return QZSkinThemeManager::shareSkinManager()->colorForName(key);
}

} // namespace

QZMarketWarrantRelatedView *QZMarketWarrantRelatedView::marketWarrantRelatedView(
    const qz::QZMarketRelatedWarrantServices &services, QWidget *parent)
{
    return new QZMarketWarrantRelatedView(services, parent);
}

QZMarketWarrantRelatedView::QZMarketWarrantRelatedView(const qz::QZMarketRelatedWarrantServices &services,
                                                       QWidget *parent)
    : QZMarketWarrantRelatedView(Kind::Warrant, services, parent)
{
}

QZMarketWarrantRelatedView::QZMarketWarrantRelatedView(Kind kind, const qz::QZMarketRelatedWarrantServices &services,
                                                       QWidget *parent)
    : QWidget(parent), m_logic(kind, services)
{
    setObjectName(kind == Kind::Warrant ? QStringLiteral("marketWarrantRelatedView")
                                        : QStringLiteral("marketCBBCRelatedView"));
    m_grid = new QZTableGrid(this);
    m_grid->setObjectName(QStringLiteral("relatedGrid"));
    m_grid->setDelegate(this);
    m_grid->setDataSource(this);
    m_grid->setScrollViewDelegate(this);
    m_grid->setAllowsMultipleSelection(false);
    m_grid->setAllowHoverState(true);
    m_grid->setHoverStateType(1);
    m_grid->setRowHeight(qz::QZMarketRelatedWarrantLogic::kRowHeight);
    // The grid and header colours are read once here, while row backgrounds and text colours are
    // looked up each time the grid asks for them.
    m_grid->setHoverColor(relatedColor("kTheme_grid_over"));
    m_grid->setSelectedColor(relatedColor("kTheme_grid_selected"));
    m_grid->setBackgroundColor(relatedColor("kTheme_kmain_bg"));
    m_grid->setGridColor(relatedColor("kTheme_l_grid"));
    if (QZTableGridHeaderView *header = m_grid->columnHeaderView()) {
        header->setArrowColor(Qt::white);
        header->setBgColor(relatedColor("kTheme_kmain_bg"));
        header->setGridColor(relatedColor("kTheme_l_grid"));
        header->setTextColor(relatedColor("kTheme_t_main"));
    }
    m_grid->contentView()->installEventFilter(this);
    m_grid->installEventFilter(this);

    qint64 tag = 0;
    // m_cells, m_identifiers and m_columns are filled in step, so one column index is good for all
    // three. The tag is raised before use, so the first column gets 1. m_cells holds bare pointers
    // that do not keep a cell alive; the shared pointer goes to makeColumn.
    for (const qz::QZMarketRelatedWarrantLogic::Column &c : qz::QZMarketRelatedWarrantLogic::columns(kind)) {
        auto cell = std::make_shared<QZTableGridCell>();
        const qz::TextAlignment alignment = c.leftAligned ? qz::TextAlignment::Left : qz::TextAlignment::Right;
        auto column = qz::marketlist::makeColumn(c.identifier, c.title, ++tag, c.width, cell, int(alignment));
        column->setMinWidth(40);
        m_cells.push_back(cell.get());
        m_identifiers.push_back(c.identifier);
        m_columns->push_back(column);
    }
    m_grid->setGridColumns(m_columns);
    // Columns are fitted before the grid reloads, so the new texts are laid out at their final
    // widths. The visible range comes last because the reload may have changed the number of rows.
    connect(&m_logic, &qz::QZMarketRelatedWarrantLogic::reloadData, this, [this] {
        fitColumnsToTexts();
        m_grid->reloadData();
        syncVisibleRows();
    });
}

// The grid is a child widget, so QWidget's destructor deletes it after m_logic and the column
// vectors are gone. Detaching it first keeps it from calling back into an object that is already
// partly destroyed.
QZMarketWarrantRelatedView::~QZMarketWarrantRelatedView()
{
    m_grid->setDataSource(nullptr);
    m_grid->setDelegate(nullptr);
    m_grid->setScrollViewDelegate(nullptr);
}

void QZMarketWarrantRelatedView::fitColumnsToTexts()
{
    // A premium of "-14.35%" takes more room than the column's first width.
    // A column is measured again only when its texts changed or it was made
    // narrower since: a tick's reload mostly brings the same texts.
    m_fitted.resize(m_identifiers.size());
    // A column not fitted before has no stored width and is measured at once. Say it was left at
    // 72 with the same texts since: at 90 it is skipped, while at 50 it is measured again.
    for (size_t column = 0; column < m_identifiers.size(); ++column) {
        QStringList texts;
        texts.reserve(m_logic.dataArray.size());
        for (qint64 row = 0; row < m_logic.dataArray.size(); ++row)
            texts << m_logic.cellValue(m_identifiers[column], row).text;
        Fitted &fitted = m_fitted[column];
        const double width = (*m_columns)[column]->currentWidth();
        if (fitted.width && width >= *fitted.width && texts == fitted.texts)
            continue;
        m_grid->widenColumnToFit(qint64(column), texts);
        ++m_columnFits;
        // The width is read back after widening, so the next comparison is with the width the
        // column really got.
        fitted = {std::move(texts), (*m_columns)[column]->currentWidth()};
    }
}

// The range goes first so that the refresh works on the rows in view now, not on those of the last
// report.
void QZMarketWarrantRelatedView::warrantStockRefresh()
{
    syncVisibleRows();
    m_logic.stockRefresh();
}

// An empty or negative range is reported as 0, 0, so m_logic does not keep an older range when no
// row is in view.
void QZMarketWarrantRelatedView::syncVisibleRows()
{
    const qz::QZTableGridRowRange range = m_grid->rowsInRect(m_grid->visibleRect());
    if (range.length > 0 && range.location >= 0)
        m_logic.setVisibleRowRange(range.location, range.length);
    else
        m_logic.setVisibleRowRange(0, 0);
}

// There is no layout, so the grid is sized by hand. A new height can bring other rows into view,
// hence the report afterwards.
void QZMarketWarrantRelatedView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    m_grid->setGeometry(rect());
    syncVisibleRows();
}

bool QZMarketWarrantRelatedView::eventFilter(QObject *watched, QEvent *event)
{
    // Returning true ends the event here, so the grid does not act on the same arrow key a second
    // time. Other keys go on to the base class.
    if (qz::isEventFor(watched, event, QEvent::KeyPress, m_grid)
        && handleKey(static_cast<QKeyEvent *>(event)->key()))
        return true;
    return QWidget::eventFilter(watched, event);
}

bool QZMarketWarrantRelatedView::handleKey(int key)
{
    if (key != Qt::Key_Left && key != Qt::Key_Right)
        return false;
    const QRectF visible = m_grid->visibleRect();
    const double step = key == Qt::Key_Left ? -100 : 100;
    // The offset stops at the left edge: from x = 60, the left key gives max(0, -40) = 0. The
    // vertical offset is kept.
    m_grid->setContentOffset(QPointF(std::max(0.0, visible.x() + step), visible.y()));
    syncVisibleRows();
    return true;
}

std::optional<qint64> QZMarketWarrantRelatedView::numberOfRowsInTableGrid(QZTableGrid *)
{
    return m_logic.dataArray.size();
}

std::optional<qint64> QZMarketWarrantRelatedView::numberOfColumnsInTableGrid(QZTableGrid *)
{
    return qint64(m_columns->size());
}

// One cell object serves a whole column, so its text colour is set on each request, together with
// the value for that row. Without this, a row would show the colour of the row asked for before
// it. A column out of range gives an empty value and touches no cell.
std::optional<QVariant> QZMarketWarrantRelatedView::objectValueForColumn(QZTableGrid *, qint64 column, qint64 row)
{
    if (column < 0 || size_t(column) >= m_cells.size())
        return QVariant();
    const qz::QZMarketRelatedWarrantLogic::CellValue cell = m_logic.cellValue(m_identifiers[size_t(column)], row);
    m_cells[size_t(column)]->setTextColor(relatedColor(cell.colorKey));
    return cell.text;
}

// Rows alternate from 0: rows 0 and 2 take kTheme_grid_item, row 1 takes kTheme_grid_item_ex.
QColor QZMarketWarrantRelatedView::backgroundColorForColumn(QZTableGrid *, qint64, qint64 row)
{
    return relatedColor(row % 2 ? QStringLiteral("kTheme_grid_item_ex") : QStringLiteral("kTheme_grid_item"));
}

unsigned QZMarketWarrantRelatedView::implementedNotifications() const
{
    return DidChangeSelection;
}

void QZMarketWarrantRelatedView::tableGridDidChangeSelection(const QZNotification &)
{
    m_logic.selectionDidChange(m_grid->selectedRowIndexes().firstIndex());
}

// Only the first descriptor counts, so the table is sorted by one key at a time. With none,
// m_logic is not told and its order stays.
void QZMarketWarrantRelatedView::sortDescriptorsDidChange(QZTableGrid *grid, const std::vector<qz::QZSortDescriptor> &,
                                                          qint64)
{
    if (grid->sortDescriptors().empty())
        return;
    const qz::QZSortDescriptor &first = grid->sortDescriptors().front();
    m_logic.sortDescriptorsDidChange(first.key, first.ascending);
}

// This only updates the header arrows; the sort itself goes through sortDescriptorsDidChange. The
// "num" column is passed over and leaves the arrows as they were.
void QZMarketWarrantRelatedView::didClickGridColumn(QZTableGrid *grid, QZGridColumn *column)
{
    if (!column || column->identifier() == QLatin1String("num"))
        return;
    qz::marketlist::setSortArrows(*m_columns, qz::marketlist::columnIndex(*m_columns, column), grid->sortDescriptors());
    if (grid->columnHeaderView())
        grid->columnHeaderView()->update();
}

void QZMarketWarrantRelatedView::gridTableScrollViewBeginScroll(QZTableGrid *, QAbstractScrollArea *)
{
    m_logic.scrollViewBeginScroll();
}

void QZMarketWarrantRelatedView::gridTableScrollViewScrollDidEnd(QZTableGrid *grid, QAbstractScrollArea *)
{
    syncVisibleRows();
    // The end is reached when the offset is within one frame of the bottom: with 60 rows and a
    // frame 20 rows high, that is from the height of 40 rows on. If the rows do not fill the
    // frame, the difference is negative and offset 0 already counts as the end.
    const double documentHeight = double(m_logic.dataArray.size()) * qz::QZMarketRelatedWarrantLogic::kRowHeight;
    const double frameHeight = grid->contentView()->height();
    m_logic.scrollViewScrollDidEnd(grid->contentOffset().y() >= documentHeight - frameHeight);
}

QZMarketCBBCRelatedView *QZMarketCBBCRelatedView::marketCBBCRelatedView(const qz::QZMarketRelatedWarrantServices &services,
                                                                       QWidget *parent)
{
    return new QZMarketCBBCRelatedView(services, parent);
}

// The kind reaches m_logic and the column set through the base constructor, so it is fixed for the
// life of the view.
QZMarketCBBCRelatedView::QZMarketCBBCRelatedView(const qz::QZMarketRelatedWarrantServices &services, QWidget *parent)
    : QZMarketWarrantRelatedView(Kind::Cbbc, services, parent)
{
}
