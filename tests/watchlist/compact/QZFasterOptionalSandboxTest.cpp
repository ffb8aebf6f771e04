// The compact list's quote snapshots (74) against the sandbox on 127.0.0.1.

#include "tests/common/settings/QZSetterTestFixture.h"
#include "tests/support/SandboxBrokerFixture.h"
#include "tests/support/SandboxQuoteSession.h"

#include "protocol/Request.h"
#include "sandbox/SandboxMarket.h"
#include "sandbox/SandboxStockDetail.h"
#include "sandbox/SandboxTradeLists.h"
#include "session/member/UserModel.h"
#include "session/records/QZTradingStatus.h"
#include "watchlist/compact/QZFasterOptionalStockListBaseVC.h"

#include "BasicReferenceDataMessages.pb.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using qz::test::SandboxQuoteSession;

// Runs the list widget against real quote requests over the sandbox connection, while the group
// and push services are stubs. The group is answered inside the request call, so the rows exist as
// soon as loading returns; the prices follow later and have to be waited for.
class FastListSandboxTest : public QZSetterFixture
{
protected:
    void SetUp() override
    {
        QZSetterFixture::SetUp();
        QString error;
        // A failed ASSERT leaves only SetUp, and TearDown still runs. The list may then be null,
        // which resetting a unique_ptr allows.
        ASSERT_TRUE(sandbox.start(&error, false)) << error.toStdString();
        ASSERT_TRUE(quotes.connect());
        QZFasterOptionalListLogic::Services s;
        // The group comes from the watchlist's own issue; here it is given.
        s.requestGroup = [this](quint64 type, const QString &tag) {
            OptStockGroupStocksGetResponse answer;
            // The codes are read at the time of the request, so a test can replace groupCodes as
            // long as it does so before it loads the list.
            for (const auto &code : groupCodes) {
                MemberOptionalStock *stock = answer.add_optionstocks();
                stock->set_securitycode(code.first.toStdString());
                stock->set_datatype(code.second.toStdString());
            }
            // The answer carries the type and tag of the request. It goes through the list member,
            // which is null until make_unique has returned, so a request must not come from the
            // constructor.
            list->logic().groupAnswer(type, tag, answer);
        };
        // With subscriptions and pushes doing nothing, a price that turns up in a row came from a
        // snapshot.
        s.subscribe = [](const QZFasterOptionalListLogic::Pairs &) {};
        s.cancel = [](const QZFasterOptionalListLogic::Pairs &) {};
        s.observePushes = [](bool) {};
        list = std::make_unique<QZFasterOptionalStockListBaseVC>(nullptr, s);
        list->setSockets(quotes.manager());
        list->resize(220, 400);
        list->show();
    }
    void TearDown() override
    {
        // The list works on the socket manager owned by quotes, so it goes first, then the
        // connection, then the server it talks to.
        list.reset();
        quotes.disconnect();
        sandbox.stop();
        QZSetterFixture::TearDown();
    }
    // Counts what the broker received and not what the list meant to send.
    int snapshotRequests() const
    {
        return int(sandbox.broker.requests(SandboxChannel::Quote, SandboxTradeLists::kQuotesRequest).size());
    }
    // Waits until the list's owner has no request pending, and gives false if that does not happen
    // in time. A count taken after it cannot be changed by a request still on its way.
    bool settle()
    {
        QObject *owner = list->lifetime().owner();
        return SandboxQuoteSession::waitFor([owner] { return qz::Request::pendingCount(owner) == 0; });
    }

    // The sandbox must be declared before quotes, which is built from it, and so is also destroyed
    // after it.
    qz::test::SandboxBrokerFixture sandbox;
    SandboxQuoteSession quotes{sandbox};
    std::unique_ptr<QZFasterOptionalStockListBaseVC> list;
    QList<QPair<QString, QString>> groupCodes{{"00700.HK", "10000"},
                                              {QString::fromLatin1(SandboxStockDetail::kSuspendedCode), "10000"}};
};

TEST_F(FastListSandboxTest, TheSnapshotPricesTheRowsAndTellsASuspension)
{
    UserModel::currentUser()->setCanReadLv2(true);
    list->logic().loadLocalStcokData();
    ASSERT_EQ(list->logic().rowCount(), 2);
    // One priced row is enough to wait for, since both rows are asked in the single request
    // checked at the end.
    ASSERT_TRUE(SandboxQuoteSession::waitFor([this] { return !list->logic().data().at(0).lastprice().empty(); }));
    const auto &rows = list->logic().data();
    const SandboxSecurity *tencent = sandbox.broker.market().security(QStringLiteral("00700.HK"));
    ASSERT_NE(tencent, nullptr);
    const std::optional<SandboxQuote> quote = sandbox.broker.market().quote(QStringLiteral("00700.HK"));
    ASSERT_TRUE(quote);
    // The expected text is made from the market's own quote and decimals, so the check holds
    // whatever price the sandbox gives.
    EXPECT_EQ(QString::fromStdString(rows.at(0).lastprice()), SandboxMarket::priceText(quote->last, tencent->decimals));
    EXPECT_FALSE(rows.at(0).precloseprice().empty());
    EXPECT_FALSE(rows.at(0).highandlowlimited().empty());
    // A copy is needed because the rows are const here and the view's function may write to its
    // record.
    SimpleBysecurityCodesVO suspended = rows.at(1);
    EXPECT_EQ(QZFasterOptionalStockListItemView::setMraketSocketMd(suspended, true, {}).change, "停牌");
    EXPECT_EQ(snapshotRequests(), 1);
}

// The demo CBBC, the suspended stock and a plain one: the compact row reads
// the status as the detail page's status answer gives it, by the one rule.
TEST_F(FastListSandboxTest, EachRowsStatusAgreesWithTheSecurityStatusAnswer)
{
    UserModel::currentUser()->setCanReadLv2(true);
    groupCodes = {{QString::fromLatin1(SandboxTradeLists::kCalledBackCode), "10004"},
                  {QString::fromLatin1(SandboxStockDetail::kSuspendedCode), "10000"},
                  {"00700.HK", "10000"}};
    list->logic().loadLocalStcokData();
    ASSERT_EQ(list->logic().rowCount(), 3);
    // Only the first and last rows are waited on for a price; the suspended one in the middle need
    // not have any.
    ASSERT_TRUE(SandboxQuoteSession::waitFor([this] {
        const auto &rows = list->logic().data();
        return rows.size() == 3 && !rows.at(0).lastprice().empty() &&
               !rows.at(2).lastprice().empty();
    }));
    for (SimpleBysecurityCodesVO row : list->logic().data()) {
        const QString code = QString::fromStdString(row.securitycode());
        // The status is asked for one code at a time, so the answer must hold exactly one entry.
        const std::optional<HqSecurityStatusResponse> status = SandboxStockDetail::status(
            sandbox.broker.market(), QStringLiteral(R"([{"securityCode":"%1"}])").arg(code));
        ASSERT_TRUE(status && status->data_size() == 1) << code.toStdString();
        const bool trades =
            qz::isTradingStatusText(QString::fromStdString(status->data(0).status()));
        EXPECT_EQ(qz::isTradingStatusText(QString::fromStdString(row.status())), trades)
            << code.toStdString();
        const QString change =
            QZFasterOptionalStockListItemView::setMraketSocketMd(row, true, {}).change;
        // A trading stock shows a percentage; for another the change column must repeat the
        // description from the status answer word for word.
        if (trades)
            EXPECT_TRUE(change.endsWith(QLatin1Char('%')))
                << code.toStdString() << " " << change.toStdString();
        else
            EXPECT_EQ(change, QString::fromStdString(status->data(0).statusdescr()))
                << code.toStdString();
    }
}

TEST_F(FastListSandboxTest, WithoutLevel2AHongKongOnlyListSendsNothingAfterTheFirstRefresh)
{
    UserModel::currentUser()->setCanReadLv2(false);
    list->logic().loadLocalStcokData();
    // The first refresh still goes out without Level 2, so the test waits for it to pass before it
    // counts.
    ASSERT_TRUE(SandboxQuoteSession::waitFor([this] { return !list->logic().ifFirstRef(); }));
    ASSERT_TRUE(settle());
    // Taken after settling, or a late first request would look like one caused by the refreshes
    // below.
    const int before = snapshotRequests();
    list->logic().refreshAllStock();
    list->logic().refreshAllStock();
    ASSERT_TRUE(settle());
    EXPECT_EQ(snapshotRequests(), before);
}

} // namespace
