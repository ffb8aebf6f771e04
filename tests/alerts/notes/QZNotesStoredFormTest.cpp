/*
 * Checks the text form in which a note is stored, both ways: write() turns a note into a JSON
 * object and read() turns it back, or returns nothing when the text is no such object. The body is
 * the special part, stored as the hex digits of its UTF-8 bytes and decoded by readCont(), which
 * also has to accept older and plain bodies. The tests need no server, since all functions used
 * are static and work on their arguments alone.
 */
#include "alerts/notes/QZNotesStoredForm.h"

#include <gtest/gtest.h>

namespace {

TEST(QZNotesStoredFormTest, WritesTheSixMembersInOrderAndReadsThemBack)
{
    QZNotesModel note;
    note.setGuid(QStringLiteral("0A1B2C3D-0000-4000-8000-000000000001"));
    note.setStatus(QStringLiteral("0"));
    note.setTitle(QStringLiteral("a \"quoted\" \\ title"));
    note.setDate(QStringLiteral("2024/01/02"));
    note.setCont(QStringLiteral("AB"));
    note.setKeys(QStringLiteral("$腾讯控股(00700)$"));
    const QString stored = QZNotesStoredForm::write(note);
    // The comparison is exact, so member order and spacing count too. Status is written as a bare
    // number although the model holds text, and "AB" becomes its bytes 41 and 42.
    EXPECT_EQ(stored, QStringLiteral("{\"Guid\":\"0A1B2C3D-0000-4000-8000-000000000001\",\"Status\":0,"
                                     "\"Title\":\"a \\\"quoted\\\" \\\\ title\",\"Date\":\"2024/01/02\","
                                     "\"Cont\":\"4142\",\"Keys\":\"$腾讯控股(00700)$\"}"));
    const std::optional<QZNotesModel> back = QZNotesStoredForm::read(stored);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->Title(), note.Title());
    EXPECT_EQ(back->Status(), QStringLiteral("0"));
    EXPECT_EQ(back->Cont(), QStringLiteral("AB"));
    EXPECT_EQ(back->Keys(), note.Keys());
}

TEST(QZNotesStoredFormTest, ChineseTextSurvivesTheRoundTrip)
{
    QZNotesModel note;
    note.setGuid(QStringLiteral("G"));
    note.setStatus(QStringLiteral("0"));
    // The line break matters as well as the Chinese: both pass through the hex form and must come
    // back unchanged.
    note.setCont(QStringLiteral("$腾讯控股(00700)$ 业绩超预期，继续持有。\n第二行"));
    const std::optional<QZNotesModel> back = QZNotesStoredForm::read(QZNotesStoredForm::write(note));
    ASSERT_TRUE(back);
    EXPECT_EQ(back->Cont(), note.Cont());
}

TEST(QZNotesStoredFormTest, StoredContReadings)
{
    struct Case
    {
        const char *stored;
        QString text;
    };
    // Text that is not whole hex pairs is kept as it is: "414" has an odd length, and the price
    // text has other characters and only gets its yen sign widened. "2024" does look like hex and
    // so reads as bytes 20 and 24, a space and a dollar sign. E9 alone is not valid UTF-8, while
    // e8b5a2 is and gives one character.
    const Case cases[] = {
        {"", QString()},
        {"4142", QStringLiteral("AB")},
        {"414", QStringLiteral("414")},
        {"2024", QStringLiteral(" $")},
        {"价格¥12", QStringLiteral("价格￥12")},
        // The old 8-bit form: bytes that are not UTF-8 read as Latin-1.
        {"E9", QStringLiteral("é")},
        {"e8b5a2", QStringLiteral("赢")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.stored);
        EXPECT_EQ(QZNotesStoredForm::readCont(QString::fromUtf8(c.stored)), c.text);
    }
}

TEST(QZNotesStoredFormTest, OnlyGuidAndNumericStatusLeaveTheRestEmpty)
{
    const std::optional<QZNotesModel> note = QZNotesStoredForm::read(QStringLiteral("{\"Guid\":\"X\",\"Status\":0}"));
    ASSERT_TRUE(note);
    EXPECT_EQ(note->Guid(), QStringLiteral("X"));
    EXPECT_EQ(note->Status(), QStringLiteral("0"));
    EXPECT_TRUE(note->Title().isEmpty() && note->Date().isEmpty() && note->Cont().isEmpty() && note->Keys().isEmpty());
    // A cut-off object and a valid array both give no note, rather than an empty one.
    EXPECT_FALSE(QZNotesStoredForm::read(QStringLiteral("{\"Guid\":")));
    EXPECT_FALSE(QZNotesStoredForm::read(QStringLiteral("[1]")));
}

TEST(QZNotesStoredFormTest, ControlCharactersAreEscaped)
{
    // Tab has a short escape, while the character 1 needs the four-digit form; the surrounding
    // quotes are part of the result.
    EXPECT_EQ(QZNotesStoredForm::jsonString(QStringLiteral("a\tb\x01")), QStringLiteral("\"a\\tb\\u0001\""));
}

} // namespace
