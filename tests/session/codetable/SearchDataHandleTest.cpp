/*
 * Checks the search over securities, brokers and notes, and the text matcher beneath it. Most
 * tests pass in a small list whose order differs from the expected answer, so a result shows the
 * ranking of the matches and not just which rows matched. Each search also has a limit, checked
 * with short answers, and gives none for a text without content but an empty list when there is
 * nothing to search. One test goes through the process-wide stock list and clears it again, since
 * this file uses no fixture.
 */
#include "session/codetable/SearchDataHandle.h"
#include "BasicReferenceDataMessages.pb.h"
#include "session/records/QZNotesModel.h"
#include "session/codetable/QZSearchStockData.h"
#include "session/codetable/QZStockList.h"
#include "session/codetable/SearchDataHandleMatcher.h"
#include "tests/support/QZQtPrinters.h"

#include <QStringList>

#include <gtest/gtest.h>

#include <set>
#include <thread>
#include <vector>

namespace {

using Rows = SearchDataHandle::Rows;
using Brokers = SearchDataHandle::Brokers;
using Notes = SearchDataHandle::Notes;

QZSearchStockData security(const QString &code, const QString &dataType = "10000",
                           const QString &cnName = QString(), const QString &enName = QString(),
                           const QString &cnSpell = QString(), const QString &abbr = QString(),
                           const QString &ftName = QString())
{
    QZSearchStockData row;
    row.setCode(code);
    row.setDataType(dataType);
    row.setCnName(cnName);
    row.setEnName(enName);
    row.setCnSpell(cnSpell);
    row.setCnSpellAbbr(abbr);
    // Without a traditional name the simplified one is used for both, so a row is found by a
    // separate traditional spelling only if the test gives one.
    row.setFtName(ftName.isNull() ? cnName : ftName);
    return row;
}

HqBasicDataQueryCurrentSehkEpVo broker(const char *code, const char *name, const char *nameEn = "",
                                       const char *abbr = "", const char *spell = "",
                                       const char *nameTd = "")
{
    HqBasicDataQueryCurrentSehkEpVo vo;
    vo.set_code(code);
    vo.set_name(name);
    vo.set_nametd(nameTd);
    vo.set_nameen(nameEn);
    vo.set_cnspellabbr(abbr);
    vo.set_cnspell(spell);
    return vo;
}

QZNotesModel note(const QString &guid, const QString &title)
{
    QZNotesModel n;
    n.setGuid(guid);
    n.setTitle(title);
    return n;
}

QStringList codes(const std::optional<Rows> &rows)
{
    // An absent answer becomes a marker that no test code equals, so a comparison can tell it from
    // an empty list and prints something readable when it fails.
    if (!rows)
        return {QStringLiteral("<none>")};
    QStringList out;
    for (const QZSearchStockData &r : *rows)
        out << r.code();
    return out;
}

QStringList codes(const std::optional<Brokers> &brokers)
{
    if (!brokers)
        return {QStringLiteral("<none>")};
    QStringList out;
    for (const HqBasicDataQueryCurrentSehkEpVo &b : *brokers)
        out << QString::fromStdString(b.code());
    return out;
}

QStringList guids(const std::optional<Notes> &notes)
{
    // The same marker as for codes; without it an absent answer would look like a search that
    // found no notes.
    if (!notes)
        return {QStringLiteral("<none>")};
    QStringList out;
    for (const QZNotesModel &n : *notes)
        out << n.Guid();
    return out;
}

// ---- The text tests -------------------------------------------------------------

TEST(SearchDataHandleMatcherTest, PreparationAndClasses)
{
    EXPECT_FALSE(SearchDataHandleMatcher::prepareText(QString()));
    // The literal is two backslashes. Preparation removes them, and a text with nothing left
    // counts as no text.
    EXPECT_FALSE(SearchDataHandleMatcher::prepareText("\\\\"));
    // The input is 7, a backslash, 0 and a: the backslash goes and the letter is upper-cased.
    EXPECT_EQ(SearchDataHandleMatcher::prepareText("7\\0a"), QStringLiteral("70A"));
    using K = SearchDataHandleMatcher::InputKind;
    EXPECT_EQ(SearchDataHandleMatcher::classify("00700"), K::Digits);
    // One Chinese character is enough for this kind, even with a Latin letter beside it.
    EXPECT_EQ(SearchDataHandleMatcher::classify("腾讯A"), K::Chinese);
    EXPECT_EQ(SearchDataHandleMatcher::classify("TX"), K::Other);
    EXPECT_EQ(SearchDataHandleMatcher::classify("７"), K::Other); // not an ASCII digit
    // The asterisk takes the text out of the digits kind, so a wildcard search on codes does not
    // run through the digit tiers.
    EXPECT_EQ(SearchDataHandleMatcher::classify("00*"), K::Other);
}

TEST(SearchDataHandleMatcherTest, CaseDiacriticsAndWildcards)
{
    // Each case gives a typed text, a field and the answer of all four tests. Wildcards work in
    // the equal test only: "00*" equals 00700 but does not begin it, because there the asterisk is
    // an ordinary character. A question mark stands for exactly one character, so "0070?" equals
    // 00700 and not 007000.
    struct Case
    {
        const char *text;
        const char *field;
        bool equals;
        bool begins;
        bool contains;
        bool ends;
    };
    const Case cases[] = {
        {"CAFE", "Café", true, true, true, true},
        {"ÉCOLE", "ecole privée", false, true, true, false},
        {"00*", "00700", true, false, false, false},
        {"00*", "10700", false, false, false, false},
        {"0070?", "00700", true, false, false, false},
        {"0070?", "007000", false, false, false, false},
        {"*技", "科技", true, false, false, false},
        // Regular-expression metacharacters stand for themselves.
        {"A.B", "AXB", false, false, false, false},
        {"A.B", "a.b", true, true, true, true},
        {"C++*", "C++ LTD", true, false, false, false},
        {"C++*", "CCC", false, false, false, false},
        {"[A]*", "[a] one", true, false, false, false},
        {"[A]*", "A", false, false, false, false},
        {"(X)|Y", "Y", false, false, false, false},
        {"$^", "$^", true, true, true, true},
        {"X", "box", false, false, true, true},
    };
    for (const Case &c : cases) {
        // The table holds UTF-8 bytes, so accented and Chinese texts need this conversion before
        // they are compared.
        const SearchDataHandleMatcher m(QString::fromUtf8(c.text));
        const QString field = QString::fromUtf8(c.field);
        EXPECT_EQ(m.equals(field), c.equals) << c.text << " / " << c.field;
        EXPECT_EQ(m.beginsWith(field), c.begins) << c.text << " / " << c.field;
        EXPECT_EQ(m.contains(field), c.contains) << c.text << " / " << c.field;
        EXPECT_EQ(m.endsWith(field), c.ends) << c.text << " / " << c.field;
    }
}

// ---- Built-in rows --------------------------------------------------------------

TEST(SearchDataHandleBuiltInTest, IndicatorAndRankingRows)
{
    const Rows &indicators = SearchDataHandle::IndexsDataArray();
    ASSERT_EQ(indicators.size(), 17);
    QStringList order;
    std::set<qint64> types;
    for (const QZSearchStockData &r : indicators) {
        EXPECT_EQ(r.searchType(), QZSearchStockData::kIndicator);
        EXPECT_EQ(r.enName(), QStringLiteral("指标"));
        order << r.code();
        types.insert(r.type());
    }
    EXPECT_EQ(order, (QStringList{"VOL", "MACD", "KDJ", "RSI", "ARBR", "CCI", "DMA", "VOLV", "EMV",
                                  "WR", "MTM", "OBV", "PSY", "VR", "MA", "BOLL", "EMA"}));
    // No indicator uses type 7; the numbering has a gap there.
    EXPECT_EQ(types.count(7), 0u);
    // Types do not follow the position: EMA is last, at index 16, with type 15, while BOLL before
    // it has 17. Code that takes the index for the type would pick the wrong indicator.
    EXPECT_EQ(indicators.at(16).type(), 15);
    EXPECT_EQ(indicators.at(15).type(), 17);
    EXPECT_EQ(indicators.at(1).cnName(), QStringLiteral("指数平滑移动均线"));

    const Rows &rankings = SearchDataHandle::fuctionDataArray();
    ASSERT_EQ(rankings.size(), 17);
    for (const QZSearchStockData &r : rankings) {
        EXPECT_EQ(r.searchType(), QZSearchStockData::kRankingList);
        EXPECT_EQ(r.enName(), QStringLiteral("功能"));
    }
    EXPECT_EQ(rankings.at(5).code(), "612");
    // The type need not repeat the code: this row has the code 612 and a quite different number as
    // its type.
    EXPECT_EQ(rankings.at(5).type(), 0x55534158);
    EXPECT_EQ(rankings.at(6).type(), 0x55534157);
    EXPECT_EQ(rankings.at(8).cnName(), QStringLiteral("沪深A股涨幅排名"));
    EXPECT_EQ(rankings.at(8).type(), 1213418570);
}

TEST(SearchDataHandleBuiltInTest, EveryThreadGetsTheSameLists)
{
    // Each thread writes one element of its own and the vector does not grow while they run, so no
    // lock is needed. The joins come before the elements are read.
    std::vector<const Rows *> seen(8);
    std::vector<std::thread> threads;
    for (size_t i = 0; i < seen.size(); ++i)
        threads.emplace_back([&seen, i] {
            // Odd threads ask for the indicators and even ones for the rankings, so both lists may
            // be first asked for by several threads at once.
            seen[i] = i % 2 ? &SearchDataHandle::IndexsDataArray()
                            : &SearchDataHandle::fuctionDataArray();
        });
    for (std::thread &t : threads)
        t.join();
    for (size_t i = 0; i < seen.size(); ++i)
        EXPECT_EQ(seen[i], i % 2 ? &SearchDataHandle::IndexsDataArray()
                                 : &SearchDataHandle::fuctionDataArray());
}

// ---- Securities within a list ---------------------------------------------------

TEST(SearchUsePredicateTest, NoneForNoTextAndEmptyForNoRows)
{
    EXPECT_FALSE(SearchDataHandle::searchUsePredicateWithStock("", {security("00700.HK")}, -1, 20));
    // This literal is a single backslash, which preparation strips to nothing, so it is treated
    // like the empty text above.
    EXPECT_FALSE(
        SearchDataHandle::searchUsePredicateWithStock("\\", {security("00700.HK")}, -1, 20));
    // With a usable text but no rows the search did run, so the answer is present and empty.
    const std::optional<Rows> empty =
        SearchDataHandle::searchUsePredicateWithStock("7", {}, -1, 20);
    ASSERT_TRUE(empty.has_value());
    EXPECT_TRUE(empty->isEmpty());
}

TEST(SearchUsePredicateTest, DigitTiers)
{
    // The list is out of rank order on purpose, and 00105.HK occurs twice to show that a code is
    // listed once.
    const Rows list{security("00500.HK"),
                    security("00015.HK"),
                    security("00105.HK"),
                    security("00005.HK"),
                    security("00105.HK", "10000", "重复"),
                    security("00888.HK", "10000", "名", "5 STAR", "5X", "5X"),
                    security("00777.HK", "10000", "五", "", "", "", "5")};
    // Spelling and English name count for digits; the full spelling and the
    // names do not.
    EXPECT_EQ(codes(SearchDataHandle::searchUsePredicateWithStock("5", list, -1, 20)),
              (QStringList{"00005.HK", "00105.HK", "00015.HK", "00888.HK", "00500.HK"}));
    // The limit cuts the ranked answer. Taking the first two matches in list order would give
    // 00500 and 00015.
    EXPECT_EQ(codes(SearchDataHandle::searchUsePredicateWithStock("5", list, -1, 2)),
              (QStringList{"00005.HK", "00105.HK"}));
    EXPECT_EQ(codes(SearchDataHandle::searchUsePredicateWithStock("105", list, -1, 20)),
              (QStringList{"00105.HK"}));
    // Leading zeros in the typed text count: 0010 begins 00105 and no other code here.
    EXPECT_EQ(codes(SearchDataHandle::searchUsePredicateWithStock("0010", list, -1, 20)),
              (QStringList{"00105.HK"}));
}

TEST(SearchUsePredicateTest, ChineseAndOtherTiers)
{
    // The rows are arranged so that the better match often stands later in the list, which shows
    // that the tier decides before the position does.
    const Rows list{
        security("09988.HK", "10000", "阿里巴巴", "ALIBABA", "ALIBABA", "ALBB"),
        security("BABA", "20000", "阿里", "ALIBABA GROUP", "ALI", "AL"),
        security("00700.HK", "10000", "腾讯控股", "TENCENT", "TENGXUN", "TXKG", "騰訊控股"),
        security("TCEHY", "20000", "腾讯", "TENCENT ADR", "TENGXUN", "TX")};
    // BABA is named exactly 阿里 and comes before 09988.HK, whose longer name only begins with it.
    EXPECT_EQ(codes(SearchDataHandle::searchUsePredicateWithStock("阿里", list, -1, 20)),
              (QStringList{"BABA", "09988.HK"}));
    // Only 00700.HK was given a traditional name. TCEHY falls back to its simplified one, which
    // this text does not match.
    EXPECT_EQ(codes(SearchDataHandle::searchUsePredicateWithStock("騰訊", list, -1, 20)),
              (QStringList{"00700.HK"}));
    // Equal code, then equal spellings or name, then prefixes, then substrings.
    EXPECT_EQ(codes(SearchDataHandle::searchUsePredicateWithStock("tx", list, -1, 20)),
              (QStringList{"TCEHY", "00700.HK"}));
    // The spelling ALI of BABA is an equal match, while ALIBABA only begins with the text.
    EXPECT_EQ(codes(SearchDataHandle::searchUsePredicateWithStock("ali", list, -1, 20)),
              (QStringList{"BABA", "09988.HK"}));
    // BABA matches by its code; 09988.HK follows because ALIBABA contains the text.
    EXPECT_EQ(codes(SearchDataHandle::searchUsePredicateWithStock("baba", list, -1, 20)),
              (QStringList{"BABA", "09988.HK"}));
}

TEST(SearchUsePredicateTest, AnAsteriskMatchesAnyCharactersInTheEqualStep)
{
    const Rows list{security("10700.HK"), security("00700.HK"), security("X00.HK"),
                    security("00001.HK"), security("00*")};
    // The three rows share the equal step and so keep their list order. 10700 and X00 hold 00 but
    // do not begin with it, so the pattern, which must fit the whole field, leaves them out.
    EXPECT_EQ(codes(SearchDataHandle::searchUsePredicateWithStock("00*", list, -1, 20)),
              (QStringList{"00700.HK", "00001.HK", "00*"}));
    // The question mark takes exactly one character, so the pattern fits the five-character shown
    // codes 10700 and 00700, not the codes with their suffix.
    EXPECT_EQ(codes(SearchDataHandle::searchUsePredicateWithStock("?0700", list, -1, 20)),
              (QStringList{"10700.HK", "00700.HK"}));
}

TEST(SearchUsePredicateTest, MarketTypesFilterHongKongAndUsOnly)
{
    // All four rows match the text by name, so differences between the answers come from the
    // market type alone.
    const Rows list{
        security("00700.HK", "10000", "腾讯控股"), security("TCEHY", "20000", "腾讯美股"),
        security("300700.SZ", "30000", "腾讯A股"), security("BK1.HK", "10006", "腾讯概念")};
    // Blocks of the market pass: the filter is the data type's first four digits.
    EXPECT_EQ(codes(SearchDataHandle::searchUsePredicateWithStock("腾讯", list, 0, 20)),
              (QStringList{"00700.HK", "BK1.HK"}));
    EXPECT_EQ(codes(SearchDataHandle::searchUsePredicateWithStock("腾讯", list, 2, 20)),
              (QStringList{"TCEHY"}));
    // These market types filter nothing, and even the 30000 row stays in the answer.
    for (qint64 market : {1, -1, 3})
        EXPECT_EQ(codes(SearchDataHandle::searchUsePredicateWithStock("腾讯", list, market, 20)),
                  (QStringList{"00700.HK", "TCEHY", "300700.SZ", "BK1.HK"}))
            << market;
}

TEST(SearchUsePredicateTest, TheSharedListVariantSearchesTheCodeTable)
{
    // The variant without a list argument takes its rows from here, so the shared list must be
    // filled first.
    QZStockList::setStockesArray(
        {security("00700.HK", "10000", "腾讯控股"), security("TCEHY", "20000", "腾讯美股")});
    EXPECT_EQ(codes(SearchDataHandle::searchUsePredicateWithStock("腾讯", 2, 20)),
              QStringList{"TCEHY"});
    EXPECT_EQ(codes(SearchDataHandle::searchUsePredicateWithStock("700", -1, 20)),
              QStringList{"00700.HK"});
    // The shared list outlives the test. The checks above do not stop it when they fail, so this
    // line is reached in that case too.
    QZStockList::setStockesArray({});
}

// ---- Brokers --------------------------------------------------------------------

TEST(SearchBrokersTest, DigitsMatchNamesFirstThenNumbers)
{
    const Brokers list{broker("1234", "招商证券"), broker("5120", "12证券", "12 SECURITIES"),
                       broker("0012", "甲"), broker("912", "乙"), broker("1200", "丙")};
    // 5120 leads because its name begins with 12. Of the others, the numbers that begin with 12
    // (1234, 1200) come before those that only end with it (0012, 912), each pair in list order.
    // The number 5120 also contains 12, yet the broker appears once.
    EXPECT_EQ(codes(SearchDataHandle::searchUseBrokersWithStock("12", list, 10)),
              (QStringList{"5120", "1234", "1200", "0012", "912"}));
    EXPECT_EQ(codes(SearchDataHandle::searchUseBrokersWithStock("12", list, 2)),
              (QStringList{"5120", "1234"}));
    // The name-only search takes the digits as a name or spelling.
    EXPECT_EQ(codes(SearchDataHandle::searchNameUseBrokersWithStock("12", list, 10)),
              QStringList{"5120"});
}

TEST(SearchBrokersTest, NameTiersListEachNameOnceAndTheFirstWins)
{
    // The first three entries differ only in their number, as several seats of one broker do.
    const Brokers list{broker("1000", "高盛", "GOLDMAN SACHS", "GS", "GAOSHENG"),
                       broker("1001", "高盛", "GOLDMAN SACHS", "GS", "GAOSHENG"),
                       broker("1002", "高盛", "GOLDMAN SACHS", "GS", "GAOSHENG"),
                       broker("2000", "高华", "GAO HUA", "GH", "GAOHUA", "高華"),
                       broker("3000", "盛高", "SHENG GAO", "SG", "SHENGGAO")};
    EXPECT_EQ(codes(SearchDataHandle::searchUseBrokersWithStock("高盛", list, 10)),
              QStringList{"1000"});
    // 1000 and 2000 begin with the character and 3000 only contains it. Seats 1001 and 1002 are
    // dropped as repeats of a name already listed.
    EXPECT_EQ(codes(SearchDataHandle::searchUseBrokersWithStock("高", list, 10)),
              (QStringList{"1000", "2000", "3000"}));
    // Only 2000 has this traditional name; its simplified name is written with a different
    // character.
    EXPECT_EQ(codes(SearchDataHandle::searchUseBrokersWithStock("高華", list, 10)),
              QStringList{"2000"});
    EXPECT_EQ(codes(SearchDataHandle::searchUseBrokersWithStock("gs", list, 10)),
              QStringList{"1000"});
    // GAOSHENG and GAOHUA begin with the text, while SHENGGAO ends with it and comes last.
    EXPECT_EQ(codes(SearchDataHandle::searchUseBrokersWithStock("gao", list, 10)),
              (QStringList{"1000", "2000", "3000"}));
    // Seats of one broker do not crowd other names out of a short answer.
    EXPECT_EQ(codes(SearchDataHandle::searchUseBrokersWithStock("高", list, 2)),
              (QStringList{"1000", "2000"}));
    // The number tiers list every seat.
    EXPECT_EQ(codes(SearchDataHandle::searchUseBrokersWithStock("100", list, 10)),
              (QStringList{"1000", "1001", "1002"}));
}

TEST(SearchBrokersTest, NoneForNoTextAndEmptyForNoBrokers)
{
    EXPECT_FALSE(SearchDataHandle::searchUseBrokersWithStock("", {broker("1", "甲")}, 10));
    // A lone backslash is stripped to no text, and the name-only search gives none for it just as
    // the full search does for an empty text.
    EXPECT_FALSE(SearchDataHandle::searchNameUseBrokersWithStock("\\", {broker("1", "甲")}, 10));
    const std::optional<Brokers> empty = SearchDataHandle::searchUseBrokersWithStock("1", {}, 10);
    ASSERT_TRUE(empty.has_value());
    EXPECT_TRUE(empty->isEmpty());
}

// ---- Notes ----------------------------------------------------------------------

TEST(SearchNotesTest, TitlesThatBeginWithTheTextComeFirst)
{
    // G3 stands twice with different titles, and both titles contain the text searched for.
    const Notes list{note("G1", "年度总结"), note("G2", "2024年度计划"),   note("G3", "年度计划"),
                     note("G4", "无关"),     note("G3", "另一份年度计划"), note("G5", "abc Note")};
    // G1 and the first G3 begin with the text, so they come before G2, which has it after the
    // year. The second G3 matches too, but its guid is already listed.
    EXPECT_EQ(guids(SearchDataHandle::searchUseNotesWithStock("年度", list, 100)),
              (QStringList{"G1", "G3", "G2"}));
    EXPECT_EQ(guids(SearchDataHandle::searchUseNotesWithStock("年度", list, 2)),
              (QStringList{"G1", "G3"}));
    // Titles are matched without regard to case, and the text may stand at the end.
    EXPECT_EQ(guids(SearchDataHandle::searchUseNotesWithStock("NOTE", list, 100)),
              QStringList{"G5"});
    EXPECT_FALSE(SearchDataHandle::searchUseNotesWithStock("", list, 100));
    // No notes give an empty list. An absent answer here would be a broken precondition of the
    // arrow access, not merely a failed check.
    EXPECT_TRUE(SearchDataHandle::searchUseNotesWithStock("年", {}, 100)->isEmpty());
}

} // namespace
