// The shortcuts, Esc, the watchlist commands and the sections window, driven
// by real key presses into the controller with recording screens.

#include "tests/support/QZWatchlistSeed.h"
#include "protocol/QZSocketNotifyCenter.h"
#include "tests/shell/mainwindow/QZMainWindowKeysFakes.h"

#include "common/CommonTools.h"
#include "common/QZMainWindowHook.h"
#include "quote/floating/QZAppMiniWC.h"
#include "quote/floating/QZListWinWC.h"
#include "session/member/QZOptionalStocksManager.h"
#include "shell/QZShortcutKeyWC.h"
#include "shell/QZSideBarVC.h"
#include "uikit/search/SearchView.h"
#include "uikit/views/TextFiledCursorSet.h"
#include "uikit/views/FloatingWindow.h"
#include "watchlist/QZOptionalGroupOperateVC.h"
#include "watchlist/QZOptionalGroupWindow.h"

#include <QCheckBox>
#include <QDialog>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using qz::test::KeysDetailVC;
using qz::test::KeysMarketVC;
using qz::test::MainWindowLog;
using qz::test::RecordingGroupVC;
using qz::test::RecordingSectionVC;

constexpr Qt::KeyboardModifiers kKeysCtrl = Qt::ControlModifier;

// Fixture that sends key presses into real, active windows and compares what the recording screens
// noted. What a key does depends on the focused widget, the current module, the selected stock and
// the open windows, so tests set these up before pressing.
class QZMainWindowCtrKeysTest : public qz::test::MainWindowCtrFixture
{
protected:
    void SetUp() override
    {
        MainWindowCtrFixture::SetUp();
        // Deletes the Users folder under the application support path from disk, so nothing saved
        // by an earlier run can colour the watchlist or group checks.
        QDir(QDir(CommonTools::applicationSupportPath()).filePath(QStringLiteral("Users")))
            .removeRecursively();
        // The user model is shared by the whole process. The member number is set before the
        // controller is built and blanked again in TearDown.
        UserModel::currentUser()->setQzNo(QStringLiteral("80028"));
        qzForgetWatchlist();
        QZStackArea::shareStackManager()->setStackArray({});

        auto modules = recordingModules();
        MainWindowLog *log = &m_log;
        modules.makeMarketVC = [log] {
            ++log->markets;
            return std::make_unique<KeysMarketVC>(log);
        };
        // Captures the fixture itself because the screen gets the address of m_drawEditorOpen. A
        // test can thus open or close the drawing editor after the screen was made.
        modules.makeStockDetailVC = [this, log](const QZStockItem &stock) {
            ++log->details;
            return std::make_unique<KeysDetailVC>(stock, log, &m_drawEditorOpen);
        };
        modules.makeSpecifiedSectionVC = [log] {
            return std::make_unique<RecordingSectionVC>(log);
        };
        // The operation type reaches the recorder and appears as the first number in its log line:
        // "group(0,...)" for adding and "group(1,...)" for removing.
        modules.makeOptionalGroupOperateVC = [log](qint64 type) {
            return std::make_unique<RecordingGroupVC>(type, log);
        };
        // A returning member: the build reads the watchlist's system groups.
        setPreference(false, QZMainWindowCtr::kIsFirstLoginKey);
        m_ctr = std::make_unique<QZMainWindowCtr>(modules, nullptr);
        m_ctr->setUpMainWindow();
        activateMain();
        // Building and activating record calls of their own; dropping them lets tests compare
        // against exact lists.
        m_log.take();
    }

    // The controller goes first, because its screens point at m_log and m_drawEditorOpen and its
    // windows may still be on the stack. After that the shared state is reset, and the base
    // teardown runs last, the reverse of SetUp.
    void TearDown() override
    {
        m_ctr.reset();
        QZStackArea::shareStackManager()->setStackArray({});
        qzForgetWatchlist();
        UserModel::currentUser()->setQzNo(QString());
        MainWindowCtrFixture::TearDown();
    }

    // Window activation is asynchronous, so this waits for it before setting the focus. Focusing
    // the window itself takes the focus off any text field, where keys would count as typing.
    // GoogleTest's ASSERT macros need a function returning void; a failure here leaves this
    // helper, not the calling test.
    void activateMain()
    {
        m_ctr->window()->show();
        m_ctr->window()->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(m_ctr->window()));
        m_ctr->window()->setFocus();
    }

    // Sends the key to the native window, so Qt routes it through shortcuts and the focused widget
    // as it would a real press. The target has to be a top-level window that was already shown,
    // because windowHandle() is null otherwise.
    void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier,
               QWidget *target = nullptr)
    {
        QTest::keyClick((target ? target : m_ctr->window())->windowHandle(), key, modifiers);
    }

    static QZOptionalStocksManager *watchlist()
    {
        return UserModel::currentUser()->optionalStocksManager();
    }

    // Null until a group dialog was first asked for, which is why tests assert on it before
    // looking inside.
    QWidget *groupWindow() const
    {
        return m_ctr->optionalGroupWindow() ? m_ctr->optionalGroupWindow()->window() : nullptr;
    }

    // Looks a control up by object name and type. The result is null when there is no dialog yet,
    // or when the name belongs to another type of widget.
    template <typename T> T *inGroupWindow(const char *name) const
    {
        return groupWindow() ? groupWindow()->findChild<T *>(QLatin1String(name)) : nullptr;
    }

    static QZStackArea *navigation() { return QZStackArea::shareStackManager(); }

    // The three texts are the entry's menu levels. The first one picks the module that Esc goes
    // back to, and "-1" is what the tests pass for a level that is not set.
    static qz::QZStackEntry moduleEntry(QObject *view, const char *first, const char *second,
                                        const char *third)
    {
        return qz::QZStackEntry{view, QLatin1String(first), QLatin1String(second),
                                QLatin1String(third)};
    }

    // Read by the detail screens through a pointer, so a change takes effect on the next key press
    // without rebuilding anything.
    bool m_drawEditorOpen = false;
};

TEST_F(QZMainWindowCtrKeysTest, CtrlAInAFieldDoesNothingWhileCtrlRStillOpensTheSections)
{
    // With a stock selected, Ctrl+A outside a field would open the group dialog. Its absence below
    // is therefore due to the focused field.
    m_ctr->setCurrentSelectedStockItem(hkStock());
    auto *field = new QLineEdit(m_ctr->contentBgView());
    field->setObjectName(QStringLiteral("editedField"));
    field->show();
    field->setFocus();

    press(Qt::Key_A, kKeysCtrl);
    EXPECT_EQ(m_ctr->optionalGroupWindow(), nullptr) << "Ctrl+A is the field's select-all";

    press(Qt::Key_R, kKeysCtrl);
    ASSERT_NE(m_ctr->specWindow(), nullptr);
    QDialog *sections = m_ctr->specWindow()->window();
    EXPECT_TRUE(sections->isVisible());
    EXPECT_EQ(sections->size(), QSize(370, 304));
    EXPECT_TRUE(m_ctr->childWindows().contains(sections));
    ASSERT_TRUE(navigation()->getTop());
    EXPECT_EQ(navigation()->getTop()->object, sections);
    EXPECT_EQ(m_ctr->specWindow()->contentView(), m_ctr->specVC()->view());
    EXPECT_EQ(m_log.take(), QStringList{"sections.request(00700.HK)"});

    // Again from the sections window: the same window, one stack entry.
    press(Qt::Key_R, kKeysCtrl, sections);
    // The second press asks for the sections again but must not push the window again, or closing
    // it would take two presses of Esc.
    EXPECT_EQ(navigation()->stackArray().size(), 1);
    EXPECT_EQ(m_log.take(), QStringList{"sections.request(00700.HK)"});
    // Deleted here rather than left to its parent, so no focused field lingers into the teardown.
    delete field;
}

// A rename box or the alert window: a field in a window of its own, over
// the main window's list with a selected row.
TEST_F(QZMainWindowCtrKeysTest, KeysAFieldInAnotherWindowEditsWithStayTheFields)
{
    m_ctr->setCurrentSelectedStockItem(hkStock());
    QDialog box;
    auto *field = new QLineEdit(QStringLiteral("腾讯控股"), &box);
    box.setModal(true);
    box.show();
    // Both activation and focus can take a while to arrive, so they are requested again on each
    // poll, for up to five seconds, until the field really has the focus.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            box.activateWindow();
            field->setFocus();
            return QApplication::focusWidget() == field;
        },
        5000));

    for (const Qt::Key key : {Qt::Key_A, Qt::Key_D}) {
        press(key, kKeysCtrl, &box);
        EXPECT_EQ(m_ctr->optionalGroupWindow(), nullptr)
            << "Ctrl+" << char(key) << " is the field's";
    }
    // Proves that the keys arrive in the field and are not just swallowed: Ctrl+A selects its
    // text, and Delete then empties it while the main window's delete command stays quiet.
    press(Qt::Key_A, kKeysCtrl, &box);
    EXPECT_EQ(field->selectedText(), QStringLiteral("腾讯控股"));
    press(Qt::Key_Delete, Qt::NoModifier, &box);
    EXPECT_EQ(field->text(), QString());
    EXPECT_EQ(m_ctr->optionalGroupWindow(), nullptr);
    // A key no field uses still reaches the main window's table.
    press(Qt::Key_R, kKeysCtrl, &box);
    // Ctrl+R gets through even though the dialog is modal and its field has the focus.
    EXPECT_NE(m_ctr->specWindow(), nullptr);
}

TEST_F(QZMainWindowCtrKeysTest, CAndVReachTheTradingPageOnlyOutsideTextFields)
{
    m_ctr->swithToModule(QZMainWindowCtr::kTradeModule, std::nullopt);
    m_log.take();
    // Takes the focus off any field, since with a field focused the same keys would be typing.
    m_ctr->window()->setFocus();
    press(Qt::Key_C);
    press(Qt::Key_V, kKeysCtrl);
    // The page receives bare letters: plain C arrives as "c" and Ctrl+V as "v". On the stock
    // module the same Ctrl+V goes to the detail page instead.
    EXPECT_EQ(m_log.take(), (QStringList{"trade.key(c)", "trade.key(v)"}));
    // Typed into a field they are the field's own.
    auto *field = new QLineEdit(m_ctr->contentBgView());
    field->show();
    field->setFocus();
    press(Qt::Key_C);
    press(Qt::Key_V, kKeysCtrl);
    // Filtered rather than compared as a whole, so that other calls in the log do not matter here.
    EXPECT_TRUE(m_log.take().filter("trade.key").isEmpty());
    delete field;
    // On another module c types into the stock search as before.
    m_ctr->swithToModule(QZMainWindowCtr::kMarketModule, std::nullopt);
    m_ctr->window()->setFocus();
    m_log.take();
    press(Qt::Key_C);
    EXPECT_TRUE(m_log.take().filter("trade.key").isEmpty());
    EXPECT_EQ(QApplication::focusWidget(), m_ctr->searchView()->searchFiled());
}

TEST_F(QZMainWindowCtrKeysTest, TheSectionsWindowNeedsAValidStockAndOpensFromTheHook)
{
    QZMainWindowHook::holdControlR();
    ASSERT_NE(m_ctr->specWindow(), nullptr) << "made on first use";
    // Without a stock the hook still makes the window, but neither shows it nor pushes it, so Esc
    // finds nothing to close.
    EXPECT_FALSE(m_ctr->specWindow()->window()->isVisible()) << "no stock selected";
    EXPECT_TRUE(navigation()->isNilStack());

    m_ctr->setCurrentSelectedStockItem(hkStock());
    QZMainWindowHook::holdControlR();
    EXPECT_TRUE(m_ctr->specWindow()->window()->isVisible());
    EXPECT_EQ(m_log.take(), QStringList{"sections.request(00700.HK)"});
}

TEST_F(QZMainWindowCtrKeysTest, TheGroupConfirmationAddsAndRemovesTheStock)
{
    m_ctr->setCurrentSelectedStockItem(hkStock());
    // Removal depends on the watchlist and not just on the selection, so Backspace makes no dialog
    // for a stock that is not in it.
    press(Qt::Key_Backspace);
    EXPECT_EQ(m_ctr->optionalGroupWindow(), nullptr) << "the stock is not in the watchlist";

    press(Qt::Key_A, kKeysCtrl);
    ASSERT_NE(groupWindow(), nullptr);
    EXPECT_TRUE(groupWindow()->isVisible());
    EXPECT_TRUE(m_ctr->childWindows().contains(groupWindow()));
    // Type 0 asks for adding. The default entry is ticked in advance, so pressing OK straight away
    // adds the stock to the watchlist.
    EXPECT_EQ(m_log.take(), QStringList{"group(0,00700.HK)"});
    ASSERT_NE(inGroupWindow<QLabel>("descLabel"), nullptr);
    EXPECT_EQ(inGroupWindow<QLabel>("descLabel")->text(), "请选择添加的分组：");
    ASSERT_NE(inGroupWindow<QCheckBox>("groupCheckBox0"), nullptr);
    EXPECT_EQ(inGroupWindow<QCheckBox>("groupCheckBox0")->text(), "添加自选");
    EXPECT_TRUE(inGroupWindow<QCheckBox>("groupCheckBox0")->isChecked());

    QTest::mouseClick(inGroupWindow<QPushButton>("cancelBtn"), Qt::LeftButton);
    EXPECT_FALSE(groupWindow()->isVisible());
    EXPECT_FALSE(watchlist()->codeIsExist(QStringLiteral("00700.HK"))) << "cancelled";

    press(Qt::Key_A, kKeysCtrl);
    ASSERT_TRUE(groupWindow()->isVisible());
    QTest::mouseClick(inGroupWindow<QPushButton>("okBtn"), Qt::LeftButton);
    EXPECT_TRUE(groupWindow()->isVisible()) << "open until the server took the change";
    // Plays the server's part. Pressing OK only sends the change off, and this notification is
    // what closes the dialog.
    QZSocketNotifyCenter::defaultCenter()->postNotificationName(
        QLatin1String(QZOptionalStocksManager::kAddStockToGroupSuccess));
    EXPECT_FALSE(groupWindow()->isVisible());
    // The posted notification just reports success and puts no stock in the list, so the watchlist
    // is seeded by hand before the removal half.
    qzSeedWatchlist({hkStock()});

    // The dialog held the activation, so the main window has to be active again for Backspace to
    // count as its command.
    activateMain();
    m_log.take();
    press(Qt::Key_Backspace);
    ASSERT_TRUE(groupWindow()->isVisible());
    // The same dialog window now serves type 1, and its heading and default entry change from
    // adding to removing.
    EXPECT_EQ(m_log.take(), QStringList{"group(1,00700.HK)"});
    EXPECT_EQ(inGroupWindow<QLabel>("descLabel")->text(), "请选择删除的分组：");
    EXPECT_EQ(inGroupWindow<QCheckBox>("groupCheckBox0")->text(), "删除自选");
}

TEST_F(QZMainWindowCtrKeysTest, TheChartsAddToGroupOpensItsOwnDialogThatAddsTheStock)
{
    // The chart's "添加分组" asks through the hook with its own type.
    QZMainWindowHook::popOptionalGroupWindowWithStock(hkStock(), QZOptionalGroupOperateVC::kChartAdd);
    ASSERT_NE(groupWindow(), nullptr);
    EXPECT_TRUE(groupWindow()->isVisible());
    ASSERT_NE(inGroupWindow<QLabel>("descLabel"), nullptr);
    // The chart's own type differs from the Ctrl+A one but shows the same texts, so a change to
    // the adding texts has to cover both types.
    EXPECT_EQ(inGroupWindow<QLabel>("descLabel")->text(), "请选择添加的分组：");
    ASSERT_NE(inGroupWindow<QCheckBox>("groupCheckBox0"), nullptr);
    EXPECT_EQ(inGroupWindow<QCheckBox>("groupCheckBox0")->text(), "添加自选");
}

TEST_F(QZMainWindowCtrKeysTest, AListsMoveChoiceOpensTheMoveDialogWithItsRows)
{
    // The rows come from the caller, and the closing false leaves a row unticked. Boxes are
    // numbered in row order, so "银行" is groupCheckBox0 and "短线" is groupCheckBox1. No selected
    // stock is needed, since the hook is given one.
    QZMainWindowHook::popOptionalGroupWindowWithRows(hkStock(), QZOptionalGroupOperateVC::kMove,
                                                     {{"银行", "22", "7", false}, {"短线", "23", "8", false}},
                                                     QStringLiteral("21"));
    ASSERT_NE(groupWindow(), nullptr);
    EXPECT_TRUE(groupWindow()->isVisible());
    EXPECT_EQ(inGroupWindow<QLabel>("descLabel")->text(), "请选择移动的分组：");
    ASSERT_NE(inGroupWindow<QCheckBox>("groupCheckBox1"), nullptr);
    EXPECT_EQ(inGroupWindow<QCheckBox>("groupCheckBox1")->text(), "短线");
    EXPECT_FALSE(inGroupWindow<QCheckBox>("groupCheckBox0")->isChecked());
    EXPECT_EQ(inGroupWindow<QPushButton>("addNewGroupBtn")->isVisibleTo(groupWindow()), true);
}

TEST_F(QZMainWindowCtrKeysTest, DeleteWhileTheDrawingEditorIsOpenDoesNothing)
{
    // The stock is both seeded and selected, so any of the three delete keys would open the dialog
    // if the editor were closed.
    qzSeedWatchlist({hkStock()});
    m_ctr->setCurrentSelectedStockItem(hkStock());
    m_drawEditorOpen = true;
    press(Qt::Key_Backspace);
    press(Qt::Key_Delete);
    press(Qt::Key_D, kKeysCtrl);
    EXPECT_EQ(m_ctr->optionalGroupWindow(), nullptr);

    m_drawEditorOpen = false;
    press(Qt::Key_Delete);
    // The log has not been emptied since SetUp, so this single entry also shows that the three
    // blocked presses recorded nothing.
    EXPECT_EQ(m_log.take(), QStringList{"group(1,00700.HK)"});
}

TEST_F(QZMainWindowCtrKeysTest, BackspaceWhileTheDownloadPromptIsShownDoesNothing)
{
    qzSeedWatchlist({hkStock()});
    m_ctr->setCurrentSelectedStockItem(hkStock());
    QMessageBox *prompt = m_ctr->alertView();
    ASSERT_NE(prompt, nullptr);
    // Shown without its modal session, so only its visibility stops the key.
    prompt->setWindowModality(Qt::NonModal);
    prompt->show();
    // Showing the prompt may take the activation away. Making the main window active again ensures
    // that the key gets there and is turned down because the prompt is visible.
    activateMain();
    press(Qt::Key_Backspace);
    EXPECT_EQ(m_ctr->optionalGroupWindow(), nullptr);

    prompt->hide();
    press(Qt::Key_Backspace);
    EXPECT_EQ(m_log.take(), QStringList{"group(1,00700.HK)"});
}

TEST_F(QZMainWindowCtrKeysTest, CtrlLShowsThenClosesTheListWindowAndCtrlMTheMiniWindow)
{
    press(Qt::Key_L, kKeysCtrl);
    ASSERT_NE(m_ctr->listWC(), nullptr);
    QWidget *list = m_ctr->listWC()->window();
    EXPECT_TRUE(list->isVisible());
    // Pressed in the list window itself: the shortcuts have to work from the floating windows too,
    // as these are the active ones once opened.
    press(Qt::Key_L, kKeysCtrl, list);
    EXPECT_FALSE(list->isVisible());

    press(Qt::Key_L, kKeysCtrl);
    ASSERT_TRUE(list->isVisible());
    // Ctrl+M closes the list window and shows the mini window; again, closes it.
    press(Qt::Key_M, kKeysCtrl, list);
    ASSERT_NE(m_ctr->miniWC(), nullptr);
    QWidget *mini = m_ctr->miniWC()->window();
    EXPECT_FALSE(list->isVisible());
    EXPECT_TRUE(mini->isVisible());
    // Ctrl+Return counts as Ctrl+M here. In ASCII both stand for character 13, the carriage
    // return, so a Ctrl+M press can arrive in this form.
    press(Qt::Key_Return, kKeysCtrl, mini);
    EXPECT_FALSE(mini->isVisible());
}

TEST_F(QZMainWindowCtrKeysTest, TheDetailPagesHotKeysOnTheStockModuleAndF6)
{
    // These keys go to the detail page just on the stock module, and that module opens only with a
    // stock.
    m_ctr->swithToModule(QZMainWindowCtr::kStockModule, hkStock());
    struct Case
    {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        const char *call;
    };
    const Case cases[] = {
        {Qt::Key_F5, Qt::NoModifier, "detail.f5"},
        {Qt::Key_Return, Qt::NoModifier, "detail.enter"},
        {Qt::Key_B, kKeysCtrl, "detail.ctrB"},
        {Qt::Key_V, kKeysCtrl, "detail.ctrA"},
        {Qt::Key_F12, Qt::NoModifier, "detail.f12(none)"},
    };
    for (const Case &c : cases) {
        // Focus and log are reset for each row, so one key's effect cannot leak into the next
        // comparison.
        m_ctr->window()->setFocus();
        m_log.take();
        press(c.key, c.modifiers);
        EXPECT_EQ(m_log.take(), QStringList{QLatin1String(c.call)}) << c.call;
    }

    press(Qt::Key_F6);
    EXPECT_EQ(m_ctr->currentTabType(), QZMainWindowCtr::kMarketModule);
    EXPECT_EQ(m_ctr->sideBarVc()->selectedIndex(), 0);
    // Leaving the stock module records calls of its own, so the jump is looked for among them
    // instead of expecting it alone.
    const QStringList calls = m_log.take();
    EXPECT_TRUE(calls.contains("market.jump(0,11,none)")) << calls.join(u' ').toStdString();
}

TEST_F(QZMainWindowCtrKeysTest, F7DoesNothing)
{
    m_ctr->swithToModule(QZMainWindowCtr::kStockModule, hkStock());
    // Gives the stack an entry that a key with a navigation effect could act on, so an unchanged
    // size means something.
    navigation()->push(moduleEntry(m_ctr->marketVc()->view(), "0", "1", "8"));
    m_ctr->window()->setFocus();
    m_log.take();
    const auto entries = navigation()->stackArray().size();
    for (Qt::Key key : {Qt::Key_F7, Qt::Key_F8, Qt::Key_F9, Qt::Key_F11})
        press(key);
    EXPECT_TRUE(m_log.take().isEmpty());
    EXPECT_EQ(navigation()->stackArray().size(), entries);
    EXPECT_EQ(m_ctr->currentTabType(), QZMainWindowCtr::kStockModule);
    EXPECT_TRUE(m_ctr->childWindows().isEmpty());
}

TEST_F(QZMainWindowCtrKeysTest, CtrlShiftWClosesTheKeyWindowOnce)
{
    auto older = std::make_unique<QWidget>();
    older->setObjectName(QStringLiteral("olderWindow"));
    auto keyWindow = std::make_unique<QWidget>();
    keyWindow->setObjectName(QStringLiteral("keyWindow"));
    for (QWidget *window : {older.get(), keyWindow.get()}) {
        window->resize(200, 120);
        m_ctr->addChildWindow(window);
        window->show();
    }
    // Both windows belong to the controller, and the active one is what the shortcut picks. The
    // wait matters, because pressing before the activation settled could hit another window.
    keyWindow->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(keyWindow.get()));

    press(Qt::Key_W, kKeysCtrl | Qt::ShiftModifier, keyWindow.get());
    EXPECT_FALSE(keyWindow->isVisible());
    EXPECT_TRUE(older->isVisible());
    EXPECT_TRUE(m_ctr->window()->isVisible());
    // The closed window also leaves the controller's list, while the older one stays in it: one
    // press closes one window.
    EXPECT_EQ(m_ctr->childWindows(), QList<QWidget *>{older.get()});
}

TEST_F(QZMainWindowCtrKeysTest, EscClosesTheWindowOnTopAndASecondEscActsOnTheEntryBelow)
{
    // Pushed first, so it lies below the web window. Esc works from the top down, one entry for
    // each press.
    navigation()->push(moduleEntry(m_ctr->marketVc()->view(), "0", "1", "8"));
    auto web = std::make_unique<QWidget>();
    web->setObjectName(QStringLiteral("webWindow"));
    web->show();
    navigation()->pushWindow(web.get());
    TextFiledCursorSet *field = m_ctr->searchView()->searchFiled();
    field->setText(QStringLiteral("old"));
    m_ctr->window()->setFocus();

    press(Qt::Key_Escape);
    EXPECT_FALSE(web->isVisible());
    EXPECT_TRUE(m_log.take().isEmpty());
    // Other keys pressed outside a field can start a search, so Esc has to be kept away from the
    // box: its text stays and it gains no focus.
    EXPECT_EQ(field->text(), "old") << "Esc is no typing for the search box";
    EXPECT_FALSE(field->hasFocus());

    press(Qt::Key_Escape);
    // The entry's levels "1" and "8" arrive as escBack(1,9), so the last level is passed on one
    // higher than it was pushed.
    EXPECT_EQ(m_log.take(), QStringList{"market.escBack(1,9)"});
    EXPECT_TRUE(navigation()->isNilStack());
    press(Qt::Key_Escape);
    EXPECT_TRUE(m_log.take().isEmpty());
}

TEST_F(QZMainWindowCtrKeysTest, AnEntryOnFirstLevelZeroAndSecondZeroIsOnlyPopped)
{
    m_ctr->swithToModule(QZMainWindowCtr::kTradeModule, std::nullopt);
    // Below it, the market's own entry from the switch.
    const auto entries = navigation()->stackArray().size();
    navigation()->push(moduleEntry(m_ctr->marketVc()->view(), "0", "0", "-1"));
    m_ctr->window()->setFocus();
    m_log.take();
    press(Qt::Key_Escape);
    // The count is back to what it was before the push. The entry underneath must not be acted on
    // by the same press, so the trading module stays.
    EXPECT_EQ(navigation()->stackArray().size(), entries);
    EXPECT_TRUE(m_log.take().isEmpty());
    EXPECT_EQ(m_ctr->currentTabType(), QZMainWindowCtr::kTradeModule);
}

TEST_F(QZMainWindowCtrKeysTest, EscOnAModuleEntryShowsThatModule)
{
    // A first level to return to, the module Esc is pressed on, and the module expected
    // afterwards. "0" leads to the market and "3" to trading, while "7" belongs to no module and
    // changes nothing.
    struct Case
    {
        const char *first;
        const char *second;
        qint64 from;
        qint64 to;
    };
    const Case cases[] = {
        {"0", "-1", QZMainWindowCtr::kTradeModule, QZMainWindowCtr::kMarketModule},
        // The stock module opens only with a stock: nothing.
        {"1", "-1", QZMainWindowCtr::kMarketModule, QZMainWindowCtr::kMarketModule},
        {"3", "-1", QZMainWindowCtr::kMarketModule, QZMainWindowCtr::kTradeModule},
        {"7", "-1", QZMainWindowCtr::kMarketModule, QZMainWindowCtr::kMarketModule},
    };
    for (const Case &c : cases) {
        m_ctr->swithToModule(c.from, std::nullopt);
        // Switching modules pushes an entry itself, so the stack is emptied to leave just the one
        // pushed below.
        while (navigation()->pop()) {
        }
        // A detached view is a top-level widget: still a module entry.
        QWidget detachedView;
        navigation()->push(moduleEntry(&detachedView, c.first, c.second, "-1"));
        m_ctr->window()->setFocus();
        press(Qt::Key_Escape);
        EXPECT_EQ(m_ctr->currentTabType(), c.to) << c.first;
        // The module left is what the next Esc comes back to.
        const std::optional<qz::QZStackEntry> left = navigation()->getTop();
        // Where no module opens, the entry is still used up and the stack ends empty. After a real
        // switch the top entry carries the number of the module just left, so pressing Esc again
        // would go back there.
        if (c.to == c.from)
            EXPECT_FALSE(left) << c.first;
        else
            EXPECT_TRUE(left && left->firstLevelMenu == QString::number(c.from)) << c.first;
    }
}

TEST_F(QZMainWindowCtrKeysTest, ASectionDoubleClickOpensItsMarketList)
{
    const auto section = [](const char *code, const char *dataType) {
        return QZStockItem::itemWithCode(QLatin1String(code), QStringLiteral("板块"),
                                         QLatin1String(dataType));
    };
    // The handler can be fetched and called without opening the sections window first.
    const QZSpecifiedSectionVC::DoubleClickBlock doubleClick = m_ctr->specVC()->doubleClickBlock();
    ASSERT_TRUE(doubleClick);
    doubleClick(section("BK1001", "hk1"));
    // The section's data type picks the list: "hk1" opens (1,8) and "hs2" (3,7), while an unknown
    // type falls back to (0,0).
    EXPECT_EQ(m_log.take(), QStringList{"market.jump(1,8,BK1001)"});
    doubleClick(section("BK1002", "other"));
    EXPECT_EQ(m_log.take(), QStringList{"market.jump(0,0,BK1002)"});

    // From the stock module: the market tab first.
    m_ctr->swithToModule(QZMainWindowCtr::kStockModule, hkStock());
    m_log.take();
    doubleClick(section("BK2001", "hs2"));
    EXPECT_EQ(m_ctr->currentTabType(), QZMainWindowCtr::kMarketModule);
    const QStringList calls = m_log.take();
    ASSERT_FALSE(calls.isEmpty());
    // The last call is the one to check, because the switch to the market tab records its own
    // calls and the jump must come after it.
    EXPECT_EQ(calls.last(), "market.jump(3,7,BK2001)");

    m_ctr->swithToModule(QZMainWindowCtr::kTradeModule, std::nullopt);
    m_log.take();
    doubleClick(section("BK3001", "us1"));
    // Even with "us1" as the type the trading module stays put: sections open just from the market
    // and stock modules.
    EXPECT_TRUE(m_log.take().isEmpty()) << "other modules do nothing";
}

} // namespace
