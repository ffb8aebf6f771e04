/*
 * Builds the snapshot request for a list of rows, lays the answer over them and follows their
 * pushes. The caller owns the rows: it turns them into JSON, sends that, and merges the answer it
 * is given.
 */
#include "quote/floating/QZSnapshotRows.h"

#include "protocol/Push.h"
#include "protocol/Request.h"

#include <QStringList>

namespace qz {

// An empty list gives "[]". Both values go into one arg() call, so a percent sign in the first is
// not taken for a placeholder.
QString snapshotCodesJson(const QList<SnapshotRow> &rows)
{
    QStringList pieces;
    pieces.reserve(rows.size());
    for (const SnapshotRow &row : rows)
        pieces << QStringLiteral("{\"securityCode\":\"%1\",\"dataType\":\"%2\"}")
                      .arg(QString::fromStdString(row.securitycode()), QString::fromStdString(row.datatype()));
    return QStringLiteral("[%1]").arg(pieces.join(QLatin1Char(',')));
}

void mergeSnapshotRows(QList<SnapshotRow> &rows, const HqQuerySimpleBySecurityCodesResponse &answer)
{
    for (const SnapshotRow &fresh : answer.data())
        for (SnapshotRow &row : rows)
            if (row.securitycode() == fresh.securitycode()) {
                // The assignment replaces the whole row, so the name must be saved first. The loop
                // does not stop at a match: rows that share a code are all updated.
                const std::string name = row.name();
                row = fresh;
                if (row.name().empty())
                    row.set_name(name);
            }
}

void requestRowsSnapshot(QObject *owner, QZSocketManager *sockets, const QString &codes,
                         std::function<void(const HqQuerySimpleBySecurityCodesResponse &)> answered,
                         std::function<void(int code, const QString &message)> refused)
{
    HqRealTimeQuerySimplesRequest request;
    request.set_securitycodes(codes.toStdString());
    Request::Options options;
    options.channel = QStringLiteral("snapshot");
    options.sockets = sockets;
    options.onFailure = [refused = std::move(refused)](const RequestFailure &failure) {
        // Only a refusal is passed on; other kinds of failure end here without a call.
        if (failure.kind == RequestFailure::Kind::Refused && refused)
            refused(failure.code, failure.message);
    };
    Request::send<HqQuerySimpleBySecurityCodesResponse>(owner, Request::Connection::Quote,
                                                        HqRealTimeQuerySimplesRequestMsgType, &request,
                                                        std::move(answered), options);
}

void observeRowPushes(QObject *owner, bool grey, std::function<void(const StatisticsNotify &)> onPush)
{
    // The callback is passed without a move because the second observer may need it too.
    Push::observe<StatisticsNotify>(owner, StatisticsMsgType, onPush);
    if (grey)
        Push::observe<StatisticsNotify>(owner, StatisticsPreIpoMsgType, onPush);
}

} // namespace qz
