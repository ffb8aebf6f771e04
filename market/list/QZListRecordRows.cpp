#include "market/list/QZListRecordRows.h"

#include "market/hk/QZRecordRow.h"
#include "protocol/Request.h"

#include "PBEnvelope.pb.h"

#include "QuoteSnapshotMessages.pb.h"

#include <QHash>
#include <QLoggingCategory>
#include <QStringList>

#include <vector>

namespace {

const QZRecordRow::Keys &listRecordRowsDetailKeys()
{
    // The record's upper-case names stand for the row's fields.
    static const QZRecordRow::Keys keys =
        QZRecordRow::fieldKeys(HqDetailBySecurityCodesVO::descriptor(), [](const std::string &name) {
            return name == "PE" ? "pe" : name == "PB" ? "pb" : name == "peTTM" ? "peTtm" : name.c_str();
        });
    return keys;
}

} // namespace

QZMraketSocketModel QZListRecordRows::rowFromRecord(const HqDetailBySecurityCodesVO &record)
{
    return QZRecordRow::row(record, listRecordRowsDetailKeys());
}

void QZListRecordRows::mergeRecord(QZMraketSocketModel &row, const HqDetailBySecurityCodesVO &record)
{
    QZRecordRow::merge(row, record, listRecordRowsDetailKeys());
}

void QZListRecordRows::mergeRecordKeepingSign(QZMraketSocketModel &row, const HqDetailBySecurityCodesVO &record)
{
    QString sign = std::move(row.warningSign);
    mergeRecord(row, record);
    row.warningSign = std::move(sign);
}

bool QZListRecordRows::mergeAllMatchesKeepingSigns(QList<QZMraketSocketModel> &rows,
                                                   const HqDetailBySecurityCodesResponse &answer,
                                                   const std::function<bool(const HqDetailBySecurityCodesVO &)> &accept)
{
    // The latest accepted record of each code, then one pass over the rows.
    QHash<QString, int> latest;
    latest.reserve(answer.data_size());
    for (int i = 0; i < answer.data_size(); ++i) {
        const HqDetailBySecurityCodesVO &record = answer.data(i);
        if (!accept || accept(record))
            latest.insert(QString::fromStdString(record.securitycode()), i);
    }
    if (latest.isEmpty())
        return false;
    for (auto &row : rows) {
        const auto found = latest.constFind(row.securityCode());
        if (found == latest.constEnd())
            continue;
        mergeRecordKeepingSign(row, answer.data(*found));
    }
    return true;
}

void QZListRecordRows::requestDetail(QZBaseMarketListLogic &list, const QList<QZMarketListBlinkModel> &rows,
                                     const QVariant &context,
                                     std::function<void(const HqDetailBySecurityCodesResponse &, const QVariant &)> onAnswer)
{
    HqRealTimeQueryDetailRequest request;
    request.set_securitycodes(QZBaseMarketListLogic::detailCodesJson(rows).toStdString());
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
    if (list.dataArrM.isEmpty())
        return;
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
    list.replaceRowsByCode(fresh);
    Q_EMIT list.reloadVisibleData();
    if (list.selectRow != -1 && list.selectRow < list.dataArrM.size())
        Q_EMIT list.selectGridRow(list.selectRow);
}
