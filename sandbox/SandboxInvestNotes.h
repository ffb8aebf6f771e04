#pragma once

#include <QHash>
#include <QList>
#include <QObject>
#include <QPair>
#include <QPointer>
#include <QString>

class PBRequest;
class PBResponse;
class SandboxBroker;
class SandboxMembers;

// The members' investment notes, member attributes of type 2, kept per
// member for the broker's life:
// - request 121 answers a page (offset, limit) of the stored values in
//   insertion order as a MemberCustomizedAttributeListResponse (type 107);
// - request 137 sets a value by key (a new key goes last), refused with
//   success NO and a message when the member's notes would no longer go in
//   one list answer;
// - request 122 deletes by key; both answer a CommonBoolResponse.
// Other attribute types are refused with 10400, unknown sessions with 10006.
// QZ80000001 starts with a few Chinese notes, QZ80000002 with 250.
// A child of its broker; main thread only.
class SandboxInvestNotes : public QObject
{
    Q_OBJECT

public:
    static constexpr qint32 kListRequest = 121;
    static constexpr qint32 kDeleteRequest = 122;
    static constexpr qint32 kSetRequest = 137;
    static constexpr int kListResponse = 107;
    static constexpr int kBoolResponse = 56;
    static constexpr int kNotesType = 2;

    static SandboxInvestNotes *install(SandboxBroker *broker, SandboxMembers *members);
    static SandboxInvestNotes *of(const SandboxBroker *broker);

    // Key and stored value, in insertion order.
    using Entries = QList<QPair<QString, QString>>;
    Entries notes(const QString &qzNo) const;
    void setNotes(const QString &qzNo, const Entries &entries) { m_notes.insert(qzNo, entries); }
    // Test switch: sets and deletes answer success NO, with a reason, and
    // change nothing.
    void setRefusesChanges(bool refuse) { m_refuse = refuse; }

    // The demo notes of a member ("" when it has none).
    static Entries demoNotes(const QString &qzNo);

private:
    SandboxInvestNotes(SandboxBroker *broker, SandboxMembers *members);
    void answerList(const PBRequest &request, PBResponse *response);
    void answerSet(const PBRequest &request, PBResponse *response);
    void answerDelete(const PBRequest &request, PBResponse *response);
    Entries &entriesOf(const QString &qzNo);
    // A set or delete: the member, the message and its type checked, then
    // apply unless refusing, answered with a CommonBoolResponse of whether
    // apply took the change.
    template <class Asked, class Change>
    void change(const PBRequest &request, PBResponse *response, Asked *asked, Change apply);

    QPointer<SandboxMembers> m_members;
    QHash<QString, Entries> m_notes; // qzNo -> notes, once touched
    bool m_refuse = false;
};
