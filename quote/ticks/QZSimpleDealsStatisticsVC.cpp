/*
 * Fills the compact statistics table for one stock at a time. A stock given to reqTradeStatics is
 * kept as the current one, its answer reaches the model through pbStaticsCallback, and reload
 * makes the table ask this class for its cells again. The right to read is checked before a
 * request goes out, and a change of the Level-2 switch either asks again or empties the block. The
 * caller sets the number of rows, so the table can be longer than the model, with blank cells
 * making up the rest.
 */
#include "quote/ticks/QZSimpleDealsStatisticsVC.h"

#include "common/QZSkinThemeManager.h"
#include "common/QZThemeKeys.h"
#include "session/member/QZBMPSwitchHandle.h"
#include "session/records/QZSortMethod.h"
#include "uikit/views/QZAlertRowColorTbView.h"
#include "uikit/views/QZTableRowView.h"

#include "ChartTickBrokerMessages.pb.h"

#include <QPainter>
#include <QResizeEvent>

namespace {

// Looked up at each call, so a repaint asks the theme manager again instead of using a stored
// colour.
QColor simpleStaticsColor(const char *key)
{
    return QZSkinThemeManager::shareSkinManager()->colorForName(key);
}

} // namespace

// ---- Cell -----------------------------------------------------------------------

QZSimpleDealsStaticsCell::QZSimpleDealsStaticsCell(QWidget *parent) : QWidget(parent)
{
    setObjectName(QLatin1String(kIdentifier));
    // Mouse events pass the cell by and go to the widget beneath it.
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void QZSimpleDealsStaticsCell::isHiddenTxt(bool hidden)
{
    m_hidden = hidden;
    update();
}

// The part both filling paths share. It leaves m_free alone, so the caller has to set the bar and
// ask for a repaint afterwards.
void QZSimpleDealsStaticsCell::fill(const qz::TradeStaticsRow &row)
{
    isHiddenTxt(false);
    // Against a previous close of 10.00, a price of 10.20 takes the rise colour, 9.80 the fall
    // colour and 10.00 the main text colour. With no previous close, a colour from an earlier fill
    // stays, and only a cell that never had one gets the main text colour.
    if (!m_preClosePrice.isEmpty()) {
        const float pre = QZSortMethod::plainNumber(m_preClosePrice);
        const float price = QZSortMethod::plainNumber(row.price);
        m_priceColor = QLatin1String(pre > price   ? qz::kTheme_main_fall
                                     : price > pre ? qz::kTheme_main_rise
                                                   : qz::kTheme_t_main);
    } else if (m_priceColor.isEmpty()) {
        m_priceColor = QLatin1String(qz::kTheme_t_main);
    }
    m_price = row.price;
    m_vol = qz::QZDealsStatisticsModel::changeFormatWithString(row.volume);
    m_rate = qz::QZDealsStatisticsModel::rateText(row.rate);
}

void QZSimpleDealsStaticsCell::configCellWithModel(const qz::TradeStaticsRow *row, const QString &maxRate,
                                                   bool isHidden)
{
    // The bar width and the price colour keep their last values here; paintEvent returns before
    // using them while the cell is hidden.
    if (!row || isHidden) {
        m_price.clear();
        m_vol.clear();
        m_rate.clear();
        isHiddenTxt(true);
        return;
    }
    fill(*row);
    const double covered = qz::QZDealsStatisticsModel::shareRatio(QZSortMethod::plainNumber(row->rate),
                                                                   QZSortMethod::plainNumber(maxRate));
    // A ratio of 0.5 leaves 33.5 of the 67 points free. A ratio above 1 counts as a full bar, so
    // the bar cannot grow past its track.
    m_free = std::max(0.0, 1.0 - covered) * qz::QZDealsStatisticsModel::kSimpleTrack;
    update();
}

void QZSimpleDealsStaticsCell::setMaxRateModel(const qz::TradeStaticsRow &row)
{
    fill(row);
    m_free = 0;
    update();
}

void QZSimpleDealsStaticsCell::paintEvent(QPaintEvent *)
{
    if (m_hidden)
        return;
    QPainter painter(this);
    QFont font = painter.font();
    font.setPixelSize(11);
    painter.setFont(font);
    const double h = height();
    const double track = qz::QZDealsStatisticsModel::kSimpleTrack;
    // The track ends 6 points before the right edge. In a cell 200 wide and 20 high it starts at
    // 127 and is 10 high, and the volume's rectangle runs from 50 to 123, 4 points short of it.
    const QRectF trackRect(width() - track - 6, 5, track, h - 10);
    painter.fillRect(trackRect, simpleStaticsColor(qz::kTheme_statistical_bg));
    painter.fillRect(QRectF(trackRect.left(), trackRect.top(), track - m_free, trackRect.height()),
                     simpleStaticsColor(qz::kTheme_statistical_bar));
    painter.setPen(QZSkinThemeManager::shareSkinManager()->colorForName(m_priceColor));
    painter.drawText(QRectF(4, 0, 50, h), Qt::AlignLeft | Qt::AlignVCenter, m_price);
    painter.setPen(simpleStaticsColor(qz::kTheme_t_main));
    painter.drawText(QRectF(50, 0, trackRect.left() - 54, h), Qt::AlignRight | Qt::AlignVCenter, m_vol);
    // Moving top and bottom by 5 undoes the track's inset, so the share is centred over the full
    // row height like the other two texts.
    painter.drawText(trackRect.adjusted(2, -5, -2, 5), Qt::AlignRight | Qt::AlignVCenter, m_rate);
}

// ---- Block ----------------------------------------------------------------------

QZSimpleDealsStatisticsVC *QZSimpleDealsStatisticsVC::simpleDealsStatics(const qz::QZTickServices &services,
                                                                       QWidget *parent)
{
    return new QZSimpleDealsStatisticsVC(services, parent);
}

QZSimpleDealsStatisticsVC::QZSimpleDealsStatisticsVC(const qz::QZTickServices &services, QWidget *parent)
    : QWidget(parent), m_services(services.resolved()), m_lifetime(this, services.subscriptions)
{
    setObjectName(QStringLiteral("QZSimpleDealsStatisticsVC"));
    m_tableView = new QZAlertRowColorTbView(this);
    m_tableView->setObjectName(QStringLiteral("simpleDealsStaticsTable"));
    const QColor bg = simpleStaticsColor(qz::kTheme_kmain_bg);
    m_tableView->setBackgroundColor(bg);
    // Odd and even rows get the same colour, so no stripes show.
    m_tableView->setUsesAlternatingRowBackgroundColors(true);
    m_tableView->setOddRowColor(bg);
    m_tableView->setEvenRowColor(bg);
    m_tableView->setRowHeight(20);
    m_tableView->setScrollingDisabled(true);
    // viewForTableColumn asks for cells by this same identifier; the two have to agree.
    m_tableView->registerViewMaker(QLatin1String(QZSimpleDealsStaticsCell::kIdentifier),
                                   [] { return new QZSimpleDealsStaticsCell; });
    m_tableView->setDelegate(this);
    m_tableView->setDataSource(this);
    m_lifetime.setAppearHandler([this] {
        m_lifetime.observe(QZBMPSwitchHandle::lev2SwitchNotification(),
                           [this](const QZNotification &) { lev2SwitchAction(); });
    });
}

// The table is a child widget, deleted by the QWidget base after the model and the two table
// interfaces of this object are gone. Detaching it first keeps it from calling back into them.
QZSimpleDealsStatisticsVC::~QZSimpleDealsStatisticsVC()
{
    m_tableView->setDataSource(nullptr);
    m_tableView->setDelegate(nullptr);
}

void QZSimpleDealsStatisticsVC::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    m_tableView->setGeometry(rect());
}

// Depends on m_isPreIpo, which has to be set for the current stock before this is asked.
bool QZSimpleDealsStatisticsVC::isAllowed() const
{
    return m_services.canReadLv2() || m_isPreIpo;
}

void QZSimpleDealsStatisticsVC::reqTradeStatics(const QZStockItem &item, qint64 showDataRow)
{
    m_row = showDataRow;
    // An empty code changes only the row count; the stock held and its rows stay.
    if (item.securityCode().isEmpty()) {
        reload();
        return;
    }
    // The old rows go before the new request, so the earlier stock's figures do not stand under
    // the new one while the answer is pending.
    if (m_model.count() > 0) {
        m_model.clear();
        reload();
    }
    m_item = item;
    m_isPreIpo = m_services.isGreyMarketStock(item.securityCode());
    // Even when nothing may be asked, the table has to reload to take over the new row count.
    if (isAllowed())
        request();
    else
        reload();
}

// Unlike reqTradeStatics, this leaves the present rows on show until the answer replaces them.
void QZSimpleDealsStatisticsVC::refreshTradeStatics()
{
    if (isAllowed() && !m_item.securityCode().isEmpty())
        request();
}

void QZSimpleDealsStatisticsVC::request()
{
    // The first lambda reads m_item when the answer arrives, not now, which is how a change of
    // stock in between is noticed.
    qz::QZTickRequests::reqTradeStatics(
        m_services, m_lifetime.owner(), m_item, [this] { return m_item.securityCode(); },
        [this](const HqTradeStaticsResponse &answer) { pbStaticsCallback(answer); });
}

void QZSimpleDealsStatisticsVC::pbStaticsCallback(const HqTradeStaticsResponse &answer)
{
    // An answer without rows empties the model, so a refresh cannot leave outdated figures behind.
    if (answer.data_size() > 0)
        m_model.setSimpleAnswer(answer);
    else
        m_model.clear();
    reload();
}

void QZSimpleDealsStatisticsVC::lev2SwitchAction()
{
    if (m_services.canReadLv2()) {
        refreshTradeStatics();
        return;
    }
    m_model.clear();
    reload();
}

void QZSimpleDealsStatisticsVC::reload()
{
    m_tableView->reloadData();
}

int QZSimpleDealsStatisticsVC::numberOfRowsInTableView(QZTableView *)
{
    // With 10 rows given and 6 prices in the model, the last four cells are blank. A negative
    // count gives an empty table.
    return int(std::max<qint64>(0, m_row));
}

QWidget *QZSimpleDealsStatisticsVC::viewForTableColumn(QZTableView *tableView, int, int row)
{
    auto *cell = qobject_cast<QZSimpleDealsStaticsCell *>(
        tableView->makeViewWithIdentifier(QLatin1String(QZSimpleDealsStaticsCell::kIdentifier)));
    if (!cell)
        return nullptr;
    // Blanked explicitly, since a cell that had served another row would still hold its texts.
    if (row >= m_model.count()) {
        cell->configCellWithModel(nullptr, QString(), true);
        return cell;
    }
    const qz::TradeStaticsRow &data = m_model.rows().at(row);
    // Has to come before the cell is filled, because fill picks the price colour from it.
    cell->setPreClosePrice(m_model.prePrice());
    // Relies on the model keeping the largest share first: row 0 gets the full bar, and the others
    // are measured against its share.
    if (row == 0)
        cell->setMaxRateModel(data);
    else
        cell->configCellWithModel(&data, m_model.rows().constFirst().rate, false);
    return cell;
}

QWidget *QZSimpleDealsStatisticsVC::rowViewForRow(QZTableView *tableView, int)
{
    auto *rowView = new QZTableRowView(QRectF(0, 0, tableView->width(), tableView->rowHeight()));
    const QColor bg = simpleStaticsColor(qz::kTheme_kmain_bg);
    // Hover and selection use the background colour too, so a row shows no reaction to the mouse.
    rowView->setDefBgColor(bg);
    rowView->setHoverColor(bg);
    rowView->setSelColor(bg);
    return rowView;
}
