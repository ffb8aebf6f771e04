/*
 * Turns quote records into table rows and writes each cell as text, a skin colour key and an
 * alignment. The rows sit in m_rows: setRows replaces them whole, merge overwrites the matching
 * ones in place, and the cell methods just read them by index. A refresh therefore needs rows
 * first: askQuotes builds its request from their codes and hands the answer to the caller's
 * callback, and it does not merge anything itself. Missing values show kNoData, while an index
 * outside the rows gives an empty cell.
 */
#include "market/legacy/hot/QZHotRankingRows.h"

#include "market/hot/QZHotMarketCellText.h"
#include "market/list/QZMarketListRules.h"
#include "protocol/Request.h"

#include "PBEnvelope.pb.h"
#include "QuoteSnapshotMessages.pb.h"

#include <google/protobuf/descriptor.h>
#include <google/protobuf/message.h>

using namespace qz::hotcell;

// Reads the record by reflection, so one routine serves any message type whose field names match
// the model's keys. The loop goes over the declared fields, not the filled ones, so an unset
// string field is written too, with its default value.
QZMraketSocketModel QZHotRankingRows::rowFrom(const google::protobuf::Message &record)
{
    QZMraketSocketModel row;
    const google::protobuf::Descriptor *d = record.GetDescriptor();
    const google::protobuf::Reflection *r = record.GetReflection();
    for (int i = 0; i < d->field_count(); ++i) {
        const google::protobuf::FieldDescriptor *f = d->field(i);
        // GetString is valid just for a single string field; protobuf treats a call on a repeated
        // or numeric one as a fatal error. Bytes fields are passed over as well, because the
        // declared type is compared.
        if (f->is_repeated() || f->type() != google::protobuf::FieldDescriptor::TYPE_STRING)
            continue;
        row.setValue(QString::fromStdString(r->GetString(record, f)), QString::fromStdString(f->name()));
    }
    return row;
}

bool QZHotRankingRows::merge(const QList<QZMraketSocketModel> &models)
{
    bool any = false;
    for (const QZMraketSocketModel &model : models) {
        // The search goes on after a match, since one code may stand in several rows. The whole
        // row is replaced, so a value the new model lacks is lost rather than kept. Row order and
        // count stay as they were, which keeps row indexes held elsewhere valid; a model without a
        // row is ignored.
        for (QZMraketSocketModel &row : m_rows) {
            if (row.securityCode() == model.securityCode()) {
                row = model;
                any = true;
            }
        }
    }
    return any;
}

QString QZHotRankingRows::detailCodes() const
{
    // The empty string is the signal askQuotes tests to send nothing, so it is returned before any
    // JSON is built.
    if (m_rows.isEmpty())
        return QString();
    QList<QPair<QString, QString>> codes;
    for (const QZMraketSocketModel &row : m_rows)
        codes.append({row.securityCode(), row.dataType});
    return qz::marketlist::detailCodesJson(codes);
}

void QZHotRankingRows::askQuotes(
    QObject *owner, QZSocketManager *sockets,
    std::function<void(const HqDetailBySecurityCodesResponse &)> take) const
{
    const QString codes = detailCodes();
    if (codes.isEmpty())
        return;
    HqRealTimeQueryDetailRequest m;
    m.set_securitycodes(codes.toStdString());
    qz::Request::Options options;
    options.sockets = sockets;
    options.channel = QStringLiteral("detail");
    qz::Request::send<HqDetailBySecurityCodesResponse>(owner, qz::Request::Connection::Quote,
                                                       HqRealTimeQueryDetailRequestMsgType, &m,
                                                       std::move(take), options);
}

// The sign decides text and colour together: "1.25" gives "+1.25%" in kRise, "-0.8" gives "-0.8%"
// in kFall because the minus is already in the text, and "0.00" stays "0.00" in kStop without a
// per cent sign.
QZHotRankingRows::Cell QZHotRankingRows::changeCell(const QString &value)
{
    const double v = valueOf(value);
    if (v > 0)
        return {QLatin1Char('+') + value + QLatin1Char('%'), kRise, Qt::AlignRight};
    if (v < 0)
        return {value + QLatin1Char('%'), kFall, Qt::AlignRight};
    return {value, kStop, Qt::AlignRight};
}

namespace {

// The same three-way choice as changeCell, for cells whose text is something other than the change
// itself, such as a price.
const char *rankingSignColor(const QString &value)
{
    const double v = valueOf(value);
    return v > 0 ? kRise : (v < 0 ? kFall : kStop);
}

} // namespace

QZHotRankingRows::Cell QZHotRankingRows::rankingCell(
    const QString &identifier, qint64 index,
    const std::function<bool(const QString &, const QString &, bool)> &watched) const
{
    const QString none = QString::fromLatin1(kNoData);
    if (index < 0 || index >= m_rows.size())
        return {QString(), kMainText, Qt::AlignLeft};
    const QZMraketSocketModel &row = m_rows.at(index);
    if (identifier == QLatin1String("num"))
        return {QString::number(index + 1), kMainText, Qt::AlignHCenter};
    if (identifier == QLatin1String("securityCode")) {
        if (!present(row.securityCode()))
            return {none, kMainText, Qt::AlignLeft};
        // An empty std::function throws when called, so it is tested first. The last argument
        // picks the match: false compares the code, true in the name column compares the name.
        const bool w = watched && watched(row.securityCode(), row.name, false);
        return {row.codeShowed(), w ? kWatchlist : kMainText, Qt::AlignLeft};
    }
    if (identifier == QLatin1String("name")) {
        if (!present(row.name))
            return {none, kMainText, Qt::AlignLeft};
        const bool w = watched && watched(row.securityCode(), row.name, true);
        return {row.name, w ? kWatchlist : kMainText, Qt::AlignLeft};
    }
    if (identifier == QLatin1String("lastPrice")) {
        if (!present(row.lastPrice))
            return {none, kMainText, Qt::AlignRight};
        // The price takes its colour from the first value present: highAndLow, then
        // highAndLowLimited, then the difference to the previous close. With only the last, a
        // price of 10.2 against 10.5 gives -0.3 and so kFall. With none of them the main text
        // colour stays.
        const char *color = kMainText;
        if (present(row.highAndLow))
            color = rankingSignColor(row.highAndLow);
        else if (present(row.highAndLowLimited))
            color = rankingSignColor(row.highAndLowLimited);
        else if (present(row.preClosePrice))
            color = rankingSignColor(QString::number(valueOf(row.lastPrice) - valueOf(row.preClosePrice)));
        return {row.lastPrice, color, Qt::AlignRight};
    }
    if (identifier == QLatin1String("zdspeed"))
        return present(row.highAndLowLimited) ? changeCell(row.highAndLowLimited) : Cell{none, kMainText, Qt::AlignRight};
    if (identifier == QLatin1String("turnOver"))
        return {present(row.turnOver) ? row.turnOver : none, kMainText, Qt::AlignRight};
    if (identifier == QLatin1String("swing"))
        return {present(row.swing) ? row.swing : none, kMainText, Qt::AlignRight};
    if (identifier == QLatin1String("highAndLowLimited")) {
        if (present(row.highAndLowLimited))
            return changeCell(row.highAndLowLimited);
        // Without a change the column falls back to the turnover, then to the swing. A row with an
        // empty change and a turnOver of "3.2" shows "3.2" in the main colour, with no sign or per
        // cent mark added.
        if (present(row.turnOver))
            return {row.turnOver, kMainText, Qt::AlignRight};
        if (present(row.swing))
            return {row.swing, valueOf(row.swing) > 0 ? kRise : kFall, Qt::AlignRight};
        return {none, kMainText, Qt::AlignRight};
    }
    return {none, kMainText, Qt::AlignRight};
}

QZHotRankingRows::Cell QZHotRankingRows::cardCell(
    const QString &identifier, qint64 index,
    const std::function<bool(const QString &, const QString &, bool)> &watched) const
{
    const QString none = QString::fromLatin1(kNoData);
    if (index < 0 || index >= m_rows.size())
        return {QString(), kMainText, Qt::AlignLeft};
    const QZMraketSocketModel &row = m_rows.at(index);
    if (identifier == QLatin1String("name")) {
        // A card matches the watchlist by code even for its name column, unlike the ranking table,
        // which matches that column by name.
        const bool w = watched && watched(row.securityCode(), row.name, false);
        return {present(row.name) ? row.name : none, w ? kWatchlist : kMainText, Qt::AlignLeft};
    }
    if (identifier == QLatin1String("lastPrice")) {
        if (!present(row.lastPrice))
            return {none, kRise, Qt::AlignRight};
        // A price without a change keeps kRise, the same colour the missing price gets above. The
        // text is reformatted here, so "12.5" becomes "12.500", while rankingCell shows the price
        // as delivered.
        const char *color = present(row.highAndLowLimited) ? rankingSignColor(row.highAndLowLimited) : kRise;
        return {QString::asprintf("%.3f", valueOf(row.lastPrice)), color, Qt::AlignRight};
    }
    if (identifier == QLatin1String("pcrent"))
        return present(row.highAndLowLimited) ? changeCell(row.highAndLowLimited) : Cell{none, kMainText, Qt::AlignRight};
    return {none, kMainText, Qt::AlignRight};
}

QZHotRankingRows::Cell QZHotRankingRows::blockChangeCell(const QString &hundredths)
{
    // "123" becomes 1.23 and shows "1.23%"; "-45" shows "-0.45%". No plus sign is added, unlike
    // changeCell. The colour follows the unrounded value, so "0.3" shows "0.00%" but still in
    // kRise.
    const double v = valueOf(hundredths) / 100.0;
    return {QString::asprintf("%.2f%%", v), v > 0 ? kRise : (v < 0 ? kFall : kStop), Qt::AlignRight};
}
