/*
 * Generates a fixed universe of warrants and CBBCs on six underlyings, prices them from the
 * underlying's quote and turns them into records for lists and detail pages. The universe, its
 * code index and the securities list are function-local statics, built on first use and unchanged
 * afterwards, so pointers to terms stay valid. record() is the centre: it joins an issue's
 * constant terms with the market's moving quotes, and both query() and fillDetail() go through it.
 * query() filters on the terms, builds records, sorts them by a named field and cuts out the page
 * asked for. Prices are integers in thousandths at the interfaces and doubles in currency units
 * inside the formulas.
 */
#include "sandbox/SandboxWarrants.h"

#include "sandbox/SandboxHKBoards.h"

#include "sandbox/SandboxMarket.h"
#include "sandbox/SandboxMarketClock.h"
#include "sandbox/SandboxQuote.h"
#include "sandbox/SandboxReferenceData.h"
#include "sandbox/SandboxWarrantUnderlying.h"

#include "WarrantMessages.pb.h"

#include <QDateTime>
#include <QHash>
#include <QSet>
#include <QTimeZone>

#include <algorithm>
#include <array>
#include <cmath>

namespace {

// Goes into every draw, so another value reshuffles the types, strikes and expiries of all
// generated issues. The two hand-written ones at the end of the build do not depend on it.
constexpr quint64 kSandboxWarrantsSeed = 0x5741524E54ull; // "WARNT"

struct SandboxWarrantsUnderlying
{
    const char *code;
    const char *shortName; // how warrant names begin
    const char *spell;     // its pinyin
    const char *initials;  // and the pinyin's initials
    const char *english;   // how English names begin
    // Issues to generate on this underlying, warrants and CBBCs together; the six rows add up to
    // 650.
    int count;
    // In currency units, so it is multiplied by 1000 before it goes to priceAt().
    double previousClose; // the market's, for the terms
    // Each issue takes one, two or three times this as its ratio: 100 gives 100, 200 or 300.
    int ratioBase;        // warrants to a share (a point)
};

// The Hang Seng Index first: the screener's default underlying.
constexpr std::array<SandboxWarrantsUnderlying, 6> kSandboxWarrantsUnderlyings = {{
    {"HSI.HK", "恒指", "HENGZHI", "HZ", "HSI", 260, 17047.39, 10000},
    {"00700.HK", "腾讯", "TENGXUN", "TX", "TENCENT", 170, 300.2, 100},
    {"09988.HK", "阿里", "ALI", "AL", "ALIBABA", 80, 72.5, 50},
    {"HSCEI.HK", "国指", "GUOZHI", "GZ", "HSCEI", 60, 5760.12, 2000},
    {"00005.HK", "汇丰", "HUIFENG", "HF", "HSBC", 40, 60.05, 20},
    {"01299.HK", "友邦", "YOUBANG", "YB", "AIA", 40, 66.8, 20},
}};

// The issuers' short names in pinyin, for the names' spellings.
constexpr std::array<std::array<const char *, 3>, 3> kSandboxWarrantsIssuerSpells = {{
    {"沙盒", "SHAHE", "SH"},
    {"环球", "HUANQIU", "HQ"},
    {"金信", "JINXIN", "JX"},
}};

// The types in English names.
constexpr const char *kSandboxWarrantsKindWords[] = {"CALL", "PUT", "BULL", "BEAR"};

// The types as names write them: the character, its pinyin and initial.
constexpr std::array<std::array<const char *, 3>, 4> kSandboxWarrantsTypeNames = {{
    {"购", "GOU", "G"},
    {"沽", "GU", "G"},
    {"牛", "NIU", "N"},
    {"熊", "XIONG", "X"},
}};

// Days to expiry the bands are drawn from: under 3 months, 3-6, 6-12, beyond.
constexpr std::array<std::pair<int, int>, 4> kSandboxWarrantsBands = {{{8, 89}, {92, 181}, {185, 364}, {368, 720}}};

// The SplitMix64 step: equal input gives equal output on every run and platform, which keeps the
// universe reproducible. Unsigned overflow wraps by definition. The constant added first matters
// for zero, which the shifts and multiplications alone would leave at zero.
quint64 sandboxWarrantsMix(quint64 x)
{
    x += 0x9E3779B97F4A7C15ull;
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
    return x ^ (x >> 31);
}

double sandboxWarrantsBetween(quint64 draw, double low, double high)
{
    // The remainder runs from 0 to 100000, so both ends can be reached. With 50000, the range 0.03
    // to 0.2 gives 0.115.
    return low + (high - low) * double(draw % 100001) / 100000.0;
}

double sandboxWarrantsNormalCdf(double x)
{
    // Written with erfc because 1 + erf would lose its digits to cancellation far below zero; x =
    // 0 gives 0.5.
    return 0.5 * std::erfc(-x / std::sqrt(2.0));
}

QString sandboxWarrantsFixed(double value, int digits)
{
    return QString::number(value, 'f', digits);
}

QString sandboxWarrantsPercent(double value)
{
    return QString::number(value, 'f', 2) + QLatin1Char('%');
}

// Onto the Hong Kong spread table, never under 0.010.
qint64 sandboxWarrantsOnGrid(double price)
{
    // The floor is applied before the step lookup so that the table is asked about a valid price,
    // then again after cutting down to the grid. A price of 0.2537 becomes 254, and with a step of
    // 5 ends at 250.
    const qint64 raw = std::max<qint64>(10, std::llround(price * 1000.0));
    const qint64 step = SandboxMarket::priceStep(1, raw);
    return std::max<qint64>(10, raw / step * step);
}

// Order matters: both code counters feed the draws, so changing a count or inserting an underlying
// changes the codes and terms of the rows after it. A new underlying at the end of the table
// leaves the earlier issues as they are.
QList<SandboxWarrants::Terms> sandboxWarrantsBuild()
{
    QList<SandboxWarrants::Terms> out;
    QStringList issuers;
    for (const HqWarrantIssuerVO &issuer : SandboxReferenceData::warrantIssuers())
        issuers << QString::fromStdString(issuer.shortname());
    QSet<QString> names;
    // Even if all 650 issues fell on one side, the counters would stop at 20650 or 50650. The two
    // ranges therefore never meet, nor do they reach the hand-written 18888 and 55555.
    int nextWarrant = 20001;
    int nextCbbc = 50001; // the code table's generated rows start at 60000
    for (const SandboxWarrantsUnderlying &u : kSandboxWarrantsUnderlyings) {
        const QString underlying = QString::fromLatin1(u.code);
        for (int i = 0; i < u.count; ++i) {
            // Exactly one counter advances per issue, so no two issues mix the same input. The
            // shifts keep the three numbers in separate bits. Fields below are cut from the result
            // by further shifts, some of which overlap.
            const quint64 draw = sandboxWarrantsMix(kSandboxWarrantsSeed ^ (quint64(nextWarrant) << 20) ^ quint64(nextCbbc)
                                                    ^ (quint64(i) << 40));
            SandboxWarrants::Terms t;
            t.underlying = underlying;
            // Calls and bulls somewhat more than puts and bears, as issued.
            const int kind = int(draw % 10);
            // Remainders 0-2 make a call (1), 3-4 a put (2), 5-7 a bull (3) and 8-9 a bear (4).
            // The type minus one indexes the name tables and the query's type flags, so the
            // numbering must stay aligned with them.
            t.warrantType = kind < 3 ? 1 : kind < 5 ? 2 : kind < 8 ? 3 : 4;
            const auto &band = kSandboxWarrantsBands[size_t((draw >> 8) % 4)];
            // The + 1 makes the upper end reachable: the first band has 82 values, 8 to 89. The
            // bands stop short of the limits in inBand(), so an issue lands in the expiry filter
            // its band was meant for.
            t.dueDays = band.first + int((draw >> 12) % quint64(band.second - band.first + 1));
            t.listedDaysAgo = 5 + int((draw >> 22) % 300);
            t.issuer = issuers.isEmpty() ? QStringLiteral("沙盒") : issuers.at(int((draw >> 30) % quint64(issuers.size())));
            const double s0 = u.previousClose;
            const double moneyness = sandboxWarrantsBetween(draw >> 34, 0.03, 0.2);
            switch (t.warrantType) {
            // Subtracting 0.06 from a draw of 0.03 to 0.2 puts call strikes between 3 % below and
            // 14 % above the close, so some start in the money. Puts mirror this.
            case 1: t.strike = s0 * (1.0 + moneyness - 0.06); break;
            case 2: t.strike = s0 * (1.0 - moneyness + 0.06); break;
            // The call price lies 40 % of the way from strike to close, so a bull is called while
            // it still has intrinsic value. For a close of 300.2 and a draw of 0.1, the strike is
            // 270.18 and the call price 282.188; the rounding below makes them 270.2 and 282.2.
            // Bears mirror this above the close.
            case 3: t.strike = s0 * (1.0 - moneyness); t.callPrice = t.strike + (s0 - t.strike) * 0.4; break;
            default: t.strike = s0 * (1.0 + moneyness); t.callPrice = t.strike - (t.strike - s0) * 0.4; break;
            }
            const double tick = s0 >= 1000 ? 1.0 : s0 >= 100 ? 0.2 : 0.05;
            t.strike = std::round(t.strike / tick) * tick;
            t.callPrice = std::round(t.callPrice / tick) * tick;
            t.ratio = double(u.ratioBase) * (1 + int((draw >> 44) % 3));
            t.volatility = sandboxWarrantsBetween(draw >> 46, 0.18, 0.45);
            t.lotSize = t.isCbbc() ? 10000 : 5000;
            t.issueSize = qint64(50 + (draw >> 50) % 250) * 1000000;
            t.streetShare = sandboxWarrantsBetween(draw >> 17, 0.5, 60.0);
            t.dailyLots = 1 + int((draw >> 54) % 120);
            const int code = t.isCbbc() ? nextCbbc++ : nextWarrant++;
            t.securityCode = QStringLiteral("%1.HK").arg(code, 5, 10, QLatin1Char('0'));
            // The month in the name counts from a fixed day so that names stay the same whatever
            // the market clock says; 100 days give 04. Records count their due date from the
            // market's day instead.
            const QDate due = QDate(2000, 1, 1).addDays(t.dueDays);
            const QString month = QStringLiteral("%1").arg(due.month(), 2, 10, QLatin1Char('0'));
            const auto &type = kSandboxWarrantsTypeNames[size_t(t.warrantType - 1)];
            // The letter tells apart the issues of one name; one already
            // used takes the next.
            const QString stem =
                QString::fromUtf8(u.shortName) + t.issuer + month + QString::fromUtf8(type[0]);
            // Starts at the issue's place in the alphabet and wraps from Z to A. Each of the 26
            // letters is tried at most once, so the search ends even when a stem is full. Lookups
            // go by code, not by name.
            QChar letter(u'A' + i % 26);
            for (int next = 1; next < 26 && names.contains(stem + letter); ++next)
                letter = QChar(u'A' + (i + next) % 26);
            t.name = stem + letter;
            names.insert(t.name);
            // Spelt as the code table spells names, so a code typed into a
            // search finds the securities before the warrants on them.
            const char *issuerSpell = "";
            const char *issuerInitials = "";
            for (const auto &[name, spell, initials] : kSandboxWarrantsIssuerSpells) {
                if (t.issuer == QString::fromUtf8(name)) {
                    issuerSpell = spell;
                    issuerInitials = initials;
                }
            }
            // A Tencent call of the first issuer in the spelling table, month 04 and letter A, is
            // spelt TENGXUNSHAHE04GOUA, and TXSH04GA in short. Calls and puts share the initial G,
            // so the short form does not tell them apart. An issuer without an entry adds nothing
            // to either.
            t.cnSpell = QLatin1String(u.spell) + QLatin1String(issuerSpell) + month +
                        QLatin1String(type[1]) + letter;
            t.cnSpellAbbr = QLatin1String(u.initials) + QLatin1String(issuerInitials) + month +
                            QLatin1String(type[2]) + letter;
            t.englishName = QStringLiteral("%1 SBX %2 %3")
                                .arg(QLatin1String(u.english),
                                     QLatin1String(kSandboxWarrantsKindWords[t.warrantType - 1]),
                                     t.securityCode.left(5));
            out.append(t);
        }
    }
    // The two the market carries, on Tencent; their prices are the market's.
    SandboxWarrants::Terms call;
    call.securityCode = QStringLiteral("18888.HK");
    call.name = QStringLiteral("腾讯沙盒购A");
    call.warrantType = 1;
    call.underlying = QStringLiteral("00700.HK");
    call.issuer = issuers.isEmpty() ? QStringLiteral("沙盒") : issuers.first();
    call.strike = 320;
    call.ratio = 100;
    call.volatility = 0.3;
    // The last trading day stands four days before expiry.
    call.dueDays = SandboxWarrantUnderlying::kWarrantLastTradeDays + 4;
    call.listedDaysAgo = 120;
    call.lotSize = 5000;
    call.issueSize = 200000000;
    call.streetShare = 12.5;
    call.dailyLots = 80;
    // Starts as a copy, so underlying, issuer, volatility, issue size and daily lots are shared
    // with the call. The call price stays unset because record() takes this bull's from
    // recoveryPrice().
    SandboxWarrants::Terms bull = call;
    bull.securityCode = QStringLiteral("55555.HK");
    bull.name = QStringLiteral("腾讯沙盒牛B");
    bull.warrantType = 3;
    bull.strike = 280;
    bull.ratio = 100;
    // 20 + 4 = 24 days; record() takes the four off again for the last trading day, which leaves
    // the 20.
    bull.dueDays = SandboxWarrantUnderlying::kCbbcLastTradeDays + 4;
    bull.lotSize = 10000;
    bull.streetShare = 33.0;
    out.append(call);
    out.append(bull);
    return out;
}

const QHash<QString, int> &sandboxWarrantsIndex()
{
    // Holds positions in universe(), whose list does not change after it is built. Calling
    // universe() inside the initializer makes sure that list exists first.
    static const QHash<QString, int> index = [] {
        QHash<QString, int> out;
        const auto &all = SandboxWarrants::universe();
        for (int i = 0; i < all.size(); ++i)
            out.insert(all.at(i).securityCode, i);
        return out;
    }();
    return index;
}

// The price of one warrant at an underlying price, in currency units.
double sandboxWarrantsValue(const SandboxWarrants::Terms &t, double s, double years, double callPrice)
{
    // Needs s and years above zero: the warrant branch takes the logarithm of s / k and divides by
    // sigma, which vanishes with the remaining time.
    const double k = t.strike;
    const double rate = 0.03;
    if (t.isCbbc()) {
        // Intrinsic value and the funding cost; a called contract is worth
        // its floor.
        const bool bull = t.warrantType == 3;
        const double intrinsic = bull ? s - k : k - s;
        // Touching the call price already counts as called. The 0.0 returned then becomes 10
        // thousandths in sandboxWarrantsOnGrid().
        const bool called = bull ? s <= callPrice : s >= callPrice;
        if (called)
            return 0.0;
        // A bull with strike 280 at 300.2 and 0.1 years left: 20.2 intrinsic plus 280 * 0.03 * 0.1
        // = 0.84 funding, over a ratio of 100, gives 0.2104.
        return std::max(0.0, intrinsic + k * rate * years) / t.ratio;
    }
    // Black-Scholes without dividends; sigma is the volatility over the whole remaining life, not
    // per year.
    const double sigma = t.volatility * std::sqrt(years);
    const double d1 = (std::log(s / k) + (rate + t.volatility * t.volatility / 2.0) * years) / sigma;
    const double d2 = d1 - sigma;
    const double discount = std::exp(-rate * years);
    const double value = t.warrantType == 1
                             ? s * sandboxWarrantsNormalCdf(d1) - k * discount * sandboxWarrantsNormalCdf(d2)
                             : k * discount * sandboxWarrantsNormalCdf(-d2) - s * sandboxWarrantsNormalCdf(-d1);
    // The formula values one whole share, and it takes ratio warrants to cover that share, hence
    // the division.
    return std::max(0.0, value) / t.ratio;
}

// A value of a field of the record for the server sort: the text's leading
// number, or the text itself for the dates and names.
struct SandboxWarrantsSortKey
{
    bool numeric = true;
    double number = 0;
    QString text;
};

SandboxWarrantsSortKey sandboxWarrantsSortKey(const HqWarrantDataVO &vo, const QString &field)
{
    const google::protobuf::FieldDescriptor *fd = vo.GetDescriptor()->FindFieldByName(field.toStdString());
    SandboxWarrantsSortKey key;
    // An unknown or non-text field leaves the default key, zero for each record, so the stable
    // sort keeps the order the records came in.
    if (!fd || fd->type() != google::protobuf::FieldDescriptor::TYPE_STRING)
        return key;
    const QString text = QString::fromStdString(vo.GetReflection()->GetString(vo, fd));
    static const QStringList kTextFields = {QStringLiteral("dueDate"), QStringLiteral("issuer"), QStringLiteral("name"),
                                            QStringLiteral("statusDescription"), QStringLiteral("lTradeDate")};
    // Dates can be compared as text because they are written year first with padded months and
    // days.
    if (kTextFields.contains(field)) {
        key.numeric = false;
        key.text = text;
        return key;
    }
    key.number = SandboxHKBoards::sortNumber(text);
    return key;
}

} // namespace

// Each key is worked out once, ahead of the sort, since reading a field by reflection inside the
// comparator would repeat it many times. The sort moves small key and position pairs; the records
// follow in one pass.
void SandboxWarrants::sortRecords(std::vector<HqWarrantDataVO> &records, const QString &field, bool ascending)
{
    std::vector<std::pair<SandboxWarrantsSortKey, qsizetype>> keys;
    keys.reserve(records.size());
    for (size_t i = 0; i < records.size(); ++i)
        keys.emplace_back(sandboxWarrantsSortKey(records[i], field), qsizetype(i));
    std::stable_sort(keys.begin(), keys.end(), [ascending](const auto &a, const auto &b) {
        // Checking one side is enough: whether a key is numeric depends on the field alone, which
        // is the same for the whole call. Equal keys keep their incoming order in both directions.
        if (a.first.numeric)
            return ascending ? a.first.number < b.first.number : a.first.number > b.first.number;
        return ascending ? a.first.text < b.first.text : a.first.text > b.first.text;
    });
    std::vector<HqWarrantDataVO> sorted;
    sorted.reserve(records.size());
    for (const auto &key : keys)
        sorted.push_back(std::move(records[size_t(key.second)]));
    records = std::move(sorted);
}

const QList<SandboxWarrants::Terms> &SandboxWarrants::universe()
{
    static const QList<Terms> all = sandboxWarrantsBuild();
    return all;
}

const QList<SandboxSecurity> &SandboxWarrants::securities()
{
    static const QList<SandboxSecurity> all = [] {
        // Closes come from the constant table, so this list needs no market and stays the same for
        // the whole run.
        QHash<QString, double> closes;
        for (const SandboxWarrantsUnderlying &u : kSandboxWarrantsUnderlyings)
            closes.insert(QString::fromLatin1(u.code), u.previousClose);
        QList<SandboxSecurity> out;
        for (const Terms &t : universe()) {
            // The market carries these two with prices of its own, so they are left out of the
            // generated list.
            if (t.securityCode == QLatin1String("18888.HK") || t.securityCode == QLatin1String("55555.HK"))
                continue;
            SandboxSecurity s;
            s.securityCode = t.securityCode;
            s.name = t.name;
            s.englishName = t.englishName;
            s.cnSpell = t.cnSpell;
            s.cnSpellAbbr = t.cnSpellAbbr;
            s.dataType = t.dataType();
            s.exchange = QStringLiteral("SEHK");
            s.lotSize = t.lotSize;
            // Yesterday's close: the underlying's, a day further from expiry.
            s.previousClose = priceAt(t, std::llround(closes.value(t.underlying) * 1000.0), yearsLeft(t) + 1.0 / 365.0, t.callPrice);
            s.decimals = 3;
            s.underlying = t.underlying;
            out.append(s);
        }
        return out;
    }();
    return all;
}

// Takes and returns thousandths, while callPrice is in currency units. It is a separate argument
// because the market's bull does not use the one in its terms. The result is never below 10.
qint64 SandboxWarrants::priceAt(const Terms &terms, qint64 underlyingPrice, double years, double callPrice)
{
    return sandboxWarrantsOnGrid(sandboxWarrantsValue(terms, double(underlyingPrice) / 1000.0, years, callPrice));
}

// The pointer leads into the static universe: it stays valid, and callers must not delete it. An
// unknown code gives nullptr.
const SandboxWarrants::Terms *SandboxWarrants::terms(const QString &securityCode)
{
    const auto it = sandboxWarrantsIndex().constFind(securityCode);
    return it == sandboxWarrantsIndex().constEnd() ? nullptr : &universe().at(*it);
}

QStringList SandboxWarrants::underlyings()
{
    QStringList out;
    for (const SandboxWarrantsUnderlying &u : kSandboxWarrantsUnderlyings)
        out << QString::fromLatin1(u.code);
    return out;
}

// Upper limits belong to the nearer band: 90 days match "2", 91 and 182 match "3", 183 matches
// "4". Any other text sets no limit on expiry.
bool SandboxWarrants::inBand(const QString &dateType, int dueDays)
{
    if (dateType == QLatin1String("2"))
        return dueDays <= 90;
    if (dateType == QLatin1String("3"))
        return dueDays > 90 && dueDays <= 182;
    if (dateType == QLatin1String("4"))
        return dueDays > 182 && dueDays <= 365;
    if (dateType == QLatin1String("5"))
        return dueDays > 365;
    return true;
}

namespace {

// A record carries its issuer's code, which the screener's grid looks up in
// the issuer list for its short name; the terms hold the short name.
QString sandboxWarrantsIssuerCode(const QString &shortName)
{
    static const QHash<QString, QString> codes = [] {
        QHash<QString, QString> byName;
        for (const HqWarrantIssuerVO &issuer : SandboxReferenceData::warrantIssuers())
            byName.insert(QString::fromStdString(issuer.shortname()),
                          QString::fromStdString(issuer.code()));
        return byName;
    }();
    // A name missing from the issuer list is returned unchanged.
    return codes.value(shortName, shortName);
}

} // namespace

std::optional<HqWarrantDataVO> SandboxWarrants::record(const SandboxMarket &market, const Terms &t, const QDate &today)
{
    const std::optional<SandboxQuote> under = market.quote(t.underlying);
    // The formulas below divide by these prices and take a logarithm, so an issue whose underlying
    // has no positive price gets no record; callers skip it.
    if (!under || under->last <= 0 || under->preClose <= 0)
        return std::nullopt;
    const double s = double(under->last) / 1000.0;
    const double years = yearsLeft(t);
    const bool bull = t.warrantType == 3;
    // The market's bull follows the underlying's previous close through recoveryPrice(), converted
    // from thousandths; generated CBBCs keep the call price drawn for them.
    const double callPrice = t.isCbbc() && t.securityCode == QLatin1String("55555.HK")
                                 ? double(SandboxWarrantUnderlying::recoveryPrice(market, *market.security(t.securityCode))) / 1000.0
                                 : t.callPrice;

    qint64 last = priceAt(t, under->last, years, callPrice);
    // Yesterday the issue had one more day to run, so part of the day's change is lost time value
    // even when the underlying stands still.
    qint64 preClose = priceAt(t, under->preClose, years + 1.0 / 365.0, callPrice);
    // In the market the market's prices and the day's trading are theirs.
    const std::optional<SandboxQuote> own = market.quote(t.securityCode);
    // Both prices are replaced together, since the change and its percentage below are taken from
    // the pair.
    if (own) {
        last = own->last;
        preClose = own->preClose;
    }
    const double w = double(last) / 1000.0;
    const qint64 step = SandboxMarket::priceStep(1, last);
    const qint64 bid = std::max<qint64>(10, last - step);
    // The step is looked up just above the last price: at a boundary of the spread table the ask
    // already moves by the next band's step, while the bid uses the last price's own.
    const qint64 ask = last + SandboxMarket::priceStep(1, last + 1);

    HqWarrantDataVO vo;
    vo.set_securitycode(t.securityCode.toStdString());
    vo.set_name(t.name.toStdString());
    vo.set_datatype(t.dataType().toStdString());
    vo.set_lastprice(SandboxMarket::priceText(last, 3).toStdString());
    vo.set_precloseprice(SandboxMarket::priceText(preClose, 3).toStdString());
    vo.set_highandlow(SandboxMarket::priceText(last - preClose, 3).toStdString());
    vo.set_highandlowlimited(sandboxWarrantsFixed(double(last - preClose) * 100.0 / double(preClose), 2).toStdString());
    // A normal warrant's status is Hong Kong's phase, as the market clock has it.
    vo.set_status("0");
    vo.set_statusdescription(
        SandboxMarketClock::description(
            SandboxMarketClock::phaseAt(SandboxMarketClock::Market::HongKong, market.now()))
            .toStdString());
    // Sizes and the day's trading grow with the steps Hong Kong traded in,
    // and stand while it is closed.
    const qint64 steps = market.stepCount(1);
    // Depends on the code and the step count alone, so repeated queries within one step show the
    // same sizes, and the next step draws new ones.
    const quint64 stepDraw =
        sandboxWarrantsMix(SandboxMarket::codeHash(t.securityCode) ^ quint64(steps));
    // One the market trades has its order book's first levels, as its page
    // shows them.
    const std::optional<SandboxMarket::OrderBook> book =
        own ? market.orderBook(t.securityCode, 1) : std::nullopt;
    // Both sides must be present; with one side empty, the computed bid and ask are used for both
    // rather than mixed with the book.
    if (book && !book->bids.isEmpty() && !book->asks.isEmpty()) {
        vo.set_buyprice(SandboxMarket::priceText(book->bids.constFirst().price, 3).toStdString());
        vo.set_sellprice(SandboxMarket::priceText(book->asks.constFirst().price, 3).toStdString());
        vo.set_buyvolume(QString::number(book->bids.constFirst().quantity).toStdString());
        vo.set_sellvolume(QString::number(book->asks.constFirst().quantity).toStdString());
    } else {
        vo.set_buyprice(SandboxMarket::priceText(bid, 3).toStdString());
        vo.set_sellprice(SandboxMarket::priceText(ask, 3).toStdString());
        vo.set_buyvolume(QString::number(qint64(1 + stepDraw % 50) * t.lotSize).toStdString());
        vo.set_sellvolume(
            QString::number(qint64(1 + (stepDraw >> 8) % 50) * t.lotSize).toStdString());
    }
    // The integer division raises the volume at each fourth step. With 10 daily lots of 5000, it
    // starts at 10 * 5000 * 20 = 1000000 and reaches 1100000 at step 8.
    const qint64 volume = own ? own->volume : qint64(t.dailyLots) * t.lotSize * (20 + steps / 4);
    // Written as the other lists write them: a warrant's day runs to hundreds
    // of millions of shares, too long for its column in plain digits.
    vo.set_volume(SandboxHKBoards::volumeText(double(volume)).toStdString());
    vo.set_turnover(SandboxHKBoards::volumeText(own ? own->turnover : double(volume) * w).toStdString());
    // A warrant the market trades swings over its own day's range, as its
    // quote page shows it; one it does not is given a guess from its move.
    const double swing = own ? (own->high > 0 && own->low > 0 ? double(own->high - own->low) : 0.0)
                             : std::abs(double(last - preClose)) * 1.3;
    vo.set_swing(sandboxWarrantsPercent(swing * 100.0 / double(preClose)).toStdString());
    const double perShare = w * t.ratio; // the price of the warrants on one share
    // At 0.21 with a ratio of 100, the warrants on one share cost 21, so an underlying at 300.2
    // gives 14.30.
    const double gearing = perShare > 0 ? s / perShare : 0;
    vo.set_leverageratio(sandboxWarrantsFixed(gearing, 2).toStdString());
    switch (t.warrantType) {
    case 1:
    case 2: {
        const bool call = t.warrantType == 1;
        const double sigma = t.volatility * std::sqrt(years);
        // The same d1 as in sandboxWarrantsValue(), with its rate of 0.03 repeated here; change
        // both together or delta will no longer fit the price.
        const double d1 = (std::log(s / t.strike) + (0.03 + t.volatility * t.volatility / 2.0) * years) / sigma;
        const double delta = call ? sandboxWarrantsNormalCdf(d1) : sandboxWarrantsNormalCdf(d1) - 1.0;
        const double breakeven = call ? t.strike + perShare : t.strike - perShare;
        const QString deltaText = sandboxWarrantsFixed(delta * 100.0, 2);
        vo.set_delta(deltaText.toStdString());
        // Signed, from the delta as written: the figure the detail page works
        // out from these fields, a put's below zero.
        vo.set_leverage(
            sandboxWarrantsFixed(deltaText.toDouble() * gearing / 100.0, 2).toStdString());
        vo.set_impliedvolatili(sandboxWarrantsPercent(t.volatility * 100.0).toStdString());
        vo.set_breakevenpoint(sandboxWarrantsFixed(breakeven, 3).toStdString());
        vo.set_premium(sandboxWarrantsPercent((call ? breakeven - s : s - breakeven) * 100.0 / s).toStdString());
        // Positive means in the money. A call with strike 320 and the underlying at 300.2 gives
        // -19.8 / 320, or -6.19%.
        vo.set_priceinout(sandboxWarrantsPercent((call ? s - t.strike : t.strike - s) * 100.0 / t.strike).toStdString());
        break;
    }
    default: {
        const double breakeven = bull ? t.strike + perShare : t.strike - perShare;
        vo.set_breakevenpoint(sandboxWarrantsFixed(breakeven, 3).toStdString());
        vo.set_premium(sandboxWarrantsPercent((bull ? breakeven - s : s - breakeven) * 100.0 / s).toStdString());
        vo.set_priceinout(sandboxWarrantsPercent((bull ? s - t.strike : t.strike - s) * 100.0 / t.strike).toStdString());
        vo.set_recoveryprice(sandboxWarrantsFixed(callPrice, 3).toStdString());
        // An unsigned distance: with the underlying at 300.2 and a call price of 291, it is 3.06%,
        // and it would look alike on the other side.
        vo.set_recoverypricerate(sandboxWarrantsPercent(std::abs(s - callPrice) * 100.0 / s).toStdString());
        break;
    }
    }
    vo.set_warranttype(QString::number(t.warrantType).toStdString());
    vo.set_strikeprice(sandboxWarrantsFixed(t.strike, 3).toStdString());
    // Due dates move along with the market's day, so an issue keeps the same number of days to run
    // and does not expire.
    const QDate due = today.addDays(t.dueDays);
    vo.set_duedate(due.toString(QStringLiteral("yyyy/MM/dd")).toStdString());
    vo.set_ltradedate(due.addDays(-4).toString(QStringLiteral("yyyyMMdd")).toStdString());
    vo.set_exchangeprice(sandboxWarrantsFixed(t.strike, 3).toStdString());
    vo.set_exchangerate(sandboxWarrantsFixed(t.ratio, 2).toStdString());
    vo.set_streetgoodratio(sandboxWarrantsFixed(t.streetShare, 2).toStdString());
    vo.set_issuer(sandboxWarrantsIssuerCode(t.issuer).toStdString());
    vo.set_speed("0.00");
    vo.set_totcirculation(QString::number(t.issueSize).toStdString());
    vo.set_relatedsecuritycode(t.underlying.toStdString());
    vo.set_relatedlastprice(SandboxMarket::priceText(under->last, 3).toStdString());
    return vo;
}

// Works by field name, so it fits different detail messages: a field the target lacks, or holds as
// something other than a single string, is skipped. On false, the detail is untouched; on true,
// fields outside the copied set keep their values.
bool SandboxWarrants::fillDetail(google::protobuf::Message *detail, const SandboxMarket &market,
                                 const Terms &terms, qint64 msecsSinceEpoch)
{
    const QDate today =
        SandboxMarketClock::marketTime(SandboxMarketClock::Market::HongKong, msecsSinceEpoch)
            .date();
    std::optional<HqWarrantDataVO> vo = record(market, terms, today);
    if (!vo || !detail)
        return false;
    static const char *const kKinds[] = {"DC", "DP", "BU", "BE"};
    // The detail wants letters where the list record has a digit: a bull's 3 picks "BU". The due
    // date is likewise rewritten with dashes. Both changes touch this call's own copy of the
    // record.
    vo->set_warranttype(kKinds[std::clamp(terms.warrantType, 1, 4) - 1]);
    vo->set_duedate(
        today.addDays(terms.dueDays).toString(QStringLiteral("yyyy-MM-dd")).toStdString());
    const google::protobuf::Descriptor *from = vo->GetDescriptor();
    const google::protobuf::Descriptor *to = detail->GetDescriptor();
    const auto copy = [&](const char *fromName, const char *toName) {
        const google::protobuf::FieldDescriptor *source = from->FindFieldByName(fromName);
        const google::protobuf::FieldDescriptor *target = to->FindFieldByName(toName);
        if (source && target && target->type() == google::protobuf::FieldDescriptor::TYPE_STRING &&
            !target->is_repeated())
            detail->GetReflection()->SetString(detail, target,
                                               vo->GetReflection()->GetString(*vo, source));
    };
    for (const char *name :
         {"strikePrice", "recoveryPrice", "dueDate", "lTradeDate", "exchangeRate", "breakevenPoint",
          "premium", "leverage", "leverageRatio", "delta", "impliedVolatili", "streetGoodRatio",
          "warrantType"})
        copy(name, name);
    copy("relatedLastPrice", "stockPrice");
    copy("relatedSecurityCode", "code");
    return true;
}

std::optional<HqWarrantDataResponse> SandboxWarrants::query(const SandboxMarket &market,
                                                            const HqRealTimeQueryWarrantsRequest &query,
                                                            const QDate &today)
{
    // A warrant's or CBBC's own code asks for those on its underlying (the
    // related warrants of the market module's panel).
    QString code = QString::fromStdString(query.securitycode());
    if (const Terms *own = code.isEmpty() ? nullptr : terms(code))
        code = own->underlying;
    const SandboxSecurity *underlying = code.isEmpty() ? nullptr : market.security(code);
    // A code the market does not know is refused, whereas an empty code means issues on all
    // underlyings.
    if (!code.isEmpty() && !underlying)
        return std::nullopt;
    // In the order of warrantType, from 1 to 4. A flag other than "1" excludes its type, so a
    // request with none set gets no rows.
    const std::array<bool, 4> kinds = {query.dc() == "1", query.dp() == "1", query.bu() == "1", query.be() == "1"};
    const QString dateType = QString::fromStdString(query.datetype());

    std::vector<HqWarrantDataVO> rows;
    const QString orderBy = query.orderby().empty() ? QStringLiteral("volume") : QString::fromStdString(query.orderby());
    for (const Terms &t : universe()) {
        // These checks need the terms alone and come first, because building a record costs quotes
        // and pricing.
        if ((!code.isEmpty() && t.underlying != code) || !kinds[size_t(t.warrantType - 1)] || !inBand(dateType, t.dueDays))
            continue;
        if (std::optional<HqWarrantDataVO> vo = record(market, t, today))
            rows.push_back(std::move(*vo));
    }
    sortRecords(rows, orderBy, query.order() == "ASC");

    // Text that is not a number counts as 0: an offset then starts at the top, a limit returns no
    // rows. An empty limit means the default. Offset 40 with limit 20 gives rows 40 to 59, and an
    // offset past the end gives an answer without rows.
    const qsizetype offset = std::max<qsizetype>(0, QString::fromStdString(query.offset()).toLongLong());
    const qsizetype limit = query.limit().empty() ? kDefaultLimit
                                                  : std::max<qsizetype>(0, QString::fromStdString(query.limit()).toLongLong());
    HqWarrantDataResponse answer;
    for (qsizetype i = offset; i < qsizetype(rows.size()) && i < offset + limit; ++i)
        *answer.add_data() = std::move(rows[size_t(i)]);
    if (underlying) {
        if (const std::optional<SandboxQuote> quote = market.quote(underlying->securityCode)) {
            HqWarrantCodeDataVO *hk = answer.mutable_hkdata();
            hk->set_securitycode(underlying->securityCode.toStdString());
            hk->set_name(underlying->name.toStdString());
            const int digits = underlying->decimals;
            hk->set_lastprice(SandboxMarket::priceText(quote->last, digits).toStdString());
            hk->set_highandlow(SandboxMarket::priceText(quote->last - quote->preClose, digits).toStdString());
            // The divisor is kept at 1 or more so that a previous close of zero does not divide by
            // zero.
            hk->set_highandlowlimited(
                sandboxWarrantsFixed(double(quote->last - quote->preClose) * 100.0 / double(std::max<qint64>(1, quote->preClose)), 2)
                    .toStdString());
        }
    }
    return answer;
}
