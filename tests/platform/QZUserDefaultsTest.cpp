#include "platform/QZUserDefaults.h"

#include "platform/QZKeyedArchiver.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTimeZone>

#include <gtest/gtest.h>

#include <memory>

namespace {

class UserDefaultsTest : public ::testing::Test
{
protected:
    QTemporaryDir dir;
    QString path() const { return dir.filePath("defaults.dat"); }
    std::unique_ptr<QZUserDefaults> open() { return std::make_unique<QZUserDefaults>(path()); }
};

TEST_F(UserDefaultsTest, EveryTypeSurvivesARestart)
{
    const QVariantMap values{
        {"zeroText", QString("0")},
        {"yes", true},
        {"no", false},
        {"int", 3},
        {"long", qlonglong(1) << 40},
        {"double", 0.125},
        {"when", QDateTime::fromMSecsSinceEpoch(1704160800000, QTimeZone("Asia/Shanghai"))},
        {"map", QVariantMap{{"inner", QVariantList{1, "x", QVariantMap{{"deep", true}}}}}},
        {"list", QVariantList{QString("0"), 0, false}},
        {"bytes", QByteArray("\x00\xfe", 2)},
        {"chinese", QString::fromUtf8("自选股")},
    };
    {
        auto d = open();
        for (auto it = values.cbegin(); it != values.cend(); ++it)
            ASSERT_TRUE(d->setObject(it.value(), it.key()));
        ASSERT_TRUE(d->synchronize());
    }
    auto again = open();
    for (auto it = values.cbegin(); it != values.cend(); ++it) {
        SCOPED_TRACE(it.key().toStdString());
        const QVariant v = again->objectForKey(it.key());
        EXPECT_EQ(v.typeId(), it.value().typeId());
        EXPECT_EQ(v, it.value());
    }
}

TEST_F(UserDefaultsTest, DestroyingTheInstanceSavesPendingChanges)
{
    open()->setObject("kept", "k");
    EXPECT_EQ(open()->stringForKey("k"), "kept");
}

TEST_F(UserDefaultsTest, ChangesAreSavedOnTheNextEventLoopPass)
{
    auto d = open();
    d->setBool(true, "flag");
    d->setInteger(5, "n");
    QCoreApplication::processEvents();
    auto reader = open();
    EXPECT_TRUE(reader->boolForKey("flag"));
    EXPECT_EQ(reader->integerForKey("n"), 5);
}

TEST_F(UserDefaultsTest, RegistrationDomainIsConsultedOnlyWhenNothingIsStored)
{
    auto d = open();
    d->registerDefaults({{"QZRedUp", true}, {"QZRefresh", 3}});
    EXPECT_TRUE(d->boolForKey("QZRedUp"));
    d->setBool(false, "QZRedUp");
    EXPECT_FALSE(d->boolForKey("QZRedUp"));
    EXPECT_EQ(d->objectForKey("QZRedUp").typeId(), QMetaType::Bool);
    d->removeObjectForKey("QZRedUp");
    EXPECT_TRUE(d->boolForKey("QZRedUp"));
    EXPECT_EQ(d->dictionaryRepresentation().value("QZRefresh").toInt(), 3);
    d->synchronize();

    // Registered values are never written out.
    auto again = open();
    EXPECT_FALSE(again->objectForKey("QZRefresh").isValid());
    EXPECT_FALSE(again->objectForKey("QZRedUp").isValid());
}

TEST_F(UserDefaultsTest, TypedGettersConvertLikeTheirNamesSay)
{
    auto d = open();
    d->setObject(QString("0"), "zeroText");
    d->setObject(QString("YES"), "yesText");
    d->setObject(QString("12.75"), "numText");
    d->setObject(2.5, "num");
    d->setObject(true, "flag");
    d->setObject(QVariantMap{{"a", 1}}, "map");
    d->setObject(QVariantList{1}, "list");
    d->setObject(QByteArray("b"), "data");

    struct Case
    {
        const char *key;
        QString string;
        bool boolean;
        qint64 integer;
        double real;
    };
    const std::vector<Case> cases = {
        {"zeroText", "0", false, 0, 0.0},
        {"yesText", "YES", true, 0, 0.0},
        {"numText", "12.75", true, 12, 12.75},
        {"num", "2.5", true, 2, 2.5},
        {"flag", "1", true, 1, 1.0},
        {"map", QString(), false, 0, 0.0},
        {"missing", QString(), false, 0, 0.0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(d->stringForKey(c.key), c.string);
        EXPECT_EQ(d->boolForKey(c.key), c.boolean);
        EXPECT_EQ(d->integerForKey(c.key), c.integer);
        EXPECT_DOUBLE_EQ(d->doubleForKey(c.key), c.real);
    }
    EXPECT_TRUE(d->stringForKey("missing").isNull());
    EXPECT_EQ(d->dictionaryForKey("map").value("a").toInt(), 1);
    EXPECT_TRUE(d->dictionaryForKey("list").isEmpty());
    EXPECT_EQ(d->arrayForKey("list").size(), 1);
    EXPECT_TRUE(d->arrayForKey("map").isEmpty());
    EXPECT_EQ(d->dataForKey("data"), QByteArray("b"));
    EXPECT_TRUE(d->dataForKey("zeroText").isEmpty());
}

TEST_F(UserDefaultsTest, InvalidValueRemovesAndUnstorableValueIsRefused)
{
    auto d = open();
    d->setObject(1, "k");
    EXPECT_TRUE(d->setObject(QVariant(), "k"));
    EXPECT_FALSE(d->objectForKey("k").isValid());

    d->setObject(1, "k");
    EXPECT_FALSE(d->setObject(QVariant::fromValue(std::make_shared<int>(2)), "k"));
    EXPECT_EQ(d->objectForKey("k"), QVariant(1));
    EXPECT_TRUE(d->synchronize());
}

TEST_F(UserDefaultsTest, UnreadableFileStartsEmptyAndIsKeptAside)
{
    {
        QFile f(path());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("not an archive");
    }
    auto d = open();
    EXPECT_TRUE(d->dictionaryRepresentation().isEmpty());
    EXPECT_TRUE(QFile::exists(path() + ".corrupt"));
    d->setObject("fresh", "k");
    EXPECT_TRUE(d->synchronize());
    EXPECT_EQ(open()->stringForKey("k"), "fresh");
}

TEST_F(UserDefaultsTest, FailedSaveIsReportedAndStaysPending)
{
    // A directory where the file should be: nothing can be written there.
    ASSERT_TRUE(QDir().mkpath(path()));
    QZUserDefaults d(path());
    d.setObject(1, "k");
    EXPECT_FALSE(d.synchronize());
    ASSERT_TRUE(QDir(path()).removeRecursively());
    EXPECT_TRUE(d.synchronize());
    EXPECT_EQ(open()->integerForKey("k"), 1);
}

TEST_F(UserDefaultsTest, StandardInstanceCanBePointedAtATestFile)
{
    QZUserDefaults *std1 = QZUserDefaults::standardUserDefaults();
    EXPECT_EQ(std1, QZUserDefaults::standardUserDefaults());
    EXPECT_TRUE(QZUserDefaults::standardFilePath().endsWith("/user-defaults.dat"));

    const QString previous = std1->filePath();
    std1->resetToFile(path());
    std1->registerDefaults({{"r", 1}});
    std1->setObject("v", "s");
    ASSERT_TRUE(std1->synchronize());
    EXPECT_EQ(open()->stringForKey("s"), "v");

    std1->resetToFile(dir.filePath("other.dat"));
    EXPECT_FALSE(std1->objectForKey("s").isValid());
    EXPECT_FALSE(std1->objectForKey("r").isValid());
    std1->resetToFile(previous);
}

} // namespace
