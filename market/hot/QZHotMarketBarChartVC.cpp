/*
 * Fetches the rise/fall counts for the selected scope and shows them as nine bars and three
 * totals. A tab click sets currentIndex and sends a request; an accepted answer replaces the
 * stored values and emits distributionChanged, on which the tile feeds the chart and rewrites the
 * totals. Until then the previous figures stay on screen. The scopes, tab titles, bar labels,
 * values and colours are separate lists joined only by position, so a change of order in one must
 * be made in its partners too.
 */
#include "market/hot/QZHotMarketBarChartVC.h"

#include "common/QZSkinThemeManager.h"
#include "market/hot/QZHotMarketBarChart.h"
#include "market/hot/QZHotMarketCellText.h"
#include "protocol/Request.h"

#include "PBEnvelope.pb.h"
#include "QuoteSnapshotMessages.pb.h"

#include <QPainter>

namespace {

constexpr int kBarTopHeight = 24;
constexpr int kBarTotalsHeight = 26;
constexpr int kBarChartRightInset = 30;
constexpr const char *kBarStopColor = "kTheme_barChart_stopBg";

} // namespace

// ---- Logic -----------------------------------------------------------------------------------

QZHotMarketBarChartLogic::QZHotMarketBarChartLogic(qint64 marketType, QObject *parent)
    : QObject(parent), m_marketType(marketType)
{
}

// The order here must match tabTitles, because currentIndex picks from both.
QList<QZStockItem> QZHotMarketBarChartLogic::scopes(qint64 marketType)
{
    const auto item = [](const char *code, const char *name, const char *type) {
        return QZStockItem::itemWithCode(QString::fromUtf8(code), QString::fromUtf8(name), QString::fromUtf8(type));
    };
    switch (marketType) {
    case 0:
        return {item("", "", "10000"), item("HSI.HK", "恒生指数", "10001"), item("HSCEI.HK", "国企指数", "10001"),
                item("HSCCI.HK", "红筹指数", "10001")};
    case 2:
        return {item("", "", "20000"), item("DJI", "道琼斯", "20001"), item("GSPC", "标普500", "20001"),
                item("IXIC", "纳斯达克", "20001")};
    default:
        return {item("", "", "30000"), item("000001.SH", "上证指数", "30001"), item("399001.SZ", "深证成指", "30001"),
                item("399006.SZ", "创业板指", "30001")};
    }
}

QStringList QZHotMarketBarChartLogic::tabTitles() const
{
    switch (m_marketType) {
    case 0:
        return {QStringLiteral("全部港股"), QStringLiteral("恒生指数"), QStringLiteral("国企指数"), QStringLiteral("红筹指数")};
    case 1:
        return {QStringLiteral("全部A股"), QStringLiteral("上证指数"), QStringLiteral("深证成指"), QStringLiteral("创业板指")};
    case 2:
        return {QStringLiteral("全部美股"), QStringLiteral("道琼斯"), QStringLiteral("标普500"), QStringLiteral("纳斯达克")};
    default:
        return {};
    }
}

QZStockItem QZHotMarketBarChartLogic::currentScope() const
{
    // An index outside the list falls back to the first scope, so -1 or 7 asks for the whole
    // market.
    const QList<QZStockItem> all = scopes(m_marketType);
    return all.value(currentIndex >= 0 && currentIndex < all.size() ? currentIndex : 0);
}

QStringList QZHotMarketBarChartLogic::barTitles()
{
    return {QStringLiteral("<-7"), QStringLiteral("-7~-5"), QStringLiteral("-5~-3"), QStringLiteral("-3~0"), QStringLiteral("0"),
            QStringLiteral("0~3"), QStringLiteral("3~5"), QStringLiteral("5~7"), QStringLiteral(">7")};
}

QStringList QZHotMarketBarChartLogic::valuesOf(const HqDistributionIndexDataVO &vo)
{
    // The fields arrive as text and stay text, since the chart writes them above the bars
    // unchanged. The result has nine entries even when some are empty, so an accepted answer
    // always makes the chart redraw.
    const auto s = [](const std::string &t) { return QString::fromStdString(t); };
    return {s(vo.down7_()), s(vo.down5_7()), s(vo.down3_5()), s(vo.down0_3()), s(vo.avgcount()),
            s(vo.up0_3()),  s(vo.up3_5()),   s(vo.up5_7()),   s(vo.up7_())};
}

std::array<qint64, 3> QZHotMarketBarChartLogic::totalsOf(const QStringList &values)
{
    // Integer values; an empty or unreadable text counts 0.
    const auto at = [&values](int i) { return values.value(i).trimmed().toLongLong(); };
    // Bars 0 to 3 are falls, 4 is unchanged and 5 to 8 are rises: 5, 10, 20, 65, 12, 70, 30, 8, 4
    // gives 100, 12 and 112. A list shorter than nine counts its absent places as 0.
    return {at(0) + at(1) + at(2) + at(3), at(4), at(5) + at(6) + at(7) + at(8)};
}

void QZHotMarketBarChartLogic::requestStockUpAvgDown()
{
    const QZStockItem scope = currentScope();
    HqRealTimeFluctuationDistributionRequest m;
    m.set_securitycode(scope.securityCode().toStdString());
    m.set_datatype(scope.dataType().toStdString());
    qz::Request::Options options;
    options.sockets = m_sockets;
    options.channel = QStringLiteral("distribution");
    // The index at sending time travels with the request and comes back to the handler: an answer
    // asked for on tab 1 that arrives while tab 2 is shown is dropped, and the stored values stay.
    options.context = currentIndex;
    qz::Request::send<HqDistributionIndexDataResponse>(
        m_lifetime.owner(), qz::Request::Connection::Quote, RequestMsgType(62), &m,
        [this](const HqDistributionIndexDataResponse &answer, const QVariant &context) {
            // Answers carry no scope: one that was asked for another tab is
            // not this tab's distribution.
            if (context.toLongLong() != currentIndex)
                return;
            // Stored before the signal, because updateBarChart reads both the values and the
            // totals back from here.
            m_values = valuesOf(answer.data());
            Q_EMIT distributionChanged();
        },
        options);
}

void QZHotMarketBarChartLogic::selectTab(qint64 index)
{
    // Must be set before the request, which reads it for the scope and for the context.
    currentIndex = index;
    requestStockUpAvgDown();
}

// ---- Tile ------------------------------------------------------------------------------------

QZHotMarketBarChartVC::QZHotMarketBarChartVC(qint64 marketType, QWidget *parent, QZSocketManager *sockets)
    : QZHotMarketTile(1, marketType, parent), m_logic(new QZHotMarketBarChartLogic(marketType, this))
{
    setObjectName(QStringLiteral("hotMarketBarChart"));
    // Has to come before the first request below, which copies the pointer into its options.
    m_logic->setSockets(sockets);
    connect(m_logic, &QZHotMarketBarChartLogic::distributionChanged, this, &QZHotMarketBarChartVC::updateBarChart);
    m_tabView = new QZHotMarketTabView(m_logic->tabTitles(), qz::hotcell::tabFont(), "kTheme_t_main", "kTheme_t_focus2",
                                       "kTheme_kmain_bg2", "kTheme_btnc_tabSelBg", this, kBarTopHeight, 16, this);
    // The empty frame is only a start; layoutViews gives the real one. Four bands make five scale
    // labels, 0 included.
    m_chart = new QZHotMarketBarChart(QRectF(), marketType, 4, this);
    m_chart->setTitleArray(QZHotMarketBarChartLogic::barTitles());
    // One colour per bar in the order of barTitles: four falls, the unchanged bar, four rises.
    m_chart->setSingleColorArray({qz::hotcell::kFall, qz::hotcell::kFall, qz::hotcell::kFall, qz::hotcell::kFall, kBarStopColor,
                                  qz::hotcell::kRise, qz::hotcell::kRise, qz::hotcell::kRise, qz::hotcell::kRise});
    // Sent last, when the chart and the signal connection that its answer relies on exist.
    m_logic->requestStockUpAvgDown();
}

void QZHotMarketBarChartVC::refreshStockUpDownBarChart()
{
    noteRefresh();
    m_logic->requestStockUpAvgDown();
}

void QZHotMarketBarChartVC::widthSelfFitTabViewDidSelectIndex(QZHotMarketTabView *, qint64 index)
{
    // Makes the chart take its titles anew at its next paint.
    m_chart->setShouldResetLabels(true);
    m_logic->selectTab(index);
}

void QZHotMarketBarChartVC::updateBarChart()
{
    // The order matters: reloadData draws what setValueArray has stored.
    m_chart->setValueArray(m_logic->values());
    const std::array<qint64, 3> totals = m_logic->totals();
    for (int i = 0; i < 3; ++i)
        m_totalTexts[i] = QString::number(totals[size_t(i)]);
    m_chart->reloadData();
    // The chart is a child widget and repaints itself, so only the totals row of the tile needs it
    // here.
    update(totalsRect());
}

QRect QZHotMarketBarChartVC::totalsRect() const
{
    // Shared by update and paintEvent, so the area marked for repaint is the one drawn into.
    return QRect(0, height() - kBarTotalsHeight, width(), kBarTotalsHeight);
}

void QZHotMarketBarChartVC::layoutViews()
{
    m_tabView->setGeometry(QRect(0, 0, width(), kBarTopHeight));
    // Room above the plot for the tallest bar's value.
    const int top = kBarTopHeight + 1 + 20;
    // At 400 by 240 the chart starts at y 45 and is 364 wide and 240 - 45 - 26 - 4 = 165 high,
    // ending 4 above the totals row. The lower bound of 0 covers a tile smaller than its fixed
    // parts.
    m_chart->setGeometry(QRect(6, top, std::max(0, width() - 6 - kBarChartRightInset),
                               std::max(0, height() - top - kBarTotalsHeight - 4)));
}

void QZHotMarketBarChartVC::resizeEvent(QResizeEvent *event)
{
    QZHotMarketTile::resizeEvent(event);
    layoutViews();
}

void QZHotMarketBarChartVC::paintEvent(QPaintEvent *event)
{
    // The base paints first, so the line and the totals lie on top of whatever it draws.
    QZHotMarketTile::paintEvent(event);
    QPainter p(this);
    QZSkinThemeManager *skin = QZSkinThemeManager::shareSkinManager();
    p.fillRect(QRect(0, kBarTopHeight, width(), 1), skin->colorForName("kTheme_f_main"));
    // The totals row: swatch, caption and count for fall, unchanged, rise.
    const char *colors[] = {qz::hotcell::kFall, kBarStopColor, qz::hotcell::kRise};
    const QString captions[] = {QStringLiteral("下跌"), QStringLiteral("平盘"), QStringLiteral("上涨")};
    const QRect row = totalsRect();
    const int third = row.width() / 3;
    QFont font;
    font.setPixelSize(12);
    p.setFont(font);
    const QFontMetrics metrics(font);
    for (int i = 0; i < 3; ++i) {
        const QString caption = captions[i];
        const QString count = m_totalTexts.at(i);
        // Swatch, gap, caption, gap and count are measured together to centre the group in its
        // third: 10 + 4 + 24 + 6 + 18 = 62 in a third of 120 starts 29 in. A group wider than its
        // third starts at the third's left edge.
        const int w = 10 + 4 + metrics.horizontalAdvance(caption) + 6 + metrics.horizontalAdvance(count);
        int x = row.x() + i * third + std::max(0, (third - w) / 2);
        const int cy = row.center().y();
        const QColor color = skin->colorForName(colors[i]);
        p.fillRect(QRect(x, cy - 5, 10, 10), color);
        // Steps over the swatch and its gap, the same 10 + 4 as in the measured width.
        x += 14;
        p.setPen(skin->colorForName("kTheme_t_ksidebar_value"));
        p.drawText(QRect(x, row.y(), metrics.horizontalAdvance(caption), row.height()), Qt::AlignLeft | Qt::AlignVCenter, caption);
        x += metrics.horizontalAdvance(caption) + 6;
        p.setPen(color);
        p.drawText(QRect(x, row.y(), metrics.horizontalAdvance(count) + 2, row.height()), Qt::AlignLeft | Qt::AlignVCenter, count);
    }
}
