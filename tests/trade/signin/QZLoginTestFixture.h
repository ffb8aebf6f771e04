#pragma once

#include "common/QZAppSettings.h"
#include "common/QZMainWindowHook.h"
#include "platform/QZUserDefaults.h"
#include "platform/QZVirtualTime.h"
#include "protocol/QZSocketManager.h"
#include "sandbox/SandboxHttpServer.h"
#include "sandbox/SandboxLoginRoute.h"
#include "sandbox/SandboxMembers.h"
#include "session/config/QZClientConfig.h"
#include "session/member/UserModel.h"
#include "tests/support/BrokerServerListSource.h"
#include "tests/support/SandboxBrokerFixture.h"
#include "trade/signin/QZLoginWC.h"
#include "uikit/views/TextFiledCursorSet.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QTextStream>

#include <gtest/gtest.h>

#include <memory>

namespace qz::test {

// A sign-in window against the sandbox broker on loopback: the client's
// hosts point at it, a socket manager of the test's own holds its server
// lists, the main-window hook counts its calls, and the timers run in
// virtual time.
class QZLoginTestFixture : public ::testing::Test
{
protected:
    static constexpr int kWaitMs = 20000;

    void SetUp() override
    {
        clearDefaults();
        QString error;
        ASSERT_TRUE(sandbox.start(&error)) << error.toStdString();
        ASSERT_TRUE(settingsDir.isValid());
        const QString path = settingsDir.filePath(QStringLiteral("settings.ini"));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        QTextStream out(&file);
        const QString base = sandbox.baseUrl();
        out << "[http]\nserviceHost=" << base << "\nquoteHost=" << base
            << "\n[servers]\nserverListHost=" << base << "\n";
        out.flush();
        file.close();
        QZAppSettings::setUserFilePathForTesting(path);
        QZClientConfig::shareClientConfig()->setShouldUpdate(false);

        QZMainWindowHook::setSetUpMainWindowHandler([this] { ++setUpCalls; });
        QZMainWindowHook::setCloseMainWindowHandler([this] { ++closeCalls; });
        QZMainWindowHook::setShowMainWindowHandler([this] { ++showCalls; });
    }

    void TearDown() override
    {
        window.reset();
        if (manager)
            manager->cutOffSocket();
        manager.reset();
        QZMainWindowHook::setSetUpMainWindowHandler({});
        QZMainWindowHook::setCloseMainWindowHandler({});
        QZMainWindowHook::setShowMainWindowHandler({});
        UserModel *user = UserModel::currentUser();
        user->setSid(QStringLiteral(""));
        user->setPassword(QStringLiteral(""));
        user->setPhoneNum(QString());
        user->setEmail(QString());
        user->setQzNo(QString());
        sandbox.stop();
        QZAppSettings::setUserFilePathForTesting(QString());
        clearDefaults();
    }

    static void clearDefaults()
    {
        QZUserDefaults *defaults = QZUserDefaults::standardUserDefaults();
        for (const char *key :
             {"QZAccountListKey", "QZHKAccountListKey", "QZEmailAccountListKey",
              "QZLoginAccountType", "QZOtherLoginAccountType", "QZPreferenceAccountDict"})
            defaults->removeObjectForKey(QLatin1String(key));
        defaults->synchronize();
    }

    // A socket manager that has fetched the broker's server lists.
    void loadServerLists()
    {
        QZSocketManager::Dependencies deps;
        deps.serverListSource = std::make_shared<BrokerServerListSource>(
            [this] { return sandbox.broker.serverList(); });
        manager = std::make_unique<QZSocketManager>(std::move(deps));
        manager->getServerIpList();
        ASSERT_TRUE(QTest::qWaitFor(
            [this] { return !manager->ptHostList().isEmpty() && !manager->hqHostList().isEmpty(); },
            kWaitMs));
    }

    QZLoginWC *openWindow()
    {
        window = std::make_unique<QZLoginWC>();
        if (manager)
            window->setSocketManager(manager.get());
        return window.get();
    }

    void fill(qint64 kind, const QString &account, const QString &password)
    {
        QZUserDefaults::standardUserDefaults()->setInteger(kind, QStringLiteral("QZLoginAccountType"));
        if (!window)
            openWindow();
        window->txtAccount()->setText(account);
        window->txtPwd()->setText(password);
    }

    // Sends and waits for the answer (the form comes back or the pane shows).
    bool signIn()
    {
        window->loginAction();
        return QTest::qWaitFor(
            [this] {
                return window->isFormEnabled() || window->timeout().loginCompete();
            },
            kWaitMs);
    }

    SandboxHttpServer *http() { return sandbox.broker.httpServer(); }
    int loginRequests() { return http()->requestCount(QLatin1String(SandboxLoginRoute::kLoginPath)); }
    QJsonObject lastLoginBuzz()
    {
        return http()->lastRequest(QLatin1String(SandboxLoginRoute::kLoginPath)).buzzObject();
    }
    SandboxMembers *members() { return SandboxMembers::of(&sandbox.broker); }

    QZVirtualTimeScope time;
    SandboxBrokerFixture sandbox;
    QTemporaryDir settingsDir;
    std::unique_ptr<QZSocketManager> manager;
    std::unique_ptr<QZLoginWC> window;
    int setUpCalls = 0;
    int closeCalls = 0;
    int showCalls = 0;
};

} // namespace qz::test
