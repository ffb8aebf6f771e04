/*
 * Checks a set of static helpers for JSON member text, digests and encodings, bytes, calendar
 * days, list moves and blocks that run when a QObject dies. Most tests feed a table of inputs to
 * one helper, with the edge cases beside the plain ones. Refusals differ between helpers: some
 * return a null value and others an empty one, and callers may depend on which. The date helpers
 * take a time zone, except isSameWeekAsDate, which reads the zone of the shared clock and so needs
 * a virtual time scope.
 */
#include "common/QZFoundationExtensions.h"

#include "platform/QZVirtualTime.h"

#include <QJsonDocument>
#include <QObject>
#include <QStringList>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using FoundationExt = QZFoundationExtensions;

namespace {

// Builds a moment from Shanghai wall time, so the tests do not depend on the time zone of the
// machine.
QDateTime foundationTestShanghai(int y, int m, int d, int h, int min, int s)
{
    return QDateTime(QDate(y, m, d), QTime(h, min, s), QTimeZone("Asia/Shanghai"));
}

} // namespace

// ---- toFormatJson ----------------------------------------------------------------

TEST(QZFoundationExtensionsJson, MemberTextCases)
{
    struct Case
    {
        const char *what;
        QVariantMap dictionary;
        QString expected;
    };
    // The result has no outer braces, and members come in key order. A string value follows a bare
    // colon; other values follow " : ", except in the first top-level member, which loses those
    // spaces. So "count" : 20 stands after "code" but shrinks to "count":20 when it comes first,
    // while the first member of a nested dictionary keeps its spaces. Pairs of spaces are removed
    // even inside string values: three spaces leave one, two leave none.
    const QList<Case> cases = {
        {"worked example",
         {{"code", "00700.HK"}, {"count", 20}, {"type", "1"}},
         R"("code":"00700.HK","count" : 20,"type":"1")"},
        {"number first loses its spaces",
         {{"count", 20}, {"type", "1"}},
         R"("count":20,"type":"1")"},
        {"nested dictionary",
         {{"0", "z"}, {"a", QVariantMap{{"x", "1"}}}},
         R"("0":"z","a" : {"x":"1"})"},
        {"nested numbers and strings",
         {{"a", "1"}, {"n", QVariantMap{{"x", 2}, {"y", "s"}}}},
         R"("a":"1","n" : {"x" : 2,"y":"s"})"},
        {"array",
         {{"a", "1"}, {"l", QVariantList{1, "x", true, QVariant()}}},
         R"("a":"1","l" : [1,"x",true,null])"},
        {"string list", {{"a", QStringList{"p", "q"}}}, R"("a":["p","q"])"},
        {"bool, double, null, negative",
         {{"a", true}, {"b", 1.5}, {"c", QVariant()}, {"d", false}, {"e", -3}, {"f", 2.0}},
         R"("a":true,"b" : 1.5,"c" : null,"d" : false,"e" : -3,"f" : 2)"},
        {"empty containers",
         {{"a", "1"}, {"l", QVariantList()}, {"m", QVariantMap()}},
         R"("a":"1","l" : [],"m" : {})"},
        {"escapes", {{"k", QString("say \"hi\"\n\\\t/")}}, R"("k":"say \"hi\"\n\\\t/")"},
        {"control character", {{"k", QString(QChar(0x01))}}, R"("k":"\u0001")"},
        {"two spaces vanish", {{"k", "a  b"}}, R"("k":"ab")"},
        {"three spaces become one", {{"k", "a   b"}}, R"("k":"a b")"},
        {"single spaces stay", {{"k", "a b c"}, {"n", 1}}, R"("k":"a b c","n" : 1)"},
        {"chinese text",
         {{"name", QString::fromUtf8("腾讯控股")}},
         QString::fromUtf8(R"("name":"腾讯控股")")},
        {"deep nesting",
         {{"a", QVariantMap{{"b", QVariantList{QVariantMap{{"c", 1}, {"d", "e"}}}}}}},
         R"("a":{"b" : [{"c" : 1,"d":"e"}]})"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(FoundationExt::toFormatJson(c.dictionary), c.expected) << c.what;
}

TEST(QZFoundationExtensionsJson, EmptyAndNonDictionaries)
{
    EXPECT_EQ(FoundationExt::toFormatJson(QVariantMap()), "");
    // QString compares null and empty as equal, so the line above cannot tell them apart; this one
    // requires an empty string that is not null.
    EXPECT_FALSE(FoundationExt::toFormatJson(QVariantMap()).isNull());
    EXPECT_EQ(FoundationExt::toFormatJson(QVariant()), "");
    EXPECT_EQ(FoundationExt::toFormatJson(QVariant(QString("x"))), "");
    EXPECT_EQ(FoundationExt::toFormatJson(QVariant(QVariantList{1, 2})), "");
    EXPECT_EQ(FoundationExt::toFormatJson(QVariant(QVariantMap{{"a", "b"}})), R"("a":"b")");
    // A QVariantHash has no fixed order, yet the expected text needs "a" before "b", so the
    // members must be sorted by key on the way out.
    EXPECT_EQ(FoundationExt::toFormatJson(QVariant(QVariantHash{{"a", 1}, {"b", "c"}})),
              R"("a":1,"b":"c")");
}

TEST(QZFoundationExtensionsJson, MemberTextParsesBackInBraces)
{
    // The strings here hold only single spaces. A double space would be removed from the text and
    // the round trip would no longer match.
    const QVariantMap dictionary{
        {"account", "88001234"},
        {"count", 20},
        {"flags", QVariantList{true, false, QVariant()}},
        {"nested", QVariantMap{{"price", 12.25}, {"codes", QStringList{"00700.HK", "AAPL"}}}},
        {"text", QString::fromUtf8("港股 \"quoted\" \\ / 行情")},
    };
    const QString text = FoundationExt::toFormatJson(dictionary);
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(("{" + text + "}").toUtf8(), &error);
    ASSERT_EQ(error.error, QJsonParseError::NoError) << text.toStdString();
    // The expected side goes through QJsonDocument too, because JSON changes the types: a
    // QStringList, for example, comes back as a QVariantList.
    EXPECT_EQ(doc.toVariant().toMap(), QJsonDocument::fromVariant(dictionary).toVariant().toMap());
}

// ---- Text ------------------------------------------------------------------------

TEST(QZFoundationExtensionsText, HmacSha1Base64)
{
    // RFC 2202 test cases 1 and 2.
    EXPECT_EQ(FoundationExt::SHA1("Hi There", QString(20, QChar(0x0b))),
              "thcxhlUFcmTii8C2+zeMjvFGvgA=");
    // The text comes first and the key second. HMAC treats the two differently, so swapping them
    // would change the digest.
    EXPECT_EQ(FoundationExt::SHA1("what do ya want for nothing?", "Jefe"),
              "7/zfauXrL6LSdBbV8YTfnCWafHk=");
    // UTF-8 bytes of both sides.
    EXPECT_EQ(FoundationExt::SHA1(QString::fromUtf8("签名"), QString::fromUtf8("密钥")),
              "kgIjMfzv96OWzoAc5SxtCzOQ+zg=");
    // Both sides end at a first zero byte.
    EXPECT_EQ(FoundationExt::SHA1(QString("what do ya want for nothing?") + QChar(0) + "tail",
                                  QString("Jefe") + QChar(0) + "x"),
              "7/zfauXrL6LSdBbV8YTfnCWafHk=");
    const QString empty = FoundationExt::SHA1("", "");
    EXPECT_EQ(empty, "+9sdGxiqbAgyS31ktx+3Y3BpDh0=");
    // SHA-1 gives 20 bytes: six groups of three and two left over make seven groups of four
    // characters, the last with one '='.
    EXPECT_EQ(empty.size(), 28);
    EXPECT_TRUE(empty.endsWith('='));
}

TEST(QZFoundationExtensionsText, DigestsAndEncodings)
{
    EXPECT_EQ(FoundationExt::MD5(""), "d41d8cd98f00b204e9800998ecf8427e");
    EXPECT_EQ(FoundationExt::MD5("abc"), "900150983cd24fb0d6963f7d28e17f72");
    // UTF-8 bytes, not Latin-1.
    EXPECT_EQ(FoundationExt::MD5(QString::fromUtf8("é")), "66ddcd97cfdeabb2f6fb8a999b4bc76f");

    EXPECT_EQ(FoundationExt::Base64("Man"), "TWFu");
    EXPECT_EQ(FoundationExt::Base64(""), "");
    // Unlike MD5 above, which hashes the UTF-8 bytes of the same letter, this helper answers with
    // a null string.
    EXPECT_TRUE(FoundationExt::Base64(QString::fromUtf8("é")).isNull());

    // Each UTF-8 byte is escaped, even plain letters: one for "a", two for "é", one for the space
    // and three for "中", seven escapes in all.
    EXPECT_EQ(FoundationExt::UTF8ToJava(QString::fromUtf8("aé 中")), "%61%C3%A9%20%E4%B8%AD");
    EXPECT_EQ(FoundationExt::UTF8ToJava(""), "");
}

TEST(QZFoundationExtensionsText, CountOccurrences)
{
    struct Case
    {
        QString text;
        QString substring;
        qsizetype count;
    };
    // Matches do not overlap: "aaaa" holds "aa" twice, not three times, and the odd "a" in "aaa"
    // is left over. An empty substring counts as 0, not as a match at every position.
    const QList<Case> cases = {
        {"1.2.3", ".", 2},
        {"-12.5", "-", 1},
        {"aaaa", "aa", 2},
        {"aaa", "aa", 1},
        {"", ".", 0},
        {"abc", "x", 0},
        {QString::fromUtf8("港股港股"), QString::fromUtf8("港股"), 2},
        {"abc", "", 0},
    };
    for (const Case &c : cases)
        EXPECT_EQ(FoundationExt::countOccurencesOfString(c.text, c.substring), c.count)
            << c.text.toStdString() << " / " << c.substring.toStdString();
}

TEST(QZFoundationExtensionsText, BinHexRoundTrip)
{
    EXPECT_EQ(FoundationExt::BinToHex("Hi"), "4869");
    EXPECT_EQ(FoundationExt::BinToHex(""), "");
    // One byte per character, so "é" is E9 and not the UTF-8 pair C3 A9. The digits come out in
    // upper case, while HexToBin reads both cases.
    EXPECT_EQ(FoundationExt::BinToHex(QString::fromUtf8("é")), "E9");
    EXPECT_EQ(FoundationExt::HexToBin("4869"), "Hi");
    EXPECT_EQ(FoundationExt::HexToBin("6869"), "hi");
    EXPECT_EQ(FoundationExt::HexToBin("e9"), QString::fromUtf8("é"));

    // Every 8-bit character survives.
    QString all;
    // Starts at 1 because HexToBin stops at a zero byte, which would cut the text before anything
    // else was compared.
    for (int c = 1; c < 256; ++c)
        all += QChar(c);
    EXPECT_EQ(FoundationExt::HexToBin(FoundationExt::BinToHex(all)), all);

    // Text the 8-bit encoding cannot hold is refused, not turned into "?".
    EXPECT_TRUE(FoundationExt::BinToHex(QString::fromUtf8("笔记")).isNull());
}

TEST(QZFoundationExtensionsText, HexToBinRefusals)
{
    // "486" fails for its odd length; "48 9" has an even length and fails for the space, so blanks
    // between bytes are not skipped.
    for (const char *bad : {"", "486", "4G", "48 9", "zz"}) {
        const QString got = FoundationExt::HexToBin(QString::fromLatin1(bad));
        EXPECT_TRUE(got.isEmpty()) << bad;
        // A refusal here is empty but not null, unlike BinToHex, which returns null for text it
        // cannot encode.
        EXPECT_FALSE(got.isNull()) << bad;
    }
    // Stops at the first zero byte.
    EXPECT_EQ(FoundationExt::HexToBin("48690041"), "Hi");
    EXPECT_EQ(FoundationExt::HexToBin("0041"), "");
}

// ---- Bytes -------------------------------------------------------------------------

TEST(QZFoundationExtensionsBytes, HexTextAndBits)
{
    EXPECT_EQ(FoundationExt::convertDataToHexStr(QByteArray::fromHex("00abff10")), "00abff10");
    EXPECT_EQ(FoundationExt::convertDataToHexStr(QByteArray()), "");
    EXPECT_EQ(FoundationExt::hexString(QByteArray("\x01\xfe", 2)), "01fe");

    // Empty text gives a null array, so a caller can tell it apart with isNull().
    EXPECT_TRUE(FoundationExt::convertHexStrToData("").isNull());
    EXPECT_TRUE(FoundationExt::convertHexStrToData(QString()).isNull());
    // The explicit length matters: without it QByteArray would end the literal at its leading zero
    // byte and the expected value would be empty.
    EXPECT_EQ(FoundationExt::convertHexStrToData("00ff"), QByteArray("\x00\xff", 2));
    EXPECT_EQ(FoundationExt::convertHexStrToData("ABcd"), QByteArray("\xab\xcd", 2));
    // Odd length: the first digit alone makes the first byte.
    EXPECT_EQ(FoundationExt::convertHexStrToData("abc"), QByteArray("\x0a\xbc", 2));
    EXPECT_EQ(FoundationExt::convertHexStrToData("f"), QByteArray("\x0f", 1));

    EXPECT_EQ(FoundationExt::binaryString(QByteArray("\xa5\x0f", 2)), "1010010100001111");
    EXPECT_EQ(FoundationExt::getBinaryByhex("A"), "1010");
    // Each digit gives four bits, with leading zeros kept. A character that is not hex puts the
    // literal text "(null)" in its place, and the digits after it are still converted.
    EXPECT_EQ(FoundationExt::getBinaryByhex("aZ1"), "1010(null)0001");
    EXPECT_EQ(FoundationExt::getBinaryByhex(""), "");
}

// ---- Dates ---------------------------------------------------------------------------

TEST(QZFoundationExtensionsDates, StartAndEndOfDay)
{
    const QTimeZone shanghai("Asia/Shanghai");
    const QDateTime afternoon = foundationTestShanghai(2024, 1, 3, 15, 30, 45);
    EXPECT_EQ(FoundationExt::dateAtStartOfDay(afternoon, shanghai),
              foundationTestShanghai(2024, 1, 3, 0, 0, 0));
    // The end of the day is its last whole second, 23:59:59, so in the plain case it lies 86399
    // seconds after the start.
    EXPECT_EQ(FoundationExt::dateAtEndOfDay(afternoon, shanghai),
              foundationTestShanghai(2024, 1, 3, 23, 59, 59));
    EXPECT_DOUBLE_EQ(FoundationExt::timeIntervalAtStartOfDaySince1970(afternoon, shanghai),
                     1704211200.0);
    EXPECT_DOUBLE_EQ(FoundationExt::timeIntervalAtEndOfDaySince1970(afternoon, shanghai),
                     1704297599.0);

    // The day is the zone's: 05:00 in Shanghai is still the day before in UTC.
    const QDateTime early = foundationTestShanghai(2024, 1, 3, 5, 0, 0);
    EXPECT_DOUBLE_EQ(FoundationExt::timeIntervalAtStartOfDaySince1970(early, QTimeZone::utc()),
                     1704153600.0);

    // A daylight-saving day in New York is 23 hours long.
    const QTimeZone newYork("America/New_York");
    const QDateTime dstDay(QDate(2024, 3, 10), QTime(12, 0), newYork);
    // The result is 82799 seconds. Adding a fixed 86400 to the start would miss this; the end has
    // to be found on the zone's own calendar.
    EXPECT_DOUBLE_EQ(FoundationExt::timeIntervalAtEndOfDaySince1970(dstDay, newYork) -
                         FoundationExt::timeIntervalAtStartOfDaySince1970(dstDay, newYork),
                     23 * 3600.0 - 1);

    // An invalid date passes through as invalid and does not turn into some default day.
    EXPECT_FALSE(FoundationExt::dateAtStartOfDay(QDateTime(), shanghai).isValid());
}

TEST(QZFoundationExtensionsDates, Weekdays)
{
    const QTimeZone shanghai("Asia/Shanghai");
    // Two numberings of the same day: weekday runs from Sunday = 1 to Saturday = 7, custom from
    // Monday = 1 to Sunday = 7. A Sunday is therefore 1 in the first and 7 in the second.
    struct Case
    {
        int day; // January 2024
        int weekday;
        int custom;
    };
    const Case cases[] = {{1, 2, 1}, {3, 4, 3}, {6, 7, 6}, {7, 1, 7}};
    for (const Case &c : cases) {
        const QDateTime date = foundationTestShanghai(2024, 1, c.day, 9, 0, 0);
        EXPECT_EQ(FoundationExt::weekday(date, shanghai), c.weekday) << c.day;
        EXPECT_EQ(FoundationExt::customWeekday(date, shanghai), c.custom) << c.day;
    }
    // Monday 00:30 in Shanghai is Sunday in UTC.
    const QDateTime mondayEarly = foundationTestShanghai(2024, 1, 8, 0, 30, 0);
    EXPECT_EQ(FoundationExt::customWeekday(mondayEarly, QTimeZone::utc()), 7);
    EXPECT_EQ(FoundationExt::weekday(mondayEarly, QTimeZone::utc()), 1);
}

TEST(QZFoundationExtensionsDates, SameWeekRunsMondayToSunday)
{
    // Fixes the clock whose zone isSameWeekAsDate reads. The cases below turn over exactly at
    // Shanghai midnight, so the scope has to start in a zone that agrees with Shanghai.
    QZVirtualTimeScope time;
    const QDateTime sunday = foundationTestShanghai(2024, 1, 7, 12, 0, 0);
    const QDateTime wednesday = foundationTestShanghai(2024, 1, 3, 10, 0, 0);
    struct Case
    {
        QDateTime other;
        bool same;
    };
    // The cases sit on the edges of the week: Monday 00:00:00 and Sunday 23:59:59 belong to it,
    // the second before and the Monday after do not. Testing from a Sunday as well shows that
    // Sunday closes the week and does not open the next.
    const QList<Case> cases = {
        {foundationTestShanghai(2024, 1, 1, 0, 0, 0), true},
        {foundationTestShanghai(2024, 1, 7, 23, 59, 59), true},
        {foundationTestShanghai(2024, 1, 4, 8, 0, 0), true},
        {foundationTestShanghai(2023, 12, 31, 23, 59, 59), false},
        {foundationTestShanghai(2024, 1, 8, 0, 0, 0), false},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(FoundationExt::isSameWeekAsDate(sunday, c.other), c.same)
            << c.other.toString().toStdString();
        EXPECT_EQ(FoundationExt::isSameWeekAsDate(wednesday, c.other), c.same)
            << c.other.toString().toStdString();
    }

    // The calendar follows the clock's zone: in UTC this Monday morning is a Sunday.
    const QDateTime mondayEarly = foundationTestShanghai(2024, 1, 8, 0, 30, 0);
    const QDateTime previousMonday(QDate(2024, 1, 1), QTime(12, 0), QTimeZone::utc());
    EXPECT_FALSE(FoundationExt::isSameWeekAsDate(mondayEarly, previousMonday));
    // Only the zone changes, and the answer flips: Monday 00:30 in Shanghai is Sunday 16:30 in
    // UTC, the last day of the week that previousMonday began.
    time.clock().setTimeZone(QTimeZone::utc());
    EXPECT_TRUE(FoundationExt::isSameWeekAsDate(mondayEarly, previousMonday));
}

// ---- Lists -----------------------------------------------------------------------------

TEST(QZFoundationExtensionsLists, MoveObjectsAtIndexes)
{
    struct Case
    {
        std::set<qsizetype> indexes;
        // A position in the list as it stood before the move. For six items it runs from 0 to 6,
        // where 6 means after the last one; 7 is out of range.
        qsizetype to;
        const char *expected;
    };
    // Taking items out from before the target shifts it. For {1, 2} to 4, "b" and "c" leave
    // "adef", the target drops from 4 to 2 and the result is "adbcef". For {4} to 1 nothing before
    // the target leaves, so "e" goes in at 1.
    const QList<Case> cases = {
        {{1, 2}, 4, "adbcef"},
        {{4}, 1, "aebcdf"},
        {{0}, 6, "bcdefa"},
        {{5}, 0, "fabcde"},
        {{2}, 2, "abcdef"},
        {{0, 2, 4}, 6, "bdface"},
        // Indexes on both sides of the target: all count, the block lands first.
        {{4, 5}, 5, "abcefd"},
        {{0, 4, 5}, 1, "aefbcd"},
        // Out of range: nothing moves.
        {{6}, 0, "abcdef"},
        {{-1}, 0, "abcdef"},
        {{1}, 7, "abcdef"},
        {{}, 3, "abcdef"},
    };
    for (const Case &c : cases) {
        QStringList list{"a", "b", "c", "d", "e", "f"};
        FoundationExt::moveObjectsAtIndexes(list, c.indexes, c.to);
        EXPECT_EQ(list.join(QString()), QString::fromLatin1(c.expected)) << c.expected;
    }

    QVariantList variants{1, "two", 3.0};
    FoundationExt::moveObjectsAtIndexes(variants, {0}, 3);
    EXPECT_EQ(variants, (QVariantList{"two", 3.0, 1}));

    // The same on a standard vector, as the grids keep their columns.
    std::vector<int> numbers{0, 1, 2, 3, 4};
    FoundationExt::moveObjectsAtIndexes(numbers, {1, 2}, 4);
    EXPECT_EQ(numbers, (std::vector<int>{0, 3, 1, 2, 4}));
    // Index 7 is out of range for five numbers, so the vector keeps the order from the move
    // before.
    FoundationExt::moveObjectsAtIndexes(numbers, {7}, 0);
    EXPECT_EQ(numbers, (std::vector<int>{0, 3, 1, 2, 4}));
}

// ---- Object lifetime ---------------------------------------------------------------------

TEST(QZFoundationExtensionsLifetime, DeallocBlocksRunOnceWhenOwnerGoes)
{
    int first = 0;
    int second = 0;
    // Blocks are held through shared pointers because std::function objects cannot be compared;
    // only the pointer can show that a block is already attached.
    auto firstBlock = std::make_shared<std::function<void()>>([&first] { ++first; });
    auto secondBlock = std::make_shared<std::function<void()>>([&second] { ++second; });
    {
        QObject owner;
        EXPECT_NE(FoundationExt::addDeallocBlock(&owner, firstBlock), nullptr);
        // The same block on the same owner is refused with null, so it runs once and not twice
        // when the owner goes.
        EXPECT_EQ(FoundationExt::addDeallocBlock(&owner, firstBlock), nullptr);
        EXPECT_NE(FoundationExt::addDeallocBlock(&owner, secondBlock), nullptr);
        EXPECT_EQ(first, 0);
        EXPECT_EQ(second, 0);
    }
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 1);

    // A new owner (perhaps at the same address) starts with no executors.
    {
        QObject owner;
        EXPECT_NE(FoundationExt::addDeallocBlock(&owner, firstBlock), nullptr);
    }
    // The block ran once per owner: the refusal of duplicates is tied to the owner and ends with
    // it.
    EXPECT_EQ(first, 2);
}

TEST(QZFoundationExtensionsLifetime, RefusalsAndReentrantBlocks)
{
    QObject owner;
    auto block = std::make_shared<std::function<void()>>([] {});
    // Each call has one thing wrong: no owner, no block, or a block pointer whose function is
    // empty. Calling an empty std::function would throw, so it must be refused before it is
    // attached.
    EXPECT_EQ(FoundationExt::addDeallocBlock(nullptr, block), nullptr);
    EXPECT_EQ(FoundationExt::addDeallocBlock(&owner, nullptr), nullptr);
    EXPECT_EQ(FoundationExt::addDeallocBlock(&owner, std::make_shared<std::function<void()>>()),
              nullptr);

    // A block may attach blocks to another object while it runs.
    int later = 0;
    // Lives on the heap so that it can outlast the dying object and be deleted at a chosen point.
    auto *survivor = new QObject;
    auto laterBlock = std::make_shared<std::function<void()>>([&later] { ++later; });
    {
        QObject dying;
        // The test keeps no pointer to this block, so the attachment itself has to keep it alive
        // until the owner is destroyed.
        FoundationExt::addDeallocBlock(
            &dying, std::make_shared<std::function<void()>>([survivor, laterBlock] {
                FoundationExt::addDeallocBlock(survivor, laterBlock);
            }));
    }
    // Running the outer block only attached the inner one; that one waits for the end of survivor.
    EXPECT_EQ(later, 0);
    delete survivor;
    EXPECT_EQ(later, 1);
}

TEST(QZFoundationExtensionsLifetime, ExecutorRunsItsBlockWhenDestroyed)
{
    int runs = 0;
    auto executor = FoundationExt::DeallocBlockExecutor::executorWithDeallocBlock(
        std::make_shared<std::function<void()>>([&runs] { ++runs; }));
    EXPECT_EQ(runs, 0);
    // Dropping the executor is what triggers the block. Code that creates one directly must
    // therefore keep the returned pointer, or the block runs at once.
    executor.reset();
    EXPECT_EQ(runs, 1);
}
