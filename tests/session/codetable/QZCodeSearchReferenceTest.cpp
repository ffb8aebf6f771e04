// The code search over the sandbox's 40,000-row code list against a
// reference: the tiers as plain queries of their tests, each read in the
// table's order (whatever index, range or substring index the search reads
// through, the rows it answers must be these, in this order).

#include "tests/session/codetable/QZCodeTableTestFixture.h"

#include "common/QZMainWindowHook.h"
#include "platform/QZDatabase.h"
#include "platform/QZDatabaseQueue.h"
#include "sandbox/SandboxCodeTable.h"
#include "session/codetable/SearchDataHandleMatcher.h"
#include "session/config/QZClientConfig.h"
#include "session/member/UserModel.h"

#include <algorithm>
#include <optional>
#include <utility>

namespace {

// Checks the application's code search by computing the expected answer a second, simpler way and
// comparing the two row by row. The reference prepares and classifies the typed text with the same
// matcher as the application, then runs one LIKE or equality query per tier and gathers the rows
// up to the limit. The expected and actual answers are both turned into "code/kind" strings, so
// order, duplicates and kinds all count in the comparison. The main test runs its cases with the
// substring index ready and again, for the deep ones, while it is not; a second test covers
// keeping or remaking that index at open.
enum class CodeSearchRefColumn { CodeShow, CnName, EnName, CnSpell, CnSpellAbbr, FtName };
enum class CodeSearchRefCompare { Equal, EndsWith, BeginsWith, Contains };

// The result is pasted into the SQL as a column name, which cannot be a bound value. Taking it
// from the enum keeps typed text out of the statement; the text itself is bound to the
// placeholder.
QString codeSearchRefColumnName(CodeSearchRefColumn column)
{
    switch (column) {
    case CodeSearchRefColumn::CodeShow:
        return QStringLiteral("codeShow");
    case CodeSearchRefColumn::CnName:
        return QStringLiteral("cnName");
    case CodeSearchRefColumn::EnName:
        return QStringLiteral("enName");
    case CodeSearchRefColumn::CnSpell:
        return QStringLiteral("cnSpell");
    case CodeSearchRefColumn::CnSpellAbbr:
        return QStringLiteral("cnSpellAbbr");
    case CodeSearchRefColumn::FtName:
        return QStringLiteral("ftName");
    }
    return QString();
}

// Each non-empty result starts with " AND", so it can only follow an existing WHERE test. The
// market numbers and the leading digits do not run in parallel: market 0 goes with 1000x, market 2
// with 2000x and market 1 with 3000x.
QString codeSearchRefMarketFilter(qint64 market, bool block)
{
    if (block) {
        switch (market) {
        case 0:
            return QStringLiteral(" AND dataType IN ('10006', '10007')");
        case 2:
            return QStringLiteral(" AND dataType IN ('20006', '20007')");
        case 1:
            return QStringLiteral(" AND dataType IN ('30006', '30007')");
        default:
            return QStringLiteral(" AND (dataType LIKE '%0006' OR dataType LIKE '%0007')");
        }
    }
    // The filter for securities does not leave blocks out: '1000%' also matches 10006 and 10007. A
    // block row can therefore be answered by a security tier too, and is then counted under that
    // kind.
    switch (market) {
    case 0:
        return QStringLiteral(" AND dataType LIKE '1000%'");
    case 2:
        return QStringLiteral(" AND dataType LIKE '2000%'");
    case 1:
        return QStringLiteral(" AND dataType LIKE '3000%'");
    default:
        return QString();
    }
}

// One search of the reference: the answer grown tier by tier, each tier a
// plain query of its test in the table's order, rows already answered
// (same code and kind) skipped, until it holds the limit.
class CodeSearchReferenceRun
{
public:
    CodeSearchReferenceRun(QZDatabase &db, QString text, qint64 market, qsizetype limit)
        : m_db(db), m_text(std::move(text)), m_market(market), m_limit(limit)
    {}

    // Runs a tier on the prepared text; queryWith takes another text, which the digit tiers use
    // for their zero-padded forms.
    void query(CodeSearchRefColumn column, CodeSearchRefCompare compare, bool block = false)
    {
        queryWith(column, compare, m_text, block);
    }
    void queryWith(CodeSearchRefColumn column, CodeSearchRefCompare compare, const QString &text, bool block = false)
    {
        // Once the answer is full the later tiers run no query, so the order of the calls decides
        // which rows survive the limit.
        if (m_rows.size() >= m_limit)
            return;
        const QString name = codeSearchRefColumnName(column);
        QString test;
        QString bound;
        switch (compare) {
        case CodeSearchRefCompare::Equal:
            // Codes, English names and spellings are stored upper-cased.
            if (column == CodeSearchRefColumn::CnName || column == CodeSearchRefColumn::FtName) {
                // Names in these two columns keep the case they were stored in, so equality has to
                // fold it. NOCASE folds ASCII letters only: "ABC華中" equals a stored "abc華中", while
                // full-width letters still differ.
                test = name + QStringLiteral(" = ? COLLATE NOCASE");
                bound = text;
            } else {
                test = name + QStringLiteral(" = ?");
                bound = text;
                // Upper-cases a to z and leaves other characters as they are, so 'k' (107) becomes
                // 107 - 97 + 65 = 75, 'K'. The comparison can then be a plain one, without a
                // collation.
                for (QChar &c : bound) {
                    if (c >= QLatin1Char('a') && c <= QLatin1Char('z'))
                        c = QChar(c.unicode() - 'a' + 'A');
                }
            }
            break;
        case CodeSearchRefCompare::EndsWith:
            // SQLite's LIKE ignores the case of ASCII letters by default, so the three pattern
            // tests need no folding of their own. There is no ESCAPE clause either: a % or _ in
            // the text acts as a wildcard.
            test = name + QStringLiteral(" LIKE ?");
            bound = QLatin1Char('%') + text;
            break;
        case CodeSearchRefCompare::BeginsWith:
            test = name + QStringLiteral(" LIKE ?");
            // For example "st" is bound as "st%" and finds "ST华中", "st中国" and "St华中三", but not
            // "新st华中", which is left to the Contains tier.
            bound = text + QLatin1Char('%');
            break;
        case CodeSearchRefCompare::Contains:
            test = name + QStringLiteral(" LIKE ?");
            bound = QLatin1Char('%') + text + QLatin1Char('%');
            break;
        }
        // Any market number other than 0, 1 and 2 means no restriction; the tests pass -1 for it.
        const bool allMarkets = m_market != 0 && m_market != 1 && m_market != 2;
        // A block tier in one market joins both block filters. With market 0 the row must end in
        // 0006 or 0007 and also be 10006 or 10007, so the narrower second filter decides.
        const QString filter = block ? (allMarkets ? codeSearchRefMarketFilter(-1, true)
                                                   : codeSearchRefMarketFilter(-1, true) +
                                                         codeSearchRefMarketFilter(m_market, true))
                                     : codeSearchRefMarketFilter(m_market, false);
        // Ordering by rowid gives the table's order whatever plan SQLite picks. The query asks for
        // the full limit, not for what is still missing, because rows answered earlier may come
        // back: with a limit of 7 and 3 rows held, at most 3 of the 7 read are repeats when codes
        // are unique in the table, leaving 4 to fill the answer.
        QZResultSet rs = m_db.executeQuery(
            QStringLiteral("SELECT code, dataType FROM QZStockJsonTable WHERE ") + test + filter +
                QStringLiteral(" ORDER BY rowid LIMIT ?"),
            {bound, qint64(m_limit)});
        // The kind comes from the tier, not from the row's dataType.
        const qint64 kind = block ? QZSearchStockData::kBlock : QZSearchStockData::kSecurity;
        // The size is tested before the next row is fetched, so the answer never grows past the
        // limit.
        while (m_rows.size() < m_limit && rs.next()) {
            const QString code = rs.stringForColumn(QStringLiteral("code"));
            // The key includes the kind, so one code can be answered twice. With "华中", BK0106.HK
            // begins with the text and can enter as a security, then enter again as a block from
            // the block Contains tier if the limit leaves room.
            if (m_keys.contains({code, kind}))
                continue;
            m_keys.append({code, kind});
            m_rows.append({code, rs.stringForColumn(QStringLiteral("dataType")), kind});
        }
    }

    // The dataType is kept beside the code and kind because the final ordering needs it to tell
    // which rows go last.
    struct Row
    {
        QString code;
        QString dataType;
        qint64 kind;
    };
    // Hands out the list itself, so the caller can reorder the answer in place; the reference is
    // good only as long as the run lives.
    QList<Row> &rows() { return m_rows; }

private:
    // Held by reference, so a run must not outlive the database it was given; here it lives inside
    // one inDatabase callback.
    QZDatabase &m_db;
    const QString m_text;
    const qint64 m_market;
    const qsizetype m_limit;
    QList<Row> m_rows;
    QList<std::pair<QString, qint64>> m_keys;
};

// The tiers of each kind of input, without the built-in shortcuts.
QStringList codeSearchReference(QZDatabase &db, const QString &typed, qint64 market,
                                qsizetype limit)
{
    using C = CodeSearchRefColumn;
    using P = CodeSearchRefCompare;
    const std::optional<QString> prepared = SearchDataHandleMatcher::prepareText(typed);
    // The same mark is returned by answer() when the search gives no list, so a refused text
    // compares equal on both sides and stays distinct from an empty answer.
    if (!prepared)
        return {QStringLiteral("<none>")};
    const QString &t = *prepared;
    CodeSearchReferenceRun run(db, t, market, limit);
    const SearchDataHandleMatcher::InputKind kind = SearchDataHandleMatcher::classify(t);
    switch (kind) {
    case SearchDataHandleMatcher::InputKind::Digits:
        // Short numbers first try codes that end in their zero-padded form. "6" looks for '%006',
        // then '%06', and then '%6' in the common tier below; "60" looks for '%060' and then
        // '%60'. Three digits get no extra tier, and four or more first try the whole code.
        if (t.size() == 1) {
            run.queryWith(C::CodeShow, P::EndsWith, QLatin1String("00") + t);
            run.queryWith(C::CodeShow, P::EndsWith, QLatin1Char('0') + t);
        } else if (t.size() == 2) {
            run.queryWith(C::CodeShow, P::EndsWith, QLatin1Char('0') + t);
        } else if (t.size() >= 4) {
            run.query(C::CodeShow, P::Equal);
        }
        // This repeats the rows of the padded tiers, which are skipped as already answered, so
        // they keep their earlier place.
        run.query(C::CodeShow, P::EndsWith);
        run.query(C::CnSpellAbbr, P::BeginsWith);
        run.query(C::EnName, P::BeginsWith);
        run.query(C::CnSpell, P::BeginsWith);
        run.query(C::CnName, P::BeginsWith);
        run.query(C::CodeShow, P::BeginsWith);
        run.query(C::CodeShow, P::Contains);
        run.query(C::CnSpellAbbr, P::Contains);
        run.query(C::EnName, P::Contains);
        run.query(C::CnSpell, P::Contains);
        run.query(C::CnName, P::Contains);
        break;
    // Simplified names go before traditional ones at each strength of match. For "華中", 00110.HK
    // comes in with the cnName prefix tier (華中銀行), ahead of 00105.HK, whose ftName a股華中 merely
    // contains it. Block tiers stand between the prefix and the substring tiers of securities.
    case SearchDataHandleMatcher::InputKind::Chinese:
        run.query(C::CnName, P::Equal);
        run.query(C::FtName, P::Equal);
        run.query(C::CnName, P::BeginsWith);
        run.query(C::FtName, P::BeginsWith);
        run.query(C::CnName, P::Contains, true);
        run.query(C::FtName, P::Contains, true);
        run.query(C::CnName, P::Contains);
        run.query(C::FtName, P::Contains);
        break;
    // Blocks go first here, by spelling and abbreviation only: "HUAZHONG" meets BK0106.HK through
    // its spelling HUAZHONGKEJI before any security is read. Their substring tiers wait until the
    // prefix tiers of securities are done. The Chinese name has a prefix tier but no substring
    // tier in this case.
    case SearchDataHandleMatcher::InputKind::Other:
        run.query(C::CnSpellAbbr, P::Equal, true);
        run.query(C::CnSpell, P::Equal, true);
        run.query(C::CnSpell, P::BeginsWith, true);
        run.query(C::CnSpellAbbr, P::BeginsWith, true);
        run.query(C::CodeShow, P::Equal);
        run.query(C::CnSpellAbbr, P::Equal);
        run.query(C::EnName, P::Equal);
        run.query(C::CnSpell, P::Equal);
        run.query(C::CodeShow, P::BeginsWith);
        run.query(C::CnSpellAbbr, P::BeginsWith);
        run.query(C::EnName, P::BeginsWith);
        run.query(C::CnSpell, P::BeginsWith);
        run.query(C::CnName, P::BeginsWith);
        run.query(C::CnSpellAbbr, P::Contains, true);
        run.query(C::CnSpell, P::Contains, true);
        run.query(C::CodeShow, P::Contains);
        run.query(C::CnSpellAbbr, P::Contains);
        run.query(C::EnName, P::Contains);
        run.query(C::CnSpell, P::Contains);
        break;
    }
    QList<CodeSearchReferenceRun::Row> &rows = run.rows();
    // The move happens after the limit has cut the answer, so it reorders the rows already chosen
    // and brings in no others. Digit searches keep their pure tier order.
    if (kind != SearchDataHandleMatcher::InputKind::Digits) {
        // Warrants and CBBCs after everything else.
        std::stable_partition(rows.begin(), rows.end(), [](const auto &row) {
            // Rows of stock type 2 or 3 fail the test and move to the end. The partition is
            // stable, so both groups keep the order the tiers gave them.
            const qint64 stockType = SearchDataHandleMatcher::marketKind(row.dataType).stockType;
            return stockType != 2 && stockType != 3;
        });
    }
    QStringList out;
    for (const auto &row : rows)
        out << row.code + QLatin1Char('/') + QString::number(row.kind);
    return out;
}

// The sandbox's generated list, with rows whose Chinese names hold ASCII
// letters of either case (and pattern characters), blocks and warrants
// among them, first, in the middle and last.
QList<QJsonArray> codeSearchReferenceRows()
{
    // The position of each value is its meaning in the stored row, so this list and the one in
    // own() must keep the same column order.
    const auto jsonRow = [](const SandboxCodeTable::Row &r) {
        return QJsonArray{r.code,    r.dataType,    r.cnName,  r.enName, r.ftName,
                          r.cnSpell, r.cnSpellAbbr, r.secName, r.name};
    };
    // Without a traditional name the row repeats its Chinese name in that column. The ftName
    // argument comes last so that it can be left out, but it is stored fifth, before the spelling.
    const auto own = [](const char *code, const char *dataType, const char *cnName,
                        const char *enName, const char *spell, const char *abbr,
                        const char *ftName = nullptr) {
        const QString name = QString::fromUtf8(cnName);
        return QJsonArray{code,  dataType, name, enName, ftName ? QString::fromUtf8(ftName) : name,
                          spell, abbr,     "",   ""};
    };
    // The order matters: the rows are handed out by position, the first 7 before the generated
    // ones, the next 5 in the middle and the remaining 6 at the end. A row inserted here shifts
    // those after it into other groups.
    const QList<QJsonArray> extra{
        // Found by a substring before the rows that begin with its text.
        own("00099.HK", "10000", "新st华中", "XIN HZ", "XINHZ", "XHZ"),
        own("00100.HK", "10000", "TCL科技", "TCL TECH", "TCLKEJI", "TCLKJ"),
        own("00101.HK", "10000", "tcl电子", "TCL ELEC", "TCLDIANZI", "TCLDZ"),
        own("00102.HK", "10003", "Tcl华中购", "TCL HUAZHONG CALL", "TCLHUAZHONG", "TCLHZ"),
        own("600100.SH", "30000", "ST华中", "ST HUAZHONG", "STHUAZHONG", "STHZ", "ST華中"),
        own("600101.SH", "30000", "st中国", "ST CHINA", "STZHONGGUO", "STZG"),
        own("BK0106.HK", "10006", "华中科技板块", "HUAZHONG TECH", "HUAZHONGKEJI", "HZKJ"),
        own("BK0107.HK", "10007", "中国概念", "CHINA CONCEPT", "ZHONGGUOGAINIAN", "ZGGN"),
        own("00103.HK", "10004", "华中熊证", "HUAZHONG BEAR", "HUAZHONGXIONG", "HZX"),
        own("00107.HK", "10000", "st华中二", "ER HZ", "ERHZ", "EHZ"),
        own("00108.HK", "10000", "St华中三", "SAN HZ", "SANHZ", "SHZ"),
        own("00104.HK", "10000", "A股%中_", "A PCT", "AGU", "AG"),
        own("00105.HK", "10000", "a股华中", "A HUAZHONG", "AGUHUAZHONG", "AGHZ", "a股華中"),
        own("00106.HK", "10000", "Ｔｃｌ全角", "TCL WIDE", "TCLQUANJIAO", "TCLQJ"),
        // Traditional names of their own: one only it matches, one the other
        // way round, one that differs in ASCII case only, one the same.
        own("00109.HK", "10000", "汇丰控股", "HSBC", "HUIFENG", "HF", "匯豐控股"),
        own("00110.HK", "10000", "華中銀行", "HZ BANK", "HUAZHONGYINHANG", "HZYH", "华中银行"),
        own("00111.HK", "10000", "Abc华中", "ABC HZ", "ABCHUAZHONG", "ABCHZ", "abc華中"),
        own("00112.HK", "10000", "匯豐銀行", "HSBC BANK", "HUIFENGYINHANG", "HFYH", "匯豐銀行"),
    };
    QList<QJsonArray> rows;
    const QList<SandboxCodeTable::Row> generated = SandboxCodeTable::generatedRows(40000);
    for (qsizetype i = 0; i < generated.size(); ++i) {
        // At index 0 this adds extra rows 0 to 6, and at the halfway index rows 7 to 11, each time
        // ahead of the generated row. Since answers follow the table's order, this puts hand-made
        // matches on both sides of generated ones.
        if (i == 0 || i == generated.size() / 2)
            rows.append(extra.mid(i == 0 ? 0 : 7, i == 0 ? 7 : 5));
        rows.append(jsonRow(generated[i]));
    }
    rows.append(extra.mid(12));
    return rows;
}

// Fixes the settings for A-share quotes and the current tab, so that the searches run under the
// same conditions whatever an earlier test left in the shared objects.
class CodeSearchReferenceTest : public QZCodeTableFixture
{
protected:
    void SetUp() override
    {
        QZCodeTableFixture::SetUp();
        // Both values live in shared singletons, so they are read before being overwritten and put
        // back in TearDown.
        m_savedSwitch = QZClientConfig::shareClientConfig()->pcAshareHqSwitch();
        m_savedRight = UserModel::currentUser()->ASharePermission();
        QZClientConfig::shareClientConfig()->setPcAshareHqSwitch(1);
        UserModel::currentUser()->setASharePermission(true);
        QZMainWindowHook::setCurrentTabType(QZMainWindowHook::kMarketTab);
    }
    void TearDown() override
    {
        QZClientConfig::shareClientConfig()->setPcAshareHqSwitch(m_savedSwitch);
        UserModel::currentUser()->setASharePermission(m_savedRight);
        QZCodeTableFixture::TearDown();
    }

    // Runs the application's search and writes its rows in the same form as the reference, so the
    // two lists can be compared directly.
    static QStringList answer(const QString &text, qint64 market, quint64 limit)
    {
        const std::optional<QList<QZSearchStockData>> rows =
            DataBaseManager::shareManager()->searchInDataBaseWithStock(text, market, limit, true);
        if (!rows)
            return {QStringLiteral("<none>")};
        QStringList out;
        for (const QZSearchStockData &r : *rows)
            out << r.code() + QLatin1Char('/') + QString::number(r.searchType());
        return out;
    }

private:
    qint64 m_savedSwitch = 0;
    bool m_savedRight = false;
};

TEST_F(CodeSearchReferenceTest, EverySearchAnswersTheRowsOfItsPlainTiers)
{
    // The order of this array carries over to the expected answers, which the reference reads by
    // rowid.
    QJsonArray document;
    for (const QJsonArray &row : codeSearchReferenceRows())
        document.append(row);
    ASSERT_TRUE(writeStored(objectDocument(document)));
    DataBaseManager *manager = DataBaseManager::shareManager();
    ASSERT_TRUE(manager->hasLoad());
    // The fill must be finished before the first pass; otherwise that pass could run without the
    // index it is meant to exercise.
    manager->waitForSearchGramsFillForTesting();
    ASSERT_TRUE(manager->searchGramsReady());

    struct Case
    {
        const char *text;
        QList<qint64> markets;
        // Also with a limit that cuts the answer inside a tier, and without
        // the substring index.
        bool deep = false;
    };
    // Digits of one to six places (codes that end, begin and hold them, and
    // none), spellings short and long in both cases, Chinese names with and
    // without ASCII letters, mixed and pattern texts, and texts nothing has.
    const QList<Case> cases{
        {"6", {-1, 1}},        {"60", {-1}, true},       {"603", {-1, 1}},
        {"0070", {-1}},        {"300123", {-1}},         {"99999", {-1}, true},
        {"1", {-1}},           {"K", {-1}, true},        {"k", {-1, 0}},
        {"hua", {-1}},         {"HUAZHONG", {-1, 1}, true}, {"huaZhongKe", {-1}},
        {"XQWZ", {-1}},        {"SANDBOX 12", {-1}},     {"TCL", {-1, 0}, true},
        {"tcl", {-1}},         {"st", {-1, 1}},          {"ST华", {-1}, true},
        {"st华中", {-1}, true},      {"a股", {-1}},            {"华", {-1}},
        {"华中", {-1, 1}, true}, {"中国", {-1}},         {"華中", {-1}},
        {"腾讯控股", {-1}, true}, {"科技", {-1}},        {"%中", {-1}},
        {"中_", {-1}},         {"Ｔｃｌ", {-1}},         {"无此名", {-1}, true},
        {"匯豐", {-1, 0}, true}, {"匯豐控股", {-1}},     {"华中银行", {-1}},
        {"ABC華中", {-1}},      {"abc华", {-1, 0}},      {"華", {-1}, true},
    };
    // Compares the application with the reference for each case, market and limit. EXPECT is used
    // rather than ASSERT, so one mismatch does not hide the others, and the message names the
    // search that failed.
    const auto expectAsReference = [&](const char *how, bool deepOnly) {
        for (const Case &c : cases) {
            if (deepOnly && !c.deep)
                continue;
            for (const qint64 market : c.markets) {
                // A limit of 100 is used for each case; deep cases add 7, small enough to stop a
                // common text part-way through a tier.
                QList<quint64> limits{100};
                if (c.deep)
                    limits << 7;
                for (const quint64 limit : limits) {
                    QStringList want;
                    // The reference reads the same database through the manager's queue, while the
                    // application's search is called after the callback has returned.
                    manager->dbQueue()->inDatabase([&](QZDatabase &db) {
                        want = codeSearchReference(db, QString::fromUtf8(c.text), market,
                                                   qsizetype(limit));
                    });
                    EXPECT_EQ(answer(QString::fromUtf8(c.text), market, limit), want)
                        << how << ": \"" << c.text << "\" market " << market << " limit "
                        << limit;
                }
            }
        }
    };
    expectAsReference("through the substring index", false);
    // Answers reach the last tiers, and some are cut at the limit.
    EXPECT_EQ(answer("HUAZHONG", -1, 7).size(), 7);
    EXPECT_GT(answer("HUAZHONG", -1, 100).size(), answer("HUAZHONG", -1, 7).size());

    // Right after a rebuild, before the substring index is filled again.
    DataBaseManager::setSearchGramsFillPausedForTesting(true);
    ASSERT_TRUE(manager->reloadStocksJsonDataToDB());
    DataBaseManager::setSearchGramsFillPausedForTesting(false);
    // Confirms that the index is still unfilled once the pause is lifted, so the deep cases that
    // follow really run without it.
    ASSERT_FALSE(manager->searchGramsReady());
    expectAsReference("without the substring index", true);
}

} // namespace

namespace {

// The substring index records its form: one of an earlier form (other words)
// is made again at open; one of the present form is kept.
TEST_F(CodeSearchReferenceTest, AnIndexOfAnotherFormIsMadeAgainAtOpen)
{
    // Two rows are enough here, since the test is about recognising the index's form and not about
    // ranking.
    ASSERT_TRUE(writeStored(objectDocument(
        QJsonArray{row("00160.HK", QStringLiteral("华中")), row("00261.HK", QStringLiteral("中华"))})));
    DataBaseManager::shareManager()->waitForSearchGramsFillForTesting();
    ASSERT_TRUE(DataBaseManager::shareManager()->searchGramsReady());
    // Drops the shared manager so that the next call opens the database afresh. Filling is paused
    // between the two, so a true result can only mean that the stored index was accepted as it
    // stood, not that it was quickly made again.
    const auto reopen = [] {
        DataBaseManager::resetSharedManagerForTesting();
        DataBaseManager::setSearchGramsFillPausedForTesting(true);
        const bool ready = DataBaseManager::shareManager()->searchGramsReady();
        DataBaseManager::setSearchGramsFillPausedForTesting(false);
        return ready;
    };
    EXPECT_TRUE(reopen());

    // An index of the earlier form, covering every row as far as counts go.
    DataBaseManager::shareManager()->dbQueue()->inDatabase([](QZDatabase &db) {
        // A failed ASSERT inside this lambda returns from the lambda alone; the test body goes on
        // after it.
        ASSERT_TRUE(db.executeUpdate("DROP TABLE QZStockJsonSearchGrams"));
        ASSERT_TRUE(db.executeUpdate("CREATE VIRTUAL TABLE QZStockJsonSearchGrams USING "
                                     "fts5(grams, tokenize = 'unicode61', detail = none)"));
        // Each table row gets an index row with the same rowid, so a check that merely compared
        // counts would accept this index. The form has to give it away.
        ASSERT_TRUE(db.executeUpdate("INSERT INTO QZStockJsonSearchGrams (rowid, grams) "
                                     "SELECT rowid, 'a00160' FROM QZStockJsonTable"));
    });
    EXPECT_FALSE(reopen());
    // Fetched after the reopen, because that call replaced the shared manager and an earlier
    // pointer would no longer be the one in use.
    DataBaseManager *manager = DataBaseManager::shareManager();
    EXPECT_TRUE(manager->fillSearchGrams());
    // Ends-with answers through the code-end words of the new index.
    EXPECT_EQ(answer("160", -1, 100), QStringList{"00160.HK/-1"});
    // Two digits try the padded form first: 00261 does not end in 061, so this row is found by the
    // plain ending 61.
    EXPECT_EQ(answer("61", -1, 100), QStringList{"00261.HK/-1"});
    EXPECT_TRUE(reopen());
}

} // namespace
