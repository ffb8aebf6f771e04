#include "trade/history/QZHistoryOrderRequests.h"

#include "protocol/Request.h"

#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcTradeHistory, "lanzhou.trade.history")

const QString QZHistoryOrderRequests::kOrdersChannel = QStringLiteral("history orders");
const QString QZHistoryOrderRequests::kDealsChannel = QStringLiteral("history deals");

namespace {

template <class Message>
Message historyMessage(const QZHistoryQuery &query)
{
    Message message;
    message.set_exchangetype(query.exchangeType.toStdString());
    message.set_queryparamstr(query.queryParamStr.toStdString());
    message.set_querycount(query.queryCount);
    message.set_startdate(query.startDate.toStdString());
    message.set_enddate(query.endDate.toStdString());
    return message;
}

template <class Answer, class Request>
void sendHistory(QObject *owner, QZSocketManager *sockets, const QString &channel,
                 RequestMsgType number, const QZHistoryQuery &query,
                 std::function<void(const QZHistoryQuery &, const QList<OrderVo> &)> take)
{
    const Request message = historyMessage<Request>(query);
    qz::Request::Options options;
    options.channel = channel;
    options.context = QVariant::fromValue(query.queryParamStr);
    options.sockets = sockets;
    options.onFailure = [query, take](const qz::RequestFailure &failure) {
        if (failure.kind == qz::RequestFailure::Kind::Refused) {
            qCInfo(lcTradeHistory).noquote()
                << QStringLiteral("历史委托列表--%1,%2").arg(failure.code).arg(failure.message);
            return;
        }
        if (failure.kind == qz::RequestFailure::Kind::Unreadable)
            take(query, {});
    };
    qz::Request::send<Answer>(
        owner, qz::Request::Connection::Platform, number, &message,
        [query, take](const Answer &answer) {
            take(query, QList<OrderVo>(answer.data().begin(), answer.data().end()));
        },
        std::move(options));
}

} // namespace

QZHistoryOrderRequests::QZHistoryOrderRequests(QObject *parent) : QObject(parent) {}

void QZHistoryOrderRequests::requestHistoryOrders(const QZHistoryQuery &query)
{
    sendHistory<StockQueryHistoryEntrustListResponse, StockQueryHistoryEntrustListRequest>(
        this, m_sockets, kOrdersChannel, StockQueryHistoryEntrustListRequestMsgType, query,
        [this](const QZHistoryQuery &asked, const QList<OrderVo> &rows) {
            if (m_logic)
                m_logic->ordersAnswered(asked, rows);
        });
}

void QZHistoryOrderRequests::requestHistoryDeals(const QZHistoryQuery &query)
{
    sendHistory<StockQueryHistoryDeliverListResponse, StockQueryHistoryDeliverListRequest>(
        this, m_sockets, kDealsChannel, StockQueryHistoryDeliverListRequestMsgType, query,
        [this](const QZHistoryQuery &asked, const QList<OrderVo> &rows) {
            if (m_logic)
                m_logic->dealsAnswered(asked, rows);
        });
}
