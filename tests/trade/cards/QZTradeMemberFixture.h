/*
 * Signs a test member in by writing fixed values into the shared UserModel and pointing the shared
 * user defaults at a file in a temporary directory. SetUp first copies the current values into the
 * fixture; TearDown writes them back and returns the defaults to their standard file. Both objects
 * outlive a test, so a derived fixture that overrides either method has to call this one as well.
 */
#pragma once

#include "platform/QZUserDefaults.h"
#include "session/member/UserModel.h"

#include <QSize>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

// A member with a trading account signed in (by phone) on fresh user
// defaults, so the per-account preferences hold: locked, US trading open,
// no margin, no Level-2 quotes. Everything is put back after the test.
class QZTradeMemberFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        QZUserDefaults::standardUserDefaults()->resetToFile(m_dir.filePath("user-defaults.dat"));
        QZUserDefaults::standardUserDefaults()->registerDefaults(
            {{"QZPreferenceAccountDict", QVariantMap()}});
        UserModel *u = UserModel::currentUser();
        // TearDown reads this list by position, from 0 for the status to 5 for the US margin
        // status, so both places must change together. The two flags are not strings and have
        // fields of their own.
        m_saved = {u->status(), u->usStockStatus(), u->phoneNum(), u->stockAccount(),
                   u->hkMarginStatus(), u->usMarginStatus()};
        m_savedUnlocked = u->hasLoginStockAccount();
        m_savedLv2 = u->canReadLv2();
        u->setStatus(QStringLiteral("6"));
        u->setUsStockStatus(QStringLiteral("2"));
        u->setPhoneNum(QStringLiteral("13800000001"));
        u->setStockAccount(QStringLiteral("SB80000001"));
        u->setHkMarginStatus(QStringLiteral("0"));
        u->setUsMarginStatus(QStringLiteral("0"));
        u->setHasLoginStockAccount(false);
        u->setCanReadLv2(false);
    }
    void TearDown() override
    {
        UserModel *u = UserModel::currentUser();
        u->setStatus(m_saved.value(0));
        u->setUsStockStatus(m_saved.value(1));
        u->setPhoneNum(m_saved.value(2));
        u->setStockAccount(m_saved.value(3));
        u->setHkMarginStatus(m_saved.value(4));
        u->setUsMarginStatus(m_saved.value(5));
        u->setHasLoginStockAccount(m_savedUnlocked);
        u->setCanReadLv2(m_savedLv2);
        // Done while m_dir still exists: the directory is removed when the fixture is destroyed,
        // after TearDown.
        QZUserDefaults::standardUserDefaults()->resetToFile(QZUserDefaults::standardFilePath());
    }

    QTemporaryDir m_dir;
    QStringList m_saved;
    bool m_savedUnlocked = false;
    bool m_savedLv2 = false;
};
