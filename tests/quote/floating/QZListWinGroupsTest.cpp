// The list window's group strip and group dialog as the shell hands them
// in (stand-ins here), and its hover chart window: the tabs in order with
// the chosen group, a tab choosing a group, the white-list rebuild with its
// delayed scroll, the row menu's removal through the dialog, and the chart
// shown over a row and closed after the mouse left.

#include "tests/common/settings/QZSetterTestFixture.h"

#include "common/QZPreferenceManager.h"
#include "platform/QZNotificationCenter.h"
#include "session/config/QZClientConfig.h"
#include "quote/floating/QZAppMiniMouseHoverVC.h"
#include "quote/floating/QZAppMiniWindow.h"
#include "quote/floating/QZListWinTableView.h"
#include "quote/floating/QZListWinVC.h"
#include "session/member/QZOptionalStocksManager.h"
#include "session/member/UserModel.h"

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

// What a strip was told, and the callbacks it was given. The fixture owns the record and the strip
// only points to it, so a test can still read it after the strip is gone.
struct StripRecord
{
    QStringList titles, tags;
    QString selected;
    QList<qint64> scrolls;
    std::function<void(const QString &)> click;
    std::function<void()> updateCount;
    bool alive = true;
};

class FakeStrip : public QZListWinGroupStrip
{
public:
    FakeStrip(QWidget *parent, StripRecord *record) : m_view(new QWidget(parent)), m_record(record) {}
    ~FakeStrip() override
    {
        m_record->alive = false;
        // The view has a Qt parent but is deleted here. QWidget's destructor takes it out of the
        // parent, so it is not deleted twice; the strip therefore has to go before that parent
        // does.
        delete m_view;
    }
    QWidget *view() override { return m_view; }
    // Keeping the callback in the record lets a test play a tab click with strip().click(id).
    void setClickItemBlock(std::function<void(const QString &)> block) override { m_record->click = std::move(block); }
    void setUpdateGroupCountBlock(std::function<void()> block) override { m_record->updateCount = std::move(block); }
    void configData(const QStringList &titles, const QStringList &tags, const QStringList &) override
    {
        m_record->titles = titles;
        m_record->tags = tags;
    }
    void setSaveSelectedTag(const QString &tag) override { m_record->selected = tag; }
    QString saveSelectedTag() const override { return m_record->selected; }
    QStringList tagsArrM() const override { return m_record->tags; }
    // Appended, not overwritten, so a test sees both that no scroll has happened yet and that
    // exactly one came.
    void scrollCollectionViewToSelectedItem(qint64 index) override { m_record->scrolls << index; }

private:
    QWidget *m_view;
    StripRecord *m_record;
};

// Lives in the fixture, apart from the dialog, so the rows, the confirm callback and the number of
// openings can be read without reaching the dialog object.
struct DialogRecord
{
    QString stock;
    QList<QZOptionalGroupOperateModel> rows;
    std::function<void()> ok;
    int opened = 0;
};

class FakeDialog : public QZListWinGroupDialog
{
public:
    explicit FakeDialog(DialogRecord *record) : m_record(record) {}
    ~FakeDialog() override { delete m_window; }
    // Made on first request and without a parent, so the destructor has to delete it; if it was
    // not requested, the pointer is null and the delete does nothing.
    QWidget *window() override
    {
        if (!m_window)
            m_window = new QWidget;
        return m_window;
    }
    void setStockItem(const QZStockItem &stock) override { m_record->stock = stock.securityCode(); }
    void setMenuArr(const QList<QZOptionalGroupOperateModel> &rows) override { m_record->rows = rows; }
    void setOkBtnClickBlock(std::function<void()> block) override { m_record->ok = std::move(block); }
    // Taken as the sign that the dialog was opened, and counted, so a second opening would show.
    void becomeFirstResponder() override { ++m_record->opened; }

private:
    QWidget *m_window = nullptr;
    DialogRecord *m_record;
};

qz::OptionalGroup listWinGroup(const char *id, const char *name, const char *order, const QList<QZStockItem> &stocks)
{
    qz::OptionalGroup g;
    g.groupId = QString::fromUtf8(id);
    g.groupName = QString::fromUtf8(name);
    g.groupOrderNum = QString::fromUtf8(order);
    g.stocks = stocks;
    return g;
}

const QZStockItem kGroupsTencent = QZStockItem::itemWithCode("00700.HK", "腾讯控股", "10000");
const QZStockItem kGroupsApple = QZStockItem::itemWithCode("AAPL", "苹果", "20000");

// Runs the real controller on stored groups, with fakes only for the strip and the dialog. Each
// test starts with A-shares allowed, group 21 chosen and one strip built.
class ListWinGroupsTest : public QZSetterFixture
{
protected:
    void SetUp() override
    {
        QZSetterFixture::SetUp();
        UserModel::currentUser()->setCanReadLv2(true);
        // A-shares by the member's white list.
        m_savedAShareSwitch = QZClientConfig::shareClientConfig()->pcAshareHqSwitch();
        QZClientConfig::shareClientConfig()->setPcAshareHqSwitch(2);
        UserModel::currentUser()->setASharePermission(true);
        UserModel::currentUser()->whiteList().setSupportAStock(true);
        qz::OptionalGroupDict dict;
        dict.present = true;
        dict.system = {listWinGroup("0", "全部", "1", {kGroupsTencent, kGroupsApple}),
                       listWinGroup("1", "港股", "2", {kGroupsTencent}), listWinGroup("2", "美股", "3", {kGroupsApple}),
                       listWinGroup("3", "沪深", "4", {})};
        // Stored in the wrong order on purpose: 长线 has order 6 and comes before 科技 with 5, so the
        // tabs come out right only if they are sorted by order number.
        dict.custom = {listWinGroup("22", "长线", "6", {kGroupsApple}), listWinGroup("21", "科技", "5", {kGroupsTencent})};
        UserModel::currentUser()->optionalStocksManager()->saveOptionalStocks(dict);
        // Groups and stored choice are in place before the controller is built, since the tests
        // expect it to open on this group.
        QZPreferenceManager::setPreferenceValue(QStringLiteral("21"), QStringLiteral("QZStockFastOptionalGroupType"));
        vc = std::make_unique<QZListWinVC>();
        QZListWinGroupParts parts;
        parts.makeStrip = [this](QWidget *parent) {
            // Each strip gets its own record, and the newest is the last. The unique_ptr keeps a
            // record's address fixed when the vector grows, which matters because the strip holds
            // a bare pointer to it.
            strips.push_back(std::make_unique<StripRecord>());
            return std::make_unique<FakeStrip>(parent, strips.back().get());
        };
        parts.makeDialog = [this] { return std::make_unique<FakeDialog>(&dialog); };
        // Handed over before the first call of view(), so the strip can be part of the view from
        // the start.
        vc->setGroupParts(parts);
        vc->view()->resize(300, 500);
    }
    void TearDown() override
    {
        // The controller goes first, while the records its fakes write to still exist and before
        // the member's permissions are put back. The base fixture is torn down last, the reverse
        // of SetUp.
        vc.reset();
        UserModel::currentUser()->whiteList().setSupportAStock(true);
        UserModel::currentUser()->setASharePermission(false);
        QZClientConfig::shareClientConfig()->setPcAshareHqSwitch(m_savedAShareSwitch);
        QZSetterFixture::TearDown();
    }
    // The newest strip. After a rebuild this is another record, so call it again instead of
    // keeping the reference.
    StripRecord &strip() { return *strips.back(); }
    void answerRows(const QList<QZStockItem> &stocks)
    {
        OptStockGroupStocksGetResponse answer;
        for (const QZStockItem &s : stocks) {
            MemberOptionalStock *entry = answer.add_optionstocks();
            entry->set_securitycode(s.securityCode().toStdString());
            entry->set_name(s.name().toStdString());
            entry->set_datatype(s.dataType().toStdString());
        }
        // Sent with the current generation, so the logic does not drop it as an answer to an
        // earlier request. An empty list empties the table.
        vc->logic().groupAnswer(vc->logic().generation(), answer);
    }

    qint64 m_savedAShareSwitch = 0;
    std::vector<std::unique_ptr<StripRecord>> strips;
    DialogRecord dialog;
    std::unique_ptr<QZListWinVC> vc;
};

TEST_F(ListWinGroupsTest, TheStripShowsTheGroupsInOrderAndATabChoosesItsGroup)
{
    ASSERT_EQ(strips.size(), 1u);
    EXPECT_EQ(vc->tabViewVC()->view()->parentWidget(), vc->tabTopView());
    EXPECT_EQ(strip().titles, (QStringList{"全部", "港股", "美股", "沪深", "科技", "长线"}));
    // The four system groups have orders 1 to 4, followed by 21 with 5 and 22 with 6.
    EXPECT_EQ(strip().tags, (QStringList{"0", "1", "2", "3", "21", "22"}));
    EXPECT_EQ(strip().selected, "21");
    EXPECT_EQ(vc->logic().selectedGroupId(), "21");

    strip().click("2");
    // One click has to reach three places: the logic, the strip's selected tag and the stored
    // preference that the next start reads.
    EXPECT_EQ(vc->logic().selectedGroupId(), "2");
    EXPECT_EQ(strip().selected, "2");
    EXPECT_EQ(QZPreferenceManager::getPreferenceValueByKey(QStringLiteral("QZStockFastOptionalGroupType")).toString(),
              "2");
    // Groups changed in the strip: the tabs are loaded again.
    strip().titles.clear();
    strip().updateCount();
    // The titles were cleared just before, so six can only come from a new configData call.
    EXPECT_EQ(strip().titles.size(), 6);
}

TEST_F(ListWinGroupsTest, AStoredGroupNoLongerThereOpensTheFirstTab)
{
    // A first start keeps -1; a deleted group's id is no tab either.
    for (const char *stored : {"-1", "99"}) {
        SCOPED_TRACE(stored);
        QZPreferenceManager::setPreferenceValue(QString::fromLatin1(stored),
                                                QStringLiteral("QZStockFastOptionalGroupType"));
        // Replaces the controller from SetUp, as the stored group matters when a window starts.
        // From here strip() means the new controller's strip.
        vc = std::make_unique<QZListWinVC>();
        QZListWinGroupParts parts;
        parts.makeStrip = [this](QWidget *parent) {
            strips.push_back(std::make_unique<StripRecord>());
            return std::make_unique<FakeStrip>(parent, strips.back().get());
        };
        vc->setGroupParts(parts);
        vc->view();
        // Neither id matches a tab, so the first one, 全部 with id 0, is taken by both the logic and
        // the strip.
        EXPECT_EQ(vc->logic().selectedGroupId(), "0");
        EXPECT_EQ(strip().selected, "0");
    }
}

TEST_F(ListWinGroupsTest, AWhiteListChangeRebuildsTheStripOnTheSameGroupAndScrollsToItLater)
{
    strip().click("22");
    UserModel::currentUser()->whiteList().setSupportAStock(false);
    // The flag is changed before the post, because the rebuild happens within it and has to see
    // the new value to leave out 沪深.
    QZNotificationCenter::defaultCenter()->post(
        QLatin1String(UserModel::kWhiteListQueryAStockNotification));
    ASSERT_EQ(strips.size(), 2u);
    // Can be read only because the record outlives the strip: the old strip is destroyed, not just
    // hidden.
    EXPECT_FALSE(strips.front()->alive);
    EXPECT_EQ(vc->tabViewVC()->view()->parentWidget(), vc->tabTopView());
    EXPECT_EQ(strip().titles, (QStringList{"全部", "港股", "美股", "科技", "长线"}));
    EXPECT_EQ(strip().selected, "22");
    EXPECT_EQ(vc->logic().selectedGroupId(), "22");
    // Checks both sides of the two-second delay: nothing at 1999 ms, the scroll at 2000 ms.
    m_scheduler.advance(1999);
    EXPECT_TRUE(strip().scrolls.isEmpty());
    m_scheduler.advance(1);
    // With 沪深 gone, 长线 stands at index 4; in the old set of tabs it was at 5.
    EXPECT_EQ(strip().scrolls, QList<qint64>{4});
}

TEST_F(ListWinGroupsTest, TheRowMenuRemovesThroughTheGroupDialogOfTheGroupsHoldingTheStock)
{
    answerRows({kGroupsApple, kGroupsTencent});
    ASSERT_EQ(vc->rows().rowCount(), 2);
    QMenu *menu = vc->rightClickMenu(1);
    ASSERT_NE(menu, nullptr);
    ASSERT_EQ(menu->actions().first()->text(), "删除自选");
    menu->actions().first()->trigger();
    EXPECT_EQ(dialog.opened, 1);
    EXPECT_EQ(dialog.stock, "00700.HK");
    // The head row with id -1 comes first, then the custom groups holding the stock. 全部 and 港股
    // hold it too but are system groups and are not listed.
    const QList<QZOptionalGroupOperateModel> expected{{"删除自选", "-1", QString(), true}, {"科技", "21", "5", true}};
    EXPECT_EQ(dialog.rows, expected);
    // Nothing leaves the watchlist until the dialog confirms.
    EXPECT_TRUE(UserModel::currentUser()->optionalStocksManager()->codeIsExist("00700.HK"));
    // Another stock: the groups holding it.
    vc->rightClickMenu(0)->actions().first()->trigger();
    EXPECT_EQ(dialog.stock, "AAPL");
    EXPECT_EQ(dialog.rows,
              (QList<QZOptionalGroupOperateModel>{{"删除自选", "-1", QString(), true}, {"长线", "22", "6", true}}));
    // Confirmed with the group emptied: the quote block is cleared.
    vc->listTableView()->clickBlock(0);
    // Row 0 has been clicked, so a quote is selected. The empty answer plays the group after the
    // removal and has to come before the confirmation, which then finds nothing to show.
    answerRows({});
    // Calling an empty std::function throws, so the test stops here if no callback was set.
    ASSERT_TRUE(dialog.ok);
    dialog.ok();
    EXPECT_EQ(vc->priceTxt()->text(), "----");
}

TEST_F(ListWinGroupsTest, TheHoverChartShowsTheRowsStockAndClosesAfterTheMouseLeft)
{
    answerRows({kGroupsApple, kGroupsTencent});
    vc->view()->show();
    QZListWinTableView *table = vc->listTableView();
    // A row rectangle in screen coordinates, as the chart window is placed on the screen and not
    // inside the table.
    const QRect row(table->mapToGlobal(QPoint(0, 44)), QSize(table->viewport()->width(), 24));
    table->mouseInBlock(1, 20, row);
    // The chart is due 100 ms after the mouse enters: at 50 ms it is still hidden, after the next
    // 50 ms it is open.
    m_scheduler.advance(50);
    EXPECT_FALSE(vc->mouseHoverWC()->isVisible());
    m_scheduler.advance(50);
    ASSERT_TRUE(vc->mouseHoverWC()->isVisible());
    ASSERT_TRUE(vc->mouseHoverVC()->item().has_value());
    EXPECT_EQ(vc->mouseHoverVC()->item()->securityCode(), "00700.HK");
    table->mouseOutBlock();
    // Leaving starts a delay of 500 ms, checked one millisecond before its end and at its end.
    m_scheduler.advance(499);
    EXPECT_TRUE(vc->mouseHoverWC()->isVisible());
    m_scheduler.advance(1);
    EXPECT_FALSE(vc->mouseHoverWC()->isVisible());
    // Closing the window leaves no chart behind.
    table->mouseInBlock(0, 20, row);
    m_scheduler.advance(100);
    ASSERT_TRUE(vc->mouseHoverWC()->isVisible());
    // The mouse is still in the row and no time passes: hiding the window closes the chart at
    // once, without the delay used for leaving.
    vc->view()->hide();
    EXPECT_FALSE(vc->mouseHoverWC()->isVisible());
}

} // namespace
