/*
 * Writes variant trees to the archive format and reads them back, then feeds the reader damaged
 * input. The round trips compare types as well as values, since a variant comparison alone would
 * let some differences through. For input it rejects, the reader must return an invalid variant
 * and set its ok flag to false; the writer answers a tree it cannot store with empty data or
 * false. One shared sample tree serves the round trip, truncation and byte-flip tests.
 */
#include "platform/QZKeyedArchiver.h"
#include "platform/QZKeyedUnarchiver.h"

#include <QDataStream>
#include <QDateTime>
#include <QFile>
#include <QTemporaryDir>
#include <QTimeZone>

#include <gtest/gtest.h>

namespace {

// One value for each supported shape, chosen at the edges: a number above 32 bits, the largest
// unsigned 64-bit value, bytes with an embedded zero (hence the explicit length 3), null beside
// empty text, a leap day, milliseconds, and an invalid variant within a list.
QVariantMap qzArchiveTestTree()
{
    QVariantMap inner{{"code", "00700.HK"}, {"dataType", "3"}, {"empty", QString("")}};
    return {
        {"zeroText", QString("0")},
        {"flag", true},
        {"int", 42},
        {"uint", 7u},
        {"long", qlonglong(1) << 40},
        {"ulong", qulonglong(18446744073709551615ull)},
        {"double", 3.25},
        {"float", 1.5f},
        {"bytes", QByteArray("\x00\x01\xff", 3)},
        {"noBytes", QByteArray()},
        {"nullText", QString()},
        {"chinese", QString::fromUtf8("腾讯控股")},
        {"date", QDate(2024, 2, 29)},
        {"utc", QDateTime::fromMSecsSinceEpoch(1704160800123, Qt::UTC)},
        {"zoned", QDateTime::fromMSecsSinceEpoch(1704160800000, QTimeZone("America/New_York"))},
        {"offset", QDateTime::fromMSecsSinceEpoch(0, Qt::OffsetFromUTC, 8 * 3600)},
        {"strings", QStringList{"a", "", "c"}},
        {"list", QVariantList{1, "two", QVariant(), QVariantList{inner}}},
        {"map", inner},
        {"emptyMap", QVariantMap()},
    };
}

TEST(KeyedArchive, RoundTripKeepsValuesAndTypes)
{
    const QVariantMap tree = qzArchiveTestTree();
    const QByteArray data = QZKeyedArchiver::archivedDataWithRootObject(tree);
    ASSERT_FALSE(data.isEmpty());

    const QVariant back = QZKeyedUnarchiver::unarchiveObjectWithData(data);
    ASSERT_EQ(back.typeId(), QMetaType::QVariantMap);
    const QVariantMap m = back.toMap();
    // QVariantMap keeps its keys sorted, so equal key lists mean that nothing was lost or added.
    ASSERT_EQ(m.keys(), tree.keys());
    for (auto it = tree.cbegin(); it != tree.cend(); ++it) {
        SCOPED_TRACE(it.key().toStdString());
        // Variants of different numeric types can compare equal, so the type is checked on its
        // own.
        EXPECT_EQ(m.value(it.key()).typeId(), it.value().typeId());
        EXPECT_EQ(m.value(it.key()), it.value());
    }
    // Null and empty strings compare equal in Qt; only isNull() shows that the difference
    // survived.
    EXPECT_TRUE(m.value("nullText").toString().isNull());
    EXPECT_FALSE(m.value("map").toMap().value("empty").toString().isNull());
    EXPECT_TRUE(m.value("noBytes").toByteArray().isNull());
    // QDateTime equality compares the instant only, so a lost zone or offset would pass the loop
    // above.
    EXPECT_EQ(m.value("zoned").toDateTime().timeZone().id(), QByteArray("America/New_York"));
    EXPECT_EQ(m.value("offset").toDateTime().offsetFromUtc(), 8 * 3600);
}

TEST(KeyedArchive, RootsOfEveryKind)
{
    // Text "0", the number 0 and false are easily confused; each must come back as its own type.
    const QVariantList roots{QVariantList(), QVariantList{QVariantMap{{"name", "x"}}},
                             QString("0"), 0, false};
    for (const QVariant &root : roots) {
        bool ok = false;
        const QVariant back = QZKeyedUnarchiver::unarchiveObjectWithData(
            QZKeyedArchiver::archivedDataWithRootObject(root), &ok);
        EXPECT_TRUE(ok);
        EXPECT_EQ(back.typeId(), root.typeId());
        EXPECT_EQ(back, root);
    }
    // An empty list is an archive, not nothing.
    EXPECT_TRUE(QZKeyedUnarchiver::unarchiveObjectWithData(
                    QZKeyedArchiver::archivedDataWithRootObject(QVariantList()))
                    .isValid());
}

TEST(KeyedArchive, UnsupportedTypesAreRefused)
{
    const QVariant opaque = QVariant::fromValue(std::make_shared<int>(1));
    EXPECT_FALSE(QZKeyedArchiver::isArchivable(opaque));
    // The check has to go down through maps and lists: the bad value sits two levels deep here.
    EXPECT_FALSE(QZKeyedArchiver::isArchivable(QVariantMap{{"deep", QVariantList{opaque}}}));
    // One unsupported element refuses the whole list; no partial archive is produced.
    EXPECT_TRUE(QZKeyedArchiver::archivedDataWithRootObject(QVariantList{1, opaque}).isEmpty());
    EXPECT_TRUE(QZKeyedArchiver::isArchivable(qzArchiveTestTree()));
}

TEST(KeyedArchive, EveryTruncationReadsAsNothing)
{
    const QByteArray data = QZKeyedArchiver::archivedDataWithRootObject(qzArchiveTestTree());
    // Covers every proper prefix, from no bytes to all but the last. ok starts as true so that the
    // reader has to clear it.
    for (qsizetype n = 0; n < data.size(); ++n) {
        bool ok = true;
        EXPECT_FALSE(QZKeyedUnarchiver::unarchiveObjectWithData(data.left(n), &ok).isValid())
            << "prefix " << n;
        EXPECT_FALSE(ok);
    }
}

// Builds an archive by hand: a 4-byte magic, a 2-byte version, then whatever the body writes. With
// the default arguments the header is valid, so a case that uses them is rejected for its body.
QByteArray qzArchiveTestHeaderThen(const std::function<void(QDataStream &)> &body,
                                   quint32 magic = QZKeyedArchiver::kMagic,
                                   quint16 version = QZKeyedArchiver::kVersion)
{
    QByteArray data;
    QDataStream out(&data, QIODevice::WriteOnly);
    out.setVersion(QDataStream::Qt_6_0);
    out << magic << version;
    body(out);
    return data;
}

TEST(KeyedArchive, CorruptArchivesReadAsNothing)
{
    // A valid archive; with one byte added it becomes the trailing bytes case, which shows that
    // the reader must consume its input exactly.
    const QByteArray good = QZKeyedArchiver::archivedDataWithRootObject(QVariantMap{{"a", 1}});
    struct Case
    {
        const char *what;
        QByteArray data;
    };
    // The three header cases share one body, so only the magic or version differs between them.
    // The length and count cases announce far more than follows: 0x7FFFFFF0 is almost 2 GB of text
    // with no bytes behind it, so a reader cannot reserve memory on the strength of the number
    // alone.
    const std::vector<Case> cases = {
        {"empty", QByteArray()},
        {"not an archive", QByteArray("{\"a\":1}")},
        {"wrong magic", qzArchiveTestHeaderThen([](QDataStream &o) { o << quint8(2) << 1; },
                                                0x12345678)},
        {"newer version",
         qzArchiveTestHeaderThen([](QDataStream &o) { o << quint8(2) << 1; },
                                 QZKeyedArchiver::kMagic, QZKeyedArchiver::kVersion + 1)},
        {"version zero", qzArchiveTestHeaderThen([](QDataStream &o) { o << quint8(2) << 1; },
                                                 QZKeyedArchiver::kMagic, 0)},
        {"unknown tag", qzArchiveTestHeaderThen([](QDataStream &o) { o << quint8(200); })},
        {"trailing bytes", good + QByteArray("x")},
        {"string longer than the data",
         qzArchiveTestHeaderThen([](QDataStream &o) { o << quint8(8) << quint32(0x7FFFFFF0); })},
        {"list count beyond the data",
         qzArchiveTestHeaderThen([](QDataStream &o) { o << quint8(12) << quint32(0xFFFFFFF0); })},
        {"map count beyond the data",
         qzArchiveTestHeaderThen([](QDataStream &o) { o << quint8(14) << quint32(1000) << 0; })},
        {"string list count beyond the data",
         qzArchiveTestHeaderThen([](QDataStream &o) { o << quint8(13) << quint32(0x40000000); })},
        {"bad date-time kind",
         qzArchiveTestHeaderThen([](QDataStream &o) {
             o << quint8(10) << quint8(9) << qint64(0) << qint32(0) << quint32(0);
         })},
        {"nesting beyond the limit", qzArchiveTestHeaderThen([](QDataStream &o) {
             // Each level is a list of one element, and the innermost value closes the chain. The
             // counts all add up, so the depth of 100000 is the reason to refuse it; a reader
             // recursing without a limit could exhaust the stack.
             for (int i = 0; i < 100000; ++i)
                 o << quint8(12) << quint32(1);
             o << quint8(0);
         })},
    };
    for (const Case &c : cases) {
        bool ok = true;
        EXPECT_FALSE(QZKeyedUnarchiver::unarchiveObjectWithData(c.data, &ok).isValid()) << c.what;
        EXPECT_FALSE(ok) << c.what;
    }
}

TEST(KeyedArchive, FlippedBytesNeverCrash)
{
    const QByteArray data = QZKeyedArchiver::archivedDataWithRootObject(qzArchiveTestTree());
    for (qsizetype i = 0; i < data.size(); ++i) {
        // Flips the lowest bit, the highest bit, then all eight, one byte at a time, so tags,
        // lengths and contents are each hit.
        for (char mask : {char(0x01), char(0x80), char(0xff)}) {
            QByteArray bad = data;
            bad[i] = char(bad[i] ^ mask);
            // Any outcome but a crash or a hang is fine; most read as nothing.
            (void)QZKeyedUnarchiver::unarchiveObjectWithData(bad);
        }
    }
}

TEST(KeyedArchive, FileFormsWriteAtomicallyAndReadBack)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // The folder "sub" does not exist yet, so writing the archive has to create it.
    const QString path = dir.filePath("sub/Stcok.archive");
    const QVariantList list{QVariantMap{{"securityCode", "00700.HK"}, {"name", "腾讯控股"}}};
    ASSERT_TRUE(QZKeyedArchiver::archiveRootObject(list, path));
    EXPECT_EQ(QZKeyedUnarchiver::unarchiveObjectWithFile(path), QVariant(list));

    // A refused tree leaves the earlier file as it was.
    EXPECT_FALSE(QZKeyedArchiver::archiveRootObject(
        QVariant::fromValue(std::make_shared<int>(1)), path));
    EXPECT_EQ(QZKeyedUnarchiver::unarchiveObjectWithFile(path), QVariant(list));

    EXPECT_FALSE(QZKeyedUnarchiver::unarchiveObjectWithFile(dir.filePath("missing")).isValid());
    QFile junk(dir.filePath("junk"));
    ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
    junk.write("garbage");
    // Closing flushes the bytes to disk; the reader below opens the file by name and has to find
    // them there.
    junk.close();
    EXPECT_FALSE(QZKeyedUnarchiver::unarchiveObjectWithFile(junk.fileName()).isValid());
}

} // namespace
