#pragma once

#include "tests/common/QZPreferenceTestFixture.h"

#include "common/QZSkinThemeManager.h"
#include "platform/QZClock.h"
#include "platform/QZScheduler.h"
#include "platform/QZVirtualTime.h"
#include "tests/support/QZPopUpPick.h"
#include "uikit/QZPopUpButton.h"

#include <QApplication>
#include <QTest>

#include <gtest/gtest.h>

// A member signed in on fresh user defaults, the shared skin on the white
// skin with red rising, virtual time, and the main-window rebuild steps of a
// skin change counted instead of run.
class QZSetterFixture : public QZPreferenceFixture
{
protected:
    void SetUp() override
    {
        QZPreferenceFixture::SetUp();
        QZClock::setShared(&m_clock);
        QZScheduler::setShared(&m_scheduler);
        signInPhone(QStringLiteral("13800001234"));
        applySkin(0);
        QZSkinThemeManager::RebuildHooks hooks;
        hooks.resetSubscriptionBook = [this] { ++m_bookResets; };
        hooks.rebuildMainWindow = [this] { ++m_rebuilds; };
        hooks.raiseMainWindow = [this] { ++m_raises; };
        skin()->setRebuildHooks(hooks);
    }

    void TearDown() override
    {
        skin()->setRebuildHooks({});
        QZScheduler::setShared(nullptr);
        QZClock::setShared(nullptr);
        QZPreferenceFixture::TearDown();
    }

    static QZSkinThemeManager *skin() { return QZSkinThemeManager::shareSkinManager(); }

    // What sign-in does with the member's choices.
    static void applySkin(qint64 skinID)
    {
        skin()->switchThemeStyleByID(skinID);
        skin()->updateRedGreenColor(false);
    }

    static void chooseItemWithTag(QZPopUpButton *button, qint64 tag)
    {
        qzPickItemWithTag(button, tag);
    }

    QZVirtualClock m_clock;
    QZVirtualScheduler m_scheduler{&m_clock};
    int m_bookResets = 0;
    int m_rebuilds = 0;
    int m_raises = 0;
};
