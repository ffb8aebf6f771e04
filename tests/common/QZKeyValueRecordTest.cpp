/*
 * Tests a record class whose members are read and written by text key, and the conversions that
 * turn QVariant, text and JSON input into typed values. A probe record ties its keys to its
 * members in a static table. The record tests write through those keys, one at a time or from a
 * whole dictionary, and read back by key or from the member itself. The conversion tests skip the
 * record and call the converters directly. Each test builds its own objects, so the tests share no
 * changing state and can run in any order.
 */
#include "common/QZKeyValueRecord.h"

#include <QJsonArray>
#include <QJsonDocument>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

namespace {

// The explicit numbers matter: the parameter cases write 2 and the text "1" under the "side" key
// and expect the same number back as a qint64, not as an enum.
enum class KvProbeSide { Buy = 1, Sell = 2 };

// One member of each supported kind, a field behind a setter with a side
// effect, and a read-only derived field.
class KvProbe : public QZKeyValueRecord<KvProbe>
{
public:
    QString name;
    bool flag = false;
    int count = 0;
    qint64 volume = 0;
    double price = 0;
    KvProbeSide side = KvProbeSide::Buy;
    // Counts runs of setCode, which lets a test tell a write through the setter from a direct
    // write to m_code. It has no key, so it stays out of the dictionary comparisons.
    int setterCalls = 0;

    const QString &code() const { return m_code; }
    // Keeps m_prefix in step with m_code: "00700.HK" gives "00", and a code shorter than two
    // characters becomes its own prefix. A write that bypassed this method would leave the old
    // prefix behind.
    void setCode(const QString &code)
    {
        m_code = code;
        m_prefix = code.left(2);
        ++setterCalls;
    }
    const QString &prefix() const { return m_prefix; }

    // The table is a function-local static, so it is built on the first call and then shared by
    // all probes. Being a member, the function may name the private m_prefix. The order of the
    // entries counts, as allKeys() is expected to return the keys in exactly this order.
    static const QZKeyValueTable<KvProbe> &keyValueTable()
    {
        static const QZKeyValueTable<KvProbe> table{
            qzKeyField<&KvProbe::name>("name"),
            qzKeyField<&KvProbe::flag>("flag"),
            qzKeyField<&KvProbe::count>("count"),
            qzKeyField<&KvProbe::volume>("volume"),
            qzKeyField<&KvProbe::price>("price"),
            qzKeyField<&KvProbe::side>("side"),
            qzKeyProperty<&KvProbe::code, &KvProbe::setCode>("code"),
            qzKeyReadOnly<&KvProbe::m_prefix>("prefix"),
        };
        return table;
    }

private:
    QString m_code;
    QString m_prefix;
};

// One write by key: input goes in, and expected is what the same key must give back, in type as
// well as value.
struct KvSetCase
{
    const char *key;
    QVariant input;
    QVariant expected;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// KvSetCase; otherwise a failing case is printed as raw bytes. An invalid input prints as empty
// text.
void PrintTo(const KvSetCase &c, std::ostream *os)
{
    *os << c.key << " <- " << qPrintable(c.input.toString());
}

class KvSetByKeyTest : public ::testing::TestWithParam<KvSetCase>
{
};

TEST_P(KvSetByKeyTest, StoresTheMemberTypeAndReadsBackByKey)
{
    const KvSetCase &c = GetParam();
    KvProbe probe;
    // Stops the case here if the key is refused, as the read below would then say nothing about
    // the conversion.
    ASSERT_TRUE(probe.setValue(c.input, c.key));
    const QVariant got = probe.valueForKey(c.key);
    // The type is compared on its own because numeric QVariants of different types can compare
    // equal: an int 42 equals a qint64 42.
    EXPECT_EQ(got.metaType(), c.expected.metaType());
    EXPECT_EQ(got, c.expected);
}

// Fractions are cut toward zero (42.9 gives 42) and text is read up to the first character that
// does not fit (" -5x" gives -5). Integer text out of range clamps to the qint64 limits, while
// "1e999" gives 0.0 and not infinity. 9007199254740993 is 2^53 + 1, which a detour through double
// would change. For a flag, blanks, sign and leading zeros do not count: "  +0001" is true, yet
// "0.5" is false. Invalid and nullptr inputs are still successful writes, giving false or 0.
INSTANTIATE_TEST_SUITE_P(
    Conversions, KvSetByKeyTest,
    ::testing::Values(
        KvSetCase{"name", QStringLiteral("abc"), QStringLiteral("abc")},
        KvSetCase{"name", 12.5, QStringLiteral("12.5")},
        KvSetCase{"name", 700, QStringLiteral("700")}, KvSetCase{"name", 3.0, QStringLiteral("3")},
        KvSetCase{"name", qlonglong(1704160800000), QStringLiteral("1704160800000")},
        KvSetCase{"name", true, QStringLiteral("1")},
        KvSetCase{"flag", QStringLiteral("YES"), true},
        KvSetCase{"flag", QStringLiteral("no"), false},
        KvSetCase{"flag", QStringLiteral("  +0001"), true},
        KvSetCase{"flag", QStringLiteral("-0009"), true},
        KvSetCase{"flag", QStringLiteral("0.5"), false},
        KvSetCase{"flag", QStringLiteral("true"), true},
        KvSetCase{"flag", QStringLiteral("false"), false},
        KvSetCase{"flag", QStringLiteral(""), false}, KvSetCase{"flag", 2, true},
        KvSetCase{"flag", 0.0, false}, KvSetCase{"flag", QVariant(), false},
        KvSetCase{"count", QStringLiteral("12.7"), 12},
        KvSetCase{"count", QStringLiteral(" -5x"), -5},
        KvSetCase{"count", QStringLiteral("abc"), 0}, KvSetCase{"count", 42.9, 42},
        KvSetCase{"count", QVariant::fromValue(nullptr), 0},
        KvSetCase{"volume", QStringLiteral("9007199254740993"), qint64(9007199254740993LL)},
        KvSetCase{"volume", QStringLiteral("99999999999999999999"),
                  std::numeric_limits<qint64>::max()},
        KvSetCase{"volume", QStringLiteral("-9223372036854775808"),
                  std::numeric_limits<qint64>::min()},
        KvSetCase{"price", QStringLiteral("12.5"), 12.5},
        KvSetCase{"price", QStringLiteral("1e3"), 1000.0},
        KvSetCase{"price", QStringLiteral("-.25%"), -0.25},
        KvSetCase{"price", QStringLiteral("abc"), 0.0},
        KvSetCase{"price", QStringLiteral("."), 0.0},
        KvSetCase{"price", QStringLiteral("nan"), 0.0},
        KvSetCase{"price", QStringLiteral("1e999"), 0.0}, KvSetCase{"price", qlonglong(7), 7.0},
        KvSetCase{"side", 2, qint64(2)}, KvSetCase{"side", QStringLiteral("1"), qint64(1)}));

TEST(KeyValueRecordTest, AbsentAndJsonNullLeaveATextFieldNull)
{
    // toVariant() turns a JSON null into a QVariant holding nullptr, which is not the same as the
    // invalid QVariant() tried further down. Both must clear the text.
    const QVariantMap answer =
        QJsonDocument::fromJson(R"({"name": null, "price": null})").toVariant().toMap();
    KvProbe probe;
    // Both members start with something other than the expected result, so a null that was merely
    // skipped would show.
    probe.name = QStringLiteral("old");
    probe.price = 3;
    probe.setValuesForKeysWithDictionary(answer);
    EXPECT_TRUE(probe.name.isNull());
    EXPECT_EQ(probe.price, 0.0);

    probe.name = QStringLiteral("old");
    probe.setValue(QVariant(), "name");
    EXPECT_TRUE(probe.name.isNull());
}

TEST(KeyValueRecordTest, UnknownKeysAreIgnoredAndLeaveTheRecordAsItWas)
{
    KvProbe probe;
    probe.name = QStringLiteral("kept");
    probe.count = 4;
    // The snapshot covers every key, so the comparison below also catches a refused write that
    // landed in some other field.
    const QVariantMap before = probe.dictionaryValue();

    EXPECT_FALSE(probe.setValue(QStringLiteral("x"), "noSuchKey"));
    EXPECT_FALSE(probe.setValue(QStringLiteral("x"), "Name")); // keys are case-sensitive
    EXPECT_FALSE(probe.valueForKey("noSuchKey").isValid());
    EXPECT_FALSE(KvProbe::hasKey(u"noSuchKey"));
    EXPECT_EQ(probe.dictionaryValue(), before);

    // A QVariantMap is sorted by key, which puts the empty and the bogus key ahead of "count". A
    // walk from the start that gave up at the first unknown key would leave count at 4 instead of
    // 9.
    probe.setValuesForKeysWithDictionary({{QStringLiteral("bogus"), 1},
                                          {QStringLiteral("count"), QStringLiteral("9")},
                                          {QString(), 2}});
    EXPECT_EQ(probe.count, 9);
    EXPECT_EQ(probe.name, QStringLiteral("kept"));
}

TEST(KeyValueRecordTest, PropertyFieldsGoThroughTheirSetterAndReadOnlyFieldsRefuse)
{
    KvProbe probe;
    // The key is a UTF-16 literal here and a narrow one in the calls below; setValue takes both.
    EXPECT_TRUE(probe.setValue(QStringLiteral("00700.HK"), u"code"));
    EXPECT_EQ(probe.setterCalls, 1);
    EXPECT_EQ(probe.code(), QStringLiteral("00700.HK"));
    EXPECT_EQ(probe.valueForKey("prefix").toString(), QStringLiteral("00"));

    EXPECT_FALSE(probe.setValue(QStringLiteral("zz"), "prefix"));
    EXPECT_EQ(probe.prefix(), QStringLiteral("00"));

    // "code" sorts before "prefix" in the map. Were "prefix" writable, the later entry would
    // overwrite the "AA" that the setter had just derived, so the refusal has to hold for bulk
    // writes too.
    probe.setValuesForKeysWithDictionary({{QStringLiteral("code"), QStringLiteral("AAPL")},
                                          {QStringLiteral("prefix"), QStringLiteral("zz")}});
    EXPECT_EQ(probe.setterCalls, 2);
    EXPECT_EQ(probe.prefix(), QStringLiteral("AA"));
}

TEST(KeyValueRecordTest, DictionaryValueHoldsEveryKeyAndRoundTrips)
{
    KvProbe probe;
    probe.name = QStringLiteral("腾讯控股");
    probe.flag = true;
    probe.count = -3;
    // Needs more than 32 bits, so a pass through int on the way out or back would break the round
    // trip.
    probe.volume = 123456789012LL;
    probe.price = 0.125;
    probe.side = KvProbeSide::Sell;
    probe.setCode(QStringLiteral("00700.HK"));

    const QVariantMap dictionary = probe.dictionaryValue();
    // The same eight names appear in two orders: the map sorts its keys, while allKeys() follows
    // the table.
    EXPECT_EQ(dictionary.keys(),
              QStringList({"code", "count", "flag", "name", "prefix", "price", "side", "volume"}));
    EXPECT_EQ(KvProbe::allKeys(),
              QStringList({"name", "flag", "count", "volume", "price", "side", "code", "prefix"}));

    KvProbe copy;
    // The dictionary also carries "prefix", which refuses the write. The copy still ends with "00"
    // because writing "code" runs the setter that derives it.
    copy.setValuesForKeysWithDictionary(dictionary);
    EXPECT_EQ(copy.dictionaryValue(), dictionary);
    EXPECT_EQ(copy.side, KvProbeSide::Sell);
}

TEST(KeyValueConversionTest, LeadingNumbersOfTexts)
{
    struct Case
    {
        const char16_t *text;
        double asDouble;
        qint64 asInteger;
    };
    // The two results come from separate readings of the text. For "+3.5e2x" the double takes the
    // exponent and gives 350, while the integer stops at the point and gives 3. An exponent
    // without digits is dropped ("1e" gives 1), and hexadecimal and "inf" are not numbers here.
    const Case cases[] = {
        {u"", 0, 0},    {u"  42", 42, 42},  {u"+3.5e2x", 350, 3}, {u"-0.5", -0.5, 0},
        {u"1e", 1, 1},  {u"1.2.3", 1.2, 1}, {u"--1", 0, 0},       {u"0x1F", 0, 0},
        {u"inf", 0, 0}, {u"12,5", 12, 12},  {u"１２", 0, 0}, // full-width digits are not digits
                                                             // here
    };
    for (const Case &c : cases) {
        const QStringView text(c.text);
        EXPECT_EQ(QZKeyValueConversion::doubleFromText(text), c.asDouble)
            << text.toString().toStdString();
        EXPECT_EQ(QZKeyValueConversion::int64FromText(text), c.asInteger)
            << text.toString().toStdString();
    }
}

// A message's own UTF-8 strings read exactly as the texts they decode to.
TEST(KeyValueConversionTest, Utf8TextsReadAsTheirDecodedTexts)
{
    using namespace std::string_literals;
    struct Case
    {
        // Has to be a std::string, as one text holds a NUL byte: "1\0002"s is the three characters
        // '1', NUL and '2', and a plain char pointer would end after the first.
        std::string utf8;
        double asDouble;
        qint64 asInteger;
    };
    // An octal escape takes at most three digits, so "\37712" is the byte 0xFF followed by "12".
    // Overflow differs by reader: "1e400" gives 0 as a double but 1 as an integer, which stops at
    // the 'e'. The row of 23 nines is still 1e23 as a double, while the integer clamps to the
    // qint64 maximum.
    const Case cases[] = {
        {"", 0, 0},
        {"--", 0, 0},
        {"null", 0, 0},
        {" \t\n12.5 ", 12.5, 12},
        {"\u00a0700", 700, 700}, // no-break space
        {"\u3000-3", -3, -3},    // ideographic space
        {"\u4e0712", 0, 0},      // a unit word first
        {"12\u4e07", 12, 12},    // and after the number
        {"\37712", 0, 0},        // not UTF-8
        {"12\3773", 12, 12},
        {"1\0002"s, 1, 1},
        {"1.5e8", 1.5e8, 1},
        {"2E-3", 0.002, 2},
        {"1e400", 0, 1},
        {"-1e400", 0, -1},
        {"99999999999999999999999", 1e23, std::numeric_limits<qint64>::max()},
        {"-99999999999999999999999", -1e23, std::numeric_limits<qint64>::min()},
        {"-9223372036854775808", -9223372036854775808.0, std::numeric_limits<qint64>::min()},
        {"+.5", 0.5, 0},
        {"- 1", 0, 0},
    };
    for (const Case &c : cases) {
        // A byte that is not UTF-8 decodes to the replacement character, which is no digit, so the
        // decoded text has to end a number at the same place as the raw bytes.
        const QString text = QString::fromStdString(c.utf8);
        EXPECT_EQ(QZKeyValueConversion::doubleFromUtf8(c.utf8), c.asDouble) << c.utf8;
        EXPECT_EQ(QZKeyValueConversion::int64FromUtf8(c.utf8), c.asInteger) << c.utf8;
        EXPECT_EQ(QZKeyValueConversion::doubleFromUtf8(c.utf8),
                  QZKeyValueConversion::doubleFromText(text))
            << c.utf8;
        EXPECT_EQ(QZKeyValueConversion::int64FromUtf8(c.utf8),
                  QZKeyValueConversion::int64FromText(text))
            << c.utf8;
    }
}

TEST(KeyValueConversionTest, NumberTextIsPlainDecimal)
{
    // QString::number with its default six digits would write this as "1e+14". The cases below
    // also drop the sign of a negative zero.
    EXPECT_EQ(QZKeyValueConversion::numberText(1e14), QStringLiteral("100000000000000"));
    EXPECT_EQ(QZKeyValueConversion::numberText(-0.1), QStringLiteral("-0.1"));
    EXPECT_EQ(QZKeyValueConversion::numberText(-0.0), QStringLiteral("0"));
    EXPECT_EQ(QZKeyValueConversion::numberText(std::nan("")), QStringLiteral("nan"));
}

// Cells as the parser hands them over: each JSON text is read as the one
// element of an array.
TEST(KeyValueConversionTest, JsonCellTextByKind)
{
    struct Case
    {
        const char *json;
        // Null and empty are separate results: a JSON null gives a null QString, an empty JSON
        // string an empty one that is not null.
        const char *text; // nullptr: a null QString
    };
    // Integers keep all their digits even where a double could not hold them. Numbers with a
    // fraction or exponent are written anew, so 3.0 becomes "3" and 1.5e3 becomes "1500", but a
    // quoted "12.50" is text and keeps its last zero. Arrays and objects come back as compact
    // JSON.
    for (const Case &c : {
             Case{"0", "0"},
             Case{"700", "700"},
             Case{"-42", "-42"},
             Case{"9007199254740993", "9007199254740993"}, // 2^53 + 1, not a double
             Case{"1234567890123456789", "1234567890123456789"},
             Case{"-9223372036854775808", "-9223372036854775808"},
             Case{"1000000000000000", "1000000000000000"},
             Case{"12.5", "12.5"},
             Case{"-0.1", "-0.1"},
             Case{"3.0", "3"},
             Case{"-0", "0"},
             Case{"-0.0", "0"},
             Case{"1.5e3", "1500"},
             Case{"2E-3", "0.002"},
             Case{"1e300", "1e+300"},
             Case{"true", "1"},
             Case{"false", "0"},
             Case{"null", nullptr},
             Case{"\"00700.HK\"", "00700.HK"},
             Case{"\"\"", ""},
             Case{"\"12.50\"", "12.50"},
             Case{"\"腾讯控股\"", "腾讯控股"},
             Case{"[1,\"a\"]", "[1,\"a\"]"},
             Case{"{\"k\":1}", "{\"k\":1}"},
         }) {
        SCOPED_TRACE(c.json);
        QJsonParseError error;
        // The brackets are needed because the root of a QJsonDocument is an array or an object,
        // not a bare value.
        const QJsonDocument document =
            QJsonDocument::fromJson(QByteArray("[") + c.json + "]", &error);
        ASSERT_EQ(error.error, QJsonParseError::NoError);
        const QString text = QZKeyValueConversion::jsonText(document.array().at(0));
        if (c.text) {
            EXPECT_EQ(text, QString::fromUtf8(c.text));
            // Needed beside the comparison above, since a null QString compares equal to an empty
            // one.
            EXPECT_FALSE(text.isNull());
        } else {
            EXPECT_TRUE(text.isNull());
        }
    }
    // Past the end of a row.
    EXPECT_TRUE(QZKeyValueConversion::jsonText(QJsonArray().at(0)).isNull());
}

} // namespace
