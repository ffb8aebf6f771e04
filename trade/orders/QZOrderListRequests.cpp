/*
 * Turns each call of the order list logic into a protobuf message, sends it through m_channels on
 * the platform connection and hands the reply back to m_logic as plain lists or as a code with a
 * text. The two list requests go out under a channel name, the cancel requests under an empty one.
 * What must come back with a list answer, the exchange type or the purpose of a cancel, travels as
 * the context of the send and not in a member. The callbacks test m_logic when they run, so
 * setLogic() has to come before the first answer; until then answers are dropped.
 */
#include "trade/orders/QZOrderListRequests.h"

#include "trade/QZTradeNotSent.h"
#include "trade/orders/QZTradeListChannels.h"

const QString QZOrderListRequests::kOrdersChannel = QStringLiteral("orders");
const QString QZOrderListRequests::kDealsChannel = QStringLiteral("deals");

namespace {

using Connection = qz::Request::Connection;

// Copies the rows out of the answer, so the list handed to the logic does not depend on the
// message staying alive. An answer without rows gives an empty list, which is delivered like any
// other.
template <class Repeated>
QList<OrderVo> orderList(const Repeated &rows)
{
    return QList<OrderVo>(rows.begin(), rows.end());
}

} // namespace

QZOrderListRequests::QZOrderListRequests(QObject *parent)
    : QObject(parent), m_channels(new QZTradeListChannels(this))
{
}

void QZOrderListRequests::setSockets(QZSocketManager *sockets) { m_channels->setSockets(sockets); }

namespace {

// Today's list of one kind (27 orders, 26 deals): one page of 500 from the
// start, the exchange type asked handed back with the answer.
template <class Message, class Answer>
void requestTodaysList(QZTradeListChannels *channels, const QString &channel, RequestMsgType number,
                       const QString &exchangeType,
                       std::function<void(const QString &, const QList<OrderVo> &)> deliver)
{
    Message message;
    message.set_exchangetype(exchangeType.toStdString());
    message.set_queryparamstr("0");
    message.set_querycount(QZOrderListLogic::kQueryCount);
    // The exchange type goes out twice: in the message for the server, and as the context that the
    // callback reads back with toString(). deliver is moved into the callback because this
    // function's own parameter is gone once it returns.
    channels->send<Answer>(channel, Connection::Platform, number, message, exchangeType,
                           [deliver = std::move(deliver)](const Answer &answer, const QVariant &context) {
                               deliver(context.toString(), orderList(answer.data()));
                           });
}

} // namespace

void QZOrderListRequests::requestOrders(const QString &exchangeType)
{
    // Request type, answer type and message number have to belong together. The number is an
    // ordinary runtime argument of the template, so the compiler does not notice when it names a
    // different request.
    requestTodaysList<StockQueryRealEntrustListRequest, StockQueryRealEntrustListResponse>(
        m_channels, kOrdersChannel, StockQueryRealEntrustListRequestMsgType, exchangeType,
        [this](const QString &exchange, const QList<OrderVo> &orders) {
            if (m_logic)
                m_logic->ordersAnswered(exchange, orders);
        });
}

void QZOrderListRequests::requestDeals(const QString &exchangeType)
{
    requestTodaysList<StockQueryRealDeliverListRequest, StockQueryRealDeliverListResponse>(
        m_channels, kDealsChannel, StockQueryRealDeliverListRequestMsgType, exchangeType,
        [this](const QString &exchange, const QList<OrderVo> &deals) {
            if (m_logic)
                m_logic->dealsAnswered(exchange, deals);
        });
}

void QZOrderListRequests::requestCancelList(const QString &exchangeType,
                                            const QZCancelPurpose &purpose)
{
    StockQueryCancelListRequest message;
    message.set_exchangetype(exchangeType.toStdString());
    // The purpose is packed with fromValue() and read back with value<QZCancelPurpose>(). Both
    // must name the same type, since a QVariant that cannot convert yields a default-constructed
    // value without an error.
    m_channels->send<StockQueryCancelListResponse>(
        QString(), Connection::Platform, StockQueryCancelListRequestMsgType, message,
        QVariant::fromValue(purpose),
        [this](const StockQueryCancelListResponse &answer, const QVariant &context) {
            if (m_logic)
                m_logic->cancelListAnswered(context.value<QZCancelPurpose>(),
                                            orderList(answer.data()));
        },
        [this, purpose](const qz::RequestFailure &failure) {
            if (!m_logic)
                return;
            // The server's refusal ends the cancel silently; a list that never
            // left or never came back leaves the order where it was, and says so.
            QString shown;
            // A lost connection is tested first, so its own wording wins over shownText(). When no
            // branch matches, a refusal among them, shown stays empty.
            if (qz::QZTradeNotSent::connectionDown(failure))
                shown = qz::QZTradeNotSent::connectionDownText(QStringLiteral("撤单"));
            else if (failure.kind == qz::RequestFailure::Kind::NotSent ||
                     failure.kind == qz::RequestFailure::Kind::TimedOut)
                shown = failure.shownText();
            // This is the copy of the purpose captured at sending, because the failure callback
            // receives only the failure and no context.
            m_logic->cancelListRefused(purpose, shown);
        },
        // A cancel goes when the member confirms it, or not at all.
        false);
}

void QZOrderListRequests::requestCancel(const OrderVo &entry, const QString &exchangeType)
{
    StockCancelEntrustRequest message;
    message.set_entrustid(entry.entrustid());
    message.set_entrustprice(entry.entrustprice());
    message.set_entrustamount(entry.entrustamount());
    message.set_stockcode(entry.stockcode());
    message.set_exchangetype(exchangeType.toStdString());
    // The answer type is Empty: its arrival is the whole success, reported as code 0 with no text.
    m_channels->send<google::protobuf::Empty>(
        QString(), Connection::Platform, StockCancelEntrustRequestMsgType, message, {},
        [this](const google::protobuf::Empty &) {
            if (m_logic)
                m_logic->cancelAnswered(0, QString());
        },
        [this](const qz::RequestFailure &failure) {
            // A cancel that got no answer is not known to have failed or
            // gone through: the refreshed list tells.
            if (!m_logic)
                return;
            // Only a refusal carries the server's own code and message on to the logic. Every
            // other failure becomes -1, with one text for a lost connection and another for an
            // unknown result, so the logic can tell success (0) from the rest by the code.
            if (failure.kind == qz::RequestFailure::Kind::Refused)
                m_logic->cancelAnswered(failure.code, failure.message);
            else if (qz::QZTradeNotSent::connectionDown(failure))
                m_logic->cancelAnswered(
                    -1, qz::QZTradeNotSent::connectionDownText(QStringLiteral("撤单")));
            else
                m_logic->cancelAnswered(-1, QStringLiteral("撤单结果未知，请查看订单列表"));
        },
        false);
}

void QZOrderListRequests::requestBatchCancel(const QList<BatchCancelEntrustVo> &entries)
{
    StockBatchCancelEntrustRequest message;
    // add_cancellist() appends an element owned by the message and returns a pointer to it, so
    // each entry is copied and the caller's list is free again after the call.
    for (const BatchCancelEntrustVo &entry : entries)
        *message.add_cancellist() = entry;
    m_channels->send<StockBatchCancelEntrustResponse>(
        QString(), Connection::Platform, StockBatchCancelEntrustRequestMsgType, message, {},
        [this](const StockBatchCancelEntrustResponse &) {
            if (m_logic)
                m_logic->batchCancelAnswered(0, QString(), {});
        },
        [this](const qz::RequestFailure &failure) {
            if (!m_logic)
                return;
            if (failure.kind == qz::RequestFailure::Kind::Refused) {
                // A partly failed batch names its failures in the payload.
                QList<ErrorEntrustVo> errors;
                // The payload is read in two steps: the bytes as an Any, then its content as the
                // batch answer. UnpackTo() also fails when the Any holds a different message type.
                // If either step fails, errors stays empty and the refusal is still reported with
                // its code and message.
                google::protobuf::Any payload;
                StockBatchCancelEntrustResponse answer;
                if (payload.ParseFromString(failure.payload.toStdString())
                    && payload.UnpackTo(&answer))
                    errors = QList<ErrorEntrustVo>(answer.errorlist().begin(),
                                                   answer.errorlist().end());
                m_logic->batchCancelAnswered(failure.code, failure.message, errors);
            } else if (qz::QZTradeNotSent::connectionDown(failure))
                m_logic->batchCancelAnswered(
                    -1, qz::QZTradeNotSent::connectionDownText(QStringLiteral("撤单")), {});
            else
                m_logic->batchCancelAnswered(-1, QStringLiteral("撤单结果未知，请查看订单列表"), {});
        },
        false);
}

void QZOrderListRequests::endChannels()
{
    // Only the two named list channels are ended. Cancel requests were sent without a channel
    // name, so their callbacks are not addressed here.
    m_channels->end(kOrdersChannel);
    m_channels->end(kDealsChannel);
}
