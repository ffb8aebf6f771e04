/*
 * Turns a fund query into one of two protocol requests, margin or cash, and passes the answer or
 * the failure to the receiver. m_exchangeType holds the exchange type last asked, and each
 * callback compares its own with it before it speaks, so a late result for another market is
 * dropped.
 */
#include "trade/funds/QZFundsRequests.h"

#include "protocol/Request.h"

#include "PBEnvelope.pb.h"
#include "TradingMessages.pb.h"

const QString QZFundsRequests::kFundChannel = QStringLiteral("fund");

QZFundsRequests::QZFundsRequests(QZFundsReceiver *receiver, QObject *parent)
    : QObject(parent), m_receiver(receiver)
{
}

void QZFundsRequests::requestFunds(bool margin, const QString &exchangeType)
{
    m_exchangeType = exchangeType;
    qz::Request::Options options;
    options.channel = kFundChannel;
    options.context = exchangeType;
    options.sockets = m_sockets;
    // The exchange type is captured by value, so the callback can tell its own query from a later
    // one. After "K" and then "P", a failure of the "K" query ends here without a word.
    options.onFailure = [this, margin, exchangeType](const qz::RequestFailure &failure) {
        if (exchangeType != m_exchangeType)
            return;
        if (!m_receiver)
            return;
        const bool refused = failure.kind == qz::RequestFailure::Kind::Refused;
        // Only a refusal carries a server code; other failures are reported as -1.
        m_receiver->fundsRefused(margin, refused ? failure.code : -1, failure.message);
    };
    if (margin) {
        StockQueryHoldsListRequest message;
        message.set_exchangetype(exchangeType.toStdString());
        qz::Request::send<StockQueryHoldsFundInfoResponse>(
            this, qz::Request::Connection::Platform, StockQueryHoldsFundInfoRequestMsgType, &message,
            [this](const StockQueryHoldsFundInfoResponse &answer, const QVariant &context) {
                // The receiver is read when the answer comes, so clearing it with setReceiver
                // silences a query still under way.
                if (!m_receiver || context.toString() != m_exchangeType)
                    return;
                m_receiver->marginAnswered(answer.has_fundinfo() ? &answer.fundinfo() : nullptr);
            },
            std::move(options));
        return;
    }
    StockQueryMarginFundRequest message;
    message.set_exchangetype(exchangeType.toStdString());
    qz::Request::send<StockQueryMarginFundResponse>(
        this, qz::Request::Connection::Platform, StockQueryMarginFundRequestMsgType, &message,
        [this](const StockQueryMarginFundResponse &answer, const QVariant &context) {
            if (!m_receiver || context.toString() != m_exchangeType)
                return;
            m_receiver->cashAnswered(answer.has_fundinfo() ? &answer.fundinfo() : nullptr);
        },
        std::move(options));
}
