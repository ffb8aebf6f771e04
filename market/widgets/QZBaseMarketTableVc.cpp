/*
 * Builds a skinned table with its own header inside a scroll view, from parallel lists of
 * identifiers and titles. Each identifier becomes a Column, and m_columns is the one record of
 * order, width and alignment. Changes to widths, order or skin end in applyColumnWidths, which
 * hands the same widths to the table and the header so that the two stay in line. Scrolling is
 * passed on to an optional delegate.
 */
#include "market/widgets/QZBaseMarketTableVc.h"

#include <algorithm>

#include "common/QZSkinThemeManager.h"
#include "market/widgets/QZMarketDelayCodeCellView.h"
#include "market/widgets/QZMarketStockNameCellView.h"
#include "uikit/views/QZCustomTableHeaderView.h"
#include "uikit/views/QZMarketFiledView.h"
#include "uikit/views/QZScrollView.h"
#include "uikit/views/QZTableView.h"
#include "uikit/views/QZTextAlignment.h"

#include <QPainter>
#include <QSet>
#include <QVBoxLayout>

namespace {

QColor marketTableColor(const char *key) { return QZSkinThemeManager::shareSkinManager()->colorForName(key); }

// The wrapper's table: the skin's background with solid grid lines between
// the rows and the columns, drawn behind the cells.
class QZMarketGridTableView : public QZTableView
{
public:
    using QZTableView::QZTableView;

protected:
    // The column lines start below the header and run to the bottom of the widget, past the last
    // row, while row lines are drawn only for rows touching the clip rectangle. The half-point
    // shift puts a line of width 1 inside its own column or row: for a right edge at 100 it is
    // centred on 99.5 and covers 99 to 100.
    void drawBackgroundInClipRect(QPainter &painter, const QRectF &clipRect) override
    {
        painter.fillRect(clipRect, marketTableColor("kTheme_kmain_bg"));
        painter.setPen(QPen(marketTableColor("kTheme_l_grid"), 1));
        const double top = headerView() ? headerView()->height() : 0;
        for (int column = 0; column < numberOfColumns(); ++column) {
            const double x = rectOfColumn(column).right() - 0.5;
            painter.drawLine(QPointF(x, top), QPointF(x, height()));
        }
        const RowRange rows = rowsInRect(clipRect);
        for (int row = rows.location; row < rows.location + rows.length; ++row) {
            const double y = rectOfRow(row).bottom() - 0.5;
            painter.drawLine(QPointF(clipRect.left(), y), QPointF(clipRect.right(), y));
        }
    }
};

} // namespace

// The market tag changes both widths and alignments: "name" is 170 wide and left-aligned there,
// 124 and centred elsewhere. Identifiers in no list take w and align right in a market table, but
// get 66 and centre in others. "num" and the standard columns ignore the tag. Where no width is
// set, as for "industrycode" or a market table's "securityCode", applyColumnWidths later puts in
// kDefaultColumnWidth.
QZBaseMarketTableVc::Column QZBaseMarketTableVc::columnFor(const QString &id, qint64 tableTag, double w)
{
    static const QSet<QString> names{"name", "industryName", "conceptname"};
    static const QSet<QString> codes{"industrycode", "conceptcode"};
    static const QSet<QString> standard{"ssrq", "status", "warrantType", "dueDate", "issuer"};
    const bool market = tableTag == kMarketTableTag;
    const auto left = unsigned(qz::TextAlignment::Left);
    const auto centre = unsigned(qz::TextAlignment::Center);
    Column column;
    column.identifier = id;
    if (names.contains(id)) {
        column.width = market ? 170.0 : 124.0;
        column.headerAlignment = market ? left : centre;
    } else if (id == QLatin1String("securityCode")) {
        if (!market)
            column.width = 67.0;
        column.headerAlignment = market ? left : centre;
    } else if (codes.contains(id)) {
        column.headerAlignment = market ? left : centre;
    } else if (id == QLatin1String("num")) {
        column.width = 60.0;
        column.headerAlignment = centre;
    } else if (standard.contains(id)) {
        column.width = w;
        column.headerAlignment = centre;
    } else {
        column.width = market ? w : 66.0;
        column.headerAlignment = market ? unsigned(qz::TextAlignment::Right) : centre;
    }
    // Sorting itself is the screens' work.
    if (id != QLatin1String("num"))
        column.sortDescriptorPrototype = qz::QZSortDescriptor{id, true, QStringLiteral("compare:")};
    return column;
}

QZBaseMarketTableVc::QZBaseMarketTableVc(const QRectF &frame, const QStringList &identifiers,
                                         const QStringList &headerCellTitles, double headerCellWidth,
                                         QZCustomTableHeaderViewDelegate *targetDelegate, QMenu *rightClickMenu,
                                         qint64 tableViewTag, QWidget *parent)
    : QWidget(parent), m_tag(tableViewTag)
{
    setObjectName(QStringLiteral("baseMarketTableVc"));
    setGeometry(frame.toRect());
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);

    m_scrollView = new QZScrollView(this);
    m_scrollView->setObjectName(QStringLiteral("tableviewScrollView"));
    m_scrollView->setDelegate(this);
    m_scrollView->setFrameShape(QFrame::NoFrame);
    m_scrollView->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_scrollView->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    layout->addWidget(m_scrollView);

    m_tableView = new QZMarketGridTableView;
    m_tableView->setObjectName(QStringLiteral("tableView"));
    m_tableView->awakeFromNib();
    m_tableView->setIsAllowsMultipleSelected(false);
    m_tableView->setEventDelegate(this);
    m_tableView->setProperty("tag", tableViewTag);

    m_headerView = new QZCustomTableHeaderView;
    m_headerView->setFixedHeight(int(kHeaderHeight));
    m_headerView->setRightClickMenu(rightClickMenu);
    m_headerView->setDelegate(targetDelegate);

    for (qsizetype i = 0; i < identifiers.size(); ++i) {
        Column column = columnFor(identifiers.at(i), tableViewTag, headerCellWidth);
        // value(i) gives an empty title when the titles are fewer than the identifiers, where
        // at(i) would read past the list.
        column.title = headerCellTitles.value(i);
        column.lastCell = i == identifiers.size() - 1;
        m_columns.append(column);
    }
    // m_headerView and m_columns must both be filled before applyColumnWidths, which builds the
    // header cells from them.
    m_tableView->setHeaderView(m_headerView);
    applyColumnWidths();
    m_scrollView->setDocumentView(m_tableView);
    applyViewportColor();

    QZMarketFiledView::registerWith(m_tableView);
    QZMarketDelayCodeCellView::registerWith(m_tableView);
    QZMarketStockNameCellView::registerWith(m_tableView);
}

// The scroll view is a child and outlives this destructor's body, as QWidget deletes children
// later. Clearing both delegates prevents calls into this object once its own part is gone.
QZBaseMarketTableVc::~QZBaseMarketTableVc()
{
    m_scrollView->setDelegate(nullptr);
    m_tableView->setEventDelegate(nullptr);
}

QString QZBaseMarketTableVc::identifierAt(int column) const
{
    return column >= 0 && column < m_columns.size() ? m_columns.at(column).identifier : QString();
}

// A missing row view and one of another class both come out of qobject_cast as null, so a single
// test covers them. The column is checked against the table's own count before the cell is read.
std::optional<QZMarketPaintedRowView::Cell> QZBaseMarketTableVc::shownCell(int column, int row) const
{
    const auto *view = qobject_cast<const QZMarketPaintedRowView *>(m_tableView->rowViewAtRow(row, false));
    if (!view || column < 0 || column >= m_tableView->numberOfColumns())
        return std::nullopt;
    return view->cellAt(column);
}

// The shorter list sets the limit: three widths for five columns change the first three and leave
// two as they are, and surplus widths are ignored. Indexes follow the current order, so after
// setColumnOrder they mean the reordered columns.
void QZBaseMarketTableVc::setColumnWidths(const QList<double> &widths)
{
    for (qsizetype i = 0; i < widths.size() && i < m_columns.size(); ++i)
        m_columns[i].width = widths.at(i);
    applyColumnWidths();
}

// Each match is moved out of rest, so a repeated identifier cannot place the same column twice,
// and unknown ones are skipped. With columns num, name, status and the identifiers status, foo,
// status, the result is status, num, name. Widths and titles travel with their column.
void QZBaseMarketTableVc::setColumnOrder(const QStringList &identifiers)
{
    QList<Column> ordered;
    QList<Column> rest = m_columns;
    for (const QString &id : identifiers) {
        const auto found = std::find_if(rest.begin(), rest.end(), [&id](const Column &c) { return c.identifier == id; });
        if (found == rest.end())
            continue;
        ordered.append(*found);
        rest.erase(found);
    }
    ordered.append(rest);
    // The last-cell mark belongs to a position, not to a column, so it is worked out again for the
    // whole list after a move.
    for (qsizetype i = 0; i < ordered.size(); ++i)
        ordered[i].lastCell = i == ordered.size() - 1;
    m_columns = ordered;
    applyColumnWidths();
}

// The table gets its widths even when there is no header. The header cells are built anew on each
// call and take their colours from the skin at that moment, which is why a skin change must come
// through here too.
void QZBaseMarketTableVc::applyColumnWidths()
{
    QList<double> widths;
    QList<qz::QZHeaderColumn> header;
    for (const Column &column : std::as_const(m_columns))
        widths.append(column.width.value_or(kDefaultColumnWidth));
    m_tableView->setColumnWidths(widths);
    if (!m_headerView)
        return;
    QFont font;
    font.setPointSizeF(12);
    for (qsizetype i = 0; i < m_columns.size(); ++i) {
        const Column &column = m_columns.at(i);
        QZCustomHeaderCell cell(column.title, column.headerAlignment, marketTableColor("kTheme_t_main"), true);
        cell.setFont(font);
        cell.setBackgroundColor(marketTableColor("kTheme_kmain_bg2"));
        cell.setArrowColor(marketTableColor("kTheme_btnc_sort"));
        cell.setBorderColor(marketTableColor("kTheme_f_main"));
        cell.setLastCell(column.lastCell);
        header.append(qz::QZHeaderColumn{column.identifier, widths.at(i), cell});
    }
    m_headerView->setColumns(header);
}

// Clearing m_headerView makes applyColumnWidths and changeTableColor leave out the header part
// from then on.
void QZBaseMarketTableVc::setIsHeadView(bool isHeadView)
{
    m_isHeadView = isHeadView;
    if (isHeadView) {
        m_tableView->setHeaderView(nullptr);
        m_headerView = nullptr;
    }
}

void QZBaseMarketTableVc::applyViewportColor()
{
    // Below the last row the scroll view shows: the table's background there too.
    QWidget *viewport = m_scrollView->viewport();
    QPalette palette = viewport->palette();
    palette.setColor(QPalette::Window, marketTableColor("kTheme_kmain_bg"));
    viewport->setPalette(palette);
    // Without auto-fill, Qt need not paint the palette's Window colour on a child widget, and the
    // area would show what lies behind it.
    viewport->setAutoFillBackground(true);
}

// The table's background looks its colours up while drawing, so a repaint is enough for it. The
// viewport's palette and the header cells hold copies, which have to be set again first.
void QZBaseMarketTableVc::changeTableColor()
{
    applyViewportColor();
    applyColumnWidths();
    m_tableView->update();
    if (m_headerView)
        m_headerView->update();
}

// The delegate is a plain pointer that is not owned, so whoever sets it must reset it to null
// before it goes away.
void QZBaseMarketTableVc::scrollViewDidScroll(QZScrollView *scrollView)
{
    if (m_delegate)
        m_delegate->baseMarketTableVcScrollViewDidScroll(this, scrollView);
}
