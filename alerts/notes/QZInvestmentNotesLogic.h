#pragma once

#include "alerts/notes/QZNotesStore.h"

#include <QDate>
#include <QObject>
#include <QSet>
#include <QString>

#include <functional>
#include <memory>

class QZScheduledTimer;
class QZSocketManager;

// The notes pane without its widgets: the current note, switching, new and
// delete, the title filter, the sort by date, the date picked in the
// calendar and the two save paths (2 s after the last change, or at once).
// The pane shows what the signals report and forwards the user's actions.
// Main thread only.
class QZInvestmentNotesLogic : public QObject
{
    Q_OBJECT

public:
    static constexpr qint64 kAutosaveDelayMs = 2000;
    // How long a sign-out or quit waits for the answers to the saves out.
    static constexpr qint64 kExitSaveWaitMs = 1500;
    static constexpr quint64 kFilterMaxCount = 100;
    static const QString kUntitled;      // "新建笔记"
    static const QString kTitlePrompt;   // "点击修改标题"
    static const QString kRemoveKey;     // "QZNotesRemoveKey"

    // What the delete prompt returns.
    struct PromptAnswer
    {
        bool confirmed = false;
        bool suppress = false; // "不再提示" ticked
    };

    explicit QZInvestmentNotesLogic(std::function<QObject *()> owner, QZSocketManager *sockets = nullptr,
                                    QObject *parent = nullptr);
    ~QZInvestmentNotesLogic() override;

    QZNotesStore &store() { return m_store; }
    const QList<QZNotesModel> &notes() const { return m_store.notes(); }

    // The delete prompt ("删除笔记"); unset, deleting confirms at once.
    void setPrompt(std::function<PromptAnswer()> prompt) { m_prompt = std::move(prompt); }

    // ---- from the pane --------------------------------------------------
    void refreshData() { m_store.refreshData(); }
    void scrolledToEnd() { m_store.loadNextPage(); }
    // The list's selection moved to row (after a click or by the pane).
    void selectionChanged(int row);
    // A click on a row, after the selection moved; may discard a blank note.
    void clickedRow(int row);
    void createNote();
    void removeCurrentNote();
    void setFilterText(const QString &text);
    void editorTextChanged(const QString &text);
    void titleChanged(const QString &text);
    void datePicked(const QDate &day);
    // The day the calendar opens on: rightDate read with "/" or "-".
    QDate calendarDate() const { return readNoteDate(m_rightDate); }

    // ---- what the pane shows --------------------------------------------
    int selectRow() const { return m_selectRow; }
    const QString &attributeKey() const { return m_attributeKey; }
    const QString &filterText() const { return m_filterText; }
    const QString &titleText() const { return m_titleText; }
    const QString &editorText() const { return m_editorText; }
    const QString &rightDate() const { return m_rightDate; }
    bool editorTipShown() const { return m_tipShown; }
    bool isEmpty() const { return notes().isEmpty(); }
    QString countText() const;
    // The current note's links ("" without one).
    QString currentKeys() const;
    void setCurrentKeys(const QString &keys);
    // The current note in notes(), or -1.
    int currentIndex() const;

    // Saves now: the editor's title, date and text into the current note
    // and out (request 137). Only when the editor holds text.
    void synchronousPreData();
    // The autosave step: the note gets the editor's state; sent unless blank.
    void synchronousChangeData();
    void saveInvestmentNotes();
    bool autosavePending() const;
    // An edit still waiting for its autosave goes out now: the pane is going.
    void saveNowIfPending();

    // Dates in "yyyy/MM/dd" or "yyyy-MM-dd"; invalid otherwise.
    static QDate readNoteDate(const QString &text);
    // Newest first, stable; a note whose date does not read stays where it
    // is and no note passes it.
    static void dataSort(QList<QZNotesModel> &notes);

Q_SIGNALS:
    // The list's rows changed: reload it.
    void listReloaded();
    // The list's selection should move to row (the pane selects it).
    void rowSelected(int row);
    // Title, date, text or tip of the editor changed.
    void editorChanged();
    // The "修改笔记" / "删除笔记" alert with the failure text.
    void alertRequested(const QString &message, const QString &informative);

private:
    void onLoaded(bool first);
    void onRemoveSucceeded(const QString &guid);
    void selectRowFillDate(int row);
    void selectRowIndex(int row);
    void addNewData();
    void removeLocally(int index);
    void cancelAutosave();
    QString titleForNote() const;
    // The loaded notes the filter text matches.
    QList<QZNotesModel> filteredNotes() const;

    QZNotesStore m_store;
    std::function<PromptAnswer()> m_prompt;
    std::shared_ptr<QZScheduledTimer> m_timer;
    int m_selectRow = -1;
    QString m_attributeKey;
    // Deletes sent and not yet answered: such a note is no longer saved.
    QSet<QString> m_deleting;
    QString m_filterText;
    QString m_titleText;
    QString m_editorText;
    QString m_rightDate;
    bool m_tipShown = true;
};
