#pragma once

#include "session/records/QZStockItem.h"
#include "trade/cards/QZTradePanelKinds.h"

#include <QRectF>
#include <QString>
#include <QVariantList>

#include <functional>

class BuyOrSellTradeViewDelegate;
class DealChartsDelegate;
class QZDragView;
class QZQuoteDelegate;
class QZTradeCardPanel;

// Builds one panel of a trade card into the frame the card has just placed:
// the kind's constructor, the frame's resize permission and limits, the
// close button, and the panel laid 2 pt inside the frame. An unknown class
// builds nothing and leaves the frame empty.
class QZTradePanelFactory
{
public:
    QZTradePanelFactory() = delete;

    struct Request
    {
        QString className;
        qint64 marketType = 0;
        QZStockItem stockItem;
        qint64 panelStyle = 0;
        bool isInitialize = false;
        QVariantList columns;
        // Where the panels report: the card.
        BuyOrSellTradeViewDelegate *ticketDelegate = nullptr;
        QZQuoteDelegate *quoteDelegate = nullptr;
        DealChartsDelegate *chartDelegate = nullptr;
        // The watchlist's closures: a click in its lists (its identifier), a
        // row chosen, a row's trade item.
        std::function<void(const QString &identifier)> onWatchlistClick;
        std::function<void(QWidget *watchlist, const QZStockItem &stock)> onWatchlistSelect;
        std::function<void(const QZStockItem &stock)> onWatchlistDeal;
    };
    static QZTradeCardPanel *build(QZTradePanelKinds::Card card, const Request &request,
                                   QZDragView *frame);

    // The compact watchlist panel belongs to the watchlist, above this
    // layer: the shell installs its maker. Without one the card shows an
    // empty panel of that class.
    static void setWatchlistPanelMaker(std::function<QZTradeCardPanel *(const Request &)> maker);

    // The panel's place inside its frame.
    static QRect panelRect(const QSizeF &frameSize);
};
