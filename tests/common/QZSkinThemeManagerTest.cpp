/*
 * Checks how QZSkinThemeManager answers theme keys with colours and image names with files, and
 * how those answers change. A colour key leads through the current skin's table to a base name,
 * and the base table turns that into a hex text. switchThemeStyleByID loads the tables and stores
 * the skin id as a preference; updateRedGreenColor then rewrites base entries, so it has to follow
 * the switch. Some tests use the compiled-in tables, others small ones written to a temporary
 * folder, and the last group records the steps of a theme change on a virtual clock.
 */
#include "common/QZPreferenceManager.h"
#include "common/QZSkinThemeManager.h"
#include "common/QZThemeKeys.h"
#include "platform/QZUserDefaults.h"
#include "platform/QZVirtualTime.h"
#include "tests/support/QZTestMember.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <QTemporaryDir>
#include <QtConcurrent>

#include <gtest/gtest.h>

#include <set>

namespace {

// Preference under which a switch stores the skin id, and from which the rise/fall rewrite learns
// which skin's rows to use.
const QString kSkinTestThemeKey = QStringLiteral("QZSetterChangeThemeKey");
// Preference for the rise/fall convention; the text "1" means that green rises.
const QString kSkinTestColorSureKey = QStringLiteral("ColorSureKey");

// A member signed in on the preference store, so the skin's preferences land.
class SkinSignedIn
{
public:
    // The phone is set before the two removals because the preference store works for the
    // signed-in member. Clearing both values keeps a skin or convention stored earlier from
    // reaching the test.
    explicit SkinSignedIn(const QString &phone = QStringLiteral("13900000777"))
    {
        QZUserDefaults::standardUserDefaults()->setInteger(0, QStringLiteral("QZLoginAccountType"));
        m_previousPhone = qz::test::TestMember::installed().phoneNum;
        qz::test::TestMember::installed().phoneNum = phone;
        QZPreferenceManager::removePreferenceValueByKey(kSkinTestThemeKey);
        QZPreferenceManager::removePreferenceValueByKey(kSkinTestColorSureKey);
    }
    ~SkinSignedIn()
    {
        // Removed while the test's phone is still installed; after the phone is put back the calls
        // would apply to the previous member.
        QZPreferenceManager::removePreferenceValueByKey(kSkinTestThemeKey);
        QZPreferenceManager::removePreferenceValueByKey(kSkinTestColorSureKey);
        qz::test::TestMember::installed().phoneNum = m_previousPhone;
    }

private:
    QString m_previousPhone;
};

// Theme tables written for one test.
class SkinFixtureFiles
{
public:
    // EXPECT and not ASSERT, because ASSERT returns from the function and so cannot be used in a
    // constructor.
    SkinFixtureFiles() { EXPECT_TRUE(m_dir.isValid()); }

    // Only a path: the folder exists once write has put a file into it. A test can thus hand the
    // manager a folder with tables missing.
    QString themes() const { return m_dir.path() + QStringLiteral("/themes"); }
    QString images() const { return m_dir.path() + QStringLiteral("/images"); }

    void write(const QString &relative, const QByteArray &content)
    {
        const QString path = m_dir.path() + QLatin1Char('/') + relative;
        // QFile::open does not create folders, so the parent has to exist first.
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
    }

    // Root and entries share one element name, "color" or "image". The entries are a list and not
    // a map so that a name can appear twice in a chosen order. Nothing is escaped, so names and
    // values must not contain XML special characters.
    static QByteArray table(const QByteArray &root, const QList<QPair<QByteArray, QByteArray>> &entries)
    {
        QByteArray xml = "<?xml version=\"1.0\"?>\n<" + root + ">\n";
        for (const auto &e : entries)
            xml += "  <" + root + " name=\"" + e.first + "\" value=\"" + e.second + "\"/>\n";
        return xml + "</" + root + ">\n";
    }

private:
    QTemporaryDir m_dir;
};

// Includes the alpha, which QColor::name() leaves out by default, and uses capitals so that the
// text compares with the tables: alpha 7F over FF8200 gives "#7FFF8200".
QString skinAlphaHex(const QColor &c)
{
    return c.name(QColor::HexArgb).toUpper();
}

// ---- Before the first switch -------------------------------------------------

TEST(QZSkinThemeManagerTest, AnswersBlackAndNoImageBeforeAnySwitch)
{
    QZSkinThemeManager skin;
    EXPECT_EQ(skin.colorStringForName(qz::kTheme_main_rise), QStringLiteral("#000000"));
    EXPECT_EQ(skin.colorForName(qz::kTheme_main_rise), QColor(Qt::black));
    EXPECT_TRUE(skin.imageForName(QStringLiteral("QZCommon_icon_bell")).isNull());
    // Empty but not null. The two differ: "" means that the table gives no usable entry, null that
    // an entry exists but the current skin has no file for it.
    const QString path = skin.imageStringForName(QStringLiteral("QZCommon_icon_bell"));
    EXPECT_FALSE(path.isNull());
    EXPECT_TRUE(path.isEmpty());

    // The rise/fall rewrite has nothing to rewrite yet.
    skin.updateRedGreenColor(true);
    EXPECT_TRUE(skin.colorFileDict().isEmpty());
    EXPECT_EQ(skin.colorStringForName(qz::kTheme_main_rise), QStringLiteral("#000000"));
}

TEST(QZSkinThemeManagerTest, RegistersTheCompiledInTablesTagged)
{
    QZSkinThemeManager skin;
    // The constructor alone registers these, without a switch. Both skins share one base table
    // under id 0, the colour tables carry 0 and 1, and the image table uses the tag "imageID" in
    // place of "skinID".
    ASSERT_EQ(skin.allBaseColorDictArrM().size(), 1);
    EXPECT_EQ(skin.allBaseColorDictArrM().at(0).toMap().value(QStringLiteral("skinID")).toLongLong(), 0);
    ASSERT_EQ(skin.allColorDictArrM().size(), 2);
    EXPECT_EQ(skin.allColorDictArrM().at(0).toMap().value(QStringLiteral("skinID")).toLongLong(), 0);
    EXPECT_EQ(skin.allColorDictArrM().at(1).toMap().value(QStringLiteral("skinID")).toLongLong(), 1);
    ASSERT_EQ(skin.allImageDictArrM().size(), 1);
    EXPECT_EQ(skin.allImageDictArrM().at(0).toMap().value(QStringLiteral("imageID")).toLongLong(), 0);
}

TEST(QZSkinThemeManagerTest, SharedManagerIsOneInstanceAcrossThreads)
{
    QList<QFuture<QZSkinThemeManager *>> futures;
    // Eight pool tasks ask at about the same time, so first use may happen on several threads at
    // once.
    for (int i = 0; i < 8; ++i)
        futures.append(QtConcurrent::run([] { return QZSkinThemeManager::shareSkinManager(); }));
    // A set keeps equal pointers once, so a size of 1 means that this thread and all tasks got the
    // same object.
    std::set<QZSkinThemeManager *> seen{QZSkinThemeManager::shareSkinManager()};
    for (auto &f : futures)
        seen.insert(f.result());
    EXPECT_EQ(seen.size(), 1u);
}

// ---- Rise and fall -------------------------------------------------------------

struct SkinRiseFallCase
{
    qint64 skin;
    bool greenRises;
    const char *base;
    const char *expected;
};

class QZSkinRiseFallTest : public ::testing::TestWithParam<SkinRiseFallCase>
{};

TEST_P(QZSkinRiseFallTest, RewritesTheBaseColourOfTheStoredSkin)
{
    const SkinRiseFallCase c = GetParam();
    // Without a signed-in member the switch could not store its id, and the rows for skin 1 would
    // be rewritten by the rules of skin 0.
    SkinSignedIn member;
    QZSkinThemeManager skin;
    skin.switchThemeStyleByID(c.skin);
    skin.updateRedGreenColor(c.greenRises);
    EXPECT_EQ(skin.colorFileDict().value(QString::fromLatin1(c.base)), QString::fromLatin1(c.expected));
}

// The base names do not tell the role of an entry: with green rising, "green11" of skin 1 becomes
// "#FF3D3D". Texts are compared as written, so letter case counts, as in "#b7424e". Eight-digit
// values start with the alpha.
INSTANTIATE_TEST_SUITE_P(
    BothSkinsBothConventions, QZSkinRiseFallTest,
    ::testing::Values(SkinRiseFallCase{0, false, "red", "#E6162D"}, SkinRiseFallCase{0, true, "red", "#1AA665"},
                      SkinRiseFallCase{0, false, "green", "#1AA665"}, SkinRiseFallCase{0, true, "green", "#E6162D"},
                      SkinRiseFallCase{0, true, "organge10", "#7F4F70FF"},
                      SkinRiseFallCase{0, true, "purple5", "#7FFF8200"},
                      SkinRiseFallCase{0, true, "white6", "#F2D8B8"}, SkinRiseFallCase{0, false, "red10", "#E6162D"},
                      SkinRiseFallCase{1, false, "red4", "#FF3D3D"}, SkinRiseFallCase{1, true, "red4", "#00CE7D"},
                      SkinRiseFallCase{1, true, "green4", "#FF3D3D"}, SkinRiseFallCase{1, true, "red12", "#60B4F9"},
                      SkinRiseFallCase{1, false, "red10", "#b7424e"}, SkinRiseFallCase{1, true, "red10", "#4f8fc8"},
                      SkinRiseFallCase{1, true, "dark26", "#8A343E"}, SkinRiseFallCase{1, true, "green11", "#FF3D3D"}));

TEST(QZSkinThemeManagerTest, RiseAndFallKeysFollowTheConventionInBothSkins)
{
    SkinSignedIn member;
    QZSkinThemeManager skin;
    const QString rise = qz::kTheme_main_rise;
    const QString fall = qz::kTheme_main_fall;

    skin.switchThemeStyleByID(0);
    skin.updateRedGreenColor(false);
    EXPECT_EQ(skin.colorStringForName(rise), QStringLiteral("#E6162D"));
    EXPECT_EQ(skin.colorForName(rise), QColor(0xE6, 0x16, 0x2D));
    EXPECT_EQ(skin.colorStringForName(fall), QStringLiteral("#1AA665"));
    // No switch comes between the two rewrites, so the second must replace the first completely.
    // The colours were already asked for above, so an answer kept from then would show here.
    skin.updateRedGreenColor(true);
    EXPECT_EQ(skin.colorForName(rise), QColor(0x1A, 0xA6, 0x65));
    EXPECT_EQ(skin.colorForName(fall), QColor(0xE6, 0x16, 0x2D));

    // The switch loads the base table afresh, so the convention has to be applied again for the
    // new skin.
    skin.switchThemeStyleByID(1);
    skin.updateRedGreenColor(false);
    EXPECT_EQ(skin.colorForName(rise), QColor(0xFF, 0x3D, 0x3D));
    EXPECT_EQ(skin.colorForName(fall), QColor(0x00, 0xCE, 0x7D));
    skin.updateRedGreenColor(true);
    EXPECT_EQ(skin.colorForName(rise), QColor(0x00, 0xCE, 0x7D));
    EXPECT_EQ(skin.colorForName(fall), QColor(0xFF, 0x3D, 0x3D));
}

TEST(QZSkinThemeManagerTest, SwitchReloadsTheBaseTableAndDropsTheRewrite)
{
    SkinSignedIn member;
    QZSkinThemeManager skin;
    // The base value as the file has it, read before any switch or rewrite.
    const QString fromFile = skin.loadColorFile().value_or(QZSkinThemeManager::Table()).value(QStringLiteral("red4"));
    ASSERT_FALSE(fromFile.isEmpty());
    // If the file already held the rewritten colour, the reload below could not be told from the
    // rewrite.
    ASSERT_NE(fromFile, QStringLiteral("#00CE7D"));

    skin.switchThemeStyleByID(1);
    skin.updateRedGreenColor(true);
    EXPECT_EQ(skin.colorFileDict().value(QStringLiteral("red4")), QStringLiteral("#00CE7D"));
    EXPECT_EQ(skin.colorForName(qz::kTheme_main_rise), QColor(0x00, 0xCE, 0x7D));

    // Switching to the skin already in use still reloads, unlike changeThemeStyle, which returns
    // early in that case.
    skin.switchThemeStyleByID(1);
    EXPECT_EQ(skin.colorFileDict().value(QStringLiteral("red4")), fromFile);
    // The cached answer went with the rewrite.
    EXPECT_EQ(skin.colorStringForName(qz::kTheme_main_rise), fromFile);
    EXPECT_EQ(skin.colorForName(qz::kTheme_main_rise), QColor(fromFile));
}

TEST(QZSkinThemeManagerTest, KeyConstantAnswersAsItsTextAcrossSwitches)
{
    SkinSignedIn member;
    QZSkinThemeManager skin;
    // Asks once before the first switch, so that a remembered black would show up in the loop.
    EXPECT_EQ(skin.colorForName(qz::kTheme_main_rise), QColor(Qt::black));
    // Returning to 0 at the end catches answers left over from the first visit to that skin.
    for (qint64 id : {0, 1, 0}) {
        for (bool greenRises : {false, true}) {
            SCOPED_TRACE(testing::Message() << "skin " << id << " green rises " << greenRises);
            skin.switchThemeStyleByID(id);
            skin.updateRedGreenColor(greenRises);
            // The constant's answer must follow every switch and rewrite.
            for (const char *key : {qz::kTheme_main_rise, qz::kTheme_main_fall, qz::kTheme_t_main}) {
                const QColor byText = skin.colorForName(QString::fromUtf8(key));
                // Asked twice because the first call may fill a cache and the second may be
                // answered from it; both must agree with the lookup by QString.
                EXPECT_EQ(skin.colorForName(key), byText) << key;
                EXPECT_EQ(skin.colorForName(key), byText) << key;
            }
        }
    }
}

TEST(QZSkinThemeManagerTest, AKeyBufferReusedForAnotherKeyAnswersTheNewKey)
{
    SkinSignedIn member;
    QZSkinThemeManager skin;
    skin.switchThemeStyleByID(0);
    skin.updateRedGreenColor(false);
    char key[64];
    qstrcpy(key, qz::kTheme_main_rise);
    const QColor rise = skin.colorForName(key);
    EXPECT_EQ(rise, QColor(0xE6, 0x16, 0x2D));
    // The address stays the same while the text changes. An answer remembered by pointer alone
    // would give the rise colour again.
    qstrcpy(key, qz::kTheme_main_fall);
    EXPECT_EQ(skin.colorForName(key), QColor(0x1A, 0xA6, 0x65));
    qstrcpy(key, "kTheme_no_such_key");
    EXPECT_EQ(skin.colorForName(key), QColor(Qt::black));
    // The cast selects the overload for const char *, where a null key counts as an unknown one.
    EXPECT_EQ(skin.colorForName(static_cast<const char *>(nullptr)), QColor(Qt::black));
}

TEST(QZSkinThemeManagerTest, RewriteFollowsTheStoredSkinNotTheCurrentOne)
{
    SkinSignedIn member;
    QZSkinThemeManager skin;
    skin.switchThemeStyleByID(1);
    EXPECT_EQ(QZPreferenceManager::getPreferenceValueByKey(kSkinTestThemeKey).toLongLong(), 1);
    const QString darkRed = skin.colorFileDict().value(QStringLiteral("red4"));

    // Changes the stored id without telling the manager, so that stored skin 0 and current skin 1
    // disagree.
    QZPreferenceManager::setPreferenceValue(QVariant(qlonglong(0)), kSkinTestThemeKey);
    skin.updateRedGreenColor(true);
    EXPECT_EQ(skin.skinID(), 1);
    // "red" belongs to the rows of skin 0 and changes, while "red4", a row of skin 1, keeps its
    // value from the file.
    EXPECT_EQ(skin.colorFileDict().value(QStringLiteral("red")), QStringLiteral("#1AA665"));
    EXPECT_EQ(skin.colorFileDict().value(QStringLiteral("red4")), darkRed);
}

TEST(QZSkinThemeManagerTest, BeforeSignInTheSwitchStoresNothingAndTheWhiteRowsApply)
{
    const QString previousPhone = qz::test::TestMember::installed().phoneNum;
    // An empty phone stands for nobody signed in. SkinSignedIn is left out on purpose, so the test
    // puts the old phone back itself at the end.
    qz::test::TestMember::installed().phoneNum = QString();
    QZSkinThemeManager skin;
    skin.switchThemeStyleByID(1);
    EXPECT_FALSE(QZPreferenceManager::getPreferenceValueByKey(kSkinTestThemeKey).isValid());
    const QString darkRed = skin.colorFileDict().value(QStringLiteral("red4"));
    // With no stored id the rewrite falls back to the rows of skin 0, although the manager has
    // switched to skin 1.
    skin.updateRedGreenColor(true);
    EXPECT_EQ(skin.colorFileDict().value(QStringLiteral("red")), QStringLiteral("#1AA665"));
    EXPECT_EQ(skin.colorFileDict().value(QStringLiteral("red4")), darkRed);
    qz::test::TestMember::installed().phoneNum = previousPhone;
}

// ---- Table lookups ---------------------------------------------------------------

class QZSkinTablesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // "blue1" appears twice to show which entry wins, and "broken" has five digits, which
        // QColor does not accept.
        files.write(QStringLiteral("themes/ColorBase.xml"),
                    SkinFixtureFiles::table("color", {{"blue1", "#111111"},
                                                      {"blue1", "#2196F3"},
                                                      {"half", "#7FFF8200"},
                                                      {"broken", "#12345"},
                                                      {"nameless", ""}}));
        // "kTheme_t_link" also appears twice, and "kTheme_lost" names a base colour that the base
        // table lacks.
        files.write(QStringLiteral("themes/Color_white.xml"),
                    SkinFixtureFiles::table("color", {{"kTheme_t_link", "nothing"},
                                                      {"kTheme_t_link", "blue1"},
                                                      {"kTheme_half", "half"},
                                                      {"kTheme_broken", "broken"},
                                                      {"kTheme_lost", "noSuchBase"}}));
        // "kTheme_t_link" leads to another base colour here than in the white table, so an answer
        // carried over from the other skin is noticed.
        files.write(QStringLiteral("themes/Color_dark.xml"),
                    SkinFixtureFiles::table("color", {{"kTheme_t_link", "half"},
                                                      {"kTheme_dark_only", "blue1"}}));
        // Values have the form folder/name, without an ending. The last two entries break that
        // form with no slash and with two.
        files.write(QStringLiteral("themes/Image.xml"),
                    SkinFixtureFiles::table("image", {{"QZStock_both", "QZStock/QZStock_both"},
                                                      {"QZStock_darkOnly", "QZStock/QZStock_darkOnly"},
                                                      {"QZStock_png", "QZStock/QZStock_png"},
                                                      {"QZStock_noSlash", "QZStock_noSlash"},
                                                      {"QZStock_twoSlashes", "QZStock/x/QZStock_twoSlashes"}}));
        // Width and height differ so that a swapped size would show, and the single fill gives
        // each pixel a known colour.
        const QByteArray svg = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"16\" height=\"12\">"
                               "<rect width=\"16\" height=\"12\" fill=\"#123456\"/></svg>";
        files.write(QStringLiteral("images/white/QZStock/QZStock_both.svg"), svg);
        files.write(QStringLiteral("images/dark/QZStock/QZStock_both.svg"), svg);
        files.write(QStringLiteral("images/dark/QZStock/QZStock_darkOnly.svg"), svg);
        QImage png(4, 4, QImage::Format_ARGB32);
        png.fill(Qt::red);
        // QImage::save creates no folders; white/QZStock exists because the first SVG was written
        // there.
        png.save(files.images() + QStringLiteral("/white/QZStock/QZStock_png.png"));
    }

    SkinSignedIn member;
    SkinFixtureFiles files;
};

TEST_F(QZSkinTablesTest, LooksUpThroughBothLevelsWithLaterEntriesWinning)
{
    QZSkinThemeManager skin(files.themes(), files.images());
    skin.switchThemeStyleByID(0);
    // The second "kTheme_t_link" entry leads to "blue1", whose second entry is "#2196F3". Had the
    // first ones won, the answer would be black or "#111111".
    EXPECT_EQ(skin.colorStringForName(QStringLiteral("kTheme_t_link")), QStringLiteral("#2196F3"));
    EXPECT_EQ(skin.colorForName(QStringLiteral("kTheme_t_link")), QColor(0x21, 0x96, 0xF3));

    // Alpha comes first in eight digits.
    const QColor half = skin.colorForName(QStringLiteral("kTheme_half"));
    EXPECT_EQ(skinAlphaHex(half), QStringLiteral("#7FFF8200"));
    EXPECT_EQ(skin.colorStringForName(QStringLiteral("kTheme_half")), QStringLiteral("#7FFF8200"));
}

TEST_F(QZSkinTablesTest, MissingPiecesAnswerBlack)
{
    QZSkinThemeManager skin(files.themes(), files.images());
    skin.switchThemeStyleByID(0);
    struct Case
    {
        const char *key;
        const char *text;
    };
    // Text and colour can differ: "kTheme_broken" returns its stored text "#12345" as it is, while
    // the colour falls back to black. The other three already fail in one of the two lookups, so
    // both answers are black.
    for (const Case &c : {Case{"kTheme_not_there", "#000000"}, Case{"kTheme_lost", "#000000"},
                          Case{"kTheme_broken", "#12345"}, Case{"kTheme_dark_only", "#000000"}}) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(skin.colorStringForName(QString::fromLatin1(c.key)), QString::fromLatin1(c.text));
        EXPECT_EQ(skin.colorForName(QString::fromLatin1(c.key)), QColor(Qt::black));
    }
}

TEST_F(QZSkinTablesTest, AKeyOfTheDarkSkinOnlyIsColouredOnlyThere)
{
    QZSkinThemeManager skin(files.themes(), files.images());
    skin.switchThemeStyleByID(0);
    // Asking in the white skin first gives a black answer the chance to be remembered; the switch
    // must discard it.
    EXPECT_EQ(skin.colorForName(QStringLiteral("kTheme_dark_only")), QColor(Qt::black));
    skin.switchThemeStyleByID(1);
    EXPECT_EQ(skin.colorForName(QStringLiteral("kTheme_dark_only")), QColor(0x21, 0x96, 0xF3));
    // The cache of the white skin does not leak into the dark one.
    EXPECT_EQ(skinAlphaHex(skin.colorForName(QStringLiteral("kTheme_t_link"))), QStringLiteral("#7FFF8200"));
}

TEST_F(QZSkinTablesTest, AnUnknownSkinIsStoredAndFindsNothing)
{
    QZSkinThemeManager skin(files.themes(), files.images());
    // A direct switch accepts an id without tables and stores it, whereas changeThemeStyle ignores
    // a skin it does not know.
    skin.switchThemeStyleByID(2);
    EXPECT_EQ(skin.skinID(), 2);
    EXPECT_EQ(QZPreferenceManager::getPreferenceValueByKey(kSkinTestThemeKey).toLongLong(), 2);
    EXPECT_EQ(skin.colorForName(QStringLiteral("kTheme_t_link")), QColor(Qt::black));
    // The image table lists this name, but skin 2 has no file for it, so the answer is null and
    // not "".
    EXPECT_TRUE(skin.imageStringForName(QStringLiteral("QZStock_both")).isNull());
    EXPECT_TRUE(skin.imageForName(QStringLiteral("QZStock_both")).isNull());
}

TEST_F(QZSkinTablesTest, ImagePathsResolveInTheCurrentSkinsSet)
{
    QZSkinThemeManager skin(files.themes(), files.images());
    skin.switchThemeStyleByID(1);
    EXPECT_EQ(skin.imageStringForName(QStringLiteral("QZStock_darkOnly")),
              files.images() + QStringLiteral("/dark/QZStock/QZStock_darkOnly.svg"));
    EXPECT_EQ(skin.imageStringForName(QStringLiteral("QZStock_both")),
              files.images() + QStringLiteral("/dark/QZStock/QZStock_both.svg"));

    struct Case
    {
        const char *name;
        bool isNull; // nothing, as opposed to ""
    };
    // The first three have no usable table entry and give "". "QZStock_png" has a proper entry but
    // no file in the dark set, so it gives null. No image comes back in any of the four cases.
    for (const Case &c : {Case{"QZStock_noSlash", false}, Case{"QZStock_twoSlashes", false},
                          Case{"QZStock_notInTable", false}, Case{"QZStock_png", true}}) {
        SCOPED_TRACE(c.name);
        const QString path = skin.imageStringForName(QString::fromLatin1(c.name));
        EXPECT_TRUE(path.isEmpty());
        EXPECT_EQ(path.isNull(), c.isNull);
        EXPECT_TRUE(skin.imageForName(QString::fromLatin1(c.name)).isNull());
    }

    // The same names again in the other set: "QZStock_darkOnly" now becomes the one without a
    // file.
    skin.switchThemeStyleByID(0);
    EXPECT_EQ(skin.imageStringForName(QStringLiteral("QZStock_both")),
              files.images() + QStringLiteral("/white/QZStock/QZStock_both.svg"));
    EXPECT_TRUE(skin.imageStringForName(QStringLiteral("QZStock_darkOnly")).isNull());
    // The table value has no ending, so the manager finds the PNG where the set has no SVG of that
    // name.
    EXPECT_EQ(skin.imageStringForName(QStringLiteral("QZStock_png")),
              files.images() + QStringLiteral("/white/QZStock/QZStock_png.png"));
    EXPECT_EQ(skin.imageForName(QStringLiteral("QZStock_png")).size(), QSize(4, 4));
}

TEST_F(QZSkinTablesTest, ImagesLoadFromTheSkinsSet)
{
    QZSkinThemeManager skin(files.themes(), files.images());
    skin.switchThemeStyleByID(1);
    const QPixmap image = skin.imageForName(QStringLiteral("QZStock_both"));
    // ASSERT, since the pixel checks below mean nothing on a null image.
    ASSERT_FALSE(image.isNull()) << "the SVG image plugin (libqt6svg6) must be installed";
    EXPECT_EQ(image.size(), QSize(16, 12));
    EXPECT_EQ(image.toImage().pixelColor(8, 6), QColor(0x12, 0x34, 0x56));
    // Tinted: the same shape in the colour asked for, the image itself kept.
    const QImage tinted =
        skin.tintedImageForName(QStringLiteral("QZStock_both"), QColor(0x33, 0x33, 0x33)).toImage();
    EXPECT_EQ(tinted.size(), image.size());
    EXPECT_EQ(tinted.pixelColor(8, 6), QColor(0x33, 0x33, 0x33));
    // Loaded again after tinting: a tint painted into a shared or cached image would show here as
    // 333333.
    EXPECT_EQ(skin.imageForName(QStringLiteral("QZStock_both")).toImage().pixelColor(8, 6),
              QColor(0x12, 0x34, 0x56));
    EXPECT_TRUE(skin.tintedImageForName(QStringLiteral("QZStock_none"), Qt::black).isNull());
}

TEST(QZSkinThemeManagerTest, MissingTableFilesLeaveTheSkinBlack)
{
    SkinSignedIn member;
    struct Case
    {
        const char *left_out;
    };
    // One colour file is left out in each round. Image.xml is never written.
    for (const Case &c : {Case{"ColorBase.xml"}, Case{"Color_dark.xml"}, Case{"Color_white.xml"}}) {
        SCOPED_TRACE(c.left_out);
        SkinFixtureFiles files;
        const auto entries = QList<QPair<QByteArray, QByteArray>>{{"kTheme_t_main", "gray1"}};
        for (const char *name : {"Color_white.xml", "Color_dark.xml"}) {
            if (qstrcmp(name, c.left_out) != 0)
                files.write(QStringLiteral("themes/") + QString::fromLatin1(name),
                            SkinFixtureFiles::table("color", entries));
        }
        if (qstrcmp("ColorBase.xml", c.left_out) != 0)
            files.write(QStringLiteral("themes/ColorBase.xml"), SkinFixtureFiles::table("color", {{"gray1", "#333333"}}));
        QZSkinThemeManager skin(files.themes(), files.images());
        // A gap affects both skins. Without Color_dark.xml, skin 0 still answers black, although
        // its own chain from "kTheme_t_main" over "gray1" to "#333333" is complete.
        for (qint64 id : {0, 1}) {
            skin.switchThemeStyleByID(id);
            EXPECT_EQ(skin.colorStringForName(QStringLiteral("kTheme_t_main")), QStringLiteral("#000000"));
        }
        // Without Image.xml there are no images either.
        EXPECT_TRUE(skin.allImageDictArrM().isEmpty());
        EXPECT_TRUE(skin.imageStringForName(QStringLiteral("QZCommon_icon_bell")).isEmpty());
    }
}

TEST(QZSkinThemeManagerTest, ATableOfOneEntryStillCounts)
{
    SkinSignedIn member;
    SkinFixtureFiles files;
    // Each table has a single element under its root, which must be read as a list of one.
    // Image.xml is absent here too and does not keep the colours from loading.
    files.write(QStringLiteral("themes/ColorBase.xml"), SkinFixtureFiles::table("color", {{"gray1", "#333333"}}));
    files.write(QStringLiteral("themes/Color_white.xml"), SkinFixtureFiles::table("color", {{"kTheme_t_main", "gray1"}}));
    files.write(QStringLiteral("themes/Color_dark.xml"), SkinFixtureFiles::table("color", {{"kTheme_t_main", "gray1"}}));
    QZSkinThemeManager skin(files.themes(), files.images());
    skin.switchThemeStyleByID(0);
    EXPECT_EQ(skin.colorStringForName(QStringLiteral("kTheme_t_main")), QStringLiteral("#333333"));
}

TEST(QZSkinThemeManagerTest, ConvertArrayToDictionarySkipsIncompleteEntries)
{
    // The second and third entries lack a value or a name and are dropped. "a" appears twice and
    // keeps the later "4", and "c" stays because an empty value is still a value. That leaves two
    // names.
    const QVariantList entries{
        QVariantMap{{"name", "a"}, {"value", "1"}},
        QVariantMap{{"name", "b"}},
        QVariantMap{{"value", "3"}},
        QVariantMap{{"name", "a"}, {"value", "4"}},
        QVariantMap{{"name", "c"}, {"value", ""}},
    };
    const QZSkinThemeManager::Table table = QZSkinThemeManager::convertArrayToDictionary(entries);
    EXPECT_EQ(table.size(), 2);
    EXPECT_EQ(table.value("a"), QStringLiteral("4"));
    EXPECT_TRUE(table.contains("c"));
    EXPECT_TRUE(QZSkinThemeManager::convertArrayToDictionary(QVariantList()).isEmpty());
    // A variant that holds no list gives an empty table, as an empty list does.
    EXPECT_TRUE(QZSkinThemeManager::convertArrayToDictionary(QStringLiteral("text")).isEmpty());
}

// ---- Theme switch procedure -----------------------------------------------------

class QZSkinThemeSwitchTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The starting state is skin 0 with red rising. It is set before the hooks are installed,
        // so steps is still empty when a test begins.
        skin.switchThemeStyleByID(0);
        skin.updateRedGreenColor(false);
        QZSkinThemeManager::RebuildHooks hooks;
        hooks.resetSubscriptionBook = [this] { steps << QStringLiteral("book"); };
        hooks.rebuildMainWindow = [this] {
            // The rebuilt screens must already see the new colours.
            steps << QStringLiteral("rebuild ") + skin.colorStringForName(qz::kTheme_main_rise);
        };
        hooks.raiseMainWindow = [this] { steps << QStringLiteral("raise"); };
        skin.setRebuildHooks(hooks);
    }

    SkinSignedIn member;
    // Declared before skin, so it is built first and destroyed after it. The delayed raise waits
    // on this clock until a test advances it.
    QZVirtualTimeScope time;
    QZSkinThemeManager skin;
    QStringList steps;
};

TEST_F(QZSkinThemeSwitchTest, ASkinChangeRunsItsStepsInOrder)
{
    // changeThemeStyle reads the stored convention itself after switching; the test never calls
    // updateRedGreenColor with true, yet the rebuild sees "#00CE7D".
    QZPreferenceManager::setPreferenceValue(QStringLiteral("1"), kSkinTestColorSureKey);
    const bool ran = skin.changeThemeStyle(1, [this] { steps << QStringLiteral("close settings"); });
    EXPECT_TRUE(ran);
    EXPECT_EQ(skin.skinID(), 1);
    // Dark skin with green rising.
    EXPECT_EQ(steps, QStringList({"close settings", "book", "rebuild #00CE7D"}));

    // 299 + 1 pins the delay to exactly 300.
    time.advance(299);
    EXPECT_EQ(steps.size(), 3);
    time.advance(1);
    EXPECT_EQ(steps.last(), QStringLiteral("raise"));
    // The raise happens once and leaves no timer behind.
    EXPECT_EQ(time.scheduler().pendingTimerCount(), 0);
}

TEST_F(QZSkinThemeSwitchTest, TheSameSkinAgainChangesNothing)
{
    // False means that nothing ran, not even the caller's function. The long advance below rules
    // out a delayed step as well.
    EXPECT_FALSE(skin.changeThemeStyle(0, [this] { steps << QStringLiteral("close settings"); }));
    time.advance(1000);
    EXPECT_TRUE(steps.isEmpty());
}

TEST_F(QZSkinThemeSwitchTest, AnUnknownChoiceSwitchesNothingButStillRebuilds)
{
    // The result tells that the rebuild ran, not that the skin changed: id 7 leaves both the
    // current and the stored skin at 0. The second argument may be left out.
    EXPECT_TRUE(skin.changeThemeStyle(7));
    EXPECT_EQ(skin.skinID(), 0);
    EXPECT_EQ(QZPreferenceManager::getPreferenceValueByKey(kSkinTestThemeKey).toLongLong(), 0);
    time.advance(300);
    EXPECT_EQ(steps, QStringList({"book", "rebuild #E6162D", "raise"}));
}

TEST_F(QZSkinThemeSwitchTest, ARiseFallChangeRebuildsWithoutComparing)
{
    skin.updateRedGreenColor(true);
    // The rewrite alone runs no hook, so a caller has to ask for the rebuild. Asking twice runs it
    // twice, and each call sets its own timer, so two raises follow after both rebuilds.
    skin.rebuildForNewColours();
    skin.rebuildForNewColours();
    time.advance(300);
    EXPECT_EQ(steps, QStringList({"book", "rebuild #1AA665", "book", "rebuild #1AA665", "raise", "raise"}));
}

} // namespace
