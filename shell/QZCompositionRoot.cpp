#include "shell/QZCompositionRoot.h"
#include "alerts/QZWarningSettingVC.h"

#include "charts/params/QZTechInfoPreferences.h"
#include "common/CommonTools.h"
#include "common/QZMainWindowHook.h"
#include "common/QZPreferenceManager.h"
#include "common/QZSkinThemeManager.h"
#include "common/settings/QZSetterWindowCtr.h"
#include "platform/QZAtomicFile.h"
#include "protocol/QZSocketManager.h"
#include "session/config/QZClientConfig.h"
#include "session/config/QZReferenceData.h"
#include "session/config/QZTimestamper.h"
#include "session/http/QZHttpServerListSource.h"
#include "session/member/QZMemberProviders.h"
#include "session/member/UserModel.h"
#include "shell/AppDelegateActions.h"
#include "shell/QZAppDelegate.h"
#include "shell/mainwindow/QZMainWindowCtr.h"
#include "trade/signin/QZDealSetter.h"
#include "trade/signin/QZSafeSetter.h"
#include "trade/ticket/QZRiskDisclosureWC.h"
#include "shell/notices/QZUserNoticePresenter.h"
#include "uikit/QZCommonToolsWidgets.h"
#include "uikit/views/QZWindowClosing.h"

#include <QCoreApplication>
#include <QLoggingCategory>
#include <QMessageBox>
#include <QStandardPaths>
#include <QWidget>

Q_LOGGING_CATEGORY(lcShell, "lanzhou.shell")

namespace qz {

CompositionRoot::CompositionRoot(QObject *parent) : CompositionRoot(Options(), parent) {}

CompositionRoot::CompositionRoot(Options options, QObject *parent)
    : QObject(parent), m_options(options)
{
}

CompositionRoot::~CompositionRoot() = default;

QZSocketManager *CompositionRoot::sockets() const
{
    return m_options.sockets ? m_options.sockets : QZSocketManager::shareSocketManager();
}

QZAppDelegate *CompositionRoot::appDelegate() const
{
    return m_delegate;
}

QZMainWindowCtr *CompositionRoot::mainWindowCtr() const
{
    return m_mainWindowCtr;
}

void CompositionRoot::installProviders()
{
    MemberProviders::install();
    TechInfoPreferences::install();
    CommonToolsWidgets::installAlertPresenter();
    // The settings window's trade and security pages belong to the sign-in
    // screens, above the settings window's floor.
    QZSetterWindowCtr::registerPageClass(QStringLiteral("QZDealSetter"),
                                         [] { return new QZDealSetter; });
    QZSetterWindowCtr::registerPageClass(QStringLiteral("QZSafeSetter"),
                                         [] { return new QZSafeSetter; });
    QZSetterWindowCtr::registerPageClass(QStringLiteral("QZWarningSettingVC"),
                                         [] { return new QZWarningSettingVC; });
    // The reminder page's risk disclosure: the order ticket's window with its
    // trade-password check. Closed any other way counts as cancelled.
    QZWarningSettingVC::setDisclosurePresenter(
        [](QWidget *parent, const QString &text, std::function<void(bool)> done) {
            auto *window = new QZRiskDisclosureWC(parent);
            window->setAttribute(Qt::WA_DeleteOnClose);
            window->updateTips(text);
            QObject::connect(window, &QZRiskDisclosureWC::disclosureFinished, window,
                             [done](QZRiskDisclosureWC::Result result) {
                                 done(result == QZRiskDisclosureWC::Result::Agreed);
                             });
            window->openModal();
        });
    QZSocketManager::setDefaultServerListSource(
        [] { return std::make_shared<QZHttpServerListSource>(); });
    QZMainWindowHook::setShowBMPAlertWindowHandler([](const QString &text) {
        // Until the main window is built its alert is a plain one.
        if (auto *alert = qobject_cast<QMessageBox *>(CommonTools::alertWithMessage(text, QString()))) {
            alert->setAttribute(Qt::WA_DeleteOnClose);
            alert->open();
        }
    });
}

void CompositionRoot::start()
{
    if (m_started)
        return;
    m_started = true;
    installProviders();

    QZSocketManager *manager = sockets();
    // What a kill cut short mid-write goes before anything writes again
    // (one of them may hold a secret).
    for (const auto location : {QStandardPaths::AppConfigLocation, QStandardPaths::AppDataLocation})
        qz::removeUnfinishedWrites(QStandardPaths::writableLocation(location));
    // Before anything reads the user defaults.
    QZAppDelegate::initialize();
    QZPreferenceManager::registerDefaultsPreferenceList();
    // Windows shown before a member's preferences choose a skin (the
    // sign-in window, the update prompt) draw in the manager's own skin.
    QZSkinThemeManager *skin = QZSkinThemeManager::shareSkinManager();
    if (skin->colorFileDict().isEmpty()) {
        skin->findCurrentSkinInfoById(skin->skinID());
        skin->updateRedGreenColor(false);
    }
    // The remote configuration makes the server clock, which asks for the
    // trading days whenever the quote connection comes up.
    QZClientConfig *config = QZClientConfig::shareClientConfig();
    QZReferenceData *referenceData = QZReferenceData::shared();
    // The session's own queries go out on this manager's connections.
    config->timestamper()->setSocketManager(manager);
    referenceData->setSocketManager(manager);
    UserModel::currentUser()->setSocketManager(manager);

    // The main window's controller answers the connections' initialisation
    // from the start, before any member signs in.
    m_mainWindowCtr = new QZMainWindowCtr(qz::QZMainWindowModules(), manager, this);
    m_mainWindowCtr->setReferenceServices(config, referenceData);
    // The member's notices come up as the shell's notice windows.
    new QZUserNoticePresenter(nullptr, this);
    qCInfo(lcShell) << "services started";
}

void CompositionRoot::launch()
{
    start();
    if (m_delegate)
        return;
    auto actions = std::make_unique<AppDelegateActions>();
    actions->setDiagnosticsEnabled(m_options.diagnostics);
    m_delegate = new QZAppDelegate(std::move(actions), this);
    m_delegate->setSocketManager(sockets());
    m_delegate->setMainWindowCtr(m_mainWindowCtr);
    // The sign-in window reaches the main window through the hook only.
    const QPointer<QZMainWindowCtr> ctr(m_mainWindowCtr);
    QZMainWindowHook::setSetUpMainWindowHandler([ctr] {
        if (ctr)
            ctr->setUpMainWindow();
    });
    QZMainWindowHook::setCloseMainWindowHandler([ctr] {
        if (!ctr)
            return;
        if (QWidget *window = ctr->window(); window && window->isVisible())
            QZWindowClosing::closeKeepingProgram(window);
        ctr->deallocContent();
    });
    QZMainWindowHook::setShowMainWindowHandler([ctr] {
        if (QWidget *window = ctr ? ctr->window() : nullptr) {
            // Back from the small windows, which minimised it: shown is
            // shown again, or its shortcuts stay off.
            window->setWindowState(window->windowState() & ~Qt::WindowMinimized);
            window->show();
            window->raise();
            window->activateWindow();
        }
    });
    QPointer<QZAppDelegate> delegate(m_delegate);
    QMetaObject::invokeMethod(
        m_delegate, [delegate] { if (delegate) delegate->applicationDidFinishLaunching(); },
        Qt::QueuedConnection);
    if (QCoreApplication *app = QCoreApplication::instance()) {
        connect(app, &QCoreApplication::aboutToQuit, m_delegate,
                &QZAppDelegate::applicationWillTerminate);
    }
}

void CompositionRoot::connectServers()
{
    QPointer<QZSocketManager> manager(sockets());
    manager->getServerIpList([manager] {
        if (manager)
            manager->buildSocketConnect();
    });
}

} // namespace qz
