/*
 * Loads a member's notes in pages, saves and deletes them by request, and passes the outcomes on
 * by signal. refreshData, loadNextPage and reload meet in requestPage, whose answers onPage turns
 * into the two lists; m_offSet counts the values received and gives the start of the next page. A
 * save stays counted in m_savesOut until it is answered or fails, which waitForSaves relies on,
 * and a successful one normally ends in a reload.
 */
#include "alerts/notes/QZNotesStore.h"

#include "alerts/notes/QZNotesStoredForm.h"

#include "platform/QZScheduler.h"
#include "protocol/QZSocketManager.h"
#include "protocol/Request.h"

#include "ConnectionAndPushMessages.pb.h"
#include "MemberDataMessages.pb.h"
#include "PBEnvelope.pb.h"

#include <QLoggingCategory>
#include <QPointer>

Q_LOGGING_CATEGORY(lcNotesStore, "qz.notes")

namespace {

// Loads share this channel, and refreshData asks whether one is pending on it; saves and deletions
// name none.
const QString kNotesLoadChannel = QStringLiteral("load");

} // namespace

QZNotesStore::QZNotesStore(std::function<QObject *()> owner, QZSocketManager *sockets, QObject *parent)
    : QObject(parent), m_owner(std::move(owner)), m_sockets(sockets)
{
}

void QZNotesStore::refreshData()
{
    QZSocketManager *sockets = m_sockets ? m_sockets : QZSocketManager::shareSocketManager();
    // A first load still unanswered and no longer waiting was dropped with
    // its screen's scope (put away before the answer) or failed: it is asked
    // again, or the pane stayed empty for good.
    const bool firstLoadOut =
        m_isRefresh && (m_isFirReq || qz::Request::isPending(m_owner(), kNotesLoadChannel));
    if (m_offSet != 0 || firstLoadOut || !sockets || !sockets->ptInited())
        return;
    // Set only when a request goes out, so a call made before the connection is up can be
    // repeated.
    m_isRefresh = true;
    requestPage(0);
}

void QZNotesStore::loadNextPage()
{
    // A page that was not full was the last: at 130 nothing is asked, at 200 the page from 200 is.
    // If that one is empty, m_offSet stays at 200.
    if (m_offSet % kPageSize == 0)
        requestPage(m_offSet);
}

void QZNotesStore::reload()
{
    // The lists are left alone here; onPage clears them when the answer comes, so the old notes
    // stay available meanwhile.
    m_offSet = 0;
    requestPage(0);
}

void QZNotesStore::requestPage(int offset)
{
    MemberCustomizedAttributeBatchGetRequest request;
    request.set_attributetype(kAttributeType);
    request.set_offset(std::to_string(offset));
    request.set_limit(std::to_string(kPageSize));
    // One channel: a page answer arriving after a full reload started is
    // superseded and cannot wipe the lists.
    // The requests belong to the owner's screen, which can outlive the store:
    // a late answer or a cut connection must not reach a store that is gone.
    const QPointer<QZNotesStore> self(this);
    qz::Request::send<MemberCustomizedAttributeListResponse>(
        m_owner(), qz::Request::Connection::Platform, MemberCustomizedAttributeBatchGetRequestMsgType,
        &request,
        [self](const MemberCustomizedAttributeListResponse &answer, const QVariant &context) {
            if (!self)
                return;
            QStringList values;
            values.reserve(answer.data_size());
            for (const std::string &value : answer.data())
                values.append(QString::fromStdString(value));
            self->onPage(values, context.toInt());
        },
        {.onFailure =
             [](const qz::RequestFailure &failure) {
                 qCWarning(lcNotesStore).noquote()
                     << QStringLiteral("投资笔记拉取失败--%1,%2").arg(failure.code).arg(failure.message);
             },
         .channel = kNotesLoadChannel,
         .context = offset,
         .sockets = m_sockets});
}

void QZNotesStore::onPage(const QStringList &values, int offset)
{
    // This offset is the one the request carried as its context, not m_offSet, which may have
    // moved since.
    if (offset == 0) {
        m_offSet = 0;
        m_allNotes.clear();
        m_notes.clear();
    }
    const bool shows = !m_showsLoaded || m_showsLoaded();
    for (const QString &value : values) {
        std::optional<QZNotesModel> note = QZNotesStoredForm::read(value);
        if (!note)
            continue;
        if (shows)
            m_notes.append(*note);
        m_allNotes.append(*note);
    }
    // Counts values, not notes, because the server's offset covers unreadable ones too: 100 values
    // with 2 unreadable add 98 notes but move m_offSet by 100, so the next page can still be asked
    // for.
    m_offSet += int(values.size());
    const bool first = !m_isFirReq;
    m_isFirReq = true;
    Q_EMIT loaded(first);
}

void QZNotesStore::save(const QZNotesModel &note)
{
    MemberCustomizedAttributeSetRequest request;
    request.set_attributetype(kAttributeType);
    request.set_attributekey(note.Guid().toStdString());
    request.set_attributevalue(QZNotesStoredForm::write(note).toStdString());
    const QPointer<QZNotesStore> self(this);
    // Counted before sending, so a failure reported from within send() would still find its save
    // in the count.
    ++m_savesOut;
    qz::Request::send<CommonBoolResponse>(
        m_owner(), qz::Request::Connection::Platform, MemberCustomizedAttributeSetRequestMsgType,
        &request,
        [self](const CommonBoolResponse &answer) {
            if (!self)
                return;
            // Settled before any signal or reload, and for a refused save too, so the count does
            // not depend on the outcome.
            self->saveSettled();
            if (!answer.success()) {
                const QString reason = qz::Request::answerMessage();
                qCWarning(lcNotesStore).noquote()
                    << QStringLiteral("投资笔记修改失败--0,") + reason;
                if (!self->m_leaving)
                    Q_EMIT self->saveFailed(reason);
                return;
            }
            // One successful save uses the flag up; a refused or failed one leaves it set.
            if (self->m_synData) {
                self->m_synData = false;
                return;
            }
            if (!self->m_leaving)
                self->reload();
        },
        {.onFailure =
             [self](const qz::RequestFailure &failure) {
                 qCWarning(lcNotesStore).noquote()
                     << QStringLiteral("投资笔记修改失败--%1,%2").arg(failure.code).arg(failure.message);
                 if (!self)
                     return;
                 self->saveSettled();
                 // Unsent or unanswered edits would be lost on quit without a word.
                 if (!self->m_leaving)
                     Q_EMIT self->saveFailed(failure.shownText());
             },
         .sockets = m_sockets});
}

void QZNotesStore::saveSettled()
{
    if (--m_savesOut == 0 && m_savesSettled)
        m_savesSettled();
}

bool QZNotesStore::waitForSaves(int timeoutMs)
{
    if (m_savesOut == 0)
        return true;
    QZScheduler::waitUntilSettled(m_savesSettled, timeoutMs);
    // The count decides the result, not the wait: with two saves out and one answered in time this
    // gives false.
    return m_savesOut == 0;
}

// The lists are not touched; the receiver of removeSucceeded has to drop the note. Deletions are
// not counted in m_savesOut, so waitForSaves does not wait for them.
void QZNotesStore::remove(const QString &guid)
{
    MemberCustomizedAttributeDelRequest request;
    request.set_attributetype(kAttributeType);
    request.set_attributekey(guid.toStdString());
    const QPointer<QZNotesStore> self(this);
    // The failure handler gets no context and therefore captures the guid, while the answer
    // handler reads it back from the context.
    qz::Request::send<CommonBoolResponse>(
        m_owner(), qz::Request::Connection::Platform, MemberCustomizedAttributeDelRequestMsgType,
        &request,
        [self](const CommonBoolResponse &answer, const QVariant &context) {
            if (!self)
                return;
            if (!answer.success()) {
                const QString reason = qz::Request::answerMessage();
                qCWarning(lcNotesStore).noquote()
                    << QStringLiteral("投资笔记删除失败--0,") + reason;
                Q_EMIT self->removeFailed(context.toString(), reason);
                return;
            }
            // The note the request was for, whichever is current now.
            Q_EMIT self->removeSucceeded(context.toString());
        },
        {.onFailure =
             [self, guid](const qz::RequestFailure &failure) {
                 qCWarning(lcNotesStore).noquote()
                     << QStringLiteral("投资笔记删除失败--%1,%2").arg(failure.code).arg(failure.message);
                 if (self)
                     Q_EMIT self->removeFailed(guid, failure.shownText());
             },
         .context = guid,
         .sockets = m_sockets});
}
