/*
 * Keeps each member's notes as an ordered list of key and value and answers the requests that page
 * through, set and delete them. Sets and deletes both go through change, which checks the session
 * and the message before it runs the edit on the member's stored list. A member starts from demo
 * notes, which are copied into m_notes only when an edit first reaches them; reading alone stores
 * nothing. The map is also handed to the broker's store when there is one, and each handled
 * request touches that store afterwards.
 */
#include "sandbox/SandboxInvestNotes.h"

#include "protocol/wire/QZFrameCodec.h"
#include "protocol/wire/QZFrameHeader.h"
#include "sandbox/SandboxBroker.h"
#include "sandbox/SandboxLog.h"
#include "sandbox/SandboxMembers.h"
#include "sandbox/SandboxStore.h"

#include "ConnectionAndPushMessages.pb.h"
#include "MemberDataMessages.pb.h"
#include "PBEnvelope.pb.h"

#include <QDate>

namespace {

constexpr const char *kSandboxNotesKind = "investNotes";

void sandboxNotesBadType(PBResponse *response)
{
    response->set_responsecode(SandboxBroker::kCodeBadParameters);
    response->set_responsemsg(QStringLiteral("参数错误").toStdString());
}

// A stored value as the client writes it; text is hex of its UTF-8 bytes.
QString sandboxNoteValue(const QString &guid, const QString &title, const QString &date,
                         const QString &text, const QString &keys)
{
    // The hex keeps quotes and line breaks of the text out of the JSON: "AB" becomes 4142. Title,
    // date and keys go in as they are, so callers must pass text that needs no JSON escaping. All
    // five values are filled in one pass, so a "%2" inside a title is not taken for a placeholder.
    return QStringLiteral("{\"Guid\":\"%1\",\"Status\":0,\"Title\":\"%2\",\"Date\":\"%3\",\"Cont\":\"%4\",\"Keys\":\"%5\"}")
        .arg(guid, title, date, QString::fromLatin1(text.toUtf8().toHex().toUpper()), keys);
}

// Whether the list answer holding every one of the entries still goes in one
// frame, as the connection deflates it, with room for the list request's own
// id beside it.
bool sandboxNotesFitOneAnswer(const SandboxInvestNotes::Entries &entries)
{
    // The limit applies to the deflated size, so how much text fits depends on how well it
    // compresses. A failed deflate counts as not fitting, and the edit is then refused.
    constexpr qsizetype kHeadroom = 1024;
    MemberCustomizedAttributeListResponse list;
    for (const auto &entry : entries)
        list.add_data(entry.second.toStdString());
    PBResponse response;
    response.set_requestmsgtype(static_cast<RequestMsgType>(SandboxInvestNotes::kListRequest));
    SandboxBroker::answerOk(&response, SandboxInvestNotes::kListResponse, &list);
    const std::string plain = response.SerializeAsString();
    const std::optional<QByteArray> body =
        QZFrameCodec::zlibDeflate(QByteArrayView(plain.data(), qsizetype(plain.size())));
    return body && body->size() <= qsizetype(QZFrameHeader::kMaxBodyLength) - kHeadroom;
}

} // namespace

SandboxInvestNotes::SandboxInvestNotes(SandboxBroker *broker, SandboxMembers *members)
    : QObject(broker), m_members(members)
{
}

SandboxInvestNotes *SandboxInvestNotes::install(SandboxBroker *broker, SandboxMembers *members)
{
    if (!broker)
        return nullptr;
    if (SandboxInvestNotes *notes = of(broker))
        return notes;
    auto *notes = new SandboxInvestNotes(broker, members);
    // The store gets a pointer to m_notes itself, so the map must stay a member of this object and
    // not be replaced by a copy elsewhere.
    if (SandboxStore *store = SandboxStore::of(broker))
        store->keep(QLatin1String(kSandboxNotesKind), notes, &notes->m_notes);
    // The broker holds these handlers, so each checks that the object still exists before calling
    // the member function. The store is touched after the answer, when an edit is already in
    // m_notes, and under the same kind that keep was given.
    const QPointer<SandboxInvestNotes> held(notes);
    const auto on = [held](auto answer) {
        return [held, answer](SandboxConnection &, const PBRequest &r, PBResponse *a) {
            if (!held)
                return;
            (held.data()->*answer)(r, a);
            SandboxStore::touchOf(held, QLatin1String(kSandboxNotesKind));
        };
    };
    broker->setRequestHandler(SandboxChannel::Platform, kListRequest, on(&SandboxInvestNotes::answerList));
    broker->setRequestHandler(SandboxChannel::Platform, kSetRequest, on(&SandboxInvestNotes::answerSet));
    broker->setRequestHandler(SandboxChannel::Platform, kDeleteRequest, on(&SandboxInvestNotes::answerDelete));
    return notes;
}

SandboxInvestNotes *SandboxInvestNotes::of(const SandboxBroker *broker)
{
    return broker ? broker->findChild<SandboxInvestNotes *>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
}

SandboxInvestNotes::Entries SandboxInvestNotes::demoNotes(const QString &qzNo)
{
    Entries entries;
    if (qzNo == QLatin1String("QZ80000001")) {
        entries.append(
            {QStringLiteral("6F1C2A10-0000-4000-8000-000000000001"),
             sandboxNoteValue(QStringLiteral("6F1C2A10-0000-4000-8000-000000000001"),
                              QStringLiteral("腾讯季度业绩"), QStringLiteral("2024/01/02"),
                              QStringLiteral("$腾讯控股(00700.HK)$ 游戏收入回暖，广告业务稳健。"),
                              QStringLiteral("$腾讯控股(00700.HK)$"))});
        entries.append({QStringLiteral("6F1C2A10-0000-4000-8000-000000000002"),
                        sandboxNoteValue(QStringLiteral("6F1C2A10-0000-4000-8000-000000000002"),
                                         QStringLiteral("港股策略"), QStringLiteral("2023/12/28"),
                                         QStringLiteral("年底前控制仓位，关注南向资金流向。"), QString())});
        // This date is written with dashes, unlike the other demo notes, so the list holds both
        // forms.
        entries.append({QStringLiteral("6F1C2A10-0000-4000-8000-000000000003"),
                        sandboxNoteValue(QStringLiteral("6F1C2A10-0000-4000-8000-000000000003"),
                                         QStringLiteral("美股观察"), QStringLiteral("2023-12-30"),
                                         QStringLiteral("科技股估值偏高，等待回调。"), QString())});
    } else if (qzNo == QLatin1String("QZ80000002")) {
        const QDate first(2023, 1, 1);
        // The guid counts from 0 and the title from 1: the first note ends in twelve zeros and is
        // 第1篇笔记, the last has i = 249, is 第250篇笔记 and is dated 2023/09/07.
        for (int i = 0; i < 250; ++i) {
            const QString guid = QStringLiteral("7A2B3C40-0000-4000-8000-%1").arg(i, 12, 10, QLatin1Char('0'));
            entries.append({guid, sandboxNoteValue(guid, QStringLiteral("第%1篇笔记").arg(i + 1),
                                                   first.addDays(i).toString(QStringLiteral("yyyy/MM/dd")),
                                                   QStringLiteral("第%1篇投资笔记的内容。").arg(i + 1),
                                                   QString())});
        }
    }
    return entries;
}

SandboxInvestNotes::Entries SandboxInvestNotes::notes(const QString &qzNo) const
{
    // Presence in the map decides, not whether the list is empty: a member who deleted every note
    // has an empty list stored and does not get the demo notes back.
    const auto found = m_notes.constFind(qzNo);
    return found != m_notes.constEnd() ? found.value() : demoNotes(qzNo);
}

SandboxInvestNotes::Entries &SandboxInvestNotes::entriesOf(const QString &qzNo)
{
    // The demo notes are stored before the edit, so that setting one note keeps the others. The
    // reference points into the hash and must not be held across another insertion.
    auto found = m_notes.find(qzNo);
    if (found == m_notes.end())
        found = m_notes.insert(qzNo, demoNotes(qzNo));
    return found.value();
}

void SandboxInvestNotes::answerList(const PBRequest &request, PBResponse *response)
{
    const std::optional<SandboxMember> member = SandboxMembers::sessionMember(m_members, request, response);
    if (!member)
        return;
    MemberCustomizedAttributeBatchGetRequest asked;
    bool offsetOk = false;
    bool limitOk = false;
    int offset = 0;
    int limit = 0;
    // Offset and limit arrive as text. If the message does not unpack, both flags stay false and
    // the request is refused below with the other bad parameters.
    if (request.payload().UnpackTo(&asked)) {
        offset = QString::fromStdString(asked.offset()).toInt(&offsetOk);
        limit = QString::fromStdString(asked.limit()).toInt(&limitOk);
    }
    if (asked.attributetype() != kNotesType || !offsetOk || !limitOk || offset < 0 || limit < 0) {
        sandboxNotesBadType(response);
        return;
    }
    const Entries entries = notes(member->qzNo);
    MemberCustomizedAttributeListResponse answer;
    // An offset past the end, or a limit of 0, gives a successful empty page. With 250 notes,
    // offset 240 and limit 20 return the ten at 240 to 249. The sum is taken as qsizetype because
    // two large int values could overflow.
    for (qsizetype i = offset; i < entries.size() && i < qsizetype(offset) + limit; ++i)
        answer.add_data(entries.at(i).second.toStdString());
    SandboxBroker::answerOk(response, kListResponse, &answer);
}

void SandboxInvestNotes::answerSet(const PBRequest &request, PBResponse *response)
{
    MemberCustomizedAttributeSetRequest asked;
    change(request, response, &asked, [&](Entries &entries, const QString &qzNo) {
        const QString key = QString::fromStdString(asked.attributekey());
        const QString value = QString::fromStdString(asked.attributevalue());
        // The edit is tried on a copy, so a refusal leaves the stored notes untouched. An existing
        // key is replaced where it stands and keeps its place in the paging.
        Entries changed = entries;
        auto it = std::find_if(changed.begin(), changed.end(),
                               [&](const auto &e) { return e.first == key; });
        if (it != changed.end())
            it->second = value;
        else
            changed.append({key, value});
        // Every page of the list is answered from these: a note that takes
        // them past one answer's frame would leave the member no list at all.
        if (!sandboxNotesFitOneAnswer(changed)) {
            qCInfo(lcSandbox).noquote() << "note" << key << "refused for" << qzNo << "as too long";
            return false;
        }
        entries = std::move(changed);
        qCInfo(lcSandbox).noquote() << "note" << key << "saved for" << qzNo;
        return true;
    });
}

void SandboxInvestNotes::answerDelete(const PBRequest &request, PBResponse *response)
{
    MemberCustomizedAttributeDelRequest asked;
    change(request, response, &asked, [&](Entries &entries, const QString &) {
        const QString key = QString::fromStdString(asked.attributekey());
        // Deleting a key that is not there also answers success, so repeating a delete is harmless
        // to the client.
        entries.removeIf([&](const auto &e) { return e.first == key; });
        return true;
    });
}

template <class Asked, class Change>
void SandboxInvestNotes::change(const PBRequest &request, PBResponse *response, Asked *asked, Change apply)
{
    // The asked message belongs to the caller, whose lambda reads it by reference; it is filled
    // here, before apply runs. An empty key is refused, so no note can be stored under one.
    const std::optional<SandboxMember> member = SandboxMembers::sessionMember(m_members, request, response);
    if (!member)
        return;
    if (!request.payload().UnpackTo(asked) || asked->attributetype() != kNotesType || asked->attributekey().empty()) {
        sandboxNotesBadType(response);
        return;
    }
    CommonBoolResponse answer;
    // While m_refuse is set, the && stops before entriesOf, so neither the edit runs nor are demo
    // notes stored for the member.
    answer.set_success(!m_refuse && apply(entriesOf(member->qzNo), member->qzNo));
    SandboxBroker::answerOk(response, kBoolResponse, &answer);
    // A refused edit is still an OK answer, with success false and a reason for the user. The
    // second text fits because only answerSet's edit can return false, and only for length; an
    // edit failing for another reason would need its own text.
    if (!answer.success())
        response->set_responsemsg(
            (m_refuse ? QStringLiteral("笔记暂不能修改") : QStringLiteral("笔记内容过长，无法保存"))
                .toStdString());
}
