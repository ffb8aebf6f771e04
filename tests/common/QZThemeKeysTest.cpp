/*
 * Checks the compiled-in key constants against the tables of skins 0 and 1. A key resolves in two
 * steps, from key to colour name in the skin's table and from that name to a hex string in the
 * base table, and both must succeed.
 */
#include "common/QZColorHexString.h"
#include "common/QZSkinThemeManager.h"
#include "common/QZThemeKeys.h"

#include <QSet>
#include <QString>

#include <gtest/gtest.h>

// A misspelt constant would draw black in both skins; the tables must know
// every one of them.
TEST(QZThemeKeysTest, EveryKeyConstantHasAColourInBothSkins)
{
    // With an emptied or shortened array the loops below would pass while checking little or
    // nothing.
    ASSERT_GT(std::size(qz::kAllThemeKeys), 100u);
    QZSkinThemeManager skin;
    for (qint64 id : {0, 1}) {
        skin.switchThemeStyleByID(id);
        const QZSkinThemeManager::Table skinTable = skin.colorDescFileDict();
        const QZSkinThemeManager::Table base = skin.colorFileDict();
        for (const char *key : qz::kAllThemeKeys) {
            SCOPED_TRACE(testing::Message() << "skin " << id << " key " << key);
            const QString name = QString::fromUtf8(key);
            ASSERT_TRUE(skinTable.contains(name));
            ASSERT_TRUE(base.contains(skinTable.value(name)));
            EXPECT_TRUE(QZColorHexString::colorWithHexString(base.value(skinTable.value(name))).isValid());
        }
    }
}

TEST(QZThemeKeysTest, KeysAreDistinctThemeKeys)
{
    QSet<QString> seen;
    for (const char *key : qz::kAllThemeKeys) {
        const QString name = QString::fromUtf8(key);
        EXPECT_TRUE(name.startsWith(QStringLiteral("kTheme_"))) << key;
        // A duplicate would mean two entries of the array draw on one colour.
        EXPECT_FALSE(seen.contains(name)) << key;
        seen.insert(name);
    }
    EXPECT_STREQ(qz::kTheme_main_rise, "kTheme_main_rise");
}
