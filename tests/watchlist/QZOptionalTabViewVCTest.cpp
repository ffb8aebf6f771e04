// The group strip offscreen against the sandbox: clicks, the drop rules and
// their reorder request, compact mode, the context menu, and what refused
// answers leave.

#include "tests/watchlist/QZOptionalPageTestFixture.h"

#include <QMenu>
#include <QPushButton>
#include <QTest>

namespace {

using QZOptionalTabViewVCTest = QZOptionalPageFixture;

// Keeps the entries in message order, so a comparison covers both their sequence and the numbers
// they carry.
QList<std::pair<QString, int>> tabStripSortAsked(const SandboxRequestRecord &record)
{
    OptStockGroupSortRequest m;
    // A payload of another type leaves the message empty, and the comparison with the expected
    // order then fails.
    record.envelope->payload().UnpackTo(&m);
    QList<std::pair<QString, int>> out;
    for (const OrderNumSort &e : m.groupsort())
        out.append({QString::fromStdString(e.id()), e.ordernum()});
    return out;
}

// Clicks on 1, 1, 2, 1 report 1, 2, 1. What suppresses a report is that the tab is already
// selected, not that its tag was reported before.
TEST_F(QZOptionalTabViewVCTest, AClickedTabIsReportedOncePerChange)
{
    ASSERT_TRUE(loadGroups());
    QStringList reported;
    // Set after loadGroups(), so the list collects only what the clicks below cause.
    strip->clickItemBlock = [&reported](const QString &tag) { reported.append(tag); };
    strip->show();
    QTest::mouseClick(strip->items().at(1), Qt::LeftButton);
    QTest::mouseClick(strip->items().at(1), Qt::LeftButton);
    EXPECT_EQ(reported, QStringList({"1"}));
    QTest::mouseClick(strip->items().at(2), Qt::LeftButton);
    QTest::mouseClick(strip->items().at(1), Qt::LeftButton);
    EXPECT_EQ(reported, QStringList({"1", "2", "1"}));
    EXPECT_TRUE(strip->items().at(1)->isSelected());
    EXPECT_FALSE(strip->items().at(2)->isSelected());
}

// acceptDrop() takes the dragged positions and the position to drop before. The tabs start as 0,
// 1, 2, 3, 5, 4, so position and tag agree only for the first four.
TEST_F(QZOptionalTabViewVCTest, ADropBeforeAnotherTabSendsOneReorderNumberingEveryTab)
{
    ASSERT_TRUE(loadGroups());
    // Loading the groups sent requests too; clearing them lets the counts below start at nothing.
    sandbox.broker.clearRecords();
    // Dropping 2 before itself or before 3 moves nothing.
    EXPECT_TRUE(strip->acceptDrop({2}, 2));
    EXPECT_TRUE(strip->acceptDrop({2}, 3));
    // Waits although no request is expected, so that one sent by mistake would be recorded before
    // the check.
    ASSERT_TRUE(settle());
    EXPECT_TRUE(sent(SandboxChannel::Platform, SandboxWatchlist::kGroupSortRequest).isEmpty());

    EXPECT_TRUE(strip->acceptDrop({3}, 1));
    ASSERT_TRUE(settle());
    EXPECT_EQ(strip->tagsArrM(), QStringList({"0", "3", "1", "2", "5", "4"}));
    // The title has to move together with its tag: 沪深 belongs to tag 3, now at position 1.
    EXPECT_EQ(strip->dataArrM().at(1), "沪深(1)");
    const auto asked = sent(SandboxChannel::Platform, SandboxWatchlist::kGroupSortRequest);
    ASSERT_EQ(asked.size(), 1);
    // The numbers run from 1 to 6 over the whole new order, system tabs included, not just over
    // the tabs that changed place.
    const QList<std::pair<QString, int>> order{{"0", 1}, {"3", 2}, {"1", 3}, {"2", 4}, {"5", 5}, {"4", 6}};
    EXPECT_EQ(tabStripSortAsked(asked[0]), order);
    // The manager holds the strip's order, and a rebuild keeps it.
    page->optionalTabViewCount();
    EXPECT_EQ(strip->tagsArrM(), QStringList({"0", "3", "1", "2", "5", "4"}));

    // Moving a tab right: 1 dropped before 4 lands at 3.
    sandbox.broker.clearRecords();
    // Position 1 now holds tag 3 and position 4 holds tag 5. Taking the dragged tab out shifts the
    // target from 4 to 3, which brings back the starting order.
    EXPECT_TRUE(strip->acceptDrop({1}, 4));
    ASSERT_TRUE(settle());
    EXPECT_EQ(strip->tagsArrM(), QStringList({"0", "1", "2", "3", "5", "4"}));
    EXPECT_EQ(sent(SandboxChannel::Platform, SandboxWatchlist::kGroupSortRequest).size(), 1);
}

TEST_F(QZOptionalTabViewVCTest, ARefusedReorderAsksTheServersGroupsAgain)
{
    ASSERT_TRUE(loadGroups());
    sandbox.broker.clearRecords();
    SandboxFaults faults;
    // One request takes this code: the reorder is refused, and the group query that follows it is
    // answered normally. That answer is what puts the tabs back.
    faults.nextRequestCode = 10000;
    sandbox.broker.setFaults(SandboxChannel::Platform, faults);
    strip->acceptDrop({3}, 1);
    ASSERT_TRUE(settle());
    EXPECT_EQ(sent(SandboxChannel::Platform, SandboxWatchlist::kGroupQueryRequest).size(), 1);
    // The server's order is back on the strip.
    EXPECT_EQ(strip->tagsArrM(), QStringList({"0", "1", "2", "3", "5", "4"}));
}

// A compact strip is built by hand beside the page's own one and filled from the same manager, so
// it needs its sockets, titles and selected tag set explicitly.
TEST_F(QZOptionalTabViewVCTest, CompactModeRefusesDragsAndPopsTheGroupMenu)
{
    ASSERT_TRUE(loadGroups());
    QZOptionalTabViewVC compact(true);
    compact.setSockets(quotes.manager());
    const auto t = QZOptionalLogic::groupTitles(manager()->queryGroupStocks(), false);
    compact.configData(t.titles, t.tags, t.orders);
    compact.setSaveSelectedTag("2");
    EXPECT_FALSE(compact.canDragItems());
    // Refused outright, unlike a drop that moves nothing on the wide strip, which is accepted.
    EXPECT_FALSE(compact.acceptDrop({3}, 1));
    EXPECT_EQ(compact.tagsArrM(), t.tags);

    QStringList reported;
    compact.clickItemBlock = [&reported](const QString &tag) { reported.append(tag); };
    // The right is off only while the click fills the menu. The texts are made at that moment, so
    // they still count without A-shares when they are read after the right is back.
    UserModel::currentUser()->whiteList().setSupportAStock(false);
    compact.resize(400, 30);
    compact.show();
    QTest::mouseClick(compact.addNewGroupBtn(), Qt::LeftButton);
    UserModel::currentUser()->whiteList().setSupportAStock(true);
    QMenu *menu = compact.dropDownMenu();
    EXPECT_TRUE(menu->isVisible());
    QStringList titles;
    for (QAction *a : menu->actions()) {
        titles.append(a->text());
        EXPECT_TRUE(a->isCheckable());
        // Exactly the action carrying the saved tag is ticked.
        EXPECT_EQ(a->isChecked(), a->data().toString() == "2");
    }
    // Without the A-share right, as the strip counts: the hidden A-share is not among them.
    EXPECT_EQ(titles, QStringList({"全部(4)", "港股(3)", "美股(1)", "长线(0)", "科技(2)"}));
    // Without 沪深 there are five entries, so tag 4 stands at position 4 here; on the full strip it
    // is at 5. Choosing it must report the tag, save it and select the tab, just as a click on a
    // tab would.
    menu->actions().at(4)->trigger();
    menu->hide();
    EXPECT_EQ(reported, QStringList({"4"}));
    EXPECT_EQ(compact.saveSelectedTag(), "4");
    EXPECT_TRUE(compact.items().at(4)->isSelected());
}

TEST_F(QZOptionalTabViewVCTest, SystemTabsHaveEveryCommandDisabled)
{
    ASSERT_TRUE(loadGroups());
    for (QZOptionalCollectionViewItem *item : strip->items()) {
        // Tags 4 and 5 are the member's own groups, and only their commands may be enabled.
        const bool user = item->identifierTag == "4" || item->identifierTag == "5";
        for (QAction *a : item->contextMenu()->actions())
            EXPECT_EQ(a->isEnabled(), user) << item->identifierTag.toStdString();
    }
}

// Opens the alert twice, first cancelled and then confirmed, and tells the two apart by the delete
// requests recorded.
TEST_F(QZOptionalTabViewVCTest, TheDeleteAlertSendsOnlyOnConfirm)
{
    ASSERT_TRUE(loadGroups());
    strip->show();
    QZOptionalCollectionViewItem *tab = strip->items().at(5);
    ASSERT_EQ(tab->identifierTag, "4");
    sandbox.broker.clearRecords();
    tab->deleteGroupClick();
    ASSERT_TRUE(tab->deleteAlert());
    QTest::mouseClick(tab->deleteAlert()->findChild<QPushButton *>("cancelButton"), Qt::LeftButton);
    // Gives a wrongly sent delete the time to show up in the records.
    ASSERT_TRUE(settle());
    EXPECT_TRUE(sent(SandboxChannel::Platform, SandboxWatchlist::kGroupDeleteRequest).isEmpty());

    // Looked up again, so the test does not depend on the strip keeping the same item object.
    tab = strip->items().at(5);
    tab->deleteGroupClick();
    const QList<QLabel *> labels = tab->deleteAlert()->findChildren<QLabel *>();
    QStringList texts;
    for (QLabel *l : labels)
        texts.append(l->text());
    EXPECT_TRUE(texts.contains("删除分组"));
    EXPECT_TRUE(texts.contains("确认要删除分组吗？"));
    QTest::mouseClick(tab->deleteAlert()->findChild<QPushButton *>("confirmButton"), Qt::LeftButton);
    ASSERT_TRUE(settle());
    EXPECT_EQ(sent(SandboxChannel::Platform, SandboxWatchlist::kGroupDeleteRequest).size(), 1);
    EXPECT_FALSE(strip->tagsArrM().contains("4"));
    // Two user groups existed, so one left in the store shows that the sandbox really deleted the
    // group and the strip did not merely hide it.
    EXPECT_EQ(store()->userGroups(memberNo).size(), 1);
}

TEST_F(QZOptionalTabViewVCTest, ARefusedRenameOrDeleteLeavesTabsAndManager)
{
    ASSERT_TRUE(loadGroups());
    const QStringList titles = strip->dataArrM();
    // A copy taken before the refusals, since the manager is asked again after each of them.
    const qz::OptionalGroupDict before = manager()->queryGroupStocks();
    // Pass 0 refuses a rename and pass 1 a delete. The fault is set anew in each pass because one
    // setting covers one request.
    for (int attempt = 0; attempt < 2; ++attempt) {
        SandboxFaults faults;
        faults.nextRequestCode = 10000;
        sandbox.broker.setFaults(SandboxChannel::Platform, faults);
        if (attempt == 0)
            strip->modifyGroupNameRequestByName("新名", "4");
        else
            strip->deleteGroupRequestByTag("4", 5);
        ASSERT_TRUE(settle());
        EXPECT_EQ(strip->dataArrM(), titles) << attempt;
        EXPECT_EQ(manager()->queryGroupStocks(), before) << attempt;
    }
    // Accepted, the rename shows.
    strip->modifyGroupNameRequestByName("新名", "4");
    ASSERT_TRUE(settle());
    // The title is the new name plus the group's stock count, here 2.
    EXPECT_EQ(strip->dataArrM().at(5), "新名(2)");
    // The store holds the bare name; the count belongs to the title only.
    EXPECT_EQ(store()->userGroups(memberNo).at(0).name, "新名");
}

TEST_F(QZOptionalTabViewVCTest, ScrollingToAnIndexOutsideTheTabsDoesNothing)
{
    QStringList titles, tags;
    for (int i = 0; i < 20; ++i) {
        titles.append(QStringLiteral("分组%1(%2)").arg(i).arg(i));
        tags.append(QString::number(100 + i));
    }
    // Twenty tabs in a strip 300 wide overflow it on both sides, which leaves room to centre the
    // one at index 10. The tags also serve as the orders here.
    strip->configData(titles, tags, tags);
    strip->resize(300, 30);
    strip->show();
    strip->scrollCollectionViewToSelectedItem(10);
    const int at = strip->items().at(10)->geometry().center().x();
    EXPECT_NEAR(at, strip->viewport()->width() / 2, 2);
    // The nearest index on either side of the valid range 0 to 19. The centred tab must not move
    // by even one pixel.
    for (qint64 index : {qint64(-1), qint64(20)}) {
        strip->scrollCollectionViewToSelectedItem(index);
        EXPECT_EQ(strip->items().at(10)->geometry().center().x(), at);
    }
    // selectItemWithTag on no tabs stores nothing.
    QZOptionalTabViewVC empty(false);
    empty.selectItemWithTag("7");
    EXPECT_TRUE(empty.saveSelectedTag().isEmpty());
    // An empty title still gets a width, not 0.
    EXPECT_EQ(QZOptionalTabViewVC::tabWidth(QString()), 23);
}

} // namespace
