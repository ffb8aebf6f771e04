/*
 * Screens, counts and orders the warrants of the SandboxWarrants universe. The filter and
 * type-rate answers go out over HTTP, the sort answer through the broker's quote channel; install
 * connects all three. Filtering and sorting build each warrant's record from the market and
 * today's Hong Kong date, so they follow the broker's clock, while the type rate needs only the
 * fixed terms. The filter compares the numbers read from the record's display texts, not separate
 * raw values.
 */
#include "sandbox/SandboxWarrantScreen.h"

#include "sandbox/SandboxBroker.h"
#include "sandbox/SandboxHKBoards.h"
#include "sandbox/SandboxHttpServer.h"
#include "sandbox/SandboxMarket.h"
#include "sandbox/SandboxMarketClock.h"
#include "sandbox/SandboxQueryHandler.h"
#include "sandbox/SandboxReferenceData.h"
#include "sandbox/SandboxWarrants.h"

#include "PBEnvelope.pb.h"
#include "WarrantMessages.pb.h"

#include <QDateTime>
#include <QJsonArray>
#include <QJsonDocument>
#include <QPointer>
#include <QTimeZone>

#include <array>
#include <cstdlib>
#include <string_view>

namespace {

// Reading the clock in Hong Kong time keeps the machine's own zone out of the date: 17:00 UTC
// already belongs to the next day there.
QDate sandboxWarrantScreenToday(SandboxBroker &broker)
{
    const qint64 now = SandboxMarketClock::of(&broker)->currentMSecsSinceEpoch();
    return QDateTime::fromMSecsSinceEpoch(now, QTimeZone("Asia/Hong_Kong")).date();
}

// The leading number of a record's text ("12.5%" reads 12.5).
// Volumes and turnovers come with their units (万, 亿).
double sandboxWarrantScreenNumber(const std::string &text)
{
    return SandboxHKBoards::sortNumber(QString::fromStdString(text));
}

// The bands from 3 on do not overlap: 7 days left falls in band 2, 8 days in band 3. Band 1, the
// filter's default, and unknown bands accept any number of days.
bool sandboxWarrantScreenDueIn(int band, int days)
{
    switch (band) {
    case 2: return days <= 7;
    case 3: return days > 7 && days <= 30;
    case 4: return days > 30 && days <= 90;
    case 5: return days > 90 && days <= 180;
    case 6: return days > 180 && days <= 365;
    case 7: return days > 365;
    default: return true;
    }
}

// These bands nest, unlike the due-date ones: a warrant listed today matches 2, 3 and 4, one
// listed 20 days ago only 4 of them.
bool sandboxWarrantScreenListedIn(int band, int daysAgo)
{
    switch (band) {
    case 2: return daysAgo == 0;
    case 3: return daysAgo <= 7;
    case 4: return daysAgo <= 30;
    default: return true;
    }
}

// Looks the field up by name through protobuf reflection, so one table can drive all the ranges. A
// named field must be a singular string, because GetString aborts on another type. An unknown name
// reads as empty, which fails a bounded range.
std::string sandboxWarrantScreenField(const HqWarrantDataVO &vo, const char *name)
{
    const google::protobuf::FieldDescriptor *fd = vo.GetDescriptor()->FindFieldByName(name);
    return fd ? vo.GetReflection()->GetString(vo, fd) : std::string();
}

// The thirteen ranges: the members' stem and the record field they bound.
constexpr std::array<std::pair<const char *, const char *>, 13> kSandboxWarrantScreenRanges{{
    {"LastPrice", "lastPrice"},
    {"StreetGoodRatio", "streetGoodRatio"},
    {"Volume", "volume"},
    {"Turnover", "turnOver"},
    {"PriceInOutType", "priceInOut"},
    {"LeverageRatio", "leverageRatio"},
    {"Leverage", "leverage"},
    {"StrikePrice", "strikePrice"},
    {"RecoveryPrice", "recoveryPrice"},
    {"RecoveryPriceRate", "recoveryPriceRate"},
    {"ImpliedVolatili", "impliedVolatili"},
    {"ExchangeRate", "exchangeRate"},
    {"Premium", "premium"},
}};

// A bound given as text; none when empty or unreadable.
std::optional<double> sandboxWarrantScreenBound(const QJsonValue &value)
{
    bool ok = false;
    const double v = value.isDouble() ? value.toDouble() : value.toString().trimmed().toDouble(&ok);
    // For a JSON number ok was never set, so it must return before ok is consulted. A null or a
    // boolean becomes an empty text and gives no bound.
    if (value.isDouble())
        return v;
    return ok ? std::optional<double>(v) : std::nullopt;
}

} // namespace

QJsonObject SandboxWarrantScreen::filter(const SandboxMarket &market, const QJsonObject &c, const QDate &today)
{
    const QString underlying = c.value(QLatin1String("refSecurityCode")).toString();
    QList<int> types;
    for (const QJsonValue &t : c.value(QLatin1String("warrantTypeList")).toArray())
        types.append(t.toInt());
    QStringList issuerNames;
    bool allIssuers = false;
    const QJsonArray issuers = c.value(QLatin1String("issuers")).toArray();
    for (const QJsonValue &code : issuers) {
        if (code.toString() == QLatin1String("ALL"))
            allIssuers = true;
        // The query names issuers by code while the terms carry a name, so codes are translated to
        // short names first. An unknown code adds no name, and a list that is present but yields
        // none matches no warrant unless it holds "ALL".
        for (const HqWarrantIssuerVO &vo : SandboxReferenceData::warrantIssuers())
            if (QString::fromStdString(vo.code()) == code.toString())
                issuerNames.append(QString::fromStdString(vo.shortname()));
    }
    // A member the query leaves out filters on nothing.
    if (!c.contains(QLatin1String("issuers")))
        allIssuers = true;
    // A missing or non-numeric band becomes 1, which the band checks treat as no limit.
    const int due = c.value(QLatin1String("dueDate")).toInt(1);
    const int listed = c.value(QLatin1String("listingDate")).toInt(1);

    QJsonArray model;
    for (const SandboxWarrants::Terms &t : SandboxWarrants::universe()) {
        if ((!underlying.isEmpty() && t.underlying != underlying) || !types.contains(t.warrantType))
            continue;
        if (!allIssuers && !issuerNames.contains(t.issuer))
            continue;
        if (!sandboxWarrantScreenDueIn(due, t.dueDays) || !sandboxWarrantScreenListedIn(listed, t.listedDaysAgo))
            continue;
        // The record is built only after the tests on the fixed terms have passed. A warrant
        // without a record is left out.
        const std::optional<HqWarrantDataVO> vo = SandboxWarrants::record(market, t, today);
        if (!vo)
            continue;
        bool inside = true;
        for (const auto &[stem, field] : kSandboxWarrantScreenRanges) {
            const QString name = QLatin1String(stem);
            const std::optional<double> min = sandboxWarrantScreenBound(c.value(QStringLiteral("min") + name));
            const std::optional<double> max = sandboxWarrantScreenBound(c.value(QStringLiteral("max") + name));
            // A range without bounds is skipped before its field is read, so a missing value there
            // does not exclude the warrant.
            if (!min && !max)
                continue;
            const std::string text = sandboxWarrantScreenField(*vo, field);
            // A put's effective leverage is below zero; its range bounds the
            // size, as the filter has always matched it.
            const double number = sandboxWarrantScreenNumber(text);
            // The string_view makes this a comparison of text; two const char pointers would
            // compare addresses.
            const double value = std::string_view(field) == "leverage" ? std::abs(number) : number;
            // Both bounds are inclusive, and a value that is absent or "--" fails once either is
            // set. A leverage of "-4.2" with min 3 and max 5 counts as 4.2 and stays.
            if (text.empty() || text == "--" || (min && value < *min) || (max && value > *max)) {
                inside = false;
                break;
            }
        }
        if (!inside)
            continue;
        model.append(QJsonObject{{QStringLiteral("code"), t.securityCode},
                                 {QStringLiteral("dataType"), t.dataType()},
                                 {QStringLiteral("securityName"), t.name}});
    }
    return {{QStringLiteral("isSuccess"), true}, {QStringLiteral("model"), model}};
}

QJsonObject SandboxWarrantScreen::typeRate(const QString &underlying)
{
    // Indexed directly by warrant type 1 to 4; slot 0 stays unused.
    std::array<int, 5> counts{};
    for (const SandboxWarrants::Terms &t : SandboxWarrants::universe())
        if (t.underlying == underlying && t.warrantType >= 1 && t.warrantType <= 4)
            ++counts[size_t(t.warrantType)];
    // No warrant of either side is no share: "0" read as all of the second
    // side, 100% puts beside "共有0只".
    const auto share = [](int first, int second) {
        // Three of the first side and one of the second give "0.75", none and four give "0.00";
        // only two zero counts give the empty text.
        return first + second == 0 ? QString()
                                   : QString::number(double(first) / (first + second), 'f', 2);
    };
    return {{QStringLiteral("model"), QJsonObject{{QStringLiteral("cpRate"), share(counts[1], counts[2])},
                                                  {QStringLiteral("bullBearRate"), share(counts[3], counts[4])}}}};
}

std::optional<HqSortWarrantDataResponse> SandboxWarrantScreen::sort(const SandboxMarket &market,
                                                                    const HqRealTimeSortWarrantsRequest &request,
                                                                    const QDate &today)
{
    // The codes arrive as a JSON array of objects inside a text field. Anything but an array gives
    // nullopt, whereas an empty array gives an answer with an empty list.
    const QJsonDocument doc = QJsonDocument::fromJson(QByteArray::fromStdString(request.securitycodes()));
    if (!doc.isArray())
        return std::nullopt;
    std::vector<HqWarrantDataVO> records;
    for (const QJsonValue &item : doc.array()) {
        const SandboxWarrants::Terms *t =
            SandboxWarrants::terms(item.toObject().value(QLatin1String("securityCode")).toString());
        // Codes outside the universe are dropped silently, so the answer can be shorter than the
        // request. A repeated code is kept as often as it was sent.
        if (!t)
            continue;
        if (std::optional<HqWarrantDataVO> vo = SandboxWarrants::record(market, *t, today))
            records.push_back(std::move(*vo));
    }
    const QString field = request.orderby().empty() ? QStringLiteral("highAndLowLimited")
                                                    : QString::fromStdString(request.orderby());
    // Only the exact text "ASC" asks for ascending order; an empty or lower-case order does not.
    SandboxWarrants::sortRecords(records, field, request.order() == "ASC");
    HqSortWarrantDataResponse answer;
    for (const HqWarrantDataVO &vo : records) {
        HqSecurityCodeVO *code = answer.add_codelist();
        code->set_securitycode(vo.securitycode());
        code->set_datatype(vo.datatype());
    }
    return answer;
}

void SandboxWarrantScreen::install(SandboxBroker *broker)
{
    if (!broker)
        return;
    // Started again: the quote handler is there already; routes are per server.
    if (!broker->property("sandboxWarrantScreen").toBool()) {
        // The flag lives on the broker itself, so a second install on the same broker does not
        // register the quote handler twice.
        broker->setProperty("sandboxWarrantScreen", true);
        sandboxAnswerQueries<HqRealTimeSortWarrantsRequest>(
            broker, SandboxChannel::Quote, kSortRequest, kSortResponse,
            [](SandboxBroker &b, const HqRealTimeSortWarrantsRequest &request) {
                return sort(b.market(), request, sandboxWarrantScreenToday(b));
            });
    }
    // Fetched on every call, outside the flag's check, so a later install can still add the
    // routes. Without a server the quote handler alone remains.
    SandboxHttpServer *server = broker->httpServer();
    if (!server)
        return;
    // The QPointer turns null when the broker is destroyed, so a request arriving after that gets
    // an error answer instead of reaching a dead object.
    QPointer<SandboxBroker> guard(broker);
    server->addRoute(QLatin1String(kFilterPath), SandboxHttpRequest::Method::Post, SandboxHttpServer::Signing::Required,
                     [guard](const SandboxHttpRequest &request) {
                         if (!guard)
                             return SandboxHttpAnswer::error(QStringLiteral("9999"), QStringLiteral("系统繁忙"));
                         return SandboxHttpAnswer::json(
                             filter(guard->market(), request.buzzObject(), sandboxWarrantScreenToday(*guard)));
                     });
    // Captures no broker, because the counts come from the universe alone and need neither prices
    // nor a date.
    server->addRoute(QLatin1String(kTypeRatePath), SandboxHttpRequest::Method::Get, SandboxHttpServer::Signing::None,
                     [](const SandboxHttpRequest &request) {
                         return SandboxHttpAnswer::json(typeRate(request.field(QStringLiteral("securityCode"))));
                     });
}
