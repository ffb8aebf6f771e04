#include "market/list/QZListRecordRows.h"

#include "market/hk/QZRecordRow.h"
#include "protocol/Request.h"

#include "PBEnvelope.pb.h"

#include "QuoteSnapshotMessages.pb.h"

#include <QHash>
#include <QLoggingCategory>
#include <QStringList>

#include <vector>

QZMraketSocketModel QZListRecordRows::rowFromRecord(const HqDetailBySecurityCodesVO &record)
{
    // The record's upper-case names stand for the row's fields.
    static const std::vector<QZRecordRow::FieldKey> keys =
        QZRecordRow::fieldKeys(HqDetailBySecurityCodesVO::descriptor(), [](const std::string &name) {
            return name == "PE" ? "pe" : name == "PB" ? "pb" : name == "peTTM" ? "peTtm" : name.c_str();
        });
    return QZRecordRow::row(record, keys);
}

QString QZListRecordRows::detailCodesJson(const QList<QZMarketListBlinkModel> &rows)
{
    QStringList objects;
    objects.reserve(rows.size());
    for (const auto &row : rows)
        objects.append(QStringLiteral("{\"securityCode\":\"%1\",\"dataType\":\"%2\"}").arg(row.securityCode(), row.dataType));
    return QLatin1Char('[') + objects.join(QLatin1Char(',')) + QLatin1Char(']');
}

bool QZListRecordRows::mergeDetail(QList<QZMarketListBlinkModel> &rows, const HqDetailBySecurityCodesResponse &answer,
                                   const std::function<QZMarketListBlinkModel(const QZMraketSocketModel &)> &makeRow,
                                   const QLoggingCategory *log)
{
    if (rows.isEmpty())
        return false;
    // One pass over the rows with the answer's codes at hand.
    QHash<QString, QZMraketSocketModel> fresh;
    fresh.reserve(answer.data_size());
    for (const HqDetailBySecurityCodesVO &record : answer.data()) {
        QZMraketSocketModel row = rowFromRecord(record);
        if (log && (row.name.isEmpty() || row.dataType.isEmpty()))
            qCInfo(*log, "name===%s,securityCode===%s,dataType===%s,highAndLow===:%s", qPrintable(row.name),
                   qPrintable(row.securityCode()), qPrintable(row.dataType), qPrintable(row.highAndLow));
        const QString code = row.securityCode();
        fresh.insert(code, std::move(row));
    }
    for (auto &row : rows) {
        const auto found = fresh.constFind(row.securityCode());
        if (found == fresh.constEnd())
            continue;
        QZMarketListBlinkModel replaced = makeRow(*found);
        replaced.warningSign = row.warningSign;
        row = std::move(replaced);
    }
    return true;
}

void QZListRecordRows::requestDetail(QZBaseMarketListLogic &list, const QList<QZMarketListBlinkModel> &rows,
                                     const QVariant &context,
                                     std::function<void(const HqDetailBySecurityCodesResponse &, const QVariant &)> onAnswer)
{
    HqRealTimeQueryDetailRequest request;
    request.set_securitycodes(detailCodesJson(rows).toStdString());
    qz::Request::Options options;
    options.channel = QStringLiteral("refresh");
    options.sockets = list.quoteSockets();
    options.context = context;
    qz::Request::send<HqDetailBySecurityCodesResponse>(list.lifetime().owner(), qz::Request::Connection::Quote,
                                                       HqRealTimeQueryDetailRequestMsgType, &request,
                                                       std::move(onAnswer), options);
}

void QZListRecordRows::mergeAndRedraw(QZBaseMarketListLogic &list, const HqDetailBySecurityCodesResponse &answer,
                                      const QLoggingCategory *log)
{
    if (!mergeDetail(list.dataArrM, answer, [&list](const QZMraketSocketModel &row) { return list.makeRow(row); }, log))
        return;
    Q_EMIT list.reloadVisibleData();
    if (list.selectRow != -1 && list.selectRow < list.dataArrM.size())
        Q_EMIT list.selectGridRow(list.selectRow);
}
