#include "market/list/QZListRecordRows.h"

#include "market/hk/QZRecordRow.h"
#include "protocol/Request.h"

#include "PBEnvelope.pb.h"

#include "QuoteSnapshotMessages.pb.h"

#include <QHash>
#include <QLoggingCategory>
#include <QStringList>
#include <QVarLengthArray>

#include <algorithm>
#include <optional>
#include <utility>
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

// The index of the latest accepted record of each code (no accept takes
// every record).
QHash<QString, int> latestRecordOfCode(const HqDetailBySecurityCodesResponse &answer,
                                       const std::function<bool(const HqDetailBySecurityCodesVO &)> &accept)
{
    QHash<QString, int> latest;
    latest.reserve(answer.data_size());
    for (int i = 0; i < answer.data_size(); ++i) {
        const HqDetailBySecurityCodesVO &record = answer.data(i);
        if (!accept || accept(record))
            latest.insert(QString::fromStdString(record.securitycode()), i);
    }
    return latest;
}

} // namespace

QZMraketSocketModel QZListRecordRows::rowFromRecord(const HqDetailBySecurityCodesVO &record)
{
    return QZRecordRow::row(record, listRecordRowsDetailKeys());
}

void QZListRecordRows::replaceRows(const QZBaseMarketListLogic &list, QList<QZMarketListBlinkModel> &rows,
                                   const HqDetailBySecurityCodesResponse &answer)
{
    QList<QZMarketListBlinkModel> held = std::exchange(rows, QList<QZMarketListBlinkModel>());
    rows.reserve(answer.data_size());
    // Rows shared with a copy stay whole: taking them would copy every row.
    if (held.isEmpty() || !held.isDetached()) {
        for (const HqDetailBySecurityCodesVO &record : answer.data())
            rows.append(list.makeRow(rowFromRecord(record)));
        return;
    }
    // The held rows of each code, first row first; the views point into the
    // held codes, which stay untouched until every record has its row.
    const qsizetype heldCount = held.size();
    QHash<QStringView, qsizetype> firstOfCode;
    firstOfCode.reserve(heldCount);
    std::vector<qsizetype> nextOfCode(size_t(heldCount), -1);
    for (qsizetype i = heldCount - 1; i >= 0; --i) {
        const QString &code = std::as_const(held)[i].securityCode();
        if (code.isEmpty())
            continue;
        const auto found = firstOfCode.find(QStringView(code));
        if (found == firstOfCode.end()) {
            firstOfCode.insert(QStringView(code), i);
        } else {
            nextOfCode[size_t(i)] = *found;
            *found = i;
        }
    }
    // The held row each record takes, -1 for a record built afresh.
    std::vector<qsizetype> taken(size_t(answer.data_size()), -1);
    QVarLengthArray<char16_t, 32> units;
    for (int r = 0; r < answer.data_size(); ++r) {
        const std::string &code = answer.data(r).securitycode();
        if (code.empty())
            continue;
        // The code as the row's setter reads it; codes are ASCII, widened
        // here without an allocation.
        QString decoded;
        QStringView view;
        if (std::all_of(code.begin(), code.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; })) {
            units.resize(qsizetype(code.size()));
            std::copy(code.begin(), code.end(), units.begin());
            view = QStringView(units.constData(), units.size());
        } else {
            decoded = QString::fromUtf8(code.data(), qsizetype(code.size()));
            view = decoded;
        }
        const auto found = firstOfCode.find(view);
        if (found == firstOfCode.end() || *found < 0)
            continue;
        taken[size_t(r)] = *found;
        *found = nextOfCode[size_t(*found)];
    }
    for (int r = 0; r < answer.data_size(); ++r) {
        const HqDetailBySecurityCodesVO &record = answer.data(r);
        const qsizetype at = taken[size_t(r)];
        if (at < 0) {
            rows.append(list.makeRow(rowFromRecord(record)));
            continue;
        }
        // Moved once, straight into its place.
        rows.append(std::move(held[at]));
        QZMarketListBlinkModel &row = rows.back();
        mergeRecord(row, record);
        list.renewRow(row);
    }
}

void QZListRecordRows::takePage(const QZBaseMarketListLogic &list, QList<QZMarketListBlinkModel> &rows,
                                const HqDetailBySecurityCodesResponse &answer, bool firstPage)
{
    if (firstPage) {
        replaceRows(list, rows, answer);
        return;
    }
    // The ranking moves between two pages: a stock that fell past the last
    // page's end comes again on this one. It keeps its one row, its figures
    // fresh, as the tick's merge leaves a row in place.
    QHash<QString, qsizetype> rowOfCode;
    rowOfCode.reserve(rows.size() + answer.data_size());
    for (qsizetype i = rows.size() - 1; i >= 0; --i)
        rowOfCode.insert(std::as_const(rows)[i].securityCode(), i);
    // No exact reserve: pages keep coming, and the list grows geometrically.
    for (const HqDetailBySecurityCodesVO &record : answer.data()) {
        const QString code = QString::fromStdString(record.securitycode());
        const auto held = code.isEmpty() ? rowOfCode.constEnd() : rowOfCode.constFind(code);
        if (held != rowOfCode.constEnd()) {
            QZMarketListBlinkModel &row = rows[*held];
            mergeRecordKeepingSign(row, record);
            list.renewRow(row);
            continue;
        }
        rows.append(list.makeRow(rowFromRecord(record)));
        if (!code.isEmpty())
            rowOfCode.insert(code, rows.size() - 1);
    }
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
    const QHash<QString, int> latest = latestRecordOfCode(answer, accept);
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
    // Every row of a record's code becomes that record in place, as a row
    // built from it would be: its unchanged texts stay shared rather than
    // read anew, its blink starts afresh and its alert sign stays. Of two
    // records of one code the later holds.
    const QHash<QString, int> latest = latestRecordOfCode(answer, {});
    std::vector<const QZMraketSocketModel *> rowOfRecord(size_t(answer.data_size()), nullptr);
    QZBaseMarketListLogic::forEachRowOfCode(list.dataArrM, latest, [&](QZMarketListBlinkModel &row, int r) {
        mergeRecordKeepingSign(row, answer.data(r));
        list.renewRow(row);
        if (!rowOfRecord[size_t(r)])
            rowOfRecord[size_t(r)] = &row;
    });
    if (log) {
        for (int r = 0; r < answer.data_size(); ++r) {
            std::optional<QZMraketSocketModel> built;
            const QZMraketSocketModel &row =
                rowOfRecord[size_t(r)] ? *rowOfRecord[size_t(r)] : built.emplace(rowFromRecord(answer.data(r)));
            if (row.name.isEmpty() || row.dataType.isEmpty())
                qCInfo(*log, "name===%s,securityCode===%s,dataType===%s,highAndLow===:%s", qPrintable(row.name),
                       qPrintable(row.securityCode()), qPrintable(row.dataType), qPrintable(row.highAndLow));
        }
    }
    Q_EMIT list.reloadVisibleData();
    if (list.selectRow != -1 && list.selectRow < list.dataArrM.size())
        Q_EMIT list.selectGridRow(list.selectRow);
}
