/*
 * Keeps the notes list, the current note and the editor's title, date and text in step, and tells
 * the view about changes through signals. The current note is identified by its Guid in
 * m_attributeKey, because rows move with sorting, filtering and deleting; m_selectRow only
 * remembers the highlighted row. Edits land in the editor fields first and reach the list entry
 * and the store when the autosave timer fires, the selection moves, a date is picked or the member
 * leaves. Status "1" marks a note that the autosave path holds back, "0" one that it sends.
 */
#include "alerts/notes/QZInvestmentNotesLogic.h"

#include "common/QZPreferenceManager.h"
#include "platform/QZClock.h"
#include "platform/QZNotificationCenter.h"
#include "platform/QZScheduler.h"
#include "platform/QZTimeoutScale.h"
#include "session/codetable/SearchDataHandle.h"
#include "session/member/UserModel.h"

#include <QDateTime>
#include <QUuid>

#include <algorithm>

const QString QZInvestmentNotesLogic::kUntitled = QStringLiteral("新建笔记");
const QString QZInvestmentNotesLogic::kTitlePrompt = QStringLiteral("点击修改标题");
const QString QZInvestmentNotesLogic::kRemoveKey = QStringLiteral("QZNotesRemoveKey");

namespace {

// The day is that of the shared clock in its own time zone, so "today" does not depend on the
// computer's zone.
QString notesToday()
{
    const QZClock *clock = QZClock::shared();
    return QDateTime::fromMSecsSinceEpoch(clock->currentMSecsSinceEpoch(), clock->timeZone())
        .toString(QStringLiteral("yyyy/MM/dd"));
}

} // namespace

QZInvestmentNotesLogic::QZInvestmentNotesLogic(std::function<QObject *()> owner, QZSocketManager *sockets,
                                               QObject *parent)
    : QObject(parent), m_store(std::move(owner), sockets), m_rightDate(notesToday())
{
    // The filter is read at each call, so the store sees the text typed at that moment and not the
    // one at construction.
    m_store.setShowsLoadedNotes([this] { return m_filterText.isEmpty(); });
    connect(&m_store, &QZNotesStore::loaded, this, &QZInvestmentNotesLogic::onLoaded);
    connect(&m_store, &QZNotesStore::removeSucceeded, this, &QZInvestmentNotesLogic::onRemoveSucceeded);
    connect(&m_store, &QZNotesStore::saveFailed, this,
            [this](const QString &text) { Q_EMIT alertRequested(QStringLiteral("修改笔记"), text); });
    connect(&m_store, &QZNotesStore::removeFailed, this, [this](const QString &guid, const QString &text) {
        // A failed delete lifts the block on saving, so the note can be edited and saved again.
        m_deleting.remove(guid);
        Q_EMIT alertRequested(QStringLiteral("删除笔记"), text);
    });
    // Edits typed in the last two seconds before a sign-out or quit go out
    // while the connections still carry them, and are answered before these
    // are cut, not lost with the timer.
    QZNotificationCenter::defaultCenter()->addObserver(
        this, QLatin1String(UserModel::kWillExitNotification), QVariant(),
        [this](const QZNotification &) {
            m_store.setLeaving();
            saveNowIfPending();
            // One still unanswered then fails at the cut, in the log.
            m_store.waitForSaves(int(QZTimeoutScale::scaled(kExitSaveWaitMs)));
        });
}

QZInvestmentNotesLogic::~QZInvestmentNotesLogic()
{
    // The observer's callback captures this and must not outlive the object.
    QZNotificationCenter::defaultCenter()->removeObserver(this);
    cancelAutosave();
}

// Accepts ten characters with the same separator twice, so "2024/03/05" and "2024-03-05" give the
// same day and "2024/03-05" an invalid date. Both forms occur: notesToday() writes slashes,
// datePicked() dashes.
QDate QZInvestmentNotesLogic::readNoteDate(const QString &text)
{
    // By hand: the sort reads every date, and a format parser is slow.
    if (text.size() != 10 || (text[4] != u'/' && text[4] != u'-') || text[7] != text[4])
        return QDate();
    int parts[3] = {0, 0, 0};
    const int starts[3] = {0, 5, 8};
    const int lengths[3] = {4, 2, 2};
    for (int p = 0; p < 3; ++p) {
        for (int i = starts[p]; i < starts[p] + lengths[p]; ++i) {
            const char16_t c = text[i].unicode();
            if (c < u'0' || c > u'9')
                return QDate();
            parts[p] = parts[p] * 10 + (c - u'0');
        }
    }
    // Digits that name no real day, such as 2024/02/30, also come out as an invalid date.
    return QDate(parts[0], parts[1], parts[2]);
}

// Sorts newest first, and equal dates keep their order. With days 1 March, 5 March, unreadable, 2
// March, 9 March the result is 5 March, 1 March, unreadable, 9 March, 2 March: the unreadable note
// keeps its position.
void QZInvestmentNotesLogic::dataSort(QList<QZNotesModel> &notes)
{
    // Each date read once; the unreadable ones split the list into runs
    // sorted on their own.
    std::vector<QDate> days;
    days.reserve(notes.size());
    for (const QZNotesModel &note : std::as_const(notes))
        days.push_back(readNoteDate(note.Date()));
    // Indexes are sorted instead of notes, so days[] stays valid for the comparison while the
    // order changes.
    std::vector<qsizetype> order(notes.size());
    for (qsizetype i = 0; i < notes.size(); ++i)
        order[i] = i;
    qsizetype start = 0;
    while (start < notes.size()) {
        qsizetype end = start;
        while (end < notes.size() && days[end].isValid())
            ++end;
        std::stable_sort(order.begin() + start, order.begin() + end,
                         [&days](qsizetype a, qsizetype b) { return days[a] > days[b]; });
        // Steps over the unreadable date at end; after the last run this passes the size and ends
        // the loop.
        start = end + 1;
    }
    QList<QZNotesModel> sorted;
    sorted.reserve(notes.size());
    // Each index occurs once in order, so no note is moved from twice.
    for (const qsizetype i : order)
        sorted.append(std::move(notes[i]));
    notes = std::move(sorted);
}

QString QZInvestmentNotesLogic::countText() const
{
    return QStringLiteral("共计%1条笔记").arg(notes().size());
}

// Searches the shown list, so a current note that the filter leaves out gives -1 just as no
// current note does.
int QZInvestmentNotesLogic::currentIndex() const
{
    if (m_attributeKey.isEmpty())
        return -1;
    const QList<QZNotesModel> &list = notes();
    for (qsizetype i = 0; i < list.size(); ++i)
        if (list.at(i).Guid() == m_attributeKey)
            return int(i);
    return -1;
}

QString QZInvestmentNotesLogic::currentKeys() const
{
    const int index = currentIndex();
    return index < 0 ? QString() : notes().at(index).Keys();
}

// Changes the list entry without saving. The next synchronousChangeData() drops any key that the
// editor text does not contain, so the text must hold the key by then.
void QZInvestmentNotesLogic::setCurrentKeys(const QString &keys)
{
    const int index = currentIndex();
    if (index >= 0)
        m_store.notes()[index].setKeys(keys);
}

void QZInvestmentNotesLogic::onLoaded(bool first)
{
    if (!m_store.allNotes().isEmpty() && m_tipShown) {
        m_tipShown = false;
        Q_EMIT editorChanged();
    }
    // The answer replaced both lists; while a filter is typed (a delete or a
    // save reloads) the shown list is what still matches it.
    if (!m_filterText.isEmpty()) {
        m_store.notes() = filteredNotes();
        // This is -1 when the filter hides the current note; onRemoveSucceeded() treats that like
        // row 0.
        m_selectRow = currentIndex();
    }
    dataSort(m_store.notes());
    // The highlight follows the current note to where the sort put it; the
    // row a delete selects next is counted from there.
    if (const int current = currentIndex(); current >= 0)
        m_selectRow = current;
    Q_EMIT listReloaded();
    // Only the first load picks a note by itself; later ones leave the editor on the note being
    // worked on.
    if (first && !notes().isEmpty()) {
        Q_EMIT rowSelected(0);
        selectionChanged(0);
    }
}

void QZInvestmentNotesLogic::selectionChanged(int row)
{
    m_selectRow = row;
    selectRowFillDate(row);
}

void QZInvestmentNotesLogic::selectRowFillDate(int row)
{
    if (row < 0 || row >= notes().size())
        return;
    // The note being left is saved, also while a filter is typed (then only
    // when it has edits not yet saved), so its edits never land in another note.
    const bool leaving = currentIndex() >= 0 && notes().at(currentIndex()).Guid() != notes().at(row).Guid();
    if (leaving && !m_editorText.isEmpty() && (m_filterText.isEmpty() || autosavePending())) {
        // The status is set before saving, so the note counts as one to send from here on.
        m_store.notes()[currentIndex()].setStatus(QStringLiteral("0"));
        // The save below covers the pending edit; a timer left running would fire after the
        // current note has changed.
        cancelAutosave();
        synchronousPreData();
    }
    selectRowIndex(row);
}

void QZInvestmentNotesLogic::selectRowIndex(int row)
{
    if (row < 0 || row >= notes().size())
        return;
    const QZNotesModel &note = notes().at(row);
    // Selecting the current note again must not reload the editor, or text not yet written to the
    // list would be overwritten.
    if (note.Guid() == m_attributeKey)
        return;
    // The prompt stands in for a missing title in the editor; titleForNote() turns it back into
    // kUntitled when saving.
    m_titleText = note.Title().isEmpty() || note.Title() == kUntitled ? kTitlePrompt : note.Title();
    m_rightDate = note.Date();
    m_tipShown = note.Cont().isEmpty();
    m_editorText = note.Cont();
    m_attributeKey = note.Guid();
    Q_EMIT editorChanged();
}

// Discards an empty new note once another row is clicked. Row 0 is ignored, since addNewData()
// puts the new note there and clicking it should keep it.
void QZInvestmentNotesLogic::clickedRow(int row)
{
    QList<QZNotesModel> &list = m_store.notes();
    if (row <= 0 || row >= list.size())
        return;
    const auto blank = std::find_if(list.begin(), list.end(), [](const QZNotesModel &note) {
        return note.Status() == QLatin1String("1") && note.Cont().isEmpty();
    });
    if (blank == list.end())
        return;
    list.erase(blank);
    Q_EMIT listReloaded();
    // With the blank gone from row 0, the clicked note has moved up one: row 3 is now row 2.
    Q_EMIT rowSelected(row - 1);
    m_selectRow = row - 1;
}

void QZInvestmentNotesLogic::createNote()
{
    const QList<QZNotesModel> &list = notes();
    const auto blank = std::find_if(list.begin(), list.end(),
                                    [](const QZNotesModel &note) { return note.Status() == QLatin1String("1"); });
    if (blank != list.end()) {
        m_attributeKey = blank->Guid();
        if (m_editorText.isEmpty())
            return;
    }
    m_store.setSynData(true);
    // The edit is written right below, before the editor is cleared for the new note, so the timer
    // has nothing left to do.
    cancelAutosave();
    synchronousChangeData();
    addNewData();
}

void QZInvestmentNotesLogic::addNewData()
{
    m_filterText.clear();
    m_store.notes() = m_store.allNotes();
    // Sorting comes before the prepend, so the new note starts at row 0 even if another note has a
    // later date.
    dataSort(m_store.notes());
    m_editorText.clear();
    m_titleText = kTitlePrompt;
    QZNotesModel note;
    note.setDate(notesToday());
    m_rightDate = note.Date();
    note.setGuid(QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper());
    m_attributeKey = note.Guid();
    note.setStatus(QStringLiteral("1"));
    note.setTitle(kUntitled);
    // The note goes into the shown list alone; nothing is sent to the store here.
    m_store.notes().prepend(note);
    m_tipShown = true;
    Q_EMIT listReloaded();
    Q_EMIT editorChanged();
    m_selectRow = 0;
    Q_EMIT rowSelected(0);
}

void QZInvestmentNotesLogic::removeCurrentNote()
{
    const int index = currentIndex();
    if (index < 0)
        return;
    // The member's own switch, the one the settings page shows too.
    bool confirmed = true;
    // Without a prompt function the delete goes ahead unasked, as it does when the member has
    // switched the question off.
    if (!QZPreferenceManager::getPreferenceValueByKey(kRemoveKey).toBool() && m_prompt) {
        const PromptAnswer answer = m_prompt();
        if (answer.suppress)
            QZPreferenceManager::setPreferenceValue(true, kRemoveKey);
        confirmed = answer.confirmed;
    }
    if (!confirmed)
        return;
    if (notes().at(index).Status() == QLatin1String("0")) {
        cancelAutosave();
        // Marked before the request goes out, so neither save method can send the note while its
        // delete is unanswered. The row stays in the list until the store reports success.
        m_deleting.insert(notes().at(index).Guid());
        m_store.remove(notes().at(index).Guid());
    }
    else
        removeLocally(index);
}

void QZInvestmentNotesLogic::removeLocally(int index)
{
    m_store.notes().removeAt(index);
    // With no current note, the selectionChanged() below sees nothing to leave and does not save
    // the removed note's text into another one.
    m_attributeKey.clear();
    Q_EMIT listReloaded();
    int row = m_selectRow;
    // Removing the last of three rows leaves two, so row 2 becomes row 1; an emptied list gives -1
    // and selects nothing.
    if (row >= notes().size())
        row = int(notes().size()) - 1;
    if (row >= 0) {
        Q_EMIT rowSelected(row);
        selectionChanged(row);
    }
}

void QZInvestmentNotesLogic::onRemoveSucceeded(const QString &guid)
{
    m_deleting.remove(guid);
    QList<QZNotesModel> &list = m_store.notes();
    const int before = int(list.size());
    // Chosen from the size before the erase. With five rows, a highlight on row 2 stays at 2,
    // where the following note moves up, while one on row 4 goes to 3, the new last row.
    int chosen = m_selectRow;
    if (m_selectRow <= 0)
        chosen = 0;
    else if (m_selectRow >= before - 1)
        chosen = before - 2;
    const auto found = std::find_if(list.begin(), list.end(),
                                    [&guid](const QZNotesModel &note) { return note.Guid() == guid; });
    if (found != list.end()) {
        const bool wasCurrent = found->Guid() == m_attributeKey;
        list.erase(found);
        Q_EMIT listReloaded();
        if (wasCurrent) {
            // The editor's text belonged to the note just deleted.
            m_attributeKey.clear();
            m_editorText.clear();
            cancelAutosave();
            if (chosen >= 0 && chosen < list.size()) {
                m_selectRow = chosen;
                // selectRowIndex() is used directly because there is no note left to save on the
                // way.
                selectRowIndex(chosen);
                Q_EMIT rowSelected(chosen);
            }
        } else {
            // Another note was deleted, so the current one may have moved up and only its
            // highlight has to follow.
            const int current = currentIndex();
            m_selectRow = current;
            Q_EMIT rowSelected(current);
        }
    }
    m_store.reload();
}

QList<QZNotesModel> QZInvestmentNotesLogic::filteredNotes() const
{
    // No search result counts as an empty list, and kFilterMaxCount is passed as the limit on
    // matches.
    return SearchDataHandle::searchUseNotesWithStock(m_filterText, m_store.allNotes(),
                                                     kFilterMaxCount)
        .value_or(QList<QZNotesModel>());
}

void QZInvestmentNotesLogic::setFilterText(const QString &text)
{
    // Set before reload(), because the store's callback and onLoaded() both read it to decide what
    // is shown.
    m_filterText = text;
    if (text.isEmpty()) {
        m_store.notes().clear();
        m_store.reload();
    } else {
        m_store.notes() = filteredNotes();
    }
    dataSort(m_store.notes());
    Q_EMIT listReloaded();
    if (!notes().isEmpty()) {
        m_store.setSynData(true);
        selectRowFillDate(0);
        m_selectRow = 0;
        Q_EMIT rowSelected(0);
    }
}

void QZInvestmentNotesLogic::editorTextChanged(const QString &text)
{
    m_editorText = text;
    m_tipShown = text.isEmpty();
    const int index = currentIndex();
    // Empty text gives "1", which synchronousChangeData() does not send; any other text gives "0",
    // which it does.
    if (index >= 0)
        m_store.notes()[index].setStatus(text.isEmpty() ? QStringLiteral("1") : QStringLiteral("0"));
    saveInvestmentNotes();
}

void QZInvestmentNotesLogic::titleChanged(const QString &text)
{
    m_titleText = text;
    saveInvestmentNotes();
}

void QZInvestmentNotesLogic::datePicked(const QDate &day)
{
    // Stored with dashes, for example 2024-03-05, which readNoteDate() reads as well as slashes.
    m_rightDate = day.toString(QStringLiteral("yyyy/MM/dd")).replace(u'/', u'-');
    Q_EMIT editorChanged();
    // A picked date is written at once and does not wait for the autosave delay.
    synchronousChangeData();
}

QString QZInvestmentNotesLogic::titleForNote() const
{
    return m_titleText.isEmpty() || m_titleText == kTitlePrompt ? kUntitled : m_titleText;
}

// Saves the note being left. Unlike synchronousChangeData() it sends a note with status "1" too,
// and leaves its keys as they are.
void QZInvestmentNotesLogic::synchronousPreData()
{
    const int index = currentIndex();
    if (index < 0 || m_deleting.contains(m_attributeKey))
        return;
    QZNotesModel &note = m_store.notes()[index];
    if (note.Status() == QLatin1String("1"))
        note.setStatus(QStringLiteral("0"));
    note.setDate(m_rightDate);
    note.setTitle(titleForNote());
    note.setCont(m_editorText);
    m_store.save(note);
}

void QZInvestmentNotesLogic::synchronousChangeData()
{
    const int index = currentIndex();
    if (index < 0 || m_deleting.contains(m_attributeKey))
        return;
    QZNotesModel &note = m_store.notes()[index];
    note.setTitle(titleForNote());
    note.setCont(m_editorText);
    // Keys no longer in the text go; the rest stay joined by single "^".
    QStringList kept;
    // Keys "600000^^000001" with a text that mentions just 000001 become "000001": empty parts are
    // skipped and 600000 is dropped.
    for (const QString &key : note.Keys().split(u'^', Qt::SkipEmptyParts))
        if (m_editorText.contains(key))
            kept.append(key);
    note.setKeys(kept.join(u'^'));
    note.setDate(m_rightDate);
    if (note.Status() == QLatin1String("1")) {
        Q_EMIT listReloaded();
        return;
    }
    m_store.save(note);
}

void QZInvestmentNotesLogic::saveInvestmentNotes()
{
    if (m_timer && m_timer->isValid()) {
        // Further typing pushes the running timer back, so a burst of edits ends in one save,
        // kAutosaveDelayMs after the last of them.
        m_timer->setFireDate(QZClock::shared()->currentMSecsSinceEpoch() + kAutosaveDelayMs);
        return;
    }
    QPointer<QZInvestmentNotesLogic> self(this);
    m_timer = QZScheduler::shared()->scheduleTimer(kAutosaveDelayMs, false, [self] {
        if (self)
            self->synchronousChangeData();
    });
}

bool QZInvestmentNotesLogic::autosavePending() const
{
    return m_timer && m_timer->isValid();
}

void QZInvestmentNotesLogic::saveNowIfPending()
{
    if (!autosavePending())
        return;
    // Cancelled first, so the timer does not save the same edit a second time.
    cancelAutosave();
    synchronousChangeData();
}

// Drops the timer without saving. Callers that want to keep the edit save right after this call;
// the delete paths let it go.
void QZInvestmentNotesLogic::cancelAutosave()
{
    if (m_timer)
        m_timer->invalidate();
    m_timer.reset();
}
