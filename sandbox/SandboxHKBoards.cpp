/*
 * Turns the simulated market's securities into the quote server's protobuf records and answers the
 * list, detail, index-member and remind-sign requests with them. installHandlers() registers a
 * handler per request number on the broker; a handler unpacks the payload, picks the securities
 * and hands them to sortedPage() or details(), both of which build their rows through record().
 * Sorting works on the finished display texts, which sortNumber() reads back into numbers, so the
 * text helpers and sortNumber() must agree on the units. The object itself holds nothing but a
 * guarded pointer to its broker; figures the market does not supply are drawn from hashes of the
 * security code, so they need no storage.
 */
#include "sandbox/SandboxHKBoards.h"

#include "sandbox/SandboxBroker.h"
#include "sandbox/SandboxChartHistory.h"
#include "sandbox/SandboxHKIndexes.h"
#include "sandbox/SandboxHKSections.h"
#include "sandbox/SandboxHKUniverse.h"
#include "sandbox/SandboxIndustries.h"
#include "sandbox/SandboxMarket.h"
#include "sandbox/SandboxMembers.h"
#include "sandbox/SandboxStockDetail.h"
#include "sandbox/SandboxStockReminds.h"
#include "sandbox/SandboxUSAShareLists.h"

#include "AlertCondOrderMessages.pb.h"
#include "MarketListMessages.pb.h"
#include "PBEnvelope.pb.h"
#include "QuoteSnapshotMessages.pb.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>
#include <cmath>

namespace {

std::string text(const QString &value) { return value.toStdString(); }

// Fixed-point text for the records. With two digits, -0.004 is first written "-0.00" and leaves as
// "0.00", while -0.006 stays "-0.01".
QString fixed(double value, int digits)
{
    // The sign is tested on the rounded text and not on the value, because only the text shows
    // whether every digit became zero.
    QString out = QString::number(value, 'f', digits);
    // A small negative that rounds to zero is zero, not "-0.00".
    if (out.startsWith(u'-') &&
        std::all_of(out.cbegin() + 1, out.cend(), [](QChar c) { return c == u'0' || c == u'.'; }))
        out.remove(0, 1);
    return out;
}

// Volumes, turnover and share counts.
QString unitText(double value)
{
    // The unit is chosen before rounding: 12500 gives "1.25万" and 9999 stays "9999", but 99999999
    // is still under the 亿 limit and reads "10000.00万". fabs lets negative amounts take the same
    // units.
    if (std::fabs(value) >= 1e8)
        return fixed(value / 1e8, 2) + QStringLiteral("亿");
    if (std::fabs(value) >= 1e4)
        return fixed(value / 1e4, 2) + QStringLiteral("万");
    return fixed(value, 0);
}

// Market values.
QString capText(double value)
{
    // Unlike unitText() there is no plain form: anything under 1e8 is written in 万, so 5000
    // becomes "0.50万" and zero "0.00万".
    if (std::fabs(value) >= 1e12)
        return fixed(value / 1e12, 2) + QStringLiteral("万亿");
    if (std::fabs(value) >= 1e8)
        return fixed(value / 1e8, 2) + QStringLiteral("亿");
    return fixed(value / 1e4, 2) + QStringLiteral("万");
}

// Sets the code and message and nothing else. It does not end the handler, so callers return right
// after it.
void fail(PBResponse *response, qint32 code, const char *message)
{
    response->set_responsecode(code);
    response->set_responsemsg(message);
}

// Finds the record field a sort key names, trying the exact name, then the listing-date alias,
// then a match that ignores case. An empty or unknown key falls back to the security code, so a
// bad key still gives a list in a defined order and not an error.
const google::protobuf::FieldDescriptor *sortField(const QString &key)
{
    // Descriptor names keep the spelling of the message definition ("listingDate"), while the
    // generated setters are all lower case (set_listingdate). Comparisons with field names here
    // need the first form.
    const google::protobuf::Descriptor *d = HqDetailBySecurityCodesVO::descriptor();
    if (const auto *f = d->FindFieldByName(key.toStdString()))
        return f;
    // The section lists send their listing-date column's own name.
    if (key == QLatin1String("ssrq"))
        return d->FindFieldByName("listingDate");
    // Column keys are written in camel case ("peTtm" for "peTTM").
    for (int i = 0; i < d->field_count(); ++i) {
        if (QString::fromStdString(d->field(i)->name()).compare(key, Qt::CaseInsensitive) == 0)
            return d->field(i);
    }
    return d->FindFieldByName("securityCode");
}

// Tells sortedPage() which fields to compare as text. A field missing from this list is read by
// sortNumber(), where a text without leading digits counts as 0, so a new text column has to be
// added here to sort properly.
bool isTextField(const std::string &name)
{
    static const std::array<const char *, 9> texts = {"securityCode", "name", "statusDescr", "status",
                                                      "dataType", "tradingDay", "industryName",
                                                      "pTime", "pType"};
    return std::any_of(texts.begin(), texts.end(), [&name](const char *t) { return name == t; });
}

// The fields the list requests have in common, lifted out of their separate message types so that
// one path can serve them. listType stays empty for the requests that have none.
struct Request
{
    QString key;
    QString order;
    qint64 offset = 0;
    qint64 limit = 0;
    QString listType;
};

// Works for any message with key, order, offset and limit as strings. UnpackTo fails when the
// payload holds another message type, and then *out is left as it was.
template <typename Message> bool readRequest(const PBRequest &request, Request *out)
{
    Message m;
    if (!request.payload().UnpackTo(&m))
        return false;
    out->key = QString::fromStdString(m.key());
    out->order = QString::fromStdString(m.order());
    // toLongLong() gives 0 for an empty or malformed text. A bad offset therefore starts at the
    // first row, and a bad limit gives an empty page with a success code.
    out->offset = QString::fromStdString(m.offset()).toLongLong();
    out->limit = QString::fromStdString(m.limit()).toLongLong();
    return true;
}

// The screener's company figures of Hong Kong and US stocks: drawn once per
// code, so they stay put while prices move and every process agrees on them.
// The period changes and the runs of rising and falling days are the
// stock's day history's, as its chart shows it.
void sandboxBoardsFundamentalTexts(const SandboxMarket &market, const SandboxSecurity &s,
                                   const std::optional<SandboxChartHistory::PeriodFigures> &figures,
                                   HqDetailBySecurityCodesVO *vo)
{
    // Indexes and securities of other markets have no ratios; they leave here with all these
    // fields still unset.
    const std::optional<SandboxHKBoards::CompanyRatios> ratios = SandboxHKBoards::companyRatios(s);
    if (!ratios)
        return;
    const auto ratio = [](double value) { return text(fixed(value, 2)); };
    vo->set_peg(ratio(ratios->peg));
    vo->set_currentratio(ratio(ratios->currentRatio));
    vo->set_quickratio(ratio(ratios->quickRatio));
    vo->set_assetsliabilityratio(ratio(ratios->assetsLiabilityRatio));
    vo->set_maingrossprofitratio(ratio(ratios->mainGrossProfitRatio));
    vo->set_salenetprofitratio(ratio(ratios->saleNetProfitRatio));
    vo->set_revenuegrowthratio(ratio(ratios->revenueGrowthRatio));
    vo->set_netprofitgrowthratio(ratio(ratios->netProfitGrowthRatio));
    vo->set_roe(ratio(ratios->roe));
    vo->set_roa(ratio(ratios->roa));
    vo->set_beta(ratio(ratios->beta));
    // record() passes in the figures it has already worked out, which saves a second pass over the
    // day history. They are computed here when it had none to pass.
    const SandboxChartHistory::PeriodFigures past =
        figures ? *figures : SandboxChartHistory::periodFigures(market, s, market.now());
    // The indexes below rely on the order of past.changes: week, month, three months, six months,
    // year, this year. A change to that order has to be made in both places.
    const auto change = [&past](size_t k) { return text(fixed(past.changes[k], 2)); };
    vo->set_highandlowlimitedweek(change(0));
    vo->set_highandlowlimitedmonth(change(1));
    vo->set_highandlowlimited3month(change(2));
    vo->set_highandlowlimited6month(change(3));
    vo->set_highandlowlimitedyear(change(4));
    vo->set_highandlowlimitedthisyear(change(5));
    vo->set_upnday(std::to_string(past.upDays));
    vo->set_downnday(std::to_string(past.downDays));
    if (vo->dividendratio().empty())
        vo->set_dividendratio(ratio(ratios->dividendRatio));
}

} // namespace

// Can be called repeatedly: a broker that already has its boards object gets the same one back,
// and the handlers are registered once, when the object is created.
SandboxHKBoards *SandboxHKBoards::install(SandboxBroker *broker)
{
    if (!broker)
        return nullptr;
    SandboxHKBoards *boards = of(broker);
    if (!boards) {
        boards = new SandboxHKBoards(broker);
        boards->installHandlers();
    }
    return boards;
}

SandboxHKBoards *SandboxHKBoards::of(const SandboxBroker *broker)
{
    // The lookup relies on the constructor making the object a direct child of the broker. An
    // empty name matches a child of any name, so the type alone decides.
    return broker ? broker->findChild<SandboxHKBoards *>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
}

// The broker is the QObject parent and therefore owns and deletes this object; m_broker is a
// guarded pointer that does not own.
SandboxHKBoards::SandboxHKBoards(SandboxBroker *broker) : QObject(broker), m_broker(broker) {}

QList<const SandboxSecurity *> SandboxHKBoards::members(const SandboxMarket &market, Board board)
{
    QList<const SandboxSecurity *> out;
    for (const SandboxSecurity &s : market.securities()) {
        // A security without a board name is on no list, not even the one of all stocks.
        if (s.board.isEmpty())
            continue;
        // HK Connect goes by a flag and not by the board name, so a security can be listed there
        // and on its own board as well.
        const bool in = board == Board::All                                        ? true
                        : board == Board::Main                                     ? s.board == QLatin1String("main")
                        : board == Board::Gem                                      ? s.board == QLatin1String("gem")
                        : board == Board::Etf                                      ? s.board == QLatin1String("etf")
                                                                                   : s.hkConnect;
        // The list holds the pointers the market's lookup returns. It does not own them, so it
        // should not outlive the market.
        if (in)
            out.append(market.security(s.securityCode));
    }
    return out;
}

HqDetailBySecurityCodesVO SandboxHKBoards::record(const SandboxMarket &market, const SandboxSecurity &s)
{
    // The public form always includes the order and volume ratios; sortedPage() uses the private
    // one to leave them out while it sorts.
    return record(market, s, true);
}

HqDetailBySecurityCodesVO SandboxHKBoards::record(const SandboxMarket &market,
                                                  const SandboxSecurity &s, bool withOrderFigures)
{
    HqDetailBySecurityCodesVO vo;
    // A security without a quote still gets a record, built on a default quote. The tests of
    // preClose below keep a missing previous close from becoming a division by zero.
    const SandboxQuote q = market.quote(s.securityCode).value_or(SandboxQuote{});
    const int d = s.decimals;
    const qint64 change = q.last - q.preClose;
    // Quote prices are whole thousandths, and the scale cancels in a ratio: last 10500 against a
    // previous close of 10000 is a change of 500 and 5 percent. Amounts of money need the division
    // by 1000, as in last below.
    const double percent = q.preClose ? double(change) * 100.0 / double(q.preClose) : 0;
    const qint64 step = SandboxMarket::priceStep(s.marketDigit(), q.last);
    const double last = double(q.last) / 1000.0;
    const double cap = last * double(s.totalShares);
    // The same in every process, so a stock keeps its industry over a restart.
    const quint64 h = SandboxMarket::codeHash(s.securityCode);
    vo.set_securitycode(text(s.securityCode));
    // A list row names a US index as the index list does, so a refresh of the
    // visible rows keeps the name the list opened with.
    vo.set_name(text(SandboxUSAShareLists::usIndexListName(s.securityCode, s.name)));
    vo.set_datatype(text(s.dataType));
    vo.set_lotsize(std::to_string(s.lotSize));
    vo.set_lastprice(text(SandboxMarket::priceText(q.last, d)));
    vo.set_precloseprice(text(SandboxMarket::priceText(q.preClose, d)));
    vo.set_openprice(text(SandboxMarket::priceText(q.open, d)));
    vo.set_highprice(text(SandboxMarket::priceText(q.high, d)));
    vo.set_lowprice(text(SandboxMarket::priceText(q.low, d)));
    vo.set_highandlow(text(SandboxMarket::priceText(change, d)));
    // A change that rounds to nothing is written without a minus.
    vo.set_highandlowlimited(text(fixed(std::fabs(percent) < 0.005 ? 0.0 : percent, 2)));
    // The best levels of the security's own order book, as its page shows
    // them; an index has none, and shows its last price a step apart.
    const std::optional<SandboxMarket::OrderBook> book = market.orderBook(s.securityCode, 1);
    if (book && !book->bids.isEmpty() && !book->asks.isEmpty()) {
        const SandboxMarket::BookLevel &bid = book->bids.constFirst();
        const SandboxMarket::BookLevel &ask = book->asks.constFirst();
        vo.set_bidprice(text(SandboxMarket::priceText(bid.price, d)));
        vo.set_askprice(text(SandboxMarket::priceText(ask.price, d)));
        vo.set_bidvol(text(unitText(double(bid.quantity))));
        vo.set_askvol(text(unitText(double(ask.quantity))));
    } else {
        vo.set_bidprice(text(SandboxMarket::priceText(q.last, d)));
        vo.set_askprice(text(SandboxMarket::priceText(q.last + step, d)));
        // The volumes made up here are 1 to 40 lots, with different bits of the code's hash for
        // each side so that the two can differ. They stay the same for a code from one request to
        // the next.
        vo.set_bidvol(text(unitText(double(s.lotSize) * double(1 + h % 40))));
        vo.set_askvol(text(unitText(double(s.lotSize) * double(1 + (h >> 8) % 40))));
    }
    vo.set_volume(text(unitText(double(q.volume))));
    vo.set_turnover(text(unitText(q.turnover)));
    // The company's figures are the market's reference data, as the detail
    // page's snapshot has them.
    const SandboxMarket::Fundamentals f = market.fundamentals(s.securityCode).value_or(SandboxMarket::Fundamentals{});
    // Without a float share count all shares count as floating. The result can still be 0 when the
    // total is 0 too, which is why the ratios below test it again.
    const double floatShares = f.floatShares > 0 ? double(f.floatShares) : double(s.totalShares);
    vo.set_totshr(text(unitText(double(s.totalShares))));
    vo.set_totalmarketcap(text(capText(cap)));
    vo.set_floatmarketcap(text(capText(last * floatShares)));
    // Share of the float traded: a volume of 2000000 on 100000000 shares gives "2.00%". The
    // percent sign does no harm to sorting, since sortNumber() stops at it.
    vo.set_turnoverratio(text(fixed(floatShares > 0 ? double(q.volume) * 100.0 / floatShares : 0, 2) + "%"));
    vo.set_swing(text(fixed(q.preClose ? double(q.high - q.low) * 100.0 / double(q.preClose) : 0, 2) + "%"));
    vo.set_listingdate(text(s.listingDate));
    vo.set_isrealtime(s.realTime ? "1" : "0");
    vo.set_status("0");
    vo.set_statusdescr("交易中");
    const double eps = f.earningsPerShareAsSent();
    const double navps = f.netAssetsPerShareAsSent();
    // Zero or negative earnings have no meaningful multiple and read "--". A sort takes that as 0,
    // so such rows come first in ascending order, ahead of the positive multiples.
    vo.set_pe(eps > 0 ? text(fixed(last / eps, 2)) : std::string("--"));
    vo.set_pettm(eps > 0 ? text(fixed(last / eps, 2)) : std::string("--"));
    vo.set_pb(navps > 0 ? text(fixed(last / navps, 2)) : std::string("--"));
    vo.set_pbnew(navps > 0 ? text(fixed(last / navps, 2)) : std::string("--"));
    // Must follow the company figures above, because it replaces the P/E, P/B and total market
    // value just written.
    if (s.isIndex()) {
        // No shares of its own: a block is valued by its members, an index
        // not at all, as the index and block lists write them.
        const SandboxHKBoards::Valuation value = SandboxHKBoards::valuation(market, s);
        vo.set_pe(text(value.pe));
        vo.set_pb(text(value.pb));
        vo.set_totalmarketcap(text(value.marketCap));
    }
    // The order and volume ratios the security's own page shows.
    if (withOrderFigures) {
        vo.set_entrustratio(SandboxStockDetail::entrustRatio(market, s.securityCode));
        vo.set_relativeratio(
            SandboxStockDetail::relativeRatio(market, s.securityCode, q.volume, q.timestamp));
    }
    // The last three days' turnover rates, as the day bars show them.
    std::optional<SandboxChartHistory::PeriodFigures> past;
    // Left empty when there are no shares to divide by; the rate below is then "0.00%", and the
    // company texts fetch the history themselves if they need it.
    if (floatShares > 0)
        past = SandboxChartHistory::periodFigures(market, s, market.now());
    vo.set_avgturnoverrate(
        text(fixed(past ? past->averageVolume * 100.0 / floatShares : 0, 2) + "%"));
    vo.set_speed(text(fixed(market.speedPercent(s.securityCode), 2) + "%"));
    vo.set_dividendratio(text(fixed(double((h >> 36) % 900) / 100.0, 2)));
    vo.set_industryname(SandboxIndustries::nameOf(s.securityCode).toStdString());
    sandboxBoardsFundamentalTexts(market, s, past, &vo);
    return vo;
}

// Copies the finished texts and formats nothing anew, so a short row shows the same figures as the
// record it was made from.
void SandboxHKBoards::fillSimpleRow(const HqDetailBySecurityCodesVO &record,
                                    SimpleBysecurityCodesVO *row)
{
    row->set_securitycode(record.securitycode());
    row->set_name(record.name());
    row->set_datatype(record.datatype());
    row->set_lastprice(record.lastprice());
    row->set_precloseprice(record.precloseprice());
    row->set_highandlow(record.highandlow());
    row->set_highandlowlimited(record.highandlowlimited());
    row->set_turnover(record.turnover());
}

QString SandboxHKBoards::fixedText(double value, int digits)
{
    return fixed(value, digits);
}

QString SandboxHKBoards::volumeText(double value) { return unitText(value); }

QString SandboxHKBoards::capitalText(double value) { return capText(value); }

SandboxHKBoards::Valuation SandboxHKBoards::valuation(const SandboxMarket &market,
                                                      const SandboxSecurity &index)
{
    // Compares the end of the type, so "10006" and "10007" both pass. Any other type keeps the
    // "--" defaults of Valuation.
    const QString &type = index.dataType;
    if (!type.endsWith(QLatin1String("0006")) && !type.endsWith(QLatin1String("0007")))
        return {};
    double cap = 0;
    // Adds last price times total shares over the members. A member the market does not know or
    // has no quote for adds nothing, and a block without usable members reads "0.00万", not "--".
    for (const QString &code : SandboxHKSections::constituents(index.securityCode)) {
        const SandboxSecurity *member = market.security(code);
        const std::optional<SandboxQuote> q = market.quote(code);
        if (member && q)
            cap += double(q->last) / 1000.0 * double(member->totalShares);
    }
    // Draws a steady figure from the block's code, the salt keeping the two ratios apart. With
    // salt 3 a remainder of 1234 gives 8.0 + 12.34 = "20.34"; the spreads cap the ratios at 32.99
    // and 4.49.
    const auto drawn = [&](int salt, double from, int spread) {
        return QString::number(
            from + double(SandboxHKUniverse::codeHash(index.securityCode, salt) % spread) / 100.0,
            'f', 2);
    };
    return {drawn(3, 8.0, 2500), drawn(5, 0.5, 400), capText(cap)};
}

// Reads back what fixed(), unitText() and capText() write: "1.25万" gives 12500, "-3.20亿" gives
// -320000000 and "12.50%" gives 12.5.
double SandboxHKBoards::sortNumber(const QString &value)
{
    bool any = false;
    int end = 0;
    // Takes the leading number, with a sign allowed in the first place alone. For "--" the scan
    // stops after the first dash without having seen a digit, so the result is 0.
    while (end < value.size() && (value.at(end).isDigit() || value.at(end) == u'.' || (end == 0 && (value.at(0) == u'-' || value.at(0) == u'+')))) {
        any = any || value.at(end).isDigit();
        ++end;
    }
    if (!any)
        return 0;
    double n = value.left(end).toDouble();
    // The order of the tests matters: "2.10万亿" also contains 亿 and 万, so the longest unit has to
    // be tried first or the value would come out ten thousand times too small.
    if (value.contains(QStringLiteral("万亿")))
        n *= 1e12;
    else if (value.contains(QStringLiteral("亿")))
        n *= 1e8;
    else if (value.contains(QStringLiteral("万")))
        n *= 1e4;
    return n;
}

HqDetailBySecurityCodesResponse SandboxHKBoards::page(const SandboxMarket &market, Board board,
                                                      const QString &key, const QString &order,
                                                      qint64 offset, qint64 limit)
{
    // The board is collected anew for each page, so nothing is kept between the requests for
    // successive pages.
    return sortedPage(market, members(market, board), key, order, offset, limit);
}

HqDetailBySecurityCodesResponse SandboxHKBoards::sortedPage(const SandboxMarket &market,
                                                            const QList<const SandboxSecurity *> &securities,
                                                            const QString &key, const QString &order,
                                                            qint64 offset, qint64 limit)
{
    // A row keeps only its sort key; the records are built again for the
    // page alone, so a sort over a whole board neither keeps nor moves a
    // record per security.
    struct Row
    {
        const SandboxSecurity *security = nullptr;
        std::string code;
        QString text;
        double number = 0;
    };
    // The column is settled once for the whole sort. Its value is later read with GetString(),
    // which accepts singular string fields, so the columns offered as keys must be of that kind.
    const auto *field = sortField(key);
    const bool byText = isTextField(field->name());
    const bool byDate = field->name() == "listingDate";
    // The order book behind the two ratios is drawn only when they are the key.
    const bool byOrderFigures = field->name() == "entrustRatio" || field->name() == "relativeRatio";
    const google::protobuf::Reflection *r = HqDetailBySecurityCodesVO::GetReflection();
    std::vector<Row> rows;
    rows.reserve(size_t(securities.size()));
    for (const SandboxSecurity *s : securities) {
        // The key is taken from the display text of a complete record, so rows are ranked by the
        // rounded figures a reader sees. Two values that differ only beyond the shown digits are a
        // tie and go by code.
        const HqDetailBySecurityCodesVO vo = record(market, *s, byOrderFigures);
        Row row{s, vo.securitycode(), QString(), 0};
        const QString value = QString::fromStdString(r->GetString(vo, field));
        if (byText)
            row.text = value;
        else if (byDate)
            row.number = QString(value).remove(QLatin1Char('/')).toDouble();
        else
            row.number = sortNumber(value);
        rows.push_back(std::move(row));
    }
    // The match is exact: "desc" or an empty order sorts ascending.
    const bool desc = order == QLatin1String("DESC");
    std::stable_sort(rows.begin(), rows.end(), [&](const Row &a, const Row &b) {
        // Negating less is sound only because equal keys never get in here. For equal rows it
        // would claim each comes before the other, which std::stable_sort does not allow.
        if (byText ? a.text != b.text : a.number != b.number) {
            const bool less = byText ? a.text < b.text : a.number < b.number;
            return desc ? !less : less;
        }
        // Ties by code the same way, so a list read from both ends (the
        // rankings' risers and fallers) never shows a row twice.
        return desc ? a.code > b.code : a.code < b.code;
    });
    HqDetailBySecurityCodesResponse answer;
    // With 25 rows, offset 20 and limit 10 the range is 20 to 25. A negative offset counts as 0,
    // and a zero or negative limit gives no rows.
    const auto [from, to] = pageBounds(qint64(rows.size()), offset, limit);
    for (qint64 i = from; i < to; ++i)
        *answer.add_data() = record(market, *rows[size_t(i)].security);
    return answer;
}

// Reads the request in the message type that belongs to the board, then answers with one page. All
// boards share the same response number, since the rows are the same kind of record.
void SandboxHKBoards::answerBoard(Board board, const PBRequest &request, PBResponse *response) const
{
    Request req;
    bool read = false;
    switch (board) {
    case Board::All: {
        // Unpacked by hand because this message also carries a list type, which readRequest() does
        // not read.
        HqPublicQueryAllListRequest m;
        read = request.payload().UnpackTo(&m);
        req = {QString::fromStdString(m.key()), QString::fromStdString(m.order()),
               QString::fromStdString(m.offset()).toLongLong(), QString::fromStdString(m.limit()).toLongLong(),
               QString::fromStdString(m.listtype())};
        break;
    }
    case Board::Main:
        read = readRequest<HqPublicQueryMainListRequest>(request, &req);
        break;
    case Board::Gem:
        read = readRequest<HqPublicQueryGemListRequest>(request, &req);
        break;
    case Board::Etf:
        read = readRequest<HqPublicQueryHKETFBlockRequest>(request, &req);
        break;
    case Board::Connect:
        read = readRequest<HqPublicQuerySecurityConnRequest>(request, &req);
        break;
    }
    // List type "2" asks for the US stocks through the same request. They are not one of the
    // boards, so their list goes straight to sortedPage().
    if (read && board == Board::All && req.listType == QLatin1String("2")) {
        const SandboxMarket &market = m_broker->market();
        SandboxBroker::answerOk(response, kDetailResponse,
                                sortedPage(market, SandboxUSAShareLists::usMembers(market, SandboxUSAShareLists::UsList::All),
                                           req.key, req.order, req.offset, req.limit));
        return;
    }
    // For the list of all stocks any type but "1" and "2" is refused, the empty one included. The
    // other boards have no type to check.
    if (!read || (board == Board::All && req.listType != QLatin1String("1"))) {
        fail(response, SandboxBroker::kCodeBadParameters, "参数错误");
        return;
    }
    SandboxBroker::answerOk(response, kDetailResponse, page(m_broker->market(), board, req.key, req.order, req.offset, req.limit));
}

bool SandboxHKBoards::details(const SandboxMarket &market, const QString &codesJson,
                              HqDetailBySecurityCodesResponse *answer)
{
    QJsonParseError error{};
    const QJsonDocument doc = QJsonDocument::fromJson(codesJson.toUtf8(), &error);
    // Empty or broken text gives a null document, which is no array, so this one test covers parse
    // errors too. "[]" is valid and yields true with no records.
    if (!doc.isArray())
        return false;
    for (const QJsonValue &item : doc.array()) {
        // Only the code is used; the data type sent beside it is ignored. An item that is not an
        // object gives an empty code, and a code named twice is answered twice.
        const SandboxSecurity *s = market.security(item.toObject().value(QStringLiteral("securityCode")).toString());
        if (s)
            *answer->add_data() = record(market, *s);
    }
    return true;
}

void SandboxHKBoards::answerDetail(const PBRequest &request, PBResponse *response) const
{
    HqRealTimeQueryDetailRequest m;
    HqDetailBySecurityCodesResponse answer;
    // details() runs only after a successful unpack and fills the answer directly, so both kinds
    // of bad input end in the same error.
    if (!request.payload().UnpackTo(&m)
        || !details(m_broker->market(), QString::fromStdString(m.securitycodes()), &answer)) {
        fail(response, SandboxBroker::kCodeBadParameters, "参数错误");
        return;
    }
    SandboxBroker::answerOk(response, kDetailResponse, answer);
}

void SandboxHKBoards::answerRemindSigns(const PBRequest &request, PBResponse *response) const
{
    // The session is checked before the payload, so a caller without a valid session is told that
    // even when the request itself cannot be read.
    const SandboxMembers *members = SandboxMembers::of(m_broker);
    const std::optional<SandboxMember> member =
        members ? members->memberForSession(QString::fromStdString(request.sid())) : std::nullopt;
    if (!member) {
        fail(response, SandboxBroker::kCodeSessionExpired, "会话已失效");
        return;
    }
    StockRemindSignGetRequest m;
    if (!request.payload().UnpackTo(&m)) {
        fail(response, SandboxBroker::kCodeBadParameters, "参数错误");
        return;
    }
    const SandboxStockReminds *reminds = SandboxStockReminds::of(m_broker);
    StockRemindSignMapResponse answer;
    // One sign goes back for each code asked about, in the order asked, without checking that the
    // market knows the code. With no reminders object on the broker every sign is "0".
    for (const std::string &code : m.stockcode()) {
        StockRemindSign *sign = answer.add_stockremindsign();
        sign->set_stockcode(code);
        sign->set_sign(text(reminds ? reminds->alertSign(member->qzNo, QString::fromStdString(code))
                                    : QStringLiteral("0")));
    }
    SandboxBroker::answerOk(response, kRemindSignResponse, answer);
}

std::optional<HqDetailBySecurityCodesResponse> SandboxHKBoards::indexConstituents(const SandboxMarket &market,
                                                                                const QString &indexCode,
                                                                                const QString &key,
                                                                                const QString &order)
{
    // An unsupported index gives nullopt, which the handler turns into an error. That differs from
    // a supported index with no members in the market, which gives an empty but successful answer.
    if (indexCode != QLatin1String("HSI.HK") && indexCode != QLatin1String("HSCEI.HK"))
        return std::nullopt;
    QList<const SandboxSecurity *> members;
    for (const QString &code : SandboxHKIndexes::constituents(indexCode)) {
        if (const SandboxSecurity *s = market.security(code))
            members.append(s);
    }
    // Offset 0 with the number of members as the limit makes the page cover the whole list.
    return sortedPage(market, members, key.isEmpty() ? QStringLiteral("securityCode") : key, order, 0,
                      qint64(members.size()));
}

void SandboxHKBoards::answerIndexConstituents(const PBRequest &request, PBResponse *response) const
{
    HqPublicQueryIndexConxRequest m;
    if (!request.payload().UnpackTo(&m)) {
        fail(response, SandboxBroker::kCodeBadParameters, "参数错误");
        return;
    }
    const std::optional<HqDetailBySecurityCodesResponse> answer =
        indexConstituents(m_broker->market(), QString::fromStdString(m.securitycode()),
                          QString::fromStdString(m.key()), QString::fromStdString(m.order()));
    if (!answer) {
        fail(response, SandboxBroker::kCodeBadParameters, "参数错误");
        return;
    }
    SandboxBroker::answerOk(response, kDetailResponse, *answer);
}

void SandboxHKBoards::installHandlers()
{
    // The handlers stay with the broker and may be called when this object is gone, so they
    // capture a guarded pointer and do nothing once it, or the broker pointer inside it, is null.
    const QPointer<SandboxHKBoards> self(this);
    // Registers one board's handler. The board is captured by value, so the five registrations
    // share the same code and differ in request number and board.
    const auto board = [this, self](Board b) {
        m_broker->setRequestHandler(SandboxChannel::Quote,
                                    b == Board::All       ? kAllListRequest
                                    : b == Board::Main    ? kMainBoardRequest
                                    : b == Board::Gem     ? kGemRequest
                                    : b == Board::Etf     ? kEtfRequest
                                                          : kConnectRequest,
                                    [self, b](SandboxConnection &, const PBRequest &request, PBResponse *response) {
                                        if (self && self->m_broker)
                                            self->answerBoard(b, request, response);
                                    });
    };
    for (const Board b : {Board::All, Board::Main, Board::Gem, Board::Etf, Board::Connect})
        board(b);
    m_broker->setRequestHandler(SandboxChannel::Quote, kDetailRequest,
                                [self](SandboxConnection &, const PBRequest &request, PBResponse *response) {
                                    if (self && self->m_broker)
                                        self->answerDetail(request, response);
                                });
    // The only one of these requests registered on the platform channel; the others arrive on the
    // quote channel.
    m_broker->setRequestHandler(SandboxChannel::Platform, kRemindSignRequest,
                                [self](SandboxConnection &, const PBRequest &request, PBResponse *response) {
                                    if (self && self->m_broker)
                                        self->answerRemindSigns(request, response);
                                });
    m_broker->setRequestHandler(SandboxChannel::Quote, kIndexConstituentsRequest,
                                [self](SandboxConnection &, const PBRequest &request, PBResponse *response) {
                                    if (self && self->m_broker)
                                        self->answerIndexConstituents(request, response);
                                });
}

std::optional<SandboxHKBoards::CompanyRatios>
SandboxHKBoards::companyRatios(const SandboxSecurity &s)
{
    // Keeps to the two markets with digits 1 and 2 and leaves out their indexes, which have no
    // company behind them.
    if (s.isIndex() || (s.marketDigit() != 1 && s.marketDigit() != 2))
        return std::nullopt;
    // Starts from the code's hash alone, so the figures depend neither on prices nor on time. The
    // constant gives a different start from the plain hash record() uses; changing it would change
    // every stock's ratios.
    quint64 draw = SandboxMarket::codeHash(s.securityCode) ^ 0x5c7ee11e5ull;
    // A value in [low, high), the draws in a fixed order.
    const auto next = [&draw](double low, double high) {
        draw = SandboxMarket::mix(draw);
        return low + double(draw % 100000) / 100000.0 * (high - low);
    };
    CompanyRatios r;
    // Each draw builds on the one before it. Inserting, removing or reordering a line changes all
    // the figures after it, so a new ratio belongs at the end.
    r.peg = next(-1, 4);
    r.currentRatio = next(0.3, 4);
    r.quickRatio = next(0.2, 3);
    r.assetsLiabilityRatio = next(5, 90);
    r.mainGrossProfitRatio = next(-10, 80);
    r.saleNetProfitRatio = next(-30, 50);
    r.revenueGrowthRatio = next(-40, 120);
    r.netProfitGrowthRatio = next(-80, 200);
    r.roe = next(-20, 40);
    r.roa = next(-10, 20);
    r.beta = next(-0.5, 2.5);
    r.dividendRatio = next(0, 9);
    return r;
}
