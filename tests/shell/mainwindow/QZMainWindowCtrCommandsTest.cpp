// The main window's application menu, its account web pages (end to end
// against the sandbox broker for a signed-in member), the skin menu, the
// announcement web window, the disclaimer window and the closing of the main
// window's child windows.

#include "tests/shell/mainwindow/QZMainWindowCommandsFakes.h"
#include "tests/shell/mainwindow/QZMainWindowCtrTestFixture.h"
#include "tests/support/QZBoundedExec.h"
#include "tests/support/QZQuitCounter.h"

#include "shell/QZMessageWC.h"
#include "shell/QZStatusBarView.h"

#include "common/QZAppSettings.h"
#include "platform/QZVirtualTime.h"
#include "protocol/QZSocketManager.h"
#include "sandbox/SandboxHttpServer.h"
#include "sandbox/SandboxMembers.h"
#include "sandbox/SandboxWebRoutes.h"
#include "session/config/QZClientConfig.h"
#include "session/http/QZRequestManager.h"
#include "shell/mainwindow/QZDisclaimertWinCtrl.h"
#include "tests/support/SandboxBrokerFixture.h"
#include "uikit/web/WebJumpTools.h"

#include <QAction>
#include <QDesktopServices>
#include <QDialog>
#include <QFile>
#include <QKeySequence>
#include <QLayout>
#include <QMenuBar>
#include <QMessageBox>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QScreen>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QTimer>
#include <QUrlQuery>
#include <QWindow>

using qz::test::CommandsLog;
using MenuWebPage = QZMainWindowCtr::MenuWebPage;

namespace {

// Upper limit in milliseconds for one wait on the sandbox. The waits end as soon as their
// condition holds, so a passing run does not spend it.
constexpr int kCommandsWaitMs = 20000;

// What the default browser was asked to open.
class CommandsBrowser : public QObject
{
    Q_OBJECT

public:
    // file and javascript are listed so that an address of that kind, if opened, lands in the list
    // below. Without a handler it would go to the desktop, and the tests that expect nothing
    // opened could not notice.
    static constexpr const char *kSchemes[] = {"http", "https", "file", "javascript"};

    CommandsBrowser()
    {
        // Qt keeps URL handlers per scheme for the whole process and calls the slot by its name,
        // so renaming open() means changing this string too.
        for (const char *scheme : kSchemes)
            QDesktopServices::setUrlHandler(QLatin1String(scheme), this, "open");
    }
    ~CommandsBrowser() override
    {
        // Left in place, the handlers would still refer to this object after it is gone.
        for (const char *scheme : kSchemes)
            QDesktopServices::unsetUrlHandler(QLatin1String(scheme));
    }

    // In the order of the calls. Tests with several rounds clear it before each trigger.
    QList<QUrl> opened;

public Q_SLOTS:
    void open(const QUrl &url) { opened.append(url); }
};

class MainWindowCommandsTest : public qz::test::MainWindowCtrFixture
{
protected:
    void SetUp() override
    {
        MainWindowCtrFixture::SetUp();
        ASSERT_TRUE(m_settingsDir.isValid());
        // The stack manager is shared between tests. It starts empty so that a test can expect an
        // exact number of entries.
        QZStackArea::shareStackManager()->setStackArray({});
        // The copy has to be taken before the next line blanks the shared addresses; TearDown
        // writes it back.
        m_savedUrls = QZClientConfig::shareClientConfig()->urls();
        QZClientConfig::shareClientConfig()->urls() = H5UrlsItem();
        writeSettings(QStringLiteral("http://127.0.0.1:18080"));
    }

    void TearDown() override
    {
        // The base drops the controller first, so the shared state below is reset when no
        // controller is left to use it.
        MainWindowCtrFixture::TearDown();
        QZStackArea::shareStackManager()->setStackArray({});
        QZClientConfig::shareClientConfig()->urls() = m_savedUrls;
        UserModel::currentUser()->setSid(QString());
        QZRequestManager::clearHTTPCookie();
        QZAppSettings::setUserFilePathForTesting(QString());
    }

    void writeSettings(const QString &host)
    {
        const QString path = m_settingsDir.filePath(QStringLiteral("settings.ini"));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(QStringLiteral("[http]\nserviceHost=%1\nquoteHost=%1\nwebHost=%1/\n").arg(host).toUtf8());
        file.close();
        // Set after close(), when the whole text is on disk. If the file cannot be opened, the
        // ASSERT returns early and the settings path stays as it was.
        QZAppSettings::setUserFilePathForTesting(path);
    }

    // Has to run before menuItem() or openMenu(), which use m_ctr without a check. The fixture
    // keeps ownership; the returned pointer is for the test's convenience.
    QZMainWindowCtr *commandsController()
    {
        auto modules = recordingModules();
        qz::test::installCommandsFakes(modules, &m_commandsLog);
        m_ctr = std::make_unique<QZMainWindowCtr>(modules, nullptr);
        // Takes the place of running the message box, which would wait for a user. Each prompt is
        // kept as "text|informative text", and m_confirm is the answer given.
        m_ctr->setModalAlertRunner([this](QMessageBox *alert) {
            m_prompts << alert->text() + QLatin1Char('|') + alert->informativeText();
            return m_confirm;
        });
        return m_ctr.get();
    }

    QAction *menuItem(const char *objectName) const
    {
        // Finds the action by object name, not by its visible text. An unknown name gives null.
        return m_ctr->winMenuMain()->findChild<QAction *>(QLatin1String(objectName));
    }

    // Sends the signal Qt sends before a menu pops up, so what the controller does on opening runs
    // without a menu on the screen.
    void openMenu() { Q_EMIT m_ctr->winMenuMain()->aboutToShow(); }

    QTemporaryDir m_settingsDir;
    H5UrlsItem m_savedUrls;
    CommandsLog m_commandsLog;
    CommandsBrowser m_browser;
    QStringList m_prompts;
    // False answers a prompt with a refusal. The runner reads it at each prompt, so a test may
    // change it between two calls.
    bool m_confirm = false;
};

// ---- The menu ------------------------------------------------------------------------------

TEST_F(MainWindowCommandsTest, TheMenuBarHoldsTheApplicationMenuWithNamedItems)
{
    QZMainWindowCtr *ctr = commandsController();
    ASSERT_NE(ctr->mainMenuBar(), nullptr);
    EXPECT_EQ(ctr->simpleWindow()->layout()->menuBar(), ctr->mainMenuBar());
    ASSERT_NE(ctr->winMenuMain(), nullptr);
    QStringList titles;
    for (QAction *action : ctr->winMenuMain()->actions()) {
        // Separators are actions of the menu too, but carry no name or text to check.
        if (action->isSeparator())
            continue;
        EXPECT_FALSE(action->objectName().isEmpty()) << action->text().toStdString();
        titles << action->text();
    }
    // Comparing the lists checks the order of the eleven items as well as their texts.
    EXPECT_EQ(titles,
              (QStringList{"关于", "偏好设置...", "存入资金", "提取资金", "修改登录密码",
                           "修改交易密码", "意见反馈", "使用帮助", "快捷键", "免责声明", "退出"}));
}

// 退出 and Ctrl+Q end the program as closing the main window does: the
// window closes first, then the application quits.
TEST_F(MainWindowCommandsTest, QuitClosesTheMainWindowThenEndsTheProgram)
{
    QZMainWindowCtr *ctr = commandsController();
    ctr->setUpMainWindow();
    ctr->window()->show();
    QStringList steps;
    // Replaces the real quit, which would end the test run. It notes whether the window was still
    // visible when called, so the single step "quit" shows both that the window had closed first
    // and that the quitter ran once.
    ctr->setQuitter([&] { steps << (ctr->window()->isVisible() ? "quit, window shown" : "quit"); });
    QAction *quit = menuItem("menuQuit");
    ASSERT_NE(quit, nullptr);
    EXPECT_EQ(quit->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Q));
    EXPECT_EQ(quit->shortcutContext(), Qt::ApplicationShortcut);
    EXPECT_EQ(quit->menuRole(), QAction::QuitRole);
    // The visible and enabled states are read after the opening signal, as a user would find them.
    openMenu();
    EXPECT_TRUE(quit->isVisible());
    EXPECT_TRUE(quit->isEnabled());
    quit->trigger();
    EXPECT_EQ(steps, QStringList{"quit"});
    EXPECT_FALSE(ctr->window()->isVisible());
}

TEST_F(MainWindowCommandsTest, SignedOutTheTwoMemberItemsAreHiddenAndEveryItemEnabled)
{
    QZMainWindowCtr *ctr = commandsController();
    // The sign-out's menu update disables the member items first.
    ctr->updateTopMenuState();
    EXPECT_FALSE(menuItem("menuPreferences")->isEnabled());
    EXPECT_FALSE(menuItem("menuModifyTradePwd")->isEnabled());

    openMenu();
    for (QAction *action : ctr->winMenuMain()->actions()) {
        const bool memberItem = action == menuItem("menuPreferences") ||
                                action == menuItem("menuModifyTradePwd");
        EXPECT_EQ(action->isVisible(), !memberItem) << action->text().toStdString();
        // Qt reports a hidden action as disabled; the rest must be enabled.
        if (!memberItem) {
            EXPECT_TRUE(action->isEnabled()) << action->text().toStdString();
        }
    }
    // The validation enabled the hidden two as well: shown, they work.
    menuItem("menuPreferences")->setVisible(true);
    menuItem("menuModifyTradePwd")->setVisible(true);
    EXPECT_TRUE(menuItem("menuPreferences")->isEnabled());
    EXPECT_TRUE(menuItem("menuModifyTradePwd")->isEnabled());

    // The same controller now gets a session id and a second update and opening. This time the
    // loop makes no exception for the two member items.
    UserModel::currentUser()->setSid(QStringLiteral("sid-1"));
    ctr->updateTopMenuState();
    openMenu();
    for (QAction *action : ctr->winMenuMain()->actions()) {
        EXPECT_TRUE(action->isVisible()) << action->text().toStdString();
        EXPECT_TRUE(action->isEnabled()) << action->text().toStdString();
    }
}

TEST_F(MainWindowCommandsTest, MenuItemsReachTheirCommands)
{
    UserModel::currentUser()->setSid(QStringLiteral("sid-1"));
    QZMainWindowCtr *ctr = commandsController();
    ctr->setUpMainWindow();

    menuItem("menuPreferences")->trigger();
    EXPECT_EQ(m_commandsLog.clickSetter, 1);
    // The preferences open on the basic page, skin and colours.
    EXPECT_EQ(m_commandsLog.setterPages, QStringList{QStringLiteral("QZBaseSettingVC")});

    // Triggered twice to tell making from showing: one window is made, and the change command
    // reaches it both times.
    menuItem("menuModifyTradePwd")->trigger();
    menuItem("menuModifyTradePwd")->trigger();
    EXPECT_EQ(m_commandsLog.tradePasswordWindows, 1);
    EXPECT_EQ(m_commandsLog.changeTradePwd, 2);

    menuItem("menuShortcutKeyHelp")->trigger();
    QDialog *help = ctr->shortcutKeyWindow();
    ASSERT_NE(help, nullptr);
    EXPECT_TRUE(help->isVisible());
    EXPECT_EQ(help->windowTitle(), QStringLiteral("快捷键"));
    EXPECT_EQ(help->size(), QSize(400, 437));
    // Neither a child of the main window nor an Esc-back entry.
    EXPECT_FALSE(ctr->childWindows().contains(help));
    EXPECT_TRUE(QZStackArea::shareStackManager()->isNilStack());
    help->close();

    menuItem("menuDisclaimer")->trigger();
    ASSERT_NE(ctr->disclaimertWebWinCtrl(), nullptr);
    EXPECT_TRUE(ctr->disclaimertWebWinCtrl()->window()->isVisible());
    ctr->disclaimertWebWinCtrl()->window()->close();
}

// ---- Account web pages, signed out ---------------------------------------------------------

struct SignedOutPageCase
{
    const char *objectName;
    // A pointer to the member of H5UrlsItem that belongs to this menu item, so the loop can set
    // that one address and leave the others blank.
    QString H5UrlsItem::*configured;
    // The path expected behind the host from the settings when no address is configured.
    const char *fallback;
};

TEST_F(MainWindowCommandsTest, SignedOutEachPageOpensItsConfiguredAddressOrItsFallback)
{
    const SignedOutPageCase cases[] = {
        {"menuStoreFunds", &H5UrlsItem::restoreCharge, "/chargeNotify/collectBankInfo"},
        {"menuDrawFunds", &H5UrlsItem::getMoney, "/getMoney/index"},
        {"menuModifyLoginPwd", &H5UrlsItem::modifyLoginPwd, "/login-pwd/upd/index"},
        {"menuFeedBack", &H5UrlsItem::feedback, "/feedback/index#/qz/feedback"},
        {"menuUseHelp", &H5UrlsItem::help, "/pages/help/index.jsp"},
        {"menuAbout", &H5UrlsItem::about, "/pages/about.jsp"},
    };
    commandsController();
    for (const SignedOutPageCase &c : cases) {
        SCOPED_TRACE(c.objectName);
        // Blanked in every round, so the address configured for the previous item cannot stand in
        // for this item's fallback.
        QZClientConfig::shareClientConfig()->urls() = H5UrlsItem();
        m_browser.opened.clear();
        menuItem(c.objectName)->trigger();
        ASSERT_EQ(m_browser.opened.size(), 1);
        EXPECT_EQ(m_browser.opened.first().toString(),
                  QStringLiteral("http://127.0.0.1:18080") + QLatin1String(c.fallback));

        // From here the configured address has to win over the fallback and reach the browser
        // unchanged.
        QZClientConfig::shareClientConfig()->urls().*(c.configured) =
            QStringLiteral("https://web.example.test/h5/page");
        m_browser.opened.clear();
        menuItem(c.objectName)->trigger();
        ASSERT_EQ(m_browser.opened.size(), 1);
        EXPECT_EQ(m_browser.opened.first(), QUrl(QStringLiteral("https://web.example.test/h5/page")));
    }
}

TEST_F(MainWindowCommandsTest, FeedbackSignedOutKeepsItsFragment)
{
    commandsController();
    menuItem("menuFeedBack")->trigger();
    ASSERT_EQ(m_browser.opened.size(), 1);
    // Path and fragment are checked apart. If the # were escaped as part of the path, fragment()
    // would be empty and the text would hold %23 in its place.
    const QUrl url = m_browser.opened.first();
    EXPECT_EQ(url.path(), QStringLiteral("/feedback/index"));
    EXPECT_EQ(url.fragment(), QStringLiteral("/qz/feedback"));
    EXPECT_TRUE(url.toString().endsWith(QStringLiteral("/feedback/index#/qz/feedback")));
}

TEST_F(MainWindowCommandsTest, AConfiguredAddressThatIsNoWebPageOpensNothing)
{
    commandsController();
    // Two items are tried with each address. An address with another scheme is refused outright:
    // the fallback page must not open in its place either.
    for (const char *address : {"file:///etc/passwd", "javascript:alert(1)"}) {
        QZClientConfig::shareClientConfig()->urls().feedback = QLatin1String(address);
        QZClientConfig::shareClientConfig()->urls().restoreCharge = QLatin1String(address);
        menuItem("menuFeedBack")->trigger();
        menuItem("menuStoreFunds")->trigger();
    }
    EXPECT_TRUE(m_browser.opened.isEmpty());
}

// ---- Account web pages, signed in: the web jump against the sandbox ------------------------

class MainWindowCommandsJumpTest : public MainWindowCommandsTest
{
protected:
    void SetUp() override
    {
        // The base writes settings with a fixed host first; the lines below replace them with the
        // sandbox's address, which is asked for once the sandbox has started.
        MainWindowCommandsTest::SetUp();
        QString error;
        ASSERT_TRUE(m_sandbox.start(&error)) << error.toStdString();
        writeSettings(m_sandbox.baseUrl());
        SandboxMembers *members = SandboxMembers::of(&m_sandbox.broker);
        ASSERT_NE(members, nullptr);
        // The broker itself opens the session, so the id is one it knows when the web jump
        // presents it.
        UserModel::currentUser()->setSid(members->openSession(members->members().first().qzNo));
    }

    bool waitForBrowser()
    {
        // The hand-off is answered over HTTP, so the event loop has to run until the browser is
        // called. With an address left from an earlier round this returns at once, hence the
        // clearing before a repeated trigger.
        return QTest::qWaitFor([this] { return !m_browser.opened.isEmpty(); }, kCommandsWaitMs);
    }

    // The sandbox answers the page at the address with HTTP 200.
    bool sandboxServes(const QUrl &url)
    {
        QNetworkAccessManager network;
        // Declared after the manager and so destroyed before it. The manager is the reply's parent
        // and would otherwise delete it first, leaving this pointer to delete it again.
        std::unique_ptr<QNetworkReply> reply(network.get(QNetworkRequest(url)));
        if (!QTest::qWaitFor([&] { return reply->isFinished(); }, kCommandsWaitMs))
            return false;
        // A request that failed without an HTTP answer has no status attribute; toInt() then gives
        // 0 and the result is false.
        return reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt() == 200;
    }

    qz::test::SandboxBrokerFixture m_sandbox;
};

TEST_F(MainWindowCommandsJumpTest, DepositGoesThroughTheHandOffToTheSandboxPage)
{
    commandsController();
    menuItem("menuStoreFunds")->trigger();
    ASSERT_TRUE(waitForBrowser());
    ASSERT_EQ(m_browser.opened.size(), 1);
    const QUrl url = m_browser.opened.first();
    EXPECT_EQ(url.scheme(), QStringLiteral("http"));
    EXPECT_EQ(url.host(), QStringLiteral("127.0.0.1"));
    EXPECT_EQ(url.path(), QStringLiteral("/h5/chargeNotify"));
    // The ticket's value is not fixed, so the test asks for its presence here and, at the end,
    // whether the sandbox accepts the whole address.
    EXPECT_FALSE(QUrlQuery(url).queryItemValue(QStringLiteral("ticket")).isEmpty());
    const SandboxHttpRequest sent =
        m_sandbox.broker.httpServer()->lastRequest(QLatin1String(WebJumpTools::kPath));
    // The action code travels in the request body's "target" field, not in the address that the
    // browser opens.
    EXPECT_EQ(sent.buzzObject().value(QStringLiteral("target")).toString(), QStringLiteral("12001"));
    EXPECT_TRUE(sandboxServes(url));
}

TEST_F(MainWindowCommandsJumpTest, EachPageSendsItsOwnActionCode)
{
    // Menu item and the code expected in its request. Deposit, with 12001, has its own test above.
    const std::pair<const char *, const char *> cases[] = {{"menuDrawFunds", "12002"},
                                                           {"menuModifyLoginPwd", "11001"},
                                                           {"menuFeedBack", "21001"}};
    commandsController();
    for (const auto &[objectName, code] : cases) {
        SCOPED_TRACE(objectName);
        // Without this, waitForBrowser() would return on the previous item's page, and
        // lastRequest() could still give the previous item's code.
        m_browser.opened.clear();
        menuItem(objectName)->trigger();
        ASSERT_TRUE(waitForBrowser());
        EXPECT_TRUE(m_browser.opened.first().path().startsWith(QStringLiteral("/h5/")));
        const SandboxHttpRequest sent =
            m_sandbox.broker.httpServer()->lastRequest(QLatin1String(WebJumpTools::kPath));
        EXPECT_EQ(sent.buzzObject().value(QStringLiteral("target")).toString(), QLatin1String(code));
    }
}

TEST_F(MainWindowCommandsJumpTest, AFailedHandOffOpensTheFallbackTheSandboxServes)
{
    commandsController();
    // Set before the trigger so that this hand-off already fails. One opened address in the end
    // means the fallback replaces the jump page and does not follow it.
    SandboxWebRoutes::setHandOffFault(m_sandbox.broker.httpServer(), true);
    menuItem("menuStoreFunds")->trigger();
    ASSERT_TRUE(waitForBrowser());
    ASSERT_EQ(m_browser.opened.size(), 1);
    const QUrl url = m_browser.opened.first();
    EXPECT_EQ(url, QUrl(m_sandbox.baseUrl() + QStringLiteral("/chargeNotify/collectBankInfo")));
    EXPECT_TRUE(sandboxServes(url));
}

TEST_F(MainWindowCommandsJumpTest, AnAnswerWithoutAPageOpensTheFallback)
{
    commandsController();
    // A session the sandbox no longer knows: answered, but without "url".
    UserModel::currentUser()->setSid(QStringLiteral("not-a-session"));
    menuItem("menuDrawFunds")->trigger();
    ASSERT_TRUE(waitForBrowser());
    // The fallback also covers an exchange that was answered; the test above covers one that
    // failed.
    EXPECT_EQ(m_browser.opened.first(), QUrl(m_sandbox.baseUrl() + QStringLiteral("/getMoney/index")));
}

TEST_F(MainWindowCommandsJumpTest, TheSandboxServesEveryFallbackPage)
{
    for (MenuWebPage page : {MenuWebPage::StoreFunds, MenuWebPage::DrawFunds,
                             MenuWebPage::ModifyLoginPwd, MenuWebPage::FeedBack,
                             MenuWebPage::UseHelp, MenuWebPage::About}) {
        // The fallback is a static function and no controller is built here. Its host comes from
        // the settings that SetUp pointed at the sandbox. The pages are listed by hand, so a new
        // one has to be added to the loop.
        const QUrl url(QZMainWindowCtr::menuWebFallback(page));
        EXPECT_TRUE(url.toString().startsWith(m_sandbox.baseUrl()));
        EXPECT_TRUE(sandboxServes(url)) << url.toString().toStdString();
    }
}

TEST_F(MainWindowCommandsTest, AJumpAnswerWithAnotherSchemeOpensNothing)
{
    QZMainWindowCtr *ctr = commandsController();
    // The result tells whether the page was accepted. The count of one after both calls shows that
    // the refused address never reached the browser.
    EXPECT_FALSE(ctr->webJumpSucess({{QStringLiteral("url"), QStringLiteral("file:///etc/passwd")}}));
    EXPECT_TRUE(ctr->webJumpSucess({{QStringLiteral("url"), QStringLiteral("https://a.test/p")}}));
    ASSERT_EQ(m_browser.opened.size(), 1);
    EXPECT_EQ(m_browser.opened.first(), QUrl(QStringLiteral("https://a.test/p")));
}

// ---- The skin menu ---------------------------------------------------------------------------

class MainWindowThemeTest : public MainWindowCommandsTest
{
protected:
    QAction *themeItem(int tag)
    {
        for (QAction *action : m_ctr->changeThemeMenu()->actions()) {
            // The tag is the action's data. An action without data would also read as 0, the tag
            // of the white skin.
            if (action->data().toInt() == tag)
                return action;
        }
        return nullptr;
    }

    // Pops the menu through the button and chooses the item with the tag.
    void chooseTheme(int tag)
    {
        // Stands in for popping the menu, which would wait for a choice. It notes the position and
        // triggers the matching item while the button's click is still being handled. A tag that
        // no item has, such as -1, records the position and chooses nothing.
        m_ctr->setMenuPopper([tag, this](QMenu *menu, const QPoint &point) {
            m_popups << point;
            for (QAction *action : menu->actions()) {
                if (action->data().toInt() == tag)
                    action->trigger();
            }
        });
        m_ctr->changeThemeBtnClick(m_ctr->changeThemeBtn());
    }

    // The book belongs to the shared socket manager and not to the controller, so entries a test
    // adds stay until something removes them.
    static QZSubscriptionBook &book() { return QZSocketManager::shareSocketManager()->orderCounter(); }

    QList<QPoint> m_popups;
    // Outlives the controller, which TearDown drops.
    QZVirtualTimeScope m_time;
};

TEST_F(MainWindowThemeTest, TheMenuHasTheTwoSkinsAndChecksTheStoredOne)
{
    commandsController();
    QMenu *menu = m_ctr->changeThemeMenu();
    ASSERT_EQ(menu->actions().size(), 2);
    // Position and tag run opposite ways: the first item has tag 1 and the second tag 0, so items
    // are looked up by tag.
    EXPECT_EQ(menu->actions()[0]->text(), QStringLiteral("  深蓝  "));
    EXPECT_EQ(menu->actions()[0]->data().toInt(), 1);
    EXPECT_EQ(menu->actions()[1]->text(), QStringLiteral("  白色  "));
    EXPECT_EQ(menu->actions()[1]->data().toInt(), 0);
    EXPECT_TRUE(themeItem(0)->isChecked());
    EXPECT_FALSE(themeItem(1)->isChecked());
    // A second request returns the same menu object; it is not built again.
    EXPECT_EQ(m_ctr->changeThemeMenu(), menu);

    // A value that is no skin leaves the marks as they are.
    setPreference(QStringLiteral("7"), "QZSetterChangeThemeKey");
    EXPECT_TRUE(themeItem(0)->isChecked());
    // Written straight to the preference without using the menu: the check marks follow the stored
    // value, not the click.
    setPreference(1, "QZSetterChangeThemeKey");
    EXPECT_TRUE(themeItem(1)->isChecked());
    EXPECT_FALSE(themeItem(0)->isChecked());
}

TEST_F(MainWindowThemeTest, ChoosingTheSkinInUseRebuildsNothing)
{
    commandsController()->setUpMainWindow();
    const int markets = m_log.markets;
    // A marker entry: a real switch empties the book, so finding it afterwards shows that no
    // switch took place.
    book().subscribe(QZSubscriptionBook::Service::HqPush, QStringLiteral("3"),
                     {{QStringLiteral("00700.HK"), QStringLiteral("10000")}}, QStringLiteral("s1"), false);
    chooseTheme(0);
    // Well beyond the 300 ms after which a switch shows the window again, so a delayed rebuild
    // would have happened by now.
    m_time.advance(1000);
    EXPECT_EQ(m_popups.size(), 1);
    EXPECT_EQ(m_log.markets, markets);
    EXPECT_FALSE(book().isEmpty());
    // Nothing else in this test empties the shared book, and the entry would reach the tests that
    // follow.
    book().removeAll();
}

TEST_F(MainWindowThemeTest, ASwitchRebuildsEmptiesTheBookAndMovesTheCheckMark)
{
    QZMainWindowCtr *ctr = commandsController();
    ctr->setUpMainWindow();
    ctr->window()->show();
    const int markets = m_log.markets;
    book().subscribe(QZSubscriptionBook::Service::HqPush, QStringLiteral("3"),
                     {{QStringLiteral("00700.HK"), QStringLiteral("10000")}}, QStringLiteral("s1"), false);

    chooseTheme(1);
    // Checked before the clock moves: the book is emptied and the market screen rebuilt within the
    // click itself.
    EXPECT_TRUE(book().isEmpty());
    EXPECT_EQ(m_log.markets, markets + 1);
    EXPECT_EQ(QZSkinThemeManager::shareSkinManager()->skinID(), 1);
    // The window stays hidden at first and comes back when the virtual clock has moved 300 ms, so
    // the test needs no real waiting.
    EXPECT_FALSE(ctr->window()->isVisible());
    m_time.advance(300);
    EXPECT_TRUE(ctr->window()->isVisible());

    EXPECT_TRUE(themeItem(1)->isChecked());
    EXPECT_FALSE(themeItem(0)->isChecked());
    // The flag has to be on again after the switch, or Qt would no longer quit by itself when the
    // last window closes.
    EXPECT_TRUE(QGuiApplication::quitOnLastWindowClosed());
}

// Once the rebuild has closed the main window, the message centre open over
// it is the last window shown: taking it down must not ask the program to
// quit (Qt posts that quit when the last window closes in its loop).
TEST_F(MainWindowThemeTest, ASwitchWithTheMessageCentreOpenKeepsTheProgram)
{
    QZMainWindowCtr *ctr = commandsController();
    ctr->setUpMainWindow();
    ctr->window()->show();
    ctr->messageWC()->showWindow();
    ASSERT_TRUE(ctr->messageWC()->isWindowVisible());
    QZQuitCounter quits;
    // The zero timer makes the switch run inside the event loop started on the next line, where a
    // posted quit would be delivered and counted.
    QTimer::singleShot(0, ctr, [this] { chooseTheme(1); });
    qzExecBounded(300, 7);
    EXPECT_EQ(quits.count, 0) << "the skin switch asked the program to quit";
    // The switch drops the message centre altogether; hiding it would not be enough.
    EXPECT_FALSE(ctr->hasMessageWC());
    m_time.advance(300);
    EXPECT_TRUE(ctr->window()->isVisible());
    EXPECT_TRUE(QGuiApplication::quitOnLastWindowClosed());
}

TEST_F(MainWindowThemeTest, TheMenuPopsUnderTheButtonOrAboveTheContentInFullScreen)
{
    struct Case
    {
        QRect button;
        bool fullScreen;
        int contentTop;
        QPoint expected;
    };
    // The x is the button's left edge. In a normal window the y is its lower edge: 7 + 22 = 29,
    // and 207 + 22 = 229. In full screen the y comes from the content's top instead: 40 - 8 = 32.
    const Case cases[] = {
        {QRect(1100, 7, 22, 22), false, 40, QPoint(1100, 29)},
        {QRect(1100, 7, 22, 22), true, 40, QPoint(1100, 32)},
        {QRect(300, 207, 22, 22), false, 240, QPoint(300, 229)},
    };
    for (const Case &c : cases)
        EXPECT_EQ(QZMainWindowCtr::themeMenuPoint(c.button, c.fullScreen, c.contentTop), c.expected);

    commandsController()->setUpMainWindow();
    // No skin has the tag -1, so the click records the position and leaves the skin alone.
    chooseTheme(-1);
    ASSERT_EQ(m_popups.size(), 1);
    QWidget *button = m_ctr->changeThemeBtn();
    EXPECT_EQ(m_popups.first(), button->mapToGlobal(QPoint(0, button->height())));
}

// ---- The announcement web window -------------------------------------------------------------

TEST_F(MainWindowCommandsTest, ANewsAddressLoadsInTheWebWindowPushedOnce)
{
    QZMainWindowCtr *ctr = commandsController();
    ctr->jumpNewsWithUrl(QStringLiteral("https://news.example.test/a/1.html"));
    ctr->jumpNewsWithUrl(QStringLiteral("https://news.example.test/a/2.html"));
    // The second address loads in the window made for the first: one window, two loads in the
    // order of the calls.
    EXPECT_EQ(m_commandsLog.webWindows, 1);
    EXPECT_EQ(m_commandsLog.loaded, (QStringList{"https://news.example.test/a/1.html",
                                                 "https://news.example.test/a/2.html"}));
    QWidget *window = ctr->f10WebWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->windowTitle(), QStringLiteral("公告"));
    const QList<qz::QZStackEntry> stack = QZStackArea::shareStackManager()->stackArray();
    // One entry after two jumps: the window is pushed when first opened and not again when reused.
    ASSERT_EQ(stack.size(), 1);
    EXPECT_EQ(stack.first().object, window);
    EXPECT_EQ(stack.first().firstLevelMenu, QStringLiteral("-1"));
    EXPECT_TRUE(m_browser.opened.isEmpty());
}

TEST_F(MainWindowCommandsTest, ASpreadsheetLinkAsksUnderItsOwnHeading)
{
    QZMainWindowCtr *ctr = commandsController();
    // The file name is escaped UTF-8 and the prompt has to show it decoded, as 年报.XLSX. The
    // capital extension also checks that the spreadsheet test ignores case.
    const QString link = QStringLiteral("https://news.example.test/files/%E5%B9%B4%E6%8A%A5.XLSX");

    m_confirm = false;
    ctr->jumpNewsWithUrl(link);
    ASSERT_EQ(m_prompts.size(), 1);
    EXPECT_EQ(m_prompts.first(), QStringLiteral("下载文件|是否下载\"年报.XLSX\"？"));
    EXPECT_TRUE(m_browser.opened.isEmpty());
    EXPECT_TRUE(m_commandsLog.loaded.isEmpty());
    // The window is opened even though the download was refused, and no page is loaded into it.
    EXPECT_TRUE(ctr->f10WebWindow()->isVisible());

    m_confirm = true;
    ctr->jumpNewsWithUrl(QStringLiteral("https://news.example.test/files/report.xls"));
    // The prompt appears again for the second link. After the confirmation the file goes to the
    // browser, while the web window still loads nothing.
    EXPECT_EQ(m_prompts.last(), QStringLiteral("下载文件|是否下载\"report.xls\"？"));
    ASSERT_EQ(m_browser.opened.size(), 1);
    EXPECT_EQ(m_browser.opened.first(), QUrl(QStringLiteral("https://news.example.test/files/report.xls")));
    EXPECT_TRUE(m_commandsLog.loaded.isEmpty());
}

TEST_F(MainWindowCommandsTest, ANewsAddressThatIsNoWebPageIsRefused)
{
    QZMainWindowCtr *ctr = commandsController();
    // The third address is a spreadsheet under the file scheme. That no prompt appears for it
    // shows the scheme is checked before the download question. The empty address is refused in
    // the same way.
    for (const char *address : {"file:///etc/passwd", "javascript:alert(1)", "file:///tmp/a.xls", ""})
        ctr->jumpNewsWithUrl(QLatin1String(address));
    EXPECT_EQ(m_commandsLog.webWindows, 0);
    EXPECT_EQ(ctr->f10WebWindow(), nullptr);
    EXPECT_TRUE(m_prompts.isEmpty());
    EXPECT_TRUE(m_browser.opened.isEmpty());
    EXPECT_TRUE(QZStackArea::shareStackManager()->isNilStack());
}

TEST_F(MainWindowCommandsTest, TheAlertViewIsTheWatchlistDeleteQuestion)
{
    QZMainWindowCtr *ctr = commandsController();
    QMessageBox *alert = ctr->alertView();
    ASSERT_NE(alert, nullptr);
    // The box is made once and handed out again, so a caller gets the same object each time.
    EXPECT_EQ(ctr->alertView(), alert);
    EXPECT_EQ(alert->text(), QStringLiteral("删除自选股票"));
    EXPECT_EQ(alert->informativeText(), QStringLiteral("确定将所选的股票从自选中删除吗？"));
    const QList<QAbstractButton *> buttons = alert->buttons();
    QStringList texts;
    for (QAbstractButton *button : buttons)
        texts << button->text();
    // Checked by presence, so the test does not depend on the order in which the box lists its
    // buttons.
    EXPECT_TRUE(texts.contains(QStringLiteral("确认")));
    EXPECT_TRUE(texts.contains(QStringLiteral("取消")));
    // Asking for the box must not show it; showing is left to whoever runs it.
    EXPECT_FALSE(alert->isVisible());
}

// ---- The disclaimer window -------------------------------------------------------------------

TEST(QZDisclaimertWinCtrlTest, TheFrameSitsLeftOfAndAboveTheScreenMiddle)
{
    // The corner lies 512.5 left of and 300 above the screen's middle, at a fixed size of 900 by
    // 620. Here the middle is (800, 500), which gives 800 - 512.5 = 287.5 and 500 - 300 = 200.
    EXPECT_EQ(QZDisclaimertWinCtrl::frameForScreen(QRectF(0, 0, 1600, 1000)),
              QRectF(287.5, 200, 900, 620));
    // A screen that starts at x 1920 shifts the frame by the same amount: 1920 + 960 - 512.5 is
    // 1920 + 447.5, and 540 - 300 = 240.
    EXPECT_EQ(QZDisclaimertWinCtrl::frameForScreen(QRectF(1920, 0, 1920, 1080)),
              QRectF(1920 + 447.5, 240, 900, 620));
    // No screen: a zero rectangle.
    EXPECT_EQ(QZDisclaimertWinCtrl::frameForScreen(QRectF()), QRectF(-512.5, -300, 900, 620));
}

TEST(QZDisclaimertWinCtrlTest, TheFirstHeadingIsLargerThanTheText)
{
    struct Case
    {
        QString text;
        int headingAt; // -1: no heading
    };
    // The first text holds the heading words twice, and the second occurrence must keep the text
    // size. In the second text the heading starts at 4: three characters and the line break come
    // before it.
    const Case cases[] = {
        {QStringLiteral("免责声明\n正文。免责声明再次出现。"), 0},
        {QStringLiteral("本公司\n免责声明\n正文"), 4},
        {QStringLiteral("没有标题的正文"), -1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        QTextDocument document;
        QZDisclaimertWinCtrl::fillDocument(&document, c.text);
        EXPECT_EQ(document.toPlainText(), c.text);
        for (int i = 0; i < c.text.size(); ++i) {
            // A line break is a block boundary, with no character format.
            if (c.text[i] == QLatin1Char('\n'))
                continue;
            QTextCursor cursor(&document);
            // A cursor reports the format of the character before it, so character i is read from
            // position i + 1.
            cursor.setPosition(i + 1);
            // The heading is four characters long. With headingAt 4 the characters 4 to 7 must be
            // 20 pixels high and the rest 14.
            const bool inHeading = c.headingAt >= 0 && i >= c.headingAt && i < c.headingAt + 4;
            EXPECT_EQ(cursor.charFormat().font().pixelSize(), inHeading ? 20 : 14) << i;
        }
    }
}

TEST(QZDisclaimertWinCtrlTest, AMissingTextLeavesTheViewEmpty)
{
    // A resource that does not exist gives an empty string and no error, so the view would simply
    // stay empty.
    EXPECT_TRUE(QZDisclaimertWinCtrl::readText(QStringLiteral(":/texts/none.txt")).isEmpty());
    const QString text = QZDisclaimertWinCtrl::readText();
    // The built-in text starts with the heading, which the window test below relies on when it
    // reads sizes at fixed positions.
    EXPECT_TRUE(text.startsWith(QStringLiteral("免责声明\n")));
    // At least four blank lines between paragraphs, which a text cut short or stripped of its line
    // breaks would not have.
    EXPECT_GT(text.count(QStringLiteral("\n\n")), 3);
}

TEST_F(MainWindowCommandsTest, TheDisclaimerWindowOpensInPlaceOnAWhiteGround)
{
    QZMainWindowCtr *ctr = commandsController();
    ctr->showDisclaimertWebWindow();
    QZDisclaimertWinCtrl *disclaimer = ctr->disclaimertWebWinCtrl();
    ASSERT_NE(disclaimer, nullptr);
    QWidget *window = disclaimer->window();
    EXPECT_TRUE(window->isVisible());
    EXPECT_TRUE(window->windowTitle().isEmpty());
    EXPECT_EQ(window->minimumSize(), QSize(900, 620));
    // The expected frame is worked out from the real primary screen, as its size depends on the
    // machine. toRect() rounds the half pixels: on a screen 1600 wide, 287.5 becomes 288.
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    EXPECT_EQ(window->geometry(),
              QZDisclaimertWinCtrl::frameForScreen(QRectF(screen)).toRect());
    EXPECT_EQ(window->palette().color(QPalette::Window), QColor(Qt::white));

    QTextEdit *text = disclaimer->txtView();
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->objectName(), QStringLiteral("txtView"));
    EXPECT_TRUE(text->isReadOnly());
    EXPECT_EQ(text->toPlainText(), QZDisclaimertWinCtrl::readText());
    QTextCursor cursor(text->document());
    // Position 1 reads the first character, inside the heading. Position 10 below reads the tenth,
    // past the four heading characters and their line break.
    cursor.setPosition(1);
    EXPECT_EQ(cursor.charFormat().font().pixelSize(), 20);
    cursor.setPosition(10);
    EXPECT_EQ(cursor.charFormat().font().pixelSize(), 14);

    // A second opening reuses the window and pushes no second entry.
    ctr->showDisclaimertWebWindow();
    EXPECT_EQ(disclaimer, ctr->disclaimertWebWinCtrl());
    const QList<qz::QZStackEntry> stack = QZStackArea::shareStackManager()->stackArray();
    ASSERT_EQ(stack.size(), 1);
    EXPECT_EQ(stack.first().object, window);
    window->close();
}

// ---- Closing the main window -----------------------------------------------------------------

TEST_F(MainWindowCommandsTest, ClosingTheMainWindowClosesAndDetachesEveryChildWindow)
{
    QZMainWindowCtr *ctr = commandsController();
    ctr->setUpMainWindow();
    ctr->window()->show();
    std::vector<std::unique_ptr<QWidget>> windows;
    for (const char *name : {"alertDialog", "sectionsWindow", "otherWindow", "hiddenWindow"}) {
        // The test owns these windows and the controller gets bare pointers. Closing the main
        // window must therefore not delete them, or they would be deleted twice.
        auto window = std::make_unique<QWidget>();
        window->setObjectName(QLatin1String(name));
        ctr->addChildWindow(window.get());
        // One window is added but never shown, so the closing also has to cope with a child that
        // was not on the screen.
        if (qstrcmp(name, "hiddenWindow") != 0)
            window->show();
        windows.push_back(std::move(window));
    }
    ASSERT_EQ(ctr->childWindows().size(), 4);

    ctr->window()->close();
    for (const auto &window : windows) {
        SCOPED_TRACE(window->objectName().toStdString());
        EXPECT_FALSE(window->isVisible());
        // A widget has a window handle only once its native window exists. That has to be so by
        // now even for the window never shown, or its parent link could not be checked.
        ASSERT_NE(window->windowHandle(), nullptr);
        // Closing also undoes the tie to the main window; a window that was merely hidden would
        // keep its transient parent.
        EXPECT_EQ(window->windowHandle()->transientParent(), nullptr);
    }
    EXPECT_TRUE(ctr->childWindows().isEmpty());
}

} // namespace

#include "QZMainWindowCtrCommandsTest.moc"
