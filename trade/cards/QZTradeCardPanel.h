#pragma once

#include <QString>
#include <QVariantMap>

#include <optional>

#include "session/records/QZStockItem.h"

class QWidget;

// What a trade card needs of each of its panels, whatever their kind: the
// view it lays into the frame, the identifier (the panel's position in the
// card), the card's appearance handed on (the panel's screen lifetime) and
// a refresh pass's re-queries, as bits of QZTradeCardLogic::Reload.
class QZTradeCardPanel
{
public:
    virtual ~QZTradeCardPanel() = default;

    virtual QWidget *panelView() = 0;
    virtual QString identifier() const = 0;
    virtual void setIdentifier(const QString &identifier) = 0;
    // The card came on screen or went off it.
    virtual void panelAppear() = 0;
    virtual void panelDisappear() = 0;
    virtual void reloadPanelData(unsigned actions) = 0;
    // The trading lock changed; the panel redraws for it.
    virtual void lockStateChanged(bool unlocked) { (void)unlocked; }

    // The links of the card, for the kinds that take them: a stock shown
    // (chart, quote card), a side with a stock (ticket; an empty stock
    // changes only the side), an order-book level (ticket) and an orders
    // tab brought forward (orders panel).
    virtual void showStock(const QZStockItem &stock) { (void)stock; }
    virtual void takeSide(qint64 dire, const QZStockItem &stock)
    {
        (void)dire;
        (void)stock;
    }
    virtual void takeOrderBookLevel(const QVariantMap &level) { (void)level; }
    virtual void showOrdersTab(qint64 tab) { (void)tab; }

    // What the card saves of the panel after a watchlist selection: its
    // style and stock (chart, quote card, ticket); none for other kinds.
    struct Selection
    {
        qint64 style = 0;
        std::optional<QZStockItem> stock;
    };
    virtual std::optional<Selection> selection() const { return std::nullopt; }
};
