/*
 * Runs one chart of one security: it decides when to request data, which answer is applied to the
 * entity, and when the chart is redrawn. Time-share and five-day answers are parsed straight into
 * the entity on the main thread. K-line answers go through startWork, which packs what the worker
 * needs into a Work, and come back to finishWork, which swaps the new bars in. Two shared values
 * tie the steps together: m_workSerial turns away lists that were overtaken, and m_alive turns
 * away callbacks that arrive after destruction.
 */
#include "charts/panel/KLineTimeChartFactoryModel.h"

#include "charts/data/KLineCommon.h"
#include "charts/data/KLineVolumeForecast.h"
#include "charts/panel/KlineTimeChartSwitchModel.h"
#include "charts/params/QZTechIndexVOLVModel.h"
#include "common/CommonTools.h"
#include "common/QZPreferenceManager.h"
#include "platform/QZClock.h"
#include "protocol/wire/QZMessageMapper.h"

#include "ChartTickBrokerMessages.pb.h"

#include <google/protobuf/any.pb.h>

#include <QCoreApplication>
#include <QThreadPool>

#include <iterator>

namespace qz {

namespace {

qint64 factoryNowMs()
{
    return QZClock::shared()->currentMSecsSinceEpoch();
}

// The indicators the worker computes, with the name of their parameter
// model. VOL comes with the bars; VOLV asks the forecast on the main thread.
struct FactoryTechStep
{
    qint64 type;
    const char *modelKey;
    KLineCommon::TechIndexStep step;
};

// Types 0, 7 and 8 have no row, so startWork passes over them. The numbers are the same ones kept
// in m_volCharts and m_mainTechIdxType, so a row must not be renumbered on its own.
constexpr FactoryTechStep kFactoryTechSteps[] = {
    {1, "MACD", &KLineCommon::_calculateTechIndexMACD}, {2, "KDJ", &KLineCommon::_calculateTechIndexKDJ},
    {3, "RSI", &KLineCommon::_calculateTechIndexRSI},   {4, "ARBR", &KLineCommon::_calculateTechIndexARBR},
    {5, "CCI", &KLineCommon::_calculateTechIndexCCI},   {6, "DMA", &KLineCommon::_calculateTechIndexDMA},
    {9, "EMV", &KLineCommon::_calculateTechIndexEMV},   {10, "WR", &KLineCommon::_calculateTechIndexWR},
    {11, "MTM", &KLineCommon::_calculateTechIndexMTM},  {12, "OBV", &KLineCommon::_calculateTechIndexOBV},
    {13, "PSY", &KLineCommon::_calculateTechIndexPSY},  {14, "VR", &KLineCommon::_calculateTechIndexVR},
    {15, "EMA", &KLineCommon::_calculateTechIndexEMA},  {16, "MA", &KLineCommon::_calculateTechIndexMA},
    {17, "BOLL", &KLineCommon::_calculateTechIndexBOLL},
};

const FactoryTechStep *factoryTechStep(qint64 type)
{
    for (const FactoryTechStep &step : kFactoryTechSteps) {
        if (step.type == type)
            return &step;
    }
    return nullptr;
}

// The 60- and 120-minute charts forecast only inside the day's first 330
// minutes, in every market.
bool factoryForecastInsideDay(const KLineChartEntity &entity)
{
    // Other chart types may forecast at any time. For 9 and 10 a market other than 0 and 2 keeps
    // minutes at 0 and passes too. Minute 329 still passes, minute 330 does not.
    if (entity.entityType != 9 && entity.entityType != 10)
        return true;
    int minutes = 0;
    if (entity.marketType == 0)
        minutes = KLineCommon::getMinutesCountFromHKOpen();
    else if (entity.marketType == 2)
        minutes = KLineCommon::getMinutesCountFromUSOpen();
    return minutes < 330;
}

} // namespace

// Everything one bar list needs on its way from the main thread to the worker and back. It is
// filled before the worker starts and not touched by the main thread again until finishWork, so it
// needs no lock.
struct KLineTimeChartFactoryModel::Work
{
    // The value of m_workSerial when this work was started; finishWork compares the two.
    quint64 serial = 0;
    QString code;
    qint64 chartType = 0;
    KLineChartEntity entity;
    // One of the two answers: day, week or month bars, or minute bars.
    std::shared_ptr<const HqHistoryQueryKlineResponse> answer;
    // Decides the parser: when set, the minute parser runs, otherwise the one for day, week and
    // month bars.
    std::shared_ptr<const HqHistoryQueryMinuteResponse> minuteAnswer;
    std::array<qint64, 3> volumePeriods{};
    bool isHKIndex = false;
    // The bars already drawn, filled only when an older page is to be put in front of them.
    QList<KLineChartRecordEntity> held;
    bool placeBefore = false;
    QList<std::pair<KLineCommon::TechIndexStep, QVariant>> steps;
};

// Fills the gaps in a copy, so the constructor can store a set in which each member is callable
// and later calls need no test for empty.
KLineTimeChartFactoryServices KLineTimeChartFactoryServices::resolved() const
{
    KLineTimeChartFactoryServices s = *this;
    if (!s.preference)
        s.preference = [](const QString &key) { return QZPreferenceManager::getPreferenceValueByKey(key); };
    if (!s.setPreference)
        s.setPreference = [](const QVariant &value, const QString &key) {
            QZPreferenceManager::setPreferenceValue(value, key);
        };
    if (!s.isGreyMarketStock)
        s.isGreyMarketStock = [](const QString &code) { return KLineCommon::isGreyMarketStock(code); };
    if (!s.runInBackground)
        s.runInBackground = [](std::function<void()> work) { QThreadPool::globalInstance()->start(std::move(work)); };
    if (!s.postToMain)
        s.postToMain = [](std::function<void()> fn) {
            // Queued, so fn runs on a later turn even if the caller is already on the main thread;
            // it never runs inside the call that posts it.
            QMetaObject::invokeMethod(QCoreApplication::instance(), std::move(fn), Qt::QueuedConnection);
        };
    return s;
}

KLineTimeChartFactoryModel::KLineTimeChartFactoryModel(KLineTimeChartFactoryRequests *requests, qint64 chartType,
                                                       const QZStockItem &stockItem, bool isNeedVol,
                                                       bool isMarketKline, KLineTimeChartFactoryServices services)
    : m_requests(requests), m_services(services.resolved()), m_chartType(chartType), m_isNeedVol(isNeedVol)
{
    // The order matters: createNewEntity copies the stock item, market and stock type that
    // setStock works out.
    setStock(stockItem);
    setIsMarketKline(isMarketKline);
    createNewEntity();
    resetGate();
    m_klineOffset = 0;
    m_klineLimit = KlineTimeChartSwitchModel::klineLimitForType(chartType);
    // The K-line view starts with volume as its only pane.
    if (m_chartType >= 2) {
        // Replaces the list setIsMarketKline has just read from the preference. The main type is
        // read again below because setIsMarketKline returns before reading it for a market K-line.
        m_volCharts = {0};
        m_mainTechIdxType = mainTypeFromPreference();
    }
}

KLineTimeChartFactoryModel::~KLineTimeChartFactoryModel()
{
    *m_alive = false;
    // The forecast must let go of the address before the members, m_entity among them, are
    // destroyed after this body.
    KLineVolumeForecast::shared().forgetEntity(m_entity.get());
}

void KLineTimeChartFactoryModel::setStock(const QZStockItem &item)
{
    m_stockItem = QZStockItem::itemWithCode(item.securityCode(), item.name(), item.dataType());
    m_isPreIpo = m_services.isGreyMarketStock(m_stockItem.securityCode());
    // Fills both m_marketType and m_stockType from the data type; the entity, the point counts and
    // the index tests all depend on them.
    CommonTools::judgeMarket(&m_marketType, &m_stockType, m_stockItem.dataType());
}

void KLineTimeChartFactoryModel::createNewEntity()
{
    // The forecast knows the entity by address, and the address is about to carry another
    // security's data, so the old entry has to go first.
    if (m_entity)
        KLineVolumeForecast::shared().forgetEntity(m_entity.get());
    auto entity = std::make_unique<KLineChartEntity>(KLineChartEntity::kEntityWithSotck(m_stockItem));
    entity->marketType = m_marketType;
    entity->stockType = m_stockType;
    entity->entityType = m_chartType;
    entity->mainTechIdxType = 16;
    // Moves the new contents into the existing object, so references handed out by entity() and
    // mutableEntity() stay valid across a change of security.
    if (m_entity)
        *m_entity = std::move(*entity);
    else
        m_entity = std::move(entity);
    // A list still being built belongs to the entity that went.
    ++m_workSerial;
}

// Lets the next K-line request through at once. kDistantPast is half the smallest qint64, so
// subtracting it from the current time gives a very large number without overflowing, which the
// smallest value itself would do.
void KLineTimeChartFactoryModel::resetGate()
{
    m_klineLastReqDate = kDistantPast;
    m_isKlineReqReturn = true;
}

bool KLineTimeChartFactoryModel::isIndexType() const
{
    return CommonTools::isIndexType(m_stockType);
}

qint64 KLineTimeChartFactoryModel::mainTypeFromPreference() const
{
    const QVariant stored = preference(QStringLiteral("QZKLineMainTechIdxType"));
    bool ok = false;
    const qint64 type = stored.toLongLong(&ok);
    // A missing value, one that is not a number, and a type that cannot be drawn over the bars all
    // fall back to 16, the MA row of the table.
    return stored.isValid() && ok && KlineTimeChartSwitchModel::isMainIndexTypes(type) ? type : 16;
}

// A market K-line always has the single volume pane and leaves m_mainTechIdxType as it is.
// Otherwise the panes come from the preference: entries that are not numbers or not in the menu
// are dropped, and if none is left the chart shows MACD, type 1.
void KLineTimeChartFactoryModel::setIsMarketKline(bool value)
{
    m_isMarketKline = value;
    if (value) {
        m_volCharts = {0};
        return;
    }
    m_volCharts.clear();
    for (const QVariant &v : preference(QStringLiteral("QZKLineTechIdxTypes")).toList()) {
        bool ok = false;
        const qint64 type = v.toLongLong(&ok);
        if (ok && menuIndexOfVolType(type) != KlineTimeChartSwitchModel::kNotFound)
            m_volCharts.append(type);
    }
    if (m_volCharts.isEmpty())
        m_volCharts = {1};
    m_mainTechIdxType = mainTypeFromPreference();
}

qint64 KLineTimeChartFactoryModel::menuIndexOfVolType(qint64 type)
{
    return KlineTimeChartSwitchModel::menuIndexOfVolType(type);
}

// ---- Requests ------------------------------------------------------------------------------

void KLineTimeChartFactoryModel::resetStockWithItem(const QZStockItem &item)
{
    // Compared before setStock overwrites the old code. With the same code the entity and offsets
    // stay, and reloadData decides alone whether to ask.
    m_changeStock = item.securityCode() != m_stockItem.securityCode();
    if (m_changeStock) {
        m_changeKlineType = true;
        m_klineOffset = 0;
        resetGate();
        setStock(item);
        createNewEntity();
        // Draws the fresh entity now, so the chart does not show the former security while the
        // request is under way.
        redraw();
    }
    reloadData();
}

void KLineTimeChartFactoryModel::fetchBaseInfo()
{
    // The flag makes reloadData ask whatever the chart type and however many records are held; a
    // K-line request still has to pass the gate.
    m_changeStock = true;
    reloadData();
}

void KLineTimeChartFactoryModel::refetchMissedMinutes()
{
    // Its points follow one another, so the minutes that came while hidden
    // would be drawn from the first one missed on, each in an earlier
    // minute's place. Day bars merge the day's quote and miss nothing.
    if ((m_chartType == 0 || m_chartType == 1) && !m_stockItem.securityCode().isEmpty())
        fetchBaseInfo();
}

void KLineTimeChartFactoryModel::reloadData()
{
    const bool empty = m_entity->recordCount() == 0;
    if (m_chartType == 0 || m_chartType == 1) {
        // Blocks get no pushes; a time-share chart of anything else keeps
        // itself current from them.
        if (m_changeStock || m_chartType == 1 || empty || m_stockType == 6 || m_stockType == 7)
            _reqKlineTimeChartData();
        return;
    }
    // finishWork clears both flags, not the request, so a reload before any list has been taken
    // asks again.
    if (m_changeStock || m_changeKlineType || empty)
        _reqKlineTimeChartData();
}

void KLineTimeChartFactoryModel::_reqKlineTimeChartData()
{
    if (m_chartType < 0 || !m_requests)
        return;
    const qint64 now = factoryNowMs();
    if (m_chartType >= 2) {
        // A request is held back only if the last one is unanswered and at most 2000 ms old. After
        // an unanswered request at 10000, one at 12000 is dropped and one at 12001 goes out, so a
        // lost answer cannot block the chart for good.
        if (now - m_klineLastReqDate <= kKlineGateMs && !m_isKlineReqReturn)
            return;
        m_isKlineReqReturn = false;
    }
    m_klineLastReqDate = now;
    m_requests->reqForChartData(m_stockItem.securityCode(), m_chartType, klineFqType(), m_klineOffset, m_klineLimit,
                                m_stockItem.dataType());
}

void KLineTimeChartFactoryModel::kLineChartDidScrollToLeftTop()
{
    if (m_chartType < 2)
        return;
    // Day, week and month charts ask past the bars held: with 400 bars the offset is 400. From
    // type 5 on the offset already points at the next page, since finishWork moved it.
    if (m_chartType <= 4)
        m_klineOffset = m_entity->recordCount();
    _reqKlineTimeChartData();
}

void KLineTimeChartFactoryModel::_reqForVolTypeDataHandleOffset(qint64 offset, qint64 limit)
{
    if (!m_requests)
        return;
    // The kinds are those receiveVolData takes as forVol: 1 for MACD, 2 for KDJ, 3 for RSI.
    for (qint64 kind = 1; kind <= 3; ++kind)
        m_requests->reqForKLineVolTData(m_stockItem.securityCode(), kind, klineFqType(), offset, limit, m_chartType,
                                        m_stockItem.dataType());
}

// ---- Answers ----------------------------------------------------------------------------------

void KLineTimeChartFactoryModel::didReceiveFsChartData(const HqMinuteLineDataResponse *data,
                                                       const ChartDataRequestContext &context)
{
    if (!data || m_chartType != 0 || context.securityCode != m_entity->stockcode())
        return;
    KLineChartEntity &e = *m_entity;
    const QString yClose = QString::fromStdString(data->precloseprice());
    // An answer without minutes leaves the day drawn, unless it is of a new
    // day: a previous close other than the drawn day's says that day is
    // over, and its line must not stand as today's.
    if (data->data_size() == 0) {
        // The closes are compared as numbers, so "10.0" and "10.00" count as the same day. A close
        // that cannot be read, or an entity with nothing drawn, also ends here.
        bool known = false;
        const double close = yClose.toDouble(&known);
        if (!known || e.recordCount() == 0 || close == e.yClose().toDouble())
            return;
    }
    // On a time-share chart count depends on the market and not on how many minutes came, unlike a
    // K-line, where finishWork sets it to the number of bars.
    e.count = m_marketType == 1 ? 240 : m_marketType == 0 ? 330 : 390;
    e.setYClose(yClose);
    if (m_isPreIpo)
        m_tradeDateStatus = QString::fromStdString(data->tradedatestatus());
    QVariantList scales;
    for (const HqScaleDataVo &mark : data->scale())
        scales.push_back(QVariantMap{{QStringLiteral("date"), QString::fromStdString(mark.date())},
                                     {QStringLiteral("time"), QString::fromStdString(mark.time())},
                                     {QStringLiteral("coordinate"), QString::fromStdString(mark.coordinate())}});
    e.scales = scales;
    KLineCommon::_parseTimeChartTradeData(data->data(), &e, m_marketType == 0 && isIndexType(), yClose);
    redraw();
}

void KLineTimeChartFactoryModel::didReceiveFiveDayData(const HqFiveDayDataResponse *data,
                                                       const ChartDataRequestContext &context)
{
    // Unlike the one-day chart, an empty answer is dropped whatever the day, and the lines drawn
    // stay.
    if (!data || m_chartType != 1 || context.securityCode != m_entity->stockcode() || data->data_size() == 0)
        return;
    KLineChartEntity &e = *m_entity;
    e.count = m_marketType == 0 ? 415 : m_marketType == 2 ? 490 : 300;
    KLineCommon::_parseFiveDayTimeChartTradeData(data->data(), &e, m_marketType == 0 && m_stockType == 1);
    redraw();
}

void KLineTimeChartFactoryModel::didReceiveKLineData(const HqHistoryQueryKlineResponse *data,
                                                     const ChartDataRequestContext &context)
{
    // The answer may arrive after a switch, so its context must match both security and chart
    // type. An empty answer leaves the bars, the reload flags and the gate untouched; the next
    // request then waits for the gate's time to run out.
    if (!data || context.securityCode != m_stockItem.securityCode() || context.chartType != m_chartType ||
        m_chartType < 2 || m_chartType > 4 || data->data_size() == 0)
        return;
    KLineChartEntity &e = *m_entity;
    // Set on the live entity before startWork, which copies the entity and reads its volCharts to
    // choose the indicators. An index of any market gets volume only; for minute bars this holds
    // only in market 0.
    e.volCharts = isIndexType() ? QList<qint64>{0} : m_volCharts;
    e.mainTechIdxType = m_mainTechIdxType;
    e.entityType = m_chartType;

    auto work = std::make_shared<Work>();
    work->answer = std::make_shared<const HqHistoryQueryKlineResponse>(*data);
    startWork(work, context);
}

void KLineTimeChartFactoryModel::startWork(const std::shared_ptr<Work> &work,
                                           const ChartDataRequestContext &context)
{
    // The bars are read on the worker, from a copy of the answer (it lives
    // only for the answer's call); the member's VOL periods and the
    // parameters of every indicator are read here, since only the main
    // thread may.
    KLineChartEntity &e = *m_entity;
    // Makes any list still on the worker out of date. If list 4 is out and this one becomes 5,
    // list 4 is dropped when it returns, even if it returns last.
    work->serial = ++m_workSerial;
    work->code = m_stockItem.securityCode();
    work->chartType = m_chartType;
    work->volumePeriods = KLineCommon::_memberVolumePeriods();
    work->isHKIndex = m_marketType == 0 && isIndexType();
    // An offset other than 0 means an older page that extends the chart; offset 0 replaces the
    // bars.
    work->placeBefore = context.offset != 0;
    if (work->placeBefore) {
        if (const QList<KLineChartRecordEntity> *held = e.recordsOf<KLineChartRecordEntity>())
            work->held = *held;
    }
    work->entity = e;
    // The parser gets the entity's settings without its bars; those to be kept travel in held.
    work->entity.records = QList<KLineChartRecordEntity>();
    QList<qint64> kinds{m_mainTechIdxType};
    kinds.append(*e.volCharts);
    for (const qint64 kind : std::as_const(kinds)) {
        // A type without a row is skipped here. That includes 8, which finishWork computes on the
        // live entity.
        if (const FactoryTechStep *step = factoryTechStep(kind))
            work->steps.append({step->step, QZPreferenceManager::sharePreferManager()->getTechPerferenceInfoByModelKey(
                                                QString::fromLatin1(step->modelKey))});
    }
    ++m_pendingWorks;
    std::weak_ptr<bool> alive = m_alive;
    // The worker may outlive the controller, so it posts through its own copy of the services and
    // does not reach through this.
    KLineTimeChartFactoryServices services = m_services;
    m_services.runInBackground([this, work, alive, services] {
        QList<KLineChartRecordEntity> records =
            work->minuteAnswer
                ? KLineCommon::_parseMinuteKlineDatas(work->minuteAnswer->data(), &work->entity,
                                                      work->isHKIndex, work->volumePeriods)
                : KLineCommon::_parseKlineTradeData(work->answer->data(), &work->entity,
                                                    work->isHKIndex, work->volumePeriods);
        work->answer.reset();
        work->minuteAnswer.reset();
        // Older bars go first: a page of 400 in front of 400 held gives 800. The join comes before
        // the indicators, so their calculation runs over the whole list and not over each page
        // apart.
        if (work->placeBefore)
            records.append(work->held);
        work->held.clear();
        // The size has to be read before the list is moved away on the next line.
        work->entity.count = records.size();
        work->entity.records = std::move(records);
        for (const auto &[step, model] : std::as_const(work->steps))
            step(work->entity, model, {}, 0);
        services.postToMain([this, work, alive] {
            const std::shared_ptr<bool> living = alive.lock();
            // The destructor runs on the main thread as this does, so the flag cannot change
            // between the test and the call.
            if (living && *living)
                finishWork(work);
        });
    });
}

void KLineTimeChartFactoryModel::finishWork(const std::shared_ptr<Work> &work)
{
    // Counted down before the tests below, since a list that is dropped has also ended.
    --m_pendingWorks;
    // Only the latest list, and only while that security and chart are shown.
    if (work->serial != m_workSerial || work->code != m_stockItem.securityCode() || work->chartType != m_chartType)
        return;
    KLineChartEntity &e = *m_entity;
    // Only the bars are taken from the worker's copy. Other fields of the live entity may have
    // changed meanwhile and keep their values.
    e.records = std::move(work->entity.records);
    e.count = e.recordCount();
    resetGate();
    // Minute pages are asked by offset, the next one past the bars taken.
    if (m_chartType >= 5)
        m_klineOffset += m_klineLimit;
    else
        m_klineOffset = 0;
    // Must follow the move of the records, because the forecast works on the live entity and needs
    // the new bars in it.
    if (m_mainTechIdxType == 8 || e.volCharts->contains(8))
        _calculateTechIndex(8, true);
    redraw();
    m_changeStock = false;
    m_changeKlineType = false;
}

void KLineTimeChartFactoryModel::didRecvMinKlineData(const HqHistoryQueryMinuteResponse *data,
                                                     const ChartDataRequestContext &context)
{
    // There is no test for an empty answer here, unlike for day bars: it passes through the worker
    // too, and finishWork then reopens the gate.
    if (!data || context.securityCode != m_stockItem.securityCode() || context.chartType != m_chartType ||
        m_chartType < 5)
        return;
    KLineChartEntity &e = *m_entity;
    e.volCharts = m_marketType == 0 && isIndexType() ? QList<qint64>{0} : m_volCharts;
    e.entityType = m_chartType;
    e.marketType = m_marketType;
    e.mainTechIdxType = m_mainTechIdxType;
    auto work = std::make_shared<Work>();
    work->minuteAnswer = std::make_shared<const HqHistoryQueryMinuteResponse>(*data);
    startWork(work, context);
}

void KLineTimeChartFactoryModel::receiveVolData(const google::protobuf::Any &data, int forVol)
{
    std::shared_ptr<google::protobuf::Message> answer;
    switch (forVol) {
    case 1:
        answer = std::make_shared<HqHistoryQueryMACDResponse>();
        break;
    case 2:
        answer = std::make_shared<HqHistoryQueryKDJResponse>();
        break;
    case 3:
        answer = std::make_shared<HqHistoryQueryRSIResponse>();
        break;
    default:
        return;
    }
    // Read into rows on the worker; the rows go onto the bars here, while the
    // security and chart they were asked for are still shown.
    auto packed = std::make_shared<google::protobuf::Any>(data);
    // No context comes with this answer, so the security and chart shown on arrival stand for it;
    // switching either while the worker reads drops the rows.
    const QString code = m_stockItem.securityCode();
    const qint64 chartType = m_chartType;
    ++m_pendingWorks;
    std::weak_ptr<bool> alive = m_alive;
    KLineTimeChartFactoryServices services = m_services;
    m_services.runInBackground([this, packed, answer, forVol, code, chartType, alive, services] {
        auto rows = std::make_shared<QVariantList>();
        // If the packed message is of another type than forVol names, UnpackTo fails, the rows
        // stay empty and nothing is applied.
        if (packed->UnpackTo(answer.get()))
            *rows = QZMessageMapper::dictionaryFromMessage(*answer).value(QStringLiteral("dataArray")).toList();
        services.postToMain([this, rows, forVol, code, chartType, alive] {
            const std::shared_ptr<bool> living = alive.lock();
            if (!living || !*living)
                return;
            // Comes after the test for life because it writes a member. There is no serial here,
            // so MACD and KDJ answers under way together are both applied.
            --m_pendingWorks;
            if (rows->isEmpty() || code != m_stockItem.securityCode() || chartType != m_chartType)
                return;
            KLineCommon::_refreshKlineVolChartData(*rows, m_entity.get(), m_chartType, forVol);
            m_volChartOffset = 0;
            redraw();
        });
    });
}

// ---- Indicators ---------------------------------------------------------------------------------

void KLineTimeChartFactoryModel::_calculateTechIndex(qint64 type, bool forced)
{
    // Type 0 comes with the bars and 7 has no calculation here; 8 is let through to the forecast.
    if (m_chartType < 2 || m_entity->recordCount() == 0 || type == 0 || type == 7 || type < 0 || type > 17)
        return;
    if (type == 8 && !factoryForecastInsideDay(*m_entity)) {
        // Past the day's buckets: no forecast, VOLV as it stands.
        const QZTechIndexVOLVModel volv = QZPreferenceManager::sharePreferManager()
                                              ->getTechPerferenceInfoByModelKey(QStringLiteral("VOLV"))
                                              .value<QZTechIndexVOLVModel>();
        // Does not redraw by itself; finishWork and techIdxPreferencesChange do so after the call.
        KLineCommon::_calculateVOLVMAData(m_entity.get(), 0, volv.movingAvgPeriod1(), volv.movingAvgPeriod2(),
                                          volv.movingAvgPeriod3());
        return;
    }
    std::weak_ptr<bool> alive = m_alive;
    // The callback can be called after this function has returned, so it checks that the
    // controller still exists before it redraws.
    KLineCommon::_calculateTechIndex(type, m_entity.get(), forced, [this, alive] {
        const std::shared_ptr<bool> living = alive.lock();
        if (living && *living)
            redraw();
    });
}

void KLineTimeChartFactoryModel::techIdxPreferencesChange(qint64 type)
{
    _calculateTechIndex(type, true);
    redraw();
}

void KLineTimeChartFactoryModel::klineChartSelectPreVolType(const QList<qint64> &chartVolCharts, qint64 newType)
{
    m_volCharts = chartVolCharts;
    _calculateTechIndex(newType, false);
    // Stored as a list of variants under the key setIsMarketKline reads, so a later chart opens
    // with the same panes.
    m_services.setPreference(QVariant::fromValue(QVariantList(m_volCharts.cbegin(), m_volCharts.cend())),
                             QStringLiteral("QZKLineTechIdxTypes"));
}

std::optional<bool> KLineTimeChartFactoryModel::toggleCrossCurveLine()
{
    if (!m_allowCrossCurveLine)
        return std::nullopt;
    // A preference never stored reads as false, so the first double click turns the cross-hair on
    // and answers true.
    const bool show = !preference(QStringLiteral("QZShowCrossCurveLine")).toBool();
    m_services.setPreference(show, QStringLiteral("QZShowCrossCurveLine"));
    return show;
}

void KLineTimeChartFactoryModel::redraw()
{
    // Calling an empty std::function throws, and an owner may not have set onRedraw yet.
    if (onRedraw)
        onRedraw();
}

} // namespace qz
