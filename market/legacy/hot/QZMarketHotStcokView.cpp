/*
 * Shows one ranking as a title label over a table and is itself the data source and delegate of
 * that table. Rows live in m_data, which setDataArray replaces and refreshStockDetail merges into;
 * both then go through reloadData, which redraws in place when it can. Cell text and colour key
 * come from cellAt, and tableViewDidAddRowView hands them to a row view that paints a whole row
 * itself. A chosen row goes out through m_delegate.
 */
#include "market/legacy/hot/QZMarketHotStcokView.h"

#include "common/QZSkinThemeManager.h"
#include "market/legacy/hot/QZHotRowViews.h"
#include "market/legacy/hot/QZMarketTableView.h"
#include "market/widgets/QZMarketPaintedRowView.h"
#include "uikit/QZLabel.h"
#include "uikit/views/QZTableRowView.h"
#include "uikit/views/QZTableView.h"
#include "uikit/views/QZTextAlignment.h"

#include "QuoteSnapshotMessages.pb.h"

#include <QResizeEvent>

namespace {

// Looked up on each call instead of cached, so refilled cells take the colour the skin manager
// holds at that moment.
QColor hotStockColor(const char *key)
{
    return QZSkinThemeManager::shareSkinManager()->colorForName(QString::fromLatin1(key));
}

} // namespace

QZMarketHotStcokView::QZMarketHotStcokView(const QRectF &frame,
                                           const QList<QZMraketSocketModel> &dataArray,
                                           const QStringList &identifiers,
                                           const QStringList &headerCellTitles,
                                           const QList<double> &headerCellWidths, QWidget *parent)
    : QZHotStockTable(parent), m_identifiers(identifiers)
{
    setObjectName(QStringLiteral("marketHotStcokView"));
    setGeometry(frame.toRect());
    QList<unsigned> alignments;
    for (const QString &id : identifiers) {
        // Number, code and name stand left; the other columns hold figures and stand right. The
        // list gets one entry per identifier, in column order, as QZMarketTableView expects.
        const bool left = id == QLatin1String("num") || id == QLatin1String("securityCode") || id == QLatin1String("name");
        alignments.append(unsigned(left ? qz::TextAlignment::Left : qz::TextAlignment::Right));
    }
    m_marketVc = new QZMarketTableView(identifiers, headerCellTitles, headerCellWidths, alignments, this);
    QZTableView *table = m_marketVc->tableView();
    table->setRowHeight(kRowHeight);
    table->setDataSource(this);
    table->setDelegate(this);
    table->setEventDelegate(this);
    // The maker is stored under the identifier that rowViewForRow asks for, and the view is tagged
    // with the same one; the two must stay equal. The table's width is read when a view is made,
    // not when the maker is registered.
    table->registerViewMaker(QLatin1String(kRowViewIdentifier), [table] {
        auto *view = new QZMarketPaintedRowView(QRectF(0, 0, table->width(), kRowHeight), kRowHeight, true);
        // The rankings keep the widgets' own font, smaller than the boards'.
        view->setTextFont(view->font());
        QZTableView::setIdentifier(view, QLatin1String(kRowViewIdentifier));
        return view;
    });
    m_data.setRows(dataArray);

    m_toppedFiled = new QZLabel(QStringLiteral("涨幅榜"), this);
    m_toppedFiled->setObjectName(QStringLiteral("toppedFiled"));
    QFont font;
    font.setPixelSize(14);
    m_toppedFiled->setFont(font);
    m_toppedFiled->setTextColor(hotStockColor("kTheme_t_main"));
    m_toppedFiled->setAlignment(Qt::AlignCenter);
    m_toppedFiled->setElideMode(Qt::ElideRight);
    reloadData();
}

// The table is a child widget, which Qt deletes in the QWidget destructor, when this class's part
// of the object is already gone. Clearing the three pointers first keeps the table from calling
// back into it.
QZMarketHotStcokView::~QZMarketHotStcokView()
{
    QZTableView *table = m_marketVc->tableView();
    table->setDelegate(nullptr);
    table->setEventDelegate(nullptr);
    table->setDataSource(nullptr);
}

void QZMarketHotStcokView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // With kTitleHeight at 30 the label takes y 6 to 30 and the table starts at 30: a height of
    // 400 leaves it 370. Below 30 the table's height stops at 0 instead of going negative. Both
    // children must exist here; Qt holds the resize event of a hidden widget back until it is
    // shown, which lets the constructor set the geometry before creating them.
    m_toppedFiled->setGeometry(0, 6, width(), int(kTitleHeight) - 6);
    m_marketVc->setGeometry(0, int(kTitleHeight), width(), std::max(0, height() - int(kTitleHeight)));
}

void QZMarketHotStcokView::setDataArray(const QList<QZMraketSocketModel> &rows)
{
    m_data.setRows(rows);
    reloadData();
}

// Call it after each change to m_data.
void QZMarketHotStcokView::reloadData()
{
    QZTableView *table = m_marketVc->tableView();
    // Covers the selection change as well as the redraw. It has to be cleared again at the end, so
    // an early return must not be added in between.
    m_reloading = true;
    // The selection is a row number and is set again only if the new list reaches that far: row 7
    // selected with 5 rows left deselects the table. m_selectRow itself is not written here.
    if (m_selectRow >= 0 && m_selectRow < m_data.rows().size())
        table->selectRowIndexes({int(m_selectRow)}, false);
    else
        table->deselectAll();
    // Ten rows replaced by ten others take this branch even if they are other stocks, since the
    // contents are written anew anyway. An empty table or a changed count needs the full reload.
    if (table->numberOfRows() > 0 && table->numberOfRows() == m_data.rows().size()) {
        // As many rows as shown: the rows keep their views and only the
        // cells that changed are drawn again.
        const QZTableView::RowRange range = table->rowsInRect(table->visibleRect());
        for (int row = range.location; row < range.location + range.length; ++row)
            if (QWidget *view = table->rowViewAtRow(row, false))
                tableViewDidAddRowView(table, view, row);
    } else {
        table->reloadData();
    }
    m_reloading = false;
}

QZHotRankingRows::Cell QZMarketHotStcokView::cellAt(int column, qint64 row) const
{
    // The watched function is passed on each call, so setting it later takes effect when the cells
    // are next filled. An unknown column gives an empty identifier.
    return m_data.rankingCell(m_identifiers.value(column), row, watched);
}

void QZMarketHotStcokView::refreshStockDetail()
{
    m_data.askQuotes(m_lifetime.owner(), m_sockets,
                     [this](const HqDetailBySecurityCodesResponse &answer) {
                         QList<QZMraketSocketModel> models;
                         for (const HqDetailBySecurityCodesVO &vo : answer.data())
                             models.append(QZHotRankingRows::rowFrom(vo));
                         // The result of merge decides on the redraw, so an answer it reports as
                         // no change costs none.
                         if (m_data.merge(models))
                             reloadData();
                     });
}

int QZMarketHotStcokView::numberOfRowsInTableView(QZTableView *)
{
    return int(m_data.rows().size());
}

QWidget *QZMarketHotStcokView::viewForTableColumn(QZTableView *, int, int)
{
    // The row view draws its cells (tableViewDidAddRowView fills them).
    return nullptr;
}

QWidget *QZMarketHotStcokView::rowViewForRow(QZTableView *tableView, int)
{
    return tableView->makeViewWithIdentifier(QLatin1String(kRowViewIdentifier));
}

// Reached from the table for a row view being added and from reloadData for one already showing.
// It therefore has to write a row's full state each time, never add to what is there.
void QZMarketHotStcokView::tableViewDidAddRowView(QZTableView *tableView, QWidget *rowView, int row)
{
    qz::hotrowviews::dress(rowView, row, m_selectRow);
    auto *painted = qobject_cast<QZMarketPaintedRowView *>(rowView);
    if (!painted)
        return;
    QList<QZMarketPaintedRowView::Cell> cells;
    const int columns = tableView->numberOfColumns();
    cells.reserve(columns);
    for (int column = 0; column < columns; ++column) {
        const QZHotRankingRows::Cell c = cellAt(column, row);
        QZMarketPaintedRowView::Cell cell;
        cell.text = c.text;
        cell.color = hotStockColor(c.color);
        cell.alignment = QZMarketPaintedRowView::alignmentOf(c.alignment);
        cells.append(cell);
    }
    // Replaces the row's cells as one list, in column order, so cells of an earlier row do not
    // remain in a reused view.
    painted->setCells(cells);
}

void QZMarketHotStcokView::rowChosen(qint64 row)
{
    // The pointer is neither owned nor tracked: whoever sets a delegate must reset it with
    // setDelegate(nullptr) before the delegate is destroyed.
    if (m_delegate)
        m_delegate->marketHotStockView(this, row);
}
