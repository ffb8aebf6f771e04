// The one-page editor's holders, without widgets: restore, menu and
// drop-down choices by market, the save after typing.

#include "screener/conditions/QZStockPickerAllLogic.h"

#include "platform/QZVirtualTime.h"
#include "session/config/QZClientConfig.h"

#include <QVariantMap>

#include <gtest/gtest.h>

using qz::QZStockPickerAllLogic;

namespace {

// Checks the logic behind the one-page editor through its getters and the holders it writes to,
// with no widget involved. A test first calls updateFilterConditions with a market and two
// holders, which loads the shown labels and texts; choices and typing then change them and are
// stored in the logic's own holder for Hong Kong (market 0) or the US (market 2). Typed ranges get
// there only through a save, run by a timer or called directly. The count callback tells how often
// the logic reported a change.
QVariantMap allLogicBlock(const char *name, const char *code)
{
    return {{QStringLiteral("industryName"), QString::fromUtf8(name)},
            {QStringLiteral("securityCode"), QString::fromUtf8(code)}};
}

// Gives a new holder at each call, so no test sees values left in another's. Its texts start out
// null, which differs from the empty text a save writes.
std::shared_ptr<QZStockPickerFundamentalModel> allLogicHolder()
{
    return std::make_shared<QZStockPickerFundamentalModel>();
}

class QZStockPickerAllLogicTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The lists differ in size on purpose, and the US has no concept list, so the sizes
        // checked later tell which market's list was loaded.
        QZClientConfig::shareClientConfig()->setMarketBoardDic(
            {{QStringLiteral("HKIndustryBlockList"),
              QVariantList{allLogicBlock("银行", "BK1001"), allLogicBlock("地产", "BK1002"),
                           allLogicBlock("科技", "BK1003")}},
             {QStringLiteral("HKConceptBlockList"), QVariantList{allLogicBlock("5G", "BK2001")}},
             {QStringLiteral("USIndustryBlockList"), QVariantList{allLogicBlock("软件", "US1001")}}});
        logic.setCountBlock([this] { ++counts; });
    }
    void TearDown() override { QZClientConfig::shareClientConfig()->setMarketBoardDic({}); }

    // The clock comes before the logic, so it is there when the logic is built and still there
    // when the logic and its save timer are destroyed.
    QZVirtualTimeScope time;
    QZStockPickerAllLogic logic;
    int counts = 0;
};

TEST(QZStockPickerFundamentalModelTest, OneTextPerFieldOfTheThirtyTwoRanges)
{
    const QStringList &names = QZStockPickerFundamentalModel::rangeFieldNames();
    ASSERT_EQ(names.size(), 64);
    EXPECT_EQ(names.first(), QStringLiteral("floatMarketCapFromTF"));
    EXPECT_EQ(names[1], QStringLiteral("floatMarketCapToTF"));
    // Lower and upper names alternate, so half an index is the range's row. 30 / 2 = 15: the
    // fundamental ranges fill rows 0 to 14, and lastPrice opens the technical ones.
    EXPECT_EQ(names[30], QStringLiteral("lastPriceFromTF"));
    EXPECT_EQ(names.last(), QStringLiteral("downndayToTF"));
    QZStockPickerFundamentalModel holder;
    EXPECT_TRUE(holder.rangeText(QStringLiteral("roeFromTF")).isNull());
    holder.setRangeText(QStringLiteral("roeToTF"), QStringLiteral("12"));
    // An unknown name is dropped without a trace, and reading it gives null, as does a row past
    // the last one, 31.
    holder.setRangeText(QStringLiteral("noSuchTF"), QStringLiteral("1"));
    const int roe = QZStockPickerFundamentalModel::rangeFieldIndex(QStringLiteral("roeFromTF")) / 2;
    EXPECT_EQ(holder.rangeText(roe, true), QStringLiteral("12"));
    EXPECT_TRUE(holder.rangeText(QStringLiteral("noSuchTF")).isNull());
    EXPECT_TRUE(holder.rangeText(40, false).isNull());
}

TEST_F(QZStockPickerAllLogicTest, RestoreFromEmptyHoldersOnHongKong)
{
    logic.updateFilterConditions(0, allLogicHolder(), allLogicHolder());
    for (qint64 tag : {0, 1, 2})
        EXPECT_EQ(logic.menuLabel(tag), QStringLiteral("全部"));
    EXPECT_EQ(logic.industryLabel(), QStringLiteral("全部"));
    EXPECT_EQ(logic.conceptLabel(), QStringLiteral("全部"));
    EXPECT_EQ(logic.exchangeIndex() + logic.indexIndex() + logic.listingDateIndex(), 0);
    for (int row = 0; row < 32; ++row)
        EXPECT_TRUE(logic.fromText(row).isEmpty() && logic.toText(row).isEmpty()) << row;
    // Three industries plus the leading 全部 entry make 4; the single concept makes 2 in the same
    // way.
    ASSERT_EQ(logic.industryDataArrM().size(), 4);
    EXPECT_EQ(logic.industryDataArrM()[0].toMap().value(QStringLiteral("industryName")), QStringLiteral("全部"));
    EXPECT_EQ(logic.conceptDataArrM().size(), 2);
    EXPECT_FALSE(logic.exchangeAndIndexApply());
    // Restoring is not a change by the member, so it must not run the count callback.
    EXPECT_EQ(counts, 0);

    // Another market has no lists of its own.
    logic.updateFilterConditions(1, allLogicHolder(), allLogicHolder());
    EXPECT_EQ(logic.industryDataArrM().size(), 1);
    logic.updateFilterConditions(2, allLogicHolder(), allLogicHolder());
    EXPECT_EQ(logic.industryDataArrM().size(), 2);
    // The config has no US concept list, which leaves just the 全部 entry.
    EXPECT_EQ(logic.conceptDataArrM().size(), 1);
}

TEST_F(QZStockPickerAllLogicTest, RestoreShowsTheHoldersValues)
{
    struct Case
    {
        const char *name;
        const char *industry;
        const char *exchange;
        const char *listingDate;
        QString industryLabel;
        QStringList selection;
        QString exchangeLabel;
        qint64 exchangeIndex;
        QString listingDateLabel;
    };
    const Case cases[] = {
        {"two industries", "银行,科技", "", "", "银行,科技", {"银行", "科技"}, "全部", 0, "全部"},
        {"exchange 2", "", "2", "", "全部", {}, "美交所", 2, "全部"},
        {"industry unset after two", "", "1", "10", "全部", {}, "纽交所", 1, "20年以前"},
        {"tags without items", "", "7", "x", "全部", {}, "全部", 0, "全部"},
    };
    // All cases run on one logic object, so their order matters: the two industries chosen in the
    // first must not survive into the later ones. Numbers without a menu entry, such as 7, and
    // text that is no number fall back to 全部 and index 0.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        auto fund = allLogicHolder();
        fund->industry = QString::fromUtf8(c.industry);
        fund->exchange = QString::fromUtf8(c.exchange);
        fund->listingDate = QString::fromUtf8(c.listingDate);
        logic.updateFilterConditions(2, fund, allLogicHolder());
        EXPECT_EQ(logic.industryLabel(), c.industryLabel);
        EXPECT_EQ(logic.industrySelection(), c.selection);
        EXPECT_EQ(logic.menuLabel(QZStockPickerAllLogic::kExchangeTag), c.exchangeLabel);
        EXPECT_EQ(logic.exchangeIndex(), c.exchangeIndex);
        EXPECT_EQ(logic.menuLabel(QZStockPickerAllLogic::kListingDateTag), c.listingDateLabel);
    }
    EXPECT_EQ(counts, 0);
}

TEST_F(QZStockPickerAllLogicTest, RestoreTakesEachGroupOfRangesFromItsOwnHolder)
{
    auto fund = allLogicHolder();
    auto tech = allLogicHolder();
    fund->setRangeText(QStringLiteral("roeFromTF"), QStringLiteral("5"));
    // A range is read only from the holder of its own group, so a last price in the fundamental
    // holder must not reach the screen.
    fund->setRangeText(QStringLiteral("lastPriceFromTF"), QStringLiteral("99")); // foreign
    tech->setRangeText(QStringLiteral("betaToTF"), QStringLiteral("1.5"));
    tech->setRangeText(QStringLiteral("peTtmToTF"), QStringLiteral("88")); // foreign
    tech->setRangeText(QStringLiteral("swingFromTF"), QStringLiteral("abc")); // shown as it stands
    logic.updateFilterConditions(0, fund, tech);
    // Both sides of a range give the same row, as the integer division drops the odd index: 0 and
    // 1 both become 0.
    auto row = [](const char *field) {
        return QZStockPickerFundamentalModel::rangeFieldIndex(QString::fromLatin1(field)) / 2;
    };
    EXPECT_EQ(logic.fromText(row("roeFromTF")), QStringLiteral("5"));
    EXPECT_EQ(logic.toText(row("betaToTF")), QStringLiteral("1.5"));
    EXPECT_EQ(logic.fromText(row("swingFromTF")), QStringLiteral("abc"));
    EXPECT_EQ(logic.fromText(row("lastPriceFromTF")), QStringLiteral(""));
    EXPECT_EQ(logic.toText(row("peTtmToTF")), QStringLiteral(""));
    // Nothing reaches the market's holder before a save.
    EXPECT_TRUE(logic.hkFundamentalModel()->rangeText(QStringLiteral("roeFromTF")).isNull());
    logic.saveTextFieldsModel();
    EXPECT_EQ(logic.hkFundamentalModel()->rangeText(QStringLiteral("roeFromTF")), QStringLiteral("5"));
    // The save writes the shown text, which is empty here, so the foreign 99 is not carried along.
    EXPECT_EQ(logic.hkFundamentalModel()->rangeText(QStringLiteral("lastPriceFromTF")), QStringLiteral(""));
}

TEST_F(QZStockPickerAllLogicTest, ChoicesGoToTheHolderOfTheMarket)
{
    logic.updateFilterConditions(0, allLogicHolder(), allLogicHolder());
    logic.exchangeMenuClick(2); // Hong Kong: no exchange
    EXPECT_EQ(logic.exchangeIndex(), 0);
    EXPECT_TRUE(logic.usFundamentalModel()->exchange.isNull());
    logic.listingDateMenuClick(4);
    EXPECT_EQ(logic.hkFundamentalModel()->listingDate, QStringLiteral("4"));
    logic.handleDropMenuString({QStringLiteral("科技"), QStringLiteral("银行")}, false, QStringLiteral("industry"));
    // The names are joined in the order they were chosen, not in that of the list, where 银行 comes
    // first.
    EXPECT_EQ(logic.hkFundamentalModel()->industry, QStringLiteral("科技,银行"));
    // Every entry on is no choice.
    logic.handleDropMenuString({QStringLiteral("科技"), QStringLiteral("地产"), QStringLiteral("银行")}, false,
                               QStringLiteral("industry"));
    EXPECT_EQ(logic.hkFundamentalModel()->industry, QStringLiteral("全部"));
    // This matches the two drop-down choices; the menu clicks before them add nothing to the
    // count.
    EXPECT_EQ(counts, 2);

    logic.updateFilterConditions(2, allLogicHolder(), allLogicHolder());
    logic.exchangeMenuClick(1);
    logic.indexMenuClick(2);
    EXPECT_EQ(logic.usFundamentalModel()->exchange, QStringLiteral("1"));
    EXPECT_EQ(logic.usFundamentalModel()->index, QStringLiteral("2"));
    EXPECT_EQ(logic.menuLabel(QZStockPickerAllLogic::kIndexTag), QStringLiteral("标普500"));
    EXPECT_TRUE(logic.hkFundamentalModel()->exchange.isNull());

    // Market 1 stores in no holder, and still counts.
    logic.updateFilterConditions(1, allLogicHolder(), allLogicHolder());
    logic.listingDateMenuClick(6);
    logic.handleDropMenuString({}, true, QStringLiteral("concept"));
    EXPECT_EQ(logic.menuLabel(QZStockPickerAllLogic::kListingDateTag), QStringLiteral("过去1年"));
    EXPECT_EQ(logic.listingDateIndex(), 6);
    // The 4 comes from the Hong Kong part above. Restoring with new, empty holders doesn't clear
    // what the logic has stored for a market.
    EXPECT_EQ(logic.hkFundamentalModel()->listingDate, QStringLiteral("4"));
    EXPECT_TRUE(logic.usFundamentalModel()->listingDate.isNull());
    EXPECT_TRUE(logic.usFundamentalModel()->conceptText.isNull());
    EXPECT_EQ(counts, 3);
}

TEST_F(QZStockPickerAllLogicTest, TypingSavesOnceAfterTheLastKey)
{
    logic.updateFilterConditions(2, allLogicHolder(), allLogicHolder());
    const int roe = QZStockPickerFundamentalModel::rangeFieldIndex(QStringLiteral("roeFromTF")) / 2;
    const int change = QZStockPickerFundamentalModel::rangeFieldIndex(QStringLiteral("highAndLowLimitedFromTF")) / 2;
    logic.rangeEdited(roe, false, QStringLiteral("-"));
    time.advance(100);
    logic.rangeEdited(roe, false, QStringLiteral("-3"));
    // The second key at 100 ms starts the 200 ms wait afresh, so 199 ms later, at 299, nothing is
    // saved yet; the next millisecond brings the one save.
    time.advance(199);
    EXPECT_EQ(counts, 0);
    EXPECT_TRUE(logic.usFundamentalModel()->rangeText(QStringLiteral("roeFromTF")).isNull());
    time.advance(1);
    EXPECT_EQ(counts, 1);
    EXPECT_EQ(logic.usFundamentalModel()->rangeText(QStringLiteral("roeFromTF")), QStringLiteral("-3"));
    // The save writes the side that was never typed as well, turning its null into an empty text.
    EXPECT_EQ(logic.usFundamentalModel()->rangeText(QStringLiteral("roeToTF")), QStringLiteral(""));
    // No technical range takes a minus sign here.
    EXPECT_EQ(logic.rangeEdited(change, false, QStringLiteral("-")), QStringLiteral(""));
    EXPECT_EQ(logic.rangeEdited(change, false, QStringLiteral("1")), QStringLiteral("1"));
    time.advance(200);
    // The refused minus sign and the accepted digit fall within one wait, so together they add a
    // single count.
    EXPECT_EQ(counts, 2);

    // Without a market the timer still counts, and nothing is saved.
    logic.updateFilterConditions(1, allLogicHolder(), allLogicHolder());
    logic.rangeEdited(roe, true, QStringLiteral("4"));
    time.advance(200);
    EXPECT_EQ(counts, 3);
    // The empty text is left from the earlier US save; the 4 typed under market 1 hasn't replaced
    // it.
    EXPECT_EQ(logic.usFundamentalModel()->rangeText(QStringLiteral("roeToTF")), QStringLiteral(""));
}

} // namespace
