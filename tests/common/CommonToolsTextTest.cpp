/*
 * Covers the helpers of CommonTools that work on text, JSON, dates, warrant labels, images and web
 * addresses. Most tests run a table of inputs through one check. The date tests pin time and zone
 * with a virtual clock, so the host's settings do not matter. The address tests put a recording
 * object in place of the desktop's own handlers, so an opened address ends up in a list instead of
 * a browser. That object is a Q_OBJECT class defined in this source file, which is why the
 * generated .moc is included at the end.
 */
#include "common/CommonTools.h"

#include "common/QZAlertPresenter.h"

#include "platform/QZVirtualTime.h"

#include <QColor>
#include <QDesktopServices>
#include <QImage>
#include <QPalette>
#include <QSize>
#include <QUrl>
#include <QVariant>

#include <gtest/gtest.h>

#include <memory>

namespace {

// ---- Text tests -------------------------------------------------------------------

struct CommonToolsTextTestCase
{
    const char *text;
    bool number;
    bool hkMobile;
    bool chinese;
    // Counts one for each UTF-16 unit below 128 and two for each other unit, not UTF-8 bytes:
    // "abc腾讯" is 3 + 2 * 2 = 7, where UTF-8 would need 9.
    quint64 byteLength;
};

class CommonToolsTextTestsTest : public ::testing::TestWithParam<CommonToolsTextTestCase>
{
};

TEST_P(CommonToolsTextTestsTest, AnswersEachTest)
{
    const CommonToolsTextTestCase c = GetParam();
    const QString text = QString::fromUtf8(c.text);
    EXPECT_EQ(CommonTools::validateNumberString(text), c.number) << c.text;
    EXPECT_EQ(CommonTools::validateHKMobileNum(text), c.hkMobile) << c.text;
    EXPECT_EQ(CommonTools::existChineseString(text), c.chinese) << c.text;
    EXPECT_EQ(CommonTools::getByteStringLength(text), c.byteLength) << c.text;
}

// Empty text passes the number test because it holds nothing but digits, so callers that need a
// value must check for emptiness themselves. The mobile test wants exactly eight digits, hence the
// rows with seven and nine. The row ending in a line feed guards against a regular expression
// whose end anchor also matches before a final line break.
INSTANTIATE_TEST_SUITE_P(
    Texts, CommonToolsTextTestsTest,
    ::testing::Values(CommonToolsTextTestCase{"", true, false, false, 0},
                      CommonToolsTextTestCase{"0000", true, false, false, 4},
                      CommonToolsTextTestCase{"12345678", true, true, false, 8},
                      CommonToolsTextTestCase{"1234567", true, false, false, 7},
                      CommonToolsTextTestCase{"123456789", true, false, false, 9},
                      CommonToolsTextTestCase{"1234567a", false, false, false, 8},
                      CommonToolsTextTestCase{"12.5", false, false, false, 4},
                      CommonToolsTextTestCase{"1234 5678", false, false, false, 9},
                      CommonToolsTextTestCase{"12345678\n", false, false, false, 9},
                      CommonToolsTextTestCase{"全部", false, false, true, 4},
                      // U+4E00 lies just below the range; U+4E01 and U+9FFE are in it.
                      CommonToolsTextTestCase{"\xE4\xB8\x80", false, false, false, 2},
                      CommonToolsTextTestCase{"\xE4\xB8\x81", false, false, true, 2},
                      CommonToolsTextTestCase{"\xE9\xBF\xBE", false, false, true, 2},
                      CommonToolsTextTestCase{"\xE9\xBF\xBF", false, false, false, 2},
                      CommonToolsTextTestCase{"abc腾讯", false, false, true, 7},
                      // U+00E9 is one unit of 128 and up; an emoji is two units.
                      CommonToolsTextTestCase{"\xC3\xA9", false, false, false, 2},
                      CommonToolsTextTestCase{"\xF0\x9F\x98\x80", false, false, false, 4}));

TEST(CommonToolsTextTest, NullTextIsNotChinese)
{
    // Null text answers both tests in the same way as the empty text of the table.
    EXPECT_FALSE(CommonTools::existChineseString(QString()));
    EXPECT_TRUE(CommonTools::validateNumberString(QString()));
}

struct CommonToolsRangeCase
{
    const char *text;
    const char *find;
    // Positions count UTF-16 units, not bytes, so the second "腾讯" of its row starts at 4.
    QList<qsizetype> starts;
};

class GetRangeStrTest : public ::testing::TestWithParam<CommonToolsRangeCase>
{
};

TEST_P(GetRangeStrTest, FindsStarts)
{
    const CommonToolsRangeCase c = GetParam();
    EXPECT_EQ(CommonTools::getRangeStr(QString::fromUtf8(c.text), QString::fromUtf8(c.find)),
              c.starts)
        << c.text << " / " << c.find;
}

// Each search resumes after the end of the previous match, so matches never overlap: "aaaa" gives
// 0 and 2, and "aaa" gives only 0 because a single letter is left. An empty search text gives no
// positions instead of matching everywhere.
INSTANTIATE_TEST_SUITE_P(
    Texts, GetRangeStrTest,
    ::testing::Values(
        // The later searches ignore case.
        CommonToolsRangeCase{"ab-AB", "ab", {0, 3}},
        // The first search does not: a first occurrence that differs in case is none.
        CommonToolsRangeCase{"AB-ab", "ab", {3}}, CommonToolsRangeCase{"AB-AB", "ab", {}},
        CommonToolsRangeCase{"aaaa", "aa", {0, 2}}, CommonToolsRangeCase{"aaa", "aa", {0}},
        CommonToolsRangeCase{"腾讯控股腾讯", "腾讯", {0, 4}}, CommonToolsRangeCase{"abc", "", {}},
        CommonToolsRangeCase{"", "a", {}}, CommonToolsRangeCase{"abc", "abcd", {}}));

// ---- JSON -------------------------------------------------------------------------

TEST(CommonToolsJsonTest, ParsesObjectsAndArrays)
{
    const QVariant object =
        CommonTools::dictionaryWithJsonString(QStringLiteral("{\"a\":1,\"b\":[\"x\",true]}"));
    // The type is asserted first because toMap() on another type would give an empty map and hide
    // the real cause behind wrong values.
    ASSERT_EQ(object.typeId(), QMetaType::QVariantMap);
    EXPECT_EQ(object.toMap().value("a").toInt(), 1);
    EXPECT_EQ(object.toMap().value("b").toList().value(1).toBool(), true);

    const QVariant array = CommonTools::dictionaryWithJsonString(QStringLiteral("[1,2]"));
    ASSERT_EQ(array.typeId(), QMetaType::QVariantList);
    EXPECT_EQ(array.toList().size(), 2);
}

TEST(CommonToolsJsonTest, RefusesNullAndBadText)
{
    // The bare "12" is refused although it is a JSON value, since only an object or an array is
    // accepted at the top. An invalid QVariant is the one sign of failure for all these texts.
    for (const QString &text : {QString(), QStringLiteral(""), QStringLiteral("{\"a\":"),
                                QStringLiteral("not json"), QStringLiteral("12")})
        EXPECT_FALSE(CommonTools::dictionaryWithJsonString(text).isValid()) << text.toStdString();
}

TEST(CommonToolsJsonTest, WritesCompactTextWithoutBlanks)
{
    // QVariantMap keeps its keys sorted, so "items" is written before "name" although it was
    // inserted later.
    QVariantMap plan;
    plan.insert("name", QStringLiteral("my plan 一"));
    plan.insert("items", QVariantList{1, QStringLiteral("a b")});
    const QString json = CommonTools::convertToJsonData(plan);
    // The blanks inside the values go as well.
    EXPECT_EQ(json.toStdString(), "{\"items\":[1,\"ab\"],\"name\":\"myplan一\"}");

    // An empty list is still a list and gives "[]", unlike the refused values, which give a null
    // string.
    EXPECT_EQ(CommonTools::convertToJsonData(QVariantList{}).toStdString(), "[]");
    EXPECT_EQ(CommonTools::convertToJsonData(QStringList{"x y"}).toStdString(), "[\"xy\"]");
}

TEST(CommonToolsJsonTest, RefusesWhatIsNotAnObjectOrArray)
{
    EXPECT_TRUE(CommonTools::convertToJsonData(QVariant()).isNull());
    EXPECT_TRUE(CommonTools::convertToJsonData(QStringLiteral("text")).isNull());
    EXPECT_TRUE(CommonTools::convertToJsonData(42).isNull());
}

// ---- Dates ------------------------------------------------------------------------

TEST(CommonToolsDateTest, CurrentTimeNodeUsesTheCalendarYear)
{
    // The last days of a year whose week-based year is already the next one.
    const struct
    {
        // 30 December 2024 and 29 December 2025 are Mondays that open ISO week 1 of the next year.
        // A format built on the week-based year would print 2025/12/30 for the first one.
        QDate date;
        QTime time;
        const char *text;
    } cases[] = {
        {QDate(2024, 12, 30), QTime(9, 8, 7), "2024/12/30 09:08:07"},
        {QDate(2024, 12, 31), QTime(23, 59, 59), "2024/12/31 23:59:59"},
        {QDate(2025, 12, 29), QTime(0, 0, 0), "2025/12/29 00:00:00"},
    };
    QZVirtualTimeScope time;
    for (const auto &c : cases) {
        // The date is built in the clock's own zone, so the wall time set here is the one expected
        // back whatever zone the host uses.
        time.clock().setDateTime(QDateTime(c.date, c.time, time.clock().timeZone()));
        EXPECT_EQ(CommonTools::GetCurrentTimeNode().toStdString(), c.text);
    }
}

TEST(CommonToolsDateTest, CurrentTimeNodeFollowsTheClockZone)
{
    // The start is 02:00 UTC, and New York is five hours behind UTC in January, which puts the
    // result on the previous day.
    QZVirtualTimeScope time(QZVirtualClock::kDefaultStartMSecs, QTimeZone("America/New_York"));
    // 2024-01-02 10:00 in Shanghai is 21:00 the day before in New York.
    EXPECT_EQ(CommonTools::GetCurrentTimeNode().toStdString(), "2024/01/01 21:00:00");
}

struct CommonToolsDateCompareCase
{
    const char *a;
    const char *b;
    // The sign of the order: -1 when a is earlier than b, 1 when it is later, and 0 when they are
    // equal or when either text cannot be read.
    qint64 order;
    // Measured as b minus a, so its sign is opposite to that of the order: five minutes from a to
    // b is 300 with an order of -1.
    qint64 seconds;
};

// gtest builds a new fixture for each row, so every row gets its own pinned clock, released again
// after the row.
class CompareDateTest : public ::testing::TestWithParam<CommonToolsDateCompareCase>
{
protected:
    // The texts read in the clock's zone: Shanghai, pinned here.
    QZVirtualTimeScope time;
};

TEST_P(CompareDateTest, OrdersAndMeasures)
{
    const CommonToolsDateCompareCase c = GetParam();
    const QString a = QString::fromLatin1(c.a);
    const QString b = QString::fromLatin1(c.b);
    // An order of 0 alone does not prove equal times. "bad" against 2024/01/02 10:00:00 also gives
    // 0, while the difference is 1704160800, the seconds from 1970 to 02:00 UTC of that day.
    // Dashes instead of slashes and a day such as 30 February count as unreadable too.
    EXPECT_EQ(CommonTools::compareDate(a, b), c.order) << c.a << " / " << c.b;
    EXPECT_EQ(CommonTools::compareDateTimeDifference(a, b), c.seconds) << c.a << " / " << c.b;
}

// Unreadable text compares as equal and measures from 1970-01-01 00:00 UTC,
// which is 08:00 in the pinned Shanghai zone.
INSTANTIATE_TEST_SUITE_P(
    Pairs, CompareDateTest,
    ::testing::Values(
        CommonToolsDateCompareCase{"2024/01/02 10:00:00", "2024/01/02 10:05:00", -1, 300},
        CommonToolsDateCompareCase{"2024/01/02 10:05:00", "2024/01/02 10:00:00", 1, -300},
        CommonToolsDateCompareCase{"2024/01/02 10:00:00", "2024/01/02 10:00:00", 0, 0},
        CommonToolsDateCompareCase{"2023/12/31 23:59:59", "2024/01/01 00:00:01", -1, 2},
        CommonToolsDateCompareCase{"bad", "2024/01/02 10:00:00", 0, 1704160800},
        CommonToolsDateCompareCase{"2024/01/02 10:00:00", "", 0, -1704160800},
        CommonToolsDateCompareCase{"1970/01/01 08:00:00", "2024-01-02 10:00:00", 0, 0},
        CommonToolsDateCompareCase{"2024/02/30 10:00:00", "2024/01/02 10:00:00", 0, 1704160800}));

// ---- Warrant labels ---------------------------------------------------------------

TEST(CommonToolsWarrantTest, TypeLabels)
{
    const struct
    {
        // A QVariant, because the value may arrive as an integer, a double or a text. It is cut to
        // a whole number, so 3.7 is type 3 where rounding would give 4, and " 4abc" is read as its
        // leading 4. Anything outside 1 to 4 gives an empty label.
        QVariant value;
        const char *label;
    } cases[] = {
        {1, "港股认购"},
        {QStringLiteral("2"), "港股认沽"},
        {3.7, "港股牛证"},
        {qint64(4), "港股熊证"},
        {QStringLiteral(" 4abc"), "港股熊证"},
        {0, ""},
        {5, ""},
        {-1, ""},
        {QStringLiteral("x"), ""},
        {QVariant(), ""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(CommonTools::jugeWarrantType(c.value), QString::fromUtf8(c.label))
            << c.value.toString().toStdString();
}

TEST(CommonToolsWarrantTest, MaturityCodes)
{
    // The whole label must match: "12个月" is part of two known labels and still gives a null
    // string. The codes are texts, not numbers.
    const struct
    {
        const char *label;
        const char *code;
    } cases[] = {
        {"全部", "1"}, {"3个月内", "2"}, {"3-6个月", "3"}, {"6-12个月", "4"}, {"大于12个月", "5"}};
    for (const auto &c : cases)
        EXPECT_EQ(CommonTools::jugeWarrantDataType(QString::fromUtf8(c.label)),
                  QString::fromLatin1(c.code));
    EXPECT_TRUE(CommonTools::jugeWarrantDataType(QStringLiteral("12个月")).isNull());
    EXPECT_TRUE(CommonTools::jugeWarrantDataType(QString()).isNull());
}

// ---- View and dialog shortcuts ----------------------------------------------------

TEST(CommonToolsViewTest, AlertWithoutPresenterIsNull)
{
    // The presenter is shared by the whole process, so it is cleared first in case something set
    // one earlier. Without a presenter the call must return null instead of showing a dialog.
    qz::AlertPresenter::reset();
    EXPECT_EQ(CommonTools::alertWithMessage(QStringLiteral("提示"), QString()), nullptr);
}

TEST(CommonToolsViewTest, OvalImageIsClippedToTheInscribedOval)
{
    QImage source(10, 5, QImage::Format_ARGB32);
    // A new QImage has undefined pixels, so it is filled before its colours are compared.
    source.fill(QColor(200, 10, 10));
    const QImage oval = CommonTools::generalOvalImage(source, QSize(40, 20));
    ASSERT_EQ(oval.size(), QSize(40, 20));
    EXPECT_EQ(oval.pixelColor(20, 10), QColor(200, 10, 10));
    // This pixel lies inside the oval close to its left end, which shows that the oval spans the
    // full width. Only its alpha is checked, so its exact colour is left open.
    EXPECT_EQ(oval.pixelColor(1, 10).alpha() > 0, true);
    // The point (3, 2) is not a corner; it tells an oval from a slightly rounded rectangle. Its
    // centre lies 16.5 of 20 and 7.5 of 10 away from the middle, and the squares 0.68 + 0.56
    // exceed 1, so it is outside.
    for (const QPoint corner :
         {QPoint(0, 0), QPoint(39, 0), QPoint(0, 19), QPoint(39, 19), QPoint(3, 2)})
        EXPECT_EQ(oval.pixelColor(corner).alpha(), 0) << corner.x() << "," << corner.y();

    // A null source gives a null image, not a blank one of the requested size.
    EXPECT_TRUE(CommonTools::generalOvalImage(QImage(), QSize(40, 20)).isNull());
}

class CommonToolsUrlCatcher : public QObject
{
    Q_OBJECT
public:
    QList<QUrl> opened;
public Q_SLOTS:
    // QDesktopServices calls this by its name "open", so it must stay a slot with a single QUrl
    // parameter; renaming it would only show when the tests run.
    void open(const QUrl &url) { opened.append(url); }
};

class CommonToolsOpenUrlTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The schemes that must be refused are caught as well. If openUrlOnSafari let one through,
        // the address would be recorded here instead of starting a program on the machine.
        for (const char *scheme : {"http", "https", "file", "mailto", "ftp"})
            QDesktopServices::setUrlHandler(QLatin1String(scheme), &catcher, "open");
    }
    void TearDown() override
    {
        // The handlers are process-wide and refer to the catcher, which dies with the fixture.
        // TearDown runs before the members are destroyed, so none of them is left pointing at a
        // dead object.
        for (const char *scheme : {"http", "https", "file", "mailto", "ftp"})
            QDesktopServices::unsetUrlHandler(QLatin1String(scheme));
    }
    CommonToolsUrlCatcher catcher;
};

TEST_F(CommonToolsOpenUrlTest, EscapesAndOpensWebAddresses)
{
    // Blanks and Chinese characters are percent-encoded as UTF-8, while the characters that divide
    // the address, such as ?, &, = and #, must keep their role. Encoding the whole text blindly
    // would break the query and the fragment.
    EXPECT_TRUE(CommonTools::openUrlOnSafari(
        QStringLiteral("https://help.example.test/开户 指南?a=1&b=x y#top")));
    // Stops the test here when nothing was opened, because first() must not be called on an empty
    // list.
    ASSERT_EQ(catcher.opened.size(), 1);
    EXPECT_EQ(catcher.opened.first().toEncoded().toStdString(),
              "https://help.example.test/%E5%BC%80%E6%88%B7%20%E6%8C%87%E5%8D%97?a=1&b=x%20y#top");
    // The scheme is compared without regard to case.
    EXPECT_TRUE(CommonTools::openUrlOnSafari(QStringLiteral("HTTP://example.test/")));
    EXPECT_EQ(catcher.opened.size(), 2);
}

TEST_F(CommonToolsOpenUrlTest, RefusesOtherSchemesAndAddressesWithoutHost)
{
    // The last two addresses have an accepted scheme but no host, so a check of the scheme alone
    // would let them pass.
    for (const char *address : {"file:///etc/passwd", "mailto:a@example.test", "ftp://example.test/",
                                "/usr/bin/xterm", "", "javascript:alert(1)", "https:///etc/passwd", "http:x"})
        EXPECT_FALSE(CommonTools::openUrlOnSafari(QString::fromLatin1(address))) << address;
    // A false result alone would not show that nothing was opened on the way, so the list is
    // checked too.
    EXPECT_TRUE(catcher.opened.isEmpty());
}

} // namespace

#include "CommonToolsTextTest.moc"
