#pragma once

#include "common/QZPreferenceManager.h"
#include "platform/QZUserDefaults.h"
#include "tests/support/QZTestMember.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

// Fresh user defaults in a temporary folder, the account dictionary registered
// as the shell does at start, nobody signed in and no indicator parameters in
// memory.
class QZPreferenceFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        defaults()->resetToFile(m_dir.filePath("user-defaults.dat"));
        defaults()->registerDefaults({{"QZPreferenceAccountDict", QVariantMap()}});
        signOut();
        QZPreferenceManager::sharePreferManager()->setDictTechInfo({});
    }

    void TearDown() override
    {
        signOut();
        QZPreferenceManager::sharePreferManager()->setDictTechInfo({});
        defaults()->resetToFile(QZUserDefaults::standardFilePath());
    }

    static QZUserDefaults *defaults() { return QZUserDefaults::standardUserDefaults(); }

    // Sets the member fields and the account kinds the sign-in window stores.
    static void signIn(qint64 accountType, qint64 otherType, const QString &phone,
                       const QString &email = QString(), const QString &qzNo = QString())
    {
        defaults()->setInteger(accountType, "QZLoginAccountType");
        defaults()->setInteger(otherType, "QZOtherLoginAccountType");
        qz::test::TestMember &user = qz::test::TestMember::installed();
        user.phoneNum = phone;
        user.email = email;
        user.qzNo = qzNo;
    }

    static void signInPhone(const QString &phone) { signIn(0, 0, phone); }

    static void signOut()
    {
        defaults()->removeObjectForKey("QZLoginAccountType");
        defaults()->removeObjectForKey("QZOtherLoginAccountType");
        qz::test::TestMember::installed().clear();
    }

    static QVariantMap accountDictionaries()
    {
        return defaults()->objectForKey("QZPreferenceAccountDict").toMap();
    }

    QTemporaryDir m_dir;
};
