#pragma once

#include "charts/timeshare/QZKlineTimeDrawObj.h"
#include "session/records/QZStockItem.h"

#include <QColor>
#include <QList>
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <QVariantMap>

#include <functional>
#include <memory>
#include <optional>

struct KLineChartEntity;

namespace qz {

// What the superimposition asks of the program; each empty member takes the
// program's own (the member's preferences and superimpose store). confirm
// has no default here: the panel gives it its alert.
struct KlineTimeChartSuperimposeServices
{
    std::function<QVariant(const QString &key)> preference;
    std::function<void(const QVariant &value, const QString &key)> setPreference;
    // One security's row: lists and flags into the out-values; false without a row.
    std::function<bool(const QString &code, QVariantList *timeChart, QVariantList *klineChart, bool *timeReverse,
                       bool *klineReverse)>
        select;
    std::function<bool(const QString &code, const QVariant &timeChart, const QVariant &klineChart, bool timeReverse,
                       bool klineReverse)>
        update;
    // A null code clears the list of every security.
    std::function<bool(const QString &code)> deleteTime;
    std::function<bool(const QString &code)> deleteKline;
    // Securities with a stored time-share list.
    std::function<qint64()> countTime;
    // The "品种叠加" alert with "继续" and "取消": true to go on.
    std::function<bool(const QString &text)> confirm;

    KlineTimeChartSuperimposeServices resolved() const;
};

// The chart panel's superimposed securities without a view: the automatic
// options (market index, industry index, underlying) and the custom list per
// security exclude each other; this class builds the list the time-share
// charts draw, keeps the options and lists in their stores, and decides what
// a submenu choice, a closed chip or the window's edit does. The panel then
// cancels the old set's pushes, hands the new set to the chart and tool bar,
// and subscribes it.
class KlineTimeChartSuperimpose
{
public:
    using Superimpose = QList<std::shared_ptr<QZKlineTimeDrawObj>>;

    static constexpr const char *kFsKey = "QZFSSuperImposeType";
    static constexpr const char *kKlineKey = "QZKlineSuperimposeType";
    static constexpr const char *kTagsKey = "QZStockImposeTagsSwitch";
    static constexpr const char *kAutoText =
        "选择自动叠加选项，需要删除当前股票和其他股票所有指定叠加的品种，确定继续？";
    static constexpr const char *kCustomText = "选择自定义叠加选项，需要删除自动叠加的品种，确定继续？";

    // The panel as the superimposition sees it at a call.
    struct Main
    {
        std::optional<QZStockItem> stock;
        qint64 chartViewType = 0;
        qint64 stockType = -1;
        bool isMarketKline = false;
        bool isPreIpo = false;
        // The current tab's data set: the market index, industry and underlying.
        const KLineChartEntity *entity = nullptr;
    };

    // One chip of the tool bar.
    struct Chip
    {
        QString code;
        QString name;
        QString dataType;
        QColor color;
        bool operator==(const Chip &) const = default;
    };

    // What the panel does after a choice.
    struct Outcome
    {
        bool changed = false;     // refresh: unsubscribe, rebuild, subscribe
        bool openWindow = false;  // show the superimpose window with windowStocks
        bool closeWindow = false; // hide it
        std::optional<QList<QZStockItem>> windowStocks; // give the window these (when shown)
    };

    explicit KlineTimeChartSuperimpose(KlineTimeChartSuperimposeServices services = {});

    bool indexSuperimposeState() const { return m_indexSuperimposeState; }
    bool industrySuperimposeState() const { return m_industrySuperimposeState; }
    bool relatedStockSuperimposeState() const { return m_relatedStockSuperimposeState; }
    bool anyAutomatic() const
    {
        return m_indexSuperimposeState || m_industrySuperimposeState || m_relatedStockSuperimposeState;
    }
    bool timeReverse() const { return m_timeReverse; }
    bool kReverse() const { return m_kReverse; }
    QVariantMap preFsSuperimpose() const { return m_preFsSuperimpose; }
    QVariantMap preKlineSuperimpose() const { return m_preKlineSuperimpose; }

    // The benchmark index of a security's market.
    static QZStockItem marketIndexItem(const QZStockItem &stock);

    // The draw objects for the security on a chart type (each with a fresh,
    // empty data set); reads the security's flip flags when it has a row.
    Superimpose superimposeStocks(const Main &main);
    // One item per object, the first of equal code and data type kept.
    static QList<QZStockItem> _klineTimeDrawObjToQZStockItem(const Superimpose &objects);
    static QList<QZStockItem> toolBarItems(const Superimpose &objects);
    // The tool bar's chips: "F24BEF", "ADADAD", "FF5454", then orange.
    static QList<Chip> chips(const QList<QZStockItem> &items);
    static QColor colorForIndex(qsizetype index);

    // A choice of the superimpose submenu (0 custom, 1 to 3 an automatic
    // option, 4 all off).
    Outcome _handleStockSuperimpose(qint64 option, const Main &main);
    // The window changed its list: store it as the security's list of the
    // current chart kind (an empty list clears it).
    void storeWindowStocks(const QList<QZStockItem> &stocks, const Main &main);
    // A chip's close button.
    Outcome closeSuperimposeStock(const QZStockItem &stock, const Main &main);
    // The tool bar's reverse button: flips the flag of the current chart
    // kind and stores both for the security; answers the time-share flag.
    bool _fsSuperimposeCoordsReverse(const Main &main);

    void saveSuperimposePreference(qint64 chartViewType);
    void _updateSuperimposePreference(qint64 chartViewType);
    // "QZStockImposeTagsSwitch", a missing value counting as on.
    bool tagsSwitch() const;

    // A security's entries as the store keeps them.
    static QVariantList storedList(const QList<QZStockItem> &stocks);
    static QList<QZStockItem> stocksOfList(const QVariantList &list);

private:
    static bool isTimeShare(qint64 chartViewType) { return chartViewType <= 1; }
    void storeList(const QString &code, const QVariantList &list, qint64 chartViewType);

    KlineTimeChartSuperimposeServices m_services;
    bool m_indexSuperimposeState = false;
    bool m_industrySuperimposeState = false;
    bool m_relatedStockSuperimposeState = false;
    bool m_timeReverse = false;
    bool m_kReverse = false;
    QVariantMap m_preFsSuperimpose;
    QVariantMap m_preKlineSuperimpose;
};

} // namespace qz
