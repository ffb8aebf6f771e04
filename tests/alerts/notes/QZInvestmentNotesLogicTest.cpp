// The notes pane's rules: empty state, new and delete, the filter, switching
// notes, the sort, the calendar's date and the autosave.

#include "QZNotesTestFixture.h"

#include "alerts/QZWarningSettingLogic.h"
#include "common/QZPreferenceManager.h"
#include "platform/QZNotificationCenter.h"
#include "session/member/UserModel.h"

namespace {

using qz::test::QZNotesTestFixture;
using qz::test::SandboxQuoteSession;
using QZInvestmentNotesLogicTest = QZNotesTestFixture;

// Five notes, the newest first once sorted: 五 四 三 二 一.
SandboxInvestNotes::Entries investNotesFive()
{
    // The entries are appended oldest first, from G1 (一, 2024/01/01) to G5 (五, 2024/01/05), so a
    // test that finds 五 in row 0 also relies on the pane's sort. Once sorted, row r holds G(5 -
    // r): row 2 is G3 and row 4 is G1.
    SandboxInvestNotes::Entries entries;
    const char *titles[] = {"一", "二", "三", "四", "五"};
    for (int i = 0; i < 5; ++i)
        entries.append(QZNotesTestFixture::storedNote(QStringLiteral("G%1").arg(i + 1), QString::fromUtf8(titles[i]),
                                                      QStringLiteral("2024/01/0%1").arg(i + 1)));
    return entries;
}

TEST_F(QZInvestmentNotesLogicTest, NoNotesShowTheEmptyStateAndCountZero)
{
    const SandboxInvestNotes::Entries none;
    signIn("QZ80000003", &none);
    load();
    EXPECT_TRUE(logic->isEmpty());
    EXPECT_EQ(logic->countText(), QStringLiteral("共计0条笔记"));
    EXPECT_TRUE(logic->editorTipShown());
}

TEST_F(QZInvestmentNotesLogicTest, NewNoteTwiceAddsOneBlankNote)
{
    const auto five = investNotesFive();
    signIn("QZ80000003", &five);
    load();
    logic->createNote();
    // Five stored notes plus the blank one. This asserts because the lines below read row 0, which
    // must exist.
    ASSERT_EQ(logic->notes().size(), 6);
    // The same status is expected further down for a saved note whose text has been emptied.
    EXPECT_EQ(logic->notes().at(0).Status(), QStringLiteral("1"));
    EXPECT_EQ(logic->notes().at(0).Title(), QStringLiteral("新建笔记"));
    // By its date the blank note would belong below 五, 四 and 三, yet it stands in row 0: it is not
    // sorted in while it is still blank.
    EXPECT_EQ(logic->notes().at(0).Date(), QStringLiteral("2024/01/02"));
    EXPECT_EQ(logic->attributeKey(), logic->notes().at(0).Guid());
    // The title field shows a hint to click it, not the 新建笔记 held in the note itself.
    EXPECT_EQ(logic->titleText(), QStringLiteral("点击修改标题"));
    const QString guid = logic->attributeKey();
    // The second call keeps the blank note already there: the size stays 6 and the current key
    // does not change.
    logic->createNote();
    EXPECT_EQ(logic->notes().size(), 6);
    EXPECT_EQ(logic->attributeKey(), guid);
    // The save requests are unpacked and compared by key instead of being counted, so a save of
    // some other note would not fail this check.
    for (const auto &record : sandbox.broker.requests(SandboxChannel::Platform, 137)) {
        MemberCustomizedAttributeSetRequest asked;
        record.envelope->payload().UnpackTo(&asked);
        EXPECT_NE(QString::fromStdString(asked.attributekey()), guid) << "a blank note is never sent";
    }
}

TEST_F(QZInvestmentNotesLogicTest, ABlankNoteIsDiscardedByAClickOnAnotherRow)
{
    const auto five = investNotesFive();
    signIn("QZ80000003", &five);
    load();
    logic->createNote();
    int selected = -1;
    // Connected after createNote, so that only a row chosen from here on is recorded.
    QObject::connect(logic.get(), &QZInvestmentNotesLogic::rowSelected, [&](int row) { selected = row; });
    // With the blank note in row 0, row 3 is 三 (blank, 五, 四, 三). Dropping the blank note moves 三
    // up to row 2, so the pane has to report 2 and not the row that was clicked.
    logic->selectionChanged(3);
    logic->clickedRow(3);
    EXPECT_EQ(logic->notes().size(), 5);
    EXPECT_EQ(selected, 2);
    EXPECT_EQ(logic->notes().at(2).Title(), QStringLiteral("三"));
    EXPECT_EQ(logic->attributeKey(), QStringLiteral("G3"));
    // Neither a delete (122) nor a save (137) went out: the blank note was known to the pane
    // alone.
    EXPECT_EQ(served(122) + served(137), 0);
}

TEST_F(QZInvestmentNotesLogicTest, DeletingTheLastOfFiveSelectsTheNewLast)
{
    const auto five = investNotesFive();
    signIn("QZ80000003", &five);
    // With this preference on, a delete goes out without asking, so the test needs no prompt.
    QZPreferenceManager::setPreferenceValue(true, QZInvestmentNotesLogic::kRemoveKey);
    load();
    logic->selectionChanged(4);
    ASSERT_EQ(logic->attributeKey(), QStringLiteral("G1"));
    logic->removeCurrentNote();
    EXPECT_EQ(logic->notes().size(), 5) << "the note leaves only on the answer";
    ASSERT_TRUE(waitIdle());
    ASSERT_EQ(served(122), 1);
    EXPECT_EQ(lastPayload<MemberCustomizedAttributeDelRequest>(122).attributekey(), "G1");
    EXPECT_EQ(logic->notes().size(), 4);
    // Row 4 no longer exists among four notes, so the selection steps back to row 3, which is G2.
    EXPECT_EQ(logic->selectRow(), 3);
    EXPECT_EQ(logic->attributeKey(), QStringLiteral("G2"));
}

// A new note saved sorts below newer ones, the highlight going with it; its
// delete then selects its neighbour there, not the first row.
TEST_F(QZInvestmentNotesLogicTest, DeletingANewNoteSortedDownSelectsItsNeighbour)
{
    const auto five = investNotesFive();
    signIn("QZ80000003", &five);
    QZPreferenceManager::setPreferenceValue(true, QZInvestmentNotesLogic::kRemoveKey);
    load();
    logic->createNote();
    const QString guid = logic->attributeKey();
    // Text makes the note more than a blank one; without it the autosave would have nothing to
    // send.
    logic->editorTextChanged(QStringLiteral("临时笔记"));
    time.advance(2000);
    ASSERT_TRUE(waitIdle());
    // The note moves only when the saved list has been sorted again, so the test waits for the
    // index to leave row 0. Dated 2024/01/02 like any new note here, it lands below 五, 四 and 三 and
    // beside 二.
    ASSERT_TRUE(SandboxQuoteSession::waitFor([&] { return logic->currentIndex() > 0; }))
        << "the saved note did not sort below the newer ones";
    const int row = logic->currentIndex();
    ASSERT_EQ(logic->notes().at(row).Guid(), guid);
    EXPECT_EQ(logic->selectRow(), row);
    // A following row exists: of six notes, at least 一 is older than the new one.
    const QString neighbour = logic->notes().at(row + 1).Guid();
    logic->removeCurrentNote();
    ASSERT_TRUE(waitIdle());
    ASSERT_EQ(logic->notes().size(), 5);
    EXPECT_EQ(logic->attributeKey(), neighbour);
    // The neighbour moves up into the freed place, so the row number stays while the key changes.
    EXPECT_EQ(logic->selectRow(), row);
}

TEST_F(QZInvestmentNotesLogicTest, ABlankNoteIsDeletedWithoutARequest)
{
    const auto five = investNotesFive();
    signIn("QZ80000003", &five);
    QZPreferenceManager::setPreferenceValue(true, QZInvestmentNotesLogic::kRemoveKey);
    load();
    logic->createNote();
    logic->removeCurrentNote();
    // Checked without waiting, as there is no answer to wait for: the blank note leaves the list
    // at once.
    EXPECT_EQ(logic->notes().size(), 5);
    EXPECT_EQ(served(122), 0);
}

TEST_F(QZInvestmentNotesLogicTest, NotAskingAgainStopsThePrompt)
{
    const auto five = investNotesFive();
    signIn("QZ80000003", &five);
    load();
    int prompts = 0;
    // This answer both confirms the delete and asks not to be prompted again. The count shows
    // whether the pane still calls the prompt.
    logic->setPrompt([&] {
        ++prompts;
        return QZInvestmentNotesLogic::PromptAnswer{true, true};
    });
    logic->removeCurrentNote();
    ASSERT_TRUE(waitIdle());
    // The settings page shows the member's switch on (the pane once kept
    // its own, which the settings page neither showed nor turned off).
    EXPECT_TRUE(qz::WarningSettingLogic::notesRemoveWithoutAsking());
    // The prompt is still installed but must not be called: two deletes are served while the count
    // stays at 1.
    logic->removeCurrentNote();
    ASSERT_TRUE(waitIdle());
    EXPECT_EQ(prompts, 1);
    EXPECT_EQ(served(122), 2);
    // Turned off there, the pane asks again.
    qz::WarningSettingLogic::setNotesRemoveWithoutAsking(false);
    logic->setPrompt([&] {
        ++prompts;
        return QZInvestmentNotesLogic::PromptAnswer{false, false};
    });
    // The prompt runs and declines, so the count rises to 2 and the number of deletes served stays
    // at 2.
    logic->removeCurrentNote();
    EXPECT_EQ(prompts, 2);
    EXPECT_EQ(served(122), 2);
}

TEST_F(QZInvestmentNotesLogicTest, DeletingRemovesTheNoteTheRequestWasFor)
{
    const auto five = investNotesFive();
    signIn("QZ80000003", &five);
    QZPreferenceManager::setPreferenceValue(true, QZInvestmentNotesLogic::kRemoveKey);
    load();
    // Starts from the channel's present settings and changes just the two fields for the held
    // answer.
    SandboxFaults held = sandbox.broker.faults(SandboxChannel::Platform);
    held.heldRequest = 122;
    held.holdMs = 300;
    sandbox.broker.setFaults(SandboxChannel::Platform, held);
    logic->removeCurrentNote(); // 五, G5
    // The delete for G5 must have reached the server before the selection moves, or the test would
    // not show which note the answer is applied to.
    ASSERT_TRUE(SandboxQuoteSession::waitFor([&] { return served(122) == 1; }));
    logic->selectionChanged(2); // 三 becomes current meanwhile
    // Moves the clock past the 300 ms hold so that the answer arrives while 三 is current. 五 must
    // go, not 三.
    time.advance(500);
    ASSERT_TRUE(waitIdle());
    EXPECT_EQ(titles(), QStringList({"四", "三", "二", "一"}));
}

TEST_F(QZInvestmentNotesLogicTest, TheFilterFindsTitlesInEitherCaseNewestFirstAndEmptyingReloads)
{
    SandboxInvestNotes::Entries entries;
    entries.append(storedNote("A", "big Tech", "2024/01/01"));
    entries.append(storedNote("B", "港股", "2024/01/03"));
    entries.append(storedNote("C", "TEchnology", "2024/01/02"));
    signIn("QZ80000003", &entries);
    load();
    // "te" matches both "big Tech" and "TEchnology". C (2024/01/02) comes before A (2024/01/01)
    // although it was stored after it.
    logic->setFilterText(QStringLiteral("te"));
    EXPECT_EQ(titles(), QStringList({"TEchnology", "big Tech"}));
    EXPECT_EQ(logic->attributeKey(), QStringLiteral("C"));
    EXPECT_EQ(logic->countText(), QStringLiteral("共计2条笔记"));
    logic->setFilterText(QString());
    ASSERT_TRUE(waitIdle());
    // One list request from the first load and one from emptying the filter; typing "te" worked on
    // the notes already loaded.
    EXPECT_EQ(served(121), 2);
    EXPECT_EQ(logic->notes().size(), 3);
}

TEST_F(QZInvestmentNotesLogicTest, DeletingOrSavingWithAFilterKeepsWhatStillMatches)
{
    SandboxInvestNotes::Entries entries;
    entries.append(storedNote("A", "ab one", "2024/01/01"));
    entries.append(storedNote("B", "ab two", "2024/01/03"));
    entries.append(storedNote("C", "other", "2024/01/02"));
    signIn("QZ80000003", &entries);
    QZPreferenceManager::setPreferenceValue(true, QZInvestmentNotesLogic::kRemoveKey);
    load();
    logic->setFilterText(QStringLiteral("ab"));
    ASSERT_EQ(titles(), QStringList({"ab two", "ab one"}));
    // A save reloads the lists as well.
    logic->editorTextChanged(QStringLiteral("改过"));
    // Saves at once instead of waiting for the autosave. The reload that follows brings in "other"
    // as well, so the filter has to be applied again for the list to stay at two.
    logic->synchronousChangeData();
    ASSERT_TRUE(waitIdle());
    EXPECT_EQ(titles(), QStringList({"ab two", "ab one"}));
    logic->removeCurrentNote(); // ab two
    ASSERT_TRUE(waitIdle());
    EXPECT_EQ(titles(), QStringList({"ab one"}));
    EXPECT_EQ(logic->countText(), QStringLiteral("共计1条笔记"));
    EXPECT_FALSE(logic->isEmpty());
    EXPECT_EQ(logic->attributeKey(), QStringLiteral("A"));
    EXPECT_EQ(logic->currentIndex(), 0);
    // The store keeps the unfiltered notes: three less the deleted B leaves A and C, though the
    // list shows A alone.
    EXPECT_EQ(logic->store().allNotes().size(), 2);
}

TEST_F(QZInvestmentNotesLogicTest, SwitchingNotesWithAFilterSavesTheNoteLeft)
{
    SandboxInvestNotes::Entries entries;
    entries.append(storedNote("A", "ab one", "2024/01/01"));
    entries.append(storedNote("B", "ab two", "2024/01/03"));
    signIn("QZ80000003", &entries);
    load();
    logic->setFilterText(QStringLiteral("ab"));
    ASSERT_EQ(logic->attributeKey(), QStringLiteral("B"));
    logic->editorTextChanged(QStringLiteral("改过的内容"));
    // Row 1 of the filtered list is A. Leaving B sends its edit straight away and stops the timer,
    // so the text is saved under B's key.
    logic->selectionChanged(1);
    EXPECT_FALSE(logic->autosavePending());
    ASSERT_TRUE(waitIdle());
    ASSERT_EQ(served(137), 1);
    const auto saved = lastPayload<MemberCustomizedAttributeSetRequest>(137);
    EXPECT_EQ(saved.attributekey(), "B");
    EXPECT_EQ(QZNotesStoredForm::read(QString::fromStdString(saved.attributevalue()))->Cont(),
              QStringLiteral("改过的内容"));
    time.advance(3000);
    EXPECT_EQ(served(137), 1) << "no autosave lands in the note switched to";
}

TEST_F(QZInvestmentNotesLogicTest, SlashAndDashDatesSortTogether)
{
    QList<QZNotesModel> notes;
    const char *dates[] = {"2024/01/01", "2024-01-05", "bad", "2023/12/01", "2024/02/01", "2024-01-10"};
    for (const char *date : dates) {
        QZNotesModel note;
        note.setDate(QString::fromLatin1(date));
        notes.append(note);
    }
    // An unreadable date keeps its place and splits the list into runs sorted separately, newest
    // first. "bad" stays at index 2, the two dates before it swap, and the three after it become
    // 2024/02/01, 2024-01-10, 2023/12/01. So 2024/02/01 stays below "bad" although it is the
    // newest of all.
    QZInvestmentNotesLogic::dataSort(notes);
    QStringList order;
    for (const QZNotesModel &note : notes)
        order.append(note.Date());
    EXPECT_EQ(order, QStringList({"2024-01-05", "2024/01/01", "bad", "2024/02/01", "2024-01-10", "2023/12/01"}));
    // In turn: a month out of range, mixed separators, a one-digit month, a letter among the
    // digits, and an empty string.
    for (const char *unreadable : {"2024/13/01", "2024/01-02", "2024/1/02", "2024/01/0x", ""})
        EXPECT_FALSE(QZInvestmentNotesLogic::readNoteDate(QString::fromLatin1(unreadable)).isValid()) << unreadable;
    EXPECT_EQ(QZInvestmentNotesLogic::readNoteDate(QStringLiteral("2024-02-29")), QDate(2024, 2, 29));
}

TEST_F(QZInvestmentNotesLogicTest, TheCalendarOpensOnTheNoteDateAndAPickedDayIsSavedWithDashes)
{
    SandboxInvestNotes::Entries entries;
    entries.append(storedNote("A", "一", "2023-12-30"));
    signIn("QZ80000003", &entries);
    load();
    EXPECT_EQ(logic->calendarDate(), QDate(2023, 12, 30));
    // No clock advance follows: a picked day is saved without the autosave's delay.
    logic->datePicked(QDate(2024, 1, 5));
    EXPECT_EQ(logic->rightDate(), QStringLiteral("2024-01-05"));
    EXPECT_EQ(logic->calendarDate(), QDate(2024, 1, 5));
    ASSERT_TRUE(waitIdle());
    ASSERT_EQ(served(137), 1);
    EXPECT_EQ(QZNotesStoredForm::read(QString::fromStdString(
                  lastPayload<MemberCustomizedAttributeSetRequest>(137).attributevalue()))->Date(),
              QStringLiteral("2024-01-05"));
}

TEST_F(QZInvestmentNotesLogicTest, TheAutosaveGoesOnceTwoSecondsAfterTheLastChange)
{
    SandboxInvestNotes::Entries entries;
    entries.append(storedNote("A", "一", "2024/01/01"));
    signIn("QZ80000003", &entries);
    load();
    logic->editorTextChanged(QStringLiteral("内容1"));
    time.advance(1500);
    // The second edit, at 1500 ms, starts the two seconds again. Nothing is sent up to 3499 ms and
    // the save goes at 3500; a timer still running from the first edit would have fired at 2000.
    logic->editorTextChanged(QStringLiteral("内容12"));
    time.advance(1999);
    EXPECT_EQ(served(137), 0);
    time.advance(1);
    ASSERT_TRUE(waitIdle());
    EXPECT_EQ(served(137), 1);
    // The timer fires once per edit and does not repeat.
    time.advance(5000);
    EXPECT_EQ(served(137), 1);

    // An emptied saved note is updated in the list but not sent.
    logic->editorTextChanged(QString());
    time.advance(2000);
    // Lets queued events run, so that a request sent by mistake would show in the count below.
    for (int i = 0; i < 20; ++i)
        QCoreApplication::processEvents();
    EXPECT_EQ(served(137), 1);
    EXPECT_EQ(logic->notes().at(logic->currentIndex()).Status(), QStringLiteral("1"));
}

// A sign-out or quit within the autosave's two seconds sends the edits then
// and waits for the answer before the connections are cut; with nothing
// pending it sends nothing. What fails then is not put in a window that would
// hold the leave.
TEST_F(QZInvestmentNotesLogicTest, EditsNotYetAutosavedGoAtASignOut)
{
    SandboxInvestNotes::Entries entries;
    entries.append(storedNote("A", "一", "2024/01/01"));
    signIn("QZ80000003", &entries);
    load();
    int alerts = 0;
    QObject::connect(logic.get(), &QZInvestmentNotesLogic::alertRequested, [&] { ++alerts; });
    // Posts the notice that the pane acts on when the member leaves. The counts are read right
    // after it with no waitIdle, so the handler has to finish its work before post returns.
    const auto leave = [] {
        QZNotificationCenter::defaultCenter()->post(
            QLatin1String(UserModel::kWillExitNotification));
    };
    leave();
    EXPECT_EQ(served(137), 0);

    logic->editorTextChanged(QStringLiteral("收盘前卖出"));
    time.advance(500);
    // Taken before the leave, to tell later whether the save caused a reload of the list.
    const int loads = served(121);
    leave();
    ASSERT_EQ(served(137), 1) << "answered within the leave";
    // Reads what the server holds for the account's one note, so the edit is shown to be stored
    // and not merely sent.
    EXPECT_EQ(QZNotesStoredForm::read(
                  SandboxInvestNotes::of(&sandbox.broker)->notes("QZ80000003").value(0).second)
                  ->Cont(),
              QStringLiteral("收盘前卖出"));
    time.advance(5000);
    ASSERT_TRUE(waitIdle());
    EXPECT_EQ(served(137), 1) << "the timer was spent by the leave";
    EXPECT_EQ(served(121), loads) << "no reload while leaving";

    // The server now refuses the save. The request still goes out and is counted, but the failure
    // must raise no alert.
    SandboxInvestNotes::of(&sandbox.broker)->setRefusesChanges(true);
    logic->editorTextChanged(QStringLiteral("收盘前卖出一半"));
    leave();
    EXPECT_EQ(served(137), 2);
    EXPECT_EQ(alerts, 0);
}

} // namespace
