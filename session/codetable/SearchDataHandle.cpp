/*
 * Answers text searches over securities, brokers and notes, in two ways. The
 * searchStockDataWithString family asks the database and then removes unwanted rows by market,
 * type and kind. The predicate, broker and note searches scan an in-memory list instead: the text
 * is prepared, in most cases classified, and run through tiers of tests from the closest match to
 * the loosest, with SearchListRun collecting the hits. Throughout, no answer (nullopt) means that
 * the text was refused or the database gave none, while an empty list means that nothing matched.
 */
#include "session/codetable/SearchDataHandle.h"

#include "BasicReferenceDataMessages.pb.h"
#include "session/records/QZNotesModel.h"
#include "common/CommonTools.h"
#include "common/QZMainWindowHook.h"
#include "platform/QZDispatch.h"
#include "platform/QZMemory.h"
#include "session/codetable/DataBaseManager.h"
#include "session/codetable/QZStockList.h"
#include "session/codetable/SearchDataHandleMatcher.h"

#include <QSet>

#include <algorithm>
#include <functional>
#include <limits>

namespace {

using Matcher = SearchDataHandleMatcher;

// One built-in shortcut row: its code, name and list or indicator number.
struct SearchBuiltIn
{
    const char *code;
    const char *cnName;
    qint64 type;
};

// Every row of one table gets the same enName, and setCode also fills codeShowed. The rows keep
// the order of the table and are left without a dataType.
template <std::size_t N>
SearchDataHandle::Rows searchBuiltInRows(const SearchBuiltIn (&table)[N], qint64 searchType,
                                         const char *enName)
{
    SearchDataHandle::Rows rows;
    for (const SearchBuiltIn &entry : table) {
        QZSearchStockData row;
        row.setCode(QString::fromUtf8(entry.code));
        row.setCnName(QString::fromUtf8(entry.cnName));
        row.setEnName(QString::fromUtf8(enName));
        row.setType(entry.type);
        row.setSearchType(searchType);
        rows.append(row);
    }
    return rows;
}

qsizetype searchLimit(quint64 count)
{
    // Clamped before the cast, since a huge unsigned count would otherwise turn negative and make
    // every run look full. A count of 0 stays 0 and yields no rows.
    return qsizetype(std::min<quint64>(count, quint64(std::numeric_limits<int>::max())));
}

// One search over a given list: the answer R, a starting set and then
// candidates appended in list order, each skipped when R already holds a
// record of the same key (or, for the name tiers of the broker search, of
// the same name), until R holds N records.
template <typename Record> class SearchListRun
{
public:
    using Key = std::function<QString(const Record &)>;

    SearchListRun(const QList<Record> &list, qsizetype limit, Key key)
        : m_list(list), m_limit(limit), m_key(std::move(key))
    {}

    bool isShort() const { return m_rows.size() < m_limit; }

    // From now on a candidate whose name is in R is skipped too.
    void setUniqueName(Key name) { m_name = std::move(name); }

    // The starting set: every record that passes, in list order, at most N.
    template <typename Test> void start(Test test)
    {
        // Keys are recorded here but not checked, so two records of one key that both pass the
        // test both enter the starting set. Only append skips by key.
        for (const Record &record : m_list) {
            if (!isShort())
                return;
            if (!test(record))
                continue;
            if (m_name && m_names.contains(m_name(record)))
                continue;
            take(record);
        }
    }

    template <typename Test> void append(Test test)
    {
        // Each tier scans the list again from its first record, so the order of the append calls
        // ranks the answer and list order decides only within a tier. A full answer ends the scan
        // at once.
        for (const Record &record : m_list) {
            if (!isShort())
                return;
            // The looser tiers match again what the closer ones already took; the key check keeps
            // such a record at its first, better place.
            if (!test(record) || m_keys.contains(m_key(record)))
                continue;
            if (m_name && m_names.contains(m_name(record)))
                continue;
            take(record);
        }
    }

    QList<Record> &rows() { return m_rows; }

private:
    void take(const Record &record)
    {
        m_keys.insert(m_key(record));
        // Names are gathered only once a name key is set, so setUniqueName has to come before
        // start; records taken earlier would not be known by name.
        if (m_name)
            m_names.insert(m_name(record));
        m_rows.append(record);
    }

    // A reference, not a copy: the list must outlive the run and stay unchanged while it scans.
    const QList<Record> &m_list;
    const qsizetype m_limit;
    Key m_key;
    Key m_name;
    QList<Record> m_rows;
    QSet<QString> m_keys;
    QSet<QString> m_names;
};

// ---- Securities -----------------------------------------------------------------

std::optional<SearchDataHandle::Rows> searchSecurities(const QString &text,
                                                       const SearchDataHandle::Rows &list,
                                                       qint64 marketType, quint64 maxCount)
{
    const std::optional<QString> prepared = Matcher::prepareText(text);
    if (!prepared)
        return std::nullopt;
    const QString &t = *prepared;
    const Matcher m(t);
    // Works on its own copy of the list: the caller's may change meanwhile.
    const SearchDataHandle::Rows rows = list;
    // Records are told apart by code(), which falls back to securityCode, while the tests below
    // match on codeShowed.
    SearchListRun<QZSearchStockData> run(rows, searchLimit(maxCount),
                                         [](const QZSearchStockData &r) { return r.code(); });

    // 0 keeps data types that begin with "1000", such as "10003", and 2 those that begin with
    // "2000". Any other value leaves the prefix empty, which lets every market through.
    const QString marketPrefix = marketType == 0   ? QStringLiteral("1000")
                                 : marketType == 2 ? QStringLiteral("2000")
                                                   : QString();
    const auto inMarket = [&marketPrefix](const QZSearchStockData &r) {
        return marketPrefix.isEmpty() || r.dataType().startsWith(marketPrefix);
    };
    // A test on one field, within the market.
    const auto on = [&](auto field, auto test) {
        // field and test are captured by value because they are parameters of the enclosing lambda
        // and are gone once it returns; inMarket lives as long as the search.
        return [&inMarket, field, test](const QZSearchStockData &r) {
            return inMarket(r) && test(field(r));
        };
    };
    const auto code = [](const QZSearchStockData &r) { return r.codeShowed(); };
    const auto cnName = [](const QZSearchStockData &r) { return r.cnName(); };
    const auto ftName = [](const QZSearchStockData &r) { return r.ftName(); };
    const auto enName = [](const QZSearchStockData &r) { return r.enName(); };
    const auto cnSpell = [](const QZSearchStockData &r) { return r.cnSpell(); };
    const auto abbr = [](const QZSearchStockData &r) { return r.cnSpellAbbr(); };
    const auto equals = [&m](const QString &f) { return m.equals(f); };
    const auto begins = [&m](const QString &f) { return m.beginsWith(f); };
    const auto contains = [&m](const QString &f) { return m.contains(f); };
    const auto endsWith = [&m](const QString &f) { return m.endsWith(f); };

    switch (Matcher::classify(t)) {
    case Matcher::InputKind::Digits: {
        // Leading zeros first: "5" finds "00005" before "00015".
        const Matcher twoZeros(QLatin1String("00") + t);
        // For "5" the three endings tried are "005", "05" and "5", so "00005" comes first, then
        // "00105", then "00015".
        const Matcher oneZero(QLatin1Char('0') + t);
        const auto endsWithTwoZeros = [&twoZeros](const QString &f) {
            return twoZeros.endsWith(f);
        };
        const auto endsWithOneZero = [&oneZero](const QString &f) { return oneZero.endsWith(f); };
        const qsizetype n = t.size();
        if (n == 1) {
            run.start(on(code, endsWithTwoZeros));
            run.append(on(code, endsWithOneZero));
        } else if (n == 2) {
            // Two digits try one leading zero only: "12" puts "00012" ahead of "00112".
            run.start(on(code, endsWithOneZero));
        } else if (n >= 4) {
            // Four or more digits can be a whole code, so an exact match leads. Three digits have
            // no starting set, and the first append below fills the empty answer.
            run.start(on(code, equals));
        }
        // Endings rank above beginnings because codes may be padded with zeros on the left: "700"
        // finds "00700" here and "70012" only in a later tier.
        run.append(on(code, endsWith));
        run.append(on(abbr, begins));
        run.append(on(enName, begins));
        run.append(on(code, begins));
        run.append(on(code, contains));
        run.append(on(abbr, contains));
        run.append(on(enName, contains));
        break;
    }
    case Matcher::InputKind::Chinese:
        // Chinese text is compared with the two name fields only. They alternate at each strength,
        // so an exact ftName ranks above a cnName that merely begins with the text.
        run.start(on(cnName, equals));
        run.append(on(ftName, equals));
        run.append(on(cnName, begins));
        run.append(on(ftName, begins));
        run.append(on(cnName, contains));
        run.append(on(ftName, contains));
        break;
    case Matcher::InputKind::Other: {
        const auto anyOf = [&inMarket](auto test, auto... fields) {
            return [&inMarket, test, fields...](const QZSearchStockData &r) {
                // The fold accepts a row as soon as one field passes, so the fields of a tier rank
                // equally and list order decides between their rows.
                return inMarket(r) && (test(fields(r)) || ...);
            };
        };
        // An exact code stands above everything else: for "ABC", a row whose shown code is "ABC"
        // precedes one whose abbreviation is "ABC", wherever they are in the list.
        run.start(on(code, equals));
        run.append(anyOf(equals, abbr, enName, cnSpell));
        run.append(anyOf(begins, code, abbr, enName, cnSpell));
        run.append(anyOf(contains, code, abbr, enName, cnSpell));
        break;
    }
    }
    // rows() returns a reference into the run, so the move hands the list over instead of copying
    // it; the run is not used afterwards.
    return std::move(run.rows());
}

// ---- Brokers --------------------------------------------------------------------

QString searchBrokerText(const std::string &field)
{
    return QString::fromStdString(field);
}

std::optional<SearchDataHandle::Brokers> searchBrokers(const QString &text,
                                                       const SearchDataHandle::Brokers &list,
                                                       quint64 maxCount, bool numbers)
{
    using Broker = HqBasicDataQueryCurrentSehkEpVo;
    const std::optional<QString> prepared = Matcher::prepareText(text);
    if (!prepared)
        return std::nullopt;
    const QString &t = *prepared;
    const Matcher m(t);
    // No copy of the list is taken here, unlike in the securities search, so the caller must not
    // change it until this returns.
    SearchListRun<Broker> run(list, searchLimit(maxCount),
                              [](const Broker &b) { return searchBrokerText(b.code()); });

    const auto on = [](auto field, auto test) {
        // field is a pointer to one of the message's getters, and its std::string is converted to
        // QString anew for every record tested.
        return [field, test](const Broker &b) { return test(searchBrokerText((b.*field)())); };
    };
    const auto equals = [&m](const QString &f) { return m.equals(f); };
    const auto begins = [&m](const QString &f) { return m.beginsWith(f); };
    const auto contains = [&m](const QString &f) { return m.contains(f); };
    const auto endsWith = [&m](const QString &f) { return m.endsWith(f); };

    Matcher::InputKind kind = Matcher::classify(t);
    // Without numbers, digits fall to the letter tiers, where broker codes are never compared:
    // "88" can then match only names and spellings.
    if (!numbers && kind == Matcher::InputKind::Digits)
        kind = Matcher::InputKind::Other;
    if (kind == Matcher::InputKind::Digits) {
        // Names that begin with the digits come before broker numbers.
        run.start(on(&Broker::name, begins));
        // For "12" the codes follow as "12", then "1234", then "9912". This branch returns before
        // the name rule is set, so brokers that share a name but differ in code all appear.
        run.append(on(&Broker::code, equals));
        run.append(on(&Broker::code, begins));
        run.append(on(&Broker::code, contains));
        run.append(on(&Broker::code, endsWith));
        return std::move(run.rows());
    }
    // Name tiers: one record per name, the first in list order.
    run.setUniqueName([](const Broker &b) { return searchBrokerText(b.name()); });
    run.start(on(&Broker::name, equals));
    if (kind == Matcher::InputKind::Chinese) {
        // All tiers of name precede those of nametd, whereas the securities search alternates its
        // two names at each strength.
        run.append(on(&Broker::name, begins));
        run.append(on(&Broker::name, contains));
        run.append(on(&Broker::nametd, equals));
        run.append(on(&Broker::nametd, begins));
        run.append(on(&Broker::nametd, contains));
    } else {
        // Past the exact match above, name itself is not tried for this kind of text; only the
        // spellings and nameen are.
        run.append(on(&Broker::cnspellabbr, begins));
        run.append(on(&Broker::cnspell, begins));
        run.append(on(&Broker::nameen, begins));
        run.append(on(&Broker::cnspellabbr, contains));
        run.append(on(&Broker::nameen, contains));
        run.append(on(&Broker::cnspell, contains));
    }
    return std::move(run.rows());
}

} // namespace

void SearchDataHandle::loadJsonStockData()
{
    // Returns at once and does the reading in the background. The rows answered by getStcokData
    // are dropped, since the call is made to leave the shared list filled for later searches.
    QZDispatch::globalAsync([] {
        QZStockList::getStcokData();
        DataBaseManager::shareManager();
        QZMemory::releaseFreed();
    });
}

const SearchDataHandle::Rows &SearchDataHandle::IndexsDataArray()
{
    // The order here is the order of the answer and does not follow the numbers: EMA, 15, stands
    // last. The number 7 is not used.
    static const SearchBuiltIn table[] = {
        {"VOL", "成交量均线", 0},   {"MACD", "指数平滑移动均线", 1}, {"KDJ", "随机指标", 2},
        {"RSI", "相对强弱指标", 3}, {"ARBR", "情绪指标", 4},         {"CCI", "商品通道指标", 5},
        {"DMA", "平均差", 6},       {"VOLV", "虚拟成交量", 8},       {"EMV", "简易波动指标", 9},
        {"WR", "威廉指标", 10},     {"MTM", "动量指标", 11},         {"OBV", "能量潮", 12},
        {"PSY", "心理指标", 13},    {"VR", "容量指标", 14},          {"MA", "移动平均线", 16},
        {"BOLL", "布林线", 17},     {"EMA", "平滑移动平均线", 15},
    };
    // Built on the first call and never changed, so the returned reference stays valid until exit.
    static const Rows rows = searchBuiltInRows(table, QZSearchStockData::kIndicator, "指标");
    return rows;
}

const SearchDataHandle::Rows &SearchDataHandle::fuctionDataArray()
{
    static const SearchBuiltIn table[] = {
        {"60", "港股涨幅排名", 0x1},           {"601", "港主板涨幅排名", 0x2},
        {"602", "港创业板涨幅排名", 0x3},      {"61", "美股涨幅排名", 0x55534155},
        {"611", "纽交所涨幅排名", 0x55534156}, {"612", "纳斯达克涨幅排名", 0x55534158},
        {"613", "美交所涨幅排名", 0x55534157}, {"614", "美中概股涨幅排名", 0x55534159},
        {"63", "沪深A股涨幅排名", 0x48534C4A}, {"631", "沪主板涨幅排名", 0x48534C4B},
        {"632", "深主板涨幅排名", 0x48534C4C}, {"633", "中小板涨幅排名", 0x48534C4D},
        {"634", "创业板涨幅排名", 0x48534C4E}, {"651", "港行业涨幅排名", 0x8},
        {"652", "港概念涨幅排名", 0x9},        {"661", "美行业涨幅排名", 0x5553415C},
        {"662", "美概念涨幅排名", 0x5553415D},
    };
    // kRankingList is what lets these rows pass the unknown-market test in the filter of the first
    // searchStockDataWithString.
    static const Rows rows = searchBuiltInRows(table, QZSearchStockData::kRankingList, "功能");
    return rows;
}

std::optional<SearchDataHandle::Rows>
SearchDataHandle::searchStockDataWithString(const QString &text, bool onlyMatchStock,
                                            bool onlyHKStock, bool exceptSectionStocks)
{
    const bool stockModule = QZMainWindowHook::currentTabType() == QZMainWindowHook::kStockTab;
    // The removal below works on what the database returned and nothing is fetched to replace
    // removed rows, so an answer can be short even when more rows would match.
    std::optional<Rows> found = DataBaseManager::shareManager()->searchInDataBaseWithStock(
        text, -1, onlyHKStock ? 60 : 100, stockModule && onlyMatchStock);
    if (!found)
        return std::nullopt;
    found->removeIf([&](const QZSearchStockData &row) {
        const Matcher::MarketKind kind = Matcher::marketKind(row.dataType());
        const qint64 searchType = row.searchType();
        // Market 3 or stock type -1 marks a data type that was not recognised. Indicators and
        // ranking lists are let through regardless; securities and blocks are dropped.
        const bool unknown = kind.market == 3 || kind.stockType == -1;
        if (unknown && searchType != QZSearchStockData::kIndicator &&
            searchType != QZSearchStockData::kRankingList)
            return true;
        // The code is upper-cased for the comparison, so "ixic" is dropped too, but only on a
        // security row.
        if (searchType == QZSearchStockData::kSecurity &&
            row.code().toUpper() == QLatin1String("IXIC"))
            return true;
        if (onlyMatchStock && searchType != QZSearchStockData::kSecurity)
            return true;
        if (onlyHKStock) {
            // unknown is tested again because indicators and ranking lists were let past the first
            // test; a search for HK stocks drops them here.
            if (unknown || kind.market != 0)
                return true;
            // These data types belong to market 0 by their prefix but are still left out of an
            // HK-only answer.
            static const QStringList hiddenHKTypes{"10003", "10004", "10005", "10006", "10007"};
            if (hiddenHKTypes.contains(row.dataType()))
                return true;
        }
        if (exceptSectionStocks && (kind.stockType == 6 || kind.stockType == 7))
            return true;
        return false;
    });
    return found;
}

std::optional<SearchDataHandle::Rows>
SearchDataHandle::searchStockDataWithStringOnlyMatchStock(const QString &text, bool onlyMatchStock)
{
    // All four arguments are needed to reach the overload above: the three-argument one takes a
    // number second, and a bool would convert to it silently.
    return searchStockDataWithString(text, onlyMatchStock, false, false);
}

std::optional<SearchDataHandle::Rows>
SearchDataHandle::searchStockDataWithString(const QString &text, qint64 withType,
                                            bool containIndexes)
{
    std::optional<Rows> found =
        DataBaseManager::shareManager()->searchInDataBaseWithStock(text, withType, 100, true);
    if (!found)
        return std::nullopt;
    found->removeIf([containIndexes](const QZSearchStockData &row) {
        const Matcher::MarketKind kind = Matcher::marketKind(row.dataType());
        // Only indicators are excused here, so a ranking list of unknown market is dropped, unlike
        // in the search above.
        if ((kind.market == 3 || kind.stockType == -1) &&
            row.searchType() != QZSearchStockData::kIndicator)
            return true;
        // Index rows go unless the caller asked for them, and this applies to indicators as well,
        // since they too reach this line.
        return !containIndexes && CommonTools::isIndexType(kind.stockType);
    });
    return found;
}

std::optional<SearchDataHandle::Rows>
SearchDataHandle::searchUsePredicateWithStock(const QString &text, const Rows &greyMarketArray,
                                              qint64 marketType, quint64 maxCount)
{
    return searchSecurities(text, greyMarketArray, marketType, maxCount);
}

std::optional<SearchDataHandle::Rows>
SearchDataHandle::searchUsePredicateWithStock(const QString &text, qint64 marketTypt,
                                              quint64 maxCount)
{
    // While the shared list holds no rows, this call reads the document on the calling thread;
    // loadJsonStockData run beforehand avoids that wait.
    return searchSecurities(text, QZStockList::getStcokData(), marketTypt, maxCount);
}

std::optional<SearchDataHandle::Brokers>
SearchDataHandle::searchUseBrokersWithStock(const QString &text, const Brokers &MarketArray,
                                            quint64 maxCount)
{
    // With true, a text of digits is matched against broker codes as well as names.
    return searchBrokers(text, MarketArray, maxCount, true);
}

std::optional<SearchDataHandle::Brokers>
SearchDataHandle::searchNameUseBrokersWithStock(const QString &text, const Brokers &MarketArray,
                                                quint64 maxCount)
{
    return searchBrokers(text, MarketArray, maxCount, false);
}

std::optional<SearchDataHandle::Notes>
SearchDataHandle::searchUseNotesWithStock(const QString &text, const Notes &MarketArray,
                                          quint64 maxCount)
{
    const std::optional<QString> prepared = Matcher::prepareText(text);
    if (!prepared)
        return std::nullopt;
    const Matcher m(*prepared);
    // Notes are told apart by Guid, so a note whose title begins with the text is not added again
    // by the contains tier.
    SearchListRun<QZNotesModel> run(MarketArray, searchLimit(maxCount),
                                    [](const QZNotesModel &note) { return note.Guid(); });
    // The text is not classified here: digits, Chinese and letters all take the same two tiers,
    // and only the title is searched.
    run.start([&m](const QZNotesModel &note) { return m.beginsWith(note.Title()); });
    run.append([&m](const QZNotesModel &note) { return m.contains(note.Title()); });
    return std::move(run.rows());
}
