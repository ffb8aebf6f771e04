#pragma once

#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

#include "MemberDataMessages.pb.h"
class PBRequest;
class PBResponse;
class SandboxBroker;
class SandboxMembers;

// The members' chart drawings on the quote server, kept per member and per
// security, data type and chart type (klineType) while the broker runs:
// - request 87 answers the stored list, with ids (MemberQueryKlineDrawResponse);
// - request 90 replaces the stored list of its key with the list sent (the
//   client sends its whole list) and gives each drawing with id 0 a new id;
// - request 89 removes the drawings with the ids sent, under any key.
// The query's indexType (0) differs from the stored drawings' (1), so the
// store does not key on it. Unknown sessions are refused with 10006, a
// request that does not read with 10400.
// A child of its broker; main thread only.
class SandboxKlineDraws : public QObject
{
    Q_OBJECT

public:
    static constexpr qint32 kQueryRequest = 87;
    static constexpr qint32 kDeleteRequest = 89;
    static constexpr qint32 kSaveRequest = 90;
    static constexpr int kQueryResponse = 64;
    static constexpr int kBoolResponse = 56;

    static SandboxKlineDraws *install(SandboxBroker *broker, SandboxMembers *members);
    static SandboxKlineDraws *of(const SandboxBroker *broker);

    // The stored drawings of a member's chart, in the order saved.
    QList<KlineDraw> draws(const QString &qzNo, const QString &stockCode, const QString &dataType,
                           qint32 klineType) const;
    // Test switch: saves and deletes answer success NO and change nothing.
    void setRefusesChanges(bool refuse) { m_refuse = refuse; }

private:
    SandboxKlineDraws(SandboxBroker *broker, SandboxMembers *members);
    void answerQuery(const PBRequest &request, PBResponse *response);
    void answerSave(const PBRequest &request, PBResponse *response);
    void answerDelete(const PBRequest &request, PBResponse *response);
    static QString keyOf(const QString &qzNo, const QString &stockCode, const QString &dataType, qint32 klineType);

    QPointer<SandboxMembers> m_members;
    QHash<QString, QList<KlineDraw>> m_draws; // member, security, data type, chart -> drawings
    qint64 m_nextId = 1;
    bool m_refuse = false;
};
