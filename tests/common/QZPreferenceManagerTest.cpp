/*
 * Tests preferences that are kept separately for each account. The sign-in data decides the
 * account key, and a write goes into that account's dictionary inside the one
 * "QZPreferenceAccountDict" object of the user defaults. A read takes the stored value first and
 * falls back on a built-in default. Without an account key, keyed reads give an invalid value and
 * writes leave no trace, so most tests sign in before they touch a preference. Some tests go past
 * the manager and look at the stored dictionaries, or reopen the file, to see what was really
 * saved.
 */
#include "tests/common/QZPreferenceTestFixture.h"

#include "common/QZStockBaseInfo.h"

#include <QVariantList>

namespace {

using QZPreferenceStore = QZPreferenceFixture;

// Accepts both integer widths, since a whole number may be held as int or long long. A bool or a
// double does not pass.
bool isInteger(const QVariant &v)
{
    return v.typeId() == QMetaType::Int || v.typeId() == QMetaType::LongLong;
}

// Frame of panel `index` in card `card` of a "dealControlVC" value.
QVariantList panelFrame(const QVariant &dealControlVC, int card, int index)
{
    // value() returns an empty default for an index or key that is not there, so a layout of the
    // wrong shape ends as an empty list and a failed comparison, not a crash. The frame is the
    // second element of a panel.
    const QVariantList control =
        dealControlVC.toList().value(card).toMap().value("control").toList();
    return control.value(index).toList().value(1).toList();
}

} // namespace

TEST_F(QZPreferenceStore, BeforeSignInReadsNothingAndWritesNothing)
{
    EXPECT_TRUE(QZPreferenceManager::findCurrentAccountKey().isNull());
    // Not even the built-in default.
    EXPECT_FALSE(QZPreferenceManager::getPreferenceValueByKey("ColorSureKey").isValid());
    // Both calls must do nothing at all. The check on the dictionaries below would also catch a
    // value filed under an empty account name.
    QZPreferenceManager::setPreferenceValue(true, "IsFirstLogin");
    QZPreferenceManager::removePreferenceValueByKey("IsFirstLogin");
    EXPECT_TRUE(accountDictionaries().isEmpty());
    EXPECT_FALSE(QZPreferenceManager::getPreferenceValueByKey("IsFirstLogin").isValid());
}

TEST_F(QZPreferenceStore, AccountKeyFollowsTheAccountKind)
{
    struct Case
    {
        const char *what;
        // Kinds 0 and 1 use the phone number. Kind 2 uses the e-mail address or the account
        // number, as otherType decides.
        QVariant accountType; // invalid: never written
        qint64 otherType;
        const char *phone;
        const char *email;
        const char *qzNo;
        // A null result is not the same as an empty one; the check below asks for isNull().
        const char *expected; // nullptr: no account
    };
    // An empty field is not replaced by another one: kind 0 with an empty phone gives no account,
    // although an e-mail address and an account number are there. Kind 3 gives none even with all
    // three filled in.
    const Case cases[] = {
        {"no kind stored counts as mainland phone", QVariant(), 0, "13800000000", "a@b.c", "Q1",
         "13800000000"},
        {"mainland phone", 0, 1, "13800000000", "a@b.c", "Q1", "13800000000"},
        {"Hong Kong phone", 1, 1, "91234567", "a@b.c", "Q1", "91234567"},
        {"other kind with an at sign: e-mail", 2, 1, "13800000000", "a@b.c", "Q1", "a@b.c"},
        {"other kind without: account number", 2, 0, "13800000000", "a@b.c", "Q1", "Q1"},
        {"unknown kind", 3, 0, "13800000000", "a@b.c", "Q1", nullptr},
        {"empty phone", 0, 0, "", "a@b.c", "Q1", nullptr},
        {"empty e-mail", 2, 1, "13800000000", "", "Q1", nullptr},
        {"empty account number", 2, 0, "13800000000", "a@b.c", "", nullptr},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // Sign-in runs first with kind 0, and the kind of the case is put in place afterwards. In
        // the other order the 0 passed here could decide the result.
        signIn(0, c.otherType, QString::fromLatin1(c.phone), QString::fromLatin1(c.email),
               QString::fromLatin1(c.qzNo));
        // An invalid kind removes the key, so the first case really reads with no kind stored and
        // still gets the phone number.
        if (c.accountType.isValid())
            defaults()->setInteger(c.accountType.toLongLong(), "QZLoginAccountType");
        else
            defaults()->removeObjectForKey("QZLoginAccountType");
        const QString key = QZPreferenceManager::findCurrentAccountKey();
        if (c.expected)
            EXPECT_EQ(key, QString::fromLatin1(c.expected));
        else
            EXPECT_TRUE(key.isNull()) << key.toStdString();
    }
}

TEST_F(QZPreferenceStore, StoredValuesKeepTheirTypesAndNilRemoves)
{
    signInPhone("13800000000");
    const QVariantMap layout{{"a", QVariantList{1, "x"}}};
    // The first three values differ from the built-in defaults "0", 4 and true, and the fourth key
    // has no default, so a read that ignored the store would fail in each case.
    QZPreferenceManager::setPreferenceValue(QStringLiteral("1"), "ColorSureKey");
    QZPreferenceManager::setPreferenceValue(3, "QZSetterOfferFrequencyKey");
    QZPreferenceManager::setPreferenceValue(false, "QZShowCrossCurveLine");
    QZPreferenceManager::setPreferenceValue(layout, "QZKLineCoordsType");

    EXPECT_EQ(QZPreferenceManager::getPreferenceValueByKey("ColorSureKey"),
              QVariant(QStringLiteral("1")));
    EXPECT_EQ(QZPreferenceManager::getPreferenceValueByKey("ColorSureKey").typeId(),
              QMetaType::QString);
    EXPECT_EQ(QZPreferenceManager::getPreferenceValueByKey("QZSetterOfferFrequencyKey").toInt(), 3);
    EXPECT_EQ(QZPreferenceManager::getPreferenceValueByKey("QZShowCrossCurveLine").typeId(),
              QMetaType::Bool);
    EXPECT_FALSE(QZPreferenceManager::getPreferenceValueByKey("QZShowCrossCurveLine").toBool());
    EXPECT_EQ(QZPreferenceManager::getPreferenceValueByKey("QZKLineCoordsType").toMap(), layout);

    // Nil removes the key, and the built-in default shows again.
    QZPreferenceManager::setPreferenceValue(QVariant(), "ColorSureKey");
    // Looks at the raw dictionary because the key itself must be gone. A null stored under it
    // would still make contains() true.
    EXPECT_FALSE(accountDictionaries().value("13800000000").toMap().contains("ColorSureKey"));
    EXPECT_EQ(QZPreferenceManager::getPreferenceValueByKey("ColorSureKey"),
              QVariant(QStringLiteral("0")));
    // The second way to remove a value; it has to end like writing an invalid one, with the
    // default true showing again in place of the stored false.
    QZPreferenceManager::removePreferenceValueByKey("QZShowCrossCurveLine");
    EXPECT_EQ(QZPreferenceManager::getPreferenceValueByKey("QZShowCrossCurveLine"), QVariant(true));
    // A key without a default reads nil once removed.
    QZPreferenceManager::removePreferenceValueByKey("QZKLineCoordsType");
    EXPECT_FALSE(QZPreferenceManager::getPreferenceValueByKey("QZKLineCoordsType").isValid());
    EXPECT_FALSE(QZPreferenceManager::getPreferenceValueByKey("QZNoSuchKey").isValid());
}

TEST_F(QZPreferenceStore, EmptyAccountDictionaryGivesDefaults)
{
    // The account has an entry here, but with nothing in it. Finding the dictionary must not end
    // the search before the defaults are asked.
    defaults()->setObject(QVariantMap{{"13800000000", QVariantMap()}}, "QZPreferenceAccountDict");
    signInPhone("13800000000");
    // -1 and true are telling defaults: a fallback that made up a 0 or false for a missing key
    // would not match them.
    EXPECT_EQ(QZPreferenceManager::getPreferenceValueByKey("QZStockFastOptionalGroupType"),
              QVariant(-1));
    EXPECT_EQ(QZPreferenceManager::getPreferenceValueByKey("IsFirstLogin"), QVariant(true));
}

TEST_F(QZPreferenceStore, ValueIsOnDiskWhenTheCallReturns)
{
    signInPhone("13800000000");
    QZPreferenceManager::setPreferenceValue(QStringLiteral("FastTabF10Type"),
                                            "QZStockInfoBarSelectedType");
    // A second object on the same path reads what is in the file, not what the first one holds in
    // memory. The test passes only if the setter has saved before returning.
    QZUserDefaults reread(defaults()->filePath());
    EXPECT_EQ(reread.objectForKey("QZPreferenceAccountDict")
                  .toMap()
                  .value("13800000000")
                  .toMap()
                  .value("QZStockInfoBarSelectedType"),
              QVariant(QStringLiteral("FastTabF10Type")));
}

TEST_F(QZPreferenceStore, MembersKeepSeparateValues)
{
    signInPhone("13800000000");
    QZPreferenceManager::setPreferenceValue(1, "QZSetterChangeThemeKey");
    // Kind 2 with otherType 1, so this member's values are filed under the e-mail address.
    signIn(2, 1, "", "member@example.com");
    // The 1 stored by the first member must not show here; this member gets the default 0.
    EXPECT_EQ(QZPreferenceManager::getPreferenceValueByKey("QZSetterChangeThemeKey"), QVariant(0));
    // Writes the same value as the default. It must be stored all the same, as the count of two
    // dictionaries at the end depends on it.
    QZPreferenceManager::setPreferenceValue(0, "QZSetterChangeThemeKey");
    signInPhone("13800000000");
    EXPECT_EQ(QZPreferenceManager::getPreferenceValueByKey("QZSetterChangeThemeKey"), QVariant(1));
    // Every account keeps its dictionary.
    EXPECT_EQ(accountDictionaries().size(), 2);
}

TEST_F(QZPreferenceStore, RawAccountLookupNeedsNoSignInAndHasNoDefault)
{
    // There is no sign-in in this test: the account is named in each lookup. The "broken" entry
    // holds text where a dictionary belongs and has to read like an account without values.
    defaults()->setObject(QVariantMap{{"91234567", QVariantMap{{"isRememberPwd", true}}},
                                      {"broken", QStringLiteral("not a dictionary")}},
                          "QZPreferenceAccountDict");
    EXPECT_EQ(QZPreferenceManager::getPreferenceValueByAccount("91234567", "isRememberPwd"),
              QVariant(true));
    // "isAutoLogin" has the built-in default false, yet this lookup returns an invalid value, so a
    // caller can tell "never stored" from "stored as false".
    EXPECT_FALSE(
        QZPreferenceManager::getPreferenceValueByAccount("91234567", "isAutoLogin").isValid());
    EXPECT_FALSE(
        QZPreferenceManager::getPreferenceValueByAccount("00000000", "isRememberPwd").isValid());
    EXPECT_FALSE(
        QZPreferenceManager::getPreferenceValueByAccount("broken", "isRememberPwd").isValid());
}

TEST_F(QZPreferenceStore, BuiltInDefaultsWithTheirTypes)
{
    signInPhone("13800000000");
    // One preset list serves as the expected default of four keys, buy and sell for each of the
    // two markets.
    const QVariantMap presets{
        {"data", QVariantList{QString::fromUtf8("不锁定"), QString::fromUtf8("全仓"),
                              QString::fromUtf8("1/2仓"), QString::fromUtf8("1/3仓"),
                              QString::fromUtf8("1/4仓")}},
        {"selectRow", 0}};
    // Chooses the type check for a row. Rows marked Other are compared by value alone.
    enum Kind { Text, Integer, Boolean, Other };
    struct Case
    {
        const char *key;
        Kind kind;
        QVariant value;
    };
    // Text and number are kept apart on purpose: "ColorSureKey" defaults to the text "0",
    // "QZStockMainChartType" to the number 0. Nothing is stored in this test, so each read has to
    // come from the defaults.
    const Case cases[] = {
        {"ColorSureKey", Text, QStringLiteral("0")},
        {"QZStockInfoDataNew", Other, QZStockBaseInfo::defaultStockInfoDictionary()},
        {"QZKLineTechIdxTypes", Other, QVariantList{0}},
        {"QZCurrentViewBeforeQuit", Other,
         QVariantMap{{"module", "market"},
                     {"firstMenu", "0"},
                     {"secondMenu", "0"},
                     {"thirdMenuDic", QVariantMap()}}},
        {"IsFirstLogin", Boolean, true},
        {"isRememberPwd", Boolean, false},
        {"isAutoLogin", Boolean, false},
        {"QZShowCrossCurveLine", Boolean, true},
        {"SelectRevertRightsType", Integer, 1},
        {"QZStockInfoBarState", Boolean, false},
        {"QZStockIsFiveSellBuyType", Boolean, true},
        {"QZStockSellBuyBrokerType", Boolean, true},
        {"QZStockMainChartType", Integer, 0},
        {"QZStockFastOptionListType", Integer, 0},
        {"QZStockFastOptionalGroupType", Integer, -1},
        {"QZStockInfoBarSelectedType", Text, QStringLiteral("FastTabNewsType")},
        {"QZSetterOfferFrequencyKey", Integer, 4},
        {"QZSetterChangeThemeKey", Integer, 0},
        {"QZSetterWarningTypeKey", Other,
         QVariantMap{{"alertWindow", "1"}, {"sound", "1"}, {"phone", "1"}}},
        {"QZMarketRightViewShrinkKey", Boolean, true},
        {"QZNotesRemoveKey", Boolean, false},
        {"QZBroMonitorStyleKey", Other,
         QVariantList{QVariantList{QString::fromUtf8("岚舟证券"),
                                   QVariantList{false, "#FF8200", "#######", "#######"}, "0"}}},
        {"CancellationsToRemind", Boolean, false},
        {"OrderConfirmation", Boolean, false},
        {"AllCancellationsToRemind", Boolean, false},
        {"dealHKBuySelectPrice", Integer, 2},
        {"dealHKSellSelectPrice", Integer, 7},
        {"dealUSBuySelectPrice", Integer, 2},
        {"dealUSSellSelectPrice", Integer, 7},
        {"dealHKBuySelectNum", Other, presets},
        {"dealHKSellSelectNum", Other, presets},
        {"dealUSBuySelectNum", Other, presets},
        {"dealUSSellSelectNum", Other, presets},
        {"dealTabCards", Other,
         QVariantMap{{"selectIndex", 0},
                     {"tabNameArray",
                      QVariantList{QString::fromUtf8("港股交易"), QString::fromUtf8("美股交易")}}}},
    };
    const QVariantMap list = QZPreferenceManager::defaulePreferenceList();
    // The two counts work together: 34 rows plus the two keys checked elsewhere make 36. A new
    // default therefore needs a row here and a new total, or the test fails.
    EXPECT_EQ(list.size(), 36);
    EXPECT_EQ(std::size(cases) + 2, 36u); // plus "QZTechIndexSetting" and "dealControlVC"
    for (const Case &c : cases) {
        SCOPED_TRACE(c.key);
        const QVariant v = QZPreferenceManager::getPreferenceValueByKey(QString::fromLatin1(c.key));
        // Compares the keyed read with the list itself; the check at the end of the loop then
        // compares it with the value written out in the row.
        EXPECT_EQ(v, list.value(QString::fromLatin1(c.key)));
        // Equal values do not prove equal types, because numeric QVariants can match across types,
        // so the type is checked as well.
        switch (c.kind) {
        case Text:
            EXPECT_EQ(v.typeId(), QMetaType::QString);
            break;
        case Integer:
            EXPECT_TRUE(isInteger(v)) << v.typeName();
            break;
        case Boolean:
            EXPECT_EQ(v.typeId(), QMetaType::Bool);
            break;
        case Other:
            break;
        }
        EXPECT_EQ(v, c.value);
    }
    // The selected sub-chart list holds a number, not text.
    EXPECT_TRUE(isInteger(list.value("QZKLineTechIdxTypes").toList().value(0)));
    // The indicator default is the installed codec's archive, opaque here.
    EXPECT_EQ(list.value("QZTechIndexSetting").typeId(), QMetaType::QByteArray);
}

TEST_F(QZPreferenceStore, TradeCardFramesFollowTheMarginStatus)
{
    struct Case
    {
        const char *hk;
        const char *us;
        double hkHeight;
        double usHeight;
    };
    // A status whose leading number is not zero gives the taller 140, otherwise the height is 90.
    // So "2" and "1x" give 140, while "0", "abc" and an empty status give 90. In the first two
    // rows the cards differ, which shows that each follows its own market.
    const Case cases[] = {
        {"1", "0", 140, 90},
        {"0", "2", 90, 140},
        {"", "", 90, 90},
        {"abc", "1x", 90, 140},
    };
    signInPhone("13800000000");
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.hk) + "/" + c.us);
        // The statuses change while the member stays signed in, and the next read must already
        // follow them. A layout worked out once at sign-in and kept would fail from the second
        // case on.
        qz::test::TestMember::installed().hkMarginStatus = QString::fromLatin1(c.hk);
        qz::test::TestMember::installed().usMarginStatus = QString::fromLatin1(c.us);
        const QVariant value = QZPreferenceManager::getPreferenceValueByKey("dealControlVC");
        const double heights[2] = {c.hkHeight, c.usHeight};
        for (int card = 0; card < 2; ++card) {
            const QVariantMap layout = value.toList().value(card).toMap();
            EXPECT_EQ(layout.value("selectIndex"), QVariant(-1));
            const QVariantList control = layout.value("control").toList();
            // Stops the test if a panel is missing, as the indexes 4 to 6 below would then fetch
            // empty frames.
            ASSERT_EQ(control.size(), 7);
            const double h = heights[card];
            // Only this panel's height changes; the two below it move with it. With h = 140 they
            // start at 143 and 409, with h = 90 at 93 and 359.
            EXPECT_EQ(panelFrame(value, card, 4), (QVariantList{762, 5, 480, h}));
            EXPECT_EQ(panelFrame(value, card, 5), (QVariantList{762, h + 3, 480, 267}));
            EXPECT_EQ(panelFrame(value, card, 6), (QVariantList{762, h + 269, 480, 300}));
            // The frame comparison would accept an int 90 as well, so the type of the height needs
            // its own check.
            EXPECT_EQ(panelFrame(value, card, 4).value(3).typeId(), QMetaType::Double);
        }
    }

    // The fixed panels and the per-panel stock and marker.
    const QVariant value = QZPreferenceManager::getPreferenceValueByKey("dealControlVC");
    // The order counts: entry i must be the class name of panel i, on both cards.
    const char *const classes[] = {
        "QZFasterOptionalVC", "QZBuyAndSellTradeVC", "QZTradeChartsVC", "QZQuoteVC",
        "QZAccountInfoVC",    "QZAccountsListView",  "QZOrderListVC"};
    for (int card = 0; card < 2; ++card) {
        const QVariantList control = value.toList().value(card).toMap().value("control").toList();
        for (int i = 0; i < 7; ++i) {
            const QVariantList panel = control.value(i).toList();
            // The elements below are read with operator[], which needs the index to exist, so a
            // panel of another size has to stop the test first.
            ASSERT_EQ(panel.size(), 5);
            EXPECT_EQ(panel[0].toString(), QString::fromLatin1(classes[i]));
            EXPECT_EQ(panel[2].toMap(), (QVariantMap{{"code", "00700.HK"},
                                                     {"name", QString::fromUtf8("腾讯控股")},
                                                     {"dataType", "10000"}}));
            // The fourth element tells the cards apart: 0 on the first, 2 on the second. The fifth
            // is 0 on both.
            EXPECT_EQ(panel[3], QVariant(card == 0 ? 0 : 2));
            EXPECT_EQ(panel[4], QVariant(0));
        }
    }
    // The first four panels do not depend on the margin status. They are sampled from alternate
    // cards, so both cards are covered without repeating every frame.
    EXPECT_EQ(panelFrame(value, 0, 0), (QVariantList{5, 5, 220, 704}));
    EXPECT_EQ(panelFrame(value, 1, 1), (QVariantList{224, 5, 180, 275}));
    EXPECT_EQ(panelFrame(value, 0, 2), (QVariantList{403, 5, 360, 275}));
    EXPECT_EQ(panelFrame(value, 1, 3), (QVariantList{224, 279, 540, 430}));

    // The list built before sign-in uses 90 for both cards.
    signOut();
    // Asks for the list directly, because a read by key gives nothing without an account. The loop
    // above ended with the US status "1x", which meant 140 while signed in, yet both cards must
    // show 90 now.
    const QVariant early = QZPreferenceManager::defaulePreferenceList().value("dealControlVC");
    EXPECT_EQ(panelFrame(early, 0, 4).value(3).toDouble(), 90.0);
    EXPECT_EQ(panelFrame(early, 1, 4).value(3).toDouble(), 90.0);
}

TEST_F(QZPreferenceStore, StoredValueWinsOverTheDefaultAndStoredPresetsDiverge)
{
    signInPhone("13800000000");
    const QVariant before = QZPreferenceManager::getPreferenceValueByKey("dealHKBuySelectNum");
    // The presets start out equal, which gives the comparison at the end its meaning: after one of
    // them is changed, another must still equal this first reading.
    EXPECT_EQ(before, QZPreferenceManager::getPreferenceValueByKey("dealUSSellSelectNum"));
    // toMap() returns a copy, so the insert below alters neither the default nor the store until
    // the map is written back.
    QVariantMap changed = before.toMap();
    changed.insert("selectRow", 2);
    QZPreferenceManager::setPreferenceValue(changed, "dealHKBuySelectNum");
    EXPECT_EQ(QZPreferenceManager::getPreferenceValueByKey("dealHKBuySelectNum"),
              QVariant(changed));
    EXPECT_EQ(QZPreferenceManager::getPreferenceValueByKey("dealHKSellSelectNum"), before);
}

TEST_F(QZPreferenceStore, RegisteredDefaultsAnswerGlobalReads)
{
    // The built-in defaults belong to the preference manager at first. A direct read of the user
    // defaults does not see them until they are registered, signed in or not.
    EXPECT_FALSE(defaults()->objectForKey("ColorSureKey").isValid());
    signInPhone("13800000000");
    QZPreferenceManager::registerDefaultsPreferenceList();
    EXPECT_EQ(defaults()->objectForKey("ColorSureKey"), QVariant(QStringLiteral("0")));
    EXPECT_EQ(defaults()->objectForKey("QZStockFastOptionalGroupType"), QVariant(-1));
    // Registration is not written to the file.
    QZUserDefaults reread(defaults()->filePath());
    // The second object knows only the file, so an invalid value here shows that registration
    // saved nothing. Were the defaults written out, they could later pass for values the user had
    // chosen.
    EXPECT_FALSE(reread.objectForKey("ColorSureKey").isValid());
}
