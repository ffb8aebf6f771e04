#pragma once

#include "quote/baseinfo/QZBaseInfoLogic.h"
#include "quote/detail/QZStatisticsFollower.h"
#include "quote/orderbook/QZOrderBookServices.h"
#include "session/records/QZStockInfoEntity.h"
#include "session/records/QZStockItem.h"

#include <functional>

class HqQueryBasicResponse;

namespace qz {

class ScreenLifetime;

// A sub-panel's price line feed without its widgets: the basic-data request
// of its security on the "panelBase" channel, the answer taken only for the
// security the panel still shows, the topic "11" subscription by one rule
// for a jump and an answer alike, the pushes merged and redrawn through the
// throttle, and the re-query when the quote connection comes back.
class QZSubPanelFeed
{
public:
    static inline const QString kChannel = QStringLiteral("panelBase");

    // The price line's three texts and their colour.
    struct PriceLine
    {
        QString price;
        QString zd;
        QString zdf;
        QZBaseInfoLogic::Tone tone = QZBaseInfoLogic::Tone::Same;
    };

    // redraw: the panel draws priceLine() anew.
    QZSubPanelFeed(ScreenLifetime &lifetime, const QZOrderBookServices &services, std::function<void()> redraw);
    QZSubPanelFeed(const QZSubPanelFeed &) = delete;
    QZSubPanelFeed &operator=(const QZSubPanelFeed &) = delete;

    // Pushes follow with Level-2, for a grey-market security and for US
    // (market 2); the jump and the answer ask the same.
    static bool shouldSubscribe(bool canReadLv2, bool isGreyMarket, qint64 marketType)
    {
        return canReadLv2 || isGreyMarket || marketType == 2;
    }
    // The line's texts of a snapshot; a positive change percent without
    // its sign is written back signed.
    static PriceLine priceLine(QZStockInfoEntity &entity);
    // The empty panel's line.
    static PriceLine emptyLine();

    // The panel takes a security: another code's subscription goes first,
    // then its basic data is asked. A jump from elsewhere subscribes at once
    // when the rule allows.
    void takeStock(const QZStockItem &stock, bool fromOutside);
    // The panel is emptied: subscription and pending answer go.
    void clear();
    // The basic data again (the board shown again, the connection back).
    void requery();
    // The panel's lifetime appeared: it listens for the re-query push and
    // asks its basic data again.
    void appeared();
    // Everything of the lifetime went with a disappearance.
    void released();

    bool holdsStock() const { return m_hasStock; }
    const QZStockItem &stockItem() const { return m_stock; }
    qint64 marketType() const { return m_marketType; }
    const QZStockInfoEntity &stockEntity() const { return m_entity; }
    bool reqBaseDataSuccess() const { return m_reqBaseDataSuccess; }
    const QZStockItem &orderedItem() const { return m_follower.orderedItem(); }
    DelayTimeModel &delayModel() { return m_follower.delayModel(); }
    // The line as last drawn.
    const PriceLine &line() const { return m_line; }

    // Answer of request 31 (reached through the request path; public for the
    // foreign-answer tests).
    void baseStockInfoCallback(const HqQueryBasicResponse &answer);

private:
    bool subscribeRule() const;
    void subscribe();
    void redrawLine();

    ScreenLifetime &m_lifetime;
    QZOrderBookServices m_services;
    std::function<void()> m_redraw;
    QZStockItem m_stock;
    bool m_hasStock = false;
    qint64 m_marketType = 0;
    QZStockInfoEntity m_entity;
    bool m_reqBaseDataSuccess = false;
    QZStatisticsFollower m_follower;
    PriceLine m_line = emptyLine();
};

} // namespace qz
