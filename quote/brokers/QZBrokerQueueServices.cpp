/*
 * Fills in the services a caller left empty and sends the broker queue request. The request
 * carries the stock code as its context, which comes back with the answer and is compared with the
 * stock shown by then.
 */
#include "quote/brokers/QZBrokerQueueServices.h"

#include "protocol/Request.h"
#include "session/config/QZReferenceData.h"

#include "ChartTickBrokerMessages.pb.h"
#include "PBEnvelope.pb.h"

namespace qz {

QZBrokerQueueServices QZBrokerQueueServices::resolved() const
{
    QZBrokerQueueServices s = *this;
    // Assigns the base part alone, so tradeBrokers and requestGetDealBrokers keep what the caller
    // set and are defaulted below.
    static_cast<QZOrderBookServices &>(s) = QZOrderBookServices::resolved();
    if (!s.tradeBrokers)
        s.tradeBrokers = [] { return static_cast<const QZTradeBrokers *>(QZReferenceData::shared()->tradeBrokers()); };
    if (!s.requestGetDealBrokers)
        s.requestGetDealBrokers = [] { QZReferenceData::shared()->requestGetDealBrokers(); };
    return s;
}

void QZBrokerQueueServices::requestQueue(QObject *owner, const QString &securityCode, std::function<QString()> current,
                                         std::function<void(const HqBrokerListDataResponse &)> onAnswer) const
{
    if (securityCode.isEmpty())
        return;
    HqRealTimeQueryTradingBrokerRequest request;
    request.set_securitycode(securityCode.toStdString());
    Request::Options options;
    options.channel = QStringLiteral("brokerQueue");
    options.context = securityCode;
    options.sockets = sockets;
    Request::send<HqBrokerListDataResponse>(
        owner, Request::Connection::Quote, HqRealTimeQueryTradingBrokerRequestMsgType, &request,
        [current = std::move(current), onAnswer = std::move(onAnswer)](const HqBrokerListDataResponse &answer,
                                                                        const QVariant &code) {
            // If the user moved from stock A to B before A's answer came, the context is A and
            // current() gives B, so the answer is dropped.
            if (code.toString() == current())
                onAnswer(answer);
        },
        options);
}

} // namespace qz
