#pragma once

#include "protocol/Request.h"
#include "session/records/QZMraketSocketModel.h"
#include "session/records/QZStockItem.h"

#include <QList>
#include <QLoggingCategory>
#include <QPointF>
#include <QString>

#include <string>
#include <utility>

class HqDetailBySecurityCodesResponse;
class QZSocketManager;

Q_DECLARE_LOGGING_CATEGORY(lcLegacyList)

// What the older list screens' logics share, whatever their policy.
namespace qz::legacylist {

bool inWatchlist(const QList<QZStockItem> &watchlist, const QString &code);

// The row's text behind a column identifier; null for a column without one.
const QString *field(const QZMraketSocketModel &row, const QString &identifier);

// The row as the stock it shows.
QZStockItem itemOf(const QZMraketSocketModel &row);

// Every row of a record's code takes the record and keeps its alert sign;
// of two records of one code the later wins.
void mergeAllMatches(QList<QZMraketSocketModel> &rows,
                     const HqDetailBySecurityCodesResponse &answer, bool needsDataType,
                     bool logIncomplete);

// The rows the table shows, as the widget last told.
struct VisibleRows
{
    qint64 start = -1;
    qint64 length = 0;
    // First and count among count rows.
    std::pair<qint64, qint64> of(qint64 count) const;
    QList<QZMraketSocketModel> rowsOf(const QList<QZMraketSocketModel> &rows) const;
};

// The left and right keys scroll 100 points; the first press of each (or
// one at the top) also moves up by the header.
struct ArrowScroll
{
    bool leftPressed = false;
    bool rightPressed = false;
    QPointF move(bool left, const QPointF &origin, double headerHeight);
};

// The table's sort descriptor: a click on the column clicked last flips it,
// on another starts ascending. The key stays null before the first click.
struct HeaderSort
{
    QString key;
    bool ascending = true;
    // The new direction.
    bool click(const QString &identifier);
};

// The quote request's codes of the rows ("securityCodes" of 66 and 10025).
std::string detailCodes(const QList<QZMraketSocketModel> &rows);
// The quote request's options: its own channel, so a newer one drops the last.
qz::Request::Options detailOptions(QZSocketManager *sockets);
// The alert signs of the rows shown (107), written into rows when answered.
void askSigns(QObject *owner, QZSocketManager *sockets, const QList<QZMraketSocketModel> &visible,
              QList<QZMraketSocketModel> &rows);
// Sorted here by the column, stable.
void sortRows(QList<QZMraketSocketModel> &rows, const QString &key, bool ascending);
// Only stocks have a company profile.
bool hasF10(const QString &dataType);
// The list an opened stock came from, for the detail page's next and previous.
void saveOpenedList(const QList<QZMraketSocketModel> &rows, const QZStockItem &opened);

} // namespace qz::legacylist
