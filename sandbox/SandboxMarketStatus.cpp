/*
 * Builds the quote server's answers for the index lists and the markets' trading phases, and
 * registers them as request handlers on a broker. Each request is answered afresh from the
 * broker's market and clock, so the object itself holds no quotes, only a guarded pointer to its
 * broker. Both list builders fill their rows through the same helpers, which turn integer quotes
 * into the text fields the messages carry. install() must have run on a broker before it can give
 * these answers.
 */
#include "sandbox/SandboxMarketStatus.h"

#include "sandbox/SandboxBroker.h"
#include "sandbox/SandboxMarket.h"
#include "sandbox/SandboxMarketClock.h"

#include "BasicReferenceDataMessages.pb.h"
#include "PBEnvelope.pb.h"
#include "QuoteSnapshotMessages.pb.h"

#include <cmath>

namespace {

// The answers carry their own numbers, distinct from the request numbers 63 and 45 in the header.
constexpr int kSandboxIndexListResponse = 52;
constexpr int kSandboxTradeStatusResponse = 31;

void sandboxMarketStatusFill(HqIndexSimpleDataVO *row, const QString &code, const QString &name,
                             const QString &dataType, qint64 last, qint64 preClose)
{
    const qint64 change = last - preClose;
    // A previous close of zero gives 0 percent instead of a division by zero. With last 20100000
    // and preClose 20000000 the change is 100000 and the percentage text "0.50".
    const double percent = preClose ? change * 100.0 / double(preClose) : 0;
    row->set_securitycode(code.toStdString());
    row->set_name(name.toStdString());
    row->set_datatype(dataType.toStdString());
    row->set_lastprice(SandboxMarket::priceText(last, 2).toStdString());
    row->set_highandlow(SandboxMarket::priceText(change, 2).toStdString());
    row->set_highandlowlimited(QString::number(percent, 'f', 2).toStdString());
}

bool sandboxMarketStatusIndex(const SandboxMarket &market, const char *code, const char *name,
                              HqIndexSimpleDataVO *row)
{
    // The row takes its code and data type from the quote found, but its name from the caller, as
    // UTF-8 because the names are Chinese literals.
    const std::optional<SandboxQuote> quote = market.quote(QLatin1String(code));
    // Callers add the row before this lookup, so a missing quote leaves an empty row in the list
    // and the later rows keep their places.
    if (!quote)
        return false;
    sandboxMarketStatusFill(row, quote->securityCode, QString::fromUtf8(name), quote->dataType,
                            quote->last, quote->preClose);
    return true;
}

void sandboxMarketStatusPhase(TradeStatusTypeVo *vo, SandboxMarketClock::Phase phase)
{
    // The enum's number goes out as text, Trading as "3", so renumbering Phase would change what
    // clients receive.
    vo->set_code(std::to_string(static_cast<int>(phase)));
    vo->set_description(SandboxMarketClock::description(phase).toStdString());
}

} // namespace

SandboxMarketStatus *SandboxMarketStatus::install(SandboxBroker *broker)
{
    if (!broker)
        return nullptr;
    SandboxMarketClock::of(broker);
    // The status object is a direct child of its broker, so a repeated call finds the first one
    // and the handlers are registered once per object.
    auto *status = broker->findChild<SandboxMarketStatus *>(QString(), Qt::FindDirectChildrenOnly);
    if (!status) {
        status = new SandboxMarketStatus(broker);
        status->installHandlers();
    }
    return status;
}

SandboxMarketStatus::SandboxMarketStatus(SandboxBroker *broker) : QObject(broker), m_broker(broker) {}

// Quotes count thousandths of a point: an index at 20000000 and a future at 20035000 give -35.
// llround takes halves away from zero, so a gap of 500 becomes 1.
int SandboxMarketStatus::premiumOrDiscount(const SandboxQuote &index, const SandboxQuote &future)
{
    // In whole points; a premium (negative) puts the future above the index.
    return int(std::llround(double(index.last - future.last) / 1000.0));
}

HqIndexSimpleDataListResponse SandboxMarketStatus::indexLists(const SandboxMarket &market)
{
    HqIndexSimpleDataListResponse answer;
    sandboxMarketStatusIndex(market, "HSI.HK", "恒生指数", answer.add_hklist());
    sandboxMarketStatusIndex(market, "HSCEI.HK", "国企指数", answer.add_hklist());
    const std::optional<SandboxQuote> hsi = market.quote(QLatin1String(kIndexFutureIndexCode));
    const std::optional<SandboxQuote> future = market.quote(QLatin1String(kIndexFutureCode));
    // The future's row needs both quotes, since its premium is measured against the index. If
    // either is missing no row is added and the Hong Kong list has two.
    if (hsi && future) {
        HqIndexSimpleDataVO *row = answer.add_hklist();
        sandboxMarketStatusFill(row, QLatin1String(kIndexFutureCode), QStringLiteral("恒指期货"),
                                QLatin1String(kIndexFutureDataType), future->last, future->preClose);
        row->set_premiumordiscount(std::to_string(premiumOrDiscount(*hsi, *future)));
    }
    sandboxMarketStatusIndex(market, "000001.SH", "上证指数", answer.add_asharelist());
    sandboxMarketStatusIndex(market, "399001.SZ", "深证成指", answer.add_asharelist());
    sandboxMarketStatusIndex(market, "000300.SH", "沪深300", answer.add_asharelist());
    sandboxMarketStatusIndex(market, "IXIC", "纳斯达克", answer.add_uslist());
    sandboxMarketStatusIndex(market, "DJI", "道琼斯", answer.add_uslist());
    sandboxMarketStatusIndex(market, "GSPC", "标普500", answer.add_uslist());
    return answer;
}

HqIndexSimpleDataListResponse SandboxMarketStatus::legacyIndexLists(const SandboxMarket &market)
{
    // Starts from the current lists so that the A-share and US rows stay the same in both answers;
    // only the Hong Kong list is emptied and rebuilt, which drops the future.
    HqIndexSimpleDataListResponse answer = indexLists(market);
    answer.clear_hklist();
    sandboxMarketStatusIndex(market, "HSI.HK", "恒生指数", answer.add_hklist());
    sandboxMarketStatusIndex(market, "HSCEI.HK", "国企指数", answer.add_hklist());
    sandboxMarketStatusIndex(market, "HSCCI.HK", "红筹指数", answer.add_hklist());
    // The dashboards' index tiles find their third indexes here by code; the
    // older Hong Kong page takes its list by place, so that one stays three.
    sandboxMarketStatusIndex(market, "399006.SZ", "创业板指", answer.add_asharelist());
    sandboxMarketStatusIndex(market, "QQQ", "纳斯达克100", answer.add_uslist());
    return answer;
}

HqPublicQuerySimpleResponse SandboxMarketStatus::tradeStatus(const SandboxMarketClock &clock)
{
    HqPublicQuerySimpleResponse answer;
    HqTradeStatusVo *data = answer.mutable_data();
    sandboxMarketStatusPhase(data->mutable_tradestatushk(),
                             clock.phase(SandboxMarketClock::Market::HongKong));
    sandboxMarketStatusPhase(data->mutable_tradestatusus(), clock.phase(SandboxMarketClock::Market::US));
    sandboxMarketStatusPhase(data->mutable_tradestatusashare(),
                             clock.phase(SandboxMarketClock::Market::AShare));
    return answer;
}

void SandboxMarketStatus::installHandlers()
{
    // The handlers capture a guarded pointer, which turns null once the broker is destroyed; they
    // then return without filling the response.
    QPointer<SandboxBroker> broker = m_broker;
    m_broker->setRequestHandler(
        SandboxChannel::Quote, kIndexRequest,
        [broker](SandboxConnection &, const PBRequest &request, PBResponse *response) {
            if (!broker)
                return;
            HqRealTimeQueryAllIndexInfoRequest m;
            // A payload that does not unpack as this message counts as unversioned too, and gets
            // the older lists rather than an error.
            const bool versioned = request.payload().UnpackTo(&m) && !m.apiversion().empty();
            SandboxBroker::answerOk(response, kSandboxIndexListResponse,
                                    versioned ? indexLists(broker->market()) : legacyIndexLists(broker->market()));
        });
    m_broker->setRequestHandler(
        SandboxChannel::Quote, kTradeStatusRequest,
        [broker](SandboxConnection &, const PBRequest &, PBResponse *response) {
            if (!broker)
                return;
            SandboxBroker::answerOk(response, kSandboxTradeStatusResponse,
                                  tradeStatus(*SandboxMarketClock::of(broker.data())));
        });
}
