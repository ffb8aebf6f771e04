#pragma once

#include "market/QZMarketListBlinkModel.h"
#include "market/list/QZBaseMarketListLogic.h"

#include <QList>
#include <QString>
#include <QVariant>

#include <functional>

class HqDetailBySecurityCodesResponse;
class HqDetailBySecurityCodesVO;
class QLoggingCategory;

// What the server-sorted lists share about their rows: a record of the
// list and detail answers as a row, the codes text of request 66, and the
// merge of a detail answer into the rows shown.
namespace QZListRecordRows {

QZMraketSocketModel rowFromRecord(const HqDetailBySecurityCodesVO &record);
// [{"securityCode":..,"dataType":..},...] of the rows, in their order.
QString detailCodesJson(const QList<QZMarketListBlinkModel> &rows);
// Replaces every row of each record's code (all of them, when a code is
// there twice) by the record, keeping the row's alert sign. With a log
// category, a record without a name or data type is written to it. False
// when there were no rows to merge into.
bool mergeDetail(QList<QZMarketListBlinkModel> &rows, const HqDetailBySecurityCodesResponse &answer,
                 const std::function<QZMarketListBlinkModel(const QZMraketSocketModel &)> &makeRow,
                 const QLoggingCategory *log);

// Request 66 for the rows on the list's "refresh" channel; onAnswer gets
// the answer with the context it was asked with.
void requestDetail(QZBaseMarketListLogic &list, const QList<QZMarketListBlinkModel> &rows, const QVariant &context,
                   std::function<void(const HqDetailBySecurityCodesResponse &, const QVariant &)> onAnswer);
// The tick's answer into the list's rows: merged, the visible rows redrawn
// and the selection kept.
void mergeAndRedraw(QZBaseMarketListLogic &list, const HqDetailBySecurityCodesResponse &answer,
                    const QLoggingCategory *log);

} // namespace QZListRecordRows
