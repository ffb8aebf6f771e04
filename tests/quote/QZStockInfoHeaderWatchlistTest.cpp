// The header's watchlist pop-up against the sandbox broker: OK with the
// whole-list row ticked adds the security (request 3) or removes it
// (request 2), Cancel changes nothing, and the button follows.

#include "tests/support/QZWatchlistSeed.h"
#include "quote/detail/QZStockInfoHeader.h"

#include "tests/quote/DetailTestSupport.h"
#include "tests/quote/OrderBookTestSupport.h"

#include "protocol/Request.h"
#include "sandbox/SandboxMembers.h"
#include "sandbox/SandboxWatchlist.h"
#include "session/member/QZOptionalStocksManager.h"
#include "session/member/UserModel.h"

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

    QStringList serverCodes() const
    {
        QStringList codes;
        const auto member =
            SandboxMembers::of(&sandbox.broker)->memberForSession(qz::test::TestMember::installed().sid);
        if (!member)
            return codes;
        for (const SandboxWatchlist::Entry &entry : SandboxWatchlist::of(&sandbox.broker)->stocks(member->qzNo))
            codes << entry.securityCode;
        return codes;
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
    EXPECT_TRUE(sandbox.broker.requests(SandboxChannel::Platform, SandboxWatchlist::kAddRequest).isEmpty());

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

    // Unticking the whole-list row: OK leaves the watchlist alone.
    header.addStockAction();
    QCheckBox *whole = header.optionalGroupWindow()->findChild<QCheckBox *>("group_-1");
    ASSERT_NE(whole, nullptr);
    whole->setChecked(false);
    clickInPopup(header, "okBtn");
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            return !sandbox.broker.requests(SandboxChannel::Platform, SandboxWatchlist::kAddRequest)
                        .isEmpty();
        },
        20000));
    EXPECT_EQ(sandbox.broker.requests(SandboxChannel::Platform, SandboxWatchlist::kAddRequest).size(), 1);
    EXPECT_FALSE(watchlist()->codeIsExist("09988.HK"));
}

} // namespace header_watchlist_test
