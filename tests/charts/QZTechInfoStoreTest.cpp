/*
 * Checks how indicator parameters live in the preference store across edits, saves, restarts and
 * changes of member. The store keeps a dictionary of models in memory and fills it on the first
 * read, from the signed-in member's archive or else from the defaults. Edits change only that
 * dictionary until a save writes it out as one archive. Emptying the dictionary therefore stands
 * for a new run, and reading before writing matters throughout.
 */
#include "tests/common/QZPreferenceTestFixture.h"

#include "charts/params/QZTechIndexMAModel.h"
#include "charts/params/QZTechIndexRSIModel.h"
#include "charts/params/QZTechIndexArchive.h"
#include "charts/params/QZTechIndexDefaults.h"
#include "charts/params/QZTechInfoPreferences.h"
#include "platform/QZKeyedArchiver.h"

namespace {

// The store keeps the parameters opaque; the indicators' codec reads them.
class QZTechInfoStore : public QZPreferenceFixture
{
protected:
    void SetUp() override
    {
        // The override hides the fixture's own preparation, so it has to be called here.
        QZPreferenceFixture::SetUp();
        qz::TechInfoPreferences::install();
    }
};

QZPreferenceManager *store()
{
    return QZPreferenceManager::sharePreferManager();
}

QZTechIndexMAModel readMA()
{
    // Gives a copy, and as a side effect loads the dictionary if it is still empty.
    return store()->getTechPerferenceInfoByModelKey("MA").value<QZTechIndexMAModel>();
}

QZTechIndexMAModel defaultMA()
{
    return QZPreferenceManager::configDefaultTechInfo().value("MA").value<QZTechIndexMAModel>();
}

// Edits a copy of the MA model and puts it back, as the settings window does.
void editMA(qint64 period1)
{
    // This read is needed for more than the value: a model put into a dictionary that is not
    // loaded yet is dropped.
    QZTechIndexMAModel ma = readMA();
    ma.setMovingAvgPeriod1(period1);
    store()->setTechInfoDictObject(QVariant::fromValue(ma), "MA");
}

QByteArray storedTechData(const QString &account)
{
    // Looks at what is stored for the account, bypassing the dictionary; empty if nothing was
    // saved.
    return QZPreferenceManager::getPreferenceValueByAccount(account, "QZTechIndexSetting").toByteArray();
}

TEST_F(QZTechInfoStore, BuiltInDefaultIsTheArchiveOfTheDefaultModels)
{
    const QVariantMap list = QZPreferenceManager::defaulePreferenceList();
    ASSERT_EQ(list.value("QZTechIndexSetting").typeId(), QMetaType::QByteArray);
    QVariantMap models;
    ASSERT_TRUE(QZTechIndexArchive::unarchiveTechInfo(
        list.value("QZTechIndexSetting").toByteArray(), &models));
    // Only the names are compared here; the values have their own tests with the default models.
    EXPECT_EQ(models.keys(), QZTechIndexDefaults::configDefaultTechInfo().keys());
}

TEST_F(QZTechInfoStore, NothingStoredGivesTheDefaults)
{
    signInPhone("13800000000");
    EXPECT_EQ(readMA(), defaultMA());
    // One read of MA brings in the whole set.
    EXPECT_EQ(store()->dictTechInfo().size(), 17);
}

TEST_F(QZTechInfoStore, BeforeSignInTheDefaultsAreShownAndSavesDropped)
{
    EXPECT_EQ(readMA(), defaultMA());
    editMA(8);
    store()->saveTechPreferInfo();
    // No account entry may appear at all, not even an empty one.
    EXPECT_TRUE(accountDictionaries().isEmpty());
}

TEST_F(QZTechInfoStore, BadStoredDataGivesTheDefaults)
{
    const struct
    {
        const char *what;
        QVariant stored;
    } cases[] = {
        {"bytes that are no archive", QByteArray("\x01\x02garbage", 9)},
        {"empty bytes", QByteArray()},
        {"an archive of a list", QZKeyedArchiver::archivedDataWithRootObject(QVariantList{1, 2})},
        {"an archive of an empty dictionary", QZKeyedArchiver::archivedDataWithRootObject(QVariantMap())},
        {"an archive of entries that are no models",
         QZKeyedArchiver::archivedDataWithRootObject(QVariantMap{{"MA", 5}, {"RSI", QVariantMap{{"x", 1}}}})},
        {"text instead of data", QStringLiteral("MA=5")},
    };
    signInPhone("13800000000");
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        // Forces a fresh load; otherwise the models from the previous case would answer and the
        // bad data would go unread.
        store()->setDictTechInfo({});
        QZPreferenceManager::setPreferenceValue(c.stored, "QZTechIndexSetting");
        EXPECT_EQ(readMA(), defaultMA());
        // The damaged content is replaced as a whole, with none of its entries left over.
        EXPECT_EQ(store()->dictTechInfo().size(), 17);
    }
}

TEST_F(QZTechInfoStore, SaveStoresTheEditsForTheNextRun)
{
    signInPhone("13800000000");
    editMA(8);
    // Edits are in memory only until a save.
    EXPECT_TRUE(storedTechData("13800000000").isEmpty());
    EXPECT_EQ(readMA().movingAvgPeriod1(), 8);
    store()->saveTechPreferInfo();

    QVariantMap stored;
    ASSERT_TRUE(QZTechIndexArchive::unarchiveTechInfo(storedTechData("13800000000"), &stored));
    // A save writes the full set, not just the edited model.
    EXPECT_EQ(stored.size(), 17);

    // Next run: the dictionary is loaded from the stored archive.
    store()->setDictTechInfo({});
    const QZTechIndexMAModel ma = readMA();
    EXPECT_EQ(ma.movingAvgPeriod1(), 8);
    // Defaults with the one edit applied, so a loss in any other field of MA would show.
    QZTechIndexMAModel expected = defaultMA();
    expected.setMovingAvgPeriod1(8);
    EXPECT_EQ(ma, expected);
}

TEST_F(QZTechInfoStore, ModelStoredBeforeTheFirstReadIsLost)
{
    signInPhone("13800000000");
    QZTechIndexMAModel ma = defaultMA();
    ma.setMovingAvgPeriod1(8);
    // Set without a read before it, unlike editMA, so there is no loaded dictionary to take the
    // model.
    store()->setTechInfoDictObject(QVariant::fromValue(ma), "MA");
    EXPECT_TRUE(store()->dictTechInfo().isEmpty());
    // The first read loads the defaults, and the period is 5 again, not 8.
    EXPECT_EQ(readMA().movingAvgPeriod1(), 5);
}

TEST_F(QZTechInfoStore, UnknownNameKeepsTheOtherEdits)
{
    signInPhone("13800000000");
    editMA(8);
    for (const char *name : {"DMI", ""}) {
        EXPECT_FALSE(store()->getTechPerferenceInfoByModelKey(name).isValid()) << name;
        // The failed lookup must not trigger a reload, which would bring the period back to 5.
        EXPECT_EQ(readMA().movingAvgPeriod1(), 8) << name;
    }
    // Nor may it leave an entry under the unknown name.
    EXPECT_EQ(store()->dictTechInfo().size(), 17);
}

TEST_F(QZTechInfoStore, OldStoreMissingNamesGetsDefaultsForThoseOnly)
{
    signInPhone("13800000000");
    QZTechIndexMAModel ma = defaultMA();
    ma.setMovingAvgPeriod2(11);
    QZPreferenceManager::setPreferenceValue(
        QZTechIndexArchive::archivedDataWithTechInfo({{"MA", QVariant::fromValue(ma)}}), "QZTechIndexSetting");

    EXPECT_EQ(readMA().movingAvgPeriod2(), 11);
    // A name that is present is served as stored, and nothing is filled in yet.
    EXPECT_EQ(store()->dictTechInfo().size(), 1);
    const auto rsi = store()->getTechPerferenceInfoByModelKey("RSI").value<QZTechIndexRSIModel>();
    EXPECT_EQ(rsi.movingAvgPeriod3(), 24);
    // Asking for the absent RSI added the sixteen missing models.
    EXPECT_EQ(store()->dictTechInfo().size(), 17);
    // Filling in left the stored MA alone: 11, where the default is 10.
    EXPECT_EQ(readMA().movingAvgPeriod2(), 11);
}

TEST_F(QZTechInfoStore, ParametersFollowTheSignedInMember)
{
    signInPhone("13800000000");
    editMA(8);
    store()->saveTechPreferInfo();
    // Kept as bytes, to prove later that the second member's save did not touch it.
    const QByteArray firstStored = storedTechData("13800000000");

    // Another member on the same run sees their own (here: the defaults)...
    signIn(2, 1, "", "member@example.com");
    // The first member's 8 is still in the shared store object at this point; the change of member
    // has to discard it.
    EXPECT_EQ(readMA(), defaultMA());
    editMA(30);
    store()->saveTechPreferInfo();
    // ...and saving never lands the first member's values under the second.
    EXPECT_EQ(storedTechData("13800000000"), firstStored);
    QVariantMap second;
    ASSERT_TRUE(QZTechIndexArchive::unarchiveTechInfo(storedTechData("member@example.com"), &second));
    EXPECT_EQ(second.value("MA").value<QZTechIndexMAModel>().movingAvgPeriod1(), 30);

    signInPhone("13800000000");
    // Comes from the first member's archive, since the dictionary last held the second member's
    // 30.
    EXPECT_EQ(readMA().movingAvgPeriod1(), 8);
}

TEST_F(QZTechInfoStore, SaveAfterAnotherMemberSignedInStoresNothingForThem)
{
    signInPhone("13800000000");
    editMA(8);
    signIn(2, 0, "", "", "Q100");
    // No read happens after the sign-in, so nothing is loaded for the new member and this model is
    // not kept.
    store()->setTechInfoDictObject(QVariant::fromValue(defaultMA()), "MA");
    store()->saveTechPreferInfo();
    EXPECT_TRUE(storedTechData("Q100").isEmpty());
    // The first member's edit was never saved, so it is gone as well.
    EXPECT_TRUE(storedTechData("13800000000").isEmpty());
}

} // namespace
