#pragma once

#include <QString>

// The live state of one security in the sandbox market. Prices are in
// thousandths, as in SandboxSecurity; an open, high and low of 0 is a day
// that has not traded yet.
struct SandboxQuote
{
    QString securityCode;
    QString dataType;
    qint64 preClose = 0;
    qint64 open = 0;
    qint64 high = 0;
    qint64 low = 0;
    qint64 last = 0;
    qint64 volume = 0;                 // shares (or index points' contracts) traded today
    double turnover = 0;               // currency traded today
    qint64 lastQuantity = 0;           // quantity of the last trade
    double lastAmount = 0;             // currency of the last trade (an index's: its members')
    QChar lastSide = QLatin1Char('O'); // "A" active buy, "V" active sell, "O" neutral
    qint64 timestamp = 0;              // ms since 1970 of the last move
    qint64 steps = 0;                  // the market's step it last moved in, 0 none

    // The price the day opened at, or opens at when it has not traded yet.
    qint64 openOrLast() const { return open > 0 ? open : last; }
};
