/*
 * Holds the state behind one chart panel (security, tab, price adjustment and indicators) and
 * turns changes to it into requests and redraws. Types 0 and 1 are time-share tabs, 2 to 4 day,
 * week and month bars, 5 to 10 minute bars. Requests leave through m_requests; chart answers come
 * back with their context, and one that no longer fits the tab or security is dropped. Parsed
 * records land in m_entity, while older pages wait in m_olderPages for a queued task that joins
 * them and redraws. Live updates may leave the bars with the chart, so they are taken back through
 * liveEntity before being edited. Indicator choices are stamped on the data set and stored as
 * preferences.
 */
#include "charts/panel/KlineTimeChartSwitchModel.h"

#include "charts/data/KLineCommon.h"
#include "charts/data/QZChartsLog.h"
#include "charts/indicators/KLineMAChange.h"
#include "charts/params/QZTechIndexMAModel.h"
#include "charts/settings/QZTechEditorTables.h"
#include "common/CommonTools.h"
#include "common/QZPreferenceManager.h"
#include "platform/QZClock.h"
#include "protocol/QZSocketManager.h"
#include "session/config/QZClientConfig.h"
#include "session/config/QZTimestamper.h"
#include "session/member/UserModel.h"

#include "BlockFundFlowMessages.pb.h"
#include "ChartTickBrokerMessages.pb.h"
#include "MessageNewsMessages.pb.h"
#include "WarrantMessages.pb.h"

#include <QCoreApplication>
#include <QMetaObject>

#include <algorithm>
#include <cstring>
#include <memory>

namespace qz {

namespace {

// Strip segment -> indicator.
constexpr qint64 kStripTypes[KlineTimeChartSwitchModel::kStripSegments] = {16, 0, 8, 1, 2, 3, 17, 4, 5,
                                                                           6,  9, 15, 10, 11, 12, 13, 14};

QString panelText(const std::string &text)
{
    return QString::fromStdString(text);
}

qint64 nowMs()
{
    return QZClock::shared()->currentMSecsSinceEpoch();
}

} // namespace

// Works on a copy and fills just the empty callbacks, so a caller can replace one service and keep
// the defaults for the rest. The singletons are looked up when a callback runs, not here, so
// building a model does not touch them.
KlineTimeChartSwitchServices KlineTimeChartSwitchServices::resolved() const
{
    KlineTimeChartSwitchServices s = *this;
    if (!s.hqInited)
        s.hqInited = [] { return QZSocketManager::shareSocketManager()->hqInited(); };
    if (!s.canReadLv2)
        s.canReadLv2 = [] { return UserModel::currentUser()->canReadLv2(); };
    if (!s.isGreyMarketStock)
        s.isGreyMarketStock = [](const QString &code) { return KLineCommon::isGreyMarketStock(code); };
    if (!s.preference)
        s.preference = [](const QString &key) { return QZPreferenceManager::getPreferenceValueByKey(key); };
    if (!s.setPreference)
        s.setPreference = [](const QVariant &value, const QString &key) {
            QZPreferenceManager::setPreferenceValue(value, key);
        };
    if (!s.reqForSystemTime)
        s.reqForSystemTime = [] { QZClientConfig::shareClientConfig()->timestamper()->reqForSystemTime(); };
    // Queues the function even when called from the application's own thread, so the caller
    // finishes its work first. placePage relies on this to put off joining older bars.
    if (!s.postToMain)
        s.postToMain = [](std::function<void()> fn) {
            QMetaObject::invokeMethod(QCoreApplication::instance(), std::move(fn), Qt::QueuedConnection);
        };
    return s;
}

KlineTimeChartSwitchModel::KlineTimeChartSwitchModel(KlineTimeChartSwitchRequests *requests, bool isMarketKline,
                                                     KlineTimeChartSwitchServices services)
    : m_requests(requests), m_services(services.resolved()), m_isMarketKline(isMarketKline)
{
    const QVariant mainType = preference(QStringLiteral("QZKLineMainTechIdxType"));
    // 16 is the fallback when nothing usable is stored. A stored -1 passes isMainIndexTypes and is
    // kept, so a member who switched the main indicator off finds it off; a stored 3 is a pane
    // type and falls back to 16.
    m_mainTechIdxType = 16;
    if (mainType.isValid() && !mainType.isNull()) {
        bool ok = false;
        const qint64 stored = mainType.toLongLong(&ok);
        if (ok && isMainIndexTypes(stored))
            m_mainTechIdxType = stored;
    }
    const QVariant fq = preference(QStringLiteral("SelectRevertRightsType"));
    m_klineFqType = fq.isValid() ? fq.toLongLong() : 0;
    // A market chart ignores the stored panes: it starts on day bars with the volume pane alone.
    // This must come before the page limit is worked out, as that depends on the chart type.
    if (m_isMarketKline) {
        m_volCharts = {0};
        m_chartViewType = 2;
    } else {
        readVolChartsPreference();
    }
    m_klineLimit = klineLimitForType(m_chartViewType);
}

// Queued redraws and calculation callbacks may outlive the model. They hold a weak reference to
// this flag and give up when it is gone or false, before touching any member.
KlineTimeChartSwitchModel::~KlineTimeChartSwitchModel()
{
    *m_alive = false;
}

// Entries that are not numbers or have no strip segment are dropped, so a stored list of 1, 7, 2
// becomes 1, 2. If nothing is left, type 1 is shown rather than no pane.
void KlineTimeChartSwitchModel::readVolChartsPreference()
{
    m_volCharts.clear();
    const QVariantList stored = preference(QStringLiteral("QZKLineTechIdxTypes")).toList();
    for (const QVariant &v : stored) {
        bool ok = false;
        const qint64 type = v.toLongLong(&ok);
        if (ok && menuIndexOfVolType(type) != kNotFound)
            m_volCharts.append(type);
    }
    if (m_volCharts.isEmpty())
        m_volCharts = {1};
}

// Turning the market mode off reads the stored panes again, since turning it on replaced the list
// in memory without saving it. The chart type is left alone.
void KlineTimeChartSwitchModel::setIsMarketKline(bool value)
{
    m_isMarketKline = value;
    if (value)
        m_volCharts = {0};
    else
        readVolChartsPreference();
}

QString KlineTimeChartSwitchModel::codeLabelText() const
{
    const QString code = stockCode();
    return code.isEmpty() ? QStringLiteral("--") : code;
}

// ---- The security ---------------------------------------------------------------------------

void KlineTimeChartSwitchModel::setStockItem(const QZStockItem &item)
{
    // Sends no request itself: it marks the change and rebuilds the empty data set, and reloadData
    // does the asking. Setting the same code again lowers m_changeStock, but m_changeKlineType
    // stays up from the first call, so a reload still pending is not lost.
    const QZStockItem copy = QZStockItem::itemWithCode(item.securityCode(), item.name(), item.dataType());
    m_changeStock = copy.securityCode() != stockCode();
    if (!m_changeStock)
        return;
    m_changeKlineType = true;
    m_klineOffset = 0;
    m_newestPageLimit = 0;
    // The last request was for the previous security and its answer will be dropped, so it must
    // not hold back the first request for the new one.
    resetGate();
    m_isPreIpo = m_services.isGreyMarketStock(copy.securityCode());
    // Read before the security and m_isIndexType change, because the lit segments depend on them.
    // Taken later, the comparison at the end would find no difference.
    const std::set<qint64> lit = stripSelection();
    m_stockItem = copy;
    CommonTools::judgeMarket(&m_marketType, &m_stockType, copy.dataType());
    m_isIndexType = CommonTools::isIndexType(m_stockType);
    // Must follow the new item and m_isIndexType: the data set is built from the item and stamped
    // with the panes drawn, which for an index on a K-line tab is volume alone.
    _resetKlineEntity();
    m_tradeDateStatus.clear();
    if (onCleanStockInfo)
        onCleanStockInfo();
    restripIfChanged(lit);
}

void KlineTimeChartSwitchModel::restripIfChanged(const std::set<qint64> &before)
{
    // The strip only ever adds to what it lights: from a stock's panes to an
    // index's volume it starts again.
    if (stripSelection() != before && onStripStateChanged)
        onStripStateChanged();
}

// Pages waiting to be joined belong to the old data set and go with it; left behind, the next
// queued redraw would put them in front of another security's bars. With a security set, the new
// data set is made at once.
void KlineTimeChartSwitchModel::_resetKlineEntity()
{
    m_entity.reset();
    m_olderPages.clear();
    if (m_stockItem)
        _currentChartEntity();
}

void KlineTimeChartSwitchModel::reloadData()
{
    // The flags are read here but not lowered. An answer that fits the tab lowers
    // m_changeKlineType, so calling this again before then sends the requests again, subject to
    // the gate for bars.
    if (m_changeStock || m_changeKlineType) {
        if (onLayoutMenuBar)
            onLayoutMenuBar();
        _reqStockInfoData();
        reqSpecifiedSection();
    }
    const qint64 t = m_chartViewType;
    const bool empty = !m_entity || m_entity->recordCount() == 0;
    bool send = false;
    // Bars are asked for after a change or when none are held; otherwise what is held stands. The
    // time-share tab follows the same rule but also asks each time for stock types 6 and 7, and
    // the five-day tab asks on each call.
    if (t >= 2)
        send = m_changeStock || m_changeKlineType || empty;
    else if (t == 0)
        send = m_changeStock || m_changeKlineType || empty || m_stockType == 6 || m_stockType == 7;
    else
        send = true;
    if (send)
        reqKlineTimeChartData();
}

void KlineTimeChartSwitchModel::fetchBasicInfo()
{
    m_isPreIpo = m_services.isGreyMarketStock(stockCode());
    // With level 2 rights or a grey market security the data is fetched again; otherwise what is
    // held is just drawn again.
    if (m_services.canReadLv2() || m_isPreIpo) {
        reloadFromNewest();
        return;
    }
    redraw();
}

void KlineTimeChartSwitchModel::reloadFromNewest()
{
    // Raised so that reloadData sends the request although bars are already held.
    m_changeKlineType = true;
    // The minutes missed are in the newest page: start over from it rather
    // than fetch the next older one, as far back as the member has paged.
    if (m_chartViewType >= 5) {
        // On type 5, whose page is 2, three pages answered leave the offset at 6. The next request
        // then asks for 6 from offset 0, covering the stretch already paged through instead of
        // shrinking it to 2. With nothing paged, the ordinary page limit wins.
        m_newestPageLimit = std::max(m_klineLimit, m_klineOffset);
        m_klineOffset = 0;
    }
    reloadData();
}

void KlineTimeChartSwitchModel::refetchMissedMinutes()
{
    // A time-share point or minute bar follows the one before it, so the
    // minutes that came while hidden would be drawn from the first one
    // missed on, each in an earlier minute's place. Day bars merge the
    // day's quote and miss nothing.
    const qint64 t = m_chartViewType;
    if (!m_stockItem || (t >= 2 && t < 5))
        return;
    reloadFromNewest();
}

// ---- Tabs -----------------------------------------------------------------------------------

QStringList KlineTimeChartSwitchModel::minuteTitles()
{
    return {QStringLiteral("1分    "),  QStringLiteral("5分    "),  QStringLiteral("15分    "),
            QStringLiteral("30分    "), QStringLiteral("60分    "), QStringLiteral("120分    ")};
}

QStringList KlineTimeChartSwitchModel::tabTitles()
{
    return {QStringLiteral("分时"), QStringLiteral("五日"), QStringLiteral("日K"),
            QStringLiteral("周K"),  QStringLiteral("月K"),  QStringLiteral("1分    ")};
}

// Turns a stored preference into a chart type that can be used directly: text that is not a
// number, a missing value, or a number outside 0 to 10 gives 0, the time-share tab.
qint64 KlineTimeChartSwitchModel::storedMainChartType(const QVariant &stored)
{
    bool ok = false;
    const qint64 type = stored.toLongLong(&ok);
    return ok && type >= 0 && type <= 10 ? type : 0;
}

// Index 5 is the single minute tab and stands for the minute type last chosen. minutesItemClick
// stores its tag first, so tag 5 maps to itself and 6 to 10 pass through unchanged. The gate and
// offset are reset even if the tab turns out to be the one already shown.
void KlineTimeChartSwitchModel::segmentViewDidSelectIndex(qint64 index)
{
    resetGate();
    m_klineOffset = 0;
    m_services.reqForSystemTime();
    _updateContentViewAtIndex(index == 5 ? m_currentMinuteType : index);
}

void KlineTimeChartSwitchModel::minutesItemClick(qint64 tag)
{
    if (tag < 5 || tag > 10)
        return;
    m_currentMinuteType = tag;
    segmentViewDidSelectIndex(tag);
}

// Unlike a tab click, index 5 here means type 5 itself. A type above 4 is remembered, so the
// minute tab later returns to it, and one out of range becomes 0.
void KlineTimeChartSwitchModel::setChartViewType(qint64 type)
{
    if (type < 0 || type > 10)
        type = 0;
    if (type > 4)
        m_currentMinuteType = type;
    _updateContentViewAtIndex(type);
}

// For the day, week and month tabs the limit counts bars. The minute tabs advance m_klineOffset by
// the limit asked for, not by the number of bars received, so limit and offset must stay in the
// same unit.
qint64 KlineTimeChartSwitchModel::klineLimitForType(qint64 type)
{
    switch (type) {
    case 5:
        return 2;
    case 6:
        return 10;
    case 7:
        return 20;
    case 8:
        return 40;
    case 9:
        return 80;
    case 10:
        return 120;
    default:
        return 400;
    }
}

void KlineTimeChartSwitchModel::_updateContentViewAtIndex(qint64 type)
{
    // Choosing the tab already shown does nothing: the data set stays and no request goes out.
    if (type < 0 || type > 10 || type == m_chartViewType)
        return;
    const qint64 old = m_chartViewType;
    // Read before the type changes: an index lights the member's panes on a time-share tab but
    // volume alone on a K-line tab, so moving between them can change the strip.
    const std::set<qint64> lit = stripSelection();
    // Only the new tab's data set lives on.
    m_entity.reset();
    m_olderPages.clear();
    m_newestPageLimit = 0;
    m_tradeDateStatus.clear();
    m_changeKlineType = true;
    m_chartViewType = type;
    // The detail page's tab: only a panel with the tab bar keeps it. The
    // market's and dashboards' charts switching their own type must not
    // move the detail page off the member's period.
    if (!m_isMarketKline && m_isNeedTabbar)
        setPreference(type, QStringLiteral("QZStockMainChartType"));
    m_klineLimit = klineLimitForType(type);
    // Remembers the last K-line type; the time-share tabs leave it as it was.
    if (type >= 2)
        m_currentKLineIndex = type;
    // The listeners run once the new type and page limit are in place, while the old data set is
    // already gone and nothing has yet been asked for.
    if (onSwitch)
        onSwitch(old, type);
    if (onSwitchType)
        onSwitchType(type);
    restripIfChanged(lit);
    // The industry index and the related stock were kept on the data set just dropped, so both
    // lookups run again along with the chart request.
    _reqStockInfoData();
    reqSpecifiedSection();
    reqKlineTimeChartData();
}

// ---- Data sets ------------------------------------------------------------------------------

void KlineTimeChartSwitchModel::stamp(KLineChartEntity &entity) const
{
    // Copies the model's current choices onto the data set. _currentChartEntity does this on each
    // access, so a data set made earlier follows a later change of indicator or adjustment.
    entity.entityType = m_chartViewType;
    entity.volCharts = drawnVolCharts();
    entity.mainTechIdxType = m_mainTechIdxType;
    // The chart's live logic reads it: backward-adjusted bars take no raw prices.
    entity.klineFqType = m_klineFqType;
}

// Makes the data set on first use, from an item with empty fields if no security is set, so a
// reference can be returned in either case. The reference lasts until m_entity is reset by a
// change of tab or security.
KLineChartEntity &KlineTimeChartSwitchModel::_currentChartEntity()
{
    if (!m_entity) {
        m_entity = KLineChartEntity::kEntityWithSotck(
            m_stockItem.value_or(QZStockItem::itemWithCode(QString(), QString(), QString())));
        // The two time-share tabs each need their own record type in the list, set while it is
        // still empty. The K-line tabs keep the list the new data set came with.
        if (m_chartViewType == 0)
            m_entity->records = QList<TimeChartRecordEntity>();
        else if (m_chartViewType == 1)
            m_entity->records = QList<FiveDayTimeChartRecordEntity>();
    }
    stamp(*m_entity);
    return *m_entity;
}

bool KlineTimeChartSwitchModel::isHKIndex() const
{
    return m_marketType == 0 && m_isIndexType;
}

// ---- Requests -------------------------------------------------------------------------------

void KlineTimeChartSwitchModel::resetGate()
{
    // Either value alone would open the gate. Setting both lets the next request through whatever
    // the time of the last one.
    m_klineLastReqDate = kDistantPast;
    m_isKlineReqReturn = true;
}

void KlineTimeChartSwitchModel::reqKlineTimeChartData()
{
    // A chart emptied of its security (a market tile waiting for a
    // warrant's underlying) asks for nothing.
    if (!m_stockItem || stockCode().isEmpty() || !m_services.hqInited())
        return;
    if (m_chartViewType >= 2) {
        // A request is dropped, not queued, only while the previous one is both unanswered and
        // younger than kKlineGateMs. Once that time is over, an answer that never came no longer
        // blocks the chart. The time-share tabs are not gated.
        if (nowMs() - m_klineLastReqDate < kKlineGateMs && !m_isKlineReqReturn)
            return;
        m_isKlineReqReturn = false;
    }
    m_klineLastReqDate = nowMs();
    // A newest page asked again while bars are held (the quote connection
    // back, a change of phase, another adjustment) reaches as far back as
    // they do: the bars in view stay, and in their place.
    qint64 limit = m_klineLimit;
    // With 800 day bars held, a request from offset 0 asks for 800 instead of 400; with none held
    // it asks for 400. Minute tabs use the reach noted by reloadFromNewest, if there is one. A
    // request for an older page keeps the normal limit.
    if (m_klineOffset == 0)
        limit = m_chartViewType <= 4 ? std::max(limit, heldBarCount())
                                     : (m_newestPageLimit > 0 ? m_newestPageLimit : limit);
    // Good for one request. A request stopped by the gate returns before this line, so the wider
    // reach is still there for the next try.
    m_newestPageLimit = 0;
    m_requests->reqForChartData(stockCode(), m_chartViewType, m_klineFqType, m_klineOffset, limit,
                                dataType());
}

qint64 KlineTimeChartSwitchModel::heldBarCount() const
{
    if (!m_entity || m_chartViewType < 2)
        return 0;
    // The data set and the chart's copy stand for the same bars, so the larger count is used, not
    // the sum; pages still waiting are extra. With 0 here, 401 on the chart and 400 waiting, the
    // result is 801.
    qint64 held = m_entity->recordCount();
    // The chart may hold them, as the live updates left them.
    if (const KLineChartEntity *live = liveEntity ? liveEntity() : nullptr;
        live && live->stockcode() == m_entity->stockcode() && live->entityType == m_chartViewType)
        held = std::max(held, qint64(live->recordCount()));
    return held + qint64(m_olderPages.size());
}

void KlineTimeChartSwitchModel::_reqStockInfoData()
{
    if (m_stockItem)
        m_requests->reqForStockInfo(stockCode(), dataType());
}

void KlineTimeChartSwitchModel::reqSpecifiedSection()
{
    if (m_stockItem && !stockCode().isEmpty())
        m_requests->reqSpecifiedSection(stockCode(), dataType());
}

void KlineTimeChartSwitchModel::reqWarrantRelatedStock()
{
    // Uses the data set's own code, the one pbQueryWarrantCodeCallback later compares the answer
    // with.
    const QString code = m_entity ? m_entity->stockcode() : QString();
    if (!code.isEmpty())
        m_requests->reqWarrantRelatedStock(code);
}

// The day, week and month tabs work out the offset from the bars in hand: 400 held and 400 waiting
// ask for the page starting at 800. On the minute tabs the last answer has already moved the
// offset on. The time-share tabs have no older page.
void KlineTimeChartSwitchModel::kLineChartDidScrollToLeftTop()
{
    if (m_chartViewType < 2)
        return;
    if (m_chartViewType <= 4) {
        // Older pages still to be put in front count as held.
        m_klineOffset = m_entity ? m_entity->recordCount() + m_olderPages.size() : 0;
        m_volChartOffset = m_klineOffset;
    }
    reqKlineTimeChartData();
}

void KlineTimeChartSwitchModel::klineToolBarChooseRevertRightType(qint64 fqType)
{
    if (fqType == m_klineFqType)
        return;
    m_klineFqType = fqType;
    // On a time-share tab the choice is kept for the K-line tabs, and nothing is asked for or
    // cleared.
    if (m_chartViewType < 2)
        return;
    m_klineOffset = 0;
    // The request of the old adjustment is superseded on the channel and its
    // answer will not be drawn, so the new one must not wait for it.
    resetGate();
    // Sent before the bars are emptied below, because on the day, week and month tabs the request
    // counts them to reach equally far back. Emptying first would cut 800 bars down to one page of
    // 400.
    reqKlineTimeChartData();
    KLineChartEntity &entity = _currentChartEntity();
    // Bars of the old adjustment go at once, so the chart does not show them under the new choice
    // while the answer is on its way.
    entity.records = QList<KLineChartRecordEntity>();
    entity.count = 0;
    redraw();
}

// ---- Answers --------------------------------------------------------------------------------

bool KlineTimeChartSwitchModel::isCurrent(const ChartDataRequestContext &context) const
{
    // An answer must match the security and the tab. The adjustment counts on the K-line tabs
    // alone, so changing it does not throw away a time-share answer still under way.
    if (!m_stockItem || context.securityCode != stockCode() || context.chartType != m_chartViewType)
        return false;
    return m_chartViewType < 2 || context.fqType == m_klineFqType;
}

void KlineTimeChartSwitchModel::didReceiveStockInfoData(const QVariantMap &info)
{
    if (info.isEmpty() || !m_stockItem || info.value(QStringLiteral("securityCode")).toString() != stockCode())
        return;
    const QVariant code = info.value(QStringLiteral("code"));
    const QString codeText = code.typeId() == QMetaType::QString ? code.toString() : QString();
    _currentChartEntity().code = codeText.isEmpty() ? QStringLiteral("") : codeText;
    // The quote fields go into a fresh data set without bars, which is handed to onRefreshEntity.
    // The data set in use takes just the code text, and its records are not touched.
    KLineChartEntity fresh = KLineChartEntity::kEntityWithSotck(*m_stockItem);
    KLineCommon::parseStockInfo(info, &fresh);
    m_status = fresh.status();
    // Set after parsing, so the model's own data type stands whatever the answer contained.
    fresh.setDataType(dataType());
    // The lookup needs m_entity, which the access to the current data set above has made sure of.
    // Its answer arrives in pbQueryWarrantCodeCallback.
    if (m_stockType == 2 || m_stockType == 3)
        reqWarrantRelatedStock();
    if (onRefreshEntity)
        onRefreshEntity(fresh);
}

void KlineTimeChartSwitchModel::didReceiveFsChartData(const HqMinuteLineDataResponse *data,
                                                      const ChartDataRequestContext &context)
{
    if (m_chartViewType != 0 || !isCurrent(context))
        return;
    // Lowered even when the answer carries no data. A later reloadData can still ask again,
    // because an empty data set is a reason of its own.
    m_changeKlineType = false;
    if (!data)
        return;
    if (m_isPreIpo)
        m_tradeDateStatus = panelText(data->tradedatestatus());
    KLineChartEntity &e = _currentChartEntity();
    // On the time-share tabs the count is fixed by market, not taken from the records received:
    // 241 for market 1, 331 for market 0 and 391 otherwise. A partly filled day therefore keeps
    // the same count.
    e.count = e.marketType == 1 ? 241 : e.marketType == 0 ? 331 : 391;
    const QString yClose = panelText(data->precloseprice());
    e.setYClose(yClose);
    QVariantList scales;
    for (const HqScaleDataVo &mark : data->scale())
        scales.push_back(QVariantMap{{QStringLiteral("date"), panelText(mark.date())},
                                     {QStringLiteral("time"), panelText(mark.time())},
                                     {QStringLiteral("coordinate"), panelText(mark.coordinate())}});
    e.scales = scales;
    const bool hkIndex = e.marketType == 0 && CommonTools::isIndexType(e.stockType);
    KLineCommon::_parseTimeChartTradeData(data->data(), &e, hkIndex, yClose);
    redraw();
}

void KlineTimeChartSwitchModel::didReceiveFiveDayData(const HqFiveDayDataResponse *data,
                                                      const ChartDataRequestContext &context)
{
    if (m_chartViewType != 1 || !isCurrent(context))
        return;
    m_changeKlineType = false;
    if (!data)
        return;
    KLineChartEntity &e = _currentChartEntity();
    e.count = m_marketType == 0 ? 415 : m_marketType == 2 ? 490 : 300;
    KLineCommon::_parseFiveDayTimeChartTradeData(data->data(), &e, isHKIndex());
    redraw();
}

// Moves the bars out of the chart's data set if security, tab and record type agree; otherwise it
// changes nothing. The chart's copy gives up its records, so both callers are followed by a
// redraw. Moving also leaves the list without a second owner on the chart's side, which
// placeOlderPages needs for growing it in place.
void KlineTimeChartSwitchModel::takeLiveBars()
{
    if (!liveEntity || !m_entity)
        return;
    KLineChartEntity *live = liveEntity();
    // Taken, not shared: the bars held only here can take the page in place.
    if (live && live->stockcode() == m_entity->stockcode() && live->entityType == m_entity->entityType &&
        live->recordsOf<KLineChartRecordEntity>())
        m_entity->records = std::move(live->records);
}

void KlineTimeChartSwitchModel::didReceiveKLineData(const HqHistoryQueryKlineResponse *data,
                                                    const ChartDataRequestContext &context)
{
    // A late answer of another tab, security or adjustment is not this one's.
    if (m_chartViewType < 2 || m_chartViewType > 4 || !isCurrent(context))
        return;
    m_changeKlineType = false;
    if (!data || data->data_size() == 0)
        return;
    KLineChartEntity &e = _currentChartEntity();
    if (m_isIndexType)
        e.volCharts = QList<qint64>{0};
    e.marketType = m_marketType;
    // The offset the page was asked with, not the current one, decides whether it replaces the
    // bars or goes in front of them.
    placePage(KLineCommon::_parseKlineTradeData(data->data(), &e, isHKIndex()), context.offset);
    resetGate();
    // On these tabs scrolling left works the offset out again from the bars held. Going back to 0
    // makes a later refresh ask for the newest page and not an older one.
    m_klineOffset = 0;

    // Dates written with dashes become eight digits; if either end has another length, no marks
    // are asked for. The range covers the bars of this answer alone.
    QString first = panelText(data->data(0).klinedate()).remove(QLatin1Char('-'));
    QString last = panelText(data->data(data->data_size() - 1).klinedate()).remove(QLatin1Char('-'));
    if (first.size() == 8 && last.size() == 8)
        m_requests->reqKInfoMines(stockCode(), dataType(), m_chartViewType, first, last);
}

void KlineTimeChartSwitchModel::didRecvInfoMines(const InfoMineQueryListResponse *data,
                                                 const ChartDataRequestContext &context)
{
    // The adjustment does not move them: only the security and chart type.
    if (!data || !m_entity || !m_stockItem || m_chartViewType < 2 || m_chartViewType > 4 ||
        context.securityCode != stockCode() || context.chartType != m_chartViewType)
        return;
    // Onto the bars as the live updates left them.
    takeLiveBars();
    // The message is copied into shared ownership, so marks that keep a reference to it do not
    // depend on how long the caller's object lives.
    KLineCommon::_parseInfoMines(std::make_shared<const InfoMineQueryListResponse>(*data), &*m_entity);
    redraw();
}

void KlineTimeChartSwitchModel::didRecvMinKlineData(const HqHistoryQueryMinuteResponse *data,
                                                    const ChartDataRequestContext &context)
{
    if (m_chartViewType < 5 || !isCurrent(context))
        return;
    m_changeKlineType = false;
    if (data && data->data_size() > 0) {
        KLineChartEntity &e = _currentChartEntity();
        if (m_isIndexType)
            e.volCharts = QList<qint64>{0};
        e.marketType = m_marketType;
        QList<KLineChartRecordEntity> parsed = KLineCommon::_parseMinuteKlineDatas(data->data(), &e, isHKIndex());
        // A page that yields no bars is not placed; from offset 0 it would replace the bars held
        // with an empty list.
        if (!parsed.isEmpty())
            placePage(std::move(parsed), context.offset);
    }
    resetGate();
    // Moves on even when the answer was empty, so the next scroll asks for the stretch before it.
    // On type 7, with a limit of 20, the offset goes from 0 to 20 to 40. After a wider refresh of
    // 60 it stands at 60, since the limit actually asked for counts; m_klineLimit fills in when
    // the context has none.
    m_klineOffset = context.offset + (context.limit > 0 ? context.limit : m_klineLimit);
}

void KlineTimeChartSwitchModel::placePage(QList<KLineChartRecordEntity> page, qint64 askedOffset)
{
    // An older page goes in front of the bars held, as the live updates
    // left them, in the deferred redraw, when the chart gives them up; the
    // first page replaces them at once.
    if (askedOffset != 0) {
        // Another older page can arrive before the last one was joined. The new one is older
        // still, so the waiting bars are added behind it: a new page A and waiting bars B give A
        // then B, keeping time order.
        for (KLineChartRecordEntity &bar : m_olderPages)
            page.append(std::move(bar));
        m_olderPages = std::move(page);
        postRedrawAndClearFlags();
        return;
    }
    // The page from offset 0 replaces the whole run of bars, so older ones still waiting must not
    // be put in front of it afterwards. m_entity has to exist here; both callers obtain it through
    // _currentChartEntity first.
    m_olderPages.clear();
    KLineChartEntity &e = *m_entity;
    e.records = std::move(page);
    e.count = e.recordCount();
    // New bars make earlier indicator values useless, so the main indicator and the panes of this
    // data set are calculated with force. The pane list is taken as a copy for the loop.
    calculate(m_mainTechIdxType, true);
    for (qint64 type : e.volCharts.value_or(m_volCharts))
        calculate(type, true);
    postRedrawAndClearFlags();
}

// Runs from the queued task just before the redraw, so the bars are away from the chart for as
// short a time as possible. With no pages waiting it leaves everything as it is, which is the case
// after a first page.
void KlineTimeChartSwitchModel::placeOlderPages()
{
    if (m_olderPages.isEmpty() || !m_entity)
        return;
    KLineChartEntity &e = *m_entity;
    takeLiveBars();
    // Emptying the member here means a second queued redraw finds nothing to place and cannot put
    // the same page in front twice.
    QList<KLineChartRecordEntity> pages = std::exchange(m_olderPages, {});
    const qsizetype n = pages.size();
    auto *held = e.recordsOf<KLineChartRecordEntity>();
    const bool joined = held && !held->isEmpty();
    if (!joined) {
        e.records = std::move(pages);
    } else if (!held->isDetached()) {
        // Someone else shares the list, so its bars are copied behind the older ones. Growing it
        // in place would have to copy them first anyway.
        pages.append(std::as_const(*held));
        e.records = std::move(pages);
    } else {
        // Held here alone: the list grows in place and its bars move up by
        // their bytes, so that ten thousand bars are neither copied nor
        // moved one by one.
        const qsizetype old = held->size();
        // With 800 bars held and 400 older ones, the list grows to 1200. The last 400 are
        // default-made bars that exist just to get the space.
        held->resize(old + n);
        KLineChartRecordEntity *bars = held->data();
        // The added bars are ended before their memory is overwritten, or whatever they own would
        // leak. From here until the older bars are in place the list does not hold valid objects
        // throughout, so nothing in between may return or throw.
        std::destroy(bars + old, bars + old + n);
        // Bars 0 to 799 now live at 400 to 1199. This needs a record type that can be relocated by
        // its bytes, so it must not gain a member that points into the record itself.
        std::memmove(static_cast<void *>(bars + n), static_cast<const void *>(bars),
                     size_t(old) * sizeof(KLineChartRecordEntity));
        // The first 400 slots still contain the bytes of bars that now live further up. New bars
        // must therefore be constructed there, not assigned: assigning would release data the
        // moved bars still own.
        std::uninitialized_move(pages.begin(), pages.end(), bars);
    }
    // Two separately parsed runs now meet, and n is the index of the first bar that was held
    // before. With nothing held there is no seam to work on.
    if (joined)
        KLineCommon::_joinOlderBars(*e.recordsOf<KLineChartRecordEntity>(), n, e);
    e.count = e.recordCount();
    // Calculated over the whole joined list, since indicators that look back over earlier bars
    // change for the bars just after the seam.
    calculate(m_mainTechIdxType, true);
    for (qint64 type : e.volCharts.value_or(m_volCharts))
        calculate(type, true);
}

void KlineTimeChartSwitchModel::pbSpecifiedSectionCallback(const HqBelongBlockBySecurityCodesResponse &answer,
                                                           const QString &askedCode)
{
    if (askedCode != stockCode() || !m_stockItem)
        return;
    // The first block of type "1" is taken as the industry and the rest are ignored. If there is
    // none, the data set keeps the industry item it had.
    for (const HqBelongBlockBySecurityCodesVO &block : answer.data()) {
        if (block.type() != "1")
            continue;
        const QString blockType = m_marketType == 0   ? QStringLiteral("10006")
                                  : m_marketType == 2 ? QStringLiteral("20006")
                                                      : QStringLiteral("30006");
        _currentChartEntity().industryIndexItem = std::make_shared<QZStockItem>(QZStockItem::itemWithCode(
            panelText(block.industrycode()), panelText(block.industryname()), blockType));
        // The overlay may have been switched on before its security was known, so the subscription
        // is asked for now that it is.
        if (m_industrySuperimposeState && onSuperimposeSubscribe)
            onSuperimposeSubscribe();
        return;
    }
}

void KlineTimeChartSwitchModel::pbQueryWarrantCodeCallback(const HqSecurityDefinitionResponse &answer,
                                                           const QString &askedCode)
{
    // Compared with the data set's code, so an answer for a security left in the meantime is
    // dropped, as is one without a definition or with an empty code.
    if (!m_entity || askedCode != m_entity->stockcode() || !answer.has_data())
        return;
    const HqSecurityDefinitionVO &d = answer.data();
    if (d.securitycode().empty())
        return;
    m_entity->relatedStockItem = std::make_shared<QZStockItem>(
        QZStockItem::itemWithCode(panelText(d.securitycode()), panelText(d.name()), panelText(d.datatype())));
    if (m_relatedStockSuperimposeState && onSuperimposeSubscribe)
        onSuperimposeSubscribe();
}

void KlineTimeChartSwitchModel::redraw()
{
    if (onRedraw)
        onRedraw();
}

void KlineTimeChartSwitchModel::postRedrawAndClearFlags()
{
    // Holding the flag weakly lets the task outlive the model: it checks the flag before touching
    // a member. The change flags are lowered after the redraw, so they are still up while onRedraw
    // runs.
    std::weak_ptr<bool> alive = m_alive;
    m_services.postToMain([this, alive] {
        const auto live = alive.lock();
        if (!live || !*live)
            return;
        placeOlderPages();
        redraw();
        m_changeStock = false;
        m_changeKlineType = false;
    });
}

// Does nothing on the time-share tabs or without a data set. Callers force it when bars or
// settings changed, and leave it unforced when an indicator was merely chosen. The result may come
// after the model is gone, hence the same guard as for queued redraws.
void KlineTimeChartSwitchModel::calculate(qint64 type, bool forced)
{
    if (!m_entity || m_chartViewType < 2)
        return;
    std::weak_ptr<bool> alive = m_alive;
    KLineCommon::_calculateTechIndex(type, &*m_entity, forced, [this, alive] {
        const auto live = alive.lock();
        if (live && *live)
            redraw();
    });
}

// ---- Indicator strip ------------------------------------------------------------------------

QStringList KlineTimeChartSwitchModel::stripTitles()
{
    // The order must match kStripTypes position by position: BOLL is title 6 and entry 6 there is
    // type 17. Moving one without the other would make a click pick the wrong indicator.
    return {QStringLiteral("MA"),  QStringLiteral("VOL"), QStringLiteral("VOLV"), QStringLiteral("MACD"),
            QStringLiteral("KDJ"), QStringLiteral("RSI"), QStringLiteral("BOLL"), QStringLiteral("ARBR"),
            QStringLiteral("CCI"), QStringLiteral("DMA"), QStringLiteral("EMV"),  QStringLiteral("EMA"),
            QStringLiteral("WR"),  QStringLiteral("MTM"), QStringLiteral("OBV"),  QStringLiteral("PSY"),
            QStringLiteral("VR")};
}

// Gives the position in kStripTypes, so type 17 gives 6. Types without a segment, such as 7 or the
// -1 for no main indicator, give kNotFound.
qint64 KlineTimeChartSwitchModel::menuIndexOfVolType(qint64 type)
{
    const auto *end = std::end(kStripTypes);
    const auto *it = std::find(std::begin(kStripTypes), end, type);
    return it == end ? kNotFound : qint64(it - std::begin(kStripTypes));
}

qint64 KlineTimeChartSwitchModel::volTypeWithMenuIndex(qint64 index)
{
    return index >= 0 && index < kStripSegments ? kStripTypes[index] : -1;
}

QList<qint64> KlineTimeChartSwitchModel::allMainIndexTypes()
{
    // These are drawn over the bars, one at a time, while the other types get panes of their own.
    // -1 means none and belongs to the list, so having no main indicator counts as a valid choice.
    return {16, 17, 15, -1};
}

bool KlineTimeChartSwitchModel::isMainIndexTypes(qint64 type)
{
    return allMainIndexTypes().contains(type);
}

// With main indicator 16 and panes 1 and 2 the result is segments 0, 3 and 4; for an index on a
// K-line tab it is 0 and 1. Being a set, it compares equal when just the order of the panes
// differs.
std::set<qint64> KlineTimeChartSwitchModel::stripSelection() const
{
    std::set<qint64> segments;
    if (const qint64 s = menuIndexOfVolType(m_mainTechIdxType); s != kNotFound)
        segments.insert(s);
    // The strip lights the panes drawn, never the member's choice that an
    // index does not draw.
    for (qint64 type : drawnVolCharts())
        if (const qint64 s = menuIndexOfVolType(type); s != kNotFound)
            segments.insert(s);
    return segments;
}

QList<qint64> KlineTimeChartSwitchModel::drawnVolCharts() const
{
    // An index's K-line shows its volume only.
    return m_isIndexType && m_chartViewType >= 2 ? QList<qint64>{0} : m_volCharts;
}

void KlineTimeChartSwitchModel::_updateTechIdxUserDefaults()
{
    // Stores the member's own list, not the panes drawn, so looking at an index does not overwrite
    // the choice with volume alone.
    QVariantList stored;
    for (qint64 type : m_volCharts)
        stored.append(type);
    setPreference(stored, QStringLiteral("QZKLineTechIdxTypes"));
}

void KlineTimeChartSwitchModel::multiSegViewDidSelectedIndex(qint64 index)
{
    const qint64 t = volTypeWithMenuIndex(index);
    if (isMainIndexTypes(t)) {
        _selectMainTechIdxType(t);
        return;
    }
    // A pane already chosen, or one an index does not draw: the segment the
    // click lit goes back to what is drawn.
    if (m_volCharts.contains(t)) {
        if (onStripStateChanged)
            onStripStateChanged();
        return;
    }
    // At most three panes stay open. New ones go to the front, so the last is the one chosen
    // longest ago: with 1, 2, 3 open, choosing type 0 closes 3 and leaves 0, 1, 2. Its segment is
    // put out before the entry is removed, while its type can still be read.
    if (m_volCharts.size() >= 3) {
        if (const qint64 s = menuIndexOfVolType(m_volCharts.last()); s != kNotFound && onDeselectSegment)
            onDeselectSegment(s);
        m_volCharts.removeLast();
    }
    m_volCharts.prepend(t);
    // The data set gets the new list before the calculation, whose callback may redraw from it.
    if (m_entity)
        stamp(*m_entity);
    calculate(t, false);
    if (onStripStateChanged)
        onStripStateChanged();
    redraw();
    _updateTechIdxUserDefaults();
}

void KlineTimeChartSwitchModel::multiSegViewDidDeselectedIndex(qint64 index)
{
    const qint64 t = volTypeWithMenuIndex(index);
    if (isMainIndexTypes(t)) {
        _selectMainTechIdxType(-1);
        return;
    }
    const qsizetype at = m_volCharts.indexOf(t);
    if (at < 0) {
        // An index's volume is drawn whatever the member chose: it stays lit.
        if (onStripStateChanged)
            onStripStateChanged();
        return;
    }
    // The last pane may be closed too. The empty list is stored as it is, and
    // readVolChartsPreference turns it into type 1 when it is next read.
    m_volCharts.removeAt(at);
    if (m_entity)
        stamp(*m_entity);
    if (onStripStateChanged)
        onStripStateChanged();
    redraw();
    _updateTechIdxUserDefaults();
}

void KlineTimeChartSwitchModel::_selectMainTechIdxType(qint64 type)
{
    // The main indicator is drawn on bars, so on the time-share tabs a click on it changes and
    // stores nothing.
    if (m_chartViewType < 2)
        return;
    if (m_mainTechIdxType != -1) {
        // Main indicators exclude each other, so the old segment goes out first. Choosing the
        // current one again is harmless to the strip, as onStripStateChanged follows once the new
        // type is set.
        if (const qint64 s = menuIndexOfVolType(m_mainTechIdxType); s != kNotFound && onDeselectSegment)
            onDeselectSegment(s);
    }
    m_mainTechIdxType = type;
    _currentChartEntity().mainTechIdxType = type;
    calculate(type, false);
    setPreference(type, QStringLiteral("QZKLineMainTechIdxType"));
    if (onStripStateChanged)
        onStripStateChanged();
    redraw();
}

// Does the least work a settings change needs. If the inputs match those last calculated, the
// lines are just painted again; for MA, only the changed lines are worked out; in other cases the
// indicator is calculated in full. The first change seen for a type takes the full path, as there
// is nothing to compare with.
void KlineTimeChartSwitchModel::techIdxPreferencesChange(qint64 type)
{
    const bool onBars = m_entity && m_chartViewType >= 2;
    // Of MA, the lines worked out again.
    quint8 lines = qz::kMAAllLines;
    bool calculated = false;
    // Type 7 and numbers outside 0 to 17 have no settings of their own. techIdxConfigName would
    // answer ARBR for them, and the wrong inputs would be compared.
    if (onBars && type >= 0 && type <= 17 && type != 7) {
        const QString name = techIdxConfigName(type);
        const QVariant model = QZPreferenceManager::sharePreferManager()->getTechPerferenceInfoByModelKey(name);
        const QVariantMap inputs = qz::TechEditorTables::calculationInputs(name, model);
        if (!inputs.isEmpty()) {
            const auto held = m_calculatedInputs.find(type);
            if (held != m_calculatedInputs.end() && held->second.inputs == inputs && onRepaintIndicators) {
                // A colour: the values stand, only the lines are drawn again.
                onRepaintIndicators(type);
                return;
            }
            // Needs both the previous settings and the new ones to tell which lines differ; the
            // returned mask is passed on to the listener below.
            if (type == 16 && held != m_calculatedInputs.end()) {
                // A period typed changes one line; the others stand.
                lines = qz::klineMARecalculateChanged(*m_entity, held->second.model.value<QZTechIndexMAModel>(),
                                                      model.value<QZTechIndexMAModel>());
                calculated = true;
            }
            // Replaced after the MA comparison, because that still reads the old model through
            // held.
            m_calculatedInputs[type] = {inputs, model};
        }
    }
    if (!calculated)
        calculate(type, true);
    // A listener that returns true has dealt with the new values itself, which spares the full
    // redraw. Panes and a listener that declines go on to redraw().
    if (onBars && isMainIndexTypes(type) && onMainIndexValuesChanged && onMainIndexValuesChanged(type, lines))
        return;
    redraw();
}

void KlineTimeChartSwitchModel::klineChartSelectPreVolType(const QList<qint64> &chartVolCharts, qint64 newType)
{
    // The chart has already swapped the pane, so its list is taken over as it stands, without the
    // limit of three applied to strip clicks. The redraw comes through the callback of
    // calculate().
    m_volCharts = chartVolCharts;
    if (m_entity)
        m_entity->volCharts = m_volCharts;
    calculate(newType, false);
    if (onStripStateChanged)
        onStripStateChanged();
    _updateTechIdxUserDefaults();
}

void KlineTimeChartSwitchModel::klineChartWillCloseVol(const QList<qint64> &chartVolCharts)
{
    // Closing a pane needs no new values, so there is a redraw here but no calculation.
    m_volCharts = chartVolCharts;
    if (m_entity)
        m_entity->volCharts = m_volCharts;
    if (onStripStateChanged)
        onStripStateChanged();
    redraw();
    _updateTechIdxUserDefaults();
}

// The returned name is the key for looking up an indicator's settings. Type 4 is served by the
// default branch, which also catches unknown types, so callers have to screen those out first.
QString KlineTimeChartSwitchModel::techIdxConfigName(qint64 type)
{
    switch (type) {
    case 0:
        return QStringLiteral("VOL");
    case 1:
        return QStringLiteral("MACD");
    case 2:
        return QStringLiteral("KDJ");
    case 3:
        return QStringLiteral("RSI");
    case 5:
        return QStringLiteral("CCI");
    case 6:
        return QStringLiteral("DMA");
    case 8:
        return QStringLiteral("VOLV");
    case 9:
        return QStringLiteral("EMV");
    case 10:
        return QStringLiteral("WR");
    case 11:
        return QStringLiteral("MTM");
    case 12:
        return QStringLiteral("OBV");
    case 13:
        return QStringLiteral("PSY");
    case 14:
        return QStringLiteral("VR");
    case 15:
        return QStringLiteral("EMA");
    case 16:
        return QStringLiteral("MA");
    case 17:
        return QStringLiteral("BOLL");
    default:
        return QStringLiteral("ARBR");
    }
}

// ---- Hot keys -------------------------------------------------------------------------------

void KlineTimeChartSwitchModel::hotKeysForF5()
{
    if (!m_isNeedTabbar)
        return;
    // Either time-share tab leads to the day bars, and a K-line tab leads back to time-share: type
    // 1 goes to 2, type 7 to 0. If clickTab is set, it takes the place of the direct switch.
    const qint64 segment = m_chartViewType < 2 ? 2 : 0;
    if (clickTab)
        clickTab(segment);
    else
        segmentViewDidSelectIndex(segment);
}

void KlineTimeChartSwitchModel::hotKeysForEnter()
{
    // Only on the day tab can the key be used up by the bar under the tip; in other cases Enter
    // acts like F5.
    if (m_chartViewType == 2 && dayKTipsOnBar && dayKTipsOnBar()) {
        // The past day's minutes open in their window, built later.
        return;
    }
    hotKeysForF5();
}

void KlineTimeChartSwitchModel::adjustRevertRights(qint64 target)
{
    if (m_chartViewType < 2)
        return;
    // The same key switches its adjustment on and off: target 1 gives 0 when 1 is active, and 1
    // when 0 or 2 is active.
    const qint64 f = m_klineFqType == target ? 0 : target;
    // As the tool bar does: store the choice, then report it.
    setPreference(f, QStringLiteral("SelectRevertRightsType"));
    klineToolBarChooseRevertRightType(f);
}

void KlineTimeChartSwitchModel::hotKeysForCtrB()
{
    adjustRevertRights(1);
}

void KlineTimeChartSwitchModel::hotKeysForCtrA()
{
    adjustRevertRights(2);
}

// Returns the new state after storing it. An empty result means the panel does not allow the line,
// which a caller can tell apart from false, the line just switched off. With nothing stored yet,
// the first call switches it on.
std::optional<bool> KlineTimeChartSwitchModel::toggleCrossCurveLine()
{
    if (!m_allowCrossCurveLine)
        return std::nullopt;
    const bool show = !preference(QStringLiteral("QZShowCrossCurveLine")).toBool();
    setPreference(show, QStringLiteral("QZShowCrossCurveLine"));
    return show;
}

} // namespace qz
