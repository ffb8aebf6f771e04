#pragma once

#include "ConnectionAndPushMessages.pb.h"
#include "QuoteSnapshotMessages.pb.h"

#include <QList>
#include <QString>

#include <functional>

class QObject;
class QZSocketManager;

// What the floating rows and the compact watchlist share about a simple
// snapshot of their rows: the codes asked for and the answer laid over them.
namespace qz {

using SnapshotRow = SimpleBysecurityCodesVO;

// The codes of `rows` as the snapshot request wants them, a JSON array of
// {"securityCode","dataType"} objects.
QString snapshotCodesJson(const QList<SnapshotRow> &rows);

// Lays every row of `answer` over the rows of the same code; a snapshot may
// leave the name out, and then the row keeps its own.
void mergeSnapshotRows(QList<SnapshotRow> &rows, const HqQuerySimpleBySecurityCodesResponse &answer);

// Asks the quote connection for the snapshot of `codes` (as snapshotCodesJson
// gives them) on the owner's "snapshot" channel; a refusal goes to `refused`.
void requestRowsSnapshot(QObject *owner, QZSocketManager *sockets, const QString &codes,
                         std::function<void(const HqQuerySimpleBySecurityCodesResponse &)> answered,
                         std::function<void(int code, const QString &message)> refused);

// Follows the rows' statistics pushes for the owner's life, the grey
// market's as well when `grey`.
void observeRowPushes(QObject *owner, bool grey, std::function<void(const StatisticsNotify &)> onPush);

} // namespace qz
