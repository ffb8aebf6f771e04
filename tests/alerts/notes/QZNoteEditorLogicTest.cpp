// The note editor's stock search, links and their keys.

#include "QZNotesTestFixture.h"

#include "alerts/notes/QZNoteEditorLogic.h"
#include "common/QZMainWindowHook.h"
#include "session/codetable/QZStockList.h"
#include "session/records/QZStockItem.h"

namespace {

using qz::test::QZNotesTestFixture;
using qz::test::SandboxQuoteSession;

// Builds one code-table row. Names go through fromUtf8 because they hold Chinese, while codes and
// spellings are plain Latin-1. The abbreviation is the first four letters of the spelling, so
// "TXKG" serves as both, and an empty spelling gives an empty abbreviation.
QZSearchStockData noteEditorRow(const char *code, const char *cnName, const char *enName, const char *spell)
{
    QZSearchStockData row;
    row.setCode(QString::fromLatin1(code));
    row.setDataType(QStringLiteral("10000"));
    row.setCnName(QString::fromUtf8(cnName));
    row.setEnName(QString::fromLatin1(enName));
    row.setCnSpell(QString::fromLatin1(spell));
    row.setCnSpellAbbr(QString::fromLatin1(spell).left(4));
    row.setFtName(QString::fromUtf8(cnName));
    return row;
}

class QZNoteEditorLogicTest : public QZNotesTestFixture
{
protected:
    void SetUp() override
    {
        QZNotesTestFixture::SetUp();
        // The first four rows differ on purpose: two spellings end in "KG", so that "KG" matches
        // more than one row, and AAPL has no Chinese name, so that its link must fall back to the
        // English one.
        rows = {noteEditorRow("00700.HK", "腾讯控股", "TENCENT", "TXKG"),
                noteEditorRow("09988.HK", "阿里巴巴-SW", "BABA-SW", "ALBB"),
                noteEditorRow("00005.HK", "汇丰控股", "HSBC HOLDINGS", "HFKG"),
                noteEditorRow("AAPL", "", "APPLE", "")};
        // Thirty rows, 03000.HK to 03029.HK, share one name and spelling, so a single letter such
        // as "C" meets many candidates and the match limit comes into play.
        for (int i = 0; i < 30; ++i)
            rows.append(noteEditorRow(QStringLiteral("0%1.HK").arg(3000 + i).toLatin1().constData(), "测试", "TEST",
                                      "CSCS"));
        // The stock list is static and outlives the test, which is why TearDown empties it again.
        QZStockList::setStockesArray(rows);
        SandboxInvestNotes::Entries entries;
        entries.append(storedNote("A", "一", "2024/01/01", "看好"));
        signIn("QZ80000003", &entries);
        // The answer must be in before the editor is made: the editor starts from the text of note
        // "A", and every expected text below begins with its "看好".
        load();
        editor = std::make_unique<QZNoteEditorLogic>(logic.get());
        editor->setStockArray(rows);
        // The code table's database search, as it answers "00700.HK".
        editor->setDefaultSearch([this] { return QList<QZSearchStockData>{rows.at(0)}; });
        // Hands the loaded text to the editor with the caret at its end, position 2, where type()
        // inserts next.
        editor->textDidChange(logic->editorText(), logic->editorText().size());
    }
    void TearDown() override
    {
        // The editor was built on the raw pointer of the logic, so it has to go before the base
        // TearDown destroys the logic.
        editor.reset();
        QZStockList::setStockesArray({});
        QZNotesTestFixture::TearDown();
    }
    // Types text at the caret, as the editor reports it, then draws the caret.
    void type(const QString &text)
    {
        // The old text and caret are read before the change is announced, since willChangeText
        // describes the edit against the old text. With "看好" and caret 2, typing "$" announces
        // position 2, length 0, then reports "看好$" with caret 3 and a caret rectangle at x = 21.
        const QString old = editor->text();
        const qsizetype at = editor->caret();
        editor->willChangeText(at, 0, text, old);
        editor->textDidChange(old.left(at) + text + old.mid(at), at + text.size());
        editor->caretMoved(QRect(int(editor->caret()) * 7, 10, 1, 14));
    }
    // Picks a row; the editor redraws and reports its caret.
    void pick(int row)
    {
        // Takes an index into the fixture's rows, not into the shown results, so a test can pick a
        // stock that the search did not list.
        editor->insertStock(rows.at(row));
        editor->caretMoved(QRect(int(editor->caret()) * 7, 30, 1, 14));
    }
    void backspace()
    {
        // Needs a caret past 0, because the edit removes the character at caret - 1. The command
        // goes first, as a key press would, and the text change follows only afterwards.
        const QString old = editor->text();
        const qsizetype at = editor->caret();
        editor->doCommand(QZNoteEditorLogic::Command::DeleteBackward);
        editor->willChangeText(at - 1, 1, QString(), old);
        editor->textDidChange(old.left(at - 1) + old.mid(at), at - 1);
        editor->caretMoved(QRect(int(editor->caret()) * 7, 10, 1, 14));
    }

    QList<QZSearchStockData> rows;
    std::unique_ptr<QZNoteEditorLogic> editor;
};

TEST_F(QZNoteEditorLogicTest, ATriggerOpensTheDefaultSearchWithItsLastRowSelected)
{
    // The dollar sign and both the full-width and the half-width yen sign have to start a search.
    // The text is not reset between rounds, so each trigger is typed behind the previous one.
    for (const char *trigger : {"$", "￥", "¥"}) {
        SCOPED_TRACE(trigger);
        type(QString::fromUtf8(trigger));
        ASSERT_TRUE(editor->popupShown());
        ASSERT_FALSE(editor->results().isEmpty());
        EXPECT_EQ(editor->results().first().code(), QStringLiteral("00700.HK"));
        EXPECT_EQ(editor->selectedRow(), editor->results().size() - 1);
        editor->popupClosed();
        EXPECT_FALSE(editor->searching());
    }
}

TEST_F(QZNoteEditorLogicTest, LettersRefreshTheMatchesReversedAndNoMatchClosesThePopup)
{
    type(QStringLiteral("$"));
    type(QStringLiteral("C"));
    ASSERT_TRUE(editor->popupShown());
    EXPECT_LE(editor->results().size(), QZNoteEditorLogic::kMaxMatches);
    EXPECT_EQ(editor->selectedRow(), editor->results().size() - 1);
    // The letters add up to "CZZZ", which no row contains, so the search itself must end and not
    // only the pop-up.
    type(QStringLiteral("ZZZ"));
    EXPECT_FALSE(editor->popupShown());
    EXPECT_FALSE(editor->searching());
}

TEST_F(QZNoteEditorLogicTest, UpAndDownAreConsumedAtTheEnds)
{
    type(QStringLiteral("$"));
    // Matches at least the spellings TXKG and HFKG, which gives the selection room to move.
    type(QStringLiteral("KG"));
    ASSERT_TRUE(editor->popupShown());
    ASSERT_GE(editor->results().size(), 2);
    const int last = int(editor->results().size()) - 1;
    // The selection starts on the last row, so moving down has nowhere to go: the key is still
    // consumed and the row stays, without wrapping to the top.
    EXPECT_TRUE(editor->doCommand(QZNoteEditorLogic::Command::MoveDown));
    EXPECT_EQ(editor->selectedRow(), last);
    EXPECT_TRUE(editor->doCommand(QZNoteEditorLogic::Command::MoveUp));
    EXPECT_EQ(editor->selectedRow(), last - 1);
    // With the step above this makes six moves up, enough to reach row 0 from a list of up to
    // seven matches; the surplus moves must be consumed and leave the row at 0.
    for (int i = 0; i < 5; ++i)
        EXPECT_TRUE(editor->doCommand(QZNoteEditorLogic::Command::MoveUp));
    EXPECT_EQ(editor->selectedRow(), 0);
    editor->popupClosed();
    EXPECT_FALSE(editor->doCommand(QZNoteEditorLogic::Command::MoveUp)) << "standard handling without the pop-up";
}

TEST_F(QZNoteEditorLogicTest, PickingReplacesTheTriggerAndLettersAndSavesAtOnce)
{
    type(QStringLiteral("$"));
    type(QStringLiteral("TXK"));
    ASSERT_TRUE(editor->popupShown());
    pick(0);
    // The trigger and the three letters, four characters in all, give way to the link, and the
    // text before them is untouched.
    EXPECT_EQ(editor->text(), QStringLiteral("看好$腾讯控股(00700.HK)$"));
    EXPECT_EQ(logic->currentKeys(), QStringLiteral("$腾讯控股(00700.HK)$"));
    EXPECT_FALSE(editor->popupShown());
    ASSERT_TRUE(waitIdle());
    // No virtual time was advanced here, so this save came from the pick and not from the autosave
    // delay.
    ASSERT_EQ(served(137), 1);
    type(QStringLiteral("$"));
    pick(0);
    EXPECT_EQ(logic->currentKeys(), QStringLiteral("$腾讯控股(00700.HK)$")) << "a key once";
    EXPECT_EQ(editor->text().count(QStringLiteral("$腾讯控股(00700.HK)$")), 2);
}

TEST_F(QZNoteEditorLogicTest, DeletingTheMiddleOfThreeLinksKeepsTwoKeysJoinedByOneCaret)
{
    for (int i = 0; i < 3; ++i) {
        type(QStringLiteral("$"));
        pick(i);
    }
    // Three keys are joined by two "^" signs, which shows the starting state before one link is
    // taken out.
    ASSERT_EQ(logic->currentKeys().count(u'^'), 2);
    ASSERT_TRUE(waitIdle());
    const QString middle = QZNoteEditorLogic::linkText(rows.at(1));
    QString text = editor->text();
    text.remove(middle);
    // Reports the deletion as a replacement of the whole text, so the keys have to be worked out
    // from the text that remains and not from the position of the edit.
    editor->willChangeText(0, editor->text().size(), text, editor->text());
    editor->textDidChange(text, text.size());
    // Unlike a pick, a plain edit is saved only once the autosave delay has passed, so the clock
    // is moved by exactly that much.
    time.advance(QZInvestmentNotesLogic::kAutosaveDelayMs);
    ASSERT_TRUE(waitIdle());
    const auto saved = QZNotesStoredForm::read(
        QString::fromStdString(lastPayload<MemberCustomizedAttributeSetRequest>(137).attributevalue()));
    ASSERT_TRUE(saved);
    // Removing the middle key must take one separator with it: "first^third", with neither "^^"
    // nor a "^" at either end.
    EXPECT_EQ(saved->Keys(), QZNoteEditorLogic::linkText(rows.at(0)) + u'^' + QZNoteEditorLogic::linkText(rows.at(2)));
}

TEST_F(QZNoteEditorLogicTest, EnterInAnEmptyEditorInsertsNothingAndBackspaceClosesThePopup)
{
    editor->textDidChange(QString(), 0);
    // True means the key was consumed, so the editor adds no line to an empty note.
    EXPECT_TRUE(editor->doCommand(QZNoteEditorLogic::Command::InsertNewline));
    type(QStringLiteral("$"));
    ASSERT_TRUE(editor->popupShown());
    backspace();
    EXPECT_FALSE(editor->popupShown());
    EXPECT_FALSE(editor->searching());
}

TEST_F(QZNoteEditorLogicTest, LinksAreFoundAndAClickOpensTheStockOrNothing)
{
    const QString text = QStringLiteral("$腾讯控股(00700.HK)$ 和 $APPLE(AAPL)$ 再看 $腾讯控股(00700.HK)$");
    // The keys hold an empty piece between the two "^" signs, which must yield no link. Two keys
    // still give three links, because the first one occurs twice in the text, and the results
    // follow the order of the text.
    const auto found = QZNoteEditorLogic::links(text, QStringLiteral("$腾讯控股(00700.HK)$^^$APPLE(AAPL)$"));
    ASSERT_EQ(found.size(), 3);
    EXPECT_EQ(found.at(0).code, QStringLiteral("00700.HK"));
    EXPECT_EQ(found.at(1).code, QStringLiteral("AAPL"));
    // The last character is the closing "$", so the search starts one before it and runs back to
    // the opening "$" of the last link.
    EXPECT_EQ(found.at(2).start, text.lastIndexOf(u'$', text.size() - 2));
    EXPECT_EQ(QZNoteEditorLogic::linkText(rows.at(3)), QStringLiteral("$APPLE(AAPL)$")) << "English name without a Chinese one";

    qint64 module = -1;
    QString opened;
    // The handler captures local variables by reference, so it must be taken off again before this
    // test returns.
    QZMainWindowHook::setSwithToModuleHandler([&](qint64 m, const QZStockItem *stock) {
        module = m;
        opened = stock ? stock->securityCode() : QString();
    });
    EXPECT_TRUE(editor->clickedOnLink(QStringLiteral("00700.HK")));
    EXPECT_EQ(module, 1);
    EXPECT_EQ(opened, QStringLiteral("00700.HK"));
    module = -1;
    // The click counts as handled even when the code is in no row; the -1 set just above shows
    // that the handler was not called.
    EXPECT_TRUE(editor->clickedOnLink(QStringLiteral("99999.HK")));
    EXPECT_EQ(module, -1) << "an unknown code opens nothing";
    QZMainWindowHook::setSwithToModuleHandler(nullptr);
}

TEST_F(QZNoteEditorLogicTest, ATriggerMidTextThenEnterLinksTheDefaultSecurityInPlaceOfTheTriggerAlone)
{
    // The caret between the two characters of "看好".
    editor->textDidChange(editor->text(), 1);
    editor->caretMoved(QRect(7, 10, 1, 14));
    type(QStringLiteral("$"));
    ASSERT_TRUE(editor->popupShown());
    ASSERT_EQ(editor->text(), QStringLiteral("看$好"));
    // Enter takes the selected row, here the only answer of the default search, and must leave the
    // character behind the caret in place.
    EXPECT_TRUE(editor->doCommand(QZNoteEditorLogic::Command::InsertNewline)) << "Enter picks, it adds no line";
    EXPECT_EQ(editor->text(), QStringLiteral("看$腾讯控股(00700.HK)$好"));
    EXPECT_EQ(logic->currentKeys(), QStringLiteral("$腾讯控股(00700.HK)$"));
    EXPECT_FALSE(editor->popupShown());
    // The link is 16 characters long, so the caret lands at 17, between the link and "好", and
    // typing can go on there.
    EXPECT_EQ(editor->caret(), QStringLiteral("看$腾讯控股(00700.HK)$").size()) << "the caret after the link";
    ASSERT_TRUE(waitIdle());
    EXPECT_EQ(served(137), 1);
}

} // namespace
