/*
 * Feeds the quote header hand-made snapshots and protobuf answers, then reads back its chips,
 * labels, underlying line and watchlist pop-up. With no server behind the services, answers go
 * straight into the header's callbacks, and refreshData carries each snapshot. Order matters
 * within a test: the security must be set by a refresh before an answer for it can be told from
 * one for another code. Later refreshes of the same header check what is kept and what is dropped.
 */
#include "quote/detail/QZStockInfoHeader.h"

#include "tests/common/settings/QZSetterTestFixture.h"
#include "tests/quote/DetailTestSupport.h"

#include "uikit/views/QZTipsButton.h"

#include "AlertCondOrderMessages.pb.h"
#include "BasicReferenceDataMessages.pb.h"
#include "TradingMessages.pb.h"

#include <QLabel>

namespace detail_header_test {

using detailtest::snapshot;

class HeaderTest : public QZSetterFixture
{
protected:
    // The member lambda captures the fixture and reads its field at each call, so the header must
    // not outlive the test object. codeIsExist answers false here; a test that wants the delete
    // pop-up replaces it before building its header.
    qz::QZStockInfoHeaderServices services()
    {
        qz::QZStockInfoHeaderServices s;
        // No server: every request fails to be sent at once.
        s.member = [this] { return member; };
        s.codeIsExist = [](const QString &) { return false; };
        s.queryGroupStocks = [] { return QVariantMap(); };
        return s;
    }
    // The figures agree with each other: 305 against a previous close of 300 is a rise of 5, and 5
    // / 300 gives 1.67%. There is no time field, which the price line test relies on.
    static QZStockInfoEntity tencent()
    {
        return snapshot("00700.HK", "10000",
                        {{"stockname", "腾讯控股"}, {"price", "305"}, {"zd", "5"}, {"zdf", "1.67%"}, {"yClose", "300"},
                         {"emptyFlag", "Y"}, {"huFlag", "Y"}, {"shenFlag", "N"}, {"casFlag", "Y"}});
    }
    qz::QZStockInfoHeaderLogic::Member member{"6", "1", "2", "1"};
};

TEST_F(HeaderTest, AFailedMarginQueryStillShowsTheSnapshotChipsAndAsksAgain)
{
    QZStockInfoHeader header(services());
    header.resize(360, 85);
    header.refreshData(tencent(), false, false);
    // As for a member without a margin account: no 融, the others from the snapshot.
    EXPECT_FALSE(header.chips()[0].shown);
    EXPECT_TRUE(header.chips()[1].shown);
    EXPECT_TRUE(header.chips()[2].shown);
    EXPECT_TRUE(header.chips()[3].shown);
    // A request that could not be sent must not count as asked, or the next refresh would never
    // try again.
    EXPECT_FALSE(header.isAlreadyQuery());
    // The next refresh decides again; a good answer then brings 融.
    header.refreshData(tencent(), true, false);
    // This refresh fails to send as well, so the flag can only turn true through the answer handed
    // in below.
    EXPECT_FALSE(header.isAlreadyQuery());
    StockQueryMarginRatioResponse answer;
    answer.mutable_marginratio()->set_supportflag("1");
    answer.mutable_marginratio()->set_marginratio("50");
    header.pbMarginFlagCallback(answer);
    EXPECT_TRUE(header.isAlreadyQuery());
    EXPECT_TRUE(header.chips()[0].shown);
    // The ratio goes into the text as it came: "50" gives 50, with no percent sign added.
    EXPECT_EQ(header.chipButton(0)->text(), QStringLiteral("支持融资，融资抵押率50"));
}

TEST_F(HeaderTest, PriceLineStatusAndAnswersForAnotherSecurity)
{
    QZStockInfoHeader header(services());
    header.refreshData(tencent(), false, false);
    // The market suffix is cut from the code, the price is padded to three decimals with an arrow
    // for the rise, and the change gains its plus sign. The percentage is only signed, not padded.
    EXPECT_EQ(header.lblCodeName()->text(), QStringLiteral("00700 腾讯控股"));
    EXPECT_EQ(header.lblPrice()->text(), QStringLiteral("305.000↑ "));
    EXPECT_EQ(header.lblZd()->text(), QStringLiteral("+5.000  +1.67%"));
    EXPECT_EQ(header.lblTime()->text(), QStringLiteral("-- --"));

    HqSecurityStatusResponse other;
    other.add_data()->set_securitycode("01299.HK");
    other.mutable_data(0)->set_status("1");
    header.pbSecurityStatusCallback(other);
    EXPECT_NE(header.lblStatus()->text(), QStringLiteral("停牌"));
    // A copy that differs in its code alone, so the code is what decides whether the status is
    // taken.
    HqSecurityStatusResponse mine = other;
    mine.mutable_data(0)->set_securitycode("00700.HK");
    header.pbSecurityStatusCallback(mine);
    EXPECT_EQ(header.lblStatus()->text(), QStringLiteral("停牌"));
    // 305 is above the previous close, yet the suspended status takes over the colour of the
    // price.
    EXPECT_EQ(header.lblPrice()->palette().color(QPalette::WindowText), QColor(Qt::lightGray));

    StockRemindSignMapResponse sign;
    // The message owns this entry, so changing the code through the pointer later edits the same
    // message before it is handed in again.
    StockRemindSign *entry = sign.add_stockremindsign();
    entry->set_stockcode("09988.HK");
    entry->set_sign("1");
    header.pbSignGetCallback(sign);
    EXPECT_EQ(header.stockWarningBtn()->text(), QStringLiteral("设置股票预警"));
    entry->set_stockcode("00700.HK");
    header.pbSignGetCallback(sign);
    // The button names what a click would do: once a sign of "1" is known for this security, it
    // offers to cancel the warning.
    EXPECT_EQ(header.stockWarningBtn()->text(), QStringLiteral("取消股票预警"));
}

TEST_F(HeaderTest, TheUnderlyingLineComesWithWarrantsAndGoesWithStocks)
{
    QZStockInfoHeader header(services());
    header.refreshData(snapshot("18888.HK", "10003", {{"code", "00700.HK"}, {"yClose", "0.15"}}), false, false);
    ASSERT_NE(header.relatedStockVc(), nullptr);
    // The header itself is not shown in this test, so isVisible would be false whatever the line's
    // state; isVisibleTo asks about the line relative to the header.
    EXPECT_TRUE(header.relatedStockVc()->isVisibleTo(&header));
    EXPECT_EQ(header.relatedStockVc()->stockItem().securityCode(), QStringLiteral("00700.HK"));
    EXPECT_TRUE(header.relatedStockVc()->stockNameLabel()->text().contains(QStringLiteral("00700")));
    header.refreshData(tencent(), false, false);
    EXPECT_FALSE(header.relatedStockVc()->isVisibleTo(&header));
    // Hiding is not enough: the line must also let go of its ordered item, or it would stay tied
    // to 00700 under a plain stock.
    EXPECT_TRUE(header.relatedStockVc()->orderedItem().securityCode().isEmpty());
}

// Another warrant, first shown from its handle alone as the page does at a
// change of security: its underlying is not known until its snapshot comes,
// so the line of the warrant before (00700's) does not stand under it, nor
// when its snapshot names no underlying. A refresh of the same warrant whose
// snapshot lacks the code keeps the line.
TEST_F(HeaderTest, AnotherWarrantShowsNoUnderlyingLineOfTheOneBeforeUntilItsOwn)
{
    QZStockInfoHeader header(services());
    header.refreshData(snapshot("18888.HK", "10003", {{"code", "00700.HK"}, {"yClose", "0.15"}}),
                       false, false);
    ASSERT_NE(header.relatedStockVc(), nullptr);
    // Kept to check further down that the same widget is reused for the next underlying, not
    // replaced.
    QZStockRelatedStockVC *line = header.relatedStockVc();
    ASSERT_TRUE(line->isVisibleTo(&header));
    header.refreshData(snapshot("18888.HK", "10003", {{"yClose", "0.15"}}), false, true);
    EXPECT_TRUE(line->isVisibleTo(&header));
    EXPECT_EQ(line->stockItem().securityCode(), QStringLiteral("00700.HK"));

    const QZStockItem bull =
        QZStockItem::itemWithCode("55555.HK", QStringLiteral("腾讯沙盒牛B"), "10004");
    // An entity made from the item alone carries no underlying code, and 55555 differs from 18888,
    // so the old line has to go.
    header.refreshData(QZStockInfoEntity::entityWithSotck(bull), true, false);
    EXPECT_FALSE(line->isVisibleTo(&header)) << "00700's line under 55555";
    header.refreshData(snapshot("55555.HK", "10004", {{"yClose", "0.85"}}), false, false);
    EXPECT_FALSE(line->isVisibleTo(&header));

    header.refreshData(snapshot("55555.HK", "10004", {{"code", "HSI.HK"}, {"yClose", "0.85"}}),
                       false, false);
    EXPECT_EQ(header.relatedStockVc(), line);
    EXPECT_TRUE(line->isVisibleTo(&header));
    EXPECT_EQ(line->stockItem().securityCode(), QStringLiteral("HSI.HK"));
    // The snapshot gives only the code HSI.HK; the index type 10001 is worked out by the header
    // and is not the warrant's own 10004.
    EXPECT_EQ(line->stockItem().dataType(), QStringLiteral("10001"));
    EXPECT_FALSE(line->stockNameLabel()->text().contains(QStringLiteral("00700")));
}

TEST_F(HeaderTest, TheWatchlistPopupListsTheGroups)
{
    qz::QZStockInfoHeaderServices s = services();
    s.codeIsExist = [](const QString &) { return true; };
    s.queryGroupStocks = [] {
        // This local hides the fixture's tencent() inside the lambda only; the refresh below still
        // calls the function.
        const QVariantMap tencent{{"securityCode", "00700.HK"}};
        return QVariantMap{{"OptionalStock_Custom",
                            QVariantList{QVariantMap{{"OptionalStock_GroupName", "港股"},
                                                     {"OptionalStock_GroupId", "11"},
                                                     {"OptionalStock_GroupArr", QVariantList{tencent}}},
                                         QVariantMap{{"OptionalStock_GroupName", "美股"},
                                                     {"OptionalStock_GroupId", "12"},
                                                     {"OptionalStock_GroupArr", QVariantList{}}}}}};
    };
    QZStockInfoHeader header(s);
    header.resize(360, 85);
    header.refreshData(tencent(), false, false);
    header.addStockAction();
    // Two groups exist but only 港股 holds 00700.HK, so the delete pop-up has the whole-list row
    // plus that one, and 美股 is left out.
    ASSERT_EQ(header.popupRows().size(), 2);
    EXPECT_EQ(header.popupRows()[0].name, QStringLiteral("删除自选"));
    EXPECT_EQ(header.popupRows()[1].name, QStringLiteral("港股"));
    ASSERT_NE(header.optionalGroupWindow(), nullptr);
    EXPECT_TRUE(header.optionalGroupWindow()->isVisible());
    header.optionalGroupWindow()->hide();
}

} // namespace detail_header_test
