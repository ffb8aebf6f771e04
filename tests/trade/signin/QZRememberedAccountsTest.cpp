// Remembered accounts: the lists a sign-in records, the preferences it
// applies, the sealed passwords, and the drop-down's click, Return and
// Delete paths.

#include "tests/trade/signin/QZLoginTestFixture.h"

#include "common/CommonTools.h"
#include "common/QZKeychainStore.h"
#include "common/QZPreferenceManager.h"
#include "common/QZRememberedPassword.h"
#include "common/QZSkinThemeManager.h"
#include "common/QZThemeKeys.h"
#include "trade/signin/QZLoginAccountListCellView.h"
#include "trade/signin/QZLoginListVC.h"
#include "trade/signin/QZRememberedAccounts.h"
#include "uikit/views/QZButton.h"

#include <QCheckBox>
#include <QFile>
#include <QKeyEvent>
#include <QToolButton>

namespace {

using qz::QZRememberedAccounts;

QVariantMap rememberedEntry(const QString &account, const QString &password = QString())
{
    return QVariantMap{{QStringLiteral("account"), account}, {QStringLiteral("password"), password}};
}

TEST(QZRememberedAccountsTest, FiveNewestFirstEachOnce)
{
    QVariantList list;
    for (int i = 1; i <= 6; ++i)
        QZRememberedAccounts::record(list, QStringLiteral("a%1").arg(i), QString());
    EXPECT_EQ(QZRememberedAccounts::accounts(list),
              (QStringList{"a6", "a5", "a4", "a3", "a2"}));
    QZRememberedAccounts::record(list, QStringLiteral("a3"), QStringLiteral("v2:x"));
    EXPECT_EQ(QZRememberedAccounts::accounts(list), (QStringList{"a3", "a6", "a5", "a4", "a2"}));
    EXPECT_EQ(QZRememberedAccounts::find(list, QStringLiteral("a3")).value("password").toString(),
              QStringLiteral("v2:x"));
    EXPECT_EQ(QZRememberedAccounts::indexOf(list, QString()), -1);
    EXPECT_EQ(QZRememberedAccounts::indexOf(list, QStringLiteral("A3")), -1);
    EXPECT_TRUE(QZRememberedAccounts::remove(list, QStringLiteral("a6")));
    EXPECT_FALSE(QZRememberedAccounts::remove(list, QStringLiteral("a6")));
}

TEST(QZRememberedAccountsTest, OnlyTheSealedFormFillsAPassword)
{
    const QString sealed = qz::QZRememberedPassword::seal(QStringLiteral("demo1234"));
    ASSERT_TRUE(sealed.startsWith(QLatin1String("v2:")));
    EXPECT_EQ(QZRememberedAccounts::passwordOf(rememberedEntry("a", sealed)), QStringLiteral("demo1234"));
    // The old shipped-key form, plain text, forged text, not text, missing.
    const QVariantMap others[] = {
        rememberedEntry("a", CommonTools::AES256ParmEncryptWithString(QStringLiteral("demo1234"))),
        rememberedEntry("a", QStringLiteral("demo1234")),
        // A character that differs from the one it replaces, whatever the key
        // made, taken from the middle: near the end a Base64 character may
        // carry only padding bits, and changing those changes nothing.
        rememberedEntry("a", QString(sealed).replace(sealed.size() / 2, 1,
                                                     QLatin1Char(sealed.at(sealed.size() / 2) == QLatin1Char('A') ? 'B' : 'A'))),
        QVariantMap{{"account", "a"}, {"password", 42}},
        QVariantMap{{"account", "a"}},
    };
    for (const QVariantMap &entry : others)
        EXPECT_TRUE(QZRememberedAccounts::passwordOf(entry).isEmpty())
            << entry.value("password").toString().toStdString();
}

class QZRememberedAccountsWindowTest : public qz::test::QZLoginTestFixture
{
protected:
    void SetUp() override
    {
        QZLoginTestFixture::SetUp();
        QZSkinThemeManager::shareSkinManager()->switchThemeStyleByID(0);
    }
    void TearDown() override
    {
        QZSkinThemeManager::shareSkinManager()->switchThemeStyleByID(0);
        QZSkinThemeManager::shareSkinManager()->updateRedGreenColor(false);
        QZKeychainStore::setForceFileFallbackForTesting(false);
        QZLoginTestFixture::TearDown();
    }

    // A recorded sign-in of the account as the member session names it.
    void record(qint64 kind, const QString &account, const QString &password, bool remember)
    {
        fill(kind, account, password);
        UserModel::currentUser()->setPhoneNum(kind == 2 ? QString() : account);
        UserModel::currentUser()->setQzNo(kind == 2 ? account : QString());
        window->btnRememberPwd()->setChecked(remember);
        window->synPreferencePlist();
    }
    QVariantList stored(const char *key)
    {
        return QZUserDefaults::standardUserDefaults()->arrayForKey(QLatin1String(key));
    }
    static QKeyEvent key(int code) { return QKeyEvent(QEvent::KeyPress, code, Qt::NoModifier); }
};

TEST_F(QZRememberedAccountsWindowTest, ASixthAccountDropsTheOldestAndARepeatMovesUp)
{
    for (int i = 1; i <= 6; ++i)
        record(0, QStringLiteral("1380000000%1").arg(i), QStringLiteral("pw"), false);
    QStringList accounts = QZRememberedAccounts::accounts(stored("QZAccountListKey"));
    EXPECT_EQ(accounts.size(), 5);
    EXPECT_EQ(accounts.first(), QStringLiteral("13800000006"));
    EXPECT_FALSE(accounts.contains(QStringLiteral("13800000001")));

    record(0, QStringLiteral("13800000003"), QStringLiteral("pw"), false);
    accounts = QZRememberedAccounts::accounts(stored("QZAccountListKey"));
    EXPECT_EQ(accounts.first(), QStringLiteral("13800000003"));
    EXPECT_EQ(accounts.count(QStringLiteral("13800000003")), 1);
    EXPECT_EQ(accounts.size(), 5);
    // The other kinds' lists are untouched.
    EXPECT_TRUE(stored("QZHKAccountListKey").isEmpty());
}

TEST_F(QZRememberedAccountsWindowTest, RememberOffErasesAndTheFileHoldsNoUsablePassword)
{
    record(1, QStringLiteral("91234567"), QStringLiteral("demo5678"), true);
    QVariantMap entry = stored("QZHKAccountListKey").first().toMap();
    const QString sealed = entry.value("password").toString();
    EXPECT_TRUE(sealed.startsWith(QLatin1String("v2:")));
    // Neither the text nor the old shipped key gives the password back.
    QFile file(QZUserDefaults::standardUserDefaults()->filePath());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_FALSE(file.readAll().contains("demo5678"));
    EXPECT_NE(CommonTools::AES256ParmDecryptWithString(sealed), QStringLiteral("demo5678"));

    // A new window fills it back (the key is the install's own).
    window.reset();
    openWindow();
    EXPECT_EQ(window->loginAccountType(), 1);
    EXPECT_EQ(window->txtAccount()->text(), QStringLiteral("91234567"));
    EXPECT_TRUE(window->btnRememberPwd()->isChecked());
    EXPECT_EQ(window->txtPwd()->text(), QStringLiteral("demo5678"));

    record(1, QStringLiteral("91234567"), QStringLiteral("demo5678"), false);
    entry = stored("QZHKAccountListKey").first().toMap();
    EXPECT_EQ(entry.value("password").toString(), QString());
    window.reset();
    openWindow();
    EXPECT_TRUE(window->txtPwd()->text().isEmpty());
}

TEST_F(QZRememberedAccountsWindowTest, ThePasswordRoundTripsThroughTheFileFallback)
{
    QZKeychainStore::setForceFileFallbackForTesting(true);
    record(0, QStringLiteral("13800000001"), QStringLiteral("demo1234"), true);
    window.reset();
    openWindow();
    EXPECT_EQ(window->txtPwd()->text(), QStringLiteral("demo1234"));
    const QString keyFile = QZKeychainStore::fallbackFilePath();
    ASSERT_TRUE(QFile::exists(keyFile));
    EXPECT_EQ(QFile::permissions(keyFile) & 0x0077, QFileDevice::Permissions());
    EXPECT_EQ(QFile::permissions(keyFile) & (QFileDevice::ReadGroup | QFileDevice::ReadOther),
              QFileDevice::Permissions());
}

TEST_F(QZRememberedAccountsWindowTest, AnEntryInAnotherFormFillsNothing)
{
    QZUserDefaults::standardUserDefaults()->setObject(
        QVariantList{rememberedEntry(QStringLiteral("13800000001"),
                                     CommonTools::AES256ParmEncryptWithString(QStringLiteral("demo1234")))},
        QStringLiteral("QZAccountListKey"));
    record(0, QStringLiteral("13800000001"), QStringLiteral("x"), true); // the boxes read on
    window.reset();
    QZUserDefaults::standardUserDefaults()->setObject(
        QVariantList{rememberedEntry(QStringLiteral("13800000001"),
                                     CommonTools::AES256ParmEncryptWithString(QStringLiteral("demo1234")))},
        QStringLiteral("QZAccountListKey"));
    openWindow();
    EXPECT_EQ(window->txtAccount()->text(), QStringLiteral("13800000001"));
    EXPECT_TRUE(window->btnRememberPwd()->isChecked());
    EXPECT_TRUE(window->txtPwd()->text().isEmpty());
}

TEST_F(QZRememberedAccountsWindowTest, FirstSignInAndTheMembersPreferences)
{
    record(0, QStringLiteral("13800000001"), QStringLiteral("pw"), true);
    EXPECT_TRUE(QZPreferenceManager::getPreferenceValueByKey(QStringLiteral("IsFirstLogin")).toBool());
    EXPECT_TRUE(QZPreferenceManager::getPreferenceValueByKey(QStringLiteral("isRememberPwd")).toBool());
    EXPECT_EQ(QZPreferenceManager::getPreferenceValueByKey(QStringLiteral("isAutoLogin")).toLongLong(), 0);

    // The member's own choices: dark skin, green rises, push level 4.
    QZPreferenceManager::setPreferenceValue(qlonglong(1), QStringLiteral("QZSetterChangeThemeKey"));
    QZPreferenceManager::setPreferenceValue(true, QStringLiteral("ColorSureKey"));
    QZPreferenceManager::setPreferenceValue(qlonglong(4), QStringLiteral("QZSetterOfferFrequencyKey"));
    record(0, QStringLiteral("13800000001"), QStringLiteral("pw"), true);
    EXPECT_FALSE(QZPreferenceManager::getPreferenceValueByKey(QStringLiteral("IsFirstLogin")).toBool());
    QZSkinThemeManager *skin = QZSkinThemeManager::shareSkinManager();
    EXPECT_EQ(skin->skinID(), 1);
    EXPECT_EQ(skin->colorForName(qz::kTheme_main_rise), QColor(0x00, 0xCE, 0x7D));
    EXPECT_DOUBLE_EQ(QZClientConfig::shareClientConfig()->pushFrequencyNum(), 0.2);
    QZPreferenceManager::setPreferenceValue(qlonglong(1), QStringLiteral("QZSetterOfferFrequencyKey"));
    record(0, QStringLiteral("13800000001"), QStringLiteral("pw"), true);
    EXPECT_DOUBLE_EQ(QZClientConfig::shareClientConfig()->pushFrequencyNum(), 0.5);
}

// ---- The drop-down ------------------------------------------------------------------------

TEST_F(QZRememberedAccountsWindowTest, AClickFillsTheAccountItsPasswordAndItsBoxes)
{
    record(0, QStringLiteral("13800000002"), QStringLiteral("second"), false);
    record(0, QStringLiteral("13800000001"), QStringLiteral("first"), true);
    window->txtPwd()->setText(QStringLiteral("typed"));
    window->moreAccount();
    ASSERT_TRUE(window->isDropDownOpen());
    QZLoginListVC *list = window->loginListVC();
    EXPECT_EQ(list->dataArr(), (QStringList{"13800000001", "13800000002"}));
    EXPECT_EQ(list->selectRow(), 0);
    EXPECT_EQ(window->popWindow()->width(), 295);
    EXPECT_EQ(window->popWindow()->height(), 2 * 29 + 3);

    list->clickRow(1);
    EXPECT_EQ(window->txtAccount()->text(), QStringLiteral("13800000002"));
    EXPECT_TRUE(window->txtPwd()->text().isEmpty()); // remembered without password
    EXPECT_FALSE(window->btnRememberPwd()->isChecked());
    EXPECT_FALSE(window->isDropDownOpen());

    window->moreAccount();
    list->clickRow(0);
    EXPECT_EQ(window->txtPwd()->text(), QStringLiteral("first"));
    EXPECT_TRUE(window->btnRememberPwd()->isChecked());
}

TEST_F(QZRememberedAccountsWindowTest, ReturnFillsWithoutTouchingTheBoxes)
{
    record(0, QStringLiteral("13800000002"), QStringLiteral("second"), true);
    record(0, QStringLiteral("13800000001"), QStringLiteral("first"), false);
    window->moreAccount();
    QZLoginListVC *list = window->loginListVC();
    QKeyEvent down = key(Qt::Key_Down);
    QKeyEvent enter = key(Qt::Key_Return);
    EXPECT_TRUE(list->keyDown(&down));
    EXPECT_EQ(list->selectRow(), 1);
    EXPECT_TRUE(list->keyDown(&enter));
    EXPECT_EQ(window->txtAccount()->text(), QStringLiteral("13800000002"));
    EXPECT_EQ(window->txtPwd()->text(), QStringLiteral("second"));
    EXPECT_FALSE(window->btnRememberPwd()->isChecked());
    EXPECT_FALSE(window->isDropDownOpen());
}

TEST_F(QZRememberedAccountsWindowTest, DeleteButtonAndDeleteKeyRemoveAndStore)
{
    record(0, QStringLiteral("13800000003"), QStringLiteral("pw"), false);
    record(0, QStringLiteral("13800000002"), QStringLiteral("pw"), false);
    record(0, QStringLiteral("13800000001"), QStringLiteral("pw"), false);
    QZPreferenceManager::setPreferenceValue(true, QStringLiteral("isRememberPwd"));
    window->moreAccount();
    QZLoginListVC *list = window->loginListVC();

    // The button of row 1.
    list->cells().at(1)->deleteBtn()->click();
    EXPECT_EQ(list->dataArr(), (QStringList{"13800000001", "13800000003"}));
    EXPECT_EQ(QZRememberedAccounts::accounts(stored("QZAccountListKey")),
              (QStringList{"13800000001", "13800000003"}));
    EXPECT_EQ(window->accountList()->size(), 2);
    EXPECT_TRUE(window->isDropDownOpen());

    // The Delete key on the selected row; the list is the window's own.
    QKeyEvent del = key(Qt::Key_Delete);
    EXPECT_TRUE(list->keyDown(&del));
    EXPECT_EQ(QZRememberedAccounts::accounts(*window->accountList()), (QStringList{"13800000003"}));
    EXPECT_EQ(QZRememberedAccounts::accounts(stored("QZAccountListKey")), (QStringList{"13800000003"}));
    // The last one closes the drop-down and leaves an empty list.
    EXPECT_TRUE(list->keyDown(&del));
    EXPECT_FALSE(window->isDropDownOpen());
    EXPECT_TRUE(stored("QZAccountListKey").isEmpty());
    EXPECT_TRUE(QZUserDefaults::standardUserDefaults()->objectForKey(QStringLiteral("QZAccountListKey")).isValid());
    // Per-account preferences stay.
    EXPECT_TRUE(QZPreferenceManager::getPreferenceValueByAccount(QStringLiteral("13800000001"),
                                                                 QStringLiteral("isRememberPwd"))
                    .toBool());
    // Nothing left: the button opens nothing.
    window->moreAccount();
    EXPECT_FALSE(window->isDropDownOpen());
}

TEST_F(QZRememberedAccountsWindowTest, EmailSuggestionsDeleteAndReturn)
{
    record(2, QStringLiteral("QZ80000001"), QStringLiteral("pw"), false);
    window.reset();
    openWindow();
    ASSERT_EQ(window->loginAccountType(), 2);
    const QVariantList before = stored("QZEmailAccountListKey");

    // Delete on a suggestion before the remembered list was ever opened.
    window->txtPwd()->setText(QStringLiteral("kept"));
    window->txtAccount()->setText(QStringLiteral("demo@"));
    window->accountTextDidChange(QStringLiteral("demo@"));
    ASSERT_TRUE(window->isDropDownOpen());
    QZLoginListVC *list = window->loginListVC();
    EXPECT_EQ(list->dataArr().size(), 5);
    EXPECT_EQ(list->selectRow(), 0);
    QKeyEvent del = key(Qt::Key_Delete);
    EXPECT_TRUE(list->keyDown(&del));
    EXPECT_FALSE(window->isDropDownOpen());
    EXPECT_EQ(stored("QZEmailAccountListKey"), before);

    // A click on a suggestion keeps the password; Return empties it.
    window->accountTextDidChange(QStringLiteral("demo"));
    window->accountTextDidChange(QStringLiteral("demo@"));
    list->clickRow(1);
    EXPECT_EQ(window->txtAccount()->text(), QStringLiteral("demo@") + list->dataArr().at(1).mid(5));
    EXPECT_EQ(window->txtPwd()->text(), QStringLiteral("kept"));
    window->accountTextDidChange(QStringLiteral("demo"));
    window->accountTextDidChange(QStringLiteral("demo@"));
    QKeyEvent enter = key(Qt::Key_Return);
    EXPECT_TRUE(list->keyDown(&enter));
    EXPECT_TRUE(window->txtPwd()->text().isEmpty());

    // Once the remembered list was opened, Delete on a suggestion shows it.
    window->moreAccount();
    window->accountTextDidChange(QStringLiteral("demo"));
    window->accountTextDidChange(QStringLiteral("demo@"));
    EXPECT_TRUE(list->keyDown(&del));
    EXPECT_EQ(list->dataArr(), (QStringList{"QZ80000001"}));
    EXPECT_EQ(stored("QZEmailAccountListKey"), before);
}

// Delete typed in the account field, after a restart with two phone accounts
// remembered, one with its password: only a remembered row of the list the
// drop-down was opened for goes, whatever kind the window shows since.
TEST_F(QZRememberedAccountsWindowTest, DeleteKeyRemovesOnlyARememberedRowOfTheKindItWasOpenedFor)
{
    struct Case
    {
        const char *name;
        bool openPhoneList;   // the phone list opened (and closed with Esc) first
        bool typeMailAddress; // then 使用其他方式登录 and "demo5@" typed
        int downs;
        QStringList kept;  // the phone list after Delete
        QStringList shown; // the rows after Delete; none when it closed
    };
    const QStringList both{"13800000001", "13800000002"};
    const Case cases[] = {
        {"suggestion, the phone list never opened", false, true, 0, both, {}},
        {"suggestion after the phone list was opened", true, true, 0, both, both},
        {"remembered row", true, false, 1, {"13800000001"}, {"13800000001"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        clearDefaults();
        record(0, QStringLiteral("13800000002"), QStringLiteral("second"), false);
        record(0, QStringLiteral("13800000001"), QStringLiteral("demo1234"), true);
        window.reset();
        openWindow();
        window->show();
        QZLoginListVC *list = window->loginListVC();
        if (c.openPhoneList) {
            window->moreAccount();
            ASSERT_TRUE(window->isDropDownOpen());
        }
        if (c.typeMailAddress) {
            QTest::keyClick(window->txtAccount(), Qt::Key_Escape);
            window->otherWayLoginBtnClick();
            QTest::keyClicks(window->txtAccount(), QStringLiteral("demo5@"));
            ASSERT_EQ(list->dataArr().size(), 5);
            ASSERT_EQ(list->selectRow(), 0);
        }
        for (int i = 0; i < c.downs; ++i)
            QTest::keyClick(window->txtAccount(), Qt::Key_Down);
        QTest::keyClick(window->txtAccount(), Qt::Key_Delete);

        EXPECT_EQ(window->isDropDownOpen(), !c.shown.isEmpty());
        if (!c.shown.isEmpty()) {
            EXPECT_EQ(list->dataArr(), c.shown);
        }
        const QVariantList phones = stored("QZAccountListKey");
        EXPECT_EQ(QZRememberedAccounts::accounts(phones), c.kept);
        EXPECT_EQ(
            QZRememberedAccounts::passwordOf(QZRememberedAccounts::find(phones, "13800000001")),
            QStringLiteral("demo1234"));
        EXPECT_FALSE(QZUserDefaults::standardUserDefaults()
                         ->objectForKey(QStringLiteral("QZEmailAccountListKey"))
                         .isValid());
        if (list->accountListArrM()) {
            EXPECT_EQ(QZRememberedAccounts::accounts(*list->accountListArrM()), c.kept);
        }
        // Back on the phone kind, the window holds the same list.
        if (c.typeMailAddress)
            window->otherWayLoginBtnClick();
        EXPECT_EQ(QZRememberedAccounts::accounts(*window->accountList()), c.kept);
        EXPECT_EQ(QZRememberedAccounts::passwordOf(
                      QZRememberedAccounts::find(*window->accountList(), "13800000001")),
                  QStringLiteral("demo1234"));
    }
}

TEST_F(QZRememberedAccountsWindowTest, SwitchingKindsSwapsTheListAndKeepsOrEmptiesTheFields)
{
    record(0, QStringLiteral("13800000001"), QStringLiteral("pw"), false);
    window->txtAccount()->setText(QStringLiteral("1"));
    window->txtPwd()->setText(QStringLiteral("2"));
    window->popMenuDidClickItem(nullptr, nullptr, false); // not the area menu: nothing
    EXPECT_EQ(window->loginAccountType(), 0);

    window->otherWayLoginBtnClick();
    EXPECT_EQ(window->loginAccountType(), 2);
    EXPECT_TRUE(window->txtAccount()->text().isEmpty());
    EXPECT_TRUE(window->txtPwd()->text().isEmpty());
    EXPECT_TRUE(window->accountList()->isEmpty());
    EXPECT_EQ(window->anotherWayLogin()->title(), QStringLiteral("使用手机号登录"));
    EXPECT_EQ(QZUserDefaults::standardUserDefaults()->integerForKey(QStringLiteral("QZLoginAccountType")), 2);
    time.advance(0);
    EXPECT_TRUE(window->hkAreaBtn()->isHidden());

    window->otherWayLoginBtnClick();
    EXPECT_EQ(window->loginAccountType(), 0);
    EXPECT_EQ(window->accountList()->size(), 1);
}

} // namespace
