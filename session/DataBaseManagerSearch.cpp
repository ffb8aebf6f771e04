// The security search on the code database: a short chain of queries on
// QZStockJsonTable, each limited to the answer's size, tier by tier.

#include "session/DataBaseManager.h"

#include "common/QZMainWindowHook.h"
#include "platform/QZDatabase.h"
#include "platform/QZDatabaseQueue.h"
#include "session/QZWhiteList.h"
#include "session/SearchDataHandle.h"
#include "session/SearchDataHandleMatcher.h"
#include "session/UserModel.h"

#include <QSet>

#include <algorithm>
#include <limits>
#include <utility>

namespace {

enum class SearchColumn { CodeShow, CnName, EnName, CnSpell, CnSpellAbbr, FtName };
enum class SearchCompare { Equal, EndsWith, BeginsWith, Contains };

// A column name cannot be bound as an SQL parameter, so it is taken from this fixed set and never
// from input.
QLatin1String searchColumnName(SearchColumn column)
{
    switch (column) {
    case SearchColumn::CodeShow:
        return QLatin1String("codeShow");
    case SearchColumn::CnName:
        return QLatin1String("cnName");
    case SearchColumn::EnName:
        return QLatin1String("enName");
    case SearchColumn::CnSpell:
        return QLatin1String("cnSpell");
    case SearchColumn::CnSpellAbbr:
        return QLatin1String("cnSpellAbbr");
    case SearchColumn::FtName:
        return QLatin1String("ftName");
    }
    return QLatin1String("codeShow");
}

// Filters are our own literals; only the text is ever bound.
QLatin1String searchMarketFilter(qint64 marketType, bool block)
{
    // The market number is not the first digit of the data type: market 0 goes with 1xxxx, market
    // 1 with 3xxxx and market 2 with 2xxxx.
    if (block) {
        switch (marketType) {
        case 0:
            return QLatin1String(" AND dataType IN ('10006', '10007')");
        case 2:
            return QLatin1String(" AND dataType IN ('20006', '20007')");
        case 1:
            return QLatin1String(" AND dataType IN ('30006', '30007')");
        default:
            // Written as the block index's own condition, so the index serves it.
            return QLatin1String(" AND (dataType LIKE '%0006' OR dataType LIKE '%0007')");
        }
    }
    // These patterns take in the block types as well, since '1000%' also matches '10006'. A plain
    // query can therefore return a block's row.
    switch (marketType) {
    case 0:
        return QLatin1String(" AND dataType LIKE '1000%'");
    case 2:
        return QLatin1String(" AND dataType LIKE '2000%'");
    case 1:
        return QLatin1String(" AND dataType LIKE '3000%'");
    default:
        return QLatin1String("");
    }
}

// The statement has two placeholders, first the text and then the row limit, and queryWith() binds
// them in that order. A code prefix in market 0 gives "WHERE codeShow LIKE ? AND dataType LIKE
// '1000%' ORDER BY rowid LIMIT ?".
QString searchSql(SearchColumn column, SearchCompare compare, qint64 marketType, bool block)
{
    const QLatin1String name = searchColumnName(column);
    // LIKE ignores ASCII case; so does NOCASE for the equal test. Rows come
    // in the table's order whichever index finds them.
    const QString test = compare == SearchCompare::Equal
                             ? QString(name + QLatin1String(" = ? COLLATE NOCASE"))
                             : QString(name + QLatin1String(" LIKE ?"));
    // queryWith() reads these columns by position, 0 for code up to 8 for name, so a change of
    // order here has to be made there too.
    return QLatin1String("SELECT code, dataType, cnName, enName, cnSpell, cnSpellAbbr, ftName, "
                         "secName, name FROM QZStockJsonTable WHERE ") +
           test + searchMarketFilter(marketType, block) + QLatin1String(" ORDER BY rowid LIMIT ?");
}

// For "700" the four forms are "700", "%700", "700%" and "%700%". The first is compared with "=",
// so a percent sign in the text is an ordinary character there and a wildcard in the other three.
QString searchPattern(SearchCompare compare, const QString &text)
{
    switch (compare) {
    case SearchCompare::Equal:
        return text;
    case SearchCompare::EndsWith:
        return QLatin1Char('%') + text;
    case SearchCompare::BeginsWith:
        return text + QLatin1Char('%');
    case SearchCompare::Contains:
        return QLatin1Char('%') + text + QLatin1Char('%');
    }
    return text;
}

// One search: the answer R, grown by appending candidates that are not yet
// in it (same code and kind of row) until it holds N rows.
class DataBaseSearchRun
{
public:
    using Rows = DataBaseManager::Rows;

    // Keeps a reference to the database, so a run must not outlive the queue block that supplied
    // it.
    DataBaseSearchRun(QZDatabase &db, const QString &text, qint64 marketType, qsizetype limit)
        : m_db(db), m_text(text), m_matcher(text), m_marketType(marketType), m_limit(limit)
    {}

    // With a limit of 0 this is false from the start, and no query is run at all.
    bool isShort() const { return m_rows.size() < m_limit; }
    const SearchDataHandleMatcher &matcher() const { return m_matcher; }

    void append(const QZSearchStockData &row)
    {
        if (!isShort())
            return;
        // The first arrival wins: a row found again by a later, looser tier keeps its earlier
        // place. The kind is part of the key, so the same code can stand once as a block and once
        // as a security.
        std::pair<QString, qint64> key(row.code(), row.searchType());
        if (m_keys.contains(key))
            return;
        m_keys.insert(std::move(key));
        m_rows.append(row);
    }

    // One query of the tier list, run only while R is short. A failing query
    // adds nothing and the tiers go on.
    void query(SearchColumn column, SearchCompare compare, bool block = false)
    {
        queryWith(column, compare, m_text, block);
    }
    void queryWith(SearchColumn column, SearchCompare compare, const QString &text,
                   bool block = false)
    {
        if (!isShort())
            return;
        // Asks for the full limit and not just the room left, because the first rows returned may
        // be ones already held. With 15 of 20 rows filled, a query for 5 could bring back nothing
        // but known rows.
        QZResultSet rs = m_db.executeQuery(searchSql(column, compare, m_marketType, block),
                                           {searchPattern(compare, text), qint64(m_limit)});
        // isShort() is tested first, so no further row is fetched once the answer is full.
        while (isShort() && rs.next()) {
            QZSearchStockData row;
            row.setCode(rs.objectForColumnIndex(0).toString());
            row.setDataType(rs.objectForColumnIndex(1).toString());
            row.setCnName(rs.objectForColumnIndex(2).toString());
            row.setEnName(rs.objectForColumnIndex(3).toString());
            row.setCnSpell(rs.objectForColumnIndex(4).toString());
            row.setCnSpellAbbr(rs.objectForColumnIndex(5).toString());
            row.setFtName(rs.objectForColumnIndex(6).toString());
            row.setSecName(rs.objectForColumnIndex(7).toString());
            row.setName(rs.objectForColumnIndex(8).toString());
            // The kind follows from the query that found the row, not from its data type.
            row.setSearchType(block ? QZSearchStockData::kBlock : QZSearchStockData::kSecurity);
            append(row);
        }
    }

    // Built-in rows passing test, in their order, while R is short.
    template <typename Test> void shortcuts(const Rows &builtIn, Test test)
    {
        // Built-in rows pass through append() like the others, so they count towards the limit and
        // are checked for duplicates.
        for (const QZSearchStockData &row : builtIn) {
            if (!isShort())
                return;
            if (test(row))
                append(row);
        }
    }

    Rows &rows() { return m_rows; }

private:
    QZDatabase &m_db;
    const QString m_text;
    const SearchDataHandleMatcher m_matcher;
    const qint64 m_marketType;
    const qsizetype m_limit;
    Rows m_rows;
    QSet<std::pair<QString, qint64>> m_keys;
};

// The order of the calls is the ranking: each tier only fills the room left by those before it, so
// moving a line changes which rows a full answer contains.
void searchDigits(DataBaseSearchRun &run, const QString &text, bool shortcuts)
{
    using C = SearchColumn;
    using P = SearchCompare;
    const SearchDataHandleMatcher &m = run.matcher();
    const DataBaseManager::Rows &rankings = SearchDataHandle::fuctionDataArray();
    if (shortcuts) {
        run.shortcuts(rankings, [&m](const QZSearchStockData &r) { return m.equals(r.code()); });
        run.shortcuts(rankings,
                      [&m](const QZSearchStockData &r) { return m.beginsWith(r.code()); });
    }
    const qsizetype n = text.size();
    // Short numbers are first tried with zeros in front, to favour padded codes. "7" runs as
    // "%007", "%07" and then "%7", so 00007 comes before 00107, and that before 00017. "70" runs
    // as "%070" and then "%70". Three digits go straight to the ending test, and four or more try
    // the exact code first.
    if (n == 1) {
        run.queryWith(C::CodeShow, P::EndsWith, QLatin1String("00") + text);
        run.queryWith(C::CodeShow, P::EndsWith, QLatin1Char('0') + text);
    } else if (n == 2) {
        run.queryWith(C::CodeShow, P::EndsWith, QLatin1Char('0') + text);
    } else if (n >= 4) {
        run.query(C::CodeShow, P::Equal);
    }
    // Also finds the rows of the zero-padded queries again; append() drops those.
    run.query(C::CodeShow, P::EndsWith);
    run.query(C::CnSpellAbbr, P::BeginsWith);
    run.query(C::EnName, P::BeginsWith);
    run.query(C::CnSpell, P::BeginsWith);
    run.query(C::CnName, P::BeginsWith);
    if (shortcuts)
        run.shortcuts(rankings, [&m](const QZSearchStockData &r) { return m.contains(r.code()); });
    // Code beginnings come after code endings, so "700" lists 00700 ahead of 70012.
    run.query(C::CodeShow, P::BeginsWith);
    run.query(C::CodeShow, P::Contains);
    run.query(C::CnSpellAbbr, P::Contains);
    run.query(C::EnName, P::Contains);
    run.query(C::CnSpell, P::Contains);
    run.query(C::CnName, P::Contains);
}

// Only the two name columns are compared, with cnName ahead of ftName at each strength of match.
// Built-in indicators lead the exact and prefix tiers together, and come again before the
// substring tiers.
void searchChinese(DataBaseSearchRun &run, bool shortcuts)
{
    using C = SearchColumn;
    using P = SearchCompare;
    const SearchDataHandleMatcher &m = run.matcher();
    const DataBaseManager::Rows &indicators = SearchDataHandle::IndexsDataArray();
    if (shortcuts) {
        run.shortcuts(indicators,
                      [&m](const QZSearchStockData &r) { return m.equals(r.cnName()); });
        run.shortcuts(indicators,
                      [&m](const QZSearchStockData &r) { return m.equals(r.ftName()); });
        run.shortcuts(indicators,
                      [&m](const QZSearchStockData &r) { return m.beginsWith(r.cnName()); });
        run.shortcuts(indicators,
                      [&m](const QZSearchStockData &r) { return m.beginsWith(r.ftName()); });
    }
    run.query(C::CnName, P::Equal);
    run.query(C::FtName, P::Equal);
    run.query(C::CnName, P::BeginsWith);
    run.query(C::FtName, P::BeginsWith);
    if (shortcuts) {
        run.shortcuts(indicators,
                      [&m](const QZSearchStockData &r) { return m.contains(r.cnName()); });
        run.shortcuts(indicators,
                      [&m](const QZSearchStockData &r) { return m.contains(r.ftName()); });
    }
    // Blocks get a tier of their own only for substrings, where they go ahead of the securities.
    // Their exact and prefix matches can still come up in the plain queries above.
    run.query(C::CnName, P::Contains, true);
    run.query(C::FtName, P::Contains, true);
    run.query(C::CnName, P::Contains);
    run.query(C::FtName, P::Contains);
}

void searchOther(DataBaseSearchRun &run, bool shortcuts)
{
    using C = SearchColumn;
    using P = SearchCompare;
    const SearchDataHandleMatcher &m = run.matcher();
    const DataBaseManager::Rows &indicators = SearchDataHandle::IndexsDataArray();
    if (shortcuts) {
        run.shortcuts(indicators, [&m](const QZSearchStockData &r) { return m.equals(r.code()); });
        run.shortcuts(indicators,
                      [&m](const QZSearchStockData &r) { return m.beginsWith(r.code()); });
    }
    // Blocks whose spelling equals or begins with the text are placed even before an exact code
    // match.
    run.query(C::CnSpellAbbr, P::Equal, true);
    run.query(C::CnSpell, P::Equal, true);
    run.query(C::CnSpell, P::BeginsWith, true);
    run.query(C::CnSpellAbbr, P::BeginsWith, true);
    // Runs always; a full answer is cut to N right after, which appending
    // only while short already gives.
    run.query(C::CodeShow, P::Equal);
    run.query(C::CnSpellAbbr, P::Equal);
    run.query(C::EnName, P::Equal);
    run.query(C::CnSpell, P::Equal);
    run.query(C::CodeShow, P::BeginsWith);
    run.query(C::CnSpellAbbr, P::BeginsWith);
    run.query(C::EnName, P::BeginsWith);
    run.query(C::CnSpell, P::BeginsWith);
    // cnName has no exact tier here, but an equal name is not missed: LIKE with "text%" also
    // matches the text itself.
    run.query(C::CnName, P::BeginsWith);
    if (shortcuts)
        run.shortcuts(indicators,
                      [&m](const QZSearchStockData &r) { return m.contains(r.code()); });
    // Substring matches close the chain, blocks first again. They are the loosest test and run
    // only if the stricter tiers left room.
    run.query(C::CnSpellAbbr, P::Contains, true);
    run.query(C::CnSpell, P::Contains, true);
    run.query(C::CodeShow, P::Contains);
    run.query(C::CnSpellAbbr, P::Contains);
    run.query(C::EnName, P::Contains);
    run.query(C::CnSpell, P::Contains);
}

qint64 searchStockTypeOf(const QZSearchStockData &row)
{
    qint64 market = 3;
    // This value stands if judgeMarket() writes nothing. As -1 is neither 2 nor 3, such a row is
    // not moved to the end of the answer.
    qint64 stockType = -1;
    SearchDataHandleMatcher::judgeMarket(&market, &stockType, row.dataType());
    return stockType;
}

qint64 searchMarketOf(const QZSearchStockData &row)
{
    // 3 is none of the markets a search can name, so a row that keeps it is not removed with
    // market 1.
    qint64 market = 3;
    qint64 stockType = -1;
    SearchDataHandleMatcher::judgeMarket(&market, &stockType, row.dataType());
    return market;
}

} // namespace

// The indexes use NOCASE to agree with the queries: the equal test names that collation, and
// SQLite can serve its case-insensitive LIKE prefixes only from a NOCASE index. IF NOT EXISTS lets
// this run again on a table that already has them.
bool DataBaseManager::ensureSearchIndexes(QZDatabase &db)
{
    // Each compared column with the market's data type, so the market filter
    // is read from the index; and the blocks alone, for the block queries of
    // all markets.
    static const char *const statements[] = {
        "CREATE INDEX IF NOT EXISTS QZStockJsonTable_codeShow "
        "ON QZStockJsonTable (codeShow COLLATE NOCASE, dataType)",
        "CREATE INDEX IF NOT EXISTS QZStockJsonTable_cnName "
        "ON QZStockJsonTable (cnName COLLATE NOCASE, dataType)",
        "CREATE INDEX IF NOT EXISTS QZStockJsonTable_enName "
        "ON QZStockJsonTable (enName COLLATE NOCASE, dataType)",
        "CREATE INDEX IF NOT EXISTS QZStockJsonTable_cnSpell "
        "ON QZStockJsonTable (cnSpell COLLATE NOCASE, dataType)",
        "CREATE INDEX IF NOT EXISTS QZStockJsonTable_cnSpellAbbr "
        "ON QZStockJsonTable (cnSpellAbbr COLLATE NOCASE, dataType)",
        "CREATE INDEX IF NOT EXISTS QZStockJsonTable_ftName "
        "ON QZStockJsonTable (ftName COLLATE NOCASE, dataType)",
        "CREATE INDEX IF NOT EXISTS QZStockJsonTable_blocks ON QZStockJsonTable (dataType) "
        "WHERE dataType LIKE '%0006' OR dataType LIKE '%0007'",
    };
    // The update stands before "&& made" in the loop, so a failed statement does not keep the
    // remaining ones from running. The result is true only if all of them succeeded.
    bool made = true;
    for (const char *sql : statements)
        made = db.executeUpdate(QLatin1String(sql)) && made;
    return made;
}

std::optional<DataBaseManager::Rows> DataBaseManager::searchInDataBaseWithStock(const QString &text,
                                                                                qint64 marketType,
                                                                                quint64 count,
                                                                                bool onlyMatchStock)
{
    // No value means that no search took place, which callers can tell apart from an empty list,
    // where the search ran and found nothing. The test also guards the use of m_dbQueue further
    // down.
    if (forbidCache() || !m_hasLoad)
        return std::nullopt;
    const std::optional<QString> prepared = SearchDataHandleMatcher::prepareText(text);
    if (!prepared)
        return std::nullopt;
    // From here on only the prepared text counts; both the classification and the queries use it,
    // so they agree on what was typed.
    const QString &t = *prepared;
    // Capped before the conversion to a signed type. The largest quint64 would otherwise become
    // -1, the run would never count as short, and the answer would be empty.
    const qsizetype limit =
        qsizetype(std::min<quint64>(count, quint64(std::numeric_limits<int>::max())));
    const SearchDataHandleMatcher::InputKind kind = SearchDataHandleMatcher::classify(t);
    const bool stockModule = QZMainWindowHook::currentTabType() == QZMainWindowHook::kStockTab;

    // Declared outside the block because the run, and the database reference it holds, end with
    // it; the rows are moved out as its last step.
    Rows rows;
    // One block for the whole chain: a rebuild cannot swap the table between
    // two tiers.
    const bool ran = m_dbQueue->inDatabase([&](QZDatabase &db) {
        DataBaseSearchRun run(db, t, marketType, limit);
        switch (kind) {
        case SearchDataHandleMatcher::InputKind::Digits:
            // Ranking shortcuts for digits do not depend on the tab shown, unlike the indicator
            // shortcuts of the other two kinds.
            searchDigits(run, t, !onlyMatchStock);
            break;
        case SearchDataHandleMatcher::InputKind::Chinese:
            searchChinese(run, !onlyMatchStock && stockModule);
            break;
        case SearchDataHandleMatcher::InputKind::Other:
            searchOther(run, !onlyMatchStock && stockModule);
            break;
        }
        rows = std::move(run.rows());
    });
    // A block that could not run is reported as no search and not as an empty answer.
    if (!ran)
        return std::nullopt;

    // The partition is stable, so both groups keep their tier order: stock types 2, 1, 3, 1 become
    // 1, 1, 2, 3. It works on rows already cut to the limit, so it reorders the answer but does
    // not bring in others. Digit searches keep the plain tier order.
    if (kind != SearchDataHandleMatcher::InputKind::Digits) {
        // Warrants and CBBCs after everything else.
        std::stable_partition(rows.begin(), rows.end(), [](const QZSearchStockData &row) {
            const qint64 stockType = searchStockTypeOf(row);
            return stockType != 2 && stockType != 3;
        });
    }
    // Applied after the limit and without refilling, so the answer can be shorter than asked even
    // if more rows match: 20 rows with 3 of market 1 leave 17.
    if (!UserModel::currentUser()->whiteList().supportAStock()) {
        rows.removeIf([](const QZSearchStockData &row) { return searchMarketOf(row) == 1; });
    }
    return rows;
}
