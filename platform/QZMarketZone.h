#pragma once

#include <QTimeZone>
#include <QtGlobal>

// The zones of the markets the program quotes. A time that a market or its
// server names (a quote's time, a minute or a bar, the server clock) reads in
// its market's zone whatever the machine's zone; only the member's own times
// (a note, the message centre) follow the clock's zone (QZClock::timeZone).
class QZMarketZone
{
public:
    QZMarketZone() = delete;

    // The market types of the quote records.
    enum Market : qint64 { HongKong = 0, AShare = 1, US = 2 };

    // The wall clock of the server and of the Asian markets: Beijing time,
    // which Hong Kong shares. US wall-clock times are moved into it by the
    // US Eastern offset (the server clock's US reading).
    static const QTimeZone &exchange();
    static const QTimeZone &hongKong();
    static const QTimeZone &shanghai();
    // New York, daylight saving included.
    static const QTimeZone &usEastern();
    // The zone of a market type; the exchange zone for one we do not know.
    static const QTimeZone &forMarket(qint64 marketType);
};
