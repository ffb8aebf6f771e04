/*
 * Builds the main window's menu, runs the command behind each item and looks after the windows
 * those commands open. _initMainMenu has to run before the commands, because it creates the
 * m_commands state that holds the menus, the windows made on first use and the replaceable
 * blocking steps. A triggered action calls its member command with itself as sender. The web
 * commands then go either straight to the browser or, for a signed-in member, through a web jump
 * whose answer comes back to the controller by a one-shot receiver. An event filter on the main
 * window starts the closing of its child windows, and a hook in the skin manager empties the
 * socket subscription counts.
 */
#include "shell/mainwindow/QZMainWindowCtr.h"

#include "common/CommonTools.h"
#include "common/QZAppSettings.h"
#include "common/QZPreferenceManager.h"
#include "common/QZSkinThemeManager.h"
#include "common/QZThemeKeys.h"
#include "protocol/QZSocketManager.h"
#include "session/config/QZClientConfig.h"
#include "session/member/UserModel.h"
#include "shell/QZShortcutKeyHelpVC.h"
#include "shell/QZShortcutKeyWC.h"
#include "shell/QZSideBarVC.h"
#include "shell/ShortcutKeyHelp.h"
#include "shell/mainwindow/QZDisclaimertWinCtrl.h"
#include "trade/signin/QZModifyDealPasswordWindow.h"
#include "uikit/QZEventFilter.h"
#include "uikit/QZStackArea.h"
#include "uikit/popups/QZPopupPalette.h"
#include "uikit/web/WebJumpTools.h"
#include "uikit/web/WebJumpVCDelegate.h"

#include <QAction>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QDialog>
#include <QEvent>
#include <QFileInfo>
#include <QGuiApplication>
#include <QKeySequence>
#include <QLayout>
#include <QLoggingCategory>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QUrl>

namespace {

Q_LOGGING_CATEGORY(lcCommands, "qz.shell.commands")

constexpr const char *kThemeKey = "QZSetterChangeThemeKey";
// These two titles are shared by the item table in _initMainMenu and by validateMenuItems, which
// finds the items by comparing text. Both places must use the same constant, or the item would no
// longer be hidden while signed out.
constexpr const char *kPreferencesTitle = "偏好设置...";
constexpr const char *kTradePasswordTitle = "修改交易密码";
// Items the sign-in state enables (updateTopMenuState); the menu's own
// validation still enables every item when it opens.
constexpr int kPreferencesTag = 2;
// The tags are stored as the action's data. Items in the table that need no tag carry 0, so 0 does
// not identify an item.
constexpr int kTradePasswordTag = 3;

// One web page of the menu: where its configured address is found, what replaces a missing one,
// and the code that asks for the signed-in version.
struct MenuWebPageRow
{
    QZMainWindowCtr::MenuWebPage page;
    // A pointer to a member, not a copied string, so the address is read from the client
    // configuration each time a page is opened and a later configuration takes effect without
    // touching this table.
    QString H5UrlsItem::*configured;
    // Joined to the configured web host by menuWebFallback, which strips the host's own trailing
    // slashes; the path therefore has to start with one.
    const char *fallbackPath;
    // Empty for the help and about pages: their commands open the address directly and do not pass
    // through openMenuWebPage, where the code is used.
    const char *jumpCode;
};

// The first row also serves as the answer for a page that has no row, so the order is not free.
const MenuWebPageRow kMenuWebPages[] = {
    {QZMainWindowCtr::MenuWebPage::StoreFunds, &H5UrlsItem::restoreCharge,
     "/chargeNotify/collectBankInfo", "12001"},
    {QZMainWindowCtr::MenuWebPage::DrawFunds, &H5UrlsItem::getMoney, "/getMoney/index", "12002"},
    {QZMainWindowCtr::MenuWebPage::ModifyLoginPwd, &H5UrlsItem::modifyLoginPwd,
     "/login-pwd/upd/index", "11001"},
    {QZMainWindowCtr::MenuWebPage::FeedBack, &H5UrlsItem::feedback,
     "/feedback/index#/qz/feedback", "21001"},
    {QZMainWindowCtr::MenuWebPage::UseHelp, &H5UrlsItem::help, "/pages/help/index.jsp", ""},
    {QZMainWindowCtr::MenuWebPage::About, &H5UrlsItem::about, "/pages/about.jsp", ""},
};

// Returns a reference into the static table, which stays valid for the life of the program.
const MenuWebPageRow &menuWebPageRow(QZMainWindowCtr::MenuWebPage page)
{
    for (const MenuWebPageRow &row : kMenuWebPages) {
        if (row.page == page)
            return row;
    }
    // A reference must refer to something, so a page without a row gets the StoreFunds one. A
    // value added to MenuWebPage needs its own row above, or its command would open the page for
    // storing funds.
    return kMenuWebPages[0];
}

// The web jump's delegate for one hand-off: an answer without a page to open
// falls back as a failed jump does.
class MenuWebJumpReceiver : public QObject, public WebJumpVCDelegate
{
public:
    // The controller is the parent, so a receiver whose answer has not arrived is deleted with the
    // controller and does not outlive it.
    MenuWebJumpReceiver(QZMainWindowCtr *ctr, const QString &fallback)
        : QObject(ctr), m_ctr(ctr), m_fallback(fallback)
    {
    }

    // The controller returns false when the answer held no page it could open; the member then
    // still gets the fallback address instead of nothing.
    void webJumpSucess(const QVariantMap &answer) override
    {
        if (m_ctr && !m_ctr->webJumpSucess(answer))
            m_ctr->webJumpFailureURL(m_fallback);
        // One receiver serves one jump, so it removes itself here. The deletion is deferred
        // because the caller is still inside a call on this object.
        deleteLater();
    }
    // Opens the address passed in, not m_fallback; openMenuWebPage gives the same address to both
    // sides.
    void webJumpFailureURL(const QString &fallback) override
    {
        if (m_ctr)
            m_ctr->webJumpFailureURL(fallback);
        deleteLater();
    }

private:
    QPointer<QZMainWindowCtr> m_ctr;
    QString m_fallback;
};

// Menus in the colours of the skin in use: the platform's would stay light on
// the dark skin.
void applySkinToMenu(QWidget *menu, const char *backgroundKey)
{
    // Starts from the menu's current palette. The callers in this code do this just before the
    // menu or bar is shown, so a skin changed in between needs no separate notice.
    menu->setPalette(qz::skinPopupPalette(menu->palette(), backgroundKey));
}

// The main window's menu bar; a skin switch shows the window again, and the
// bar takes the new colours then.
class SkinMenuBar : public QMenuBar
{
public:
    explicit SkinMenuBar(QWidget *parent) : QMenuBar(parent) {}

protected:
    void showEvent(QShowEvent *event) override
    {
        applySkinToMenu(this, qz::kTheme_kmain_bg2);
        QMenuBar::showEvent(event);
    }
};

// Tells the controller when its main window is about to close.
class MainWindowCloseWatcher : public QObject
{
public:
    explicit MainWindowCloseWatcher(QZMainWindowCtr *ctr) : QObject(ctr), m_ctr(ctr) {}

    // The window is asked from the controller at the time of the event, and a controller that is
    // gone yields null.
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (qz::isEventFor(watched, event, QEvent::Close,
                           [this] { return m_ctr ? m_ctr->window() : nullptr; }))
            m_ctr->mainWindowWillClose();
        // The close is only observed. Returning true would swallow the event, and the window would
        // stay open.
        return false;
    }

private:
    QPointer<QZMainWindowCtr> m_ctr;
};

} // namespace

// What the menu commands keep between calls. The windows are created on first use and owned here,
// so they live until this state is destroyed, not until they are closed.
struct QZMainWindowCtr::CommandsState
{
    ~CommandsState()
    {
        // The book's reset would reach a controller that is gone.
        QZSkinThemeManager *skin = QZSkinThemeManager::shareSkinManager();
        // The hooks are read, changed in one place and written back, so hooks that other code has
        // set in the same structure are kept.
        QZSkinThemeManager::RebuildHooks hooks = skin->rebuildHooks();
        hooks.resetSubscriptionBook = nullptr;
        skin->setRebuildHooks(hooks);
    }

    // A QPointer, since the bar is a child of the main window and is deleted with it, not by this
    // state.
    QPointer<QMenuBar> menuBar;
    std::unique_ptr<QMenu> themeMenu;
    std::unique_ptr<QMessageBox> alertView;
    std::unique_ptr<QZDisclaimertWinCtrl> disclaimer;
    std::unique_ptr<QZModifyDealPasswordWindow> mdfTradPwd;
    std::unique_ptr<qz::ShortcutKeyHelp> shortcutHelp;
    // The window stays null until the first news address makes it; setConnectUrl may be empty even
    // when the window exists, so it is tested before each call.
    qz::QZMainWindowModules::F10WebWindow f10;
    // The steps that block or end the program go through functions that can be replaced with
    // setModalAlertRunner, setMenuPopper and setQuitter. _initMainMenu fills in the defaults, and
    // the setters ignore an empty function, so they can be called without a test.
    std::function<bool(QMessageBox *)> runModalAlert;
    std::function<void(QMenu *, const QPoint &)> popUpMenu;
    std::function<void()> quit;
};

// ---- The menu ------------------------------------------------------------------------------

void QZMainWindowCtr::_initMainMenu()
{
    // Comes first, because the defaults and the menu bar below are stored in it.
    m_commands = std::make_shared<CommandsState>();
    // True only for a button with the accept role; the cancel button, or closing the box, gives
    // false.
    m_commands->runModalAlert = [](QMessageBox *alert) {
        alert->exec();
        return alert->buttonRole(alert->clickedButton()) == QMessageBox::AcceptRole;
    };
    m_commands->popUpMenu = [](QMenu *menu, const QPoint &point) { menu->exec(point); };
    m_commands->quit = [] { QCoreApplication::quit(); };

    auto *bar = new SkinMenuBar(m_window);
    bar->setObjectName(QStringLiteral("mainMenuBar"));
    // A layout reserves room for the bar above the contents. Without a layout the bar is just a
    // child widget of the window.
    if (QLayout *layout = m_window->layout())
        layout->setMenuBar(bar);
    m_commands->menuBar = bar;
    QMenu *menu = bar->addMenu(QStringLiteral("岚舟"));
    menu->setObjectName(QStringLiteral("winMenuMain"));
    setWinMenuMain(menu);

    // A row of the menu, in display order. A null title stands for a separator, and its other
    // fields are not read.
    struct Item
    {
        const char *title;
        const char *objectName;
        int tag;
        void (QZMainWindowCtr::*command)(QObject *);
    };
    const Item items[] = {
        {"关于", "menuAbout", 0, &QZMainWindowCtr::about},
        {kPreferencesTitle, "menuPreferences", kPreferencesTag, &QZMainWindowCtr::preferences},
        {nullptr, nullptr, 0, nullptr},
        {"存入资金", "menuStoreFunds", 0, &QZMainWindowCtr::storeFunds},
        {"提取资金", "menuDrawFunds", 0, &QZMainWindowCtr::drawFunds},
        {"修改登录密码", "menuModifyLoginPwd", 0, &QZMainWindowCtr::modkfyLoginPwd},
        {kTradePasswordTitle, "menuModifyTradePwd", kTradePasswordTag,
         &QZMainWindowCtr::modkfyTradePwd},
        {nullptr, nullptr, 0, nullptr},
        {"意见反馈", "menuFeedBack", 0, &QZMainWindowCtr::feedBack},
        {"使用帮助", "menuUseHelp", 0, &QZMainWindowCtr::useHelp},
        {"快捷键", "menuShortcutKeyHelp", 0, &QZMainWindowCtr::shortcutKeyHelp},
        {"免责声明", "menuDisclaimer", 0, &QZMainWindowCtr::disclaimer},
        {nullptr, nullptr, 0, nullptr},
        {"退出", "menuQuit", 0, &QZMainWindowCtr::quitApplication},
    };
    QPointer<QZMainWindowCtr> self(this);
    for (const Item &item : items) {
        if (!item.title) {
            menu->addSeparator();
            continue;
        }
        QAction *action = menu->addAction(QString::fromUtf8(item.title));
        action->setObjectName(QLatin1String(item.objectName));
        action->setData(item.tag);
        // Copied out of the row because the table is local to this function, while the lambda
        // below runs long after it has returned.
        const auto command = item.command;
        // The action itself is passed as the sender, so a command could read its tag. With the
        // controller as context, Qt drops the connection when the controller is destroyed.
        connect(action, &QAction::triggered, this, [self, command, action] {
            if (self)
                (self.data()->*command)(action);
        });
    }
    // Found by the object name given in the loop above, so this has to follow the loop, and
    // renaming "menuQuit" in the table would silently lose the shortcut.
    if (QAction *quit =
            menu->findChild<QAction *>(QStringLiteral("menuQuit"), Qt::FindDirectChildrenOnly)) {
        // Ctrl+Q from any of the program's windows.
        quit->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));
        quit->setShortcutContext(Qt::ApplicationShortcut);
        // On macOS this role moves the item to the application menu, where users expect it.
        quit->setMenuRole(QAction::QuitRole);
    }
    // Run at each opening, so the items follow the sign-in state of that moment and not the one at
    // start-up.
    connect(menu, &QMenu::aboutToShow, this, &QZMainWindowCtr::validateMenuItems);

    // The watcher is a child of the controller; Qt removes the filter from the window when the
    // watcher is deleted.
    m_window->installEventFilter(new MainWindowCloseWatcher(this));
    installCommandHooks();
}

// Puts the controller's reset into the skin manager's hooks; the destructor of CommandsState takes
// it out again.
void QZMainWindowCtr::installCommandHooks()
{
    // A skin switch empties the subscription book without cancels; the
    // rebuilt screens subscribe again.
    QPointer<QZMainWindowCtr> self(this);
    QZSkinThemeManager *skin = QZSkinThemeManager::shareSkinManager();
    // Only one member is replaced below. Writing a fresh structure would wipe the hooks set
    // elsewhere.
    QZSkinThemeManager::RebuildHooks hooks = skin->rebuildHooks();
    hooks.resetSubscriptionBook = [self] {
        // The sockets are looked up when the hook runs, not when it is installed, so they may be
        // set later than the menu.
        if (self && self->m_sockets)
            self->m_sockets->orderCounter().removeAll();
    };
    skin->setRebuildHooks(hooks);
}

QMenuBar *QZMainWindowCtr::mainMenuBar() const
{
    // Null before _initMainMenu has run, and again once the bar has been deleted with its window.
    return m_commands ? m_commands->menuBar.data() : nullptr;
}

void QZMainWindowCtr::validateMenuItems()
{
    if (!m_winMenuMain)
        return;
    applySkinToMenu(m_winMenuMain, qz::kTheme_pop_bg);
    const bool signedIn = UserModel::currentUser()->hasLogin();
    // Signed out, the preferences and trade password items are hidden and the rest stay.
    // Separators have no text, so they match neither title and only pass through setEnabled.
    for (QAction *action : m_winMenuMain->actions()) {
        const QString title = action->text();
        if (title == QString::fromUtf8(kPreferencesTitle) ||
            title == QString::fromUtf8(kTradePasswordTitle))
            action->setVisible(signedIn);
        action->setEnabled(true);
    }
}

// ---- Menu commands ---------------------------------------------------------------------------

void QZMainWindowCtr::quitApplication(QObject *sender)
{
    (void)sender;
    // As when the member closes the main window: its floating windows go
    // with it; then the program ends, saving the page left at its quit.
    if (m_window && m_window->isVisible())
        m_window->close();
    // close() delivers its close event before it returns, so mainWindowWillClose has already run
    // for a visible window. A hidden window skips that step, and the quit still follows.
    m_commands->quit();
}

void QZMainWindowCtr::preferences(QObject *sender)
{
    (void)sender;
    // The preferences are the basic page's: skin, push frequency, colours.
    if (m_sideBarVc)
        m_sideBarVc->clickSetter(QStringLiteral("QZBaseSettingVC"));
}

void QZMainWindowCtr::storeFunds(QObject *sender)
{
    (void)sender;
    openMenuWebPage(MenuWebPage::StoreFunds);
}

void QZMainWindowCtr::drawFunds(QObject *sender)
{
    (void)sender;
    openMenuWebPage(MenuWebPage::DrawFunds);
}

void QZMainWindowCtr::modkfyLoginPwd(QObject *sender)
{
    (void)sender;
    openMenuWebPage(MenuWebPage::ModifyLoginPwd);
}

void QZMainWindowCtr::feedBack(QObject *sender)
{
    (void)sender;
    openMenuWebPage(MenuWebPage::FeedBack);
}

void QZMainWindowCtr::useHelp(QObject *sender)
{
    (void)sender;
    // Help goes to the browser whether or not the member is signed in, with no hand-off; about
    // does the same.
    CommonTools::openUrlOnSafari(menuWebAddress(MenuWebPage::UseHelp));
}

void QZMainWindowCtr::about(QObject *sender)
{
    (void)sender;
    CommonTools::openUrlOnSafari(menuWebAddress(MenuWebPage::About));
}

void QZMainWindowCtr::modkfyTradePwd(QObject *sender)
{
    (void)sender;
    // The factory may return nothing. The pointer then stays null, the command does nothing, and
    // the next click tries again.
    if (!m_commands->mdfTradPwd)
        m_commands->mdfTradPwd = m_modules.makeModifyDealPasswordWindow();
    if (m_commands->mdfTradPwd)
        m_commands->mdfTradPwd->changeTradePwd();
}

void QZMainWindowCtr::disclaimer(QObject *sender)
{
    (void)sender;
    showDisclaimertWebWindow();
}

void QZMainWindowCtr::shortcutKeyHelp(QObject *sender)
{
    (void)sender;
    if (!m_commands->shortcutHelp)
        m_commands->shortcutHelp = std::make_unique<qz::ShortcutKeyHelp>();
    m_commands->shortcutHelp->showShortcutKeyHelp();
}

QString QZMainWindowCtr::menuWebAddress(MenuWebPage page)
{
    // Reads the member named by the row from the current configuration; only an empty value brings
    // in the fallback.
    const QString configured = QZClientConfig::shareClientConfig()->urls().*(menuWebPageRow(page).configured);
    return configured.isEmpty() ? menuWebFallback(page) : configured;
}

QString QZMainWindowCtr::menuWebFallback(MenuWebPage page)
{
    QString host = QZAppSettings::value(QStringLiteral("http/webHost"));
    // Strips every trailing slash, since the path brings its own: a host stored as "host//" and
    // the about page give "host/pages/about.jsp", not three slashes in a row.
    while (host.endsWith(QLatin1Char('/')))
        host.chop(1);
    return host + QLatin1String(menuWebPageRow(page).fallbackPath);
}

QString QZMainWindowCtr::menuWebJumpCode(MenuWebPage page)
{
    return QLatin1String(menuWebPageRow(page).jumpCode);
}

// Chooses between two routes. A signed-in member goes through the web jump, and the result arrives
// later at webJumpSucess or webJumpFailureURL. Signed out, the address is opened at once.
void QZMainWindowCtr::openMenuWebPage(MenuWebPage page)
{
    if (UserModel::currentUser()->hasLogin()) {
        // The signed-in page comes from the hand-off; the configured address
        // is not used.
        const QString fallback = menuWebFallback(page);
        auto *tools = new WebJumpTools;
        tools->setWebDelegate(new MenuWebJumpReceiver(this, fallback));
        // The fallback is handed over twice: here for a jump that fails, and in the receiver for a
        // jump that is answered without a usable page.
        tools->webJumpAction(menuWebJumpCode(page), fallback);
        return;
    }
    const QString address = menuWebAddress(page);
    // Only the feedback page needs the route below, because its address carries a "#" part that
    // the page itself reads; the others use the common opener.
    if (page != MenuWebPage::FeedBack) {
        CommonTools::openUrlOnSafari(address);
        return;
    }
    // Unescaped, so the page's "#" route reaches the browser as it is.
    const QUrl url(address, QUrl::TolerantMode);
    // The desktop service would pass other schemes on to whichever program is registered for them,
    // so this direct route checks for a web address first.
    if (!CommonTools::isWebUrl(url)) {
        qCWarning(lcCommands) << "not a web address, not opened";
        return;
    }
    QDesktopServices::openUrl(url);
}

// The return value matters to MenuWebJumpReceiver: false makes it open the fallback address.
bool QZMainWindowCtr::webJumpSucess(const QVariantMap &answer)
{
    if (WebJumpTools::openJumpAnswer(answer))
        return true;
    qCWarning(lcCommands) << "web jump answered without a web page to open";
    return false;
}

void QZMainWindowCtr::webJumpFailureURL(const QString &url)
{
    CommonTools::openUrlOnSafari(url);
}

// ---- The skin menu ---------------------------------------------------------------------------

QMenu *QZMainWindowCtr::changeThemeMenu()
{
    // Built once and reused; only the check marks are brought up to date on later calls.
    if (!m_commands->themeMenu) {
        auto menu = std::make_unique<QMenu>();
        menu->setObjectName(QStringLiteral("changeThemeMenu"));
        const struct
        {
            // The tag is the skin number: it is compared with the stored preference below and
            // passed to changeThemeStyle by themeClicked.
            const char *title;
            int tag;
            const char *objectName;
        } items[] = {{"  深蓝  ", 1, "themeDark"}, {"  白色  ", 0, "themeWhite"}};
        QPointer<QZMainWindowCtr> self(this);
        for (const auto &item : items) {
            QAction *action = menu->addAction(QString::fromUtf8(item.title));
            action->setObjectName(QLatin1String(item.objectName));
            action->setData(item.tag);
            action->setCheckable(true);
            connect(action, &QAction::triggered, this, [self, action] {
                if (self)
                    self->themeClicked(action);
            });
        }
        m_commands->themeMenu = std::move(menu);
    }
    // Stays false when the preference is missing or is not a number, which keeps that case apart
    // from a real 0, the white skin.
    bool known = false;
    const qint64 skin =
        QZPreferenceManager::getPreferenceValueByKey(QLatin1String(kThemeKey)).toLongLong(&known);
    // Clicking a checkable action flips its own mark, so both marks are set again from the stored
    // value. A stored 1 checks "themeDark" and clears "themeWhite"; a stored 5, or text, leaves
    // the marks as they were.
    if (known && (skin == 0 || skin == 1)) {
        for (QAction *action : m_commands->themeMenu->actions())
            action->setChecked(action->data().toInt() == skin);
    }
    return m_commands->themeMenu.get();
}

// Works in screen coordinates. A button at left 900, top 10 and height 24 gives (900, 34), just
// under it. In full screen with the contents starting at 60 the result is (900, 52), whatever the
// button's height.
QPoint QZMainWindowCtr::themeMenuPoint(const QRect &buttonOnScreen, bool fullScreen,
                                       int contentTopOnScreen)
{
    if (fullScreen)
        return QPoint(buttonOnScreen.left(), contentTopOnScreen - 8);
    return QPoint(buttonOnScreen.left(), buttonOnScreen.top() + buttonOnScreen.height());
}

void QZMainWindowCtr::changeThemeBtnClick(QObject *sender)
{
    auto *button = qobject_cast<QWidget *>(sender);
    // A sender that is not a widget, such as an action or null, falls back to the window's own
    // skin button, so that the menu still has a place to open.
    if (!button)
        button = m_changeThemeBtn;
    if (!button)
        return;
    const QRect onScreen(button->mapToGlobal(QPoint(0, 0)), button->size());
    // Only the full-screen case uses this value; without a content view the button's top edge
    // stands in for it.
    const int contentTop = m_winBgView ? m_winBgView->mapToGlobal(QPoint(0, 0)).y() : onScreen.top();
    QMenu *menu = changeThemeMenu();
    applySkinToMenu(menu, qz::kTheme_pop_bg);
    // With the default function this blocks until the menu closes, and a chosen skin is applied by
    // themeClicked in the meantime.
    m_commands->popUpMenu(menu, themeMenuPoint(onScreen, m_window->isFullScreen(), contentTop));
}

void QZMainWindowCtr::themeClicked(QAction *item)
{
    if (!item)
        return;
    QZSkinThemeManager::shareSkinManager()->changeThemeStyle(item->data().toInt());
}

// ---- Web windows -----------------------------------------------------------------------------

QMessageBox *QZMainWindowCtr::alertView()
{
    // One box is kept and handed out again. The texts set here hold only until a caller replaces
    // them, as jumpNewsWithUrl does, and later callers get the box with the last texts set.
    if (!m_commands->alertView) {
        auto alert = std::make_unique<QMessageBox>();
        alert->setObjectName(QStringLiteral("alertView"));
        alert->setIcon(QMessageBox::Information);
        QPushButton *confirm = alert->addButton(QStringLiteral("确认"), QMessageBox::AcceptRole);
        confirm->setObjectName(QStringLiteral("alertConfirm"));
        alert->addButton(QStringLiteral("取消"), QMessageBox::RejectRole)
            ->setObjectName(QStringLiteral("alertCancel"));
        // Makes Enter confirm the question.
        alert->setDefaultButton(confirm);
        alert->setText(QStringLiteral("删除自选股票"));
        alert->setInformativeText(QStringLiteral("确定将所选的股票从自选中删除吗？"));
        m_commands->alertView = std::move(alert);
    }
    return m_commands->alertView.get();
}

void QZMainWindowCtr::jumpNewsWithUrl(const QString &url)
{
    // The address comes from a push: only web pages open.
    if (CommonTools::webAddress(url).isEmpty()) {
        qCWarning(lcCommands) << "news address is not a web address, not opened";
        return;
    }
    if (!m_commands->f10.window) {
        m_commands->f10 = m_modules.makeF10WebWinCtrl();
        // Without a window there is nothing to show; the next news address asks the factory again.
        if (!m_commands->f10.window)
            return;
        m_commands->f10.window->setWindowTitle(QStringLiteral("公告"));
    }
    QWidget *window = m_commands->f10.window;
    // The window is registered with the stack before it is shown; the three calls after it also
    // bring forward a window that is already open behind others.
    stack()->pushWindow(window);
    window->show();
    window->raise();
    window->activateWindow();

    // Upper-casing makes the test ignore case, and ".XLS" also matches ".xlsx". The whole address
    // is searched, so a match in the query counts too.
    if (url.toUpper().contains(QLatin1String(".XLS"))) {
        QMessageBox *alert = alertView();
        // The download question gets its own heading.
        alert->setText(QStringLiteral("下载文件"));
        // The name comes from the path alone: for a path "/a/list.xlsx" followed by "?id=1" the
        // question shows "list.xlsx".
        alert->setInformativeText(
            QStringLiteral("是否下载\"%1\"？").arg(QFileInfo(QUrl(url).path()).fileName()));
        const bool confirmed = m_commands->runModalAlert(alert);
        if (confirmed)
            CommonTools::openUrlOnSafari(url);
        // A spreadsheet is not loaded into the window, whether the member confirmed or not; the
        // window keeps the page it had.
        return;
    }
    if (m_commands->f10.setConnectUrl)
        m_commands->f10.setConnectUrl(url);
}

void QZMainWindowCtr::showDisclaimertWebWindow()
{
    // Title and geometry are set only at creation, so opening the disclaimer again does not put a
    // moved window back.
    if (!m_commands->disclaimer) {
        m_commands->disclaimer = std::make_unique<QZDisclaimertWinCtrl>();
        QWidget *window = m_commands->disclaimer->window();
        window->setWindowTitle(QString(""));
        const QScreen *screen = QGuiApplication::primaryScreen();
        // Without a primary screen an empty rectangle is passed, and the frame is left to
        // frameForScreen.
        const QRectF frame =
            QZDisclaimertWinCtrl::frameForScreen(screen ? QRectF(screen->geometry()) : QRectF());
        window->setGeometry(frame.toRect());
    }
    QWidget *window = m_commands->disclaimer->window();
    stack()->pushWindow(window);
    window->show();
    window->raise();
    window->activateWindow();
}

// Null until the disclaimer has been opened once. It does not create the window, unlike
// showDisclaimertWebWindow.
QZDisclaimertWinCtrl *QZMainWindowCtr::disclaimertWebWinCtrl() const
{
    return m_commands->disclaimer.get();
}

QWidget *QZMainWindowCtr::f10WebWindow() const
{
    return m_commands->f10.window;
}

QZModifyDealPasswordWindow *QZMainWindowCtr::mdfTradPwdWinCtr() const
{
    return m_commands->mdfTradPwd.get();
}

QDialog *QZMainWindowCtr::shortcutKeyWindow() const
{
    // Two steps can be missing: the helper exists only after the command has run, and the helper
    // may have no window of its own yet.
    if (!m_commands->shortcutHelp || !m_commands->shortcutHelp->shortcutKeyWindow())
        return nullptr;
    return m_commands->shortcutHelp->shortcutKeyWindow()->window();
}

// An empty function is ignored and the previous one stays, since jumpNewsWithUrl calls the runner
// without testing it.
void QZMainWindowCtr::setModalAlertRunner(std::function<bool(QMessageBox *)> runner)
{
    if (runner)
        m_commands->runModalAlert = std::move(runner);
}

void QZMainWindowCtr::setQuitter(std::function<void()> quit)
{
    if (quit)
        m_commands->quit = std::move(quit);
}

void QZMainWindowCtr::setMenuPopper(std::function<void(QMenu *, const QPoint &)> popper)
{
    if (popper)
        m_commands->popUpMenu = std::move(popper);
}

// ---- Window closing ------------------------------------------------------------------------

void QZMainWindowCtr::mainWindowWillClose()
{
    for (QWidget *child : childWindows()) {
        // Windows that are already hidden are not closed again, only taken off the list.
        if (child->isVisible())
            child->close();
        removeChildWindow(child);
    }
}
