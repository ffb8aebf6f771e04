#include "tests/session/codetable/QZCodeTableTestFixture.h"

#include "common/QZMainWindowHook.h"
#include "platform/QZDatabase.h"
#include "platform/QZDatabaseQueue.h"
#include "sandbox/SandboxCodeTable.h"
#include "sandbox/SandboxMarket.h"
#include "session/codetable/SearchDataHandle.h"
#include "session/config/QZClientConfig.h"
#include "session/member/UserModel.h"
#include "tests/support/QZQtPrinters.h"

#include <optional>

namespace {

// A code database of hand-made rows, a member with the A-share right and the
// market module shown unless a test says otherwise.
class SecuritySearchTest : public QZCodeTableFixture
{
protected:
    using Rows = QList<QZSearchStockData>;

    void SetUp() override
    {
        QZCodeTableFixture::SetUp();
        m_savedSwitch = QZClientConfig::shareClientConfig()->pcAshareHqSwitch();
        m_savedRight = UserModel::currentUser()->ASharePermission();
        setAShareRight(true);
        QZMainWindowHook::setCurrentTabType(QZMainWindowHook::kMarketTab);
    }
    void TearDown() override
    {
        QZMainWindowHook::setCurrentTabType(QZMainWindowHook::kMarketTab);
        QZClientConfig::shareClientConfig()->setPcAshareHqSwitch(m_savedSwitch);
        UserModel::currentUser()->setASharePermission(m_savedRight);
        QZCodeTableFixture::TearDown();
    }

    static void setAShareRight(bool right)
    {
        QZClientConfig::shareClientConfig()->setPcAshareHqSwitch(right ? 1 : 0);
        UserModel::currentUser()->setASharePermission(right);
    }
    static void showStockModule(bool shown)
    {
        QZMainWindowHook::setCurrentTabType(shown ? QZMainWindowHook::kStockTab
                                                  : QZMainWindowHook::kMarketTab);
    }

    // code, dataType, cnName, enName, ftName, cnSpell, cnSpellAbbr, secName, name
    static QJsonArray stock(const QString &code, const QString &dataType, const QString &cnName,
                            const QString &enName = QString(), const QString &cnSpell = QString(),
                            const QString &abbr = QString(), const QString &ftName = QString())
    {
        return QJsonArray{code,    dataType, cnName, enName, ftName.isNull() ? cnName : ftName,
                          cnSpell, abbr,     "",     ""};
    }
    DataBaseManager *install(const QList<QJsonArray> &rows)
    {
        QJsonArray document;
        for (const QJsonArray &row : rows)
            document.append(row);
        EXPECT_TRUE(writeStored(objectDocument(document)));
        DataBaseManager *manager = DataBaseManager::shareManager();
        EXPECT_TRUE(manager->hasLoad());
        // Searches then go through the substring index, as they do once the
        // program has run a while.
        manager->waitForSearchGramsFillForTesting();
        return manager;
    }
    static std::optional<Rows> search(const QString &text, qint64 market = -1, quint64 count = 100,
                                      bool onlyMatchStock = false)
    {
        return DataBaseManager::shareManager()->searchInDataBaseWithStock(text, market, count,
                                                                          onlyMatchStock);
    }
    static QStringList codes(const std::optional<Rows> &rows)
    {
        return rows ? codesOf(*rows) : QStringList{QStringLiteral("<none>")};
    }
    // "code/searchType" of each row.
    static QStringList kinds(const std::optional<Rows> &rows)
    {
        QStringList out;
        if (rows) {
            for (const QZSearchStockData &r : *rows)
                out << r.code() + QLatin1Char('/') + QString::number(r.searchType());
        }
        return out;
    }

    static QStringList searchIndexes(DataBaseManager *manager)
    {
        QStringList names;
        manager->dbQueue()->inDatabase([&names](QZDatabase &db) {
            QZResultSet rs = db.executeQuery(
                "SELECT name FROM sqlite_master WHERE type = 'index' AND tbl_name = "
                "'QZStockJsonTable' AND sql IS NOT NULL ORDER BY name");
            while (rs.next())
                names << rs.stringForColumn("name");
        });
        return names;
    }

private:
    qint64 m_savedSwitch = 0;
    bool m_savedRight = false;
};

// ---- Texts that answer nothing ----------------------------------------------------

TEST_F(SecuritySearchTest, EmptyTextsAndADisabledStoreAnswerNone)
{
    DataBaseManager *manager = install({stock("00700.HK", "10000", "腾讯控股")});
    for (const QString &text :
         {QString(), QStringLiteral(""), QStringLiteral("\\"), QStringLiteral("\\\\\\")})
        EXPECT_FALSE(search(text).has_value()) << qPrintable(text);
    manager->setForbidCache(true);
    EXPECT_FALSE(search("700").has_value());
    manager->setForbidCache(false);
    EXPECT_EQ(codes(search("700")), QStringList{"00700.HK"});
    // No room asked for: an empty answer, not none.
    const std::optional<Rows> none = search("700", -1, 0);
    ASSERT_TRUE(none.has_value());
    EXPECT_TRUE(none->isEmpty());
}

TEST_F(SecuritySearchTest, AClosedDatabaseAnswersNone)
{
    QDir().mkpath(m_dir.filePath("blocked"));
    DataBaseManager manager(m_dir.filePath("blocked")); // a folder, not a file
    ASSERT_FALSE(manager.hasLoad());
    EXPECT_FALSE(manager.searchInDataBaseWithStock("700", -1, 100, false).has_value());
}

// ---- Digits -------------------------------------------------------------------

TEST_F(SecuritySearchTest, OneDigitFindsTwoLeadingZerosThenOneThenTheDigitThenContains)
{
    install({stock("00500.HK", "10000", "甲"), stock("00015.HK", "10000", "乙"),
             stock("00105.HK", "10000", "丙"), stock("00005.HK", "10000", "丁"),
             stock("00007.HK", "10000", "戊")});
    EXPECT_EQ(codes(search("5", -1, 100, true)),
              (QStringList{"00005.HK", "00105.HK", "00015.HK", "00500.HK"}));
}

TEST_F(SecuritySearchTest, DigitTiersByLength)
{
    install({stock("01700.HK", "10000", "甲"), stock("700701.SH", "30000", "乙"),
             stock("00700.HK", "10000", "丙"), stock("600700.SH", "30000", "丁"),
             stock("007001.SZ", "30000", "戊"), stock("17007.HK", "10000", "己"),
             stock("88888.HK", "10000", "庚", "", "", "700ABC")});
    // Three digits: no leading-zero tier; ends-with, spelling, begins-with,
    // contains.
    EXPECT_EQ(codes(search("700", -1, 100, true)),
              (QStringList{"01700.HK", "00700.HK", "600700.SH", "88888.HK", "700701.SH",
                           "007001.SZ", "17007.HK"}));
    // Backslashes between digits are dropped.
    EXPECT_EQ(codes(search("7\\00", -1, 100, true)), codes(search("700", -1, 100, true)));
    // Five digits: the equal code first, then codes ending in it.
    EXPECT_EQ(codes(search("00700", -1, 100, true)),
              (QStringList{"00700.HK", "600700.SH", "007001.SZ"}));
    // Two digits: codes ending in 0 + the digits first.
    EXPECT_EQ(codes(search("07", -1, 3, true)), (QStringList{"17007.HK", "700701.SH", "00700.HK"}));
}

TEST_F(SecuritySearchTest, RankingShortcutsLeadDigitSearchesOnce)
{
    install({stock("00060.HK", "10000", "甲"), stock("00601.HK", "10000", "乙")});
    const std::optional<Rows> rows = search("60");
    EXPECT_EQ(kinds(rows), (QStringList{"60/2", "601/2", "602/2", "00060.HK/-1", "00601.HK/-1"}));
    EXPECT_EQ(rows->at(1).type(), 2);
    // They do not depend on the module shown, and onlyMatchStock drops them.
    showStockModule(true);
    EXPECT_EQ(kinds(search("60")).mid(0, 3), (QStringList{"60/2", "601/2", "602/2"}));
    EXPECT_EQ(codes(search("60", -1, 100, true)), (QStringList{"00060.HK", "00601.HK"}));
    // The shortcuts alone can fill the answer.
    EXPECT_EQ(codes(search("6", -1, 2)), (QStringList{"60", "601"}));
    // A ranking list whose code only contains the digits comes after the
    // begins-with tiers of the securities.
    EXPECT_EQ(kinds(search("12")), QStringList{"612/2"});
}

// ---- Letters and Chinese --------------------------------------------------------

TEST_F(SecuritySearchTest, IndicatorShortcutsOnlyWhileTheStockModuleIsShown)
{
    install({stock("MAT", "20000", "美泰", "MATTEL", "MEITAI", "MT"),
             stock("00123.HK", "10000", "马鞍山", "MAANSHAN", "MAANSHAN", "MA")});
    showStockModule(true);
    EXPECT_EQ(kinds(search("ma")),
              (QStringList{"MA/0", "MACD/0", "00123.HK/-1", "MAT/-1", "DMA/0", "EMA/0"}));
    EXPECT_EQ(codes(search("ma", -1, 100, true)), (QStringList{"00123.HK", "MAT"}));
    showStockModule(false);
    EXPECT_EQ(codes(search("ma")), (QStringList{"00123.HK", "MAT"}));

    // Chinese text beginning an indicator's name puts it first; names that
    // only contain it follow the begins-with tiers.
    showStockModule(true);
    EXPECT_EQ(kinds(search("随机")), QStringList{"KDJ/0"});
    EXPECT_EQ(kinds(search("平均")), (QStringList{"DMA/0", "MA/0", "EMA/0"}));
    EXPECT_EQ(kinds(search("马鞍")), QStringList{"00123.HK/-1"});
}

TEST_F(SecuritySearchTest, OtherInputTiers)
{
    install({stock("TCTZF", "20000", "腾讯美股", "TENCENT ADR", "TENGXUNMEIGU", "TXMG"),
             stock("BK1001.HK", "10006", "科技", "TECH", "KEJI", "TX"),
             stock("TX", "20000", "某公司", "TX GROUP", "MOUGONGSI", "MGS"),
             stock("00700.HK", "10000", "腾讯控股", "TENCENT", "TENGXUNKONGGU", "TXKG"),
             stock("ATXA", "20000", "别的", "ALPHA", "BIEDE", "BD")});
    // Blocks by spelling first (as block rows), then the equal code, equal
    // spellings and names, prefixes, then substrings.
    EXPECT_EQ(kinds(search("tx")), (QStringList{"BK1001.HK/1", "TX/-1", "BK1001.HK/-1", "TCTZF/-1",
                                                "00700.HK/-1", "ATXA/-1"}));
    EXPECT_EQ(codes(search("TENCENT")), (QStringList{"00700.HK", "TCTZF"}));
}

TEST_F(SecuritySearchTest, ChineseTiersPutBlocksBeforeOtherSubstringMatches)
{
    install({stock("09988.HK", "10000", "阿里科技集团"), stock("BK2.HK", "10007", "云科技概念"),
             stock("00700.HK", "10000", "科技"), stock("00020.HK", "10000", "科技龙头"),
             stock("AAPL", "20000", "苹果", "APPLE", "PINGGUO", "PG", "蘋果科技"),
             stock("00030.HK", "10000", "旧名", "", "", "", "科技")});
    EXPECT_EQ(kinds(search("科技")),
              (QStringList{"00700.HK/-1", "00030.HK/-1", "00020.HK/-1", "BK2.HK/1", "09988.HK/-1",
                           "BK2.HK/-1", "AAPL/-1"}));
}

TEST_F(SecuritySearchTest, WarrantsAndCbbcsGoLastForNonDigitInput)
{
    install({stock("21234.HK", "10003", "腾讯认购"), stock("61234.HK", "10004", "腾讯牛证"),
             stock("00700.HK", "10000", "腾讯控股"), stock("TCEHY", "20000", "腾讯美股")});
    EXPECT_EQ(codes(search("腾讯")), (QStringList{"00700.HK", "TCEHY", "21234.HK", "61234.HK"}));
    // Digits keep the order of the tiers.
    EXPECT_EQ(codes(search("1234")), (QStringList{"21234.HK", "61234.HK"}));
}

// The table the sandbox publishes, as the search box meets it: the first
// digits of a code find the security before the warrants on it, and a name's
// pinyin initials find it (the spellings are the names' pinyin, not the
// English names' first letters).
TEST_F(SecuritySearchTest, TheSandboxsTableFindsASecurityBeforeTheWarrantsOnIt)
{
    EXPECT_TRUE(writeStored(SandboxCodeTable::document(
        SandboxCodeTable::universeRows(SandboxMarket()), SandboxCodeTable::Form::Object)));
    DataBaseManager::shareManager()->waitForSearchGramsFillForTesting();
    struct Case
    {
        const char *text;
        const char *code;
    };
    for (const Case &c :
         {Case{"0070", "00700.HK"}, Case{"0998", "09988.HK"}, Case{"0129", "01299.HK"},
          Case{"TXHQ03GA", "20134.HK"}, Case{"XRDZ", "00001.HK"}, Case{"DMZG", "JZF"}}) {
        SCOPED_TRACE(c.text);
        const std::optional<Rows> rows =
            SearchDataHandle::searchStockDataWithString(c.text, false, false, false);
        ASSERT_TRUE(rows);
        const qsizetype at = codesOf(*rows).indexOf(QLatin1String(c.code));
        ASSERT_GE(at, 0) << codesOf(*rows).mid(0, 12).join(' ').toStdString();
        // After the codes that end in the text, the warrants' among them.
        EXPECT_LT(at, 6) << codesOf(*rows).mid(0, at).join(' ').toStdString();
    }
    // A name is one listing's.
    const std::optional<Rows> named = search(QStringLiteral("新瑞电子"));
    ASSERT_TRUE(named);
    EXPECT_EQ(codesOf(*named), QStringList{QStringLiteral("00001.HK")});
}

// ---- Rights and filters ---------------------------------------------------------

TEST_F(SecuritySearchTest, WithoutTheAShareRightNoTierAnswersAShares)
{
    install({stock("600000.SH", "30000", "浦发银行", "SPDB", "PUFAYINHANG", "PFYH"),
             stock("00998.HK", "10000", "中信银行", "CITIC BANK", "ZHONGXINYINHANG", "ZXYH"),
             stock("399001.SZ", "30001", "深证成指", "SZSE", "SHENZHENGCHENGZHI", "SZCZ")});
    struct Case
    {
        const char *text;
        QStringList withRight;
        QStringList without;
    };
    const Case cases[] = {
        {"600000", {"600000.SH"}, {}},
        {"银行", {"600000.SH", "00998.HK"}, {"00998.HK"}},
        {"YH", {"600000.SH", "00998.HK"}, {"00998.HK"}},
        {"9", {"00998.HK", "399001.SZ"}, {"00998.HK"}},
    };
    for (const Case &c : cases) {
        setAShareRight(true);
        EXPECT_EQ(codes(search(c.text, -1, 100, true)), c.withRight) << c.text;
        setAShareRight(false);
        EXPECT_EQ(codes(search(c.text, -1, 100, true)), c.without) << c.text;
        // The configuration switch alone is not enough.
        QZClientConfig::shareClientConfig()->setPcAshareHqSwitch(1);
        EXPECT_EQ(codes(search(c.text, -1, 100, true)), c.without) << c.text;
    }
}

TEST_F(SecuritySearchTest, MarketFiltersOfOrdinaryAndBlockQueries)
{
    install({stock("00700.HK", "10000", "科技甲"), stock("TECH", "20000", "科技乙"),
             stock("600001.SH", "30000", "科技丙"), stock("BK1.HK", "10006", "科技丁"),
             stock("BK2", "20007", "科技戊"), stock("BK3.SH", "30006", "科技己")});
    EXPECT_EQ(kinds(search("技", 0)), (QStringList{"BK1.HK/1", "00700.HK/-1", "BK1.HK/-1"}));
    EXPECT_EQ(kinds(search("技", 2)), (QStringList{"BK2/1", "TECH/-1", "BK2/-1"}));
    EXPECT_EQ(kinds(search("技", 1)), (QStringList{"BK3.SH/1", "600001.SH/-1", "BK3.SH/-1"}));
    EXPECT_EQ(kinds(search("技")).mid(0, 3), (QStringList{"BK1.HK/1", "BK2/1", "BK3.SH/1"}));
    // Ordinary queries of one market keep its blocks as securities.
    EXPECT_EQ(kinds(search("科技", 0)), (QStringList{"00700.HK/-1", "BK1.HK/-1", "BK1.HK/1"}));
}

// ---- Text that could change a statement ---------------------------------------

TEST_F(SecuritySearchTest, QuotesAndBackslashesAreMatchedAsCharacters)
{
    install({stock("ORLY", "20000", "奥莱利", "O'REILLY AUTO", "AOLAILI", "ALL"),
             stock("QUOT", "20000", "引号", "SAY \"HI\" INC", "YINHAO", "YH"),
             stock("00001.HK", "10000", "长和")});
    EXPECT_EQ(codes(search("o'reilly")), QStringList{"ORLY"});
    EXPECT_EQ(codes(search("O\\'REI")), QStringList{"ORLY"});
    EXPECT_EQ(codes(search("\"HI\"")), QStringList{"QUOT"});
    for (const QString &text :
         {QStringLiteral("'; DROP TABLE QZStockJsonTable; --"), QStringLiteral("\" OR 1=1 --"),
          QStringLiteral("') OR ('1'='1"), QStringLiteral("长和' OR '1'='1")}) {
        const std::optional<Rows> rows = search(text);
        ASSERT_TRUE(rows.has_value()) << qPrintable(text);
        EXPECT_TRUE(rows->isEmpty()) << qPrintable(text);
    }
    EXPECT_EQ(databaseCodes().size(), 3);
}

TEST_F(SecuritySearchTest, PercentAndUnderscoreKeepTheirPatternMeaning)
{
    install({stock("TEN", "20000", "甲", "TEN CORP", "JIA", "J"),
             stock("TAN", "20000", "乙", "TAN CORP", "YI", "Y"),
             stock("T_N", "20000", "丙", "T_N CORP", "BING", "B"),
             stock("ABC", "20000", "丁", "A%C", "DING", "D")});
    // Equal is literal; begins-with lets "_" stand for one character.
    EXPECT_EQ(codes(search("t_n")), (QStringList{"T_N", "TEN", "TAN"}));
    EXPECT_EQ(codes(search("%", -1, 2)), (QStringList{"TEN", "TAN"}));
    EXPECT_EQ(codes(search("A%C")), (QStringList{"ABC", "TAN"}));
    EXPECT_EQ(codes(search("T%CORP")), (QStringList{"TEN", "TAN", "T_N"}));
}

TEST_F(SecuritySearchTest, BeginsWithReachesTheEndOfItsRange)
{
    // Each text begins the second row's English name and is held inside the
    // first's: the begins-with tier puts the second first, and a range cut
    // short would leave only the substring tier's order.
    install({stock("ZZ0", "20000", "甲", "XAY", "JIA", "J"),
             stock("ZZ1", "20000", "乙", "AY", "YI", "Y"),
             stock("ZZ5", "20000", "丙", "XAZ", "BING", "B"),
             stock("ZZ2", "20000", "丁", "AZ END", "DING", "D"),
             stock("ZZ3", "20000", "戊", "B", "WU", "W")});
    const struct {
        QString text;
        QStringList codes;
    } cases[] = {
        {"az", {"ZZ2", "ZZ5"}},
        // Nothing before the wildcard: the range has no end.
        {"_y", {"ZZ1", "ZZ0"}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(codes(search(c.text)), c.codes) << qPrintable(c.text);
}

TEST_F(SecuritySearchTest, GlobCharactersOfTheTextAreMatchedAsCharacters)
{
    // Each text begins the second row's English name and is held inside the
    // first's: the begins-with tier puts the second first.
    install({stock("ZA1", "20000", "甲", "XA[1] LTD", "JIA", "J"),
             stock("ZA2", "20000", "乙", "A[1] LTD", "YI", "Y"),
             stock("ZB1", "20000", "丙", "XA*B CORP", "BING", "B"),
             stock("ZB2", "20000", "丁", "A*B CORP", "DING", "D"),
             stock("ZB3", "20000", "戊", "AXB CORP", "WU", "W"),
             stock("ZC1", "20000", "己", "XA?C INC", "JI", "JJ"),
             stock("ZC2", "20000", "庚", "A?C INC", "GENG", "G"),
             stock("ZC3", "20000", "辛", "AXC INC", "XIN", "X")});
    EXPECT_EQ(codes(search("a[1]")), (QStringList{"ZA2", "ZA1"}));
    EXPECT_EQ(codes(search("a*b")), (QStringList{"ZB2", "ZB1"}));
    EXPECT_EQ(codes(search("a?c")), (QStringList{"ZC2", "ZC1"}));
    EXPECT_EQ(codes(search("za")), (QStringList{"ZA1", "ZA2"}));
}

// ---- The search box and the market search ---------------------------------------

TEST_F(SecuritySearchTest, SearchBoxDropsUnknownRowsAndIxic)
{
    install({stock("IXIC", "20001", "纳斯达克综合", "NASDAQ COMPOSITE", "NASIDAKE", "NSDK"),
             stock("ixic", "20001", "小写", "IXIC LOWER", "XIAOXIE", "XX"),
             stock("IXICX", "20000", "类似", "IXIC LIKE", "LEISI", "LS"),
             stock("ODD", "10008", "旧类型", "IXIC ODD", "JIULEIXING", "JLX"),
             stock("NOTYPE", "", "无类型", "IXIC NONE", "WULEIXING", "WLX")});
    const std::optional<Rows> rows =
        SearchDataHandle::searchStockDataWithString("ixic", false, false, false);
    EXPECT_EQ(codes(rows), QStringList{"IXICX"});
    // Shortcut rows have no data type and still stay.
    EXPECT_EQ(codes(SearchDataHandle::searchStockDataWithString("611", false, false, false)),
              QStringList{"611"});
    EXPECT_EQ(codes(SearchDataHandle::searchStockDataWithStringOnlyMatchStock("611", false)),
              QStringList{"611"});
    EXPECT_EQ(codes(SearchDataHandle::searchStockDataWithStringOnlyMatchStock("611", true)),
              QStringList{});
    EXPECT_FALSE(SearchDataHandle::searchStockDataWithString("\\", false, false, false));
}

TEST_F(SecuritySearchTest, SearchBoxOnlyMatchStockDropsShortcutsAndBlocksInEveryModule)
{
    install(
        {stock("BK1.HK", "10006", "医药板块", "PHARMA", "YIYAO", "YY"),
         stock("01177.HK", "10000", "中国生物制药", "SINO BIOPHARM", "ZHONGGUOYIYAO", "ZGSWZY")});
    for (bool stockModule : {false, true}) {
        showStockModule(stockModule);
        EXPECT_EQ(kinds(SearchDataHandle::searchStockDataWithString("YY", false, false, false)),
                  (QStringList{"BK1.HK/1", "BK1.HK/-1"}))
            << stockModule;
        EXPECT_EQ(kinds(SearchDataHandle::searchStockDataWithString("YY", true, false, false)),
                  (QStringList{"BK1.HK/-1"}))
            << stockModule;
        EXPECT_EQ(codes(SearchDataHandle::searchStockDataWithString("1", true, false, false)),
                  (QStringList{"BK1.HK", "01177.HK"}))
            << stockModule;
    }
}

// A block is answered twice where both queries find it: as a security of the
// code table (opens its quote in the stock module) and as the block (opens
// it in the market module). Neither row stands in for the other.
TEST_F(SecuritySearchTest, SearchBoxKeepsABlockAsSecurityAndAsBlock)
{
    install({stock("HK1012", "10006", "煤炭", "COAL", "MEITAN", "MT"),
             stock("HK2001", "10007", "云计算概念", "CLOUD", "YUNJISUANGAINIAN", "YJSGN"),
             stock("HK2002", "10007", "芯片概念", "CHIPS", "XINPIANGAINIAN", "XPGN"),
             stock("HK2003", "10007", "新能源概念", "NEW ENERGY", "XINNENGYUANGAINIAN", "XNYGN"),
             stock("01898.HK", "10000", "中煤能源", "CHINA COAL", "ZHONGMEINENGYUAN", "ZMNY"),
             stock("01088.HK", "10000", "中国神华", "CHINA SHENHUA", "ZHONGGUOSHENHUA", "ZGSH")});
    const struct
    {
        const char *text;
        QStringList rows;
    } cases[] = {
        {"煤", {"HK1012/-1", "HK1012/1", "01898.HK/-1"}},
        {"煤炭", {"HK1012/-1", "HK1012/1"}},
        {"MT", {"HK1012/1", "HK1012/-1"}},
        {"概念", {"HK2001/1", "HK2002/1", "HK2003/1", "HK2001/-1", "HK2002/-1", "HK2003/-1"}},
        {"GN", {"HK2001/1", "HK2002/1", "HK2003/1", "HK2001/-1", "HK2002/-1", "HK2003/-1"}},
        // The block query does not compare codes: the security row alone.
        {"HK1012", {"HK1012/-1"}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        // The box answers what the code table's search found, both rows kept.
        const QString text = QString::fromUtf8(c.text);
        const QStringList found =
            kinds(SearchDataHandle::searchStockDataWithString(text, false, false, false));
        EXPECT_EQ(found, c.rows);
        EXPECT_EQ(found, kinds(search(text)));
    }
}

TEST_F(SecuritySearchTest, SearchBoxOnlyHKStockAnswersAtMostSixtyHongKongRows)
{
    QList<QJsonArray> rows;
    rows.append(stock("BK8.HK", "10006", "板块8"));
    rows.append(stock("AAA8", "20000", "美股8"));
    rows.append(stock("600008.SH", "30000", "沪股8"));
    for (const char *type : {"10001", "10002", "10003", "10004", "10005", "10007", "10009"})
        rows.append(
            stock(QStringLiteral("%1.HK").arg(QLatin1String(type).mid(1) + "8"), type, "类"));
    for (int i = 0; i < 80; ++i)
        rows.append(stock(QStringLiteral("%1.HK").arg(10008 + i * 10), "10000", "港股"));
    install(rows);
    const std::optional<Rows> found =
        SearchDataHandle::searchStockDataWithString("8", false, true, false);
    ASSERT_TRUE(found.has_value());
    EXPECT_LE(found->size(), 60);
    EXPECT_GE(found->size(), 50);
    QStringList types;
    for (const QZSearchStockData &r : *found) {
        EXPECT_EQ(r.searchType(), QZSearchStockData::kSecurity) << qPrintable(r.code());
        if (!types.contains(r.dataType()))
            types << r.dataType();
    }
    types.sort();
    EXPECT_EQ(types, (QStringList{"10000", "10001", "10002", "10009"}));
    // Without it the answer holds the other markets and up to 100 rows.
    const std::optional<Rows> all =
        SearchDataHandle::searchStockDataWithString("8", false, false, false);
    EXPECT_GT(all->size(), 60);
    EXPECT_TRUE(codesOf(*all).contains("AAA8"));
}

TEST_F(SecuritySearchTest, ExceptSectionStocksDropsBlocksOfEveryMarketButKeepsIndexes)
{
    install({stock("HSI.HK", "10001", "恒生指数", "HANG SENG INDEX", "HENGSHENGZHISHU", "HSZS"),
             stock("BK1.HK", "10006", "恒生行业", "HS INDUSTRY", "HENGSHENGHANGYE", "HSHY"),
             stock("BK2", "20007", "恒生概念", "HS CONCEPT", "HENGSHENGGAINIAN", "HSGN"),
             stock("00011.HK", "10000", "恒生银行", "HANG SENG BANK", "HENGSHENGYINHANG", "HSYH")});
    EXPECT_EQ(codes(SearchDataHandle::searchStockDataWithString("恒生", false, false, true)),
              (QStringList{"HSI.HK", "00011.HK"}));
    EXPECT_EQ(codes(SearchDataHandle::searchStockDataWithString("恒生", true, false, false)),
              (QStringList{"HSI.HK", "BK1.HK", "BK2", "00011.HK"}));
}

TEST_F(SecuritySearchTest, MarketSearchKeepsOneMarketAndDropsIndexesOnRequest)
{
    install({stock("HSI.HK", "10001", "恒生指数"), stock("BK1.HK", "10006", "恒生行业"),
             stock("00011.HK", "10000", "恒生银行"), stock("HSBC", "20000", "恒生美股"),
             stock("HSX.HK", "10008", "恒生旧类")});
    showStockModule(true); // no shortcuts all the same
    EXPECT_EQ(kinds(SearchDataHandle::searchStockDataWithString("恒生", qint64(0), true)),
              (QStringList{"HSI.HK/-1", "BK1.HK/-1", "00011.HK/-1", "BK1.HK/1"}));
    EXPECT_EQ(codes(SearchDataHandle::searchStockDataWithString("恒生", qint64(0), false)),
              QStringList{"00011.HK"});
    EXPECT_EQ(codes(SearchDataHandle::searchStockDataWithString("恒生", qint64(2), false)),
              QStringList{"HSBC"});
    EXPECT_EQ(codes(SearchDataHandle::searchStockDataWithString("恒生", qint64(-1), false)),
              (QStringList{"00011.HK", "HSBC"}));
    EXPECT_FALSE(SearchDataHandle::searchStockDataWithString("", qint64(0), true));
}

// ---- Indexes --------------------------------------------------------------------

TEST_F(SecuritySearchTest, IndexesSurviveARebuildAndLeaveAnswersAsTheyWere)
{
    QList<QJsonArray> rows;
    const char *names[] = {"腾讯控股", "科技板块", "中国银行", "平安保险", "美团点评"};
    const char *types[] = {"10000", "10006", "10003", "20000", "30000", "10007", "10001"};
    for (int i = 0; i < 300; ++i) {
        const QString name = QString::fromUtf8(names[i % 5]) + QString::number(i % 7);
        rows.append(stock(QStringLiteral("%1.HK").arg(i * 37 % 100000, 5, 10, QLatin1Char('0')),
                          types[i % 7], name, QStringLiteral("NAME %1 TE").arg(i),
                          QStringLiteral("PIN%1YIN").arg(i % 13),
                          QStringLiteral("P%1").arg(i % 11)));
    }
    // Rows for the tiers the pattern above leaves out: a letter code, a
    // traditional name of its own, digits leading a spelling and a name.
    rows.append(stock("P1", "20000", "苹果", "P1 INC", "PINGGUO", "PG"));
    rows.append(stock("00001.HK", "10000", "长和", "CKH", "CHANGHE", "CH", "長和實業"));
    rows.append(stock("MMM", "20000", "三M", "3M CO", "3MSAN", "3M"));
    rows.append(stock("BK0006.HK", "10006", "3D打印", "3D PRINT", "3DDAYIN", "3DDY"));
    DataBaseManager *manager = install(rows);
    const QStringList made = searchIndexes(manager);
    // Six columns, the blocks and the unique codes.
    EXPECT_EQ(made.size(), 8);
    ASSERT_TRUE(manager->reloadStocksJsonDataToDB());
    manager->waitForSearchGramsFillForTesting();
    EXPECT_EQ(searchIndexes(manager), made);

    // Between them every tier of the three kinds of input: the leading-zero
    // tiers of one, two and four digits, equal and prefix and substring
    // tests of each column, the block tiers and both kinds of shortcuts.
    const QStringList texts{"0",       "6",         "37",    "60",     "703",   "0370", "3",
                            "1",       "P1",        "P",     "PIN1",   "PIN1YIN", "TE",
                            "NAME 1",  "NAME 1 TE", "IN",    "MA",     "CKH",   "H",
                            "腾",      "腾讯控股0", "長和實業", "長",   "科技",  "银行3",
                            "打印",    "指标",      "移动",  "%",      "P_",    "中*",
                            // Long runs: the substring index is asked for some of their
                            // three-letter runs, and the rows must stay the same.
                            "NAME 12 TE", "AME 29",  "PIN12YIN", "PINGGUO", "3DDAYIN",
                            "IN12Y",   "_IN",       "NAME 1_"};
    // Limits filled before, in and after a tier.
    const QList<quint64> limits{1, 3, 7, 20, 100};
    showStockModule(true);
    const auto answers = [&] {
        QList<QStringList> all;
        for (const QString &t : texts) {
            for (const qint64 market : {-1, 0, 1, 2}) {
                for (const quint64 limit : limits) {
                    all << kinds(search(t, market, limit, false));
                    all << kinds(search(t, market, limit, true));
                }
            }
        }
        return all;
    };
    const auto expectSame = [&](const QList<QStringList> &got, const QList<QStringList> &want,
                                const char *how) {
        ASSERT_EQ(got.size(), want.size());
        for (qsizetype i = 0; i < got.size(); ++i) {
            const qsizetype perText = 4 * limits.size() * 2;
            EXPECT_EQ(got[i], want[i]) << how << ": " << qPrintable(texts[i / perText]) << " #"
                                       << i % perText;
        }
    };
    const QList<QStringList> withIndexes = answers();
    // Answers are not all cut at the first query: larger limits reach
    // further tiers.
    EXPECT_GT(kinds(search("P", -1, 100)).size(), kinds(search("P", -1, 7)).size());

    // Without the substring index (a rebuild whose fill has not run yet).
    DataBaseManager::setSearchGramsFillPausedForTesting(true);
    ASSERT_TRUE(manager->reloadStocksJsonDataToDB());
    DataBaseManager::setSearchGramsFillPausedForTesting(false);
    ASSERT_FALSE(manager->searchGramsReady());
    expectSame(answers(), withIndexes, "without the substring index");

    // Without the column indexes either.
    manager->dbQueue()->inDatabase([&made](QZDatabase &db) {
        for (const QString &name : made)
            ASSERT_TRUE(db.executeUpdate(QStringLiteral("DROP INDEX %1").arg(name)));
    });
    ASSERT_TRUE(searchIndexes(manager).isEmpty());
    expectSame(answers(), withIndexes, "without any index");
    // A file made before the indexes gets them at its next open.
    DataBaseManager::resetSharedManagerForTesting();
    EXPECT_EQ(searchIndexes(DataBaseManager::shareManager()), made);
}

// The probes of each column and the block tiers read their own index, not
// the whole table: a condition of a partial index the query does not repeat
// word for word would leave it unread, and the answers the same.
TEST_F(SecuritySearchTest, TheIndexedTiersReadTheirIndexes)
{
    DataBaseManager *manager =
        install({stock("00001.HK", "10000", "长和", "CKH", "CHANGHE", "CH", "長和")});
    const QList<std::pair<QString, QString>> statements =
        DataBaseManager::indexedSearchStatementsForTesting();
    ASSERT_FALSE(statements.isEmpty());
    manager->dbQueue()->inDatabase([&statements](QZDatabase &db) {
        for (const auto &[sql, index] : statements) {
            // Every parameter bound: the plan does not depend on the values.
            const QVariantList values(sql.count(QLatin1Char('?')), QStringLiteral("A"));
            QZResultSet rs = db.executeQuery(QStringLiteral("EXPLAIN QUERY PLAN ") + sql, values);
            ASSERT_TRUE(rs.ok()) << qPrintable(db.lastErrorMessage());
            QStringList plan;
            while (rs.next())
                plan << rs.stringForColumn("detail");
            EXPECT_TRUE(plan.join('\n').contains(QStringLiteral("INDEX ") + index))
                << qPrintable(sql) << "\n" << qPrintable(plan.join('\n'));
        }
    });
}

TEST_F(SecuritySearchTest, SubstringMatchesFollowEveryWrite)
{
    DataBaseManager *manager =
        install({stock("00001.HK", "10000", "长和实业", "CK HUTCHISON", "CHANGHE", "CH"),
                 stock("00002.HK", "10000", "中电控股", "CLP HOLDINGS", "ZHONGDIAN", "ZD")});
    const auto contains = [](const char *text) {
        return codes(search(QString::fromUtf8(text), -1, 100, true));
    };
    EXPECT_EQ(contains("和实"), QStringList{"00001.HK"});
    EXPECT_EQ(contains("UTCH"), QStringList{"00001.HK"});

    QZSearchStockData renamed;
    renamed.setCode("00001.HK");
    renamed.setDataType("10000");
    renamed.setCnName("长江和记");
    renamed.setFtName("長江和記");
    renamed.setEnName("CK HUTCHISON HOLDINGS");
    ASSERT_TRUE(manager->updateSearchData({renamed}));
    EXPECT_EQ(contains("和实"), QStringList{});
    EXPECT_EQ(contains("江和"), QStringList{"00001.HK"});
    EXPECT_EQ(contains("和記"), QStringList{"00001.HK"});
    EXPECT_EQ(contains("SON HOL"), QStringList{"00001.HK"});

    // The last row out and a new one in: it may take the same row id.
    QZSearchStockData last;
    last.setCode("00002.HK");
    ASSERT_TRUE(manager->deleteSearchData({last}));
    EXPECT_EQ(contains("电控"), QStringList{});
    QZSearchStockData added;
    added.setCode("00003.HK");
    added.setDataType("10000");
    added.setCnName("香港中华煤气");
    added.setFtName("香港中華煤氣");
    added.setEnName("HK & CHINA GAS");
    ASSERT_TRUE(manager->insertSearchData({added}));
    EXPECT_EQ(contains("华煤"), QStringList{"00003.HK"});
    EXPECT_EQ(contains("电控"), QStringList{});
    EXPECT_EQ(contains("& CHINA"), QStringList{"00003.HK"});
    EXPECT_EQ(contains("003"), (QStringList{"00003.HK"}));

    // A delete that matches nothing leaves the others findable.
    QZSearchStockData unknown;
    unknown.setCode("99999.HK");
    ASSERT_TRUE(manager->deleteSearchData({unknown}));
    EXPECT_EQ(contains("江和"), QStringList{"00001.HK"});

    // A file whose substring index is missing gets it at the next open.
    manager->dbQueue()->inDatabase(
        [](QZDatabase &db) { ASSERT_TRUE(db.executeUpdate("DROP TABLE QZStockJsonSearchGrams")); });
    DataBaseManager::resetSharedManagerForTesting();
    DataBaseManager::shareManager()->waitForSearchGramsFillForTesting();
    EXPECT_TRUE(DataBaseManager::shareManager()->searchGramsReady());
    EXPECT_EQ(contains("华煤"), QStringList{"00003.HK"});
    EXPECT_EQ(contains("江和"), QStringList{"00001.HK"});
}

TEST_F(SecuritySearchTest, SubstringIndexFillsBlockByBlockAndKeepsUpWithWritesMeanwhile)
{
    DataBaseManager::setSearchGramsFillPausedForTesting(true);
    DataBaseManager *manager =
        install({stock("00001.HK", "10000", "长和实业"), stock("00002.HK", "10000", "中电控股"),
                 stock("00003.HK", "10000", "香港中华煤气"), stock("00004.HK", "10000", "九龙仓"),
                 stock("00005.HK", "10000", "汇丰控股")});
    const auto contains = [](const char *text) {
        return codes(search(QString::fromUtf8(text), -1, 100, true));
    };
    EXPECT_FALSE(manager->searchGramsReady());
    // Two of five rows indexed: searches still answer from the whole table.
    EXPECT_FALSE(manager->fillSearchGrams(2, 1));
    EXPECT_EQ(contains("控股"), (QStringList{"00002.HK", "00005.HK"}));

    // Writes meanwhile, on rows the fill has passed and rows it has not.
    QZSearchStockData renamed;
    renamed.setCode("00001.HK");
    renamed.setDataType("10000");
    renamed.setCnName("长江和记");
    renamed.setFtName("長江和記");
    QZSearchStockData renamedAhead = renamed;
    renamedAhead.setCode("00004.HK");
    renamedAhead.setCnName("九龙仓集团");
    renamedAhead.setFtName("九龍倉集團");
    ASSERT_TRUE(manager->updateSearchData({renamed, renamedAhead}));
    QZSearchStockData gone;
    gone.setCode("00002.HK");
    ASSERT_TRUE(manager->deleteSearchData({gone}));
    QZSearchStockData added;
    added.setCode("00006.HK");
    added.setDataType("10000");
    added.setCnName("电能实业");
    added.setFtName("電能實業");
    ASSERT_TRUE(manager->insertSearchData({added}));

    EXPECT_TRUE(manager->fillSearchGrams(2));
    EXPECT_TRUE(manager->searchGramsReady());
    // Now through the index: every row, old and new, is found by what it
    // holds now, and only by that.
    EXPECT_EQ(contains("江和"), QStringList{"00001.HK"});
    EXPECT_EQ(contains("和实"), QStringList{});
    EXPECT_EQ(contains("龙仓集"), QStringList{"00004.HK"});
    EXPECT_EQ(contains("控股"), QStringList{"00005.HK"});
    EXPECT_EQ(contains("能实"), QStringList{"00006.HK"});
    EXPECT_EQ(contains("华煤"), QStringList{"00003.HK"});
    DataBaseManager::setSearchGramsFillPausedForTesting(false);

    // A rebuild empties the index and fills it again in the background.
    ASSERT_TRUE(manager->reloadStocksJsonDataToDB());
    manager->waitForSearchGramsFillForTesting();
    EXPECT_TRUE(manager->searchGramsReady());
    EXPECT_EQ(contains("控股"), (QStringList{"00002.HK", "00005.HK"}));
}

TEST_F(SecuritySearchTest, SubstringsWithoutLettersOrWithPatternCharactersStillMatch)
{
    install({stock("DASH", "20000", "横线", "A-B & C", "HENGXIAN", "HX"),
             stock("00005.HK", "10000", "汇丰控股", "HSBC HOLDINGS", "HUIFENGKONGGU", "HFKG"),
             stock("CAFE", "20000", "咖啡", "CAFÉ CO", "KAFEI", "KF")});
    EXPECT_EQ(codes(search("-B &")), QStringList{"DASH"});
    EXPECT_EQ(codes(search(" & ")), QStringList{"DASH"});
    EXPECT_EQ(codes(search("&")), QStringList{"DASH"});
    EXPECT_EQ(codes(search("丰控")), QStringList{"00005.HK"});
    EXPECT_EQ(codes(search("S_C")), QStringList{"00005.HK"});
    // Only ASCII letters ignore case in the database search.
    EXPECT_EQ(codes(search("FÉ C")), QStringList{"CAFE"});
    EXPECT_EQ(codes(search("fé c")), QStringList{"CAFE"});
    EXPECT_EQ(codes(search("FE C")), QStringList{});
}

} // namespace
