#include "sandbox/SandboxHotTiles.h"

#include "sandbox/SandboxBroker.h"
#include "sandbox/SandboxDayTape.h"
#include "sandbox/SandboxFundFlow.h"
#include "sandbox/SandboxHKBlocks.h"
#include "sandbox/SandboxHKBoards.h"
#include "sandbox/SandboxMarket.h"
#include "sandbox/SandboxQueryHandler.h"
#include "sandbox/SandboxUSAShareLists.h"

#include "BlockFundFlowMessages.pb.h"
#include "MarketListMessages.pb.h"
#include "QuoteSnapshotMessages.pb.h"

#include <algorithm>

namespace {

double hotTilesPercent(const SandboxMarket &market, const QString &code)
{
    const std::optional<SandboxQuote> q = market.quote(code);
    if (!q || q->preClose <= 0)
        return 0;
    return double(q->last - q->preClose) * 100.0 / double(q->preClose);
}

QString hotTilesPercentText(double percent)
{
    return QString::asprintf("%.2f", percent);
}

QList<const SandboxSecurity *> hotTilesStocks(const SandboxMarket &market, int digit)
{
    if (digit == 1)
        return SandboxHKBoards::members(market, SandboxHKBoards::Board::Main);
    if (digit == 2)
        return SandboxUSAShareLists::usMembers(market, SandboxUSAShareLists::UsList::All);
    if (digit == 3)
        return SandboxUSAShareLists::aShareMembers(market, QStringLiteral("6")).value_or(QList<const SandboxSecurity *>());
    return {};
}

template <class T> QList<T> hotTilesPage(QList<T> sorted, qint64 offset, qint64 limit)
{
    if (offset < 0 || offset >= sorted.size() || limit <= 0)
        return {};
    return sorted.mid(offset, limit);
}

} // namespace

SandboxHotTiles *SandboxHotTiles::install(SandboxBroker *broker)
{
    if (!broker)
        return nullptr;
    auto *service = broker->findChild<SandboxHotTiles *>(QString(), Qt::FindDirectChildrenOnly);
    if (!service) {
        service = new SandboxHotTiles(broker);
        service->installHandlers();
    }
    return service;
}

SandboxHotTiles::SandboxHotTiles(SandboxBroker *broker) : QObject(broker), m_broker(broker) {}

int SandboxHotTiles::marketOf(const QString &dataType)
{
    if (dataType.size() != 5 ||
        (!dataType.endsWith(QLatin1String("000")) && !dataType.endsWith(QLatin1String("006")) &&
         !dataType.endsWith(QLatin1String("007"))))
        return 0;
    const int digit = dataType.at(0).digitValue();
    return digit >= 1 && digit <= 3 && dataType.at(1) == QLatin1Char('0') ? digit : 0;
}

double SandboxHotTiles::fundFlowOf(const SandboxMarket &market, const QString &securityCode,
                                   const SandboxDayTape *tape)
{
    // A stock whose day's trades are taped has its page's figure, so the
    // ranking and the page tell one net. A seeded US stock's trades are not
    // made for the ranking: every step would then append to all of them.
    if (tape && tape->hasTrades(securityCode))
        return SandboxFundFlow::todaySplit(*tape, securityCode).net();
    const std::optional<SandboxQuote> q = market.quote(securityCode);
    if (!q)
        return 0;
    // A share of the day's turnover, leaning with the change and a fixed
    // bias of the code so flat stocks still differ.
    const double bias = double(SandboxMarket::codeHash(securityCode) % 2001) / 1000.0 - 1.0;
    const double lean = std::clamp(hotTilesPercent(market, securityCode) / 10.0 + bias * 0.4, -1.0, 1.0);
    return q->turnover * 0.25 * lean;
}

HqPublicQueryFundFlowListResponse
SandboxHotTiles::fundFlowPage(const SandboxMarket &market, int marketDigit, const QString &order,
                              qint64 offset, qint64 limit, const SandboxDayTape *tape)
{
    struct Entry
    {
        const SandboxSecurity *security;
        double flow;
    };
    QList<Entry> all;
    for (const SandboxSecurity *s : hotTilesStocks(market, marketDigit))
        all.append({s, fundFlowOf(market, s->securityCode, tape)});
    const bool descending = order == QLatin1String("DESC");
    std::stable_sort(all.begin(), all.end(), [descending](const Entry &a, const Entry &b) {
        return SandboxHKBoards::ranksBefore(a.flow, a.security->securityCode, b.flow,
                                            b.security->securityCode, descending);
    });
    HqPublicQueryFundFlowListResponse answer;
    for (const Entry &e : hotTilesPage(all, offset, limit)) {
        const HqDetailBySecurityCodesVO record = SandboxHKBoards::record(market, *e.security);
        HqFundFlowListVO *row = answer.add_data();
        row->set_securitycode(record.securitycode());
        row->set_name(record.name());
        row->set_lastprice(record.lastprice());
        row->set_highandlowlimited(record.highandlowlimited());
        row->set_fundflow(QString::asprintf("%.2f", e.flow).toStdString());
        row->set_datatype(record.datatype());
    }
    return answer;
}

HqPublicQueryBlockPopularResponse SandboxHotTiles::blockPage(const SandboxMarket &market, const QString &dataType,
                                                             const QString &order, qint64 offset, qint64 limit)
{
    struct Entry
    {
        QString code, name;
        double percent;
    };
    QList<Entry> all;
    const int digit = marketOf(dataType);
    if (digit == 1) {
        for (const SandboxHKBlocks::Block &b : SandboxHKBlocks::blocksOfType(dataType))
            all.append({b.securityCode, b.industryName, hotTilesPercent(market, b.securityCode)});
    } else if (digit == 2 || digit == 3) {
        for (const SandboxUSAShareLists::Block &b : SandboxUSAShareLists::blocksOfType(dataType))
            all.append({b.securityCode, b.industryName, hotTilesPercent(market, b.securityCode)});
    }
    const bool descending = order != QLatin1String("ASC");
    std::stable_sort(all.begin(), all.end(), [descending](const Entry &a, const Entry &b) {
        if (a.percent != b.percent)
            return descending ? a.percent > b.percent : a.percent < b.percent;
        return descending ? a.code > b.code : a.code < b.code;
    });
    HqPublicQueryBlockPopularResponse answer;
    for (const Entry &e : hotTilesPage(all, offset, limit)) {
        const QStringList members =
            digit == 1 ? SandboxHKBlocks::members(e.code) : SandboxUSAShareLists::constituents(e.code);
        const SandboxSecurity *leader = nullptr;
        double best = 0;
        for (const QString &code : members) {
            const SandboxSecurity *s = market.security(code);
            const double p = hotTilesPercent(market, code);
            if (s && (!leader || p > best)) {
                leader = s;
                best = p;
            }
        }
        HqBlockPopularDataVo *row = answer.add_data();
        row->set_industrycode(e.code.toStdString());
        row->set_industryname(e.name.toStdString());
        row->set_highandlowlimited(hotTilesPercentText(e.percent).toStdString());
        row->set_datatypeblock(dataType.toStdString());
        if (leader) {
            const HqDetailBySecurityCodesVO record = SandboxHKBoards::record(market, *leader);
            row->set_securitycode(record.securitycode());
            row->set_name(record.name());
            row->set_lastprice(record.lastprice());
            row->set_stockhighandlowlimited(record.highandlowlimited());
            row->set_stockhighandlow(record.highandlow());
            row->set_datatype(record.datatype());
        }
    }
    return answer;
}

void SandboxHotTiles::installHandlers()
{
    sandboxAnswerQueries<HqPublicQueryFundFlowListRequest>(
        m_broker, SandboxChannel::Quote, kFundFlowRequest, kFundFlowResponse,
        [](SandboxBroker &broker, const HqPublicQueryFundFlowListRequest &q) -> std::optional<HqPublicQueryFundFlowListResponse> {
            const QString type = QString::fromStdString(q.datatype());
            const int digit = marketOf(type);
            if (!digit || !type.endsWith(QLatin1String("000")))
                return std::nullopt;
            return fundFlowPage(broker.market(), digit, QString::fromStdString(q.order()),
                                QString::fromStdString(q.offset()).toLongLong(),
                                QString::fromStdString(q.limit()).toLongLong(),
                                SandboxDayTape::install(&broker));
        });
    const auto blocks = [this](int number, const char *suffix) {
        const auto answer = [suffix](SandboxBroker &broker, const auto &q) -> std::optional<HqPublicQueryBlockPopularResponse> {
            const QString type = QString::fromStdString(q.datatype());
            if (!marketOf(type) || !type.endsWith(QLatin1String(suffix)))
                return std::nullopt;
            return blockPage(broker.market(), type, QString::fromStdString(q.order()),
                             QString::fromStdString(q.offset()).toLongLong(), QString::fromStdString(q.limit()).toLongLong());
        };
        if (number == kIndustryRequest)
            sandboxAnswerQueries<HqPublicQueryBlockIndustryRequest>(m_broker, SandboxChannel::Quote, number, kBlockResponse, answer);
        else
            sandboxAnswerQueries<HqPublicQueryBlockConceptRequest>(m_broker, SandboxChannel::Quote, number, kBlockResponse, answer);
    };
    blocks(kIndustryRequest, "006");
    blocks(kConceptRequest, "007");
}
