/*
 * Serves the quote channel's reference lists: warrant issuers, blocks, brokers, code table
 * changes, pre-IPO codes and whether the day is a trading day. The install function attaches one
 * service object to the broker and registers the request handlers, which build each answer when
 * asked, from fixed tables or from the broker's current market and clock. The issuers are also
 * given over HTTP, from the same table. A broker's names follow from its seat number alone, so the
 * full list, the pre-IPO list and the single lookup agree.
 */
#include "sandbox/SandboxReferenceData.h"

#include "sandbox/SandboxHKBlocks.h"
#include "sandbox/SandboxUSAShareLists.h"

#include "platform/QZClock.h"
#include "sandbox/SandboxMarketClock.h"
#include "sandbox/SandboxBroker.h"
#include "sandbox/SandboxCodeTable.h"
#include "sandbox/SandboxHttpServer.h"
#include "sandbox/SandboxMarket.h"
#include "sandbox/SandboxTradingCalendar.h"

#include "BasicReferenceDataMessages.pb.h"
#include "BlockFundFlowMessages.pb.h"
#include "PBEnvelope.pb.h"
#include "WarrantMessages.pb.h"

#include <QDateTime>
#include <QJsonArray>
#include <QJsonObject>
#include <QSet>
#include <QTimeZone>

#include <algorithm>
#include <array>

namespace {

// Plain UTF-8 pointers let the table be constexpr. Protobuf setters take these bytes as they are,
// while the JSON answer has to decode them with fromUtf8.
struct SandboxReferenceDataIssuer
{
    const char *code;
    const char *shortName;
    const char *shortNameTd;
    const char *fullName;
    const char *fullNameTd;
    const char *enName;
};

// Feeds both the quote request and the HTTP route, so an issuer added here appears in both.
constexpr std::array<SandboxReferenceDataIssuer, 3> kSandboxReferenceDataIssuers = {{
    {"SB", "沙盒", "沙盒", "沙盒证券有限公司", "沙盒證券有限公司", "SANDBOX SECURITIES"},
    {"HQ", "环球", "環球", "环球沙盒银行", "環球沙盒銀行", "GLOBAL SANDBOX BANK"},
    {"JX", "金信", "金信", "金信演示投资", "金信演示投資", "JINXIN DEMO INVESTMENT"},
}};

// A firm has no number of its own: its position in the table below is the number, so reordering
// the rows renames the seats.
struct SandboxReferenceDataFirm
{
    const char *name;
    const char *nameTd;
    const char *nameEn;
    const char *cnSpellAbbr;
    const char *cnSpell;
};

// Seat numbers belong to firms by their first digit.
constexpr std::array<SandboxReferenceDataFirm, 10> kSandboxReferenceDataFirms = {{
    {"零号证券", "零號證券", "ZERO SECURITIES", "LHZQ", "LINGHAOZHENGQUAN"},
    {"沙盒证券", "沙盒證券", "SANDBOX SECURITIES", "SHZQ", "SHAHEZHENGQUAN"},
    {"环球沙盒", "環球沙盒", "GLOBAL SANDBOX", "HQSH", "HUANQIUSHAHE"},
    {"金信演示", "金信演示", "JINXIN DEMO", "JXYS", "JINXINYANSHI"},
    {"东方样例", "東方樣例", "EASTERN SAMPLE", "DFYL", "DONGFANGYANGLI"},
    {"南山测试", "南山測試", "NANSHAN TEST", "NSCS", "NANSHANCESHI"},
    {"北辰模拟", "北辰模擬", "BEICHEN SIMULATION", "BCMN", "BEICHENMONI"},
    {"海港演练", "海港演練", "HARBOUR DRILL", "HGYL", "HAIGANGYANLIAN"},
    {"天星示范", "天星示範", "TIANXING SHOWCASE", "TXSF", "TIANXINGSHIFAN"},
    {"明光实验", "明光實驗", "MINGGUANG LAB", "MGSY", "MINGGUANGSHIYAN"},
}};

// An index into the table above: the seats of this firm, such as 1234, make up the pre-IPO broker
// list.
constexpr int kSandboxReferenceDataPreIpoFirm = 1;

HqBasicDataQueryCurrentSehkEpVo sandboxReferenceDataBroker(int seat)
{
    // Seat 1234 gives 1234 / 1000 = 1, the second row, and seat 42 gives 0, the first. The
    // remainder keeps larger seats inside the ten rows, so 12345 lands on row 2. The table must
    // therefore keep ten rows, and a seat must not be negative.
    const SandboxReferenceDataFirm &firm = kSandboxReferenceDataFirms[size_t((seat / 1000) % 10)];
    HqBasicDataQueryCurrentSehkEpVo broker;
    // Padded to four digits: seat 42 is sent as "0042".
    broker.set_code(QStringLiteral("%1").arg(seat, 4, 10, QLatin1Char('0')).toStdString());
    broker.set_name(firm.name);
    broker.set_nametd(firm.nameTd);
    broker.set_nameen(firm.nameEn);
    broker.set_cnspellabbr(firm.cnSpellAbbr);
    broker.set_cnspell(firm.cnSpell);
    // The same digit as the row above, so seats of one firm share a broker code: 1234 and 1700
    // both get "B1".
    broker.set_brokercode(QStringLiteral("B%1").arg((seat / 1000) % 10).toStdString());
    return broker;
}

// The seats that appear in the Hong Kong broker queues over the next few
// moves of the market. A queue is drawn from the step count alone, so the
// steps ahead are read without moving a copy of the whole market.
QList<int> sandboxReferenceDataSeats(const SandboxMarket &market)
{
    // A set, because the same seat can stand in many queues and on both sides.
    QSet<int> seats;
    // Looking ahead lets a list fetched now also name seats that turn up shortly afterwards. Each
    // round walks all securities, so a larger count makes every broker request dearer.
    for (int step = 0; step < 8; ++step) {
        for (const SandboxSecurity &security : market.securities()) {
            const std::optional<SandboxMarket::BrokerQueue> queue =
                market.brokerQueueAhead(security.securityCode, step);
            // Securities without a broker queue are passed over.
            if (!queue)
                continue;
            for (const QList<SandboxMarket::BrokerItem> *side : {&queue->bids, &queue->asks})
                for (const SandboxMarket::BrokerItem &item : *side)
                    if (item.type != QLatin1String("S") && item.item > 0)
                        seats.insert(item.item);
        }
    }
    // The set's order is not stable, so the seats are sorted to give the same list for the same
    // market state.
    QList<int> sorted(seats.begin(), seats.end());
    std::sort(sorted.begin(), sorted.end());
    return sorted;
}

QString sandboxReferenceDataTradingDay(qint64 msecs, SandboxTradingCalendar::Market market)
{
    // The date has to be taken in the market's own zone, as one moment can fall on two days: 01:00
    // on Tuesday in Hong Kong is still Monday in New York.
    const QDateTime local = SandboxMarketClock::marketTime(market, msecs);
    return SandboxTradingCalendar::isTradingDay(market, local.date()) ? QStringLiteral("1")
                                                                      : QStringLiteral("0");
}

} // namespace

// May be called again for the same broker: the existing service is found and returned, and its
// handlers are not registered a second time. A null broker gives nullptr.
SandboxReferenceData *SandboxReferenceData::install(SandboxBroker *broker)
{
    if (!broker)
        return nullptr;
    // Comes first because the service keeps this table to answer the code change request.
    SandboxCodeTable *table = SandboxCodeTable::install(broker);
    SandboxReferenceData *data = of(broker);
    if (!data) {
        data = new SandboxReferenceData(broker, table);
        data->installHandlers();
    }
    // Stands outside the branch above, so a server that the broker gains after the first call gets
    // its route on the next one. The route captures nothing and does not depend on the service's
    // lifetime.
    if (SandboxHttpServer *server = broker->httpServer()) {
        server->addRoute(QLatin1String(kWarrantIssuerPath), SandboxHttpRequest::Method::Get,
                         SandboxHttpServer::Signing::None, [](const SandboxHttpRequest &) {
                             QJsonArray model;
                             for (const SandboxReferenceDataIssuer &i : kSandboxReferenceDataIssuers)
                                 model.append(QJsonObject{
                                     {QStringLiteral("code"), QString::fromUtf8(i.code)},
                                     {QStringLiteral("shortName"), QString::fromUtf8(i.shortName)},
                                     {QStringLiteral("shortNameTd"), QString::fromUtf8(i.shortNameTd)},
                                     {QStringLiteral("fullName"), QString::fromUtf8(i.fullName)},
                                     {QStringLiteral("fullNameTd"), QString::fromUtf8(i.fullNameTd)},
                                     {QStringLiteral("enName"), QString::fromUtf8(i.enName)}});
                             return SandboxHttpAnswer::ok(QJsonObject{{QStringLiteral("model"), model}});
                         });
    }
    return data;
}

SandboxReferenceData *SandboxReferenceData::of(const SandboxBroker *broker)
{
    // The service is found by its type among the broker's direct children, so no separate registry
    // is needed; nullptr means it has not been installed.
    return broker ? broker->findChild<SandboxReferenceData *>(QString(), Qt::FindDirectChildrenOnly)
                  : nullptr;
}

// Making the broker the parent ties the service's lifetime to it and is also what lets the lookup
// above find it.
SandboxReferenceData::SandboxReferenceData(SandboxBroker *broker, SandboxCodeTable *codeTable)
    : QObject(broker), m_broker(broker), m_codeTable(codeTable)
{
}

SandboxReferenceData::~SandboxReferenceData() = default;

QList<HqWarrantIssuerVO> SandboxReferenceData::warrantIssuers()
{
    QList<HqWarrantIssuerVO> issuers;
    for (const SandboxReferenceDataIssuer &i : kSandboxReferenceDataIssuers) {
        HqWarrantIssuerVO issuer;
        issuer.set_code(i.code);
        issuer.set_shortname(i.shortName);
        issuer.set_shortnametd(i.shortNameTd);
        issuer.set_fullname(i.fullName);
        issuer.set_fullnametd(i.fullNameTd);
        issuer.set_enname(i.enName);
        issuers.append(issuer);
    }
    return issuers;
}

QList<HqBlockInfoTempDataVO> SandboxReferenceData::blockGroups()
{
    QList<HqBlockInfoTempDataVO> groups;
    // A type without blocks still gets its group, with an empty list. The entries here carry the
    // type stored in the block.
    for (const char *type : {SandboxHKBlocks::kIndustryType, SandboxHKBlocks::kConceptType}) {
        HqBlockInfoTempDataVO group;
        group.set_datatype(type);
        for (const SandboxHKBlocks::Block &block : SandboxHKBlocks::blocksOfType(QString::fromLatin1(type))) {
            HqBlockInfoDataVO *entry = group.add_data();
            entry->set_datatype(block.dataType.toStdString());
            entry->set_securitycode(block.securityCode.toStdString());
            entry->set_industryname(block.industryName.toStdString());
            entry->set_cnspellabbr(block.cnSpellAbbr.toStdString());
        }
        groups.append(group);
    }
    // These groups follow in the order written here, and their entries take the type from the loop
    // instead of from the block.
    for (const char *type : {"20006", "20007", "30006", "30007"}) {
        HqBlockInfoTempDataVO group;
        group.set_datatype(type);
        for (const SandboxUSAShareLists::Block &block : SandboxUSAShareLists::blocksOfType(QString::fromLatin1(type))) {
            HqBlockInfoDataVO *entry = group.add_data();
            entry->set_datatype(type);
            entry->set_securitycode(block.securityCode.toStdString());
            entry->set_industryname(block.industryName.toStdString());
            entry->set_cnspellabbr(block.cnSpellAbbr.toStdString());
        }
        groups.append(group);
    }
    return groups;
}

// The list depends on the market's current step, so two requests may get different brokers once
// the market has moved.
QList<HqBasicDataQueryCurrentSehkEpVo> SandboxReferenceData::brokers(const SandboxMarket &market)
{
    QList<HqBasicDataQueryCurrentSehkEpVo> list;
    for (const int seat : sandboxReferenceDataSeats(market))
        list.append(sandboxReferenceDataBroker(seat));
    return list;
}

// Does not check that the seat stands in a queue: a number that is not negative gets an entry,
// named after its firm.
HqBasicDataQueryCurrentSehkEpVo SandboxReferenceData::broker(int seat)
{
    return sandboxReferenceDataBroker(seat);
}

bool SandboxReferenceData::isPreIpoSeat(int seat)
{
    // The same digit rule as for the names: 1234 and 11500 belong to the firm, 2100 does not.
    return (seat / 1000) % 10 == kSandboxReferenceDataPreIpoFirm;
}

QList<HqBasicDataQueryCurrentSehkEpVo>
SandboxReferenceData::preIpoBrokers(const SandboxMarket &market)
{
    QList<HqBasicDataQueryCurrentSehkEpVo> list;
    // Filters the same seats that brokers() lists, so at one market state this is a subset of that
    // list in the same ascending order.
    for (const int seat : sandboxReferenceDataSeats(market))
        if (isPreIpoSeat(seat))
            list.append(sandboxReferenceDataBroker(seat));
    return list;
}

// Tells "1" or "0" for each of the three markets. The date is worked out per market, so the flags
// can refer to different calendar days.
HqTradeDateVo SandboxReferenceData::tradeDate(qint64 msecsSinceEpoch)
{
    HqTradeDateVo vo;
    using Market = SandboxTradingCalendar::Market;
    vo.set_istradedatehk(
        sandboxReferenceDataTradingDay(msecsSinceEpoch, Market::HongKong).toStdString());
    vo.set_istradedateus(sandboxReferenceDataTradingDay(msecsSinceEpoch, Market::US).toStdString());
    vo.set_istradedateashare(
        sandboxReferenceDataTradingDay(msecsSinceEpoch, Market::AShare).toStdString());
    return vo;
}

void SandboxReferenceData::installHandlers()
{
    // Used without a check: install calls this right after constructing the service with a broker
    // that is not null.
    SandboxBroker *broker = m_broker.data();
    const SandboxChannel quote = SandboxChannel::Quote;
    // The handlers are held by the broker, not by this object, so they keep a weak pointer and
    // test it on each request.
    QPointer<SandboxReferenceData> self(this);

    broker->setRequestHandler(quote, 126, [](SandboxConnection &, const PBRequest &,
                                             PBResponse *response) {
        HqPublicQueryWarrantIssuerListResponse answer;
        for (const HqWarrantIssuerVO &issuer : warrantIssuers())
            *answer.add_data() = issuer;
        SandboxBroker::answerOk(response, 108, answer);
    });
    broker->setRequestHandler(quote, 10022, [](SandboxConnection &, const PBRequest &,
                                               PBResponse *response) {
        HqPublicQueryBlockInfoResponse answer;
        for (const HqBlockInfoTempDataVO &group : blockGroups())
            *answer.add_data() = group;
        SandboxBroker::answerOk(response, 82, answer);
    });
    broker->setRequestHandler(quote, 10028, [self](SandboxConnection &, const PBRequest &request,
                                                   PBResponse *response) {
        HqPublicQuerySecurityChangeRequest query;
        // The service is tested before the query is unpacked; either failure gets the
        // bad-parameters code, and no payload is set.
        if (!self || !request.payload().UnpackTo(&query)) {
            response->set_responsecode(SandboxBroker::kCodeBadParameters);
            response->set_responsemsg("参数错误");
            return;
        }
        HqPublicQuerySecurityChangeResponse answer;
        // The current version goes out beside the changes, while the version in the query selects
        // which changes are told.
        answer.set_version(self->m_codeTable->version().toStdString());
        answer.set_changes(
            self->m_codeTable->changesSince(QString::fromStdString(query.version())).toStdString());
        SandboxBroker::answerOk(response, 87, answer);
    });
    broker->setRequestHandler(quote, 10043, [self](SandboxConnection &, const PBRequest &,
                                                   PBResponse *response) {
        HqPublicQueryPreIpoListResponse answer;
        // With the service gone or the list empty the answer is still a success, only without
        // codes. as_const keeps the loop from detaching the shared list.
        if (self)
            for (const QString &code : std::as_const(self->m_preIpoList))
                answer.add_securitycode(code.toStdString());
        SandboxBroker::answerOk(response, 109, answer);
    });
    // Makes the handler for both broker requests, which differ only in the list they take. The
    // flag is captured by value because the handler outlives this call.
    const auto brokerList = [self](bool preIpo) {
        return [self, preIpo](SandboxConnection &, const PBRequest &, PBResponse *response) {
            HqBasicDataQueryCurrentSehkEpResponse answer;
            if (self && self->m_broker) {
                const SandboxMarket &market = self->m_broker->market();
                // Both functions return a list by value, and the loop keeps that temporary alive
                // until it ends.
                for (const auto &entry : preIpo ? preIpoBrokers(market) : brokers(market))
                    *answer.add_data() = entry;
            }
            // Reached in either case, so a missing broker gives an empty list and not an error.
            SandboxBroker::answerOk(response, 53, answer);
        };
    };
    broker->setRequestHandler(quote, 80, brokerList(false));
    broker->setRequestHandler(quote, 10042, brokerList(true));
    // This request needs the broker's clock but nothing of the service, so it watches the broker
    // alone. If the broker is gone, the shared clock stands in.
    QPointer<SandboxBroker> clockOwner(broker);
    broker->setRequestHandler(quote, 10013, [clockOwner](SandboxConnection &, const PBRequest &,
                                                         PBResponse *response) {
        HqPublicQueryTradeDateResponse answer;
        // The market clock's day, as the quotes and minutes have it.
        *answer.mutable_data() = tradeDate(clockOwner ? SandboxMarketClock::of(clockOwner.data())->currentMSecsSinceEpoch()
                                                      : QZClock::shared()->currentMSecsSinceEpoch());
        SandboxBroker::answerOk(response, 71, answer);
    });
}
