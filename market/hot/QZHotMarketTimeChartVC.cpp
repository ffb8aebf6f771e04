/*
 * Shows one of a market's three indexes as a chart with a name and quote line above it. The logic
 * object holds the index table and the rows of the last answer, while the tile holds the widgets
 * and the painted texts. A refresh from the container, a tab choice or the first appearance sends
 * one request; its answer fills the rows and emits indexDataChanged, on which updateIndexData
 * hands the stock to the chart and rebuilds the line. Tabs and index table share one order, which
 * ties a chosen tab to its stock.
 */
#include "market/hot/QZHotMarketTimeChartVC.h"

#include "charts/panel/KlineTimeChartSwitchView.h"
#include "common/QZSkinThemeManager.h"
#include "market/hot/QZHotMarketCellText.h"
#include "protocol/Request.h"

#include "PBEnvelope.pb.h"

#include <QMetaObject>
#include <QPainter>

namespace {

// The strips are stacked: tabs at y 0 to 23, the title line at 24 to 47, the chart from 48 down.
// Layout, painting and the partial updates all use these two heights and have to agree.
constexpr int kTimeTopHeight = 24;
constexpr int kTimeTitleHeight = 24;

} // namespace

// ---- Logic -----------------------------------------------------------------------------------

QZHotMarketTimeChartLogic::QZHotMarketTimeChartLogic(qint64 marketType, QObject *parent)
    : QObject(parent), m_marketType(marketType)
{
}

QList<QZStockItem> QZHotMarketTimeChartLogic::indexes(qint64 marketType)
{
    const auto item = [](const char *code, const char *name, const char *type) {
        return QZStockItem::itemWithCode(QString::fromUtf8(code), QString::fromUtf8(name), QString::fromUtf8(type));
    };
    switch (marketType) {
    case 0:
        return {item("HSI.HK", "恒生指数", "10001"), item("HSCEI.HK", "国企指数", "10001"), item("HSCCI.HK", "红筹指数", "10001")};
    case 1:
        return {item("000001.SH", "上证指数", "30001"), item("399001.SZ", "深证成指", "30001"),
                item("399006.SZ", "创业板指", "30001")};
    case 2:
        return {item("DJI", "道琼斯", "20001"), item("GSPC", "标普500", "20001"), item("QQQ", "纳斯达克100", "20002")};
    // An unknown market gives an empty list, which leaves the tile with no tabs, an empty name and
    // no stock for the chart.
    default:
        return {};
    }
}

QStringList QZHotMarketTimeChartLogic::tabTitles() const
{
    QStringList out;
    for (const QZStockItem &i : indexes(m_marketType))
        out.append(i.name());
    return out;
}

std::optional<QZStockItem> QZHotMarketTimeChartLogic::currentItem() const
{
    const QList<QZStockItem> all = indexes(m_marketType);
    // currentIndex is public and written straight from the tab strip, so its range is checked
    // here. With an empty index table even the initial 0 is out of range and gives no item.
    if (currentIndex < 0 || currentIndex >= all.size())
        return std::nullopt;
    return all.at(currentIndex);
}

void QZHotMarketTimeChartLogic::refreshTimeChart()
{
    hasDataFlag = false;
    HqRealTimeQueryAllIndexInfoRequest m;
    qz::Request::Options options;
    options.sockets = m_sockets;
    // The request names no market: one answer carries the index rows of all three, and rowOf picks
    // the list later by m_marketType.
    qz::Request::send<HqIndexSimpleDataListResponse>(
        m_lifetime.owner(), qz::Request::Connection::Quote, RequestMsgType(63), &m,
        [this](const HqIndexSimpleDataListResponse &answer) {
            // All three lists are replaced before the signal goes out, because updateIndexData
            // reads them through rowOf while the signal is being delivered.
            m_rows[0] = QList<HqIndexSimpleDataVO>(answer.hklist().begin(), answer.hklist().end());
            m_rows[1] = QList<HqIndexSimpleDataVO>(answer.asharelist().begin(), answer.asharelist().end());
            m_rows[2] = QList<HqIndexSimpleDataVO>(answer.uslist().begin(), answer.uslist().end());
            Q_EMIT indexDataChanged();
            hasDataFlag = true;
        },
        options);
}

std::optional<HqIndexSimpleDataVO> QZHotMarketTimeChartLogic::rowOf(const QString &securityCode) const
{
    // The market type is used as an index into the three-element m_rows, so any other value has to
    // stop here.
    if (m_marketType < 0 || m_marketType > 2)
        return std::nullopt;
    for (const HqIndexSimpleDataVO &row : m_rows[m_marketType])
        if (QString::fromStdString(row.securitycode()) == securityCode)
            return row;
    return std::nullopt;
}

QZHotMarketTimeChartLogic::QuoteLine QZHotMarketTimeChartLogic::quoteLine(const QString &highAndLow,
                                                                         const QString &highAndLowLimited,
                                                                         const QString &lastPrice)
{
    bool ok = false;
    const float change = highAndLow.trimmed().toFloat(&ok);
    // The number only decides sign and colour; the texts are shown as received. A change that does
    // not parse, or parses to infinity or NaN, counts as 0 and takes the neutral colour.
    const float v = ok && qIsFinite(change) ? change : 0.0f;
    // A rise gets its plus signs here: change "1.25", percent "0.50" and price "100" give "100
    // +1.25 +0.50%". A fall already carries its minus in the text, so the other branch adds none.
    if (v > 0)
        return {lastPrice + QStringLiteral(" +") + highAndLow + QStringLiteral(" +") + highAndLowLimited + QStringLiteral("%"),
                qz::hotcell::kRise};
    return {lastPrice + QLatin1Char(' ') + highAndLow + QLatin1Char(' ') + highAndLowLimited + QStringLiteral("%"),
            v < 0 ? qz::hotcell::kFall : qz::hotcell::kStop};
}

// ---- Tile ------------------------------------------------------------------------------------

QZHotMarketTimeChartVC::QZHotMarketTimeChartVC(qint64 marketType, QWidget *parent, QZSocketManager *sockets)
    : QZHotMarketTile(0, marketType, parent), m_logic(new QZHotMarketTimeChartLogic(marketType, this)),
      hasDataFlag(m_logic->hasDataFlag)
{
    setObjectName(QStringLiteral("hotMarketTimeChart"));
    m_logic->setSockets(sockets);
    connect(m_logic, &QZHotMarketTimeChartLogic::indexDataChanged, this, &QZHotMarketTimeChartVC::updateIndexData);
    m_tabView = new QZHotMarketTabView(m_logic->tabTitles(), qz::hotcell::tabFont(), "kTheme_t_main", "kTheme_t_focus2",
                                       "kTheme_kmain_bg2", "kTheme_btnc_tabSelBg", this, kTimeTopHeight, 16, this);
    const std::optional<QZStockItem> first = m_logic->currentItem();
    m_name = first ? first->name() : QString();
    // Market mode is set after: made in it, the panel would open on the day
    // K-line instead of the time-share chart.
    m_chart = new KlineTimeChartSwitchView(first ? first->securityCode() : QString(), false, true, marketType, false, this);
    m_chart->setSockets(sockets);
    m_chart->setIsMarketKline(true);
    m_chart->updateTipsLine(true);
    if (first)
        m_chart->setStockItem(*first);
    m_line = QZHotMarketTimeChartLogic::initialQuoteLine();
    m_chart->setDelegate(this);
    // Loaded last, once the sockets, market mode, stock and delegate are in place, so the first
    // load already runs with all of them.
    m_chart->reloadData();
}

QZHotMarketTimeChartVC::~QZHotMarketTimeChartVC()
{
    // The chart is a child widget, deleted by the QWidget base destructor after this class's own
    // part is gone. Clearing the delegate first keeps it from calling back into a tile that is
    // half destroyed.
    m_chart->setDelegate(nullptr);
}

void QZHotMarketTimeChartVC::refreshTimeChart()
{
    // Counted before the request is sent; tileAppear reads this count to decide whether it still
    // has to ask by itself.
    noteRefresh();
    m_logic->refreshTimeChart();
}

void QZHotMarketTimeChartVC::tileAppear(bool shown)
{
    // The lifetime is switched before the chart, and before the refresh that may be queued below,
    // so that request is made after appear().
    QZHotMarketTile::tileAppear(shown);
    // The panel's live updates stop with the dashboard.
    if (shown)
        m_chart->kineTimechartViewWillAppear();
    else
        m_chart->kineTimechartViewWillDisappear();
    // Shown and not asked by its container in the same pass (the A-share
    // dashboard's first opening): the index's figures are asked at once
    // rather than reading 0.000 until the next tick.
    if (shown && refreshCount() == 0)
        QMetaObject::invokeMethod(
            this,
            [this] {
                // Tested again when the queued call runs: if the container has refreshed the tile
                // in the meantime the count is no longer 0, and a second request would only repeat
                // the first.
                if (refreshCount() == 0)
                    refreshTimeChart();
            },
            Qt::QueuedConnection);
}

void QZHotMarketTimeChartVC::updateIndexData()
{
    const std::optional<QZStockItem> item = m_logic->currentItem();
    if (!item)
        return;
    m_chart->setStockItem(*item);
    const std::optional<QZStockItem> &shown = m_chart->model().stockItem();
    // The row is looked up by the code the chart panel now holds, so the quote line and the chart
    // speak of the same index.
    const std::optional<HqIndexSimpleDataVO> row = m_logic->rowOf(shown ? shown->securityCode() : QString());
    m_chart->reloadData();
    // No row for the index: nothing to show but an unchanged line.
    m_line = row ? QZHotMarketTimeChartLogic::quoteLine(QString::fromStdString(row->highandlow()),
                                                        QString::fromStdString(row->highandlowlimited()),
                                                        QString::fromStdString(row->lastprice()))
                 : QZHotMarketTimeChartLogic::QuoteLine{QStringLiteral("--"), qz::hotcell::kStop};
    // Only the title line is painted by the tile itself from m_line, so only that strip is
    // invalidated; the tabs and the chart are widgets of their own.
    update(QRect(0, kTimeTopHeight, width(), kTimeTitleHeight));
}

void QZHotMarketTimeChartVC::widthSelfFitTabViewDidSelectIndex(QZHotMarketTabView *, qint64 index)
{
    // Stored first, because currentItem() reads it to find the new stock. The name changes at
    // once, while the figures follow with the answer to the refresh below.
    m_logic->currentIndex = index;
    if (const std::optional<QZStockItem> item = m_logic->currentItem())
        m_chart->setStockItem(*item);
    const std::optional<QZStockItem> &shown = m_chart->model().stockItem();
    m_name = shown ? shown->name() : QString();
    update(QRect(0, kTimeTopHeight, width(), kTimeTitleHeight));
    refreshTimeChart();
}

void QZHotMarketTimeChartVC::klineTimeChartSwitchViewDidDoubleClick(KlineTimeChartSwitchView *view)
{
    const std::optional<QZStockItem> &item = view->model().stockItem();
    // The callback is optional and the panel may hold no stock, so both are tested before the
    // call.
    if (clickBlock && item)
        clickBlock(*item);
}

void QZHotMarketTimeChartVC::layoutViews()
{
    m_tabView->setGeometry(QRect(0, 0, width(), kTimeTopHeight));
    const int top = kTimeTopHeight + kTimeTitleHeight;
    // In a tile 300 high the chart gets 252. In one only 40 high the difference would be -8, so it
    // is held at 0.
    m_chart->setGeometry(QRect(0, top, width(), std::max(0, height() - top)));
}

void QZHotMarketTimeChartVC::resizeEvent(QResizeEvent *event)
{
    QZHotMarketTile::resizeEvent(event);
    layoutViews();
}

void QZHotMarketTimeChartVC::paintEvent(QPaintEvent *event)
{
    // The base fills the whole tile with the background colour, so it has to run before anything
    // is drawn here.
    QZHotMarketTile::paintEvent(event);
    QPainter p(this);
    QZSkinThemeManager *skin = QZSkinThemeManager::shareSkinManager();
    p.fillRect(QRect(0, kTimeTopHeight, width(), 1), skin->colorForName("kTheme_f_main"));
    QFont font;
    font.setPixelSize(13);
    p.setFont(font);
    const QFontMetrics metrics(font);
    const QRect title(8, kTimeTopHeight, std::max(0, width() - 16), kTimeTitleHeight);
    p.setPen(skin->colorForName("kTheme_t_main"));
    p.drawText(title, Qt::AlignLeft | Qt::AlignVCenter, m_name);
    // The quote line starts 12 pixels after the name, measured in the same font that draws it. In
    // a tile 300 wide the title is 284 wide; a name of 52 pixels makes this 64, which leaves 220
    // for the line before it is elided.
    const int nameWidth = metrics.horizontalAdvance(m_name) + 12;
    p.setPen(skin->colorForName(m_line.color));
    p.drawText(title.adjusted(nameWidth, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter,
               metrics.elidedText(m_line.text, Qt::ElideRight, std::max(0, title.width() - nameWidth)));
}
