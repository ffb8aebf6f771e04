// The watchlist group dialog, its pop-up and the new-group window, offscreen
// with QTest input.

#include "session/member/QZOptionalGroupOperateLogic.h"
#include "watchlist/QZOptionalAddGroupWindow.h"
#include "watchlist/QZOptionalCollectionViewItemBorderView.h"
#include "watchlist/QZOptionalCollectionViewItemView.h"
#include "watchlist/QZOptionalGroupNameRule.h"
#include "watchlist/QZOptionalGroupOperateVC.h"
#include "watchlist/QZOptionalGroupWindow.h"
#include "watchlist/QZOptionalSubWindow.h"

#include "platform/QZVirtualTime.h"
#include "protocol/QZSocketNotificationNames.h"
#include "protocol/QZSocketNotifyCenter.h"
#include "protocol/wire/QZSocketPayloads.h"
#include "session/member/QZOptionalStocksManager.h"
#include "session/member/UserModel.h"
#include "tests/protocol/QZSocketTestFakes.h"

#include "MemberDataMessages.pb.h"
#include "PBEnvelope.pb.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using Logic = qz::OptionalGroupOperateLogic;
using Row = QZOptionalGroupOperateModel;

// Appears in the add and delete requests as code, name and data type joined by bars:
// "00700.HK|腾讯控股|10000".
const QZStockItem kDialogStock = QZStockItem::itemWithCode("00700.HK", "腾讯控股", "10000");

// The head row with id "-1" stands for the whole list and starts ticked; the groups below it start
// clear.
QList<Row> dialogAddRows()
{
    return {{"添加自选", "-1", QString(), true}, {"科技", "21", "6", false}, {"长线", "22", "7", false}};
}

// Unlike the add rows, the groups start ticked as well, because deleting everywhere includes them.
QList<Row> dialogDeleteRows()
{
    return {{"删除自选", "-1", QString(), true}, {"科技", "21", "6", true}, {"长线", "22", "7", true}};
}

// Has no whole-list row, as copy and move choose among groups. With three groups, two ticks can
// lie apart.
QList<Row> dialogPlainRows()
{
    return {{"科技", "21", "6", false}, {"长线", "22", "7", false}, {"短线", "23", "8", false}};
}

// ---- The rows' logic ------------------------------------------------------------------------

TEST(QZOptionalGroupOperateLogicTest, FirstStatesFollowTheType)
{
    Logic add(Logic::kAdd);
    add.setMenuArr(dialogAddRows());
    EXPECT_TRUE(add.boxes().at(0).checked);
    EXPECT_FALSE(add.boxes().at(1).checked);
    Logic del(Logic::kDelete);
    del.setMenuArr(dialogDeleteRows());
    // All three boxes are ticked, but just the head box can be clicked: while it is on, it covers
    // the groups.
    for (qsizetype i = 0; i < 3; ++i) {
        EXPECT_TRUE(del.boxes().at(i).checked);
        EXPECT_EQ(del.boxes().at(i).enabled, i == 0) << "group boxes are disabled";
    }
    Logic move(Logic::kMove);
    move.setMenuArr(dialogPlainRows());
    for (const Logic::Box &b : move.boxes())
        EXPECT_FALSE(b.checked);
    EXPECT_EQ(Logic::captionForType(Logic::kCopy), "请选择复制的分组：");
    EXPECT_EQ(Logic::captionForType(Logic::kChartAdd), "请选择添加的分组：");
    // A stock cannot be deleted from a group that does not exist yet, so the delete dialog offers
    // no new group.
    EXPECT_FALSE(Logic::showsNewGroupButton(Logic::kDelete));
    // Three rows: a 70-pt document, boxes at 3, 24 and 45.
    EXPECT_EQ(Logic::documentHeight(3), 70);
    // The tops follow 3 + 21 × row, so row 2 lies at 3 + 42 = 45.
    EXPECT_EQ(Logic::boxTop(0), 3);
    EXPECT_EQ(Logic::boxTop(1), 24);
    EXPECT_EQ(Logic::boxTop(2), 45);
}

TEST(QZOptionalGroupOperateLogicTest, DeleteAllTicksAndDisablesTheGroupBoxesAndUntickingFreesThem)
{
    Logic del(Logic::kDelete);
    del.setMenuArr(dialogDeleteRows());
    // Unticking the head row clears the groups and enables their boxes, so that single groups can
    // then be chosen.
    del.clickBox(0, false);
    for (qsizetype i = 1; i < 3; ++i) {
        EXPECT_FALSE(del.boxes().at(i).checked);
        EXPECT_TRUE(del.boxes().at(i).enabled);
        // The rows must change along with the boxes, since callers read the choice from menuArr.
        EXPECT_FALSE(del.menuArr().at(i).isSelected);
    }
    del.clickBox(2, true);
    EXPECT_TRUE(del.menuArr().at(2).isSelected);
    // Ticking the head row again takes the groups back: row 1, left clear above, is ticked and
    // locked once more.
    del.clickBox(0, true);
    EXPECT_FALSE(del.boxes().at(1).enabled);
    EXPECT_TRUE(del.menuArr().at(1).isSelected);
}

TEST(QZOptionalGroupOperateLogicTest, AMoveHasOneTarget)
{
    Logic move(Logic::kMove);
    move.setMenuArr(dialogPlainRows());
    move.clickBox(0, true);
    // The second tick clears the first, so the boxes of a move act like radio buttons: ticking row
    // 0 and then row 2 leaves just row 2.
    move.clickBox(2, true);
    EXPECT_FALSE(move.boxes().at(0).checked);
    EXPECT_FALSE(move.menuArr().at(0).isSelected);
    EXPECT_TRUE(move.menuArr().at(2).isSelected);
}

// One run of the dialog: the starting rows, the clicks and the request that OK must build from
// them.
struct QZDialogRequestCase
{
    const char *label;
    qint64 type;
    QList<Row> rows;
    // Pairs of row and new state, applied in this order. Order matters for a move, where the last
    // tick wins.
    QList<std::pair<qsizetype, bool>> clicks;
    const char *isSystem; // add and delete
    // Compared as a list, so the ids must come in the same order as here.
    QStringList groupIds; // groups, or the move's targets
};

// gtest finds this by argument lookup and prints the label for a failing case instead of the raw
// bytes of the struct.
void PrintTo(const QZDialogRequestCase &c, std::ostream *os)
{
    *os << c.label;
}

class QZOptionalGroupOperateRequestTest : public ::testing::TestWithParam<QZDialogRequestCase>
{
};

TEST_P(QZOptionalGroupOperateRequestTest, OkBuildsTheRequestOfTheTicks)
{
    const QZDialogRequestCase c = GetParam();
    Logic logic(c.type);
    logic.setMenuArr(c.rows);
    for (const auto &click : c.clicks)
        logic.clickBox(click.first, click.second);
    // The group "21" is the one the stock is in now; among the checks below just the move's reads
    // it, as its source.
    const auto request = logic.okRequest(kDialogStock, QStringLiteral("21"));
    // The result is an optional holding one of several request types. Stopping here keeps the
    // dereference below from touching an empty one.
    ASSERT_TRUE(request);
    QStringList ids;
    if (const auto *add = std::get_if<OptStockGroupStocksAddRequest>(&*request)) {
        EXPECT_EQ(add->addstocks(), "00700.HK|腾讯控股|10000");
        EXPECT_EQ(add->issystem(), c.isSystem);
        for (const std::string &id : add->groupid())
            ids.append(QString::fromStdString(id));
    } else if (const auto *del = std::get_if<OptStockGroupStocksDelRequest>(&*request)) {
        EXPECT_EQ(del->deletestocks(), "00700.HK|腾讯控股|10000");
        EXPECT_EQ(del->issystem(), c.isSystem);
        for (const std::string &id : del->groupid())
            ids.append(QString::fromStdString(id));
    } else {
        // The remaining type is taken without a test: std::get throws if the variant holds
        // something else, which fails the case.
        const auto &move = std::get<OptStockGroupStocksBatchMoveRequest>(*request);
        EXPECT_EQ(move.sourcegroupid(), "21");
        for (const std::string &id : move.targetgroupids())
            ids.append(QString::fromStdString(id));
    }
    EXPECT_EQ(ids, c.groupIds);
}

// In these cases isSystem is "1" just when no group id goes along. Adding with the head row and
// row 1 ticked gives "0" and "21", while the head row alone gives "1" and no ids. For a move the
// second tick displaces the first, so clicks on rows 1 and 2 leave "23". A move with nothing
// ticked still builds a request, with no targets.
INSTANTIATE_TEST_SUITE_P(
    Requests, QZOptionalGroupOperateRequestTest,
    ::testing::Values(
        QZDialogRequestCase{"add to the whole list only", Logic::kAdd, dialogAddRows(), {}, "1", {}},
        QZDialogRequestCase{"add to the list and a group", Logic::kAdd, dialogAddRows(), {{1, true}}, "0", {"21"}},
        QZDialogRequestCase{"add to a group only", Logic::kAdd, dialogAddRows(), {{0, false}, {2, true}}, "0", {"22"}},
        QZDialogRequestCase{"copy to two groups", Logic::kCopy, dialogPlainRows(), {{0, true}, {2, true}}, "0", {"21", "23"}},
        QZDialogRequestCase{"delete everywhere", Logic::kDelete, dialogDeleteRows(), {}, "1", {}},
        QZDialogRequestCase{"delete from one group", Logic::kDelete, dialogDeleteRows(), {{0, false}, {2, true}}, "0", {"22"}},
        QZDialogRequestCase{"move to the last ticked", Logic::kMove, dialogPlainRows(), {{1, true}, {2, true}}, "", {"23"}},
        QZDialogRequestCase{"move with nothing ticked", Logic::kMove, dialogPlainRows(), {}, "", {}}));

TEST(QZOptionalGroupOperateLogicTest, AnInvalidSecuritySendsNothing)
{
    Logic add(Logic::kAdd);
    add.setMenuArr(dialogAddRows());
    // Code and type are given but the name is empty, and that is enough for okRequest to return
    // nothing, although the whole-list row is ticked.
    EXPECT_FALSE(add.okRequest(QZStockItem::itemWithCode("00700.HK", "", "10000"), QString()));
}

// ---- The name rule ----------------------------------------------------------------------------

TEST(QZOptionalGroupNameRuleTest, EditsFollowTheRule)
{
    struct Case { QString typed; QString shown; bool tooLong; };
    // Characters that are not allowed are dropped from the text, while a text that is too long is
    // kept and just flagged. Chinese characters weigh double: five make 10 and pass, six make 12
    // and do not, just as ten letters pass and eleven do not.
    const QList<Case> cases = {
        {"abcdefghij", "abcdefghij", false},
        {"abcdefghijk", "abcdefghijk", true},
        {"五个汉字啊", "五个汉字啊", false},
        {"六个汉字啊啊", "六个汉字啊啊", true},
        {QString::fromUtf8("科技\xF0\x9F\x98\x80"), "科技", false},
        {"科技-", "科技", false},
        {"科 ", "科", false},
        {QString::fromUtf8("组\xEF\xBC\x91"), QString::fromUtf8("组\xEF\xBC\x91"), false},
        {QString::fromUtf8("组\xEF\xBC\xA1"), "组", false},
    };
    for (const Case &c : cases) {
        const qz::groupname::Edit edit = qz::groupname::applyNameRule(c.typed);
        EXPECT_EQ(edit.text, c.shown) << qPrintable(c.typed);
        EXPECT_EQ(edit.tooLong, c.tooLong) << qPrintable(c.typed);
    }
    // An empty text passes this rule, so whoever creates a group has to check for an empty name
    // separately.
    EXPECT_TRUE(qz::groupname::isInputRuleNotBlank(QString()));
    // The literal is split before the b because a hex escape takes in all hex digits that follow,
    // and b is one.
    EXPECT_EQ(qz::groupname::disable_emoji(QString::fromUtf8("a\xE2\x98\x83" "b")), "ab");
}

// ---- The widgets --------------------------------------------------------------------------------

class QZOptionalGroupDialogWidgetTest : public ::testing::Test
{
protected:
    // The stocks manager belongs to the shared user, so it is given this test's fake socket, where
    // sent requests can be read back.
    void SetUp() override
    {
        UserModel::currentUser()->setQzNo(QStringLiteral("80041"));
        UserModel::currentUser()->optionalStocksManager()->setSocketManager(sockets.get());
    }
    void TearDown() override
    {
        // The manager holds a plain pointer to the sockets, which die with the fixture after
        // TearDown, so it is cleared here first.
        UserModel::currentUser()->optionalStocksManager()->setSocketManager(nullptr);
        UserModel::currentUser()->setQzNo(QString());
    }
    // Returns the recorded requests of one type in the order they were sent, which is why first()
    // and last() below are meaningful.
    QList<std::shared_ptr<const PBRequest>> sent(int type) const
    {
        return qzFakeSocket(*sockets, QZSocketManager::SocketKind::Platform).requests(type);
    }
    // Plays the server for the latest request of this type. The payload may be null, as in a
    // refusal, which then carries just a code and a message.
    void answerLast(int type, qint32 code, const google::protobuf::Message *payload, const char *message = "")
    {
        const auto requests = sent(type);
        ASSERT_FALSE(requests.isEmpty());
        auto response = std::make_shared<PBResponse>();
        // The id is copied from the request so that the answer can be matched to it.
        response->set_requestid(requests.last()->requestid());
        response->set_responsecode(code);
        response->set_responsemsg(message);
        response->set_requestmsgtype(requests.last()->requestmsgtype());
        if (payload)
            response->mutable_payload()->PackFrom(*payload);
        // The answer is posted straight to the notification centre, past the socket. The tests
        // read its effect right after this call, without running the event loop.
        QZSocketNotifyCenter::defaultCenter()->postNotificationName(QZSocketNotificationNames::ptAnswer(type),
                                                                    QZSocketPayloads::fromResponse(response));
    }

    // Declared before the sockets, so virtual time is in force before they are built and until
    // after they are destroyed.
    QZVirtualTimeScope time;
    std::unique_ptr<QZSocketManager> sockets = qzConnectedFakeManager();
};

TEST_F(QZOptionalGroupDialogWidgetTest, BoxesLieWhereTheRowsSayAndOkSendsThroughTheManager)
{
    QZOptionalGroupWindow popup(QStringLiteral("QZOptionalGroupWindow"), QRectF(0, 0, 296, 274));
    QZOptionalGroupOperateVC dialog(QStringLiteral("QZOptionalGroupOperateVC"), Logic::kAdd, {});
    dialog.setStockItem(kDialogStock);
    dialog.setMenuArr(dialogAddRows());
    popup.setContentView(dialog.view());
    popup.window()->show();
    ASSERT_EQ(dialog.checkBoxes().size(), 3);
    // The same numbers as in the logic test for three rows, now measured on the real widgets.
    EXPECT_EQ(dialog.documentView()->height(), 70);
    EXPECT_EQ(dialog.checkBoxes().at(2)->geometry().top(), 45);
    EXPECT_TRUE(dialog.checkBoxes().at(0)->isChecked());
    // Clicks the real check box, so this covers the way from the widget into the rows.
    dialog.checkBoxes().at(1)->click();
    EXPECT_TRUE(dialog.menuArr().at(1).isSelected);
    dialog.view()->findChild<QPushButton *>("okBtn")->click();
    ASSERT_EQ(sent(OptStockGroupStocksAddRequestMsgType).size(), 1);
    OptStockGroupStocksAddRequest add;
    ASSERT_TRUE(sent(OptStockGroupStocksAddRequestMsgType).first()->payload().UnpackTo(&add));
    // The head row is still ticked, but a group was ticked too, so the request is not for the
    // whole list alone.
    EXPECT_EQ(add.issystem(), "0");
    EXPECT_TRUE(popup.window()->isVisible()) << "open until the server took it";

    // Another dialog's success closes this one too, after its block.
    int blocks = 0;
    dialog.setOkBtnClickBlock([&blocks] { ++blocks; });
    QZOptionalGroupOperateVC other(QStringLiteral("QZOptionalGroupOperateVC"), Logic::kDelete, {});
    // The posted name is that of a finished delete, although this dialog adds: the dialog reacts
    // to the manager's success messages no matter which dialog caused them.
    QZSocketNotifyCenter::defaultCenter()->postNotificationName(
        QLatin1String(QZOptionalStocksManager::kDeleteStockFromGroupSuccess));
    EXPECT_EQ(blocks, 1);
    EXPECT_FALSE(popup.window()->isVisible());
}

TEST_F(QZOptionalGroupDialogWidgetTest, AClickOutsideClosesThePopUpButNotOneInTheNewGroupWindow)
{
    QZOptionalGroupWindow popup(QStringLiteral("QZOptionalGroupWindow"), QRectF(0, 0, 296, 274));
    QZOptionalGroupOperateVC dialog(QStringLiteral("QZOptionalGroupOperateVC"), Logic::kAdd, {});
    dialog.setMenuArr(dialogAddRows());
    popup.setContentView(dialog.view());
    popup.window()->show();
    // Starts the watch for clicks elsewhere; the assertion below makes sure that the first click
    // tests the exception and not a watch that is off.
    popup.becomeFirstResponder();
    ASSERT_TRUE(popup.isMonitoring());
    dialog.addNewGroupBtnClick();
    QZOptionalSubWindow *sub = dialog.addGroupWindow()->window();
    ASSERT_TRUE(sub->isVisible());
    // The click goes to the native window handle, so it passes through the application like a
    // user's click and the pop-up's watch can see it.
    QTest::mouseClick(sub->windowHandle(), Qt::LeftButton, {}, QPoint(20, 20));
    QCoreApplication::processEvents();
    EXPECT_TRUE(popup.window()->isVisible());
    // Closed before the next step, so the second click is plainly outside both windows.
    dialog.addGroupWindow()->cancelBtnClick();

    QWidget elsewhere;
    elsewhere.resize(100, 100);
    elsewhere.show();
    // The window must be exposed before a click can be sent to its handle.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&elsewhere));
    QTest::mouseClick(elsewhere.windowHandle(), Qt::LeftButton, {}, QPoint(50, 50));
    QCoreApplication::processEvents();
    EXPECT_FALSE(popup.window()->isVisible());
    // The watch must end with the pop-up, or a hidden window would go on reacting to clicks.
    EXPECT_FALSE(popup.isMonitoring());
}

TEST_F(QZOptionalGroupDialogWidgetTest, TheNewGroupWindowAppliesTheRuleAndCreatesTheGroup)
{
    QZOptionalAddGroupWindow window(QStringLiteral("QZOptionalAddGroupWindow"), QZOptionalAddGroupWindow::kNewGroup);
    window.setSocketManager(sockets.get());
    window.showModal(nullptr);
    QLineEdit *field = window.textField();
    EXPECT_EQ(field->placeholderText(), "最多5个汉字/10个字符");
    // Ten letters are the longest allowed name; the next key makes it eleven, and both the error
    // text and the OK button must follow.
    QTest::keyClicks(field, "abcdefghij");
    EXPECT_TRUE(window.okBtn()->isEnabled());
    QTest::keyClicks(field, "k");
    EXPECT_EQ(window.errorTextField()->text(), "分组名称不能超过5个汉字/10个字符");
    EXPECT_FALSE(window.okBtn()->isEnabled());
    QTest::keyClick(field, Qt::Key_Backspace);
    // Going back to ten letters must undo both effects, not just one of them.
    EXPECT_TRUE(window.errorTextField()->text().isEmpty());
    EXPECT_TRUE(window.okBtn()->isEnabled());

    // A taken name: the server's text, the name stays.
    window.okBtn()->click();
    ASSERT_EQ(sent(OptStockGroupAddRequestMsgType).size(), 1);
    // A refusal: the code is not 0, there is no payload, and the text is what the window is to
    // show.
    answerLast(OptStockGroupAddRequestMsgType, 20031, nullptr, "分组名称已存在");
    EXPECT_EQ(window.errorTextField()->text(), "分组名称已存在");
    EXPECT_EQ(field->text(), "abcdefghij");
    EXPECT_TRUE(window.window()->isVisible());

    int updates = 0;
    QObject probe;
    // Counts the manager's message about the number of groups, to show that one creation announces
    // itself once.
    QZSocketNotifyCenter::defaultCenter()->addObserver(
        &probe, [&updates](const QZNotification &) { ++updates; },
        QLatin1String(QZOptionalStocksManager::kUpdateGroupCountSuccess));
    // The refused name is still in the field, so a second click sends it again. That makes two
    // requests in all, the number checked at the end.
    window.okBtn()->click();
    OptStockGroupAddResponse created;
    created.mutable_group()->set_id("24");
    created.mutable_group()->set_groupname("abcdefghij");
    answerLast(OptStockGroupAddRequestMsgType, 0, &created);
    EXPECT_TRUE(field->text().isEmpty());
    EXPECT_FALSE(window.window()->isVisible());
    EXPECT_EQ(updates, 1);
    const auto &custom = UserModel::currentUser()->optionalStocksManager()->queryGroupStocks().custom;
    ASSERT_FALSE(custom.isEmpty());
    // The group's id comes from the server's answer, and the new group is placed last.
    EXPECT_EQ(custom.last().groupId, "24");

    // OK with an empty field sends nothing.
    window.okBtnClick();
    // Still the refused request and the accepted one; the success had emptied the field before
    // this click.
    EXPECT_EQ(sent(OptStockGroupAddRequestMsgType).size(), 2);
}

TEST(QZOptionalCollectionViewItemViewTest, TheFrameFollowsTheState)
{
    QZOptionalCollectionViewItemView view;
    view.resize(80, 30);
    view.setSelected(true);
    ASSERT_NE(view.borderView(), nullptr);
    EXPECT_EQ(view.borderView()->borderColor(), QColor::fromRgbF(0, 0.5, 1, 1));
    // The drop-target colour takes precedence over the selection's blue. Going back to None must
    // bring the blue back, as the view is still selected.
    view.setHighlightState(QZOptionalCollectionViewItemView::AsDropTarget);
    EXPECT_EQ(view.borderView()->borderColor(), QColor(Qt::red));
    view.setHighlightState(QZOptionalCollectionViewItemView::None);
    EXPECT_EQ(view.borderView()->borderColor(), QColor::fromRgbF(0, 0.5, 1, 1));
    view.setHighlightState(QZOptionalCollectionViewItemView::ForDeselection);
    // This state removes the border view itself, so callers must expect null from borderView()
    // even on a selected item.
    EXPECT_EQ(view.borderView(), nullptr) << "no frame while still selected";
    EXPECT_EQ(view.borderView() == nullptr, true);
    QZOptionalCollectionViewItemBorderView border;
    border.setBorderColor(QColor(Qt::red));
    EXPECT_EQ(border.borderWidth(), 1.0);
    // An invalid colour switches the frame off by setting its width to 0; a valid one sets it to
    // 1.
    border.setBorderColor(QColor());
    EXPECT_EQ(border.borderWidth(), 0.0);
}

} // namespace
