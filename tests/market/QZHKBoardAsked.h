/*
 * Turns the quote requests that a SandboxBroker has recorded into plain strings and JSON arrays
 * that tests can compare directly. Both functions walk the records in the order the broker returns
 * them, unpack each protobuf payload and add one entry per record.
 */
#pragma once

// What the sandbox was asked by the Hong Kong board requests (10024, 49,
// 50, 43, 10032): their sort, page and list type, in order; and the code
// windows of the quote requests (66).

#include "sandbox/SandboxBroker.h"
#include "sandbox/SandboxHKBoards.h"
#include "sandbox/SandboxRequestRecord.h"

#include "MarketListMessages.pb.h"
#include "PBEnvelope.pb.h"
#include "QuoteSnapshotMessages.pb.h"

#include <QJsonArray>
#include <QJsonDocument>

#include <QList>
#include <QString>

struct QZHKBoardAsked
{
    QString key, order, offset, limit, listType;
};

// The number both selects the records and decides which message class unpacks them; one outside
// the four named constants is read as HqPublicQuerySecurityConnRequest. UnpackTo leaves the
// message at its defaults if the payload holds another type, so such a record still gives an
// entry, with empty strings.
inline QList<QZHKBoardAsked> hkBoardRequestsAsked(const SandboxBroker &broker, qint32 number)
{
    QList<QZHKBoardAsked> out;
    for (const SandboxRequestRecord &r : broker.requests(SandboxChannel::Quote, number)) {
        QZHKBoardAsked a;
        const auto &any = r.envelope->payload();
        // Generic because the message classes share accessor names but no base that declares them.
        // It replaces the whole of a, so listType has to be filled in after read.
        const auto read = [&a](const auto &m) {
            a = {QString::fromStdString(m.key()), QString::fromStdString(m.order()),
                 QString::fromStdString(m.offset()), QString::fromStdString(m.limit()), QString()};
        };
        if (number == SandboxHKBoards::kAllListRequest) {
            HqPublicQueryAllListRequest m;
            any.UnpackTo(&m);
            read(m);
            a.listType = QString::fromStdString(m.listtype());
        } else if (number == SandboxHKBoards::kMainBoardRequest) {
            HqPublicQueryMainListRequest m;
            any.UnpackTo(&m);
            read(m);
        } else if (number == SandboxHKBoards::kGemRequest) {
            HqPublicQueryGemListRequest m;
            any.UnpackTo(&m);
            read(m);
        } else if (number == SandboxHKBoards::kEtfRequest) {
            HqPublicQueryHKETFBlockRequest m;
            any.UnpackTo(&m);
            read(m);
        } else {
            HqPublicQuerySecurityConnRequest m;
            any.UnpackTo(&m);
            read(m);
        }
        out.append(a);
    }
    return out;
}

inline QList<QJsonArray> hkDetailWindowsAsked(const SandboxBroker &broker)
{
    QList<QJsonArray> out;
    for (const SandboxRequestRecord &r : broker.requests(SandboxChannel::Quote, SandboxHKBoards::kDetailRequest)) {
        HqRealTimeQueryDetailRequest m;
        r.envelope->payload().UnpackTo(&m);
        // Text that isn't a JSON array gives an empty window, which keeps windows and requests in
        // step.
        out.append(QJsonDocument::fromJson(QByteArray::fromStdString(m.securitycodes())).array());
    }
    return out;
}
