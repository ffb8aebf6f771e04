/*
 * Drives the basic settings page through its pop-up buttons and checks what each choice stores,
 * announces and rebuilds. Most tests open the page in the real settings window, choose an item by
 * tag, then read the preferences, the global defaults, the skin manager and the fixture's
 * counters. The counters for book resets, rebuilds and raises tell choices that close the window
 * from those that leave it open. A few tests build the page directly or call the model's
 * conversion functions.
 */
#include "tests/common/settings/QZSetterTestFixture.h"

#include "common/settings/QZBaseSettingModel.h"
#include "common/settings/QZBaseSettingVC.h"
#include "common/QZPreferenceManager.h"
#include "common/QZSkinThemeManager.h"
#include "common/QZThemeKeys.h"
#include "common/settings/QZSetterWindowCtr.h"
#include "platform/QZNotificationCenter.h"
#include "platform/QZUserDefaults.h"
#include "session/config/QZClientConfig.h"

#include <QImage>
#include <QLabel>
#include <QPointer>

namespace {

// These keys are literal copies, so a key changed in the program fails the tests instead of being
// followed silently.
const QString kBaseTestThemeKey = QStringLiteral("QZSetterChangeThemeKey");
const QString kBaseTestFrequencyKey = QStringLiteral("QZSetterOfferFrequencyKey");
const QString kBaseTestColorKey = QStringLiteral("ColorSureKey");
const QString kBaseTestLanguageKey = QStringLiteral("languageType");
const QString kBaseTestTagsKey = QStringLiteral("QZStockImposeTagsSwitch");
// Must match the posted name letter for letter, odd spelling included, or the observer hears
// nothing and the notice counts stay at 0.
const QString kBaseTestTagsNotify = QStringLiteral("QZStockImposeTagsSwitchNotiy");

// The basic page shown in the settings window, as the user reaches it.
class QZBaseSettingVCTest : public QZSetterFixture
{
protected:
    // The interval starts at 0.0, a value that no frequency item yields, so an interval left by an
    // earlier test can't satisfy a later check.
    void SetUp() override
    {
        QZSetterFixture::SetUp();
        QZClientConfig::shareClientConfig()->setPushFrequencyNum(0.0);
        QZNotificationCenter::defaultCenter()->addObserver(
            &m_observer, kBaseTestTagsNotify, {}, [this](const QZNotification &) { ++m_tagNotices; });
    }

    // The observer is removed first because its callback captures this fixture. The window goes
    // next, so no page is alive while the base fixture cleans up.
    void TearDown() override
    {
        QZNotificationCenter::defaultCenter()->removeObserver(&m_observer);
        m_controller.reset();
        QZSetterFixture::TearDown();
    }

    // Goes through the toolbar as a user would, so the window's page switching is exercised too. A
    // second call replaces the controller and destroys the previous window, which makes earlier
    // page pointers invalid. The window owns the page; callers must check for null, since a failed
    // EXPECT here doesn't stop them.
    QZBaseSettingVC *openPage()
    {
        m_controller = std::make_unique<QZSetterWindowCtr>();
        m_controller->window()->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(m_controller->window()));
        QTest::mouseClick(m_controller->toolBar()->widgetForAction(m_controller->baseSetting()),
                          Qt::LeftButton);
        auto *page = qobject_cast<QZBaseSettingVC *>(m_controller->currentViewController());
        EXPECT_NE(page, nullptr);
        return page;
    }

    // Also false once the controller itself is gone, so it can be called after a rebuild.
    bool windowShown() const { return m_controller && m_controller->window()->isVisible(); }

    static QVariant pref(const QString &key) { return QZPreferenceManager::getPreferenceValueByKey(key); }

    std::unique_ptr<QZSetterWindowCtr> m_controller;
    QObject m_observer;
    // Counts the notices for the superimposed tags switch since SetUp.
    int m_tagNotices = 0;
};

TEST_F(QZBaseSettingVCTest, ShowsTheDefaultsOfANewMember)
{
    QZBaseSettingVC *page = openPage();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->changeThemeBtn()->selectedTag(), 0);
    // With nothing stored the fastest rate is selected, tag 4, not the first item.
    EXPECT_EQ(page->offerFrequencyBtn()->selectedTag(), 4);
    EXPECT_EQ(page->upDownColorBtn()->titleOfSelectedItem(), QStringLiteral("红涨绿跌"));
    EXPECT_EQ(page->changeLaguageType()->selectedTag(), 0);
    EXPECT_EQ(page->stockSuperimposeBtn()->selectedTag(), 0);
}

TEST_F(QZBaseSettingVCTest, ShowsTheStoredValues)
{
    // One row holds the five stored values and the tag each pop-up must then select. The values
    // are QVariants because the settings differ in type: numbers, strings and a flag.
    struct StoredCase
    {
        const char *name;
        QVariant theme, frequency, color, language, tags;
        qint64 themeTag, frequencyTag, colorTag, languageTag, tagsTag;
    };
    // The superimposed tags run against their tag: a stored true selects tag 0 and false selects
    // tag 1. Frequencies outside 0 to 4 select tag 4, so 7 and -1 end alike.
    const StoredCase cases[] = {
        {"dark, 3, green rises, traditional, tags off", 1, 3, QStringLiteral("1"),
         QStringLiteral("zh-Hant"), false, 1, 3, 1, 1, 1},
        {"frequency 7 is the fastest", 0, 7, QStringLiteral("0"), QStringLiteral("zh-Hans"), true, 0, 4,
         0, 0, 0},
        {"negative frequency is the fastest", 0, -1, QStringLiteral("0"), QStringLiteral("zh-Hans"),
         true, 0, 4, 0, 0, 0},
        {"frequency 0", 0, 0, QStringLiteral("0"), QStringLiteral("zh-Hans"), true, 0, 0, 0, 0, 0},
        // Unknown values leave the pop-ups as built (their first item).
        {"unknown skin and language", 5, 2, QStringLiteral("0"), QStringLiteral("en"), QVariant(), 0,
         2, 0, 0, 0},
    };
    for (const StoredCase &c : cases) {
        QZPreferenceManager::setPreferenceValue(c.theme, kBaseTestThemeKey);
        QZPreferenceManager::setPreferenceValue(c.frequency, kBaseTestFrequencyKey);
        QZPreferenceManager::setPreferenceValue(c.color, kBaseTestColorKey);
        QZPreferenceManager::setPreferenceValue(c.tags, kBaseTestTagsKey);
        defaults()->setObject(c.language, kBaseTestLanguageKey);

        // Each row needs a new page, built after the values are written, because the selections
        // are checked straight after construction.
        QZBaseSettingVC page;
        EXPECT_EQ(page.changeThemeBtn()->selectedTag(), c.themeTag) << c.name;
        EXPECT_EQ(page.offerFrequencyBtn()->selectedTag(), c.frequencyTag) << c.name;
        EXPECT_EQ(page.upDownColorBtn()->selectedTag(), c.colorTag) << c.name;
        EXPECT_EQ(page.changeLaguageType()->selectedTag(), c.languageTag) << c.name;
        EXPECT_EQ(page.stockSuperimposeBtn()->selectedTag(), c.tagsTag) << c.name;
    }
}

TEST_F(QZBaseSettingVCTest, PushFrequencyStoresTheNumberAndTheRedrawInterval)
{
    // The seconds follow 1 / (tag + 1), but tag 2 uses the literal 0.33. A computed third would
    // fail EXPECT_DOUBLE_EQ, which allows only rounding differences.
    const struct
    {
        qint64 tag;
        qint64 stored;
        double seconds;
    } cases[] = {{0, 0, 1.0}, {1, 1, 0.5}, {2, 2, 0.33}, {3, 3, 0.25}, {4, 4, 0.2}};

    QZBaseSettingVC *page = openPage();
    ASSERT_NE(page, nullptr);
    for (const auto &c : cases) {
        chooseItemWithTag(page->offerFrequencyBtn(), c.tag);
        EXPECT_EQ(pref(kBaseTestFrequencyKey).toLongLong(), c.stored);
        EXPECT_DOUBLE_EQ(QZClientConfig::shareClientConfig()->pushFrequencyNum(), c.seconds);
    }
    // Nothing is rebuilt and the window stays.
    EXPECT_TRUE(windowShown());
    EXPECT_EQ(m_rebuilds, 0);
}

// The conversion works on the stored number without a page. Numbers outside 0 to 4 give the
// fastest interval, 0.2 seconds, and unknown tags give the value 4, so both directions agree on
// the fallback.
TEST_F(QZBaseSettingVCTest, PushFrequencyTableServesSignInToo)
{
    const struct
    {
        qint64 stored;
        double seconds;
    } cases[] = {{0, 1.0}, {1, 0.5}, {2, 0.33}, {3, 0.25}, {4, 0.2}, {7, 0.2}, {-1, 0.2}};
    for (const auto &c : cases)
        EXPECT_DOUBLE_EQ(QZBaseSettingModel::pushFrequencySeconds(c.stored), c.seconds) << c.stored;
    EXPECT_EQ(QZBaseSettingModel::offerFrequencyValueForTag(9), 4);
    EXPECT_EQ(QZBaseSettingModel::offerFrequencyValueForTag(-2), 4);
}

// The skin choice compares with the current skin first: tag 0 under skin 0 must not close the
// window, reset the books or rebuild. The rise and fall choice behaves differently and acts even
// when unchanged.
TEST_F(QZBaseSettingVCTest, SameSkinAgainChangesNothing)
{
    QZBaseSettingVC *page = openPage();
    ASSERT_NE(page, nullptr);
    chooseItemWithTag(page->changeThemeBtn(), 0);
    EXPECT_TRUE(windowShown());
    EXPECT_EQ(m_bookResets, 0);
    EXPECT_EQ(m_rebuilds, 0);
    EXPECT_EQ(skin()->skinID(), 0);
}

TEST_F(QZBaseSettingVCTest, NewSkinSwitchesClosesAndRebuilds)
{
    // The member keeps green rising across the switch.
    QZPreferenceManager::setPreferenceValue(QStringLiteral("1"), kBaseTestColorKey);
    QZBaseSettingVC *page = openPage();
    ASSERT_NE(page, nullptr);
    chooseItemWithTag(page->changeThemeBtn(), 1);

    // One choice must have stored the skin, switched it, closed the window, reset the books and
    // rebuilt, each exactly once, before any delayed work runs.
    EXPECT_EQ(pref(kBaseTestThemeKey).toLongLong(), 1);
    EXPECT_EQ(skin()->skinID(), 1);
    // Dark skin, green rises: the rewritten base colour.
    EXPECT_EQ(skin()->colorStringForName(qz::kTheme_main_rise), QStringLiteral("#00CE7D"));
    EXPECT_FALSE(windowShown());
    EXPECT_EQ(m_bookResets, 1);
    EXPECT_EQ(m_rebuilds, 1);
    // The main window comes to the front 0.3 s later.
    m_scheduler.advance(299);
    // The scheduler is advanced by hand, so the limit is tested exactly: no raise after 299 ms,
    // one after 300 ms.
    EXPECT_EQ(m_raises, 0);
    m_scheduler.advance(1);
    EXPECT_EQ(m_raises, 1);
}

TEST_F(QZBaseSettingVCTest, RiseFallChoiceRewritesColoursAndRebuildsEvenWhenUnchanged)
{
    const struct
    {
        qint64 tag;
        const char *stored;
        const char *rise;
    } cases[] = {
        {1, "1", "#1AA665"},
        // The item already shown still rewrites and rebuilds.
        {0, "0", "#E6162D"},
        {0, "0", "#E6162D"},
    };
    // The counters run on across the rows, so each row must add exactly one. In the last row the
    // stored value and the colour are already right, and only the counters and the closed window
    // prove that the choice acted.
    int expectedRebuilds = 0;
    for (const auto &c : cases) {
        QZBaseSettingVC *page = openPage();
        ASSERT_NE(page, nullptr);
        chooseItemWithTag(page->upDownColorBtn(), c.tag);
        ++expectedRebuilds;
        EXPECT_EQ(pref(kBaseTestColorKey), QVariant(QString::fromLatin1(c.stored)));
        EXPECT_EQ(skin()->colorStringForName(qz::kTheme_main_rise),
                  QString::fromLatin1(c.rise));
        EXPECT_FALSE(windowShown());
        EXPECT_EQ(m_bookResets, expectedRebuilds);
        EXPECT_EQ(m_rebuilds, expectedRebuilds);
        // Lets the delayed raise of this row run before the next row opens a new window, which
        // keeps the raise count in step with the rebuilds.
        m_scheduler.advance(300);
        EXPECT_EQ(m_raises, expectedRebuilds);
    }
}

// The program's rebuild takes the side bar and the settings window it owns,
// this page and its lists with them: it may run only once the list has
// told the whole choice, which it does after the page's handler.
TEST_F(QZBaseSettingVCTest, ASkinOrColourChoiceRebuildsOnlyOnceItsListHasToldIt)
{
    const struct
    {
        const char *name;
        // A pointer to the page's getter, because each row opens a new page and must ask that page
        // for its button.
        QZPopUpButton *(QZBaseSettingVC::*button)() const;
        qint64 tag;
        QString key;
        QString stored;
    } cases[] = {
        {"rise and fall", &QZBaseSettingVC::upDownColorBtn, 1, kBaseTestColorKey,
         QStringLiteral("1")},
        {"skin", &QZBaseSettingVC::changeThemeBtn, 1, kBaseTestThemeKey, QStringLiteral("1")},
    };
    bool told = false;
    bool toldBeforeRebuild = false;
    // Copying the current hooks first keeps the others in place; only the main window rebuild is
    // replaced.
    QZSkinThemeManager::RebuildHooks hooks = skin()->rebuildHooks();
    hooks.rebuildMainWindow = [&] {
        ++m_rebuilds;
        // Freezes the state at the moment of the rebuild. Reading told after the choice would show
        // true even if the rebuild had come too early.
        toldBeforeRebuild = told;
        // Destroys the window, its page and the list, as the program's own rebuild does. If this
        // ran inside the list's signal, the list would be deleted while still emitting.
        m_controller.reset();
    };
    skin()->setRebuildHooks(hooks);
    int rebuilds = 0;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        QZBaseSettingVC *page = openPage();
        ASSERT_NE(page, nullptr);
        // A QPointer turns null when the list is deleted, so it can be tested after the rebuild.
        // The plain page pointer can't, and must not be used after the choice.
        const QPointer<QZPopUpButton> list = (page->*c.button)();
        told = false;
        toldBeforeRebuild = false;
        // Listens to the same choice as the page does. A rebuild started from within the page's
        // handler would find told still false.
        QObject::connect(list, &QComboBox::textActivated, list, [&told] { told = true; });
        chooseItemWithTag(list, c.tag);
        EXPECT_EQ(m_rebuilds, ++rebuilds);
        EXPECT_TRUE(toldBeforeRebuild)
            << "the window went while its list was still telling the choice";
        EXPECT_FALSE(m_controller);
        EXPECT_FALSE(list);
        EXPECT_EQ(pref(c.key).toString(), c.stored);
    }
}

TEST_F(QZBaseSettingVCTest, LanguageGoesToTheGlobalDefaultsAndIsSavedAtOnce)
{
    QZBaseSettingVC *page = openPage();
    ASSERT_NE(page, nullptr);
    // All label texts are taken in child order, so the later comparison notices a changed, added
    // or removed label.
    QStringList textsBefore;
    for (const QLabel *label : page->findChildren<QLabel *>())
        textsBefore << label->text();

    chooseItemWithTag(page->changeLaguageType(), 1);
    EXPECT_EQ(defaults()->stringForKey(kBaseTestLanguageKey), QStringLiteral("zh-Hant"));
    // Not per account.
    EXPECT_FALSE(QZPreferenceManager::getPreferenceValueByAccount(QStringLiteral("13800001234"),
                                                                  kBaseTestLanguageKey)
                     .isValid());
    // On disk already: a second reader of the same file sees it.
    QZUserDefaults reread(defaults()->filePath());
    EXPECT_EQ(reread.stringForKey(kBaseTestLanguageKey), QStringLiteral("zh-Hant"));

    // The running interface keeps its texts until the next launch.
    QStringList textsAfter;
    for (const QLabel *label : page->findChildren<QLabel *>())
        textsAfter << label->text();
    EXPECT_EQ(textsAfter, textsBefore);
    EXPECT_TRUE(windowShown());

    // Going back is saved at once as well: a reader created after the choice finds the new value
    // in the file.
    chooseItemWithTag(page->changeLaguageType(), 0);
    EXPECT_EQ(QZUserDefaults(defaults()->filePath()).stringForKey(kBaseTestLanguageKey),
              QStringLiteral("zh-Hans"));
}

// Only tags 0 and 1 name a language. A value is stored beforehand so that a rejected tag which
// overwrote or cleared it would be noticed, both in memory and in the file.
TEST_F(QZBaseSettingVCTest, LanguageTagOutsideTheTableStoresNothing)
{
    defaults()->setObject(QStringLiteral("zh-Hans"), kBaseTestLanguageKey);
    EXPECT_FALSE(QZBaseSettingModel::storeLanguage(2));
    EXPECT_EQ(defaults()->stringForKey(kBaseTestLanguageKey), QStringLiteral("zh-Hans"));
    EXPECT_EQ(QZUserDefaults(defaults()->filePath()).stringForKey(kBaseTestLanguageKey),
              QStringLiteral("zh-Hans"));
}

TEST_F(QZBaseSettingVCTest, SuperimposedTagsNotifyOnlyOnChange)
{
    QZBaseSettingVC *page = openPage();
    ASSERT_NE(page, nullptr);
    // Absent counts as on: choosing on changes nothing.
    chooseItemWithTag(page->stockSuperimposeBtn(), 0);
    // The key must stay absent: writing true here would already count as a change of the stored
    // state.
    EXPECT_FALSE(pref(kBaseTestTagsKey).isValid());
    EXPECT_EQ(m_tagNotices, 0);

    chooseItemWithTag(page->stockSuperimposeBtn(), 1);
    EXPECT_EQ(pref(kBaseTestTagsKey), QVariant(false));
    EXPECT_EQ(m_tagNotices, 1);

    chooseItemWithTag(page->stockSuperimposeBtn(), 1);
    // Choosing off twice leaves the count at 1, because the second choice finds false already
    // stored.
    EXPECT_EQ(m_tagNotices, 1);

    chooseItemWithTag(page->stockSuperimposeBtn(), 0);
    EXPECT_EQ(pref(kBaseTestTagsKey), QVariant(true));
    EXPECT_EQ(m_tagNotices, 2);
    EXPECT_TRUE(windowShown());
}

// The panel wears the skin: the light ground in the white skin, the skin's
// own dark ground in the dark one (no light block in a dark window), with
// captions that read on it.
TEST_F(QZBaseSettingVCTest, PanelWearsTheSkinsGround)
{
    for (qint64 skinID : {0, 1}) {
        SCOPED_TRACE(skinID);
        applySkin(skinID);
        // Built after the skin is applied, so that the panel and captions take their colours from
        // it.
        QZBaseSettingVC page;
        page.resize(480, 210);
        page.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&page));
        const QImage shot = page.grab().toImage();
        // The panel's coordinates index the image directly, which needs a device pixel ratio of 1
        // and a panel placed directly in the page.
        const QRect panel = page.bgView()->geometry();
        const QColor ground = skinID == 0 ? QColor(0xE2, 0xE2, 0xE2)
                                          : QZSkinThemeManager::shareSkinManager()->colorForName(qz::kTheme_kmain_bg2);
        // The right-hand end of the panel holds no control.
        EXPECT_EQ(shot.pixelColor(panel.right() - 8, panel.center().y()), ground);
        // Three pixels in from the corner lies inside the rounding already, while the corner pixel
        // itself, checked below, lies outside it.
        EXPECT_EQ(shot.pixelColor(panel.topLeft() + QPoint(3, 3)), ground);
        // The expected dark ground comes from the skin itself, so the comparisons above would
        // accept a light one. This bound rules that out.
        if (skinID == 1) {
            EXPECT_LT(ground.lightness(), 100) << ground.name().toStdString();
        }
        // The rounded corner lets the window show through.
        EXPECT_NE(shot.pixelColor(panel.topLeft()), ground);
        EXPECT_GT(qAbs(QZBaseSettingVC::captionColor().lightness() - ground.lightness()), 90);
    }
    // The skin manager is shared, so the white skin is put back for the tests that follow.
    applySkin(0);
}

} // namespace
