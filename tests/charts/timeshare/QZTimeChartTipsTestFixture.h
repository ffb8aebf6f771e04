/*
 * Gives the tips tests a known skin, colour lookups and ready-made minutes. The skin manager is
 * shared by the whole process, so a skin or rise/fall switch made in one test would otherwise
 * reach the next. Colours are looked up at the moment of the call: apply a skin before asking for
 * its colours.
 */
#pragma once

#include "charts/data/TimeChartRecordEntity.h"
#include "common/QZSkinThemeManager.h"

#include <gtest/gtest.h>

namespace qz::test {

// Runs with the white skin and red rises, whatever ran before.
class TipsSkinFixture : public ::testing::Test
{
protected:
    void SetUp() override { applySkin(0); }
    void TearDown() override { applySkin(0); }

    static void applySkin(qint64 skinID)
    {
        QZSkinThemeManager::shareSkinManager()->switchThemeStyleByID(skinID);
        // Reset along with the skin, since a test may have turned green rises on.
        QZSkinThemeManager::shareSkinManager()->updateRedGreenColor(false);
    }

    static QColor skinColor(const char *key) { return QZSkinThemeManager::shareSkinManager()->colorForName(key); }

    static TimeChartRecordEntity minute(const char *date, const char *price, const char *average,
                                        const char *volume, const char *amount)
    {
        TimeChartRecordEntity record;
        record.date = QString::fromLatin1(date);
        record.price = QString::fromLatin1(price);
        record.averagePrice = QString::fromLatin1(average);
        record.volume = QString::fromLatin1(volume);
        record.amount = QString::fromLatin1(amount);
        return record;
    }
};

} // namespace qz::test
