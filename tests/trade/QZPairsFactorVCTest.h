#pragma once

#include "common/QZAppSettings.h"
#include "common/QZKeychainStore.h"
#include "platform/QZVirtualTime.h"
#include "sandbox/SandboxHttpServer.h"
#include "sandbox/SandboxMembers.h"
#include "sandbox/SandboxSmsCodes.h"
#include "session/member/UserModel.h"
#include "tests/support/SandboxBrokerFixture.h"
#include "trade/signin/QZPairsFactorDelegate.h"
#include "trade/signin/QZPairsFactorVC.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

// Records what the pane reports; answers only the callbacks it is told to.
class PairsFactorRecorder : public QZPairsFactorDelegate
{
public:
    unsigned implemented = kLoginSuccess | kCancelLogin;
    QStringList tokens;
    int cancels = 0;

    unsigned implementedCallbacks() const override { return implemented; }
    void poairsFactorLoginSucess(const QString &token) override { tokens.append(token); }
    void poairsFactorCancelLogin() override { ++cancels; }
};

// The sandbox broker on loopback, the client's member service pointed at it,
// the keychain in its file, and the member session holding the newcomer demo
// member's phone (who has no device bound).
class QZPairsFactorVCFixture : public ::testing::Test
{
protected:
    static constexpr const char *kNewcomer = "QZ80000003";
    static constexpr const char *kNewcomerMobile = "13800000003";

    void SetUp() override
    {
        QZKeychainStore::setForceFileFallbackForTesting(true);
        QString error;
        ASSERT_TRUE(sandbox.start(&error)) << error.toStdString();
        ASSERT_TRUE(dir.isValid());
        pointServiceHost(sandbox.baseUrl());
        members = SandboxMembers::of(&sandbox.broker);
        ASSERT_NE(members, nullptr);
        codes = SandboxSmsCodes::of(members);
        http = sandbox.broker.httpServer();
        UserModel *member = UserModel::currentUser();
        saved = {member->stockAccount(), member->phoneNum(), member->tradeVerifyType()};
        member->setStockAccount(QLatin1String(kNewcomerMobile));
        member->setPhoneNum(QLatin1String(kNewcomerMobile));
        member->setTradeVerifyType(QString());
    }

    void TearDown() override
    {
        pane.reset();
        // A skipped test never set up.
        if (saved.size() != 3)
            return;
        UserModel *member = UserModel::currentUser();
        member->setStockAccount(saved.at(0));
        member->setPhoneNum(saved.at(1));
        member->setTradeVerifyType(saved.at(2));
        QZAppSettings::setUserFilePathForTesting(QString());
    }

    void pointServiceHost(const QString &host)
    {
        const QString path = dir.filePath(QStringLiteral("settings-%1.ini").arg(++writes));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QStringLiteral("[http]\nserviceHost=%1\n").arg(host).toUtf8());
        file.close();
        QZAppSettings::setUserFilePathForTesting(path);
    }

    QZPairsFactorVC *makePane(bool tradeLogin, const QString &countryCode = QStringLiteral("0086"))
    {
        pane.reset(QZPairsFactorVC::pairsFactorInitWithTradeLogin(tradeLogin));
        pane->setCountryCode(countryCode);
        pane->setDelegate(&recorder);
        pane->resize(360, 200);
        pane->loadView();
        return pane.get();
    }

    template <class Widget>
    Widget *child(const char *name) const
    {
        return pane->findChild<Widget *>(QLatin1String(name));
    }

    bool waitFor(const std::function<bool()> &condition, int timeoutMs = 5000)
    {
        return QTest::qWaitFor(condition, timeoutMs);
    }
    bool waitForRequests(const char *path, int count)
    {
        return waitFor([&] { return http->requestCount(QLatin1String(path)) >= count; });
    }
    QString pendingCode(const QString &type) const
    {
        return codes->pendingCode(QLatin1String(kNewcomer), type);
    }

    qz::test::SandboxBrokerFixture sandbox;
    QTemporaryDir dir;
    int writes = 0;
    SandboxMembers *members = nullptr;
    SandboxSmsCodes *codes = nullptr;
    SandboxHttpServer *http = nullptr;
    PairsFactorRecorder recorder;
    std::unique_ptr<QZPairsFactorVC> pane;
    QStringList saved;
};
