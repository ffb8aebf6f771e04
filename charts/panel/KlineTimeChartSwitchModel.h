#pragma once

#include "charts/data/KLineChartEntity.h"
#include "charts/panel/ChartDataRequestContext.h"
#include "session/records/QZStockItem.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <QVariantMap>

#include <functional>
#include <map>
#include <limits>
#include <memory>
#include <optional>
#include <set>

class HqBelongBlockBySecurityCodesResponse;
class HqFiveDayDataResponse;
class HqHistoryQueryKlineResponse;
class HqHistoryQueryMinuteResponse;
class HqMinuteLineDataResponse;
class HqSecurityDefinitionResponse;
class InfoMineQueryListResponse;

namespace qz {

// What the chart panel's state asks of the program; each empty member takes
// the program's own.
struct KlineTimeChartSwitchServices
{
    std::function<bool()> hqInited;
    std::function<bool()> canReadLv2;
    std::function<bool(const QString &code)> isGreyMarketStock;
    std::function<QVariant(const QString &key)> preference;
    std::function<void(const QVariant &value, const QString &key)> setPreference;
    // Asks the server clock for the time (at a tab choice).
    std::function<void()> reqForSystemTime;
    // Runs fn on a later turn of the main event loop.
    std::function<void(std::function<void()> fn)> postToMain;

    KlineTimeChartSwitchServices resolved() const;
};

// The requests the panel's state sends; the panel sends them on the typed
// request path, tests record them.
class KlineTimeChartSwitchRequests
{
public:
    virtual ~KlineTimeChartSwitchRequests() = default;
    virtual void reqForChartData(const QString &code, qint64 chartViewType, qint64 fqType, qint64 offset,
                                 qint64 limit, const QString &dataType) = 0;
    virtual void reqForStockInfo(const QString &code, const QString &dataType) = 0;
    // The industry the security belongs to (10007).
    virtual void reqSpecifiedSection(const QString &code, const QString &dataType) = 0;
    // The underlying of a Hong Kong warrant or CBBC (65).
    virtual void reqWarrantRelatedStock(const QString &code) = 0;
    // The info mines of a day, week or month chart's span.
    virtual void reqKInfoMines(const QString &code, const QString &dataType, qint64 chartType,
                               const QString &startTime, const QString &endTime)
    {
        (void)code;
        (void)dataType;
        (void)chartType;
        (void)startTime;
        (void)endTime;
    }
};

// The chart panel without its widgets: which tab is shown and for which
// security, the change flags, the K-line gate, the paging offsets, which
// answer goes to which data set, the indicator strip's rules, the minute
// titles and the sixth tab, the hot keys. Only the data set of the current
// tab exists. The panel forwards its input and the answers here and redraws
// when told.
class KlineTimeChartSwitchModel
{
public:
    // The strip's segments, in order, with the indicator each stands for.
    static constexpr qint64 kStripSegments = 17;
    static constexpr qint64 kNotFound = std::numeric_limits<qint64>::max();
    static constexpr qint64 kDistantPast = std::numeric_limits<qint64>::min() / 2;
    static constexpr qint64 kKlineGateMs = 2000;

    KlineTimeChartSwitchModel(KlineTimeChartSwitchRequests *requests, bool isMarketKline,
                              KlineTimeChartSwitchServices services = {});
    ~KlineTimeChartSwitchModel();
    KlineTimeChartSwitchModel(const KlineTimeChartSwitchModel &) = delete;
    KlineTimeChartSwitchModel &operator=(const KlineTimeChartSwitchModel &) = delete;

    // ---- What the panel is told to do ------------------------------------------------
    // Redraw the current chart (_updateChartViews).
    std::function<void()> onRedraw;
    // Only the colours of an indicator changed: the K-line draws its visible
    // bars again with the values it holds.
    std::function<void(qint64 type)> onRepaintIndicators;
    // Only a main-pane indicator's values changed: the chart takes them in
    // place (of MA only the lines named, bit k - 1 for line k); false when it
    // needs the full redraw.
    std::function<bool(qint64 type, quint8 lines)> onMainIndexValuesChanged;
    // The tab changed from one type to another: rebuild the chart of the new
    // tab before its requests go out.
    std::function<void(qint64 oldType, qint64 newType)> onSwitch;
    // After a switch, before the requests.
    std::function<void(qint64 newType)> onSwitchType;
    // The tab strip's code label changed (or the security or tab did).
    std::function<void()> onLayoutMenuBar;
    // A new security: clear what the views held of the old one.
    std::function<void()> onCleanStockInfo;
    // A snapshot of the panel's security was parsed into a fresh entity.
    std::function<void(const KLineChartEntity &entity)> onRefreshEntity;
    // The strip's selection is to be rebuilt (deselect all, then select).
    std::function<void()> onStripStateChanged;
    // One strip segment is to be deselected without notifying.
    std::function<void(qint64 segment)> onDeselectSegment;
    // A click on a tab of the strip (the hot keys); without it the choice
    // runs directly.
    std::function<void(qint64 segment)> clickTab;
    // The day-K cross-hair rests on a bar (Enter opens that day's minutes).
    std::function<bool()> dayKTipsOnBar;
    // The industry or the underlying arrived while its superimposition is on.
    std::function<void()> onSuperimposeSubscribe;
    // The K-line chart's data set as the live updates left it, for paging
    // onto the bars the chart holds: the redraw that follows takes its bars
    // from it and gives them back with the older page in front.
    std::function<KLineChartEntity *()> liveEntity;

    // ---- Configuration -----------------------------------------------------------------
    bool isNeedTabbar() const { return m_isNeedTabbar; }
    void setIsNeedTabbar(bool value) { m_isNeedTabbar = value; }
    bool isNeedVol() const { return m_isNeedVol; }
    void setIsNeedVol(bool value) { m_isNeedVol = value; }
    bool isMarketKline() const { return m_isMarketKline; }
    void setIsMarketKline(bool value);
    bool allowCrossCurveLine() const { return m_allowCrossCurveLine; }
    void setAllowCrossCurveLine(bool value) { m_allowCrossCurveLine = value; }
    bool industrySuperimposeState() const { return m_industrySuperimposeState; }
    void setIndustrySuperimposeState(bool value) { m_industrySuperimposeState = value; }
    bool relatedStockSuperimposeState() const { return m_relatedStockSuperimposeState; }
    void setRelatedStockSuperimposeState(bool value) { m_relatedStockSuperimposeState = value; }

    // ---- The security -------------------------------------------------------------------
    const std::optional<QZStockItem> &stockItem() const { return m_stockItem; }
    QString stockCode() const { return m_stockItem ? m_stockItem->securityCode() : QString(); }
    QString dataType() const { return m_stockItem ? m_stockItem->dataType() : QString(); }
    qint64 marketType() const { return m_marketType; }
    qint64 stockType() const { return m_stockType; }
    bool isIndexType() const { return m_isIndexType; }
    bool isPreIpo() const { return m_isPreIpo; }
    void setIsPreIpo(bool value) { m_isPreIpo = value; }
    qint64 status() const { return m_status; }
    // The code label's text: the code, or "--" without one.
    QString codeLabelText() const;

    void setStockItem(const QZStockItem &item);
    void reloadData();
    // The quote connection came back (push type 1).
    void fetchBasicInfo();
    // Shown again after a time hidden, in which nothing followed the
    // market: the intraday charts fetch their day anew.
    void refetchMissedMinutes();

    // ---- Tabs ----------------------------------------------------------------------------
    qint64 chartViewType() const { return m_chartViewType; }
    qint64 currentKLineIndex() const { return m_currentKLineIndex; }
    qint64 currentMinuteType() const { return m_currentMinuteType; }
    void setCurrentMinuteType(qint64 type) { m_currentMinuteType = type; }
    static QStringList minuteTitles();
    static QStringList tabTitles();
    // The sixth tab's title: the title of the minute type it stands for.
    QString sixthTabTitle() const { return minuteTitles().at(int(m_currentMinuteType - 5)); }
    // The stored tab, 0 for anything outside 0 to 10.
    static qint64 storedMainChartType(const QVariant &stored);

    // A tab choice: segments 0 to 4 are types 0 to 4, 5 the minute type of
    // the sixth tab (larger indexes are minute types themselves).
    void segmentViewDidSelectIndex(qint64 index);
    // A minute type chosen from the fold-down menu.
    void minutesItemClick(qint64 tag);
    // Opens a tab as an owner asks; other values than 0 to 10 open tab 0.
    void setChartViewType(qint64 type);
    void _updateContentViewAtIndex(qint64 type);

    // ---- Data sets ---------------------------------------------------------------------
    // The current tab's data set, made on demand and stamped with the
    // current type, panes, overlay and adjustment.
    KLineChartEntity &_currentChartEntity();
    // Null when the current tab has none yet.
    const KLineChartEntity *entity() const { return m_entity ? &*m_entity : nullptr; }
    KLineChartEntity *mutableEntity() { return m_entity ? &*m_entity : nullptr; }
    const QString &tradeDateStatus() const { return m_tradeDateStatus; }

    // ---- Requests and paging ---------------------------------------------------------------
    void reqKlineTimeChartData();
    void _reqStockInfoData();
    void reqSpecifiedSection();
    void reqWarrantRelatedStock();
    void kLineChartDidScrollToLeftTop();
    void klineToolBarChooseRevertRightType(qint64 fqType);

    qint64 klineLastReqDate() const { return m_klineLastReqDate; }
    bool isKlineReqReturn() const { return m_isKlineReqReturn; }
    qint64 klineOffset() const { return m_klineOffset; }
    void setKlineOffset(qint64 offset) { m_klineOffset = offset; }
    qint64 klineLimit() const { return m_klineLimit; }
    qint64 volChartOffset() const { return m_volChartOffset; }
    qint64 klineFqType() const { return m_klineFqType; }
    bool changeStock() const { return m_changeStock; }
    bool changeKlineType() const { return m_changeKlineType; }
    void setChangeKlineType(bool value) { m_changeKlineType = value; }
    static qint64 klineLimitForType(qint64 type);

    // ---- Answers (the context is what the request asked for) ---------------------------------
    void didReceiveStockInfoData(const QVariantMap &info);
    void didReceiveFsChartData(const HqMinuteLineDataResponse *data, const ChartDataRequestContext &context);
    void didReceiveFiveDayData(const HqFiveDayDataResponse *data, const ChartDataRequestContext &context);
    void didReceiveKLineData(const HqHistoryQueryKlineResponse *data, const ChartDataRequestContext &context);
    void didRecvMinKlineData(const HqHistoryQueryMinuteResponse *data, const ChartDataRequestContext &context);
    // Hangs the info mines on the bars of the day, week or month chart they
    // were asked for, then redraws.
    void didRecvInfoMines(const InfoMineQueryListResponse *data, const ChartDataRequestContext &context);
    void pbSpecifiedSectionCallback(const HqBelongBlockBySecurityCodesResponse &answer, const QString &askedCode);
    void pbQueryWarrantCodeCallback(const HqSecurityDefinitionResponse &answer, const QString &askedCode);
    // Whether an answer asked for this context belongs to what is shown.
    bool isCurrent(const ChartDataRequestContext &context) const;

    // ---- Indicator strip ---------------------------------------------------------------------
    qint64 mainTechIdxType() const { return m_mainTechIdxType; }
    const QList<qint64> &volCharts() const { return m_volCharts; }
    static QStringList stripTitles();
    static qint64 menuIndexOfVolType(qint64 type);
    static qint64 volTypeWithMenuIndex(qint64 index);
    static bool isMainIndexTypes(qint64 type);
    static QList<qint64> allMainIndexTypes();
    // The segments the overlay and the panes stand on.
    std::set<qint64> stripSelection() const;
    // The sub-panes the K-line draws: the member's choice, VOL alone for an index.
    QList<qint64> drawnVolCharts() const;
    void multiSegViewDidSelectedIndex(qint64 index);
    void multiSegViewDidDeselectedIndex(qint64 index);
    void _selectMainTechIdxType(qint64 type);
    void techIdxPreferencesChange(qint64 type);
    // The K-line chart replaced or closed a pane; its list is taken over.
    void klineChartSelectPreVolType(const QList<qint64> &chartVolCharts, qint64 newType);
    void klineChartWillCloseVol(const QList<qint64> &chartVolCharts);
    // The name the indicator settings window opens on.
    static QString techIdxConfigName(qint64 type);

    // ---- Hot keys ------------------------------------------------------------------------------
    void hotKeysForF5();
    void hotKeysForEnter();
    void hotKeysForCtrB();
    void hotKeysForCtrA();
    // Double click: flips the cross-hair preference when allowed; answers
    // whether the cross-hair is now shown (nothing when not allowed).
    std::optional<bool> toggleCrossCurveLine();

    // The member's preference under the key.
    QVariant preference(const QString &key) const { return m_services.preference(key); }

private:
    void setPreference(const QVariant &value, const QString &key) { m_services.setPreference(value, key); }
    void readVolChartsPreference();
    void resetGate();
    void _resetKlineEntity();
    // Tells the strip to start again when what it should light changed.
    void restripIfChanged(const std::set<qint64> &before);
    void _updateTechIdxUserDefaults();
    void calculate(qint64 type, bool forced);
    void redraw();
    // The chart's data again from its newest page (the minutes missed).
    void reloadFromNewest();
    // The bars of the tab held, here, in the chart or answered in front.
    qint64 heldBarCount() const;
    void postRedrawAndClearFlags();
    void stamp(KLineChartEntity &entity) const;
    void takeLiveBars();
    void placePage(QList<KLineChartRecordEntity> page, qint64 askedOffset);
    void placeOlderPages();
    void adjustRevertRights(qint64 target);
    bool isHKIndex() const;

    KlineTimeChartSwitchRequests *m_requests; // not owned
    KlineTimeChartSwitchServices m_services;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
    // By indicator: the settings its values on the bars were last worked out
    // with, as inputs and as the model.
    struct CalculatedSettings
    {
        QVariantMap inputs;
        QVariant model;
    };
    std::map<qint64, CalculatedSettings> m_calculatedInputs;

    bool m_isNeedTabbar = true;
    bool m_isNeedVol = true;
    bool m_isMarketKline = false;
    bool m_allowCrossCurveLine = false;
    bool m_industrySuperimposeState = false;
    bool m_relatedStockSuperimposeState = false;

    std::optional<QZStockItem> m_stockItem;
    qint64 m_marketType = 3;
    qint64 m_stockType = -1;
    bool m_isIndexType = false;
    bool m_isPreIpo = false;
    qint64 m_status = 0;

    qint64 m_chartViewType = 0;
    qint64 m_currentKLineIndex = 2;
    qint64 m_currentMinuteType = 5;
    bool m_changeStock = true;
    bool m_changeKlineType = true;

    qint64 m_klineLastReqDate = kDistantPast;
    bool m_isKlineReqReturn = true;
    qint64 m_klineOffset = 0;
    qint64 m_klineLimit = 400;
    // A minute tab's next newest page when it reloads the bars held: the
    // pages asked so far; 0 for the tab's own.
    qint64 m_newestPageLimit = 0;
    qint64 m_volChartOffset = 0;
    qint64 m_klineFqType = 1;

    qint64 m_mainTechIdxType = 16;
    QList<qint64> m_volCharts;

    std::optional<KLineChartEntity> m_entity;
    // Older pages answered and not yet put in front of the bars, oldest first.
    QList<KLineChartRecordEntity> m_olderPages;
    QString m_tradeDateStatus;
};

} // namespace qz
