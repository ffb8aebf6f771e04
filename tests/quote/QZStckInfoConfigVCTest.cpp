// The quote field configuration dialog, its editor and host window, and the
// delayed-quote notice, driven by clicks and keys.

#include "quote/detail/QZDelayMarketTipLabelVC.h"
#include "quote/detail/QZDelayMarketWin.h"
#include "quote/detail/QZStckInfoConfigTable.h"
#include "quote/detail/QZStckInfoConfigVC.h"
#include "quote/detail/QZStckInfoConfigWin.h"
#include "quote/detail/QZStockBaseInfoVC.h"

#include "tests/common/settings/QZSetterTestFixture.h"

#include "common/QZStockBaseInfo.h"
#include "uikit/QZStackArea.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

namespace stck_info_config_vc_test {

class StckInfoConfigTest : public QZSetterFixture
{
protected:
    // The dialog, the editor and the table in these tests share this one map, so what one saves
    // the others read. The functions refer to the fixture, which must outlive them.
    qz::QZStockInfoFields::Store store()
    {
        return {[this] { return QVariant(stored); }, [this](const QVariant &v) { stored = v.toMap(); }};
    }
    // A missing key arrives as an invalid QVariant, whose list is empty, so this gives an empty
    // result for it.
    static QList<int> ids(const QVariant &list)
    {
        QList<int> out;
        for (const QVariant &v : list.toList())
            out << v.toInt();
        return out;
    }
    // Expected fields are taken from the application's own defaults, so the tests follow when
    // those change.
    static QList<int> defaults(const char *key) { return ids(QZStockBaseInfo::defaultStockInfoDictionary().value(key)); }
    // Cells waiting for deletion are removed right away instead of at the next event loop. Fetch
    // cells from the editor again after a click; a pointer kept from before may be dangling.
    static void click(QWidget *cell)
    {
        QTest::mouseClick(cell, Qt::LeftButton, {}, cell->rect().center());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // The table gets the same store as the dialog, so fields edited in the dialog show up in it.
    // The Level-2 right is granted and no stock is a grey market one.
    qz::QZStockBaseInfoServices tableServices()
    {
        qz::QZStockBaseInfoServices s;
        s.store = store();
        s.canReadLv2 = [] { return true; };
        s.isGreyMarketStock = [](const QString &) { return false; };
        return s;
    }
    QVariantMap stored;
};

TEST_F(StckInfoConfigTest, EachSecurityOpensOnItsKindsTabAndCodesWithoutATabEditTheHongKongList)
{
    QZStckInfoConfigVC vc(QStringLiteral("10000"), store());
    struct Case
    {
        const char *dataType;
        qint64 market;
        qint64 stockType;
        int segment;
        const char *key;
    };
    // The last column is the list that gets edited, which can differ from the security's own code:
    // 20001 edits the 10001 index list, and 10002, 10005 and 20002 edit the 10000 one.
    const Case cases[] = {{"10000", 0, 0, 0, "10000"}, {"10001", 0, 1, 3, "10001"}, {"20001", 2, 1, 3, "10001"},
                          {"10003", 0, 3, 4, "10003"}, {"10009", 0, 8, 6, "10009"}, {"10002", 0, 4, 0, "10000"},
                          {"10005", 0, 5, 0, "10000"}, {"20002", 2, 4, 0, "10000"}};
    for (const Case &c : cases) {
        // The call returns 0 for all these cases, so its effect is read from the selected tab and
        // the editor below. One dialog serves the whole table, so no case may depend on the tab
        // left by the one before.
        EXPECT_EQ(vc._getStockBaseInfoTypeWithMarket(c.market, c.stockType, c.dataType), 0);
        EXPECT_EQ(vc.selectedSegment(), c.segment) << c.dataType;
        EXPECT_EQ(vc.stortVC()->dataType(), QString::fromLatin1(c.key)) << c.dataType;
        EXPECT_EQ(vc.stortVC()->lists().leftTableArray(), defaults(c.key)) << c.dataType;
    }
    // A tab click shows that kind.
    vc.stockTabVC()->button(1)->click();
    EXPECT_EQ(vc.stortVC()->dataType(), "20000");
}

TEST_F(StckInfoConfigTest, ClickingAnOfferedFieldTwiceKeepsTheChosenFields)
{
    stored = {{"10000", QVariantList{1, 2}}};
    QZStckInfoConfigTable editor(store());
    editor.setDataType("10000");
    editor.setLeftTableArray({1, 2, 3});
    editor.show();
    ASSERT_EQ(editor.leftCells().size(), 3);
    EXPECT_TRUE(editor.leftCells().at(0)->property("checked").toBool());
    EXPECT_FALSE(editor.leftCells().at(2)->property("checked").toBool());
    click(editor.leftCells().at(2));
    EXPECT_EQ(ids(stored.value("10000")), (QList<int>{1, 2, 3}));
    EXPECT_TRUE(editor.leftCells().at(2)->property("checked").toBool());
    EXPECT_EQ(editor.rightCells().size(), 3);
    // The selected row is the clicked row of the offered list, counted from 0, not the id 3 it
    // holds.
    EXPECT_EQ(editor.selectRow(), 2);
    click(editor.leftCells().at(2));
    EXPECT_EQ(ids(stored.value("10000")), (QList<int>{1, 2}));
    // Three to a row: the third cell stays blank.
    EXPECT_EQ(editor.rightCells().at(2)->txtLabel()->text(), "");
    EXPECT_EQ(editor.rightCells().at(0)->txtLabel()->text(), qz::QZStockInfoFields::listTitle(1));
}

TEST_F(StckInfoConfigTest, TheRemoveButtonDropsItsFieldAndOnlyOnTheRightList)
{
    stored = {{"30000", QVariantList{1, 5, 9}}};
    QZStckInfoConfigTable editor(store());
    editor.setDataType("30000");
    editor.setLeftTableArray({1, 5, 9});
    editor.show();
    // Position 1 of the chosen list, so this button belongs to field 5.
    QPushButton *remove = editor.rightCells().at(1)->button();
    ASSERT_NE(remove, nullptr);
    // The same button passed with the name of the left list must change nothing; the real click
    // below does remove the field.
    editor.StockInfoConfig(remove, "left");
    EXPECT_EQ(ids(stored.value("30000")), (QList<int>{1, 5, 9}));
    remove->click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(ids(stored.value("30000")), (QList<int>{1, 9}));
}

TEST_F(StckInfoConfigTest, RemovingEveryFieldThenClosingShowsTheDefaults)
{
    // The store's registered default.
    stored = QZStockBaseInfo::defaultStockInfoDictionary();
    QZStockBaseInfoVC table(tableServices());
    table.refreshWithStock(QZStockItem::itemWithCode("00700.HK", "腾讯控股", "10000"), false);
    const int reloads = table.reloadCount();
    // profileSetAction() runs the dialog modally and does not return until it closes, so the steps
    // are queued first and run inside that loop. They must end by closing the window, or the test
    // would hang there.
    QTimer::singleShot(0, &table, [&] {
        QZStckInfoConfigTable *editor = table.sortingVC()->stortVC();
        ASSERT_EQ(editor->dataType(), "10000");
        ASSERT_FALSE(editor->lists().rightTableArray().isEmpty());
        while (!editor->lists().rightTableArray().isEmpty()) {
            // Removing a field rebuilds the list, so the first cell is looked up anew on each
            // pass. The loop ends because each click takes one field away.
            editor->rightCells().first()->button()->click();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
        // While the window is still open the stored entry really is empty; the defaults come back
        // on closing, as the checks after the modal run show.
        EXPECT_TRUE(stored.value("10000").toList().isEmpty());
        // The close button of the window.
        table.sortingWindow()->window()->close();
    });
    table.profileSetAction();
    EXPECT_FALSE(table.sortingWindow()->window()->isVisible());
    EXPECT_GT(table.reloadCount(), reloads);
    EXPECT_EQ(int(table.datas().size()), int(defaults("10000").size()));
    // The defaults are written back to the store, not just shown in the table.
    EXPECT_EQ(ids(stored.value("10000")), defaults("10000"));
}

TEST_F(StckInfoConfigTest, EscapeAndTheShellsEscBothEndTheModalRunAndRedrawTheTable)
{
    QZStockBaseInfoVC table(tableServices());
    table.refreshWithStock(QZStockItem::itemWithCode("AAPL", "苹果", "20000"), false);
    int reloads = table.reloadCount();
    // Esc in the dialog itself.
    QTimer::singleShot(0, &table, [&] {
        QDialog *dialog = table.sortingWindow()->window();
        ASSERT_TRUE(dialog->isVisible());
        // While open, the window has to be the top entry of the shared stack, since the shell's
        // Esc acts on whatever is on top.
        const auto top = QZStackArea::shareStackManager()->getTop();
        ASSERT_TRUE(top);
        EXPECT_EQ(top->object, dialog);
        EXPECT_EQ(top->firstLevelMenu, "-1");
        EXPECT_EQ(table.sortingVC()->selectedSegment(), 1);
        QTest::keyClick(dialog, Qt::Key_Escape);
    });
    table.profileSetAction();
    EXPECT_GT(table.reloadCount(), reloads);
    // Closing by Esc must take the window's entry off the stack, or the shell's next Esc would
    // meet a window already closed. Another entry or an empty stack is fine.
    const auto afterEsc = QZStackArea::shareStackManager()->getTop();
    EXPECT_TRUE(!afterEsc || afterEsc->object != table.sortingWindow()->window());
    // The shell's Esc: it pops the window's entry and closes it.
    reloads = table.reloadCount();
    QTimer::singleShot(0, &table, [&] {
        // The entry is already off the stack when the window closes here, the reverse of the first
        // run; the modal run still has to end and the table still has to reload.
        const auto entry = QZStackArea::shareStackManager()->pop();
        ASSERT_TRUE(entry);
        qobject_cast<QWidget *>(entry->object.data())->close();
    });
    table.profileSetAction();
    EXPECT_GT(table.reloadCount(), reloads);
}

TEST_F(StckInfoConfigTest, TheHostWindowsTitle)
{
    // The last argument picks the title: true gives the fixed text below, false the class's own
    // title. The rectangle gives the window its size.
    QZStckInfoConfigWin custom("QZStckInfoConfigWin", QRect(0, 0, 300, 200), true);
    EXPECT_EQ(custom.window()->windowTitle(), "自定义常用数量");
    EXPECT_EQ(custom.window()->size(), QSize(300, 200));
    QZStckInfoConfigWin plain("QZStckInfoConfigWin", QRect(0, 0, 460, 340), false);
    EXPECT_EQ(plain.window()->windowTitle(), QString::fromUtf8(QZStckInfoConfigWin::kOwnTitle));
}

TEST_F(StckInfoConfigTest, TheDelayedQuoteNoticeClosesWithItsOkButton)
{
    QZDelayMarketWin notice;
    notice.showWindow();
    // showWindow() returns at once, unlike the modal dialog above, so the test can wait until the
    // window is on screen and then click directly.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(notice.window()));
    EXPECT_EQ(notice.tipLabelVC()->size(), QSize(500, 200));
    EXPECT_FALSE(notice.tipLabelVC()->contentLabel()->text().isEmpty());
    QTest::mouseClick(notice.tipLabelVC()->okBtn(), Qt::LeftButton);
    EXPECT_FALSE(notice.window()->isVisible());
}

} // namespace stck_info_config_vc_test
