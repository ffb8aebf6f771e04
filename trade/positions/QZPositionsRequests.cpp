/*
 * Turns the logic's calls into protobuf requests on two named channels and passes the answers back
 * to it. Holdings travel on the platform connection and quotes on the quote connection, so either
 * can fail without the other. setLogic must be called before answers can have an effect.
 */
#include "trade/positions/QZPositionsRequests.h"

#include "common/QZCommonLog.h"
#include "trade/orders/QZTradeListChannels.h"

const QString QZPositionsRequests::kHoldingsChannel = QStringLiteral("holdings");
const QString QZPositionsRequests::kQuotesChannel = QStringLiteral("position quotes");

QZPositionsRequests::QZPositionsRequests(QObject *parent)
    : QObject(parent), m_channels(new QZTradeListChannels(this))
{
}

void QZPositionsRequests::setSockets(QZSocketManager *sockets) { m_channels->setSockets(sockets); }

void QZPositionsRequests::requestHoldings(const QString &exchangeType)
{
    StockQueryHoldsListRequest message;
    message.set_exchangetype(exchangeType.toStdString());
    // The exchange type goes along as context and comes back with the answer, which lets the logic
    // drop holdings of a market it has since left.
    m_channels->send<StockQueryHoldsListResponse>(
        kHoldingsChannel, qz::Request::Connection::Platform, StockQueryHoldsListRequestMsgType,
        message, exchangeType,
        [this](const StockQueryHoldsListResponse &answer, const QVariant &context) {
            if (m_logic)
                m_logic->holdingsAnswered(
                    context.toString(),
                    QList<HoldsVo>(answer.holdslist().begin(), answer.holdslist().end()));
        },
        [this](const qz::RequestFailure &failure) {
            // Just a refusal by the server carries a code the logic acts on; after other kinds of
            // failure the rows stay as they were.
            if (m_logic && failure.kind == qz::RequestFailure::Kind::Refused)
                m_logic->holdingsRefused(failure.code);
        });
}

void QZPositionsRequests::requestQuotes(const QString &securityCodes)
{
    HqRealTimeQuerySimplesRequest message;
    message.set_securitycodes(securityCodes.toStdString());
    m_channels->send<HqQuerySimpleBySecurityCodesResponse>(
        kQuotesChannel, qz::Request::Connection::Quote, HqRealTimeQuerySimplesRequestMsgType,
        message, {},
        [this](const HqQuerySimpleBySecurityCodesResponse &answer) {
            if (m_logic)
                m_logic->quotesAnswered(QList<SimpleBysecurityCodesVO>(answer.data().begin(),
                                                                       answer.data().end()));
        },
        [](const qz::RequestFailure &failure) {
            // A refused quote request is logged and nothing more: the rows keep their last prices.
            if (failure.kind == qz::RequestFailure::Kind::Refused)
                qCInfo(lcCommon, "持仓列表行情信息==%d,%s", int(failure.code),
                       qUtf8Printable(failure.message));
        });
}

void QZPositionsRequests::endChannels()
{
    // Both channels are ended together, as the logic relies on this when it locks.
    m_channels->end(kHoldingsChannel);
    m_channels->end(kQuotesChannel);
}
