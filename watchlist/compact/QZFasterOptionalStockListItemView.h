#pragma once

#include "session/records/QZStockItem.h"

#include "QuoteSnapshotMessages.pb.h"

#include <QColor>
#include <QFont>
#include <QList>
#include <QRect>
#include <QString>

class QPainter;

// One 40-pt row of the compact watchlist: market icon, name, code without
// its suffix, last price, change or status, and the delayed-quote mark. The
// list paints its rows with it, so a push redraws one row's rectangle.
class QZFasterOptionalStockListItemView
{
public:
    static constexpr int kRowHeight = 40;
    static constexpr const char *kDelayTip = "延时15分钟行情";

    // What a row shows, decided from the record alone.
    struct Look
    {
        QString iconName; // empty for none
        QString name;
        QString code;
        QString price;
        QString change;
        const char *nameColor = nullptr;
        const char *codeColor = nullptr;
        const char *priceColor = nullptr;
        const char *changeColor = nullptr;
        bool showDelay = false;
    };

    // Fills a row from the record; a missing name is taken from the
    // watchlist and written into the record.
    static Look setMraketSocketMd(SimpleBysecurityCodesVO &record, bool canReadLv2,
                                  const QList<QZStockItem> &watchlist);
    static QString interceptTheEndOfTheString(const QString &code);

    // Paints the row into rect over its background.
    static void paint(QPainter &painter, const QRect &rect, const Look &look, const QColor &background);
    // Where the price goes in a row and at what pixel size.
    struct PriceFit
    {
        int pixelSize = 13;
        QRect rect;
    };
    static PriceFit fitPrice(const QRect &rect, const QString &price, const QFont &font);
    // Where the delayed-quote mark sits in a row of rect (its hover tip).
    static QRect delayMarkRect(const QRect &rect);
};
