/*
 * Checks the theme resources built into the program against the names listed in :/themes/keys.txt.
 * The parsed list drives two tests, which resolve every colour and image in skins 0 and 1, while a
 * third test compares the default rise, fall, text and page colours.
 */
#include "common/QZColorHexString.h"
#include "common/QZSkinThemeManager.h"
#include "common/QZThemeKeys.h"

#include <QFile>
#include <QFileInfo>
#include <QStringList>

#include <gtest/gtest.h>

namespace {

struct ThemeKeyList
{
    QStringList colors;
    QStringList images;
};

// If the file can't be opened the result is empty, and the size assertions in the tests turn that
// into a failure instead of loops that run zero times.
ThemeKeyList themeKeyList()
{
    ThemeKeyList list;
    QFile file(QStringLiteral(":/themes/keys.txt"));
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return list;
    const QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
    for (const QString &line : lines) {
        const QStringList parts = line.trimmed().split(QLatin1Char(' '), Qt::SkipEmptyParts);
        // A usable line has exactly two words, the kind and the name. Blank lines, comment lines
        // and lines with extra words are skipped.
        if (parts.size() != 2 || parts.at(0).startsWith(QLatin1Char('#')))
            continue;
        if (parts.at(0) == QLatin1String("color"))
            list.colors << parts.at(1);
        else if (parts.at(0) == QLatin1String("image"))
            list.images << parts.at(1);
    }
    return list;
}

} // namespace

TEST(QZThemeResourcesTest, EveryColourKeyHasAColourInBothSkins)
{
    const ThemeKeyList keys = themeKeyList();
    ASSERT_GT(keys.colors.size(), 100);
    QZSkinThemeManager skin;
    for (qint64 id : {0, 1}) {
        skin.switchThemeStyleByID(id);
        const QZSkinThemeManager::Table skinTable = skin.colorDescFileDict();
        const QZSkinThemeManager::Table base = skin.colorFileDict();
        for (const QString &key : keys.colors) {
            SCOPED_TRACE(QStringLiteral("skin %1 key %2").arg(id).arg(key).toStdString());
            ASSERT_TRUE(skinTable.contains(key));
            ASSERT_TRUE(base.contains(skinTable.value(key)));
            EXPECT_TRUE(QZColorHexString::colorWithHexString(base.value(skinTable.value(key))).isValid());
        }
    }
}

TEST(QZThemeResourcesTest, EveryImageNameHasAFileInBothSets)
{
    const ThemeKeyList keys = themeKeyList();
    ASSERT_GT(keys.images.size(), 100);
    QZSkinThemeManager skin;
    for (qint64 id : {0, 1}) {
        skin.switchThemeStyleByID(id);
        // The folder must match the skin, so an image found only in the other skin's set fails
        // even though its file exists.
        const QString set = id == 0 ? QStringLiteral(":/images/white/") : QStringLiteral(":/images/dark/");
        for (const QString &name : keys.images) {
            SCOPED_TRACE(QStringLiteral("skin %1 image %2").arg(id).arg(name).toStdString());
            const QString path = skin.imageStringForName(name);
            ASSERT_FALSE(path.isEmpty());
            EXPECT_TRUE(path.startsWith(set));
            EXPECT_TRUE(QFileInfo(path).isFile());
            // A file can be present and still not decode, which only loading it reveals.
            EXPECT_FALSE(skin.imageForName(name).isNull());
        }
    }
}

TEST(QZThemeResourcesTest, BothSkinsDrawRiseRedAndFallGreenByDefault)
{
    QZSkinThemeManager skin;
    for (qint64 id : {0, 1}) {
        SCOPED_TRACE(id);
        skin.switchThemeStyleByID(id);
        const QColor rise = skin.colorForName(qz::kTheme_main_rise);
        const QColor fall = skin.colorForName(qz::kTheme_main_fall);
        // A ratio of channels leaves each skin its own shade: #E6162D has red 230 and green 22,
        // and 230 is above 44.
        EXPECT_GT(rise.red(), 2 * rise.green());
        EXPECT_GT(fall.green(), 2 * fall.red());
        // Main text stands apart from the page it is written on.
        const QColor text = skin.colorForName(qz::kTheme_t_main);
        const QColor page = skin.colorForName(qz::kTheme_kmain_bg);
        // Lightness runs from 0 to 255, and the absolute difference serves dark text on light and
        // light on dark alike.
        EXPECT_GT(qAbs(text.lightness() - page.lightness()), 150);
    }
}
