/*
 * Decides which panels the container holds for the chosen tab and security, and where each one
 * stands. A refresh stores the security, works out its market and stock type, then adds, refreshes
 * or drops panels through m_view, which does the widget work. m_children records what is present
 * and keeps a panel from being created twice. The view reads positions back through frame() when
 * told layoutChanged, so the state must be final before that call.
 */
#include "quote/detail/QZFundInflowModel.h"

#include "common/CommonTools.h"

#include <algorithm>

namespace qz {

namespace {

// tabDidSelect walks this list, since drop() edits m_children; a kind left out here would survive
// a tab change.
constexpr FundInflowChild kFundInflowAllChildren[] = {
    FundInflowChild::EachTrade,      FundInflowChild::FiveLev,          FundInflowChild::TradBrokers,
    FundInflowChild::IndexStockList, FundInflowChild::FundFlow, FundInflowChild::BeforeAfterChart,
};

} // namespace

QZFundInflowModel::QZFundInflowModel(QZFundInflowChildren *children, Services services)
    : m_view(children), m_services(std::move(services))
{
}

qint64 QZFundInflowModel::tabFromPreference(const QVariant &stored)
{
    // "1" and "5" both give 1; an empty text, "0" and an invalid variant give 0.
    const QString text = stored.toString();
    return !text.isEmpty() && text != QLatin1String("0") ? 1 : 0;
}

void QZFundInflowModel::load(const QVariant &storedTab)
{
    m_selTabIndex = 0;
    if (tabFromPreference(storedTab) == 1)
        tabDidSelect(1);
}

void QZFundInflowModel::add(FundInflowChild child)
{
    // Repeated refreshes end here, so a panel keeps its widget and the order book keeps the height
    // picked with its switch.
    if (m_children.contains(child))
        return;
    m_children.append(child);
    if (child == FundInflowChild::FiveLev)
        m_fiveLevHeight = initialFiveLevHeight();
    m_view->createChild(child, *m_stock);
}

void QZFundInflowModel::drop(FundInflowChild child)
{
    if (!m_children.removeOne(child))
        return;
    // With the flag cleared, the panel below moves up by 206 points.
    if (child == FundInflowChild::BeforeAfterChart)
        m_chartShown = false;
    m_view->removeChild(child);
}

double QZFundInflowModel::initialFiveLevHeight() const
{
    // Market 2 gets 59 whatever the preference says and market 1 gets 138 either way; only market
    // 0 without the preference gets 238.
    if (m_marketType == 2)
        return kFiveLevUS;
    if (m_services.fiveLevPreference && m_services.fiveLevPreference())
        return kFiveLevShort;
    return m_marketType == 0 ? kFiveLevTall : kFiveLevShort;
}

void QZFundInflowModel::refreshFundInflowDataWithStock(const std::optional<QZStockItem> &stock)
{
    // Past this check a security is either given or held, which the later dereferences of m_stock
    // rely on.
    if (!stock && !m_stock)
        return;
    if (m_selTabIndex == 1)
        refreshFunds(stock);
    else
        refreshOrderBook(stock);
}

void QZFundInflowModel::refreshFunds(const std::optional<QZStockItem> &stock)
{
    if (stock)
        m_stock = *stock;
    if (!m_children.contains(FundInflowChild::FundFlow)) {
        // createChild hands over the stock, so a new panel needs no refresh after it.
        add(FundInflowChild::FundFlow);
        m_view->layoutChanged();
        return;
    }
    m_view->refreshFundFlow(stock);
}

void QZFundInflowModel::refreshOrderBook(const std::optional<QZStockItem> &stock)
{
    bool codeChanged = false;
    if (stock) {
        // Compared before m_stock is overwritten below. The grey-market lookup runs only on a new
        // code, so a value from setIsPreIpo holds until then.
        if (!m_stock || m_stock->securityCode() != stock->securityCode()) {
            codeChanged = true;
            if (m_services.isGreyMarketStock)
                m_isPreIpo = m_services.isGreyMarketStock(stock->securityCode());
        }
        m_stock = *stock;
    }
    const QZStockItem held = *m_stock;
    CommonTools::judgeMarket(&m_marketType, &m_stockType, held.dataType());
    if (m_marketType == 0) {
        add(FundInflowChild::EachTrade);
        m_view->setChildPreIpo(FundInflowChild::EachTrade, m_isPreIpo);
        add(FundInflowChild::FiveLev);
        m_view->refreshChild(FundInflowChild::FiveLev, held, codeChanged);
        if (m_stockType != 8) {
            add(FundInflowChild::TradBrokers);
            m_view->setChildPreIpo(FundInflowChild::TradBrokers, m_isPreIpo);
            m_view->refreshChild(FundInflowChild::TradBrokers, held, codeChanged);
        }
        m_view->refreshChild(FundInflowChild::EachTrade, held, codeChanged);
    } else if (m_marketType == 1 || m_marketType == 2) {
        add(FundInflowChild::EachTrade);
        m_view->refreshChild(FundInflowChild::EachTrade, held, codeChanged);
        add(FundInflowChild::FiveLev);
        m_view->refreshChild(FundInflowChild::FiveLev, held, codeChanged);
        add(FundInflowChild::IndexStockList);
        if (m_marketType == 2 && (m_stockType == 0 || m_stockType == 4)) {
            add(FundInflowChild::BeforeAfterChart);
            m_view->refreshChild(FundInflowChild::BeforeAfterChart, held, codeChanged);
        } else {
            drop(FundInflowChild::BeforeAfterChart);
        }
        m_view->refreshChild(FundInflowChild::IndexStockList, held, codeChanged);
    }
    m_view->layoutChanged();
}

void QZFundInflowModel::tabDidSelect(qint64 index)
{
    m_selTabIndex = index;
    for (FundInflowChild child : kFundInflowAllChildren)
        drop(child);
    const std::optional<QZStockItem> remembered = m_stock;
    // Forgetting the security makes the refresh see a code change, so the rebuilt panels are given
    // the stock instead of being told to refresh one they never had.
    if (index == 0)
        m_stock.reset();
    refreshFundInflowDataWithStock(remembered);
    m_view->storeTab(QString::number(index));
    m_view->layoutChanged();
}

void QZFundInflowModel::fiveLevDidSelectType(qint64 type)
{
    m_fiveLevHeight = type == 0 ? kFiveLevShort : kFiveLevTall;
    m_view->layoutChanged();
}

void QZFundInflowModel::beforeAfterNoData(bool noData)
{
    // An answer that comes after a tab change finds no chart and must not set m_chartShown.
    if (!m_children.contains(FundInflowChild::BeforeAfterChart))
        return;
    if (noData) {
        // The next order-book refresh of such a stock adds the chart again and asks again.
        drop(FundInflowChild::BeforeAfterChart);
    } else {
        m_chartShown = true;
    }
    m_view->layoutChanged();
}

QRectF QZFundInflowModel::frame(FundInflowChild child, double width, double height) const
{
    if (!m_children.contains(child))
        return {};
    // With a 59-point book and 785 points of height, the ticks span -1 to 143 and the book 143 to
    // 202. A shown chart ends at 408, leaving 377 for the list; without it the list gets 583.
    const double tickTop = -1;
    const double fiveTop = tickTop + kTickHeight;
    const double fiveBottom = fiveTop + m_fiveLevHeight;
    const double chartBottom = m_chartShown ? fiveBottom + kBeforeAfterHeight : fiveBottom;
    switch (child) {
    case FundInflowChild::EachTrade:
        return QRectF(0, tickTop, width, kTickHeight);
    case FundInflowChild::FiveLev:
        return QRectF(0, fiveTop, width, m_fiveLevHeight);
    case FundInflowChild::BeforeAfterChart:
        return m_chartShown ? QRectF(0, fiveBottom, width, kBeforeAfterHeight) : QRectF();
    case FundInflowChild::TradBrokers:
    case FundInflowChild::IndexStockList:
        // Content shorter than the panels above gives zero height, not a negative one.
        return QRectF(0, chartBottom, width, std::max(0.0, height - chartBottom));
    case FundInflowChild::FundFlow:
        return QRectF(0, 0, width, height);
    }
    return {};
}

} // namespace qz
