/*
 * Checks how CommonTools builds request identifiers from an owner's address, the clock's
 * milliseconds and a drawn number, and how it later reads the owner back out of such a text. The
 * virtual clock and a replaceable draw function make the identifiers predictable; both are
 * process-wide settings, so scope objects undo them at the end of a test. The ownership tests feed
 * in both hand-written and generated identifiers, since callers append their own suffixes. The
 * last two tests cover the market decoding and the exchange name taken from a code's suffix.
 */
#include "common/CommonTools.h"

#include "platform/QZVirtualTime.h"

#include <QObject>
#include <QSet>

#include <gtest/gtest.h>

namespace {

// Starts at -1, which no clock time used here can produce, so a draw that was never called shows
// up as a wrong seed.
qint64 g_commonToolsTestSeenSeed = -1;

// A plain function cannot capture anything, so the seed it receives leaves through the global. The
// fixed 42 makes the identifier's tail known in advance.
qint64 commonToolsTestDraw42(qint64 wholeSeconds)
{
    g_commonToolsTestSeenSeed = wholeSeconds;
    return 42;
}

// Makes an address with a chosen text form. No object lives there, so the result may be compared
// and printed but never dereferenced.
const void *commonToolsTestAddress(quintptr value)
{
    return reinterpret_cast<const void *>(value);
}

// Puts the seeded generator back whatever a test does.
struct CommonToolsDrawReset
{
    // As a destructor this also runs when a test returns early; otherwise the fixed draw would
    // leak into the tests that follow.
    ~CommonToolsDrawReset() { CommonTools::setRandomDrawForTesting(nullptr); }
};

} // namespace

TEST(CommonToolsRequestID, FormatWithAndWithoutOwner)
{
    QZVirtualTimeScope time(1700000000250);
    CommonToolsDrawReset reset;
    CommonTools::setRandomDrawForTesting(&commonToolsTestDraw42);
    QObject owner;

    // The clock's 1700000000250 followed directly by the draw's 42 gives "170000000025042", with
    // no separator between the two.
    EXPECT_EQ(CommonTools::generalRequestID(&owner),
              CommonTools::addressingString(&owner) + "_170000000025042");
    // The seed is the time in whole seconds, so the 250 milliseconds are dropped.
    EXPECT_EQ(g_commonToolsTestSeenSeed, 1700000000);

    // Without an owner the underscore goes as well as the address, and an identifier without an
    // underscore belongs to nobody.
    const QString bare = CommonTools::generalRequestID(nullptr);
    EXPECT_EQ(bare, "170000000025042");
    EXPECT_FALSE(bare.contains('_'));
    EXPECT_FALSE(CommonTools::judgeRequestID(bare, &owner));
}

TEST(CommonToolsRequestID, RandomPartFollowsWholeSeconds)
{
    QZVirtualTimeScope time(1700000000000);
    QObject owner;
    const QString prefix = CommonTools::addressingString(&owner) + "_";

    // Moves the clock, makes an identifier and returns the number left after the known head of
    // address and milliseconds. The ok flag catches a tail that is empty or holds anything but a
    // number, and the upper limit is the largest signed 32-bit value.
    const auto randomPart = [&](qint64 msecs) {
        time.clock().setCurrentMSecsSinceEpoch(msecs);
        const QString id = CommonTools::generalRequestID(&owner);
        const QString head = prefix + QString::number(msecs);
        EXPECT_TRUE(id.startsWith(head)) << id.toStdString();
        bool ok = false;
        const qint64 value = id.mid(head.size()).toLongLong(&ok);
        EXPECT_TRUE(ok) << id.toStdString();
        EXPECT_GE(value, 0);
        EXPECT_LE(value, 2147483647LL);
        return value;
    };

    // Same millisecond: the same identifier.
    time.clock().setCurrentMSecsSinceEpoch(1700000000123);
    // Identifiers are therefore not unique: two requests of one owner within a millisecond share
    // one.
    EXPECT_EQ(CommonTools::generalRequestID(&owner), CommonTools::generalRequestID(&owner));

    // Same second: the same random part; other seconds mostly differ.
    EXPECT_EQ(randomPart(1700000000000), randomPart(1700000000999));
    // The set drops repeats, so up to four of the 50 draws may coincide before the check fails.
    QSet<qint64> seen;
    for (qint64 s = 0; s < 50; ++s)
        seen.insert(randomPart((1700000000 + s) * 1000));
    EXPECT_GT(seen.size(), 45);
}

TEST(CommonToolsRequestID, AddressingStringIsPointerText)
{
    // A null address gives a null string, not a text such as "0x0".
    EXPECT_TRUE(CommonTools::addressingString(nullptr).isNull());
    EXPECT_EQ(CommonTools::addressingString(commonToolsTestAddress(0x1a2b)), "0x1a2b");
    EXPECT_EQ(CommonTools::addressingString(commonToolsTestAddress(0xABCDEF0)), "0xabcdef0");
    QObject object;
    EXPECT_EQ(CommonTools::addressingString(&object), QString::asprintf("%p", &object));
}

TEST(CommonToolsRequestID, AddressStringFromRequestID)
{
    EXPECT_TRUE(CommonTools::addressStringFromRequestID("170000000025042").isNull());
    EXPECT_TRUE(CommonTools::addressStringFromRequestID(QString()).isNull());
    // The cut is at the first underscore, so underscores in the rest or in an added suffix do no
    // harm.
    EXPECT_EQ(CommonTools::addressStringFromRequestID("0x1a_17_00__sort"), "0x1a");
    // Null means no underscore was found; a leading underscore gives an empty text that is not
    // null, because the separator exists with nothing before it.
    const QString leading = CommonTools::addressStringFromRequestID("_123");
    EXPECT_FALSE(leading.isNull());
    EXPECT_TRUE(leading.isEmpty());
}

TEST(CommonToolsRequestID, OwnershipTest)
{
    const void *owner = commonToolsTestAddress(0x7f12);
    const void *longer = commonToolsTestAddress(0x7f123);
    const void *other = commonToolsTestAddress(0x7f13);
    struct Case
    {
        const char *id;
        const void *object;
        bool owned;
    };
    // The text before the first underscore must equal the object's address text as a whole and in
    // the same case; what follows it does not matter. A null object owns nothing, whatever the
    // identifier says.
    const Case cases[] = {
        {"0x7f12_170000000025042", owner, true},
        {"0x7f12_170000000025042__sort", owner, true},
        {"0x7f12__manualRefresh", owner, true},
        {"0x7f12_170000000025042", other, false},
        {"0x7f13_170000000025042", owner, false},
        // Address texts that are prefixes of each other are still different owners.
        {"0x7f123_170000000025042", owner, false},
        {"0x7f12_170000000025042", longer, false},
        {"0x7f12170000000025042", owner, false},
        {"170000000025042", owner, false},
        {"", owner, false},
        {"0x7f12_1", nullptr, false},
        {"0X7F12_1", owner, false},
    };
    for (const Case &c : cases)
        EXPECT_EQ(CommonTools::judgeRequestID(QString::fromLatin1(c.id), c.object), c.owned)
            << c.id;
    EXPECT_FALSE(CommonTools::judgeRequestID(QString(), owner));
}

TEST(CommonToolsRequestID, MadeIdentifiersBelongToTheirOwner)
{
    // Both objects are alive at the same time, which guarantees that their addresses differ.
    QObject a;
    QObject b;
    const QString id = CommonTools::generalRequestID(&a);
    EXPECT_TRUE(CommonTools::judgeRequestID(id, &a));
    EXPECT_TRUE(CommonTools::judgeRequestID(id + "__bmp", &a));
    EXPECT_FALSE(CommonTools::judgeRequestID(id, &b));
    // Same tail, another owner's address.
    const QString forged =
        CommonTools::addressingString(&b) + id.mid(CommonTools::addressingString(&a).size());
    // Swapping the address alone moves the ownership, so nothing in the tail ties an identifier to
    // its maker.
    EXPECT_FALSE(CommonTools::judgeRequestID(forged, &a));
    EXPECT_TRUE(CommonTools::judgeRequestID(forged, &b));
}

// The decoding itself is tested in tests/common/text.
TEST(CommonToolsDataType, NamesForwardToTheMarketText)
{
    // 99 is none of the expected results, so the checks also prove that both outputs are written.
    // The second call must overwrite them even though its text is no valid code.
    qint64 market = 99;
    qint64 stockType = 99;
    CommonTools::judgeMarket(&market, &stockType, "30006");
    EXPECT_EQ(market, 1);
    EXPECT_EQ(stockType, 6);
    CommonTools::judgeMarket(&market, &stockType, "abc");
    EXPECT_EQ(market, 3);
    EXPECT_EQ(stockType, -1);
    EXPECT_TRUE(CommonTools::isIndexType(7));
    EXPECT_FALSE(CommonTools::isIndexType(2));
}

TEST(CommonToolsDataType, ShanghaiShenzhenExchange)
{
    struct Case
    {
        const char *code;
        const char *exchange; // nullptr: no exchange
    };
    const Case cases[] = {
        {"000001.SH", "SSE"},  {"000001.sh", "SSE"}, {"399001.SZ", "SZSE"}, {"399001.sz", "SZSE"},
        {"00700.HK", nullptr}, {"GSPC", nullptr},    {"", nullptr},
    };
    for (const Case &c : cases) {
        const QString got = CommonTools::judgeHSStockExchangeType(QString::fromLatin1(c.code));
        // No exchange must be a null string; an empty one that is not null would fail here.
        if (c.exchange)
            EXPECT_EQ(got, QString::fromLatin1(c.exchange)) << c.code;
        else
            EXPECT_TRUE(got.isNull()) << c.code;
    }
}
