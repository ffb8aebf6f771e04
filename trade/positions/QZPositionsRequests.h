#pragma once

#include "trade/positions/QZPositionsLogic.h"

class QZTradeListChannels;
class QZSocketManager;

// Sends the positions panel's requests (holdings on the platform connection,
// quotes on the quote connection) and hands the answers to the logic. A new
// request on a channel supersedes the one before, so only the latest quote
// answer is taken.
class QZPositionsRequests : public QObject, public QZPositionsSender
{
public:
    static const QString kHoldingsChannel;
    static const QString kQuotesChannel;

    explicit QZPositionsRequests(QObject *parent = nullptr);

    void setLogic(QZPositionsLogic *logic) { m_logic = logic; }
    void setSockets(QZSocketManager *sockets);

    void requestHoldings(const QString &exchangeType) override;
    void requestQuotes(const QString &securityCodes) override;
    void endChannels() override;

private:
    QZPositionsLogic *m_logic = nullptr;
    QZTradeListChannels *m_channels;
};
