// The message centre's paging and category state on fake connections.

#include "shell/messages/QZMessageCentreModel.h"

#include "platform/QZVirtualTime.h"
#include "tests/shell/messages/QZMessagePageAnswers.h"

#include "MessageNewsMessages.pb.h"
#include "PBEnvelope.pb.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using qz::QZMessageCentreModel;

// Drives QZMessageCentreModel over a fake socket manager and virtual time. A test lets the model
// ask for pages, reads the recorded requests back, and answers them by sending index, so it
// decides when and in which order answers arrive. The model's callbacks feed the counters drawn
// and countsAsked, which show whether an answer led to a redraw or to a request for the unread
// counts.
class QZMessageCentreModelTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        sockets = qzConnectedFakeManager();
        model = std::make_unique<QZMessageCentreModel>(sockets.get());
        // The probe reads the member when the model calls it, so a test can hide the window after
        // SetUp.
        model->setVisibilityProbe([this] { return visible; });
        model->setMessagesChanged([this] { ++drawn; });
        // Asking for the counts is only tallied. No reload follows from it here, so the tests call
        // refreshCurrentTabMessageInfo themselves.
        model->setMsgBlock([this] { ++countsAsked; });
    }

    // Answered requests stay in this list, so an index keeps its meaning through a whole test.
    QList<std::shared_ptr<const PBRequest>> pages() const { return qzMessagePagesAsked(*sockets); }
    MsgRecordListRequest page(qsizetype i) const
    {
        MsgRecordListRequest asked;
        // If the payload is of another type the expectation fails and a default request is
        // returned, so the caller's own checks run on empty fields.
        EXPECT_TRUE(pages().at(i)->payload().UnpackTo(&asked));
        return asked;
    }
    // n messages whose contents name their tag and index.
    static MsgRecordListResponse messages(int n, const QString &tag = QStringLiteral("m"))
    {
        // Two calls with the same tag give equal contents, which the reload tests use to make
        // pages overlap. With n at 0 the page is empty.
        MsgRecordListResponse answer;
        for (int i = 0; i < n; ++i)
            answer.add_data()->set_content(QStringLiteral("%1%2").arg(tag).arg(i).toStdString());
        return answer;
    }
    // Answers page request i (in sending order).
    void answer(qsizetype i, const MsgRecordListResponse &payload, int code = 0)
    {
        qzAnswerMessagePage(*sockets, i, payload, code);
    }
    QString content(qsizetype row) const
    {
        // The row must exist, which is why the tests assert the size of the list before they read
        // contents from a changed one.
        return QString::fromStdString(model->rightInfoArray().at(row).content());
    }
    // Scrolls a list of 100 rows of 60 in a 500-point view to its end and beyond.
    void pullPastEnd() { model->scrollViewDidScroll(5600, 6000, 500); }
    // 5500 + 500 is exactly the height of 6000, so the view touches the end, while pullPastEnd
    // reaches 6100. Tests rest here between pulls so that the next one counts as a new pull.
    void restAtEnd() { model->scrollViewDidScroll(5500, 6000, 500); }

    // Declared first, so virtual time is in place before the sockets and the model exist and
    // outlasts them both.
    QZVirtualTimeScope time;
    std::unique_ptr<QZSocketManager> sockets;
    // Holds a plain pointer to the manager, so it is declared after sockets and destroyed before
    // it.
    std::unique_ptr<QZMessageCentreModel> model;
    bool visible = true;
    int drawn = 0;
    int countsAsked = 0;
};

TEST_F(QZMessageCentreModelTest, EachCategoryAsksItsTypeAndRowsOutsideTheFiveAskForNotices)
{
    const struct
    {
        // The type is not computed from the row: rows 2 and 3 ask for 6 and 5. Rows 5 and -1 lie
        // outside the categories and fall back to type 1.
        qint64 row;
        qint32 type;
    } cases[] = {{0, 1}, {1, 2}, {2, 6}, {3, 5}, {4, 7}, {5, 1}, {-1, 1}};
    for (const auto &c : cases) {
        EXPECT_EQ(QZMessageCentreModel::typeForRow(c.row), c.type) << c.row;
        model->selectCategory(c.row);
        model->refreshCurrentTabMessageInfo(false);
        // No request in this loop is answered, so the newest one belongs to the current case. It
        // also shows that a refresh does not wait for an earlier page.
        const MsgRecordListRequest asked = page(pages().size() - 1);
        EXPECT_EQ(asked.type(), c.type) << c.row;
        EXPECT_EQ(asked.offset(), 0);
        EXPECT_EQ(asked.limit(), 100);
    }
}

TEST_F(QZMessageCentreModelTest, OnlyTheRiskWarningsShowTheThirtyPointBottomBar)
{
    // Row 4 comes first and last, so the bar is seen to go and to come back.
    for (qint64 row : {4, 0, 1, 2, 3, 4}) {
        model->selectCategory(row);
        EXPECT_EQ(model->showsBottomBar(), row == 4) << row;
        EXPECT_EQ(model->bottomBarHeight(), row == 4 ? 30 : 0) << row;
    }
}

TEST_F(QZMessageCentreModelTest, SwitchingCategoryAsksTheCountsAndTheSameCategoryDoesNot)
{
    // A new model already stands on row 0, so choosing it changes nothing and returns false.
    EXPECT_FALSE(model->selectCategory(0));
    EXPECT_EQ(countsAsked, 0);
    EXPECT_TRUE(model->selectCategory(3));
    EXPECT_EQ(countsAsked, 1);
    EXPECT_EQ(model->leftSelRow(), 3);
    // Choosing a category sends no page request by itself; the refresh below does.
    EXPECT_TRUE(pages().isEmpty());
    // The counts' answer reloads the category; its first page, which the
    // server marks read, asks the counts once more, so its dot goes.
    model->refreshCurrentTabMessageInfo(false);
    answer(0, messages(3));
    EXPECT_EQ(countsAsked, 2);
    model->refreshCurrentTabMessageInfo(false);
    answer(1, messages(3));
    EXPECT_EQ(countsAsked, 2) << "only once";
}

TEST_F(QZMessageCentreModelTest, APullAtTheEndOfAHundredAsksForOffsetHundredOnce)
{
    model->refreshCurrentTabMessageInfo(false);
    answer(0, messages(100));
    // The offset equals the number of messages loaded and is what the next page request carries.
    ASSERT_EQ(model->offset(), 100);
    ASSERT_EQ(drawn, 1);

    restAtEnd();
    EXPECT_EQ(pages().size(), 1) << "resting at the end is no pull";
    pullPastEnd();
    pullPastEnd();
    ASSERT_EQ(pages().size(), 2) << "one pull asks once";
    EXPECT_EQ(page(1).offset(), 100);
    EXPECT_EQ(page(1).type(), 1);

    // Nothing more: the list stays and the next pull asks again.
    answer(1, messages(0));
    EXPECT_EQ(model->offset(), 100);
    EXPECT_EQ(model->rightInfoArray().size(), 100);
    restAtEnd();
    pullPastEnd();
    ASSERT_EQ(pages().size(), 3);
    EXPECT_EQ(page(2).offset(), 100);

    EXPECT_EQ(countsAsked, 0) << "an empty page reads nothing";
    answer(2, messages(30, QStringLiteral("n")));
    EXPECT_EQ(countsAsked, 1) << "the page pulled in is read: its counts";
    EXPECT_EQ(model->offset(), 130);
    ASSERT_EQ(model->rightInfoArray().size(), 130);
    // Rows 99 and 100 are the seam between the pages: the second is appended in order, with
    // nothing lost or repeated.
    EXPECT_EQ(content(99), QStringLiteral("m99"));
    EXPECT_EQ(content(100), QStringLiteral("n0"));
}

TEST_F(QZMessageCentreModelTest, APullWhileAPageIsOnItsWayAsksNothingMore)
{
    model->refreshCurrentTabMessageInfo(false);
    answer(0, messages(100));
    pullPastEnd();
    // Resting would make the next pull a new one, so it is the unanswered page alone that holds
    // the request back.
    restAtEnd();
    pullPastEnd();
    EXPECT_EQ(pages().size(), 2);
    // Nor does a pull above the top.
    model->scrollViewDidScroll(-20, 6000, 500);
    EXPECT_EQ(pages().size(), 2);
}

TEST_F(QZMessageCentreModelTest, AReloadEmptiesTheListBeforeItsFirstPage)
{
    model->refreshCurrentTabMessageInfo(false);
    answer(0, messages(100));
    // A selected row is set up so that the reload has something to clear. Row 7 does not exist in
    // the three messages that follow, and the selection ends at -1.
    model->selectMessage(7);
    model->refreshCurrentTabMessageInfo(false);
    EXPECT_EQ(model->rightInfoArray().size(), 100) << "kept until the page is in";
    answer(1, messages(3, QStringLiteral("r")));
    ASSERT_EQ(model->rightInfoArray().size(), 3);
    EXPECT_EQ(content(0), QStringLiteral("r0"));
    EXPECT_EQ(model->offset(), 3);
    EXPECT_EQ(model->rightSelRow(), -1);
}

// The counts reload the category shown every minute: the older pages the
// member scrolled in stay below the fresh first page, each message once.
TEST_F(QZMessageCentreModelTest, AReloadKeepsTheOlderPagesScrolledIn)
{
    // Indexes start from the requests already sent, because this runs twice in the test. A failed
    // ASSERT in here leaves only the lambda, and the test goes on.
    const auto loadHundredAndThirty = [this] {
        const qsizetype first = pages().size();
        model->refreshCurrentTabMessageInfo(false);
        answer(first, messages(100));
        restAtEnd();
        pullPastEnd();
        ASSERT_EQ(pages().size(), first + 2);
        answer(first + 1, messages(30, QStringLiteral("n")));
        ASSERT_EQ(model->rightInfoArray().size(), 130);
    };
    loadHundredAndThirty();
    // Two new messages on top of the first hundred.
    MsgRecordListResponse fresh = messages(2, QStringLiteral("new"));
    // MergeFrom appends, so the page reads new0, new1, m0 to m97: again a hundred messages.
    fresh.mutable_data()->MergeFrom(messages(98).data());
    model->refreshCurrentTabMessageInfo(false);
    answer(pages().size() - 1, fresh);
    // m0 to m97 are in the fresh page and are not repeated. Of the old 130, m98, m99 and n0 to n29
    // remain below it: 100 + 32 = 132.
    ASSERT_EQ(model->rightInfoArray().size(), 132);
    EXPECT_EQ(content(0), QStringLiteral("new0"));
    EXPECT_EQ(content(2), QStringLiteral("m0"));
    EXPECT_EQ(content(101), QStringLiteral("m99"));
    EXPECT_EQ(content(102), QStringLiteral("n0"));
    EXPECT_EQ(content(131), QStringLiteral("n29"));
    EXPECT_EQ(model->offset(), 132) << "the next page follows the last kept";

    // A first page with none of the list's messages, or another category's: the page alone.
    model->refreshCurrentTabMessageInfo(false);
    answer(pages().size() - 1, messages(100, QStringLiteral("x")));
    EXPECT_EQ(model->rightInfoArray().size(), 100);
    loadHundredAndThirty();
    model->selectCategory(2);
    model->refreshCurrentTabMessageInfo(false);
    // These contents equal the first hundred of the list, so matching alone would keep the thirty
    // n messages. The changed category is what drops them.
    answer(pages().size() - 1, messages(100));
    EXPECT_EQ(model->rightInfoArray().size(), 100);
    EXPECT_EQ(model->offset(), 100);
}

TEST_F(QZMessageCentreModelTest, ALatePageOfThePreviousCategoryIsDropped)
{
    model->refreshCurrentTabMessageInfo(false);
    answer(0, messages(100, QStringLiteral("notice")));
    // The next notices page is on its way when the member opens the price alerts.
    pullPastEnd();
    model->selectCategory(3);
    model->refreshCurrentTabMessageInfo(false);
    ASSERT_EQ(pages().size(), 3);
    // Request 1 was sent for the notices and is answered while request 2 is still open. It must
    // neither extend the old list nor pass for the alerts' first page.
    answer(1, messages(100, QStringLiteral("late")));
    EXPECT_EQ(model->rightInfoArray().size(), 100);
    EXPECT_EQ(content(0), QStringLiteral("notice0"));
    answer(2, messages(4, QStringLiteral("alert")));
    ASSERT_EQ(model->rightInfoArray().size(), 4);
    EXPECT_EQ(content(0), QStringLiteral("alert0"));
    EXPECT_EQ(model->offset(), 4);
}

TEST_F(QZMessageCentreModelTest, APageAnsweredAfterTheCategoryChangedIsDropped)
{
    model->refreshCurrentTabMessageInfo(false);
    // Switched before the notices came, and before the counts' answer reloads.
    model->selectCategory(3);
    // No newer request has replaced this one, so the change of category alone has to be enough to
    // drop the answer.
    answer(0, messages(5, QStringLiteral("notice")));
    EXPECT_TRUE(model->rightInfoArray().isEmpty());
    EXPECT_EQ(model->offset(), 0);
    EXPECT_EQ(drawn, 0);
}

TEST_F(QZMessageCentreModelTest, ALateNextPageAfterAReloadIsDropped)
{
    model->refreshCurrentTabMessageInfo(false);
    answer(0, messages(100));
    pullPastEnd();
    model->refreshCurrentTabMessageInfo(false);
    // The category is the same here, so comparing categories would not catch this page. Appended,
    // it would leave 200 messages; the reload has made it out of date.
    answer(1, messages(100, QStringLiteral("late")));
    EXPECT_EQ(model->rightInfoArray().size(), 100);
    EXPECT_EQ(content(0), QStringLiteral("m0"));
    answer(2, messages(2, QStringLiteral("fresh")));
    ASSERT_EQ(model->rightInfoArray().size(), 2);
    EXPECT_EQ(content(1), QStringLiteral("fresh1"));
}

TEST_F(QZMessageCentreModelTest, ARefusedPageLeavesTheList)
{
    model->refreshCurrentTabMessageInfo(true);
    answer(0, messages(3));
    model->refreshCurrentTabMessageInfo(true);
    // The refused answer carries nine messages, so the checks below show that its payload is
    // ignored, and that the counts are not asked although the refresh wanted them.
    answer(1, messages(9), 10001);
    EXPECT_EQ(model->rightInfoArray().size(), 3);
    EXPECT_EQ(model->offset(), 3);
    EXPECT_EQ(countsAsked, 1);
}

TEST_F(QZMessageCentreModelTest, TheCountsAreAskedAfterTheFirstPageOnlyWhenAskedFor)
{
    model->refreshCurrentTabMessageInfo(false);
    answer(0, messages(2));
    EXPECT_EQ(countsAsked, 0);
    model->refreshCurrentTabMessageInfo(true);
    EXPECT_EQ(countsAsked, 0) << "not before the page";
    answer(1, messages(2));
    EXPECT_EQ(countsAsked, 1);
    // The wish for the counts is used up by the page that served it.
    EXPECT_FALSE(model->isNeedBlock());
    EXPECT_EQ(drawn, 2);
}

TEST_F(QZMessageCentreModelTest, APageOfAHiddenWindowIsStoredButNotDrawn)
{
    visible = false;
    model->refreshCurrentTabMessageInfo(true);
    answer(0, messages(4));
    EXPECT_EQ(model->rightInfoArray().size(), 4);
    EXPECT_EQ(drawn, 0);
    // The refresh asked for the counts, but with the window hidden the page does not lead to that
    // request.
    EXPECT_EQ(countsAsked, 0);
}

TEST_F(QZMessageCentreModelTest, UnreadCountsOfOneOrMoreShowTheDot)
{
    // The index in the array is the category's row. Zero and negative counts show no dot, and
    // neither does a row past the end of the array.
    model->setLeftRedDotArray({0, 1, 0, 12, -1});
    const bool expected[] = {false, true, false, true, false};
    for (int row = 0; row < 5; ++row)
        EXPECT_EQ(model->hasUnread(row), expected[row]) << row;
    EXPECT_FALSE(model->hasUnread(5));
    model->setLeftRedDotArray({});
    EXPECT_FALSE(model->hasUnread(1));
}

TEST_F(QZMessageCentreModelTest, AMessagesSecurityComesFromItsAttribute)
{
    MsgRecordListResponse alerts;
    InternalMsg *us = alerts.add_data();
    us->mutable_attribute()->set_stockcode("AAPL");
    us->mutable_attribute()->set_stockname("苹果");
    us->mutable_attribute()->set_datatype("20000");
    // This message has no attribute and the next has a name but no code. Neither gives a security,
    // and rows 3 and -1, outside the list, give none either.
    alerts.add_data()->set_content("no security");
    alerts.add_data()->mutable_attribute()->set_stockname("no code");
    model->refreshCurrentTabMessageInfo(false);
    answer(0, alerts);

    const std::optional<QZStockItem> stock = model->stockForRow(0);
    ASSERT_TRUE(stock.has_value());
    EXPECT_EQ(stock->securityCode(), QStringLiteral("AAPL"));
    EXPECT_EQ(stock->name(), QStringLiteral("苹果"));
    EXPECT_EQ(stock->dataType(), QStringLiteral("20000"));
    EXPECT_FALSE(model->stockForRow(1));
    EXPECT_FALSE(model->stockForRow(2));
    EXPECT_FALSE(model->stockForRow(3));
    EXPECT_FALSE(model->stockForRow(-1));
}

TEST_F(QZMessageCentreModelTest, ScrollingEndsAfterFourTenthsOfASecondOfQuiet)
{
    int changes = 0;
    model->setScrollingChanged([&] { ++changes; });
    model->clipViewBoundsDidChange();
    EXPECT_TRUE(model->isScrolling());
    // The movements come at 0 and 300 ms. At 600 only 300 ms have been quiet, though a timer
    // running from the first would have ended at 400; the end comes at 700.
    time.advance(300);
    model->clipViewBoundsDidChange();
    time.advance(300);
    EXPECT_TRUE(model->isScrolling()) << "each movement re-arms the timer";
    // Only a change of state is reported, so the second movement adds no call.
    EXPECT_EQ(changes, 1);
    time.advance(100);
    EXPECT_FALSE(model->isScrolling());
    EXPECT_EQ(changes, 2);
    model->clipViewBoundsDidChange();
    EXPECT_TRUE(model->isScrolling());
}

} // namespace
