/*
 * Builds the table of security codes a client searches, serves it over HTTP and keeps a numbered
 * log of the changes made to it. The rows are the market's securities, as edited by addChange,
 * followed by made-up rows that swell the table to a wanted size. install hangs one table on the
 * broker and attaches it to the broker's HTTP server if there is one; from then on the route asks
 * for the document on each request. m_version ties the parts together: each logged change raises
 * it, the server's config announces it, and changesSince compares a client's version with it.
 */
#include "sandbox/SandboxCodeTable.h"

#include "sandbox/SandboxAppRoutes.h"
#include "sandbox/SandboxBroker.h"
#include "sandbox/SandboxHttpServer.h"
#include "sandbox/SandboxLog.h"
#include "sandbox/SandboxMarket.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <array>

namespace {

struct SandboxCodeTableSpelling
{
    // Must equal the security's code in full, market suffix included where it has one ("00700.HK",
    // but "AAPL"); an entry that matches no security has no effect.
    const char *code;
    const char *ftName;
    const char *cnSpell;
    const char *cnSpellAbbr;
};

// Traditional names and pinyin of the universe's Chinese names.
constexpr std::array<SandboxCodeTableSpelling, 23> kSandboxCodeTableSpellings = {{
    {"00700.HK", "騰訊控股", "TENGXUNKONGGU", "TXKG"},
    {"09988.HK", "阿里巴巴-W", "ALIBABAW", "ALBBW"},
    {"00005.HK", "匯豐控股", "HUIFENGKONGGU", "HFKG"},
    {"01299.HK", "友邦保險", "YOUBANGBAOXIAN", "YBBX"},
    {"18888.HK", "騰訊沙盒購A", "TENGXUNSHAHEGOUA", "TXSHGA"},
    {"55555.HK", "騰訊沙盒牛B", "TENGXUNSHAHENIUB", "TXSHNB"},
    {"HSI.HK", "恒生指數", "HENGSHENGZHISHU", "HSZS"},
    {"HSCEI.HK", "國企指數", "GUOQIZHISHU", "GQZS"},
    {"AAPL", "蘋果", "PINGGUO", "PG"},
    {"TSLA", "特斯拉", "TESILA", "TSL"},
    {"MSFT", "微軟", "WEIRUAN", "WR"},
    {"QQQ", "納指100ETF", "NAZHI100ETF", "NZ100ETF"},
    {"IXIC", "納斯達克綜合指數", "NASIDAKEZONGHEZHISHU", "NSDKZHZS"},
    {"DJI", "道瓊斯工業平均指數", "DAOQIONGSIGONGYEPINGJUNZHISHU", "DQSGYPJZS"},
    {"GSPC", "標普500指數", "BIAOPU500ZHISHU", "BP500ZS"},
    {"600519.SH", "貴州茅台", "GUIZHOUMAOTAI", "GZMT"},
    {"601318.SH", "中國平安", "ZHONGGUOPINGAN", "ZGPA"},
    {"000001.SZ", "平安銀行", "PINGANYINHANG", "PAYH"},
    {"000001.SH", "上證指數", "SHANGZHENGZHISHU", "SZZS"},
    {"399001.SZ", "深證成指", "SHENZHENGCHENGZHI", "SZCZ"},
    {"HSIF.HK", "恒指期貨", "HENGZHIQIHUO", "HZQH"},
    {"399006.SZ", "創業板指", "CHUANGYEBANZHI", "CYBZ"},
    {"000300.SH", "滬深300", "HUSHEN300", "HS300"},
}};

// Syllables of the generated names: the character and its pinyin. Generated
// rows repeat the simplified name as the traditional one.
constexpr std::array<std::pair<const char *, const char *>, 32> kSandboxCodeTableSyllables = {{
    {"华", "HUA"},   {"中", "ZHONG"}, {"科", "KE"},    {"新", "XIN"},  {"东", "DONG"},
    {"南", "NAN"},   {"北", "BEI"},   {"海", "HAI"},   {"天", "TIAN"}, {"金", "JIN"},
    {"安", "AN"},    {"信", "XIN"},   {"达", "DA"},    {"明", "MING"}, {"光", "GUANG"},
    {"星", "XING"},  {"盛", "SHENG"}, {"泰", "TAI"},   {"丰", "FENG"}, {"广", "GUANG"},
    {"石", "SHI"},   {"汇", "HUI"},   {"通", "TONG"},  {"力", "LI"},   {"美", "MEI"},
    {"嘉", "JIA"},   {"和", "HE"},    {"长", "CHANG"}, {"青", "QING"}, {"平", "PING"},
    {"宏", "HONG"},  {"山", "SHAN"},
}};

// A name ending that closes each generated name. The initials are stored because one ending adds
// two letters to the abbreviation, where a syllable adds just the first letter of its pinyin.
struct SandboxCodeTableSuffix
{
    const char *hanzi;
    const char *pinyin;
    const char *initials;
};

constexpr std::array<SandboxCodeTableSuffix, 6> kSandboxCodeTableSuffixes = {{
    {"控股", "KONGGU", "KG"}, {"科技", "KEJI", "KJ"},     {"集团", "JITUAN", "JT"},
    {"能源", "NENGYUAN", "NY"}, {"医药", "YIYAO", "YY"}, {"电子", "DIANZI", "DZ"},
}};

// The SplitMix64 step: it turns neighbouring inputs into unrelated 64-bit values, so rows next to
// each other get different-looking names. It keeps no state, so an input gives the same value on
// every run; the unsigned arithmetic wraps by design.
quint64 sandboxCodeTableMix(quint64 x)
{
    x += 0x9E3779B97F4A7C15ull;
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
    return x ^ (x >> 31);
}

// Writes the number in base 26 with A as zero, padded with A to the width: 27 at width 4 gives
// "AABB". Digits beyond the width are dropped, so at width 4 numbers repeat from 456976 on.
QString sandboxCodeTableLetters(int number, int width)
{
    QString letters;
    for (int i = 0; i < width; ++i) {
        letters.prepend(QChar(u'A' + number % 26));
        number /= 26;
    }
    return letters;
}

// Row index depends on nothing but the index. Of every ten rows four are Hong Kong, three US, two
// Shanghai and one Shenzhen; market picks the place in the ten and serial counts the tens, which
// together keep the codes of a market apart.
SandboxCodeTable::Row sandboxCodeTableGenerated(int index)
{
    SandboxCodeTable::Row row;
    const int market = index % 10;
    const int serial = index / 10;
    if (market < 4) {
        // Index 13 has market 3 and serial 1, so its code is 60007.HK. Codes keep five digits for
        // the first 100000 rows.
        row.code = QStringLiteral("%1.HK").arg(60000 + serial * 4 + market);
        row.dataType = QStringLiteral("10000");
        row.exchangeType = QStringLiteral("SEHK");
    } else if (market < 7) {
        // Index 14 has market 4 and serial 1: number 3, code "ZAAAD". Subtracting 4 makes the
        // three US places count from 0, so consecutive numbers leave no gap.
        row.code = QLatin1Char('Z') + sandboxCodeTableLetters(serial * 3 + market - 4, 4);
        row.dataType = QStringLiteral("20000");
        row.exchangeType = market == 6 ? QStringLiteral("NYSE") : QStringLiteral("NASDAQ");
    } else if (market < 9) {
        // Index 28 has market 8 and serial 2, which gives 603005.SH.
        row.code = QStringLiteral("%1.SH").arg(603000 + serial * 2 + market - 7);
        row.dataType = QStringLiteral("30000");
        row.exchangeType = QStringLiteral("SSE");
    } else {
        row.code = QStringLiteral("%1.SZ").arg(300000 + serial);
        row.dataType = QStringLiteral("30000");
        row.exchangeType = QStringLiteral("SZSE");
    }
    // One draw feeds the whole name, its low bits used first and then shifted out: two for the
    // number of syllables, five for each syllable, the rest for the suffix. Changing the order or
    // a shift renames every generated row.
    quint64 draw = sandboxCodeTableMix(quint64(index) + 1);
    const int syllables = 2 + int(draw % 2);
    draw >>= 2;
    for (int i = 0; i < syllables; ++i) {
        const auto &[hanzi, pinyin] =
            kSandboxCodeTableSyllables[draw % kSandboxCodeTableSyllables.size()];
        // Five bits match the 32 syllables exactly, so each choice uses fresh bits. A syllable
        // table of another size needs another shift.
        draw >>= 5;
        row.cnName += QString::fromUtf8(hanzi);
        row.cnSpell += QLatin1String(pinyin);
        // The pinyin is plain ASCII, so its first byte is its initial.
        row.cnSpellAbbr += QLatin1Char(pinyin[0]);
    }
    const SandboxCodeTableSuffix &suffix =
        kSandboxCodeTableSuffixes[draw % kSandboxCodeTableSuffixes.size()];
    row.cnName += QString::fromUtf8(suffix.hanzi);
    row.cnSpell += QLatin1String(suffix.pinyin);
    row.cnSpellAbbr += QLatin1String(suffix.initials);
    row.ftName = row.cnName;
    // Syllables 华 and 中 with the suffix 科技 at serial 3 give the spelling HUAZHONGKEJI, the
    // abbreviation HZKJ and the English name "SANDBOX HUAZHONGKEJI 3". The ten rows of one serial
    // share the number; names may repeat, codes tell the rows apart.
    row.enName = QStringLiteral("SANDBOX %1 %2").arg(row.cnSpell).arg(serial);
    row.secName = row.cnName;
    row.name = row.cnName;
    return row;
}

// Columns carry no names here, so their order is the format: a reader finds a field by its
// position alone.
QJsonArray sandboxCodeTableArrayRow(const SandboxCodeTable::Row &row)
{
    return QJsonArray{row.code,   row.dataType,    row.cnName,  row.enName, row.ftName,
                      row.cnSpell, row.cnSpellAbbr, row.secName, row.name,   row.exchangeType};
}

QJsonObject sandboxCodeTableObjectRow(const SandboxCodeTable::Row &row)
{
    return QJsonObject{{QStringLiteral("code"), row.code},
                       {QStringLiteral("dataType"), row.dataType},
                       {QStringLiteral("cnName"), row.cnName},
                       {QStringLiteral("enName"), row.enName},
                       {QStringLiteral("ftName"), row.ftName},
                       {QStringLiteral("cnSpell"), row.cnSpell},
                       {QStringLiteral("cnSpellAbbr"), row.cnSpellAbbr},
                       {QStringLiteral("secName"), row.secName},
                       {QStringLiteral("name"), row.name},
                       {QStringLiteral("exchangeType"), row.exchangeType}};
}

// How the table abbreviates a security's spelling: the first four letters,
// but a stock's or a fund's, whose spelling is its name's pinyin, by the
// pinyin's initials ("LIAN JIN SHI YE": "LJSY"), a word of digits or "ETF"
// whole, as members type them into the search.
QString sandboxCodeTableAbbreviation(const SandboxSecurity &security)
{
    // Upper case first, since the letter test below accepts A to Z only.
    const QString spelling = security.englishName.toUpper();
    const bool pinyin = security.dataType.endsWith(QLatin1String("0000")) ||
                        security.dataType == QLatin1String("10002");
    const QStringList words = spelling.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    // A single word would shrink to one letter, so it takes the first four letters too. The copy
    // is needed because remove edits the string in place.
    if (!pinyin || words.size() < 2)
        return QString(spelling).remove(QLatin1Char(' ')).left(4);
    QString abbreviation;
    for (const QString &word : words) {
        // One character outside A to Z keeps the word whole: "HUA XIA 300 ETF" becomes "HX300ETF".
        bool letters = word != QLatin1String("ETF");
        for (const QChar c : word)
            letters = letters && c >= QLatin1Char('A') && c <= QLatin1Char('Z');
        abbreviation += letters ? word.left(1) : word;
    }
    return abbreviation;
}

} // namespace

// Calling it again finds the table already there, keeps its changes and version, and attaches it
// once more. The broker is the parent and so deletes the table. Gives null without a broker.
SandboxCodeTable *SandboxCodeTable::install(SandboxBroker *broker)
{
    if (!broker)
        return nullptr;
    SandboxCodeTable *table = of(broker);
    if (!table)
        table = new SandboxCodeTable(broker->market(), broker);
    if (SandboxHttpServer *server = broker->httpServer())
        table->attach(server);
    return table;
}

// The parent link is the only record of the table: a table with another parent, or deeper in the
// tree, is not found.
SandboxCodeTable *SandboxCodeTable::of(const SandboxBroker *broker)
{
    return broker ? broker->findChild<SandboxCodeTable *>(QString(), Qt::FindDirectChildrenOnly)
                  : nullptr;
}

// m_current starts as a copy of m_universe, so m_universe must be declared before it. A default
// version that is not a number would start the count at 0.
SandboxCodeTable::SandboxCodeTable(const SandboxMarket &market, QObject *parent)
    : QObject(parent), m_universe(universeRows(market)), m_current(m_universe),
      m_version(QByteArray(SandboxAppRoutes::kDefaultCodeTableVersion).toLongLong())
{
}

SandboxCodeTable::~SandboxCodeTable() = default;

void SandboxCodeTable::attach(SandboxHttpServer *server)
{
    if (!server)
        return;
    m_server = server;
    // The server keeps the handler and may outlive the table; the guarded pointer turns null then
    // and the route answers 404 instead of reaching into a deleted object.
    QPointer<SandboxCodeTable> self(this);
    server->addRoute(QLatin1String(SandboxAppRoutes::kCodeTablePath),
                     SandboxHttpRequest::Method::Get, SandboxHttpServer::Signing::None,
                     [self](const SandboxHttpRequest &) {
                         if (!self)
                             return SandboxHttpAnswer::plain(404, "text/plain", "no code table");
                         const QByteArray body = self->document();
                         switch (self->m_fault) {
                         case Fault::HttpError:
                             return SandboxHttpAnswer::plain(500, "text/plain",
                                                             "code table unavailable");
                         // Status 200 with half the bytes: the client sees success and meets the
                         // damage only when it parses the JSON.
                         case Fault::Truncated:
                             return SandboxHttpAnswer::plain(200, "application/json",
                                                             body.left(body.size() / 2));
                         case Fault::None:
                             break;
                         }
                         return SandboxHttpAnswer::plain(200, "application/json", body);
                     });
    // Comes after m_server is set, as announceVersion does nothing without a server. This also
    // publishes a version changed before attaching.
    announceVersion();
}

void SandboxCodeTable::announceVersion()
{
    if (m_server)
        m_server->appRoutes().setConfigValue(QStringLiteral("stockDefinitionVersion"), version());
}

// Logs no change and may go backwards. Changes logged earlier keep their numbers, and the next
// addChange counts on from here.
void SandboxCodeTable::setVersion(qint64 version)
{
    m_version = version;
    announceVersion();
}

// A negative count means none. The rows are rebuilt at once, but the version stays and nothing is
// logged. They lie outside m_current, so addChange does not edit them.
void SandboxCodeTable::setGeneratedRowCount(int count)
{
    m_generatedRowCount = qMax(0, count);
    m_generated = generatedRows(m_generatedRowCount);
}

QList<SandboxCodeTable::Row> SandboxCodeTable::rows() const
{
    return m_current + m_generated;
}

// Add appends without looking for the code, so a code already present gets a second row. Any other
// operation touches the first row with the code and ignores an unknown one; Update replaces the
// row as a whole, so fields left empty become empty.
void SandboxCodeTable::apply(Operation operation, const Row &row, QList<Row> &rows)
{
    if (operation == Add) {
        rows.append(row);
        return;
    }
    for (qsizetype i = 0; i < rows.size(); ++i) {
        if (rows.at(i).code != row.code)
            continue;
        if (operation == Update)
            rows[i] = row;
        else
            rows.removeAt(i);
        // Leaving right after the removal matters: the rows behind it have moved up, and going on
        // would skip one.
        return;
    }
}

// The version rises before the change is logged, so the change carries the version it leads to: at
// 100 the next change is logged as 101, which a client at 100 receives and a client at 101 does
// not.
QString SandboxCodeTable::addChange(Operation operation, const Row &row)
{
    ++m_version;
    m_changes.append({m_version, operation, row});
    apply(operation, row, m_current);
    announceVersion();
    qCInfo(lcSandbox, "code table change %d of %s: version %lld", int(operation),
           qPrintable(row.code), static_cast<long long>(m_version));
    return version();
}

QByteArray SandboxCodeTable::changesSince(const QString &clientVersion) const
{
    bool ok = false;
    const qint64 since = clientVersion.toLongLong(&ok);
    QJsonArray changes;
    for (const Change &change : m_changes) {
        // Text that is not a number leaves ok false, and the whole log is sent. A client that is
        // up to date gets an empty array.
        if (ok && change.version <= since)
            continue;
        const Row &r = change.row;
        // The order differs from the table's rows: the operation comes first, the data type stands
        // before the code, and secName, name and exchangeType are left out.
        changes.append(QJsonArray{int(change.operation), r.dataType, r.code, r.cnName, r.enName,
                                  r.cnSpell, r.cnSpellAbbr, r.ftName});
    }
    return QJsonDocument(changes).toJson(QJsonDocument::Compact);
}

// List gives a bare array of objects with named fields; otherwise the rows are arrays of columns
// under "data", with their number under "total".
QByteArray SandboxCodeTable::document(const QList<Row> &rows, Form form)
{
    if (form == Form::List) {
        QJsonArray list;
        for (const Row &row : rows)
            list.append(sandboxCodeTableObjectRow(row));
        return QJsonDocument(list).toJson(QJsonDocument::Compact);
    }
    QJsonArray data;
    for (const Row &row : rows)
        data.append(sandboxCodeTableArrayRow(row));
    return QJsonDocument(QJsonObject{{QStringLiteral("total"), int(rows.size())},
                                     {QStringLiteral("data"), data}})
        .toJson(QJsonDocument::Compact);
}

// The spelling is settled in three steps, a later one overriding an earlier: the English name, the
// security's own cnSpell if it has one, then the fixed spellings above. Only the last supplies a
// traditional name; elsewhere ftName repeats the security's name.
QList<SandboxCodeTable::Row> SandboxCodeTable::universeRows(const SandboxMarket &market)
{
    QList<Row> rows;
    for (const SandboxSecurity &security : market.securities()) {
        Row row;
        row.code = security.securityCode;
        row.dataType = security.dataType;
        row.cnName = security.name;
        row.enName = security.englishName.toUpper();
        row.ftName = security.name;
        row.cnSpell = security.englishName.toUpper().remove(QLatin1Char(' '));
        row.cnSpellAbbr = sandboxCodeTableAbbreviation(security);
        if (!security.cnSpell.isEmpty()) {
            row.cnSpell = security.cnSpell;
            row.cnSpellAbbr = security.cnSpellAbbr;
        }
        for (const SandboxCodeTableSpelling &spelling : kSandboxCodeTableSpellings) {
            if (security.securityCode != QLatin1String(spelling.code))
                continue;
            row.ftName = QString::fromUtf8(spelling.ftName);
            row.cnSpell = QLatin1String(spelling.cnSpell);
            row.cnSpellAbbr = QLatin1String(spelling.cnSpellAbbr);
        }
        row.secName = security.name;
        row.name = security.name;
        row.exchangeType = security.exchange;
        rows.append(row);
    }
    return rows;
}

// A count of zero or less gives an empty list. As a row depends on its index alone, a larger count
// extends the list without changing the rows before.
QList<SandboxCodeTable::Row> SandboxCodeTable::generatedRows(int count)
{
    QList<Row> rows;
    rows.reserve(qMax(0, count));
    for (int i = 0; i < count; ++i)
        rows.append(sandboxCodeTableGenerated(i));
    return rows;
}
