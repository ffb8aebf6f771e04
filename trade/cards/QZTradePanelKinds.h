#pragma once

#include <QRectF>
#include <QSizeF>
#include <QString>

#include <optional>

// The seven panel kinds a trade card holds and the module numbers 0 to 10
// that name a kind with its market, as numbers the factory and the cards
// share. The three cards differ in a few points, kept here as data.
class QZTradePanelKinds
{
public:
    QZTradePanelKinds() = delete;

    enum class Card { HongKong, US, Custom };
    static Card cardForPosition(qint64 identifTag)
    {
        return identifTag == 0 ? Card::HongKong : identifTag == 1 ? Card::US : Card::Custom;
    }

    static const QString kWatchlist;  // "QZFasterOptionalVC"
    static const QString kChart;      // "QZTradeChartsVC"
    static const QString kQuote;      // "QZQuoteVC"
    static const QString kTicket;     // "QZBuyAndSellTradeVC"
    static const QString kFunds;      // "QZAccountInfoVC"
    static const QString kPositions;  // "QZAccountsListView"
    static const QString kOrders;     // "QZOrderListVC"
    static bool isKnownClass(const QString &className);

    static constexpr double kFundHeight = 90;
    static constexpr double kMarginFundHeight = 140;

    // A module's panel: class, market and its frame in a reference area of
    // the given size; none outside 0 to 10. fundHeight sizes modules 4 and 8.
    struct Module
    {
        QString className;
        qint64 marketType = 0;
        QRectF frame;
    };
    static std::optional<Module> module(qint64 module, const QSizeF &area, double fundHeight);

    // Whether a card sizes a new fund summary of the module 140 high: the
    // Hong Kong card by the module's market, the US card by either market,
    // the custom card by the flags it took when it loaded.
    struct Margins
    {
        bool hk = false;
        bool us = false;
    };
    static double moduleFundHeight(Card card, qint64 module, const Margins &margins);
    static bool isMargin(const QString &marginStatus);

    // The frame limits of a kind in a card.
    struct Limits
    {
        bool allowZoom = false;
        QSizeF minSize;
        QSizeF maxSize;
    };
    static Limits limits(const QString &className, Card card);

    // The ticket's size for its layout: 180 x 275 compact (0), else 400 x 310.
    static QSizeF ticketSize(qint64 panelStyle);

    // Points where the three cards differ.
    struct Traits
    {
        bool hasTradeDelegate;          // the Hong Kong and US cards report to the page
        bool keepsNegativeStyle;        // a negative style leaves the stored one
        bool ticketRefreshesBalance;    // the ticket takes part in a reload
        bool positionsNeedUnlock;       // the positions reload only while unlocked
        bool lev2ScrollOnlyWithoutRight;
        bool cutsColumnsToSix;
        bool fullStepAtInterval;        // refRate wraps at >= the interval, else at >
        bool referenceIsCanvas;         // new frames are centred on the canvas
        // Links between the panels.
        bool ticketTakesJump;           // a stock handed in reaches the ticket
        bool positionKeepsUnknownCode;  // an unknown code still names a stock
        bool positionFollows;           // a position click moves chart and quote
        bool quoteTakesHeight;          // a resizable quote card takes its height
        bool watchlistSkipsSameStock;   // the same stock again does nothing
        bool watchlistDealCardMarket;   // a watchlist deal asks the card's market
        bool newChartIsSource;          // a new chart takes the next follow pass
        // Kinds laid out again after a resize step.
        bool relayoutOnResize(const QString &className) const;
        Card card;
    };
    static Traits traits(Card card);
};
