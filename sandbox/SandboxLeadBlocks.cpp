/*
 * Turns the block rows of SandboxHotTiles::blockPage into two other list messages. leadBlocks
 * merges two block types, ranks them again and adds counts and leading stocks worked out by
 * leadBlockMembers, while industryPage leaves order and paging to blockPage and maps its rows one
 * to one. The handlers check the request's text fields and pass the broker's current market to
 * these static functions, which keep nothing between calls.
 */
#include "sandbox/SandboxLeadBlocks.h"

#include "sandbox/SandboxBroker.h"
#include "sandbox/SandboxHKBoards.h"
#include "sandbox/SandboxHotTiles.h"
#include "sandbox/SandboxMarket.h"
#include "sandbox/SandboxQueryHandler.h"
#include "sandbox/SandboxUSAShareLists.h"

#include "BlockFundFlowMessages.pb.h"
#include "MarketListMessages.pb.h"
#include "QuoteSnapshotMessages.pb.h"

#include <algorithm>
#include <cmath>

namespace {

// Two decimals; a change that rounds to nothing is "0.00", never "-0.00".
std::string leadBlockPercentText(double percent)
{
    const QString text = QString::asprintf("%.2f", percent);
    return (text == QLatin1String("-0.00") ? QStringLiteral("0.00") : text).toStdString();
}

struct LeadBlockMember
{
    // Borrowed from the market's own list, so these rows must not be kept longer than the market.
    const SandboxSecurity *security;
    qint64 move; // last against the previous close, in price units
    double percent;
};

// Codes the market does not list are dropped, so a block's counts can add up to less than its
// constituent list. Equal changes keep the constituent order because the sort is stable.
QList<LeadBlockMember> leadBlockMembers(const SandboxMarket &market, const QString &blockCode)
{
    QList<LeadBlockMember> out;
    for (const QString &code : SandboxUSAShareLists::constituents(blockCode)) {
        const SandboxSecurity *s = market.security(code);
        const std::optional<SandboxQuote> q = market.quote(code);
        if (!s || !q)
            continue;
        // A previous close of 200000 and a last price of 205000 give a move of 5000 and 2.5 per
        // cent. Without a previous close the percentage is 0, which avoids the division by zero.
        const double percent = q->preClose > 0 ? double(q->last - q->preClose) * 100.0 / double(q->preClose) : 0;
        out.append({s, q->last - q->preClose, percent});
    }
    std::stable_sort(out.begin(), out.end(),
                     [](const LeadBlockMember &a, const LeadBlockMember &b) { return a.percent > b.percent; });
    return out;
}

} // namespace

SandboxLeadBlocks *SandboxLeadBlocks::install(SandboxBroker *broker)
{
    if (!broker)
        return nullptr;
    auto *service = broker->findChild<SandboxLeadBlocks *>(QString(), Qt::FindDirectChildrenOnly);
    // Handlers are bound only when the service is created, so repeated calls do not register them
    // again.
    if (!service) {
        service = new SandboxLeadBlocks(broker);
        service->installHandlers();
    }
    return service;
}

SandboxLeadBlocks::SandboxLeadBlocks(SandboxBroker *broker) : QObject(broker), m_broker(broker) {}

HqQueryBlockResponse SandboxLeadBlocks::leadBlocks(const SandboxMarket &market, qint64 limit)
{
    // Industries and concepts together, by their change.
    QList<HqBlockPopularDataVo> all;
    // The page size of 1048576 is meant to fetch each type's list in one go, because the caller's
    // limit can only be applied once both lists are ranked together.
    for (const char *type : {"20006", "20007"}) {
        const HqPublicQueryBlockPopularResponse page =
            SandboxHotTiles::blockPage(market, QLatin1String(type), QStringLiteral("DESC"), 0, 1 << 20);
        all.append(QList<HqBlockPopularDataVo>(page.data().begin(), page.data().end()));
    }
    // The changes are text and must be compared as numbers: as text "9.50" would rank above
    // "10.20". On a tie the rows of 20006 stay ahead of those of 20007.
    std::stable_sort(all.begin(), all.end(), [](const HqBlockPopularDataVo &a, const HqBlockPopularDataVo &b) {
        return QString::fromStdString(a.highandlowlimited()).toDouble() >
               QString::fromStdString(b.highandlowlimited()).toDouble();
    });
    HqQueryBlockResponse answer;
    // A negative length would make mid return the whole list, so the limit is raised to at least 0
    // first.
    for (const HqBlockPopularDataVo &vo : all.mid(0, std::max<qint64>(0, limit))) {
        IndustryBlockListVO *row = answer.add_data();
        row->set_industryname(vo.industryname());
        row->set_industrycode(vo.industrycode());
        const double percent = QString::fromStdString(vo.highandlowlimited()).toDouble();
        // The text "2.35" is sent as "235". Rounding matters, as 0.29 * 100 falls just below 29 in
        // floating point and truncation would send 28.
        row->set_highandlowlimited(std::to_string(std::llround(percent * 100)));
        const QList<LeadBlockMember> members = leadBlockMembers(market, QString::fromStdString(vo.industrycode()));
        // The counts cover every member found, before the list is cut to kConstituents. They go by
        // the raw move, so a stock whose change shows as "0.00" can still count as rising or
        // falling.
        int up = 0, flat = 0, down = 0;
        for (const LeadBlockMember &m : members)
            (m.move > 0 ? up : m.move < 0 ? down : flat) += 1;
        row->set_upcount(up);
        row->set_avgcount(flat);
        row->set_downcount(down);
        for (const LeadBlockMember &m : members.mid(0, kConstituents)) {
            const HqDetailBySecurityCodesVO record = SandboxHKBoards::record(market, *m.security);
            HqZGGDataVO *stock = row->add_conslist();
            stock->set_securitycode(record.securitycode());
            stock->set_name(record.name());
            stock->set_lastprice(record.lastprice());
            // Formatted from the same percentage that ranked the member, so the shown values agree
            // with the order of the rows.
            stock->set_highandlowlimited(leadBlockPercentText(m.percent));
            stock->set_datatype(record.datatype());
        }
    }
    return answer;
}

HqPublicQueryIndustrListResponse SandboxLeadBlocks::industryPage(const SandboxMarket &market, const QString &dataType,
                                                                 const QString &order, qint64 offset, qint64 limit)
{
    HqPublicQueryIndustrListResponse answer;
    QString blockType;
    // Maps the market type to the block type blockPage expects: "10000" asks for "10006" and
    // "20000" for "20006". Other types leave the answer empty.
    if (dataType == QLatin1String("10000"))
        blockType = QStringLiteral("10006");
    else if (dataType == QLatin1String("20000"))
        blockType = QStringLiteral("20006");
    else
        return answer;
    const HqPublicQueryBlockPopularResponse page = SandboxHotTiles::blockPage(market, blockType, order, offset, limit);
    for (const HqBlockPopularDataVo &vo : page.data()) {
        HqIndustryBlockVO *row = answer.add_data();
        row->set_industrycode(vo.industrycode());
        row->set_industryname(vo.industryname());
        // Only the block's own change is rewritten to two decimals; the leading stock's values
        // pass through as the text they came in.
        row->set_highandlowlimited(leadBlockPercentText(QString::fromStdString(vo.highandlowlimited()).toDouble()));
        row->set_securitycode(vo.securitycode());
        row->set_name(vo.name());
        row->set_datatype(vo.datatype());
        row->set_stocklastprice(vo.lastprice());
        row->set_stockhighandlowlimited(vo.stockhighandlowlimited());
        row->set_stockhighandlow(vo.stockhighandlow());
    }
    return answer;
}

void SandboxLeadBlocks::installHandlers()
{
    sandboxAnswerQueries<HqPublicQueryLeadBlockRequest>(
        m_broker, SandboxChannel::Quote, kLeadBlockRequest, kBlockResponse,
        [](SandboxBroker &broker, const HqPublicQueryLeadBlockRequest &q) -> std::optional<HqQueryBlockResponse> {
            // The limit travels as text. Empty text, text that is not a number, zero and negative
            // values all end without a list.
            bool ok = false;
            const qint64 limit = QString::fromStdString(q.limit()).toLongLong(&ok);
            if (!ok || limit <= 0)
                return std::nullopt;
            return leadBlocks(broker.market(), limit);
        });
    sandboxAnswerQueries<HqPublicQueryIndustrListRequest>(
        m_broker, SandboxChannel::Quote, kIndustryListRequest, kIndustryListResponse,
        [](SandboxBroker &broker, const HqPublicQueryIndustrListRequest &q) -> std::optional<HqPublicQueryIndustrListResponse> {
            const QString type = QString::fromStdString(q.datatype());
            // Checked before the call because industryPage answers an unknown type with an empty
            // page, which would look like a market without industries.
            if (type != QLatin1String("10000") && type != QLatin1String("20000"))
                return std::nullopt;
            // Offset or limit text that is not a number is passed on as 0.
            return industryPage(broker.market(), type, QString::fromStdString(q.order()),
                                QString::fromStdString(q.offset()).toLongLong(),
                                QString::fromStdString(q.limit()).toLongLong());
        });
}
