/*
 * Checks QZStockItem from construction to archiving. The shown code comes from the security code,
 * so it is checked again after a copy and after an archive round trip, where it is rebuilt rather
 * than stored. Around that rule, the tests pin which fields the factories leave null, how a search
 * row picks its name and what makes an item valid. They share no state and can run in any order.
 */
#include "platform/QZKeyedArchiver.h"
#include "platform/QZKeyedUnarchiver.h"
#include "session/codetable/QZSearchStockData.h"
#include "session/records/QZStockItem.h"

#include <gtest/gtest.h>

#include <ostream>

namespace {

struct QZStockItemShownCase
{
    const char *code;
    const char *shown;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the struct's namespace.
// Without it, a failing case would be printed as raw bytes.
void PrintTo(const QZStockItemShownCase &c, std::ostream *os)
{
    *os << '"' << c.code << '"';
}

class QZStockItemCodeShowedTest : public ::testing::TestWithParam<QZStockItemShownCase>
{
};

TEST_P(QZStockItemCodeShowedTest, DerivesTheShownCodeAndKeepsTheCode)
{
    const QZStockItemShownCase c = GetParam();
    const QZStockItem item = QZStockItem::itemWithCode(QString::fromUtf8(c.code), "n", "10000");
    EXPECT_EQ(item.securityCode(), QString::fromUtf8(c.code));
    EXPECT_EQ(item.codeShowed(), QString::fromUtf8(c.shown));
}

// The shown code is upper-cased and cut where a marker is found, even in mid-text: in "A.SHB.SZ"
// the .SH at index 1 is found before .SZ is tried, which leaves "A". In "ABC.SZX.HK" the .HK goes
// first and the cutting stops there, so .SZ stays. A dot alone cuts nothing, as "brk.b" shows.
INSTANTIATE_TEST_SUITE_P(
    Markers, QZStockItemCodeShowedTest,
    ::testing::Values(QZStockItemShownCase{"hsi.hk", "HSI"},
                      QZStockItemShownCase{"000001.SH", "000001"},
                      QZStockItemShownCase{"399001.SZ", "399001"},
                      QZStockItemShownCase{"GSPC", "GSPC"},
                      QZStockItemShownCase{"brk.b", "BRK.B"},
                      // Markers are tried in the order .HK, .SH, .SZ, not by position.
                      QZStockItemShownCase{"ABC.SZX.HK", "ABC.SZX"},
                      QZStockItemShownCase{"A.SHB.SZ", "A"},
                      QZStockItemShownCase{"", ""}));

TEST(QZStockItemTest, AbsentCodeGivesAbsentShownCode)
{
    const QZStockItem item = QZStockItem::itemWithCode(QString(), "n", "10000");
    // isNull() is needed here because QString() == "" holds, so EXPECT_EQ could not tell an absent
    // code from the empty one in the table above.
    EXPECT_TRUE(item.securityCode().isNull());
    EXPECT_TRUE(item.codeShowed().isNull());
}

TEST(QZStockItemTest, ConstructorsSetTheirFieldsOnly)
{
    const QZStockItem plain = QZStockItem::itemWithCode("00700.HK", "腾讯控股", "10000");
    EXPECT_EQ(plain.name(), "腾讯控股");
    EXPECT_EQ(plain.dataType(), "10000");
    EXPECT_TRUE(plain.orderNum().isNull());
    EXPECT_TRUE(plain.exchangeType().isNull());
    EXPECT_TRUE(plain.industryCode().isNull());
    EXPECT_TRUE(plain.conceptCode().isNull());

    EXPECT_EQ(QZStockItem::itemWithCodeOrderNum("AAPL", "苹果", "20000", "3").orderNum(), "3");
    EXPECT_EQ(QZStockItem::itemWithCodeIndustryCode("AAPL", "苹果", "20000", "USI001").industryCode(),
              "USI001");
    EXPECT_EQ(QZStockItem::itemWithCodeConceptCode("AAPL", "苹果", "20000", "USC001").conceptCode(),
              "USC001");
}

TEST(QZStockItemTest, CopyCarriesEveryField)
{
    QZStockItem item = QZStockItem::itemWithCodeOrderNum("00700.HK", "腾讯控股", "10000", "2");
    // The factory used here takes just one optional field, so the others are set by hand to give
    // the copy something to lose.
    item.setExchangeType("SEHK");
    item.setIndustryCode("HKI004.HK");
    item.setConceptCode("HKC001.HK");
    const QZStockItem copy = QZStockItem::itemWithItem(item);
    EXPECT_EQ(copy.securityCode(), "00700.HK");
    EXPECT_EQ(copy.codeShowed(), "00700");
    EXPECT_EQ(copy.name(), "腾讯控股");
    EXPECT_EQ(copy.orderNum(), "2");
    EXPECT_EQ(copy.exchangeType(), "SEHK");
    EXPECT_EQ(copy.industryCode(), "HKI004.HK");
    EXPECT_EQ(copy.conceptCode(), "HKC001.HK");
}

TEST(QZStockItemTest, SearchRowGivesChineseNameElseEnglish)
{
    QZSearchStockData row;
    row.setCode("00700.HK");
    row.setDataType("10000");
    row.setEnName("tencent");
    row.setExchangeType("SEHK");

    row.setCnName("腾讯控股");
    EXPECT_EQ(QZStockItem::itemWithSearchData(row).name(), "腾讯控股");

    // The name is empty but not null, and it must still fall back. The English name is upper-cased
    // on the way, "tencent" to "TENCENT".
    row.setCnName(QStringLiteral(""));
    QZStockItem item = QZStockItem::itemWithSearchData(row);
    EXPECT_EQ(item.name(), "TENCENT");
    EXPECT_EQ(item.securityCode(), "00700.HK");
    EXPECT_EQ(item.dataType(), "10000");
    EXPECT_EQ(item.exchangeType(), "SEHK");

    // A row filled by key with a name that is no text takes the English name too.
    QZSearchStockData loose;
    loose.setValuesForKeysWithDictionary(
        {{"code", "AAPL"}, {"cnName", QVariant::fromValue(nullptr)}, {"enName", "apple"}});
    EXPECT_EQ(QZStockItem::itemWithSearchData(loose).name(), "APPLE");
}

TEST(QZStockItemTest, ValidNeedsCodeNameAndDataType)
{
    EXPECT_FALSE(QZStockItem::isValid(nullptr));
    EXPECT_TRUE(QZStockItem::isValid(QZStockItem::itemWithCode("AAPL", "苹果", "20000")));
    // Each line below spoils one of the three needed fields, and both an empty and a null text
    // count as missing.
    EXPECT_FALSE(QZStockItem::isValid(QZStockItem::itemWithCode("AAPL", "", "20000")));
    EXPECT_FALSE(QZStockItem::isValid(QZStockItem::itemWithCode("AAPL", "苹果", QString())));
    EXPECT_FALSE(QZStockItem::isValid(QZStockItem::itemWithCode("", "苹果", "20000")));
}

TEST(QZStockItemTest, ArchiveRoundTripKeepsFourFieldsAndDerivesShownCode)
{
    QZStockItem item = QZStockItem::itemWithCodeOrderNum("hsi.hk", "恒生指数", "10001", "7");
    item.setExchangeType("SEHK");
    item.setIndustryCode("I");
    item.setConceptCode("C");

    const QVariantMap coder = item.encodeWithCoder();
    // QVariantMap sorts its keys, so the expected list must be alphabetical. The three fields set
    // above are left out of the archive and come back null.
    EXPECT_EQ(QStringList(coder.keys()),
              (QStringList{"dataType", "name", "orderNum", "securityCode"}));

    // Going through real archive bytes also proves that the values survive serialising, the
    // Chinese name included.
    const QByteArray archive = QZKeyedArchiver::archivedDataWithRootObject(coder);
    const QZStockItem back =
        QZStockItem::initWithCoder(QZKeyedUnarchiver::unarchiveObjectWithData(archive).toMap());
    EXPECT_EQ(back.securityCode(), "hsi.hk");
    EXPECT_EQ(back.codeShowed(), "HSI");
    EXPECT_EQ(back.name(), "恒生指数");
    EXPECT_EQ(back.dataType(), "10001");
    EXPECT_EQ(back.orderNum(), "7");
    EXPECT_TRUE(back.exchangeType().isNull());
    EXPECT_TRUE(back.industryCode().isNull());
    EXPECT_TRUE(back.conceptCode().isNull());
}

} // namespace
