// The message centre window and its cells, offscreen, on fake connections.

#include "shell/QZMessageWC.h"

#include "common/settings/QZSetterWindowCtr.h"
#include "platform/QZVirtualTime.h"
#include "sandbox/SandboxMessageService.h"
#include "session/records/QZStockItem.h"
#include "shell/messages/QZMessageCentreModel.h"
#include "shell/messages/QZMsgInfoTabViewCell.h"
#include "shell/messages/QZMsgTabViewCell.h"
#include "tests/shell/messages/QZMessagePageAnswers.h"
#include "uikit/QZLabel.h"
#include "uikit/views/QZAlertRowColorTbView.h"
#include "uikit/views/QZBaseView.h"
#include "uikit/views/QZButton.h"
#include "uikit/views/QZScrollView.h"
#include "uikit/views/QZTableRowView.h"

#include "MessageNewsMessages.pb.h"
#include "PBEnvelope.pb.h"

#include <QEnterEvent>
#include <QScrollBar>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace {

// A price alert with the given code and data type. The code doubles as the security's name, as
// these cell tests don't look at the name.
InternalMsg qzMsgAbout(const char *code, const char *dataType, const char *content = "预警")
{
    InternalMsg message;
    message.set_title("股价预警");
    message.set_publishtime("2026-12-17 09:30:00");
    message.set_content(content);
    message.mutable_attribute()->set_stockcode(code);
    message.mutable_attribute()->set_stockname(code);
    message.mutable_attribute()->set_datatype(dataType);
    return message;
}

// sendEvent delivers at once, so the caller can check the hover state on the next line without
// running the event loop.
void qzMsgEnter(QWidget *widget)
{
    QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), widget->mapToGlobal(QPointF(5, 5)));
    QApplication::sendEvent(widget, &enter);
}

void qzMsgLeave(QWidget *widget)
{
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(widget, &leave);
}

// ---- the message cell -----------------------------------------------------------------

struct QZMsgCellCase
{
    const char *what;
    qint64 category;
    const char *dataType;
    bool buttons;
};

class QZMsgInfoCellHover : public ::testing::TestWithParam<QZMsgCellCase>
{
};

// Goes through one cell's life: filled, entered, left. The buttons appear only between enter and
// leave and only when the case allows them, while the bottom line changes colour in every case.
TEST_P(QZMsgInfoCellHover, ShowsBuyAndSellOnlyForATradableSecurityOfAPriceAlert)
{
    const QZMsgCellCase c = GetParam();
    QZMsgInfoTabViewCell cell;
    cell.resize(642, 90);
    cell.show();
    cell.fill(qzMsgAbout("X", c.dataType), c.category, 0);
    EXPECT_EQ(cell.supportHover(), c.buttons);
    // The room for the buttons is set aside at fill time, before any hover, so the text does not
    // reflow under the mouse. In a cell 642 wide the content gets 610, or 550 when 60 more are
    // kept free for buy and sell.
    EXPECT_EQ(cell.infoMsgTxt()->width(), c.buttons ? 550 : 610);
    EXPECT_FALSE(cell.buyBtn()->isVisible());
    qzMsgEnter(&cell);
    EXPECT_EQ(cell.buyBtn()->isVisible(), c.buttons);
    EXPECT_EQ(cell.sellBtn()->isVisible(), c.buttons);
    EXPECT_EQ(cell.bottomLine()->bgColor(), QColor(QStringLiteral("#7DC4FF")));
    qzMsgLeave(&cell);
    EXPECT_FALSE(cell.buyBtn()->isVisible());
    EXPECT_FALSE(cell.sellBtn()->isVisible());
    EXPECT_EQ(cell.bottomLine()->bgColor(), QColor(QStringLiteral("#EEF0F3")));
}

// Both conditions are covered separately: the data type varies within category 3, and the last
// case repeats the first one's 20000 under category 2, where the buttons must stay away. The
// generator turns what into the test's name, so each value must be unique and made of letters and
// digits.
INSTANTIATE_TEST_SUITE_P(Messages, QZMsgInfoCellHover,
                         ::testing::Values(QZMsgCellCase{"UsStock", 3, "20000", true},
                                           QZMsgCellCase{"HkStock", 3, "10000", true},
                                           QZMsgCellCase{"HkIndex", 3, "10001", false},
                                           QZMsgCellCase{"UsIndex", 3, "20001", false},
                                           QZMsgCellCase{"AShare", 3, "30000", false},
                                           QZMsgCellCase{"IndexFuture", 3, "10009", false},
                                           QZMsgCellCase{"TradeReminderAboutAUsStock", 2, "20000",
                                                         false}),
                         [](const auto &info) { return std::string(info.param.what); });

TEST(QZMsgInfoCell, APersonalMessageHasNoTitleAndItsDateAtTheBottom)
{
    QZMsgInfoTabViewCell cell;
    cell.resize(642, 80);
    cell.show();
    InternalMsg message;
    message.set_title("我的消息");
    message.set_publishtime("2026-12-16 18:00:00");
    message.set_content("您的港股账户已完成入金。");
    // Category 1 has the layout without a heading: content starts at 16 instead of 39 and the date
    // moves below it.
    cell.fill(message, 1, 2);
    EXPECT_FALSE(cell.titName()->isVisible());
    EXPECT_FALSE(cell.dateTxt()->isVisible());
    ASSERT_TRUE(cell.bottomDateTxt()->isVisible());
    EXPECT_EQ(cell.bottomDateTxt()->text(), QStringLiteral("2026-12-16 18:00:00"));
    EXPECT_EQ(cell.infoMsgTxt()->y(), 16);
    // Compared with the content's bottom edge rather than a fixed number, since the date's place
    // follows the height of the text.
    EXPECT_GT(cell.bottomDateTxt()->y(), cell.infoMsgTxt()->geometry().bottom());

    // Any other category: title and date at the top, content 39 below it.
    cell.fill(message, 0, 2);
    EXPECT_TRUE(cell.titName()->isVisible());
    EXPECT_EQ(cell.titName()->text(), QStringLiteral("我的消息"));
    ASSERT_TRUE(cell.dateTxt()->isVisible());
    EXPECT_EQ(cell.dateTxt()->text(), QStringLiteral("2026-12-16 18:00:00"));
    EXPECT_FALSE(cell.bottomDateTxt()->isVisible());
    EXPECT_EQ(cell.infoMsgTxt()->y(), 39);
}

// Table cells are reused for other messages, so fill has to undo what the previous message and its
// hover left behind. The second fill keeps the same security and changes the category to 0, which
// alone must take the buttons away.
TEST(QZMsgInfoCell, AReusedPriceAlertCellLosesItsButtons)
{
    QZMsgInfoTabViewCell cell;
    cell.resize(642, 90);
    cell.show();
    cell.fill(qzMsgAbout("AAPL", "20000"), 3, 0);
    qzMsgEnter(&cell);
    ASSERT_TRUE(cell.buyBtn()->isVisible());
    // Handed out again, under the mouse, for a notice.
    cell.fill(qzMsgAbout("AAPL", "20000"), 0, 4);
    EXPECT_FALSE(cell.supportHover());
    EXPECT_FALSE(cell.buyBtn()->isVisible());
    EXPECT_FALSE(cell.sellBtn()->isVisible());
    EXPECT_EQ(cell.infoMsgTxt()->width(), 610);
    // A fresh leave and enter shows that the buttons are off for good and were not just hidden by
    // the fill.
    qzMsgLeave(&cell);
    qzMsgEnter(&cell);
    EXPECT_FALSE(cell.buyBtn()->isVisible());
}

TEST(QZMsgInfoCell, BuyAndSellReportTheRowAndSide)
{
    QZMsgInfoTabViewCell cell;
    cell.resize(642, 90);
    cell.show();
    cell.fill(qzMsgAbout("00700.HK", "10000"), 3, 7);
    // Called before a block is set: a click with nobody listening must pass quietly.
    cell.buyAction();
    QList<QPair<qint64, qint64>> calls;
    cell.setMsgInfoBlock([&](qint64 row, qint64 side) { calls.append({row, side}); });
    qzMsgEnter(&cell);
    QTest::mouseClick(cell.buyBtn(), Qt::LeftButton);
    QTest::mouseClick(cell.sellBtn(), Qt::LeftButton);
    // Row 7 is the third argument of fill, handed back unchanged; side 0 is buy and 1 is sell.
    // Exactly two entries also shows that the earlier call without a block was not kept and
    // reported later.
    EXPECT_EQ(calls, (QList<QPair<qint64, qint64>>{{7, 0}, {7, 1}}));
}

// ---- the window --------------------------------------------------------------------

class QZMessageWCTest : public ::testing::Test
{
protected:
    // Wires the centre to a fake connection and to two recorders: countsAsked counts how often it
    // asks for the unread counts, and trades keeps the security and side of every fast trade it
    // opens.
    void SetUp() override
    {
        sockets = qzConnectedFakeManager();
        centre = std::make_unique<QZMessageWC>();
        centre->setSocketManager(sockets.get());
        centre->setMsgBlock([this] { ++countsAsked; });
        centre->setFastTradeHandler([this](const QZStockItem &stock, qint64 side) {
            trades.append({stock, side});
        });
    }
    // The centre goes while the connection and the recorders its handlers write to still exist.
    void TearDown() override
    {
        centre->close();
        centre.reset();
    }

    QList<std::shared_ptr<const PBRequest>> pages() const { return qzMessagePagesAsked(*sockets); }
    void answerLatest(const MsgRecordListResponse &payload)
    {
        qzAnswerMessagePage(*sockets, -1, payload);
    }
    // The sandbox's price alerts, shown.
    void showPriceAlerts(int count = 8)
    {
        // The ASSERT here ends only this helper, not the test that called it, so the tests check
        // the cells they fetch afterwards.
        centre->showWindow();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(centre->window()));
        centre->selectCategory(3);
        // The refresh has to come before answerLatest, which takes the request id from the last
        // page request sent.
        centre->refreshCurrentTabMessageInfo(false);
        MsgRecordListResponse page;
        for (int i = 0; i < count; ++i)
            *page.add_data() = SandboxMessageService::message(5, i);
        answerLatest(page);
    }
    // Null when the table has no cell for the row or it is of another type, so callers check the
    // result before using it.
    QZMsgInfoTabViewCell *messageCell(int row)
    {
        return qobject_cast<QZMsgInfoTabViewCell *>(
            centre->rightTableView()->viewAtColumn(0, row, false));
    }
    QZMsgTabViewCell *categoryCell(int row)
    {
        return qobject_cast<QZMsgTabViewCell *>(centre->leftTabView()->viewAtColumn(0, row, false));
    }

    // Declared first, so virtual time is in force before the connection and the centre are made
    // and until both are gone.
    QZVirtualTimeScope time;
    std::unique_ptr<QZSocketManager> sockets;
    std::unique_ptr<QZMessageWC> centre;
    int countsAsked = 0;
    QList<QPair<QZStockItem, qint64>> trades;
};

TEST_F(QZMessageWCTest, TheRiskWarningsShowTheThirtyPointBottomBarAndTheOthersHideIt)
{
    centre->showWindow();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(centre->window()));
    EXPECT_FALSE(centre->bottonView()->isVisible());
    // Taken while the bar is hidden. With the bar shown the list must be exactly 30 shorter, and
    // afterwards it must get the full height back.
    const int full = centre->window()->height();
    // Enters the risk warnings twice and leaves them twice, so a bar that was shown or hidden just
    // once would be noticed.
    for (qint64 row : {4, 1, 4, 3}) {
        centre->selectCategory(row);
        const bool risk = row == 4;
        EXPECT_EQ(centre->bottonView()->isVisible(), risk) << row;
        EXPECT_EQ(centre->bottomHeight(), risk ? 30 : 0) << row;
        EXPECT_EQ(centre->rightScrollView()->height(), full - (risk ? 30 : 0)) << row;
        EXPECT_EQ(centre->riskRemBtn()->isVisible(), risk);
    }
    // Four switches give four requests for the counts, which also means that showing the window
    // added none.
    EXPECT_EQ(countsAsked, 4) << "every switch asks the counts";
}

TEST_F(QZMessageWCTest, ClickingACategoryRowSelectsIt)
{
    centre->showWindow();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(centre->window()));
    QZAlertRowColorTbView *left = centre->leftTabView();
    // The click goes through the table's own mouse handling at the middle of the fifth row,
    // instead of calling selectCategory.
    QTest::mouseClick(left, Qt::LeftButton, {}, left->rectOfRow(4).center().toPoint());
    EXPECT_EQ(centre->model()->leftSelRow(), 4);
    EXPECT_TRUE(centre->bottonView()->isVisible());
    ASSERT_NE(categoryCell(4), nullptr);
    EXPECT_TRUE(categoryCell(4)->isHover());
    EXPECT_FALSE(categoryCell(0)->isHover());

    // The chosen blue stays after the mouse leaves and after the counts
    // redraw the list; the others keep their stripes.
    centre->setLeftRedDotArray({0, 0, 0, 0, 1});
    // Rows 0 to 3 alternate between the two stripe colours; row 4 would be white by its stripe but
    // is the chosen one.
    const QColor expected[] = {QColor("#FFFFFF"), QColor("#F6F7FB"), QColor("#FFFFFF"),
                               QColor("#F6F7FB"), QColor("#D9E9FC")};
    for (int row = 0; row < 5; ++row) {
        auto *rowView = qobject_cast<QZTableRowView *>(left->rowViewAtRow(row, false));
        ASSERT_NE(rowView, nullptr) << row;
        // Plays the mouse coming in and going out again. The leaving step restores a row's colour,
        // and it must restore the blue for the chosen row and the stripe for the others.
        rowView->setUpMouseInState();
        rowView->cleanMousedInState();
        EXPECT_EQ(rowView->backgroundColor(), expected[row]) << row;
    }
}

TEST_F(QZMessageWCTest, UnreadCountsOfZeroAndOneHideAndShowTheDots)
{
    centre->showWindow();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(centre->window()));
    // One count per category row, top to bottom. The dot depends on the count being above zero, so
    // 105 looks the same as 1.
    centre->setLeftRedDotArray({0, 1, 0, 105, 0});
    const bool dots[] = {false, true, false, true, false};
    for (int row = 0; row < 5; ++row) {
        ASSERT_NE(categoryCell(row), nullptr) << row;
        EXPECT_EQ(categoryCell(row)->tipView()->isVisible(), dots[row]) << row;
        EXPECT_EQ(categoryCell(row)->txtName()->text(), QZMessageWC::categoryNames().at(row));
    }
    // A new list replaces the old one entirely: row 3 had 105 and must lose its dot now that its
    // count is 0.
    centre->setLeftRedDotArray({1, 0, 0, 0, 0});
    EXPECT_TRUE(categoryCell(0)->tipView()->isVisible());
    EXPECT_FALSE(categoryCell(3)->tipView()->isVisible());
}

TEST_F(QZMessageWCTest, BuyAndSellOpenTheFastTradeWithTheMessagesSecurityAndSide)
{
    showPriceAlerts();
    // Row 1 is the US stock of the sandbox's alerts.
    QZMsgInfoTabViewCell *cell = messageCell(1);
    ASSERT_NE(cell, nullptr);
    qzMsgEnter(cell);
    ASSERT_TRUE(cell->buyBtn()->isVisible());
    QTest::mouseClick(cell->buyBtn(), Qt::LeftButton);
    QTest::mouseClick(cell->sellBtn(), Qt::LeftButton);
    ASSERT_EQ(trades.size(), 2);
    // Buy was clicked first and sell second, so the index of the trade is also its expected side:
    // 0, then 1.
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(trades.at(i).first.securityCode(), QStringLiteral("AAPL"));
        EXPECT_EQ(trades.at(i).first.name(), QStringLiteral("苹果"));
        EXPECT_EQ(trades.at(i).first.dataType(), QStringLiteral("20000"));
        EXPECT_EQ(trades.at(i).second, i);
    }
    // The HK index's row shows none.
    ASSERT_NE(messageCell(3), nullptr);
    // The row belongs to the same category as the stock above, so it is the security's kind that
    // keeps the buttons away here.
    qzMsgEnter(messageCell(3));
    EXPECT_FALSE(messageCell(3)->buyBtn()->isVisible());
}

TEST_F(QZMessageWCTest, AMessageWithoutASecurityOpensNoTrade)
{
    centre->showWindow();
    centre->refreshCurrentTabMessageInfo(false);
    MsgRecordListResponse page;
    // The message gets content but no attribute, so there is no stock code to trade.
    page.add_data()->set_content("公告");
    answerLatest(page);
    // Row 0 exists but names no security, and row 5 lies past the end of a list of one. Both must
    // be ignored without calling the trade handler.
    centre->tradeFromMessage(0, 0);
    centre->tradeFromMessage(5, 1);
    EXPECT_TRUE(trades.isEmpty());
}

TEST_F(QZMessageWCTest, RowsAreAsTallAsTheirContentAtItsOwnWidthPlusFiftyTwo)
{
    showPriceAlerts(3);
    QZAlertRowColorTbView *table = centre->rightTableView();
    ASSERT_EQ(table->numberOfRows(), 3);
    // Computes the expected row height from the cell's own text measure. Of the added 52, 39 are
    // above the content, where title and date stand, and 13 are below it.
    const auto height = [](int index, double width) {
        return QZMsgInfoTabViewCell::contentHeight(
                   QString::fromStdString(SandboxMessageService::message(5, index).content()),
                   width) +
               52;
    };
    // The HK stock's alert leaves room for buy and sell; the A-share's does not.
    EXPECT_DOUBLE_EQ(table->heightOfRow(0), height(0, 550));
    // Without buttons the content is as wide as the table less 32, the same margin that turns a
    // cell of 642 into a text of 610.
    EXPECT_DOUBLE_EQ(table->heightOfRow(2), height(2, table->width() - 32));
    ASSERT_NE(messageCell(0), nullptr);
    // The row height and the cell's layout are worked out separately; this ties them together, so
    // that a change to one of them alone shows up as cut-off text.
    EXPECT_LE(messageCell(0)->infoMsgTxt()->geometry().bottom(), messageCell(0)->height() - 2)
        << "the content fits its row";
}

TEST_F(QZMessageWCTest, APageThatCameWhileHiddenIsDrawnOnShowing)
{
    // Makes the window without showing it, so that the table exists when the page arrives.
    centre->window();
    centre->refreshCurrentTabMessageInfo(true);
    MsgRecordListResponse page;
    for (int i = 0; i < 3; ++i)
        *page.add_data() = SandboxMessageService::message(1, i);
    answerLatest(page);
    // The answer has been delivered by now, yet the table stays empty and no counts are asked for
    // while the window is hidden.
    EXPECT_EQ(centre->rightTableView()->numberOfRows(), 0);
    EXPECT_EQ(countsAsked, 0);
    centre->showWindow();
    // No second answer is posted, so these three rows come from the page that was kept while
    // hidden.
    EXPECT_EQ(centre->rightTableView()->numberOfRows(), 3);
}

TEST_F(QZMessageWCTest, AWheelStepAtTheEndOfTheListAsksTheNextPage)
{
    showPriceAlerts(100);
    QZScrollView *scroll = centre->rightScrollView();
    QScrollBar *bar = scroll->verticalScrollBar();
    ASSERT_GT(bar->maximum(), 0);
    // Scrolled to the end before the requests are counted, so a request caused by the scrolling
    // itself would not be mistaken for the wheel's.
    bar->setValue(bar->maximum());
    const qsizetype asked = pages().size();
    // A vertical angle delta of -120 is one notch downwards. The bar is at its maximum and can't
    // move, so the next page has to be asked for from the wheel event rather than from a change of
    // the bar's value.
    QWheelEvent wheel(QPointF(50, 50), scroll->viewport()->mapToGlobal(QPointF(50, 50)), QPoint(),
                      QPoint(0, -120), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(scroll->viewport(), &wheel);
    ASSERT_EQ(pages().size(), asked + 1);
    MsgRecordListRequest next;
    ASSERT_TRUE(pages().last()->payload().UnpackTo(&next));
    // The offset is the number of messages already held: after a first page of 100 the next one
    // starts at 100.
    EXPECT_EQ(next.offset(), 100);
    // The following page keeps the category shown: row 3 of the list is requested as type 5.
    EXPECT_EQ(next.type(), 5);
}

TEST_F(QZMessageWCTest, AnotherCategoryStartsAtItsTopAndAReloadOfTheSameKeepsThePlace)
{
    showPriceAlerts(100);
    QScrollBar *bar = centre->rightScrollView()->verticalScrollBar();
    ASSERT_GT(bar->maximum(), 0);
    // Answers with a full 100 messages, enough for the list to scroll. The type must match the
    // category selected: 5 for row 3, 3 for row 2.
    const auto answerHundredOf = [this](qint64 type) {
        MsgRecordListResponse page;
        for (int i = 0; i < 100; ++i)
            *page.add_data() = SandboxMessageService::message(type, i);
        answerLatest(page);
    };

    // The counts' reload of the category shown leaves the member's place.
    bar->setValue(bar->maximum() / 2);
    const int place = bar->value();
    centre->refreshCurrentTabMessageInfo(false);
    answerHundredOf(5);
    EXPECT_EQ(bar->value(), place);

    // Another category's first page shows its newest message, whether it
    // came while the old list still stood scrolled or after.
    bar->setValue(bar->maximum());
    centre->selectCategory(2);
    centre->refreshCurrentTabMessageInfo(false);
    answerHundredOf(3);
    EXPECT_EQ(bar->value(), 0);
    // Makes sure the new list can scroll at all; otherwise a value of 0 would prove nothing.
    ASSERT_GT(bar->maximum(), 0);
    bar->setValue(bar->maximum() / 2);
    centre->refreshCurrentTabMessageInfo(false);
    answerHundredOf(3);
    // The same 100 messages come back, so the maximum is unchanged and its half is still the value
    // set before the reload.
    EXPECT_EQ(bar->value(), bar->maximum() / 2) << "the same category again keeps its place";
}

TEST_F(QZMessageWCTest, ScrollingHidesTheButtonsOfTheCells)
{
    showPriceAlerts(20);
    QZMsgInfoTabViewCell *cell = messageCell(0);
    ASSERT_NE(cell, nullptr);
    qzMsgEnter(cell);
    ASSERT_TRUE(cell->buyBtn()->isVisible());
    // Moves the bar without any leave event for the cell, so it is the scrolling alone that hides
    // the buttons while the mouse counts as inside.
    centre->rightScrollView()->verticalScrollBar()->setValue(10);
    EXPECT_TRUE(centre->model()->isScrolling());
    EXPECT_FALSE(cell->buyBtn()->isVisible());
    // The scrolling state ends by a timer, which runs on the virtual clock here, so the test does
    // not really wait.
    time.advance(400);
    EXPECT_FALSE(centre->model()->isScrolling());
}

TEST_F(QZMessageWCTest, TheRiskReminderOpensTheAlertSettingsAtTheirRememberedPlace)
{
    centre->riskReminderJump();
    QZSetterWindowCtr *setter = centre->setterWindowCtr();
    ASSERT_NE(setter, nullptr);
    EXPECT_EQ(setter->itemIdentifier(), QStringLiteral("QZWarningSettingVC"));
    EXPECT_TRUE(setter->isDefault());
    ASSERT_NE(setter->window(), nullptr);
    EXPECT_TRUE(setter->window()->isVisible());
    // Closing must keep the settings controller, since the second jump is expected to bring back
    // the same one.
    setter->window()->close();
    // Changed while the window is closed, so only the next opening can apply it; the second jump
    // has to read the point again instead of leaving the window where it was.
    setter->setPoint(QPointF(120, 90));
    centre->riskReminderJump();
    EXPECT_EQ(centre->setterWindowCtr(), setter) << "made once";
    EXPECT_EQ(setter->window()->pos(), QPoint(120, 90));
    setter->window()->close();
}

} // namespace

namespace {

TEST(QZMessageWCWindow, ShowsAndClosesItsOneWindow)
{
    // No connection and no handlers are set: the window must open, close and take counts without
    // them.
    QZMessageWC centre;
    EXPECT_FALSE(centre.isWindowVisible());
    QWidget *window = centre.window();
    EXPECT_EQ(window->windowTitle(), QStringLiteral("消息中心"));
    centre.showWindow();
    EXPECT_TRUE(centre.isWindowVisible());
    centre.close();
    EXPECT_FALSE(centre.isWindowVisible());
    // Closing hides the window but does not destroy it; the pointer stays the same, so callers may
    // keep it across a close.
    EXPECT_EQ(centre.window(), window);
    centre.setLeftRedDotArray({0, 3, 0, 0, 1});
    // The counts are returned as given: 3 stays 3 even though the list shows just a dot for it.
    EXPECT_EQ(centre.leftRedDotArray(), (QList<qint64>{0, 3, 0, 0, 1}));
}

} // namespace
