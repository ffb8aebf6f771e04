/*
 * Builds one message for each kind of pull and sends them all through tickRequestSend, which ties
 * a request to its owner, its channel and its stock. The stock's code travels with the request as
 * context and comes back beside the answer, where it is compared with the stock the caller shows
 * at that moment. Callers therefore pass a function for the current code, not a fixed text.
 */
#include "quote/ticks/QZTickRequests.h"

#include "protocol/Request.h"
#include "session/records/QZStockItem.h"

#include "ChartTickBrokerMessages.pb.h"
#include "PBEnvelope.pb.h"

namespace qz {

namespace {

// The three markets share one tick channel, so under the same owner a US pull also takes the place
// of a pending Hong Kong one. The statistics have their own channel and do not disturb the ticks.
const QString kTicksChannel = QStringLiteral("ticks");
const QString kStaticsChannel = QStringLiteral("tradeStatics");

template <class Answer>
void tickRequestSend(const QZTickServices &services, QObject *owner, const QString &channel,
                     const QZStockItem &stock, RequestMsgType number, const google::protobuf::Message &message,
                     QZTickRequests::Current current, std::function<void(const Answer &)> onAnswer)
{
    // Returns silently without an owner or a code, and onAnswer is then never called. A caller
    // that marks itself as loading before the call cannot count on an answer to end that state.
    if (!owner || stock.securityCode().isEmpty())
        return;
    Request::Options options;
    options.channel = channel;
    // Handed back to the lambda below as `code`.
    options.context = stock.securityCode();
    options.sockets = services.sockets;
    Request::send<Answer>(
        owner, Request::Connection::Quote, number, &message,
        [current = std::move(current), onAnswer = std::move(onAnswer)](const Answer &answer, const QVariant &code) {
            // If the request was for one stock and current() now names another, the answer is
            // dropped without notice. An empty `current` drops every answer, so callers have to
            // supply one.
            if (current && code.toString() == current())
                onAnswer(answer);
        },
        options);
}

} // namespace

// Both message numbers carry the same request body; indexFuture changes only the number it is sent
// under. Offset and limit go out as texts, unchecked here.
void QZTickRequests::reqPerTradeDataHK(const QZTickServices &services, QObject *owner, const QZStockItem &stock,
                                       bool indexFuture, const QString &offset, const QString &limit,
                                       Current current, OnTicks onAnswer)
{
    HqRealTimeQueryHqTradeDataHKRequest request;
    request.set_securitycode(stock.securityCode().toStdString());
    request.set_limit(limit.toStdString());
    request.set_offset(offset.toStdString());
    tickRequestSend<HqTradeDataResponse>(
        services, owner, kTicksChannel, stock,
        indexFuture ? HqRealTimeQueryHqTradeDataHKFutureRequestMsgType : HqRealTimeQueryHqTradeDataHKRequestMsgType,
        request, std::move(current), std::move(onAnswer));
}

// Pages by offset and limit like the Hong Kong pull, but with its own message type and a single
// number.
void QZTickRequests::reqPerTradeDataSH(const QZTickServices &services, QObject *owner, const QZStockItem &stock,
                                       const QString &offset, const QString &limit, Current current,
                                       OnTicks onAnswer)
{
    HqRealTimeQueryHqTradeDataAShareRequest request;
    request.set_securitycode(stock.securityCode().toStdString());
    request.set_limit(limit.toStdString());
    request.set_offset(offset.toStdString());
    tickRequestSend<HqTradeDataResponse>(services, owner, kTicksChannel, stock,
                                         HqRealTimeQueryHqTradeDataAShareRequestMsgType, request,
                                         std::move(current), std::move(onAnswer));
}

// US pages are not addressed by offset: time and tradeNumber together mark the place in the list,
// so a caller asking for older ticks has to pass both from the same tick.
void QZTickRequests::reqPerTradeDataUS(const QZTickServices &services, QObject *owner, const QZStockItem &stock,
                                       const QString &refresh, const QString &limit, const QString &time,
                                       const QString &tradeNumber, Current current, OnTicks onAnswer)
{
    HqRealTimeQueryHqTradeDataUSRequest request;
    request.set_securitycode(stock.securityCode().toStdString());
    request.set_refresh(refresh.toStdString());
    request.set_limit(limit.toStdString());
    request.set_time(time.toStdString());
    request.set_tradenumber(tradeNumber.toStdString());
    tickRequestSend<HqTradeDataResponse>(services, owner, kTicksChannel, stock,
                                         HqRealTimeQueryHqTradeDataUSRequestMsgType, request, std::move(current),
                                         std::move(onAnswer));
}

// Sends the stock's data type besides its code, so the item passed in needs both filled; only the
// code is checked before sending.
void QZTickRequests::reqTradeStatics(const QZTickServices &services, QObject *owner, const QZStockItem &stock,
                                     Current current, std::function<void(const HqTradeStaticsResponse &)> onAnswer)
{
    HqRealTimeTradeStaticsRequest request;
    request.set_securitycode(stock.securityCode().toStdString());
    request.set_datatype(stock.dataType().toStdString());
    tickRequestSend<HqTradeStaticsResponse>(services, owner, kStaticsChannel, stock,
                                            HqRealTimeTradeStaticsRequestMsgType, request, std::move(current),
                                            std::move(onAnswer));
}

} // namespace qz
