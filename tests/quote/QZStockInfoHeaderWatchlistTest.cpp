// The header's watchlist pop-up against the sandbox broker: OK adds the
// security to the ticked groups (request 143) or removes it from them (144),
// the whole-list row standing for the watchlist; Cancel changes nothing, and
// the button follows.

#include "tests/support/QZWatchlistSeed.h"
#include "quote/detail/QZStockInfoHeader.h"

#include "tests/quote/DetailTestSupport.h"
#include "tests/quote/OrderBookTestSupport.h"

#include "protocol/Request.h"
#include "sandbox/SandboxMembers.h"
#include "sandbox/SandboxWatchlist.h"
#include "session/member/QZOptionalStocksManager.h"
#include "session/member/UserModel.h"

#include "MemberDataMessages.pb.h"

#include <QCheckBox>
#include <QPushButton>
#include <QTest>

namespace header_watchlist_test {

class HeaderWatchlistTest : public orderbooktest::OrderBookSandboxFixture
{
protected:
    void SetUp() override
    {
        OrderBookSandboxFixture::SetUp();
        quotes.manager()->setInited(qz::Request::Connection::Platform, true);
        qzForgetWatchlist();
        watchlist()->setSocketManager(quotes.manager());
    }
    void TearDown() override
    {
        watchlist()->setSocketManager(nullptr);
        qzForgetWatchlist();
        OrderBookSandboxFixture::TearDown();
    }

    static QZOptionalStocksManager *watchlist() { return UserModel::currentUser()->optionalStocksManager(); }

    QString qzNo() const
    {
        const auto member =
            SandboxMembers::of(&sandbox.broker)->memberForSession(qz::test::TestMember::installed().sid);
        return member ? member->qzNo : QString();
    }

    QStringList serverCodes() const
    {
        QStringList codes;
        if (qzNo().isEmpty())
            return codes;
        for (const SandboxWatchlist::Entry &entry :
             SandboxWatchlist::of(&sandbox.broker)->stocks(qzNo()))
            codes << entry.securityCode;
        return codes;
    }

    static QStringList rowNames(const QZStockInfoHeader &header)
    {
        QStringList names;
        for (const auto &row : header.popupRows())
            names << row.name;
        return names;
    }

    void clickInPopup(QZStockInfoHeader &header, const char *button)
    {
        QWidget *popup = header.optionalGroupWindow();
        ASSERT_NE(popup, nullptr);
        QTest::mouseClick(popup->findChild<QPushButton *>(QString::fromLatin1(button)), Qt::LeftButton);
    }
};

TEST_F(HeaderWatchlistTest, OkAddsThenRemovesTheSecurityAndCancelChangesNothing)
{
    qz::QZStockInfoHeaderServices s;
    s.sockets = quotes.manager();
    s.member = [] { return qz::QZStockInfoHeaderLogic::Member{"6", "0", "0", "0"}; };
    QZStockInfoHeader header(s);
    header.refreshData(detailtest::snapshot("09988.HK", "10000", {{"stockname", QStringLiteral("阿里巴巴-W")}}), false,
                       false);
    ASSERT_FALSE(serverCodes().contains("09988.HK"));

    header.addStockAction();
    ASSERT_FALSE(header.popupRows().isEmpty());
    EXPECT_EQ(header.popupRows()[0].name, QStringLiteral("添加自选"));
    clickInPopup(header, "cancelBtn");
    EXPECT_FALSE(header.optionalGroupWindow()->isVisible());
    QTest::qWait(20);
    EXPECT_TRUE(
        sandbox.broker.requests(SandboxChannel::Platform, SandboxWatchlist::kStocksAddRequest)
            .isEmpty());

    header.addStockAction();
    clickInPopup(header, "okBtn");
    ASSERT_TRUE(waitFor([&] { return serverCodes().contains("09988.HK"); }));
    // The manager shows it once the group answer after the add came.
    ASSERT_TRUE(waitFor([&] { return watchlist()->codeIsExist("09988.HK"); }));
    ASSERT_TRUE(waitFor([&] { return header.isInWatchlist(); }));

    // In the watchlist now: the delete pop-up, its whole-list row ticked.
    header.addStockAction();
    EXPECT_EQ(header.popupRows()[0].name, QStringLiteral("删除自选"));
    clickInPopup(header, "okBtn");
    ASSERT_TRUE(waitFor([&] { return !serverCodes().contains("09988.HK"); }));
    ASSERT_TRUE(waitFor([&] { return !watchlist()->codeIsExist("09988.HK"); }));

    // Unticking the whole-list row: OK still sends the add, with no group,
    // as the group dialog does.
    header.addStockAction();
    QCheckBox *whole = header.optionalGroupWindow()->findChild<QCheckBox *>("group_-1");
    ASSERT_NE(whole, nullptr);
    whole->setChecked(false);
    clickInPopup(header, "okBtn");
    ASSERT_TRUE(waitFor([&] {
        return sandbox.broker
                   .requests(SandboxChannel::Platform, SandboxWatchlist::kStocksAddRequest)
                   .size() == 2;
    }));
    EXPECT_TRUE(waitFor([&] { return serverCodes().contains("09988.HK"); }))
        << "the server keeps every added security in the watchlist";
}

// The member's own groups, as the server keeps them, are offered after the
// whole-list row: the add pop-up lists them all, the delete pop-up those that
// hold the security. Only the whole-list row was offered: the header read the
// system groups' name-to-id map, which holds no group of the member's.
TEST_F(HeaderWatchlistTest, ThePopupOffersTheMembersOwnGroupsAndAddsToTheOneTicked)
{
    SandboxWatchlist *server = SandboxWatchlist::of(&sandbox.broker);
    ASSERT_FALSE(qzNo().isEmpty());
    server->setUserGroups(
        qzNo(), {SandboxWatchlist::Group{QStringLiteral("4"), QStringLiteral("科技"), 1, {}},
                 SandboxWatchlist::Group{QStringLiteral("5"), QStringLiteral("长线"), 2, {}}});
    watchlist()->requestZXStockList();
    ASSERT_TRUE(waitFor([&] { return watchlist()->queryGroupStocks().custom.size() == 2; }));

    qz::QZStockInfoHeaderServices s;
    s.sockets = quotes.manager();
    s.member = [] { return qz::QZStockInfoHeaderLogic::Member{"6", "0", "0", "0"}; };
    QZStockInfoHeader header(s);
    header.refreshData(
        detailtest::snapshot("09988.HK", "10000", {{"stockname", QStringLiteral("阿里巴巴-W")}}),
        false, false);
    header.addStockAction();
    EXPECT_EQ(rowNames(header), (QStringList{QStringLiteral("添加自选"), QStringLiteral("科技"),
                                             QStringLiteral("长线")}));
    QCheckBox *tech = header.optionalGroupWindow()->findChild<QCheckBox *>("group_4");
    ASSERT_NE(tech, nullptr);
    tech->setChecked(true);
    clickInPopup(header, "okBtn");
    const auto techHolds = [&] {
        for (const SandboxWatchlist::Group &group : server->userGroups(qzNo()))
            if (group.id == QLatin1String("4"))
                for (const SandboxWatchlist::Entry &entry : group.stocks)
                    if (entry.securityCode == QLatin1String("09988.HK"))
                        return true;
        return false;
    };
    ASSERT_TRUE(waitFor(techHolds)) << "the ticked group did not take the security";
    ASSERT_TRUE(waitFor([&] { return header.isInWatchlist(); }));

    header.addStockAction();
    EXPECT_EQ(rowNames(header), (QStringList{QStringLiteral("删除自选"), QStringLiteral("科技")}));
    // Out of 科技 alone: 删除自选 unticked frees the group's box, unticked.
    QCheckBox *whole = header.optionalGroupWindow()->findChild<QCheckBox *>("group_-1");
    tech = header.optionalGroupWindow()->findChild<QCheckBox *>("group_4");
    ASSERT_NE(whole, nullptr);
    ASSERT_NE(tech, nullptr);
    EXPECT_FALSE(tech->isEnabled());
    whole->setChecked(false);
    EXPECT_TRUE(tech->isEnabled());
    EXPECT_FALSE(tech->isChecked());
    tech->setChecked(true);
    clickInPopup(header, "okBtn");
    ASSERT_TRUE(waitFor([&] { return !techHolds(); })) << "still in 科技";
    EXPECT_TRUE(serverCodes().contains("09988.HK")) << "taken out of the whole watchlist too";
}

// A full watchlist refuses the add (code 10000): the pop-up stays open, as
// the group dialog does; the add that succeeds closes it. The pop-up closed
// on OK whatever the answer.
TEST_F(HeaderWatchlistTest, ThePopupStaysOpenWhenTheAddIsRefusedAndClosesWhenItSucceeds)
{
    SandboxWatchlist *server = SandboxWatchlist::of(&sandbox.broker);
    ASSERT_FALSE(qzNo().isEmpty());
    const QList<SandboxWatchlist::Entry> kept = server->stocks(qzNo());
    QList<SandboxWatchlist::Entry> full = kept;
    for (int i = 0; full.size() < SandboxWatchlist::kLimit; ++i)
        full.append({QStringLiteral("9%1.HK").arg(i, 4, 10, QLatin1Char('0')), QStringLiteral("n"),
                     QStringLiteral("10000")});
    server->setStocks(qzNo(), full);

    qz::QZStockInfoHeaderServices s;
    s.sockets = quotes.manager();
    s.member = [] { return qz::QZStockInfoHeaderLogic::Member{"6", "0", "0", "0"}; };
    QZStockInfoHeader header(s);
    header.refreshData(
        detailtest::snapshot("09988.HK", "10000", {{"stockname", QStringLiteral("阿里巴巴-W")}}),
        false, false);
    header.addStockAction();
    clickInPopup(header, "okBtn");
    ASSERT_TRUE(waitFor([&] {
        return sandbox.broker
                   .requests(SandboxChannel::Platform, SandboxWatchlist::kStocksAddRequest)
                   .size() == 1;
    }));
    // The refusal's answer handled: the query no success would send is not sent.
    QTest::qWait(200);
    EXPECT_FALSE(serverCodes().contains("09988.HK"));
    EXPECT_TRUE(header.optionalGroupWindow()->isVisible()) << "the refused add closed the pop-up";

    server->setStocks(qzNo(), kept);
    clickInPopup(header, "okBtn");
    ASSERT_TRUE(waitFor([&] { return serverCodes().contains("09988.HK"); }));
    EXPECT_TRUE(waitFor([&] { return !header.optionalGroupWindow()->isVisible(); }))
        << "the add that succeeded left the pop-up open";
}

// The add pop-up's new-group button opens the new-group window over the
// pop-up; a group made there shows among the rows at once, unticked, the
// pop-up open. The delete pop-up has no such button. The add pop-up had none.
TEST_F(HeaderWatchlistTest, TheAddPopupsNewGroupButtonListsTheGroupMadeWithIt)
{
    SandboxWatchlist *server = SandboxWatchlist::of(&sandbox.broker);
    ASSERT_FALSE(qzNo().isEmpty());
    server->setUserGroups(
        qzNo(), {SandboxWatchlist::Group{QStringLiteral("4"), QStringLiteral("科技"), 1, {}}});
    watchlist()->requestZXStockList();
    ASSERT_TRUE(waitFor([&] { return watchlist()->queryGroupStocks().custom.size() == 1; }));

    qz::QZStockInfoHeaderServices s;
    s.sockets = quotes.manager();
    s.member = [] { return qz::QZStockInfoHeaderLogic::Member{"6", "0", "0", "0"}; };
    QWidget *opener = nullptr;
    std::function<void()> created;
    s.addNewGroup = [&](QWidget *from, std::function<void()> done) {
        opener = from;
        created = std::move(done);
    };
    QZStockInfoHeader header(s);
    header.refreshData(
        detailtest::snapshot("09988.HK", "10000", {{"stockname", QStringLiteral("阿里巴巴-W")}}),
        false, false);
    header.addStockAction();
    QWidget *popup = header.optionalGroupWindow();
    auto *plus = popup->findChild<QPushButton *>("addNewGroupBtn");
    ASSERT_NE(plus, nullptr);
    ASSERT_TRUE(plus->isVisibleTo(popup));
    QTest::mouseClick(plus, Qt::LeftButton);
    ASSERT_TRUE(created);
    EXPECT_EQ(opener, popup);

    MemberOptStockGroup made;
    made.set_id("6");
    made.set_groupname("短线");
    made.set_ordernum(2);
    made.set_issystem("0");
    watchlist()->addNewGroup(made);
    created();
    EXPECT_EQ(rowNames(header), (QStringList{QStringLiteral("添加自选"), QStringLiteral("科技"),
                                             QStringLiteral("短线")}));
    QCheckBox *box = popup->findChild<QCheckBox *>("group_6");
    ASSERT_NE(box, nullptr);
    EXPECT_FALSE(box->isChecked());
    EXPECT_TRUE(popup->findChild<QCheckBox *>("group_-1")->isChecked());
    EXPECT_TRUE(popup->isVisible());

    // In the watchlist: the delete pop-up offers no new group.
    header.optionalGroupWindow()->findChild<QCheckBox *>("group_-1")->setChecked(true);
    clickInPopup(header, "okBtn");
    ASSERT_TRUE(waitFor([&] { return header.isInWatchlist(); }));
    header.addStockAction();
    EXPECT_EQ(rowNames(header).first(), QStringLiteral("删除自选"));
    EXPECT_FALSE(popup->findChild<QPushButton *>("addNewGroupBtn")->isVisibleTo(popup));
}

} // namespace header_watchlist_test
