#pragma once

#include "session/records/UserTradeModel.h"

#include <QList>
#include <QObject>
#include <QPoint>
#include <QRect>
#include <QString>
#include <QVariant>

#include <string>
#include <Qt>

#include <functional>

// What the trading lists (today's orders and deals, the history, the
// positions) share about their grids: the column sets, the cell texts that
// every list formats alike, where a tip goes, and the notifications that hand
// a row to the order ticket. Each list keeps what is its own.
class QZTradeListGrid
{
public:
    // One column of a list's default set, with the limits and alignment that
    // follow its identifier wherever it is placed.
    struct ColumnRule
    {
        QString identifier;
        QString title;
        int width = 0;
        int minWidth = 0;
        int maxWidth = 0;
        Qt::Alignment alignment = Qt::AlignRight;
    };

    static constexpr Qt::Alignment kLeft = Qt::AlignLeft | Qt::AlignVCenter;
    static constexpr Qt::Alignment kCentre = Qt::AlignHCenter | Qt::AlignVCenter;
    static constexpr Qt::Alignment kRight = Qt::AlignRight | Qt::AlignVCenter;

    // A column as shown: identifier, title and current width.
    struct Column
    {
        QString identifier;
        QString title;
        int width = 0;
        friend bool operator==(const Column &, const Column &) = default;
    };

    // The default set, or the saved configuration (records with "identif",
    // "colName" and "width") when it is a list of exactly as many records as
    // the defaults, or of any non-empty length when exactLength is false.
    static QList<Column> chooseColumns(const QList<ColumnRule> &defaults, const QVariant &saved,
                                       bool exactLength = true);
    // The stored form of columns, in display order.
    static QVariantList columnRecords(const QList<Column> &columns);
    // The rule of an identifier, or a right-aligned column keeping the given
    // width (an identifier the list does not know).
    static ColumnRule ruleFor(const QList<ColumnRule> &rules, const QString &identifier, int width);

    // A message's text field.
    static QString text(const std::string &field) { return QString::fromStdString(field); }
    // The value when it is a non-empty string, else "--".
    static QString unemptyString(const QVariant &value);
    // The number with thousands separators and exactly two decimals; text
    // that is no number counts as 0.
    static QString thousandsFromString(const QString &number);
    // The number rounded to three decimals, grouped, with a minus sign for a
    // loss and no sign for a gain.
    static QString thousandsThreeDecimals(double value);
    // The code without its Hong Kong or A-share suffix.
    static QString rangeOfString(const QString &code);

    // Top-left corner of a tip for an area given on screen: its x, `gap`
    // points below its lower edge.
    static QPoint tipTopLeft(const QRect &areaOnScreen, int gap);

    // A row of the security code table: code and data type.
    struct CodeRow
    {
        QString code;
        QString dataType;
    };
    // The data type of the first row of that code, empty when none.
    static QString dataTypeOf(const QList<CodeRow> &table, const QString &code);
    // Reads the code table off the main thread and hands it to done on the
    // main thread, unless context has gone by then.
    static void loadCodeTable(QObject *context, std::function<void(const QList<CodeRow> &)> done);
    // "查看报价": the stock page of the row's security; nothing before the
    // code table has arrived unless evenWithoutTable (the data type is then
    // empty).
    static void showQuote(const QString &code, const QString &name, const QList<CodeRow> &table,
                          bool evenWithoutTable = false);

    // The exchange type of a market: "K" for 0, "P" for 2, empty otherwise.
    static QString exchangeType(int marketType);

    // "PositionListKey" with the row, market and side (0 buy, 1 sell).
    static void postPositionList(const UserTradeModel &row, int marketType, int dire);
    // The market's ticket notification ("HKchiCangInfoKey" for 0,
    // "USchiCangInfoKey" for 2; nothing for other markets).
    static void postTicket(const UserTradeModel &row, int marketType, int direction,
                           bool isTradeAll, bool isFastTrade);
};
