/*
 * Screens the Hong Kong or US stocks of the sandbox market against a list of conditions and
 * returns the matching codes in sorted order. evaluate() first turns the request's conditions into
 * parsed ones, so that a bad condition is refused before any stock is looked at, then tests each
 * stock's quote record and lets SandboxHKBoards sort what is left. All conditions have to hold for
 * a stock to be kept. A second handler serves detail records for codes the client names,
 * independent of any earlier query. install() registers both once per broker.
 */
#include "sandbox/SandboxStockPicker.h"

#include "sandbox/SandboxBroker.h"
#include "sandbox/SandboxHKBlocks.h"
#include "sandbox/SandboxHKBoards.h"
#include "sandbox/SandboxIndustries.h"
#include "sandbox/SandboxMarket.h"
#include "sandbox/SandboxUSAShareLists.h"

#include "MemberDataMessages.pb.h"
#include "PBEnvelope.pb.h"
#include "QuoteSnapshotMessages.pb.h"

#include <QSet>

#include <limits>
#include <optional>

namespace {

void sandboxPickerRefuse(PBResponse *response, const QString &why)
{
    response->set_responsecode(SandboxBroker::kCodeBadParameters);
    response->set_responsemsg(why.toStdString());
}

// The record field of a range key; null for a key no range has.
const google::protobuf::FieldDescriptor *sandboxPickerRangeField(const QString &key)
{
    static const QSet<QString> ranges{
        "comShsVal", "totalMarketCap", "peTTM", "peg", "pbNew", "dividendRatio", "currentRatio", "quickRatio",
        "assetsLiabilityRatio", "mainGrossProfitRatio", "saleNetProfitRatio", "revenueGrowthRatio",
        "netProfitGrowthRatio", "roe", "roa", "lastPrice", "speed", "highAndLowLimited", "volume", "turnOver",
        "swing", "turnOverRatio", "avgTurnoverRate", "highAndLowLimitedWeek", "highAndLowLimitedMonth",
        "highAndLowLimited3Month", "highAndLowLimited6Month", "highAndLowLimitedYear", "highAndLowLimitedThisYear",
        "beta", "upnday", "downnday"};
    // Checking the key against the set first keeps clients from filtering on other fields of the
    // record. A key added here must name a string field, since sandboxPickerMeets() reads it with
    // GetString().
    if (!ranges.contains(key))
        return nullptr;
    const QString name = key == QLatin1String("comShsVal") ? QStringLiteral("floatMarketCap") : key;
    return HqDetailBySecurityCodesVO::descriptor()->FindFieldByName(name.toStdString());
}

// A record text as a number with its 万, 亿 and 万亿; none for "--" or "".
std::optional<double> sandboxPickerNumber(const QString &text)
{
    // A text without a single digit means that there is no value, which is kept apart from zero so
    // that a stock without the figure fails a bounded range.
    bool digits = false;
    for (const QChar c : text)
        digits = digits || c.isDigit();
    if (!digits)
        return std::nullopt;
    return SandboxHKBoards::sortNumber(text);
}

// A bound times its unit; none for an empty bound, false for one that is no
// number.
bool sandboxPickerBound(const std::string &text, const std::string &unit, std::optional<double> *out)
{
    // Clearing the output first lets an empty bound mean "no limit" on that side; its unit is then
    // not looked at.
    out->reset();
    if (text.empty())
        return true;
    bool ok = false;
    const double value = QString::fromStdString(text).toDouble(&ok);
    if (!ok)
        return false;
    double factor = 1;
    // The unit is a multiplier written as text: "5" with unit "10000" becomes 50000. Without a
    // unit the value is used as it stands.
    if (!unit.empty()) {
        factor = QString::fromStdString(unit).toDouble(&ok);
        if (!ok)
            return false;
    }
    *out = value * factor;
    return true;
}

// One parsed condition. kind says which of the other members count: field, low and high for Range,
// from and to for Date, codes for Blocks and Index, exchange for Exchange.
struct SandboxPickerCondition
{
    enum Kind { Range, Date, Blocks, Exchange, Index } kind = Range;
    const google::protobuf::FieldDescriptor *field = nullptr;
    std::optional<double> low, high;
    QString from, to;     // listing dates "yyyyMMdd"
    QSet<QString> codes;  // block constituents, index members
    QString exchange;
};

// Keys with a meaning of their own are handled first, and whatever is left is taken as a numeric
// range. On failure, why receives the key at fault, and it must not be null here.
bool sandboxPickerRead(const PickerConditionParam &p, bool us, SandboxPickerCondition *out, QString *why)
{
    const QString key = QString::fromStdString(p.key());
    // The bounds are stored as given, without a check of their format, so this key does not fail.
    if (key == QLatin1String("listingDate")) {
        out->kind = SandboxPickerCondition::Date;
        out->from = QString::fromStdString(p.minval());
        out->to = QString::fromStdString(p.maxval());
        return true;
    }
    if (key == QLatin1String("industryCode") || key == QLatin1String("conceptCode")) {
        out->kind = SandboxPickerCondition::Blocks;
        // An industry picks the stocks whose industry it is, the one their
        // rows name; a concept every stock it holds.
        const bool industry = key == QLatin1String("industryCode");
        // Several blocks in one condition widen it, since their members are joined in one set,
        // whereas separate conditions narrow the result. A condition without any block leaves the
        // set empty and matches no stock.
        for (const std::string &block : p.value()) {
            const QString code = QString::fromStdString(block);
            const QStringList members = us ? SandboxUSAShareLists::constituents(code) : SandboxHKBlocks::members(code);
            for (const QString &m : members) {
                const std::optional<SandboxIndustries::Industry> of = SandboxIndustries::of(m);
                if (!industry || (of && of->blockCode == code))
                    out->codes.insert(m);
            }
        }
        return true;
    }
    if (key == QLatin1String("exchangeCode") && us) {
        out->kind = SandboxPickerCondition::Exchange;
        // Only the first value is read. Anything other than "2" or "3", including a missing value,
        // refuses the whole query.
        const std::string code = p.value_size() ? p.value(0) : std::string();
        out->exchange = code == "2" ? QStringLiteral("NYSE") : code == "3" ? QStringLiteral("AMEX") : QString();
        if (out->exchange.isEmpty()) {
            *why = QStringLiteral("exchangeCode");
            return false;
        }
        return true;
    }
    if (key == QLatin1String("indexCode") && us) {
        out->kind = SandboxPickerCondition::Index;
        for (const std::string &index : p.value())
            for (const QString &m : SandboxUSAShareLists::constituents(QString::fromStdString(index)))
                out->codes.insert(m);
        return true;
    }
    out->kind = SandboxPickerCondition::Range;
    out->field = sandboxPickerRangeField(key);
    // For Hong Kong stocks exchangeCode and indexCode also end up here and are refused, because
    // they are not range keys. comShsVal is a range key but is accepted for Hong Kong alone.
    if (!out->field || (key == QLatin1String("comShsVal") && us)) {
        *why = key;
        return false;
    }
    if (!sandboxPickerBound(p.minval(), p.unitval(), &out->low)
        || !sandboxPickerBound(p.maxval(), p.unitval(), &out->high)) {
        *why = key;
        return false;
    }
    return true;
}

bool sandboxPickerMeets(const SandboxPickerCondition &c, const SandboxSecurity &s, const HqDetailBySecurityCodesVO &vo)
{
    switch (c.kind) {
    case SandboxPickerCondition::Date: {
        // Removing the slashes turns "2004/06/16" into "20040616", and with eight digits on both
        // sides comparing text gives date order. Both ends are inclusive.
        const QString date = QString::fromStdString(vo.listingdate()).remove(QLatin1Char('/'));
        // This test comes first so that a condition without bounds passes stocks that have no
        // listing date; with a bound set, those stocks fail.
        if (c.from.isEmpty() && c.to.isEmpty())
            return true;
        if (date.isEmpty())
            return false;
        return (c.from.isEmpty() || date >= c.from) && (c.to.isEmpty() || date <= c.to);
    }
    case SandboxPickerCondition::Blocks:
    case SandboxPickerCondition::Index:
        return c.codes.contains(s.securityCode);
    case SandboxPickerCondition::Exchange:
        return s.exchange == c.exchange;
    case SandboxPickerCondition::Range: {
        // As with dates, a range without bounds excludes nothing, not even stocks whose record
        // shows no number.
        if (!c.low && !c.high)
            return true;
        const std::optional<double> value = sandboxPickerNumber(
            QString::fromStdString(HqDetailBySecurityCodesVO::GetReflection()->GetString(vo, c.field)));
        if (!value)
            return false;
        // The bounds are inclusive: with a low of 100, a value of exactly 100 is kept.
        return (!c.low || *value >= *c.low) && (!c.high || *value <= *c.high);
    }
    }
    return false;
}

} // namespace

SandboxStockPicker::SandboxStockPicker(SandboxBroker *broker) : QObject(broker), m_broker(broker) {}

SandboxStockPicker *SandboxStockPicker::install(SandboxBroker *broker)
{
    if (!broker)
        return nullptr;
    if (SandboxStockPicker *picker = of(broker))
        return picker;
    auto *picker = new SandboxStockPicker(broker);
    // The handlers hold a guarded pointer, so a request that arrives after the picker is destroyed
    // leaves the response untouched.
    const QPointer<SandboxStockPicker> held(picker);
    broker->setRequestHandler(SandboxChannel::Quote, kQueryRequest,
                              [held](SandboxConnection &, const PBRequest &r, PBResponse *a) {
                                  if (held)
                                      held->answerQuery(r, a);
                              });
    for (const int number : {kHKDetailRequest, kUSDetailRequest})
        broker->setRequestHandler(SandboxChannel::Quote, number,
                                  [held](SandboxConnection &, const PBRequest &r, PBResponse *a) {
                                      if (held)
                                          held->answerDetail(r, a);
                                  });
    return picker;
}

SandboxStockPicker *SandboxStockPicker::of(const SandboxBroker *broker)
{
    return broker ? broker->findChild<SandboxStockPicker *>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
}

// Translates the client's sort keys into field names of the quote record. An empty key sorts by
// highAndLowLimited, and an unlisted key passes through unchanged, without a check that such a
// field exists.
QString SandboxStockPicker::sortFieldOf(const QString &orderBy)
{
    if (orderBy == QLatin1String("buyPrice"))
        return QStringLiteral("bidPrice");
    if (orderBy == QLatin1String("sellPrice"))
        return QStringLiteral("askPrice");
    if (orderBy == QLatin1String("buyVolume"))
        return QStringLiteral("bidVol");
    if (orderBy == QLatin1String("sellVolume"))
        return QStringLiteral("askVol");
    if (orderBy == QLatin1String("ssrq"))
        return QStringLiteral("listingDate");
    if (orderBy == QLatin1String("comShsVal"))
        return QStringLiteral("floatMarketCap");
    if (orderBy.isEmpty())
        return QStringLiteral("highAndLowLimited");
    return orderBy;
}

// Returns false for an exchange type other than "K" or "P" or for a condition that cannot be read.
// codes must not be null and is left untouched on failure; why may be null.
bool SandboxStockPicker::evaluate(const SandboxMarket &market, const StockPickerQueryListRequest &query,
                                  QStringList *codes, QString *why)
{
    QString reason;
    const std::string exchange = query.exchangetype();
    if (exchange != "K" && exchange != "P") {
        if (why)
            *why = QStringLiteral("exchangeType");
        return false;
    }
    const bool us = exchange == "P";
    std::vector<SandboxPickerCondition> conditions;
    for (const PickerConditionParam &p : query.condition()) {
        SandboxPickerCondition c;
        // The reason goes to a local string because sandboxPickerRead() writes it unconditionally,
        // while the caller's why may be null.
        if (!sandboxPickerRead(p, us, &c, &reason)) {
            if (why)
                *why = reason;
            return false;
        }
        conditions.push_back(std::move(c));
    }
    const QString stockType = us ? QStringLiteral("20000") : QStringLiteral("10000");
    QList<const SandboxSecurity *> kept;
    for (const SandboxSecurity &s : market.securities()) {
        if (s.dataType != stockType)
            continue;
        // The record is built once per stock and shared by all its conditions. With no conditions,
        // every stock of the chosen market is kept.
        const HqDetailBySecurityCodesVO vo = SandboxHKBoards::record(market, s);
        bool meets = true;
        for (const SandboxPickerCondition &c : conditions) {
            if (!sandboxPickerMeets(c, s, vo)) {
                meets = false;
                break;
            }
        }
        if (meets)
            kept.append(market.security(s.securityCode));
    }
    // Offset 0 and the largest limit ask for the whole result as one page, so the codes below are
    // complete and the caller can use their count as the total.
    const HqDetailBySecurityCodesResponse sorted =
        SandboxHKBoards::sortedPage(market, kept, sortFieldOf(QString::fromStdString(query.orderby())),
                                    QString::fromStdString(query.order()), 0, std::numeric_limits<qint32>::max());
    codes->clear();
    codes->reserve(sorted.data_size());
    for (const HqDetailBySecurityCodesVO &vo : sorted.data())
        codes->append(QString::fromStdString(vo.securitycode()));
    return true;
}

void SandboxStockPicker::answerQuery(const PBRequest &request, PBResponse *response) const
{
    StockPickerQueryListRequest query;
    QStringList codes;
    QString why;
    if (!request.payload().UnpackTo(&query)) {
        sandboxPickerRefuse(response, QStringLiteral("参数错误"));
        return;
    }
    // The text that evaluate() gives names the exchange type or the offending key and is passed on
    // to the client in the refusal.
    if (!evaluate(m_broker->market(), query, &codes, &why)) {
        sandboxPickerRefuse(response, QStringLiteral("参数错误: %1").arg(why));
        return;
    }
    StockPickerQueryListResponse answer;
    answer.set_exchangetype(query.exchangetype());
    // The total is sent as text. The answer carries all matching codes in sorted order, without
    // paging.
    answer.set_totalcount(std::to_string(codes.size()));
    for (const QString &code : std::as_const(codes))
        answer.add_stockcode(code.toStdString());
    SandboxBroker::answerOk(response, kQueryResponse, answer);
}

void SandboxStockPicker::answerDetail(const PBRequest &request, PBResponse *response) const
{
    HqRealTimeQueryStockDetailRequest asked;
    HqDetailBySecurityCodesResponse answer;
    // A payload that cannot be unpacked and codes that details() rejects get the same refusal.
    // Anything already written to answer is dropped in that case.
    if (!request.payload().UnpackTo(&asked)
        || !SandboxHKBoards::details(m_broker->market(), QString::fromStdString(asked.securitycodes()), &answer)) {
        sandboxPickerRefuse(response, QStringLiteral("参数错误"));
        return;
    }
    SandboxBroker::answerOk(response, kDetailResponse, answer);
}
