/*
 * Answers two quote requests built from minute data: the minute line of a chosen day, and the
 * current day's minutes with a running net money flow. The current trade date is served by
 * SandboxTimeShare, earlier days by the chart history. The calculations are static and depend on
 * the market, instant and tape handed to them; the handlers fetch these from the broker for each
 * query.
 */
#include "sandbox/SandboxDayMinutes.h"

#include "sandbox/SandboxBroker.h"
#include "sandbox/SandboxChartHistory.h"
#include "sandbox/SandboxDayTape.h"
#include "sandbox/SandboxFundFlow.h"
#include "sandbox/SandboxMarket.h"
#include "sandbox/SandboxMarketClock.h"
#include "sandbox/SandboxQueryHandler.h"
#include "sandbox/SandboxTimeShare.h"

#include "BlockFundFlowMessages.pb.h"
#include "ChartTickBrokerMessages.pb.h"
#include "PBEnvelope.pb.h"

#include <QHashFunctions>

#include <cmath>
#include <string>

namespace {

// Turns a minute of the day into four digits, zero-padded: 570 becomes "0930". capitalFlow reads
// the same form back.
QString sandboxDayMinutesHhmm(int minute)
{
    return QStringLiteral("%1%2").arg(minute / 60, 2, 10, QLatin1Char('0')).arg(minute % 60, 2, 10, QLatin1Char('0'));
}


} // namespace

SandboxDayMinutes *SandboxDayMinutes::install(SandboxBroker *broker)
{
    if (!broker)
        return nullptr;
    SandboxMarketClock::of(broker);
    auto *minutes = broker->findChild<SandboxDayMinutes *>(QString(), Qt::FindDirectChildrenOnly);
    if (!minutes) {
        minutes = new SandboxDayMinutes(broker);
        minutes->installHandlers();
    }
    return minutes;
}

SandboxDayMinutes::SandboxDayMinutes(SandboxBroker *broker) : QObject(broker), m_broker(broker) {}

std::optional<HqMinuteLineDataResponse> SandboxDayMinutes::pastDay(const SandboxMarket &market, const QString &code,
                                                                   const QString &klineDate, qint64 msecsSinceEpoch,
                                                                   const SandboxDayTape *tape)
{
    const SandboxSecurity *security = market.security(code);
    const QDate day = QDate::fromString(klineDate, QStringLiteral("yyyy-MM-dd"));
    // Only an unknown security or an unreadable date gives nullopt. A valid date that was no trade
    // day gets an empty answer further down.
    if (!security || !day.isValid())
        return std::nullopt;
    // The comparison uses the security's own trade date at that instant, not the calendar day.
    // Only this branch uses the tape.
    if (day == SandboxChartHistory::tradeDate(*security, msecsSinceEpoch))
        return SandboxTimeShare::minutes(market, code, msecsSinceEpoch, false, QStringLiteral("1"), tape);

    HqMinuteLineDataResponse answer;
    const QList<SandboxChartHistory::Bar> days =
        SandboxChartHistory::bars(market, *security, 2, 0, msecsSinceEpoch);
    qsizetype index = -1;
    // Bars run from oldest to newest, so the search starts at the recent end and stops at the
    // first earlier day. Asking for a Sunday ends at Friday's bar without a match.
    for (qsizetype i = days.size() - 1; i >= 0; --i) {
        if (days[i].day == day) {
            index = i;
            break;
        }
        if (days[i].day < day)
            break;
    }
    if (index < 0)
        return answer;
    answer.set_precloseprice(SandboxMarket::priceText(days[index].preClose, security->decimals).toStdString());
    // Counts trade days back from the newest bar, not calendar days: index 247 of 250 bars gives
    // 2. minuteBars takes its day in this form.
    const int dayOffset = int(days.size() - 1 - index);
    // The previous close is already set, so a day too old for minutes, or a gap day, still returns
    // that price, just without rows.
    if (dayOffset >= SandboxChartHistory::kMinuteDays || isGapDay(day))
        return answer;
    for (const SandboxChartHistory::Bar &minute :
         SandboxChartHistory::minuteBars(market, *security, 5, 0, msecsSinceEpoch, dayOffset, 1)) {
        HqMinuteLineDataVO *row = answer.add_data();
        row->set_klinedatetime(sandboxDayMinutesHhmm(minute.minute).toStdString());
        row->set_price(SandboxMarket::priceText(minute.close, security->decimals).toStdString());
        row->set_volume(std::to_string(minute.volume));
        row->set_turnover(std::to_string(std::llround(minute.turnover)));
        row->set_timestamp(std::to_string(minute.timestamp));
    }
    return answer;
}

std::optional<HqPublicQueryFundFlowMinuteResponse> SandboxDayMinutes::capitalFlow(const SandboxMarket &market,
                                                                                  const QString &code,
                                                                                  qint64 msecsSinceEpoch,
                                                                                  const SandboxDayTape *tape)
{
    // The same minute line as for the current day in pastDay, so prices and previous close agree
    // between the two requests.
    const std::optional<HqMinuteLineDataResponse> today =
        SandboxTimeShare::minutes(market, code, msecsSinceEpoch, false, QStringLiteral("1"), tape);
    if (!today)
        return std::nullopt;
    HqPublicQueryFundFlowMinuteResponse answer;
    *answer.mutable_data() = today->data();
    answer.set_precloseprice(today->precloseprice());
    int flows = today->data_size();
    // This one code gets fewer flow rows than price rows. The lower bound of 0 matters early in
    // the day, when fewer than kShortFlowMissing minutes exist.
    if (code == QLatin1String(kShortFlowCode))
        flows = std::max(0, flows - kShortFlowMissing);
    // The running net of the day's classified trades, as the distribution
    // (10030) counts them; none without a tape.
    const SandboxSecurity *security = market.security(code);
    // With an empty map each lookup below yields 0, so the flow rows are still sent, all with "0".
    const QMap<int, double> net =
        tape && security ? SandboxFundFlow::netByMinute(*tape, *security) : QMap<int, double>();
    double flow = 0;
    for (int k = 0; k < flows; ++k) {
        const HqMinuteLineDataVO &minute = today->data(k);
        const QString hhmm = QString::fromStdString(minute.klinedatetime());
        // "0931" becomes 9 * 60 + 31 = 571, the key of the map. A minute without classified trades
        // adds 0, so its row repeats the sum so far.
        flow += net.value(hhmm.left(2).toInt() * 60 + hhmm.mid(2, 2).toInt());
        HqFundFlowMinuteLineDataVO *row = answer.add_flowdata();
        row->set_datetime(minute.klinedatetime());
        // Rounding touches only the text; flow keeps its fractions, so errors do not add up. Two
        // minutes of 0.4 are written as "0" and then "1".
        row->set_fundflow(std::to_string(std::llround(flow)));
    }
    return answer;
}

void SandboxDayMinutes::installHandlers()
{
    sandboxAnswerQueries<HqHistoryQueryMinuteHistoryRequest>(
        m_broker, SandboxChannel::Quote, kHistoryRequest, kHistoryResponse,
        [](SandboxBroker &broker, const HqHistoryQueryMinuteHistoryRequest &query) {
            return pastDay(broker.market(), QString::fromStdString(query.securitycode()),
                           QString::fromStdString(query.klinedate()),
                           SandboxMarketClock::of(&broker)->currentMSecsSinceEpoch(), SandboxDayTape::of(&broker));
        });
    sandboxAnswerQueries<HqPublicQueryFundFlowMinuteRequest>(
        m_broker, SandboxChannel::Quote, kCapitalRequest, kCapitalResponse,
        [](SandboxBroker &broker, const HqPublicQueryFundFlowMinuteRequest &query) {
            return capitalFlow(broker.market(), QString::fromStdString(query.securitycode()),
                               SandboxMarketClock::of(&broker)->currentMSecsSinceEpoch(),
                               SandboxDayTape::of(&broker));
        });
}
