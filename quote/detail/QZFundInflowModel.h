#pragma once

#include "session/records/QZStockItem.h"

#include <QList>
#include <QRectF>
#include <QString>
#include <QVariant>

#include <functional>
#include <optional>

namespace qz {

// The panels of the funds and order-book container.
enum class FundInflowChild {
    EachTrade,        // ticks
    FiveLev,          // order book
    TradBrokers,      // Hong Kong broker queue
    IndexStockList,   // same-industry ranking (A-share, US)
    BeforeAfterChart, // US pre-/after-hours chart
    FundFlow,         // the funds tab
};

// What the container's panels are told; the widget does it, tests record it.
class QZFundInflowChildren
{
public:
    virtual ~QZFundInflowChildren() = default;
    virtual void createChild(FundInflowChild child, const QZStockItem &stock) = 0;
    virtual void removeChild(FundInflowChild child) = 0;
    virtual void setChildPreIpo(FundInflowChild child, bool isPreIpo) = 0;
    // codeChanged: the ticks take setItem and the broker queue setStockItem;
    // otherwise they refresh what they show.
    virtual void refreshChild(FundInflowChild child, const QZStockItem &stock, bool codeChanged) = 0;
    virtual void refreshFundFlow(const std::optional<QZStockItem> &stock) = 0;
    virtual void storeTab(const QString &value) = 0;
    virtual void layoutChanged() = 0;
};

// The funds and order-book container's decisions: which panels its two tabs
// hold for which security, and where they stand. Geometry is the content
// view's, from its top left, in points.
class QZFundInflowModel
{
public:
    static constexpr const char *kTabPreference = "QZStockFundInflowTabKey";
    static constexpr double kContentWidth = 360;
    static constexpr double kContentHeight = 785;
    static constexpr double kTickHeight = 144;
    static constexpr double kFiveLevUS = 59;
    static constexpr double kFiveLevShort = 138;
    static constexpr double kFiveLevTall = 238;
    static constexpr double kBeforeAfterHeight = 206;

    struct Services
    {
        std::function<bool(const QString &code)> isGreyMarketStock;
        // "QZStockIsFiveSellBuyType": five levels.
        std::function<bool()> fiveLevPreference;
    };

    QZFundInflowModel(QZFundInflowChildren *children, Services services);

    // The stored tab: a non-empty text other than "0" opens the funds tab.
    static qint64 tabFromPreference(const QVariant &stored);
    // Loading: the strip starts on 0, so only the funds tab switches.
    void load(const QVariant &storedTab);

    void setIsPreIpo(bool isPreIpo) { m_isPreIpo = isPreIpo; }
    bool isPreIpo() const { return m_isPreIpo; }
    qint64 selTabIndex() const { return m_selTabIndex; }
    const std::optional<QZStockItem> &stockItem() const { return m_stock; }
    qint64 marketType() const { return m_marketType; }
    qint64 stockType() const { return m_stockType; }

    // The page's (or the same-industry list's) security; none refreshes the
    // one held.
    void refreshFundInflowDataWithStock(const std::optional<QZStockItem> &stock);
    void tabDidSelect(qint64 index);
    // The order book's switch: 0 five levels, else ten.
    void fiveLevDidSelectType(qint64 type);
    // The pre-/after-hours chart's answer.
    void beforeAfterNoData(bool noData);

    bool has(FundInflowChild child) const { return m_children.contains(child); }
    QList<FundInflowChild> children() const { return m_children; }
    bool chartShown() const { return m_chartShown; }
    double fiveLevHeight() const { return m_fiveLevHeight; }
    // The panel's frame in a content view of that size; null when absent.
    QRectF frame(FundInflowChild child, double width, double height) const;

private:
    void add(FundInflowChild child);
    void drop(FundInflowChild child);
    void refreshFunds(const std::optional<QZStockItem> &stock);
    void refreshOrderBook(const std::optional<QZStockItem> &stock);
    double initialFiveLevHeight() const;

    QZFundInflowChildren *m_view;
    Services m_services;
    std::optional<QZStockItem> m_stock;
    qint64 m_marketType = 0;
    qint64 m_stockType = 0;
    bool m_isPreIpo = false;
    qint64 m_selTabIndex = 0;
    QList<FundInflowChild> m_children;
    double m_fiveLevHeight = kFiveLevShort;
    bool m_chartShown = false;
};

} // namespace qz
