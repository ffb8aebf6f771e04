#pragma once

#include "session/records/QZMraketSocketModel.h"

#include <QList>
#include <QString>

#include <functional>

namespace google::protobuf {
class Message;
}
class HqDetailBySecurityCodesResponse;
class QObject;
class QZSocketManager;

// The rows of one ranking table of the older hot page and of one block
// card: filled from an answer by field name, merged with a quote answer in
// place, and written per column identifier as text and skin colour key.
class QZHotRankingRows
{
public:
    struct Cell
    {
        QString text;
        const char *color;
        Qt::Alignment alignment;
    };

    // Every string field of the record sets the model's key of the same name.
    static QZMraketSocketModel rowFrom(const google::protobuf::Message &record);

    const QList<QZMraketSocketModel> &rows() const { return m_rows; }
    void setRows(QList<QZMraketSocketModel> rows) { m_rows = std::move(rows); }
    // Each model replaces every row of the same code, in answer order, so a
    // code sent twice ends with the later model. False when nothing matched.
    bool merge(const QList<QZMraketSocketModel> &models);
    // The securityCodes text of a quote request for the rows; empty for none.
    QString detailCodes() const;
    // The quotes of the rows (66) on the owner's "detail" channel; nothing is
    // asked for no rows.
    void askQuotes(QObject *owner, QZSocketManager *sockets,
                   std::function<void(const HqDetailBySecurityCodesResponse &)> take) const;

    // A ranking cell of the older hot page; watched tells a code or a name
    // of the member's watchlist.
    Cell rankingCell(const QString &identifier, qint64 row,
                     const std::function<bool(const QString &code, const QString &name, bool byName)> &watched) const;

    // A stock cell of a block card: "name", "lastPrice" (three decimals) or
    // "pcrent".
    Cell cardCell(const QString &identifier, qint64 row,
                  const std::function<bool(const QString &code, const QString &name, bool byName)> &watched) const;
    // A block's change, sent in hundredths of a per cent: "1.23%", coloured
    // by its sign.
    static Cell blockChangeCell(const QString &hundredths);

    // "+v%" rise, v flat (as delivered), "v%" fall.
    static Cell changeCell(const QString &value);
    static bool present(const QString &value) { return !value.isEmpty(); }

private:
    QList<QZMraketSocketModel> m_rows;
};
