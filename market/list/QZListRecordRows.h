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
// list and detail answers as a row, request 66 for the rows shown, and the
// merge of its answer into them.
namespace QZListRecordRows {

QZMraketSocketModel rowFromRecord(const HqDetailBySecurityCodesVO &record);
// Request 66 for the rows on the list's "refresh" channel; onAnswer gets
// the answer with the context it was asked with.
void requestDetail(QZBaseMarketListLogic &list, const QList<QZMarketListBlinkModel> &rows, const QVariant &context,
                   std::function<void(const HqDetailBySecurityCodesResponse &, const QVariant &)> onAnswer);
// The tick's answer into the list's rows: every row of a record's code
// replaced (keeping its alert sign), the visible rows redrawn and the
// selection kept. With a log category, a record without a name or data
// type is written to it.
void mergeAndRedraw(QZBaseMarketListLogic &list, const HqDetailBySecurityCodesResponse &answer,
                    const QLoggingCategory *log);

} // namespace QZListRecordRows
