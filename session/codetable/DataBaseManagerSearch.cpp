// The security search on the code database: a short chain of queries on
// QZStockJsonTable, each limited to the answer's size, tier by tier.

#include "session/codetable/DataBaseManager.h"

#include "common/QZMainWindowHook.h"
#include "platform/QZDatabase.h"
#include "platform/QZDatabaseQueue.h"
#include "platform/QZMemory.h"
#include "session/QZSessionLog.h"
#include "session/member/QZWhiteList.h"
#include "session/codetable/SearchDataHandle.h"
#include "session/codetable/SearchDataHandleMatcher.h"
#include "session/member/UserModel.h"

#include <QSet>
#include <QStringList>

#include <algorithm>
#include <initializer_list>
#include <limits>
#include <utility>
#include <vector>

namespace {

enum class SearchColumn { CodeShow, CnName, EnName, CnSpell, CnSpellAbbr, FtName };
enum class SearchCompare { Equal, EndsWith, BeginsWith, Contains };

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

// A block's data type ends in 0006 or 0007. One pattern instead of two LIKEs:
// the blocks' index evaluates it on every row when it is built.
#define QZ_SEARCH_BLOCK_TEST "dataType GLOB '*000[67]'"

// Filters are our own literals; only the text is ever bound.
QLatin1String searchMarketFilter(qint64 marketType, bool block)
{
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
            return QLatin1String(" AND " QZ_SEARCH_BLOCK_TEST);
        }
    }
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

const QLatin1String kSearchColumns("code, dataType, cnName, enName, cnSpell, cnSpellAbbr, "
                                   "ftName, secName, name");

// Codes, English names and spellings are stored upper-cased: their indexes
// compare exactly (much cheaper to build than NOCASE), and their equal and
// begins-with tests are written so that the exact index serves them.
bool searchColumnUpperCased(SearchColumn column)
{
    return column == SearchColumn::CodeShow || column == SearchColumn::EnName ||
           column == SearchColumn::CnSpell || column == SearchColumn::CnSpellAbbr;
}

// A pattern bound as a bare parameter of LIKE or GLOB makes SQLite prepare
// the statement again for each new pattern (it may pick an index range
// from it): where no range is wanted, the pattern is bound inside an
// expression, and prefixes of the exact columns bind their range instead.
QString searchTest(SearchColumn column, SearchCompare compare, const QLatin1String &prefix = {})
{
    const QString name = prefix + searchColumnName(column);
    if (searchColumnUpperCased(column)) {
        // On a value without ASCII lower case, NOCASE equality is equality with
        // the ASCII-upper-cased text, and LIKE's prefix is the range of the
        // upper-cased text before its first wildcard (the range only picks
        // the index entries; the LIKE still decides). No end: any text is
        // below a blob.
        if (compare == SearchCompare::Equal)
            return name + QLatin1String(" = ?");
        if (compare == SearchCompare::BeginsWith)
            return name + QLatin1String(" >= ? AND ") + name +
                   QLatin1String(" < coalesce(?, x'') AND ") + name +
                   QLatin1String(" LIKE (? || '')");
    }
    // LIKE ignores ASCII case; so does NOCASE for the equal test. The Chinese
    // names' exact indexes are read through ranges (searchFoldedRanges),
    // given apart from these tests.
    if (compare == SearchCompare::Equal)
        return name + QLatin1String(" = ? COLLATE NOCASE");
    return name + QLatin1String(" LIKE (? || '')");
}

// The Chinese names keep their ASCII letters as they come, in either case:
// their equal and begins-with tests read the exact index through the ranges
// of searchFoldedRanges.
bool searchColumnFolded(SearchColumn column)
{
    return column == SearchColumn::CnName || column == SearchColumn::FtName;
}

QString searchAsciiUpper(const QString &text)
{
    QString upper = text;
    for (QChar &c : upper) {
        if (c >= QLatin1Char('a') && c <= QLatin1Char('z'))
            c = QChar(c.unicode() - 'a' + 'A');
    }
    return upper;
}

// The text of a LIKE pattern before its first wildcard.
QString searchLikeLiteral(const QString &like)
{
    qsizetype literal = 0;
    while (literal < like.size() && like[literal] != QLatin1Char('%') &&
           like[literal] != QLatin1Char('_'))
        ++literal;
    return like.left(literal);
}

// The range of the values that begin with a text: from the text to the next
// text of its length; a null end when there is none.
std::pair<QString, QString> searchRangeOf(const QString &literal)
{
    QList<uint> end = literal.toUcs4();
    // The last code point that can grow, grown; code points beyond it dropped.
    while (!end.isEmpty() && end.last() >= 0x10FFFF)
        end.removeLast();
    // Never null: a null start would match nothing.
    const QString from = literal.isEmpty() ? QStringLiteral("") : literal;
    if (end.isEmpty())
        return {from, QString()};
    end.last() = end.last() == 0xD7FF ? 0xE000 : end.last() + 1;
    return {from, QString::fromUcs4(reinterpret_cast<const char32_t *>(end.constData()), end.size())};
}

// The range of upper-cased values that begin with what a LIKE pattern
// begins with.
std::pair<QString, QString> searchRangeForLike(const QString &like)
{
    return searchRangeOf(searchLikeLiteral(searchAsciiUpper(like)));
}

// The ranges of exact values that hold every value equal to the text
// without ASCII case (Equal) or that begin so (BeginsWith, a LIKE pattern):
// up to its first ASCII letter such a value is the text itself, and that
// letter is one of two. One range when the text has no ASCII letter.
QList<std::pair<QString, QString>> searchFoldedRanges(SearchCompare compare,
                                                      const QString &pattern)
{
    const QString literal =
        compare == SearchCompare::Equal ? pattern : searchLikeLiteral(pattern);
    for (qsizetype i = 0; i < literal.size(); ++i) {
        const QChar c = literal[i];
        const bool upper = c >= QLatin1Char('A') && c <= QLatin1Char('Z');
        const bool lower = c >= QLatin1Char('a') && c <= QLatin1Char('z');
        if (!upper && !lower)
            continue;
        const QChar other(upper ? c.unicode() - 'A' + 'a' : c.unicode() - 'a' + 'A');
        return {searchRangeOf(literal.left(i) + c), searchRangeOf(literal.left(i) + other)};
    }
    return {searchRangeOf(literal)};
}

// The texts bound to searchTest's parameters, in their order.
QList<QString> searchTestTexts(SearchColumn column, SearchCompare compare, const QString &pattern)
{
    if (searchColumnUpperCased(column)) {
        if (compare == SearchCompare::Equal)
            return {searchAsciiUpper(pattern)};
        if (compare == SearchCompare::BeginsWith) {
            const auto [from, to] = searchRangeForLike(pattern);
            return {from, to, pattern};
        }
    }
    return {pattern};
}

// A query read in the table's order, the order every query answers in.
QString searchSql(SearchColumn column, SearchCompare compare, qint64 marketType)
{
    return QLatin1String("SELECT ") + kSearchColumns +
           QLatin1String(" FROM QZStockJsonTable WHERE ") + searchTest(column, compare) +
           searchMarketFilter(marketType, false) + QLatin1String(" ORDER BY rowid LIMIT ?");
}

// The blocks are few: read them alone, through their own index.
QString searchBlockSql(SearchColumn column, SearchCompare compare, qint64 marketType)
{
    const bool allMarkets = marketType != 0 && marketType != 1 && marketType != 2;
    return QLatin1String("SELECT ") + kSearchColumns +
           QLatin1String(" FROM QZStockJsonTable WHERE rowid IN (SELECT rowid FROM "
                         "QZStockJsonTable WHERE " QZ_SEARCH_BLOCK_TEST ") AND ") +
           searchTest(column, compare) +
           (allMarkets ? QLatin1String("") : searchMarketFilter(marketType, true)) +
           QLatin1String(" ORDER BY rowid LIMIT ?");
}

// The traditional name's equal and begins-with tiers always follow the
// same tier of the simplified name, which left the answer full or holding
// every row whose simplified name passes: of the rows whose two names are
// the same text, all that pass are in it already. So those tiers read only
// the rows whose names differ, which a small index holds.
QLatin1String searchOwnNameFilter(SearchColumn column)
{
    return column == SearchColumn::FtName ? QLatin1String(" AND ftName IS NOT cnName")
                                          : QLatin1String("");
}

// Begins-with (and the Chinese names' equal test), first step: the
// matching rows found through the column's index, in its order, as long as
// they are not too many to sort. Its texts: a range's start and end, then
// the test's text.
QString searchPrefixProbeSql(SearchColumn column, SearchCompare compare, qint64 marketType)
{
    if (!searchColumnFolded(column))
        compare = SearchCompare::BeginsWith;
    const QLatin1String name = searchColumnName(column);
    const QString range = searchColumnFolded(column)
                              ? name + QLatin1String(" >= ? AND ") + name +
                                    QLatin1String(" < coalesce(?, x'') AND ")
                              : QString();
    return QLatin1String("SELECT rowid FROM QZStockJsonTable WHERE ") + range +
           searchTest(column, compare) + searchOwnNameFilter(column) +
           searchMarketFilter(marketType, false) + QLatin1String(" LIMIT ?");
}

// The same for a prefix that many rows share: the table read in its order
// (the index left out), which soon finds enough.
QString searchPrefixScanSql(SearchColumn column, SearchCompare compare, qint64 marketType)
{
    if (!searchColumnFolded(column))
        compare = SearchCompare::BeginsWith;
    return QLatin1String("SELECT ") + kSearchColumns +
           QLatin1String(" FROM QZStockJsonTable WHERE ") +
           searchTest(column, compare, QLatin1String("+")) + searchOwnNameFilter(column) +
           searchMarketFilter(marketType, false) + QLatin1String(" ORDER BY rowid LIMIT ?");
}

// Substrings: the rows that hold the text's letter runs, from the substring
// index in the table's order, each tested again.
QString searchGramSql(SearchColumn column, SearchCompare compare, qint64 marketType)
{
    return QLatin1String("SELECT t.code, t.dataType, t.cnName, t.enName, t.cnSpell, "
                         "t.cnSpellAbbr, t.ftName, t.secName, t.name FROM QZStockJsonSearchGrams "
                         "CROSS JOIN QZStockJsonTable AS t ON t.rowid = "
                         "QZStockJsonSearchGrams.rowid WHERE QZStockJsonSearchGrams MATCH ? AND ") +
           searchTest(column, compare, QLatin1String("t.")) +
           searchMarketFilter(marketType, false) +
           QLatin1String(" ORDER BY QZStockJsonSearchGrams.rowid LIMIT ?");
}

// The kinds of statement a tier runs.
enum class SearchQuery { Plain, Block, Gram, PrefixProbe, PrefixScan };
constexpr int kSearchQueries = 5;
constexpr int kSearchCompares = 4;
constexpr int kSearchColumns6 = 6;
constexpr int kSearchMarkets = 4; // 0, 1, 2 and all

int searchMarketClass(qint64 marketType)
{
    return marketType == 0 || marketType == 1 || marketType == 2 ? int(marketType) : 3;
}

// Every tier's statement text, made once: a keystroke's search looks its
// statements up instead of writing them again.
const QString &searchStatementSql(SearchQuery query, SearchColumn column, SearchCompare compare,
                                  qint64 marketType)
{
    static const std::vector<QString> texts = [] {
        std::vector<QString> all(
            size_t(kSearchQueries * kSearchCompares * kSearchColumns6 * kSearchMarkets));
        size_t at = 0;
        for (int q = 0; q < kSearchQueries; ++q) {
            for (int p = 0; p < kSearchCompares; ++p) {
                for (int c = 0; c < kSearchColumns6; ++c) {
                    for (int m = 0; m < kSearchMarkets; ++m) {
                        const auto column = SearchColumn(c);
                        const auto compare = SearchCompare(p);
                        const qint64 market = m == 3 ? -1 : m;
                        switch (SearchQuery(q)) {
                        case SearchQuery::Plain:
                            all[at] = searchSql(column, compare, market);
                            break;
                        case SearchQuery::Block:
                            all[at] = searchBlockSql(column, compare, market);
                            break;
                        case SearchQuery::Gram:
                            all[at] = searchGramSql(column, compare, market);
                            break;
                        case SearchQuery::PrefixProbe:
                            all[at] = searchPrefixProbeSql(column, compare, market);
                            break;
                        case SearchQuery::PrefixScan:
                            all[at] = searchPrefixScanSql(column, compare, market);
                            break;
                        }
                        ++at;
                    }
                }
            }
        }
        return all;
    }();
    const size_t at = size_t(
        ((int(query) * kSearchCompares + int(compare)) * kSearchColumns6 + int(column)) *
            kSearchMarkets +
        searchMarketClass(marketType));
    return texts[at];
}

const QLatin1String kSearchRowSql("SELECT code, dataType, cnName, enName, cnSpell, cnSpellAbbr, "
                                  "ftName, secName, name FROM QZStockJsonTable WHERE rowid = ?");

// More matches than this through an index, and reading the table in its
// order is cheaper than sorting them.
constexpr qint64 kSearchPrefixProbe = 2000;

// ---- The substring index ----------------------------------------------------------

QChar searchGramTag(SearchColumn column)
{
    switch (column) {
    case SearchColumn::CodeShow:
        return QLatin1Char('a');
    // The two Chinese names share their words: they are mostly the same text.
    case SearchColumn::CnName:
    case SearchColumn::FtName:
        return QLatin1Char('b');
    case SearchColumn::EnName:
        return QLatin1Char('d');
    case SearchColumn::CnSpell:
        return QLatin1Char('e');
    case SearchColumn::CnSpellAbbr:
        return QLatin1Char('f');
    }
    return QLatin1Char('a');
}

// The words of a code's last one to three letters: an ends-with search reads
// only the rows that end so, not every row that holds the text.
constexpr QLatin1Char kSearchGramCodeEndTag('z');

// The letters and digits of a value, each lower-cased: what the index keeps
// of it. A text held in a value keeps its letters as a run of the value's.
QList<char32_t> searchGramLetters(const QString &value)
{
    QList<char32_t> letters;
    for (const uint code : value.toUcs4()) {
        if (QChar::isLetterOrNumber(code))
            letters.append(QChar::toLower(code));
    }
    return letters;
}

// One word of the index: the column's tag and a run of letters.
QString searchGramWord(QChar tag, const QList<char32_t> &letters, qsizetype from, qsizetype n)
{
    return QString(tag) + QString::fromUcs4(letters.constData() + from, n);
}

// Appends the words of one column's value, space-separated (a repeated word
// costs the index nothing).
void searchGramWords(QString &words, SearchColumn column, const QString &value)
{
    const QList<char32_t> letters = searchGramLetters(value);
    const QChar tag = searchGramTag(column);
    for (qsizetype n = 1; n <= 3; ++n) {
        for (qsizetype from = 0; from + n <= letters.size(); ++from) {
            words += QLatin1Char(' ');
            words += tag;
            for (qsizetype i = from; i < from + n; ++i)
                words += QChar::fromUcs4(letters[i]);
        }
    }
    if (column != SearchColumn::CodeShow)
        return;
    for (qsizetype n = 1; n <= std::min<qsizetype>(3, letters.size()); ++n) {
        words += QLatin1Char(' ');
        words += searchGramWord(kSearchGramCodeEndTag, letters, letters.size() - n, n);
    }
}

// The index words of the current row of a result set whose columns are
// rowid, codeShow, cnName, ftName, enName, cnSpell, cnSpellAbbr.
QString searchGramsOfRow(const QZResultSet &rs)
{
    QString words;
    words.reserve(512);
    const QString cnName = rs.objectForColumnIndex(2).toString();
    const QString ftName = rs.objectForColumnIndex(3).toString();
    searchGramWords(words, SearchColumn::CodeShow, rs.objectForColumnIndex(1).toString());
    searchGramWords(words, SearchColumn::CnName, cnName);
    if (ftName != cnName)
        searchGramWords(words, SearchColumn::FtName, ftName);
    searchGramWords(words, SearchColumn::EnName, rs.objectForColumnIndex(4).toString());
    searchGramWords(words, SearchColumn::CnSpell, rs.objectForColumnIndex(5).toString());
    searchGramWords(words, SearchColumn::CnSpellAbbr, rs.objectForColumnIndex(6).toString());
    return words;
}

// The slot of a word in the count table.
size_t searchGramSlot(QStringView word)
{
    return size_t(qHash(word)) % DataBaseManager::kGramCountSlots;
}

// Counts each word of a row's words (space-separated) in counts.
void searchGramCount(const QString &words, std::vector<quint16> &counts)
{
    for (const QStringView word : QStringView(words).split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        quint16 &count = counts[searchGramSlot(word)];
        if (count < std::numeric_limits<quint16>::max())
            ++count;
    }
}

bool insertSearchGrams(QZDatabase &db, const QZResultSet &rs,
                       std::vector<quint16> *counts = nullptr)
{
    const QString words = searchGramsOfRow(rs);
    if (counts)
        searchGramCount(words, *counts);
    return db.executeUpdate(
        QStringLiteral("INSERT INTO QZStockJsonSearchGrams (rowid, grams) VALUES (?, ?)"),
        {rs.objectForColumnIndex(0), words});
}

// The index query of a text in a column: its run when it is short, else
// some three-letter runs of it. Empty when the index cannot answer (a
// pattern character, or no letter or digit). counts, when given, holds about
// how many rows have each word.
QString searchGramQuery(SearchColumn column, SearchCompare compare, const QString &text,
                        const std::vector<quint16> *counts)
{
    if (text.contains(QLatin1Char('%')) || text.contains(QLatin1Char('_')))
        return QString();
    const QList<char32_t> letters = searchGramLetters(text);
    if (letters.isEmpty())
        return QString();
    const QChar tag = searchGramTag(column);
    QStringList words;
    if (column == SearchColumn::CodeShow && compare == SearchCompare::EndsWith) {
        // A code that ends with the text ends with its last letters.
        const qsizetype n = std::min<qsizetype>(3, letters.size());
        words << searchGramWord(kSearchGramCodeEndTag, letters, letters.size() - n, n);
    } else if (letters.size() <= 3) {
        words << searchGramWord(tag, letters, 0, letters.size());
    } else if (counts) {
        // The index reads each word's whole list of rows, and a word many
        // rows share ("hua") costs far more than it narrows: the two words
        // fewest rows have, of every run of the text.
        QList<std::pair<quint16, QString>> runs;
        for (qsizetype from = 0; from + 3 <= letters.size(); ++from) {
            QString word = searchGramWord(tag, letters, from, 3);
            const quint16 count = (*counts)[searchGramSlot(word)];
            if (std::none_of(runs.cbegin(), runs.cend(),
                             [&word](const auto &run) { return run.second == word; }))
                runs.append({count, std::move(word)});
        }
        std::stable_sort(runs.begin(), runs.end(),
                         [](const auto &a, const auto &b) { return a.first < b.first; });
        for (qsizetype i = 0; i < std::min<qsizetype>(2, runs.size()); ++i)
            words << runs[i].second;
    } else {
        // Runs side by side and the last one: every letter is in one of them,
        // and the index merges half as many lists as with every run. The
        // column test after the match decides, so the rows found are the same.
        const qsizetype last = letters.size() - 3;
        for (qsizetype from = 0;; from = std::min(from + 3, last)) {
            const QString word = searchGramWord(tag, letters, from, 3);
            if (!words.contains(word))
                words << word;
            if (from == last)
                break;
        }
    }
    // Words hold only letters and digits: quoting them is enough.
    for (QString &word : words)
        word = QLatin1Char('"') + word + QLatin1Char('"');
    return words.join(QLatin1String(" AND "));
}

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

    DataBaseSearchRun(QZDatabase &db, const QString &text, qint64 marketType, qsizetype limit,
                      bool grams, const std::vector<quint16> *gramCounts)
        : m_db(db), m_text(text), m_matcher(text), m_marketType(marketType), m_limit(limit),
          m_grams(grams), m_gramCounts(gramCounts)
    {}

    bool isShort() const { return m_rows.size() < m_limit; }
    const SearchDataHandleMatcher &matcher() const { return m_matcher; }

    void append(const QZSearchStockData &row)
    {
        if (!isShort())
            return;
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

        const QString pattern = searchPattern(compare, text);
        if (block) {
            run(statement(SearchQuery::Block, column, compare),
                searchTestTexts(column, compare, pattern),
                QZSearchStockData::kBlock);
            return;
        }
        switch (compare) {
        case SearchCompare::Equal:
            if (searchColumnFolded(column)) {
                queryRanges(column, compare, pattern);
                return;
            }
            break;
        case SearchCompare::BeginsWith:
            queryRanges(column, compare, pattern);
            return;
        case SearchCompare::EndsWith:
        case SearchCompare::Contains:
            if (m_grams) {
                const QString words = searchGramQuery(column, compare, text, m_gramCounts);
                if (!words.isEmpty()) {
                    run(statement(SearchQuery::Gram, column, compare),
                        QList<QString>{words} + searchTestTexts(column, compare, pattern));
                    return;
                }
            }
            break;
        }
        run(statement(SearchQuery::Plain, column, compare),
            searchTestTexts(column, compare, pattern));
    }

    // Built-in rows passing test, in their order, while R is short.
    template <typename Test> void shortcuts(const Rows &builtIn, Test test)
    {
        for (const QZSearchStockData &row : builtIn) {
            if (!isShort())
                return;
            if (test(row))
                append(row);
        }
    }

    Rows &rows() { return m_rows; }

private:
    qz::QZDatabaseStatement statement(SearchQuery query, SearchColumn column,
                                      SearchCompare compare)
    {
        return m_db.statement(searchStatementSql(query, column, compare, m_marketType));
    }

    // Binds the texts, then the limit N, and appends the rows while R is
    // short; the rows past a full R are never read.
    void run(qz::QZDatabaseStatement stmt, const QList<QString> &texts,
             qint64 searchType = QZSearchStockData::kSecurity)
    {
        if (!stmt.isValid())
            return;
        int at = 0;
        for (const QString &text : texts)
            stmt.bindText(++at, text);
        stmt.bindInt64(++at, m_limit);
        read(stmt, searchType);
    }

    // Begins-with, or the Chinese names' equal test: the rows of the
    // index's ranges, sorted into the table's order; or, when they are many,
    // the table read in its order.
    void queryRanges(SearchColumn column, SearchCompare compare, const QString &pattern)
    {
        const bool folded = searchColumnFolded(column);
        const QList<std::pair<QString, QString>> ranges =
            folded ? searchFoldedRanges(compare, pattern)
                   : QList<std::pair<QString, QString>>{searchRangeForLike(pattern)};
        const QList<QString> tests = searchTestTexts(column, compare, pattern);
        std::vector<qint64> rowids;
        {
            qz::QZDatabaseStatement probe = statement(SearchQuery::PrefixProbe, column, compare);
            if (!probe.isValid())
                return;
            for (const auto &[from, to] : ranges) {
                if (qint64(rowids.size()) >= kSearchPrefixProbe)
                    break;
                int at = 0;
                if (folded) {
                    probe.bindText(++at, from);
                    probe.bindText(++at, to);
                }
                for (const QString &text : tests)
                    probe.bindText(++at, text);
                probe.bindInt64(++at, kSearchPrefixProbe - qint64(rowids.size()));
                qz::QZDatabaseStatement::Step step;
                while ((step = probe.step()) == qz::QZDatabaseStatement::Step::Row)
                    rowids.push_back(probe.int64(0));
                if (step == qz::QZDatabaseStatement::Step::Failed)
                    return;
                probe.reset();
            }
        }
        if (qint64(rowids.size()) >= kSearchPrefixProbe) {
            run(statement(SearchQuery::PrefixScan, column, compare), tests);
            return;
        }
        std::sort(rowids.begin(), rowids.end());
        qz::QZDatabaseStatement row = m_db.statement(kSearchRowSql);
        if (!row.isValid())
            return;
        qsizetype taken = 0;
        for (const qint64 rowid : rowids) {
            if (!isShort() || taken++ >= m_limit)
                return;
            row.bindInt64(1, rowid);
            read(row);
            row.reset();
        }
    }

    void read(qz::QZDatabaseStatement &stmt, qint64 searchType = QZSearchStockData::kSecurity)
    {
        const qsizetype before = m_rows.size();
        while (isShort()) {
            const qz::QZDatabaseStatement::Step step = stmt.step();
            if (step == qz::QZDatabaseStatement::Step::Failed) {
                // A query that fails contributes nothing, not what it read first.
                for (qsizetype i = before; i < m_rows.size(); ++i)
                    m_keys.remove({m_rows[i].code(), m_rows[i].searchType()});
                m_rows.resize(before);
                return;
            }
            if (step == qz::QZDatabaseStatement::Step::Done)
                return;
            QZSearchStockData row;
            row.setCode(stmt.text(0));
            row.setDataType(stmt.text(1));
            row.setCnName(stmt.text(2));
            row.setEnName(stmt.text(3));
            row.setCnSpell(stmt.text(4));
            row.setCnSpellAbbr(stmt.text(5));
            row.setFtName(stmt.text(6));
            row.setSecName(stmt.text(7));
            row.setName(stmt.text(8));
            row.setSearchType(searchType);
            append(row);
        }
    }

    QZDatabase &m_db;
    const QString m_text;
    const SearchDataHandleMatcher m_matcher;
    const qint64 m_marketType;
    const qsizetype m_limit;
    const bool m_grams;
    const std::vector<quint16> *const m_gramCounts;
    Rows m_rows;
    QSet<std::pair<QString, qint64>> m_keys;
};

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
    if (n == 1) {
        run.queryWith(C::CodeShow, P::EndsWith, QLatin1String("00") + text);
        run.queryWith(C::CodeShow, P::EndsWith, QLatin1Char('0') + text);
    } else if (n == 2) {
        run.queryWith(C::CodeShow, P::EndsWith, QLatin1Char('0') + text);
    } else if (n >= 4) {
        run.query(C::CodeShow, P::Equal);
    }
    run.query(C::CodeShow, P::EndsWith);
    run.query(C::CnSpellAbbr, P::BeginsWith);
    run.query(C::EnName, P::BeginsWith);
    run.query(C::CnSpell, P::BeginsWith);
    run.query(C::CnName, P::BeginsWith);
    if (shortcuts)
        run.shortcuts(rankings, [&m](const QZSearchStockData &r) { return m.contains(r.code()); });
    run.query(C::CodeShow, P::BeginsWith);
    run.query(C::CodeShow, P::Contains);
    run.query(C::CnSpellAbbr, P::Contains);
    run.query(C::EnName, P::Contains);
    run.query(C::CnSpell, P::Contains);
    run.query(C::CnName, P::Contains);
}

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
    run.query(C::CnName, P::BeginsWith);
    if (shortcuts)
        run.shortcuts(indicators,
                      [&m](const QZSearchStockData &r) { return m.contains(r.code()); });
    run.query(C::CnSpellAbbr, P::Contains, true);
    run.query(C::CnSpell, P::Contains, true);
    run.query(C::CodeShow, P::Contains);
    run.query(C::CnSpellAbbr, P::Contains);
    run.query(C::EnName, P::Contains);
    run.query(C::CnSpell, P::Contains);
}

} // namespace

const QList<QLatin1String> &DataBaseManager::searchIndexStatements()
{
    // Each compared column with the market's data type, so the market filter
    // is read from the index; and the blocks alone, for the block queries of
    // all markets.
    static const QList<QLatin1String> statements{
        // A file of an earlier version has these columns' NOCASE indexes.
        QLatin1String("DROP INDEX IF EXISTS QZStockJsonTable_codeShow"),
        QLatin1String("DROP INDEX IF EXISTS QZStockJsonTable_enName"),
        QLatin1String("DROP INDEX IF EXISTS QZStockJsonTable_cnSpell"),
        QLatin1String("DROP INDEX IF EXISTS QZStockJsonTable_cnSpellAbbr"),
        QLatin1String("DROP INDEX IF EXISTS QZStockJsonTable_cnName"),
        QLatin1String("DROP INDEX IF EXISTS QZStockJsonTable_ftName"),
        QLatin1String("CREATE INDEX IF NOT EXISTS QZStockJsonTable_codeShowExact "
                      "ON QZStockJsonTable (codeShow, dataType)"),
        QLatin1String("CREATE INDEX IF NOT EXISTS QZStockJsonTable_cnNameExact "
                      "ON QZStockJsonTable (cnName, dataType)"),
        QLatin1String("CREATE INDEX IF NOT EXISTS QZStockJsonTable_enNameExact "
                      "ON QZStockJsonTable (enName, dataType)"),
        QLatin1String("CREATE INDEX IF NOT EXISTS QZStockJsonTable_cnSpellExact "
                      "ON QZStockJsonTable (cnSpell, dataType)"),
        QLatin1String("CREATE INDEX IF NOT EXISTS QZStockJsonTable_cnSpellAbbrExact "
                      "ON QZStockJsonTable (cnSpellAbbr, dataType)"),
        // The traditional names that differ from the simplified ones
        // (searchOwnNameFilter); a file of an earlier version has all.
        QLatin1String("DROP INDEX IF EXISTS QZStockJsonTable_ftNameExact"),
        QLatin1String("CREATE INDEX IF NOT EXISTS QZStockJsonTable_ftNameOwn ON QZStockJsonTable "
                      "(ftName, dataType) WHERE ftName IS NOT cnName"),
        // A file of an earlier version has the blocks' index of two LIKEs.
        QLatin1String("DROP INDEX IF EXISTS QZStockJsonTable_blocks"),
        QLatin1String("CREATE INDEX IF NOT EXISTS QZStockJsonTable_blockTypes ON QZStockJsonTable "
                      "(dataType) WHERE " QZ_SEARCH_BLOCK_TEST),
        // The rebuild makes it with the table; a file without it gets it here
        // (one of an earlier version holds its codes' primary key beside it
        // until its next rebuild).
        QLatin1String(kCodeIndexSql),
    };
    return statements;
}

bool DataBaseManager::ensureSearchIndexes(QZDatabase &db)
{
    bool made = true;
    for (const QLatin1String &sql : searchIndexStatements())
        made = db.executeUpdate(sql) && made;
    return made;
}

namespace {

// Only letter and digit runs are kept, so the tokenizer never splits one; no
// search ranks, so no column sizes are kept. The text is the index's form:
// an index of another form (an earlier version's words) is made again.
const QLatin1String kSearchGramsTableSql(
    "CREATE VIRTUAL TABLE QZStockJsonSearchGrams USING fts5(grams, tokenize = 'unicode61', "
    "detail = none, columnsize = 0)");

} // namespace

bool DataBaseManager::makeEmptySearchGrams(QZDatabase &db)
{
    return db.executeUpdate(QStringLiteral("DROP TABLE IF EXISTS QZStockJsonSearchGrams")) &&
           db.executeUpdate(kSearchGramsTableSql);
}

bool DataBaseManager::resetSearchGrams(QZDatabase &db)
{
    const bool made = makeEmptySearchGrams(db);
    m_gramsCoveredTo = made ? 0 : kGramsNone;
    return made;
}

bool DataBaseManager::prepareSearchGrams(QZDatabase &db)
{
    const auto count = [&db](const char *table) {
        QZResultSet rs =
            db.executeQuery(QLatin1String("SELECT count(*) FROM ") + QLatin1String(table));
        return rs.next() ? rs.objectForColumnIndex(0).toLongLong() : qint64(-1);
    };
    const auto form = [&db] {
        QZResultSet rs = db.executeQuery(QStringLiteral(
            "SELECT sql FROM sqlite_master WHERE name = 'QZStockJsonSearchGrams'"));
        return rs.next() ? rs.objectForColumnIndex(0).toString() : QString();
    };
    if (form() == kSearchGramsTableSql &&
        count("QZStockJsonSearchGrams") == count(kStockTable)) {
        m_gramsCoveredTo = kGramsReady;
        return false;
    }
    return resetSearchGrams(db);
}

namespace {

std::atomic<bool> s_searchGramsFillPaused{false};

} // namespace

bool DataBaseManager::fillSearchGramsChunk(QZDatabase &fillDb, int rows)
{
    // No rebuild or batch of code changes between reading the rows and
    // recording how far the index covers them.
    QMutexLocker reloading(&m_reloadMutex);
    qint64 from = kGramsNone;
    m_dbQueue->inDatabase([&](QZDatabase &) { from = m_gramsCoveredTo; });
    if (from == kGramsNone || from == kGramsReady)
        return false;
    // Written on the fill's own connection: searches meanwhile read on the
    // queue's without waiting, and use the index only once it is complete.
    bool complete = fillDb.beginTransaction();
    qint64 last = from;
    int taken = 0;
    std::vector<quint16> counts(kGramCountSlots);
    if (complete) {
        QZResultSet rs = fillDb.executeQuery(
            QStringLiteral("SELECT rowid, codeShow, cnName, ftName, enName, cnSpell, "
                           "cnSpellAbbr FROM QZStockJsonTable WHERE rowid > ? ORDER BY "
                           "rowid LIMIT ?"),
            {from, rows});
        complete = rs.ok();
        while (complete && rs.next()) {
            complete = insertSearchGrams(fillDb, rs, &counts);
            last = rs.objectForColumnIndex(0).toLongLong();
            ++taken;
        }
    }
    if (complete)
        complete = fillDb.commit();
    if (!complete)
        fillDb.rollback();
    bool more = false;
    bool finished = false;
    m_dbQueue->inDatabase([&](QZDatabase &) {
        // The tables were dropped meanwhile: what was written went with them.
        if (m_gramsCoveredTo != from)
            return;
        if (!complete) {
            // Searches go on without the index until the next open rebuilds it.
            m_gramsCoveredTo = kGramsNone;
            qCWarning(lcSession, "the code search's substring index could not be filled");
            return;
        }
        m_gramsCoveredTo = taken < rows ? kGramsReady : last;
        more = m_gramsCoveredTo != kGramsReady;
        finished = !more;
        if (from == 0)
            m_gramCounts.assign(kGramCountSlots, 0);
        addGramCounts(counts);
        m_gramCountsReady = finished;
    });
    // The fill leaves one index segment per block, and every word a search
    // asks for is looked up in each: merged into one once complete. Searches
    // meanwhile read the unmerged index; the rows found are the same.
    if (finished &&
        !fillDb.executeUpdate(QStringLiteral("INSERT INTO QZStockJsonSearchGrams "
                                             "(QZStockJsonSearchGrams) VALUES ('optimize')")))
        qCWarning(lcSession, "the code search's substring index could not be merged");
    return more;
}

void DataBaseManager::addGramCounts(const std::vector<quint16> &counts)
{
    if (m_gramCounts.size() != counts.size())
        m_gramCounts.assign(counts.size(), 0);
    for (size_t i = 0; i < counts.size(); ++i)
        m_gramCounts[i] = quint16(std::min<int>(m_gramCounts[i] + counts[i],
                                                std::numeric_limits<quint16>::max()));
}

void DataBaseManager::countSearchGrams()
{
    const std::unique_ptr<QZDatabase> db = openWriterConnection();
    if (!db)
        return;
    std::vector<quint16> counts(kGramCountSlots);
    {
        QZResultSet rs = db->executeQuery(
            QStringLiteral("SELECT rowid, codeShow, cnName, ftName, enName, cnSpell, "
                           "cnSpellAbbr FROM QZStockJsonTable"));
        while (!m_stopGramsFill.load() && rs.next())
            searchGramCount(searchGramsOfRow(rs), counts);
        if (m_stopGramsFill.load() || !rs.ok())
            return;
    }
    m_dbQueue->inDatabase([&](QZDatabase &) {
        // A rebuild's fill counts its own rows.
        if (m_gramsCoveredTo != kGramsReady || m_gramCountsReady)
            return;
        m_gramCounts.assign(kGramCountSlots, 0);
        addGramCounts(counts);
        m_gramCountsReady = true;
    });
}

void DataBaseManager::startGramCount()
{
    if (!s_searchGramsFillPaused.load())
        m_gramsFillPool.start([this] { countSearchGrams(); });
}

bool DataBaseManager::fillSearchGrams(int rowsPerBlock, int maxBlocks)
{
    const std::unique_ptr<QZDatabase> fillDb = openWriterConnection();
    for (int block = 0; fillDb && (maxBlocks < 0 || block < maxBlocks); ++block) {
        if (m_stopGramsFill.load() || !fillSearchGramsChunk(*fillDb, std::max(1, rowsPerBlock)))
            break;
    }
    return searchGramsReady();
}

void DataBaseManager::setSearchGramsFillPausedForTesting(bool paused)
{
    s_searchGramsFillPaused.store(paused);
}

void DataBaseManager::startSearchGramsFill()
{
    if (!s_searchGramsFillPaused.load())
        m_gramsFillPool.start([this] {
            fillSearchGrams();
            // The fill connection's page cache and the merge's buffers, freed
            // as the connection closed, would stay resident in this thread's
            // arena.
            QZMemory::releaseFreed();
        });
}

bool DataBaseManager::searchGramsReady()
{
    bool ready = false;
    m_dbQueue->inDatabase([&](QZDatabase &) { ready = m_gramsCoveredTo == kGramsReady; });
    return ready;
}

QList<std::pair<QString, QString>> DataBaseManager::indexedSearchStatementsForTesting()
{
    QList<std::pair<QString, QString>> statements;
    for (int c = 0; c < kSearchColumns6; ++c) {
        const auto column = SearchColumn(c);
        const QString index =
            column == SearchColumn::FtName
                ? QStringLiteral("QZStockJsonTable_ftNameOwn")
                : QLatin1String("QZStockJsonTable_") + searchColumnName(column) +
                      QLatin1String("Exact");
        for (const qint64 market : {qint64(-1), qint64(0), qint64(1), qint64(2)}) {
            for (const SearchCompare compare : {SearchCompare::Equal, SearchCompare::BeginsWith})
                statements.append({searchStatementSql(SearchQuery::PrefixProbe, column, compare,
                                                      market),
                                   index});
            statements.append(
                {searchStatementSql(SearchQuery::Block, column, SearchCompare::Contains, market),
                 QStringLiteral("QZStockJsonTable_blockTypes")});
        }
    }
    return statements;
}

void DataBaseManager::waitForSearchGramsFillForTesting()
{
    m_gramsFillPool.waitForDone();
}

void DataBaseManager::reindexSearchGrams(QZDatabase &db, const QString &code,
                                         const QString &dataType, bool remove, qint64 coveredTo)
{
    QString sql = QStringLiteral("SELECT rowid, codeShow, cnName, ftName, enName, cnSpell, "
                                 "cnSpellAbbr FROM QZStockJsonTable WHERE code = ?");
    QVariantList params{code};
    if (!dataType.isNull()) {
        sql += QLatin1String(" AND dataType = ?");
        params << dataType;
    }
    QZResultSet rs = db.executeQuery(sql, params);
    while (rs.next()) {
        // Rows past the fill's mark are indexed when the fill reaches them.
        if (rs.objectForColumnIndex(0).toLongLong() > coveredTo)
            continue;
        // A row id can come back after a delete: out first in every case.
        db.executeUpdate(QStringLiteral("DELETE FROM QZStockJsonSearchGrams WHERE rowid = ?"),
                         {rs.objectForColumnIndex(0)});
        if (!remove)
            insertSearchGrams(db, rs);
    }
}

void DataBaseManager::indexSearchGrams(QZDatabase &db, qint64 rowid)
{
    QZResultSet rs = db.executeQuery(
        QStringLiteral("SELECT rowid, codeShow, cnName, ftName, enName, cnSpell, cnSpellAbbr "
                       "FROM QZStockJsonTable WHERE rowid = ?"),
        {rowid});
    if (!rs.next())
        return;
    db.executeUpdate(QStringLiteral("DELETE FROM QZStockJsonSearchGrams WHERE rowid = ?"), {rowid});
    insertSearchGrams(db, rs);
}

std::optional<DataBaseManager::Rows> DataBaseManager::searchInDataBaseWithStock(const QString &text,
                                                                                qint64 marketType,
                                                                                quint64 count,
                                                                                bool onlyMatchStock)
{
    if (forbidCache() || !m_hasLoad)
        return std::nullopt;
    const std::optional<QString> prepared = SearchDataHandleMatcher::prepareText(text);
    if (!prepared)
        return std::nullopt;
    const QString &t = *prepared;
    const qsizetype limit =
        qsizetype(std::min<quint64>(count, quint64(std::numeric_limits<int>::max())));
    const SearchDataHandleMatcher::InputKind kind = SearchDataHandleMatcher::classify(t);
    const bool stockModule = QZMainWindowHook::currentTabType() == QZMainWindowHook::kStockTab;

    Rows rows;
    // One block and one read transaction for the whole chain: every tier
    // reads the same table even when a rebuild on its own connection swaps
    // in a new one meanwhile, and the file is locked once, not per tier.
    const bool ran = m_dbQueue->inDatabase([&](QZDatabase &db) {
        const bool reading = db.executeUpdate(QStringLiteral("BEGIN DEFERRED"));
        const bool grams = m_gramsCoveredTo == kGramsReady;
        DataBaseSearchRun run(db, t, marketType, limit, grams,
                              grams && m_gramCountsReady ? &m_gramCounts : nullptr);
        switch (kind) {
        case SearchDataHandleMatcher::InputKind::Digits:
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
        // Only read: ending it cannot lose anything.
        if (reading && !db.executeUpdate(QStringLiteral("COMMIT")))
            db.executeUpdate(QStringLiteral("ROLLBACK"));
    });
    if (!ran)
        return std::nullopt;

    if (kind != SearchDataHandleMatcher::InputKind::Digits) {
        // Warrants and CBBCs after everything else.
        std::stable_partition(rows.begin(), rows.end(), [](const QZSearchStockData &row) {
            const qint64 stockType =
                SearchDataHandleMatcher::marketKind(row.dataType()).stockType;
            return stockType != 2 && stockType != 3;
        });
    }
    if (!UserModel::currentUser()->whiteList().supportAStock()) {
        rows.removeIf([](const QZSearchStockData &row) {
            return SearchDataHandleMatcher::marketKind(row.dataType()).market == 1;
        });
    }
    return rows;
}
