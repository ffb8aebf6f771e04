#pragma once

#include "session/records/QZNotesModel.h"

#include <QList>
#include <QObject>
#include <QString>

#include <functional>

class QZSocketManager;

// The member's investment notes as the server keeps them: the two lists of
// the notes pane, the loading state and the three platform requests (121
// load, 137 save, 122 delete). Answers change the lists and are reported by
// the signals; the pane's logic decides what the user sees. Main thread only.
class QZNotesStore : public QObject
{
    Q_OBJECT

public:
    static constexpr int kPageSize = 100;
    static constexpr int kAttributeType = 2;

    // owner gives the object requests are registered with (the screen's
    // scope); sockets null means the program's manager.
    explicit QZNotesStore(std::function<QObject *()> owner, QZSocketManager *sockets = nullptr,
                          QObject *parent = nullptr);

    // Every loaded note, in answer order; the title filter searches these.
    QList<QZNotesModel> &allNotes() { return m_allNotes; }
    const QList<QZNotesModel> &allNotes() const { return m_allNotes; }
    // The notes shown: all or the filter's result, plus a new blank note.
    QList<QZNotesModel> &notes() { return m_notes; }
    const QList<QZNotesModel> &notes() const { return m_notes; }

    // The first load, once the platform connection is up; later calls do
    // nothing.
    void refreshData();
    // The list was scrolled to its end: the next page when one may follow.
    void loadNextPage();
    // Starts again from offset 0; the answer replaces both lists.
    void reload();
    void save(const QZNotesModel &note);
    void remove(const QString &guid);
    // The member is signing out or quitting: answers reload nothing, and a
    // save that fails says so only in the log (no window holds the leave).
    void setLeaving() { m_leaving = true; }
    // Runs the loop, without user input, until every save sent is answered
    // or the time is up; whether none is left unanswered.
    bool waitForSaves(int timeoutMs);

    // Whether answers add to the shown list (false while a filter is typed).
    void setShowsLoadedNotes(std::function<bool()> shows) { m_showsLoaded = std::move(shows); }
    // The next successful save skips its reload.
    void setSynData(bool on) { m_synData = on; }
    bool synData() const { return m_synData; }
    int offSet() const { return m_offSet; }
    bool isRefresh() const { return m_isRefresh; }
    bool isFirReq() const { return m_isFirReq; }

Q_SIGNALS:
    // The lists changed by a load answer; firstAnswer for the very first.
    void loaded(bool firstAnswer);
    // A save was refused, never sent or never answered; the text says why.
    void saveFailed(const QString &text);
    // The server deleted the note with this Guid (still in notes()).
    void removeSucceeded(const QString &guid);
    void removeFailed(const QString &guid, const QString &text);

private:
    void requestPage(int offset);
    void onPage(const QStringList &values, int offset);
    void saveSettled();

    std::function<QObject *()> m_owner;
    QZSocketManager *m_sockets;
    std::function<bool()> m_showsLoaded;
    QList<QZNotesModel> m_allNotes;
    QList<QZNotesModel> m_notes;
    int m_offSet = 0;
    bool m_isRefresh = false;
    bool m_isFirReq = false;
    bool m_synData = false;
    bool m_leaving = false;
    int m_savesOut = 0;
    std::function<void()> m_savesSettled;
};
