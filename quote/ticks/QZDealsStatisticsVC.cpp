/*
 * Shows the day's deal statistics as a three-column table laid out from the model's rows. An
 * answer goes into the model, the header arrows return to their starting state and the table is
 * rebuilt; a header press takes the same path through the model's sort. Selection passes through
 * the model too, which decides whether a change counts before the rows concerned are repainted and
 * the price is handed to the callback. The widget is both data source and delegate of its table,
 * so the table calls back into it for cells, row views and selection changes.
 */
#include "quote/ticks/QZDealsStatisticsVC.h"

#include "common/QZSkinThemeManager.h"
#include "common/QZThemeKeys.h"
#include "session/records/QZSortMethod.h"
#include "uikit/QZLabel.h"
#include "uikit/views/QZAlertRowColorTbView.h"
#include "uikit/views/QZMarketFiledView.h"
#include "uikit/views/QZScrollView.h"
#include "uikit/views/QZTableRowView.h"

#include "ChartTickBrokerMessages.pb.h"

#include <QMouseEvent>
#include <QPainter>
#include <QResizeEvent>

namespace {

// The three arrays share the column index; these keys are also what a header press passes to the
// model's clickColumn().
const char *const kDealsColumns[] = {"price", "vol", "scale"};
const char *const kDealsTitles[] = {"成交价", "成交量", "占比"};
const double kDealsColumnWidths[] = {64, 58, 0};
const char *const kDealsTextCell = QZMarketFiledView::kIdentifier;

QColor dealsColor(const char *key)
{
    return QZSkinThemeManager::shareSkinManager()->colorForName(key);
}

// The text cells: the font the table uses; dashes clip instead of eliding.
void dealsSetTextCell(QWidget *cell, const QString &text, const QColor &color, Qt::Alignment alignment,
                      bool clip = false)
{
    // The cast gives null for a null cell as well as for one of another class, and both are left
    // alone.
    auto *view = qobject_cast<QZMarketFiledView *>(cell);
    if (!view)
        return;
    QZLabel *label = view->marketText();
    QFont font = label->font();
    font.setPixelSize(11);
    label->setFont(font);
    label->setText(text);
    label->setTextColor(color);
    label->setAlignment(alignment | Qt::AlignVCenter);
    label->setElideMode(clip ? Qt::ElideNone : Qt::ElideRight);
}

// The three column titles over the statistics; a press sorts by the column.
class QZDealsStatisticsHeader : public QWidget
{
public:
    // Keeps a plain pointer to the table and reads column positions and header cells from it at
    // each paint, so a changed arrow needs only an update() of the header.
    explicit QZDealsStatisticsHeader(QZDealsStatisticsVC *table) : m_table(table)
    {
        setObjectName(QStringLiteral("dealsStatisticsHeader"));
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), dealsColor(qz::kTheme_kmain_bg));
        for (int column = 0; column < 3; ++column) {
            // Left edge and width come from the table's own column, which keeps each title above
            // its cells; only the height is the header's.
            const QRectF r = m_table->tableView()->rectOfColumn(column);
            m_table->headerCell(column).paint(painter, QRectF(r.left(), 0, r.width(), height()));
        }
    }
    void mousePressEvent(QMouseEvent *event) override
    {
        for (int column = 0; column < 3; ++column) {
            const QRectF r = m_table->tableView()->rectOfColumn(column);
            // The range is half open, so a press on a shared edge sorts by the right-hand column
            // only: with one column ending and the next starting at 64, x = 64 belongs to the
            // second.
            if (event->position().x() >= r.left() && event->position().x() < r.right()) {
                m_table->tableViewDidClickTableColumn(QLatin1String(kDealsColumns[column]));
                return;
            }
        }
    }

private:
    QZDealsStatisticsVC *m_table;
};

} // namespace

// ---- Share cell ---------------------------------------------------------------------

QZDealsStatisticsScaleCell::QZDealsStatisticsScaleCell(QWidget *parent) : QWidget(parent)
{
    setObjectName(QLatin1String(kIdentifier));
    // Mouse events pass through to the widget beneath, so the share cell does not swallow a press
    // meant for its row.
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

// Scales the share against the largest one: a share of 2.5 with a largest of 10 gives 0.25 of the
// 72-pt track, a bar of 18.
void QZDealsStatisticsScaleCell::configCellWithCurrentRate(const QString &rate, double maxRate)
{
    m_text = qz::QZDealsStatisticsModel::rateText(rate);
    m_barWidth = qz::QZDealsStatisticsModel::shareRatio(QZSortMethod::plainNumber(rate), maxRate) *
                 qz::QZDealsStatisticsModel::kScaleTrack;
    update();
}

void QZDealsStatisticsScaleCell::setMaxRate(const QString &rate)
{
    m_text = qz::QZDealsStatisticsModel::rateText(rate);
    m_barWidth = qz::QZDealsStatisticsModel::kScaleTrack;
    update();
}

void QZDealsStatisticsScaleCell::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const double track = qz::QZDealsStatisticsModel::kScaleTrack;
    // The track is inset by 5 above and below, so a cell 20 high has a track 10 high.
    const QRectF trackRect(4, 5, track, height() - 10);
    painter.fillRect(trackRect, dealsColor(qz::kTheme_statistical_bg));
    // The width is capped at the track, so a ratio above 1 cannot paint past its end.
    painter.fillRect(QRectF(trackRect.topLeft(), QSizeF(std::min(m_barWidth, track), trackRect.height())),
                     dealsColor(qz::kTheme_statistical_bar));
    QFont font = painter.font();
    font.setPixelSize(11);
    painter.setFont(font);
    painter.setPen(dealsColor(qz::kTheme_t_main));
    // The text gets back the 5 above and below, because 11-pixel text would not fit well in the
    // thin track; it stays 2 inside the track at the sides.
    painter.drawText(trackRect.adjusted(2, -5, -2, 5), Qt::AlignRight | Qt::AlignVCenter, m_text);
}

// ---- Table --------------------------------------------------------------------------

QZDealsStatisticsVC *QZDealsStatisticsVC::dealsStatistics(const qz::QZTickServices &services, QWidget *parent)
{
    return new QZDealsStatisticsVC(services, parent);
}

QZDealsStatisticsVC::QZDealsStatisticsVC(const qz::QZTickServices &services, QWidget *parent)
    : QWidget(parent), m_services(services.resolved()), m_lifetime(this, services.subscriptions)
{
    setObjectName(QStringLiteral("QZDealsStatisticsVC"));
    const QColor title = dealsColor(qz::kTheme_t_main);
    for (int column = 0; column < 3; ++column) {
        QZCustomHeaderCell base(QString::fromUtf8(kDealsTitles[column]), column == 2 ? 2u : 0u, title);
        QZCustomHeaderCell cell(base, false);
        cell.setTextColor(title);
        cell.setBackgroundColor(dealsColor(qz::kTheme_kmain_bg));
        cell.setArrowColor(Qt::white);
        cell.setBorderColor(Qt::transparent);
        cell.setLastCell(column == 2);
        // Only the price column starts with true, matching the model's initial order by price; no
        // column gets 0 as second argument until it is clicked.
        cell.setSortAscending(column == 0, 1);
        m_headerCells[column] = cell;
    }
    m_scrollView = new QZScrollView(this);
    m_scrollView->setObjectName(QStringLiteral("dealsStatisticsScrollView"));
    m_scrollView->setFrameShape(QFrame::NoFrame);
    m_scrollView->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_tableView = new QZAlertRowColorTbView;
    m_tableView->setObjectName(QStringLiteral("dealsStatisticsTable"));
    m_tableView->setBackgroundColor(dealsColor(qz::kTheme_grid_item_ex));
    m_tableView->setRowHeight(kRowHeight);
    m_tableView->setColumnWidths({kDealsColumnWidths[0], kDealsColumnWidths[1], kDealsColumnWidths[2]});
    // Both kinds of cell are registered before the data source is set, since viewForTableColumn()
    // asks for them by these identifiers.
    QZMarketFiledView::registerWith(m_tableView);
    m_tableView->registerViewMaker(QLatin1String(QZDealsStatisticsScaleCell::kIdentifier),
                                   [] { return new QZDealsStatisticsScaleCell; });
    auto *header = new QZDealsStatisticsHeader(this);
    header->setFixedHeight(int(kHeaderHeight));
    m_header = header;
    m_tableView->setHeaderView(header);
    m_scrollView->setDocumentView(m_tableView);
    m_tableView->setDelegate(this);
    m_tableView->setDataSource(this);
    // Out of sight, the highlight goes; the rows keep their look until rebuilt.
    m_lifetime.setDisappearHandler([this] { m_model.deselect(); });
    resize(207, 300);
}

QZDealsStatisticsVC::~QZDealsStatisticsVC()
{
    // The QWidget base deletes the child widgets after this class's members, the model among them,
    // are gone. Unhooking the table here keeps it from calling back into a half-destroyed object.
    m_tableView->setDataSource(nullptr);
    m_tableView->setDelegate(nullptr);
}

void QZDealsStatisticsVC::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    m_scrollView->setGeometry(rect());
}

void QZDealsStatisticsVC::reqTradeStatics(const QZStockItem &stock)
{
    // The old rows go at once, so the previous stock's figures do not stand under the new one
    // while the answer is awaited.
    clearDataAction();
    m_stock = stock;
    // The security code is passed as a function, so it gives the code of the stock held when it is
    // called, not the one held when the request was made. m_stock is therefore set before the
    // request.
    qz::QZTickRequests::reqTradeStatics(
        m_services, m_lifetime.owner(), stock, [this] { return m_stock.securityCode(); },
        [this](const HqTradeStaticsResponse &answer) { pbTradeStaticsCallback(answer); });
}

void QZDealsStatisticsVC::pbTradeStaticsCallback(const HqTradeStaticsResponse &answer)
{
    if (answer.data_size() == 0) {
        clearDataAction();
        return;
    }
    m_model.setAnswer(answer);
    // A new answer is ordered by price from high to low whatever column was clicked before, so the
    // arrows have to follow it back.
    updateHeaderArrows();
    reload();
}

void QZDealsStatisticsVC::clearDataAction()
{
    m_model.clear();
    reload();
}

void QZDealsStatisticsVC::reload()
{
    // A selected index may mean another price after the rebuild, so the table's selection is
    // dropped first. The header is updated separately because the arrows live in cells that it
    // paints itself.
    m_tableView->deselectAll();
    m_tableView->reloadData();
    m_header->update();
}

void QZDealsStatisticsVC::updateHeaderArrows()
{
    for (int column = 0; column < 3; ++column)
        m_headerCells[column].setSortAscending(column == 0, 1);
}

void QZDealsStatisticsVC::tableViewDidClickTableColumn(const QString &key)
{
    // The model must take the click first, as the arrows read the direction it settles on. A first
    // click on "vol" orders the rows from large to small, so sortAscending() is false and the
    // volume arrow gets true.
    m_model.clickColumn(key);
    for (int column = 0; column < 3; ++column) {
        const bool clicked = key == QLatin1String(kDealsColumns[column]);
        // The arrow follows the column's sort descriptor, which is the
        // opposite of the order the rows take.
        m_headerCells[column].setSortAscending(clicked ? !m_model.sortAscending() : column == 0, clicked ? 0 : 1);
    }
    reload();
}

void QZDealsStatisticsVC::selectRow(int row)
{
    // Selecting through the table rather than the model lets the highlight and the callback follow
    // from tableViewSelectionDidChange(), as with a click.
    m_tableView->scrollRowToVisible(row);
    m_tableView->selectRowIndexes({row}, false);
}

int QZDealsStatisticsVC::numberOfRowsInTableView(QZTableView *)
{
    return m_model.count();
}

QWidget *QZDealsStatisticsVC::viewForTableColumn(QZTableView *tableView, int column, int row)
{
    if (row < 0 || row >= m_model.count())
        return nullptr;
    const qz::TradeStaticsRow &data = m_model.rows().at(row);
    const QColor title = dealsColor(qz::kTheme_t_main);
    if (column == 0) {
        QWidget *cell = tableView->makeViewWithIdentifier(QLatin1String(kDealsTextCell));
        dealsSetTextCell(cell, data.price, dealsColor(m_model.priceColorKey(row)), Qt::AlignLeft);
        return cell;
    }
    if (column == 1) {
        QWidget *cell = tableView->makeViewWithIdentifier(QLatin1String(kDealsTextCell));
        dealsSetTextCell(cell, qz::QZDealsStatisticsModel::changeFormatWithString(data.volume), title,
                         Qt::AlignRight);
        return cell;
    }
    // The average row has no share to draw, so it shows a line of dashes whose length and colour
    // depend on the sort; the other rows go on to the bar below.
    switch (m_model.scaleCell(row)) {
    case qz::QZDealsStatisticsModel::ScaleCell::AverageByPrice: {
        QWidget *cell = tableView->makeViewWithIdentifier(QLatin1String(kDealsTextCell));
        dealsSetTextCell(cell, QString(20, QChar(0x2014)), QColor(QStringLiteral("#DADADA")), Qt::AlignHCenter,
                         true);
        return cell;
    }
    case qz::QZDealsStatisticsModel::ScaleCell::AverageOnTop: {
        QWidget *cell = tableView->makeViewWithIdentifier(QLatin1String(kDealsTextCell));
        dealsSetTextCell(cell, QString(16, QChar(0x2014)), QColor(QStringLiteral("#242e3d")), Qt::AlignHCenter,
                         true);
        return cell;
    }
    case qz::QZDealsStatisticsModel::ScaleCell::Bar:
        break;
    }
    auto *cell = qobject_cast<QZDealsStatisticsScaleCell *>(
        tableView->makeViewWithIdentifier(QLatin1String(QZDealsStatisticsScaleCell::kIdentifier)));
    if (!cell)
        return nullptr;
    // The comparison is exact, and rows tied for the largest share each get the full bar. A share
    // that just misses by rounding still comes out close to 72 through the ratio.
    if (double(QZSortMethod::plainNumber(data.rate)) == m_model.maxRate())
        cell->setMaxRate(data.rate);
    else
        cell->configCellWithCurrentRate(data.rate, m_model.maxRate());
    return cell;
}

QColor QZDealsStatisticsVC::rowColor(int row) const
{
    // Row 0 and the other even rows take the colour that is also the table's background.
    return dealsColor(row % 2 ? qz::kTheme_grid_item : qz::kTheme_grid_item_ex);
}

QWidget *QZDealsStatisticsVC::rowViewForRow(QZTableView *tableView, int row)
{
    auto *rowView = new QZTableRowView(QRectF(0, 0, tableView->width(), tableView->rowHeight()));
    rowView->setDefBgColor(rowColor(row));
    return rowView;
}

void QZDealsStatisticsVC::tableViewDidAddRowView(QZTableView *, QWidget *rowView, int row)
{
    auto *view = qobject_cast<QZTableRowView *>(rowView);
    if (!view)
        return;
    view->setSelColor(dealsColor(qz::kTheme_grid_selected));
    view->setHoverColor(dealsColor(qz::kTheme_grid_over));
    // A row view made anew knows nothing of the highlight, so it is restored from the model here;
    // otherwise the chosen row would come back in its plain colour.
    const bool chosen = row == m_model.selectedRow();
    view->setDefBgColor(chosen ? view->selColor() : rowColor(row));
    view->setIsChoosed(chosen);
}

void QZDealsStatisticsVC::paintRow(int row, bool chosen)
{
    // A row without a view is skipped; when it gets one, tableViewDidAddRowView() gives it the
    // right look.
    auto *view = qobject_cast<QZTableRowView *>(m_tableView->rowViewAtRow(row, false));
    if (!view)
        return;
    view->setDefBgColor(chosen ? dealsColor(qz::kTheme_grid_selected) : rowColor(row));
    view->setIsChoosed(chosen);
}

void QZDealsStatisticsVC::tableViewSelectionDidChange(QZTableView *tableView)
{
    // Read before select(), which replaces it. Going from row 3 to row 5 repaints 3 as plain and 5
    // as chosen; an index out of range or the row already highlighted gives no price, so nothing
    // is repainted and the callback stays silent.
    const int previous = m_model.selectedRow();
    const std::optional<QString> price = m_model.select(tableView->selectedRow());
    if (!price)
        return;
    if (previous >= 0 && previous < m_model.count())
        paintRow(previous, false);
    paintRow(m_model.selectedRow(), true);
    // The callback is optional and runs last, so it finds the model and the rows already in their
    // new state.
    if (m_didSelectRowBlock)
        m_didSelectRowBlock(*price);
}
