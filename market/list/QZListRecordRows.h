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
// The answer's records as the rows of the list, in place of what rows held:
// each row is list.makeRow(rowFromRecord(record)). A held row of the
// record's code is taken and the record merged into it, so the texts that
// did not change (most of them when a header click re-sorts the rows shown)
// are neither allocated anew nor freed.
void replaceRows(const QZBaseMarketListLogic &list, QList<QZMarketListBlinkModel> &rows,
                 const HqDetailBySecurityCodesResponse &answer);
// A page's rows: in place of what rows held for a first page (replaceRows),
// else after them; a later page's record of a code already listed merges
// into that row instead.
void takePage(const QZBaseMarketListLogic &list, QList<QZMarketListBlinkModel> &rows,
              const HqDetailBySecurityCodesResponse &answer, bool firstPage);
// Makes the row what rowFromRecord gives for the record, writing only the
// fields whose text changed.
void mergeRecord(QZMraketSocketModel &row, const HqDetailBySecurityCodesVO &record);
// As mergeRecord, the row's alert sign kept.
void mergeRecordKeepingSign(QZMraketSocketModel &row, const HqDetailBySecurityCodesVO &record);
// Every row of an accepted record's code takes the record in place and keeps
// its alert sign; of two accepted records of one code the later wins. No
// accept takes every record. False when no record is accepted.
bool mergeAllMatchesKeepingSigns(QList<QZMraketSocketModel> &rows, const HqDetailBySecurityCodesResponse &answer,
                                 const std::function<bool(const HqDetailBySecurityCodesVO &)> &accept = {});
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
