// The member's flat watchlist kept in "Stcok.archive": reading with the
// market filter, the 200 limit, broadcasts, the operations without callers,
// and the cache staying with the member whose file it came from.

#include "common/CommonTools.h"
#include "common/QZMainWindowHook.h"
#include "platform/QZKeyedArchiver.h"
#include "platform/QZKeyedUnarchiver.h"
#include "platform/QZNotificationCenter.h"
#include "platform/QZVirtualTime.h"
#include "session/config/QZClientConfig.h"
#include "session/records/QZStockItem.h"
#include "session/member/UserModel.h"
#include "session/member/QZOptionalStocksManager.h"

#include <QDir>
#include <QFile>
#include <QStringList>

#include <gtest/gtest.h>

namespace {

// Pads to five digits, so 7 becomes 00007.HK; the tests rely on an equal i giving an equal code.
QZStockItem qzOptionalHk(int i)
{
    return QZStockItem::itemWithCode(QStringLiteral("%1.HK").arg(i, 5, 10, QLatin1Char('0')),
                                     QStringLiteral("港股%1").arg(i), QStringLiteral("10000"));
}

QStringList qzOptionalCodes(const QList<QZStockItem> &items)
{
    QStringList codes;
    for (const QZStockItem &item : items)
        codes.append(item.securityCode());
    return codes;
}

// Reads the file itself, past the cache and past the market filter, so a test can tell what was
// saved from what the member sees.
QList<QZStockItem> qzOptionalFile()
{
    return QZStockItem::readOptionalArchive(QZStockItem::optionalArchivePath());
}

struct QZOptionalPost
{
    QString name;
    QZStockItem item;
};

class QZStockItemOptionalTest : public ::testing::Test
{
protected:
    // Starts from no files, no cache, member 80001 and the A-share right. The cache is static and
    // outlives a test, so deleting the folder without dropping it could leave the previous list
    // readable. The member is set before a list is read, because the archive path depends on it.
    void SetUp() override
    {
        QDir(QDir(CommonTools::applicationSupportPath()).filePath(QStringLiteral("Users")))
            .removeRecursively();
        QZStockItem::dropOptionalCache();
        setMember(QStringLiteral("80001"));
        QZClientConfig::shareClientConfig()->setPcAshareHqSwitch(1);
        setAShareRight(true);
        // The distant past serves as the mark for "not asked"; managerAsked compares against it,
        // and tests put it back after a preparing change.
        manager()->setLastModifiedDate(QZOptionalStocksManager::distantPast());
        QZMainWindowHook::setShowBMPAlertWindowHandler(
            [this](const QString &text) { alerts.append(text); });
        for (const char *name : {QZStockItem::kAddZXStockSuccessNotification,
                                 QZStockItem::kRemoveZXStockSuccessNotification}) {
            // Adding and removing use different user info keys, so one handler serves both by
            // choosing the key from the name; an item sent under the wrong key would arrive as a
            // default one.
            QZNotificationCenter::defaultCenter()->addObserver(
                &probe, QLatin1String(name), QVariant(), [this](const QZNotification &n) {
                    const char *key =
                        n.name == QLatin1String(QZStockItem::kAddZXStockSuccessNotification)
                            ? QZStockItem::kAddZXStockModelKey
                            : QZStockItem::kRemoveZXStockModelKey;
                    EXPECT_FALSE(n.object.isValid());
                    posts.append(
                        {n.name, n.userInfo.value(QLatin1String(key)).value<QZStockItem>()});
                });
        }
    }
    // The observer and the alert handler hold a pointer to this fixture, so they must go before it
    // is destroyed. The shared user, configuration and cache are then left signed out, with the
    // right and the switch off.
    void TearDown() override
    {
        QZNotificationCenter::defaultCenter()->removeObserver(&probe);
        QZMainWindowHook::setShowBMPAlertWindowHandler({});
        QZStockItem::dropOptionalCache();
        setMember(QString());
        setAShareRight(false);
        QZClientConfig::shareClientConfig()->setPcAshareHqSwitch(0);
        manager()->setLastModifiedDate(QZOptionalStocksManager::distantPast());
    }

    // Changes the member without dropping the cache, which lets a test check that a list does not
    // follow along to the next member.
    static void setMember(const QString &qzNo) { UserModel::currentUser()->setQzNo(qzNo); }
    static void setAShareRight(bool on) { UserModel::currentUser()->setASharePermission(on); }
    static QZOptionalStocksManager *manager()
    {
        return UserModel::currentUser()->optionalStocksManager();
    }
    // Whether the manager was asked to send since SetUp.
    bool managerAsked() const
    {
        return manager()->lastModifiedDate() != QZOptionalStocksManager::distantPast();
    }
    // Codes run from 00000.HK up to count - 1, in list order. Saving directly posts nothing and
    // does not ask the manager, so the records of both stay untouched.
    static void seed(int count)
    {
        QList<QZStockItem> items;
        for (int i = 0; i < count; ++i)
            items.append(qzOptionalHk(i));
        QZStockItem::saveDataArray(items);
    }

    // Replaces the running clock from construction on, so the manager's time can be compared
    // exactly with now().
    QZVirtualTimeScope time;
    QObject probe;
    QStringList alerts;
    QList<QZOptionalPost> posts;
};

TEST_F(QZStockItemOptionalTest, TheTwoHundredthEntryIsAcceptedAndTheNextRefused)
{
    // Holds 00000.HK to 00198.HK, so 00500.HK is new and becomes the 200th entry.
    seed(QZStockItem::kOptionalLimit - 1);
    const QZStockItem last = qzOptionalHk(500);
    QZStockItem::addStock(last);
    ASSERT_EQ(QZStockItem::itemQueryOptional().size(), QZStockItem::kOptionalLimit);
    EXPECT_EQ(QZStockItem::itemQueryOptional().first().securityCode(), last.securityCode());
    EXPECT_EQ(qzOptionalFile().size(), QZStockItem::kOptionalLimit);
    EXPECT_EQ(manager()->lastModifiedDate().toMSecsSinceEpoch(), time.now());
    ASSERT_EQ(posts.size(), 1);
    EXPECT_TRUE(alerts.isEmpty());

    // Full: refused, also for a security already listed, before anything changes.
    posts.clear();
    manager()->setLastModifiedDate(QZOptionalStocksManager::distantPast());
    const QStringList before = qzOptionalCodes(QZStockItem::itemQueryOptional());
    // 00501.HK is new and 00500.HK is already listed, yet both raise the alert: the limit is
    // tested before the duplicate check, which would stay silent.
    for (const QZStockItem &refused : {qzOptionalHk(501), last}) {
        QZStockItem::addStock(refused);
        EXPECT_EQ(alerts.takeFirst(),
                  QStringLiteral("自选列表中的自选数量不能超过200只，请“瘦身”后再添加。"));
    }
    EXPECT_TRUE(alerts.isEmpty());
    EXPECT_EQ(qzOptionalCodes(QZStockItem::itemQueryOptional()), before);
    EXPECT_EQ(qzOptionalCodes(qzOptionalFile()), before);
    EXPECT_FALSE(managerAsked()) << "nothing is sent for a refused addition";
    EXPECT_TRUE(posts.isEmpty());
}

TEST_F(QZStockItemOptionalTest, AddingPutsANewHandleOfThreeFieldsFirstAndBroadcastsIt)
{
    QZStockItem::addStock(qzOptionalHk(1));
    // Carries four fields beyond code, name and data type. None of them may reach the list or the
    // broadcast, as addStock builds a new item from those three.
    QZStockItem rich = QZStockItem::itemWithCodeOrderNum("AAPL", "苹果", "20000", "7");
    rich.setExchangeType("P");
    rich.setIndustryCode("USI001");
    rich.setConceptCode("USC001");
    QZStockItem::addStock(rich);

    const QList<QZStockItem> &list = QZStockItem::itemQueryOptional();
    EXPECT_EQ(qzOptionalCodes(list), (QStringList{"AAPL", "00001.HK"}));
    EXPECT_EQ(qzOptionalCodes(qzOptionalFile()), (QStringList{"AAPL", "00001.HK"}));
    for (const QZStockItem &added : {list.first(), posts.last().item}) {
        EXPECT_EQ(added.name(), "苹果");
        EXPECT_EQ(added.dataType(), "20000");
        EXPECT_EQ(added.codeShowed(), "AAPL");
        EXPECT_TRUE(added.orderNum().isNull());
        EXPECT_TRUE(added.exchangeType().isNull());
        EXPECT_TRUE(added.industryCode().isNull());
        EXPECT_TRUE(added.conceptCode().isNull());
    }
    ASSERT_EQ(posts.size(), 2);
    EXPECT_EQ(posts.at(0).name, "KQZNotificationAddZXStockSuccess");
    EXPECT_EQ(posts.at(0).item.securityCode(), "00001.HK");
    EXPECT_EQ(posts.at(1).item.securityCode(), "AAPL");
}

TEST_F(QZStockItemOptionalTest, InvalidOrDuplicateAdditionsChangeAndPostNothing)
{
    QZStockItem::addStock(qzOptionalHk(1));
    // The preparing add has posted and stamped the manager, so both are reset before the refusals
    // are observed.
    posts.clear();
    manager()->setLastModifiedDate(QZOptionalStocksManager::distantPast());

    const QZStockItem noName = QZStockItem::itemWithCode("00002.HK", "", "10000");
    const QZStockItem noType = QZStockItem::itemWithCode("00003.HK", "三", QString());
    // A duplicate is recognised by its code alone; the listed name 港股1 is kept and not overwritten
    // by the new one.
    const QZStockItem sameCodeOtherName = QZStockItem::itemWithCode("00001.HK", "别名", "10000");
    for (const QZStockItem &item : {noName, noType, sameCodeOtherName})
        QZStockItem::addStock(item);
    EXPECT_EQ(qzOptionalCodes(QZStockItem::itemQueryOptional()), (QStringList{"00001.HK"}));
    EXPECT_EQ(QZStockItem::itemQueryOptional().first().name(), "港股1");
    EXPECT_TRUE(posts.isEmpty());
    EXPECT_FALSE(managerAsked());
    EXPECT_TRUE(alerts.isEmpty());
}

TEST_F(QZStockItemOptionalTest, RemovingTakesTheListedEntryAndBroadcastsIt)
{
    QZStockItem::saveDataArray({qzOptionalHk(1), qzOptionalHk(2), qzOptionalHk(3)});

    // Not listed: nothing posted, nothing sent.
    QZStockItem::removeStock(qzOptionalHk(9));
    QZStockItem::removeStock(QZStockItem());
    EXPECT_TRUE(posts.isEmpty());
    EXPECT_FALSE(managerAsked());
    EXPECT_EQ(QZStockItem::itemQueryOptional().size(), 3);

    // The listed entry is what goes, whatever else the argument carries.
    QZStockItem::removeStock(QZStockItem::itemWithCode("00002.HK", "旧名", "99999"));
    EXPECT_EQ(qzOptionalCodes(QZStockItem::itemQueryOptional()),
              (QStringList{"00001.HK", "00003.HK"}));
    EXPECT_EQ(qzOptionalCodes(qzOptionalFile()), (QStringList{"00001.HK", "00003.HK"}));
    EXPECT_TRUE(managerAsked());
    ASSERT_EQ(posts.size(), 1);
    EXPECT_EQ(posts.first().name, "KQZNotificationRemoveZXStockSuccess");
    EXPECT_EQ(posts.first().item.name(), "港股2");
    EXPECT_EQ(posts.first().item.dataType(), "10000");
    EXPECT_FALSE(QZStockItem::isExist("00002.HK"));
    EXPECT_TRUE(QZStockItem::isExist("00003.HK"));
    EXPECT_FALSE(QZStockItem::isExist(QString()));
}

TEST_F(QZStockItemOptionalTest, AShareEntriesLeaveTheReadListWithoutTheRightButStayInTheFile)
{
    const QZStockItem aShare = QZStockItem::itemWithCode("600000.SH", "浦发银行", "30000");
    QZStockItem::saveDataArray({aShare, qzOptionalHk(1)});
    // Saving fills the cache unfiltered, so it must be dropped for the next read to pass through
    // the market filter.
    QZStockItem::dropOptionalCache();
    EXPECT_EQ(QZStockItem::itemQueryOptional().size(), 2) << "with the right";

    // The switch stays at 1; losing the right is enough by itself to hide the entry.
    setAShareRight(false);
    QZStockItem::dropOptionalCache();
    EXPECT_EQ(qzOptionalCodes(QZStockItem::itemQueryOptional()), (QStringList{"00001.HK"}));
    EXPECT_FALSE(QZStockItem::isExist("600000.SH"));
    EXPECT_EQ(qzOptionalCodes(qzOptionalFile()), (QStringList{"600000.SH", "00001.HK"}));
    // Without the right the limit counts what the member sees.
    EXPECT_EQ(QZStockItem::itemQueryOptional().size(), 1);
}

TEST_F(QZStockItemOptionalTest, UnknownDataTypesAreNeverInAReloadedList)
{
    // The leading space in one entry matters: the type is matched as exact text, without trimming.
    const QStringList bad = {"10008", "20003", "30002", "99999", " 10000", ""};
    QList<QZStockItem> items;
    for (const QString &dataType : bad)
        items.append(QZStockItem::itemWithCode("X" + QString::number(items.size()), "x", dataType));
    items.append(qzOptionalHk(1));
    items.append(QZStockItem::itemWithCode("HSI.HK", "恒生指数", "10001"));
    items.append(QZStockItem::itemWithCode("GSPC", "标普500", "20001"));
    // Nine entries go in, six of them with unknown types; three come back after the reload, in
    // their saved order.
    QZStockItem::saveDataArray(items);
    // The cache is what was saved until it is read again.
    EXPECT_EQ(QZStockItem::itemQueryOptional().size(), items.size());

    QZStockItem::dropOptionalCache();
    EXPECT_EQ(qzOptionalCodes(QZStockItem::itemQueryOptional()),
              (QStringList{"00001.HK", "HSI.HK", "GSPC"}));
}

TEST_F(QZStockItemOptionalTest, AnEmptySaveWritesAnArchiveOfAnEmptyList)
{
    // A filled file comes first, so the empty save has something to replace; the file must end up
    // holding a list of no entries instead of being deleted or left as it was.
    QZStockItem::saveDataArray({qzOptionalHk(1)});
    QZStockItem::saveDataArray({});
    ASSERT_TRUE(QFile::exists(QZStockItem::optionalArchivePath()));
    const QVariant root =
        QZKeyedUnarchiver::unarchiveObjectWithFile(QZStockItem::optionalArchivePath());
    EXPECT_EQ(root.typeId(), QMetaType::QVariantList);
    EXPECT_TRUE(root.toList().isEmpty());
    EXPECT_TRUE(QZStockItem::itemQueryOptional().isEmpty());
}

TEST_F(QZStockItemOptionalTest, TheArchiveHoldsTheHandlesArchiveForms)
{
    QZStockItem::saveDataArray(
        {QZStockItem::itemWithCodeOrderNum("00700.HK", "腾讯控股", "10000", "3")});
    const QVariant root =
        QZKeyedUnarchiver::unarchiveObjectWithFile(QZStockItem::optionalArchivePath());
    ASSERT_EQ(root.toList().size(), 1);
    const QVariantMap entry = root.toList().first().toMap();
    EXPECT_EQ(entry.value("securityCode"), "00700.HK");
    EXPECT_EQ(entry.value("name"), "腾讯控股");
    EXPECT_EQ(entry.value("dataType"), "10000");
    EXPECT_EQ(entry.value("orderNum"), "3");
    // This spelling is the name on disk; under another name, lists already saved would not be
    // found.
    EXPECT_EQ(QZStockItem::optionalArchivePath(),
              QDir(CommonTools::userAppSupportPath()).filePath("Stcok.archive"));
}

TEST_F(QZStockItemOptionalTest, AMissingOrDamagedFileReadsAsAnEmptyList)
{
    EXPECT_TRUE(QZStockItem::itemQueryOptional().isEmpty());

    const QByteArray good = QZKeyedArchiver::archivedDataWithRootObject(
        QVariantList{qzOptionalHk(1).encodeWithCoder()});
    // Three kinds of damage: bytes that are no archive, an archive cut short by three bytes, and a
    // valid archive whose root is a map where a list is expected.
    const QList<QByteArray> damaged = {
        "not an archive", good.left(good.size() - 3),
        QZKeyedArchiver::archivedDataWithRootObject(QVariantMap{{"a", 1}})};
    for (const QByteArray &bytes : damaged) {
        QFile file(QZStockItem::optionalArchivePath());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
        file.close();
        // Without this the empty list cached in the round before would answer, and the new bytes
        // would not be read.
        QZStockItem::dropOptionalCache();
        EXPECT_TRUE(QZStockItem::itemQueryOptional().isEmpty());
    }
    // A damaged file is replaced whole by the next save.
    QZStockItem::addStock(qzOptionalHk(2));
    EXPECT_EQ(qzOptionalCodes(qzOptionalFile()), (QStringList{"00002.HK"}));
}

TEST_F(QZStockItemOptionalTest, TheListStaysWithItsMemberEitherWay)
{
    QZStockItem::addStock(qzOptionalHk(1));
    ASSERT_EQ(QZStockItem::itemQueryOptional().size(), 1);

    // Another member signs in without the cache being dropped.
    setMember(QStringLiteral("80002"));
    // The cache knows whose file it came from. With another member set it is not used, and the add
    // that follows writes into the file of 80002.
    EXPECT_TRUE(QZStockItem::itemQueryOptional().isEmpty());
    EXPECT_FALSE(QZStockItem::isExist("00001.HK"));
    QZStockItem::addStock(qzOptionalHk(2));
    EXPECT_EQ(qzOptionalCodes(qzOptionalFile()), (QStringList{"00002.HK"}));

    setMember(QStringLiteral("80001"));
    EXPECT_EQ(qzOptionalCodes(QZStockItem::itemQueryOptional()), (QStringList{"00001.HK"}));
    // Two posts exist by now, one from the add of each member. 00002.HK is not in the list of
    // 80001, so its removal finds nothing and the count stays.
    QZStockItem::removeStock(qzOptionalHk(2));
    EXPECT_EQ(posts.size(), 2) << "removing the other member's entry posts nothing";
    QZStockItem::addStock(qzOptionalHk(3));
    EXPECT_EQ(qzOptionalCodes(qzOptionalFile()), (QStringList{"00003.HK", "00001.HK"}));

    setMember(QStringLiteral("80002"));
    EXPECT_EQ(qzOptionalCodes(QZStockItem::itemQueryOptional()), (QStringList{"00002.HK"}));
}

TEST_F(QZStockItemOptionalTest, SignOutForgetsTheCache)
{
    QZStockItem::saveDataArray({qzOptionalHk(1)});
    // The file changes behind the cache; only a dropped cache reads it again.
    ASSERT_TRUE(QZKeyedArchiver::archiveRootObject(QVariantList{qzOptionalHk(2).encodeWithCoder()},
                                                   QZStockItem::optionalArchivePath()));
    EXPECT_EQ(qzOptionalCodes(QZStockItem::itemQueryOptional()), (QStringList{"00001.HK"}));
    QZStockItem::dropOptionalCache();
    EXPECT_EQ(qzOptionalCodes(QZStockItem::itemQueryOptional()), (QStringList{"00002.HK"}));

    // Signed out, the list is the one of the "qzUser" folder.
    setMember(QString());
    // No drop is needed here: the change of member alone keeps the cached 00002.HK from being
    // shown.
    EXPECT_TRUE(QZStockItem::itemQueryOptional().isEmpty());
}

TEST_F(QZStockItemOptionalTest, RemoveOptionalDropsEveryListedCodeAndSaves)
{
    seed(5);
    // A code that is not listed, such as NOPE, is passed over. Unlike removeStock this neither
    // posts nor asks the manager, so a caller must not count on observers hearing of it.
    QZStockItem::removeOptional({"00001.HK", "00003.HK", "NOPE"});
    EXPECT_EQ(qzOptionalCodes(QZStockItem::itemQueryOptional()),
              (QStringList{"00000.HK", "00002.HK", "00004.HK"}));
    EXPECT_EQ(qzOptionalCodes(qzOptionalFile()), (QStringList{"00000.HK", "00002.HK", "00004.HK"}));
    EXPECT_TRUE(posts.isEmpty());
    EXPECT_FALSE(managerAsked());
}

// One move in a list of four; expected is the order afterwards and equals 0123 where nothing may
// change.
struct QZOptionalMoveCase
{
    int from;
    int to;
    const char *expected; // codes' last digits, in order
};

class QZStockItemOptionalMoveTest : public QZStockItemOptionalTest,
                                    public ::testing::WithParamInterface<QZOptionalMoveCase>
{
};

TEST_P(QZStockItemOptionalMoveTest, MovesOnlyBetweenIndexesInsideTheList)
{
    const QZOptionalMoveCase c = GetParam();
    seed(4);
    // This is a move, not a swap: from 0 to 3 the entry is taken out and put back at the end,
    // giving 1230, where a swap would give 3120.
    QZStockItem::exchangeObjectAtIndex(c.from, c.to);
    QString order;
    for (const QZStockItem &item : QZStockItem::itemQueryOptional())
        order += item.securityCode().at(4);
    EXPECT_EQ(order, QLatin1String(c.expected));
    // Dropping the cache makes the second pass read the file, so a move made only in memory would
    // fail here.
    QZStockItem::dropOptionalCache();
    order.clear();
    for (const QZStockItem &item : QZStockItem::itemQueryOptional())
        order += item.securityCode().at(4);
    EXPECT_EQ(order, QLatin1String(c.expected)) << "as saved";
}

// Valid indexes are 0 to 3. Index 4, one past the end, is refused on both sides and does not mean
// append; -1 is refused as well, and a move onto itself leaves the order alone.
INSTANTIATE_TEST_SUITE_P(
    Indexes, QZStockItemOptionalMoveTest,
    ::testing::Values(QZOptionalMoveCase{0, 3, "1230"}, QZOptionalMoveCase{3, 0, "3012"},
                      QZOptionalMoveCase{1, 2, "0213"}, QZOptionalMoveCase{2, 2, "0123"},
                      QZOptionalMoveCase{0, 4, "0123"}, QZOptionalMoveCase{4, 0, "0123"},
                      QZOptionalMoveCase{-1, 0, "0123"}, QZOptionalMoveCase{0, -1, "0123"}));

TEST_F(QZStockItemOptionalTest, ClearSavesAnEmptyListAndTheNextReadGoesToTheFile)
{
    seed(3);
    // Overwrites the file with an empty list and does not delete it, so the next read finds no
    // entries instead of the three seeded ones.
    QZStockItem::clearOptional();
    EXPECT_TRUE(QZStockItem::itemQueryOptional().isEmpty());
    EXPECT_TRUE(qzOptionalFile().isEmpty());
    EXPECT_TRUE(QFile::exists(QZStockItem::optionalArchivePath()));
}

TEST_F(QZStockItemOptionalTest, PermissionChangeRefillsTheCacheFromTheFileUnfiltered)
{
    const QZStockItem aShare = QZStockItem::itemWithCode("600000.SH", "浦发银行", "30000");
    QZStockItem::saveDataArray({aShare, qzOptionalHk(1)});
    setAShareRight(false);
    QZStockItem::dropOptionalCache();
    ASSERT_EQ(QZStockItem::itemQueryOptional().size(), 1);

    // The refill takes the file as it is, so the A-share entry is back in the list although the
    // right is still off. The filter applied above, where the list was read after a dropped cache.
    QZStockItem::noticeHqPeremissionChanged();
    EXPECT_EQ(qzOptionalCodes(QZStockItem::itemQueryOptional()),
              (QStringList{"600000.SH", "00001.HK"}));
}

} // namespace
