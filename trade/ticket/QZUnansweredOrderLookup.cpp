/*
 * Asks for today's orders over the platform connection and matches the rows against one order that
 * was sent without an answer. The constructor starts askWhenInitialised, which calls ask at once
 * or waits for the connection's signal; a failed query goes back there while queries remain. The
 * matching in find is static and uses no object state, and the callback runs at most once.
 */
#include "trade/ticket/QZUnansweredOrderLookup.h"

#include "common/text/TradeDecimal.h"
#include "platform/QZMarketZone.h"
#include "protocol/QZSocketManager.h"
#include "protocol/Request.h"

#include "PBEnvelope.pb.h"

#include <QDateTime>

namespace {

bool qzUnansweredSameNumber(const std::string &row, const QString &sent)
{
    const QString rowText = QString::fromStdString(row).trimmed();
    const std::optional<qz::TradeDecimal> a = qz::TradeDecimal::parse(rowText);
    const std::optional<qz::TradeDecimal> b = qz::TradeDecimal::parse(sent.trimmed());
    // When either side does not parse as a number the trimmed texts decide, so two empty prices
    // still match.
    if (!a || !b)
        return rowText == sent.trimmed();
    return *a == *b;
}

// The row's "HH:mm:ss" on the send's day in the market's zone, as ms since 1970.
std::optional<qint64> qzUnansweredEntrustedAt(const OrderVo &row, const QString &exchangeType,
                                              qint64 sentAt)
{
    const QTime time =
        QTime::fromString(QString::fromStdString(row.entrusttime()), QStringLiteral("HH:mm:ss"));
    if (!time.isValid())
        return std::nullopt;
    const QTimeZone &zone =
        exchangeType == QLatin1String("P") ? QZMarketZone::usEastern() : QZMarketZone::hongKong();
    // The day must come from the market's zone: a US order sent at 02:00 on the 5th in Hong Kong
    // was sent on the 4th in New York, and the row's time belongs to that day.
    const QDate day = QDateTime::fromMSecsSinceEpoch(sentAt, zone).date();
    return QDateTime(day, time, zone).toMSecsSinceEpoch();
}

} // namespace

QZUnansweredOrderLookup::QZUnansweredOrderLookup(QZSocketManager *sockets, Order order, Done done,
                                                 QObject *parent)
    : QObject(parent), m_sockets(sockets ? sockets : QZSocketManager::shareSocketManager()),
      m_order(std::move(order)), m_done(std::move(done))
{
    askWhenInitialised();
}

std::optional<OrderVo> QZUnansweredOrderLookup::find(const Order &order, const QList<OrderVo> &rows)
{
    std::optional<OrderVo> found;
    std::optional<qint64> foundAt;
    for (const OrderVo &row : rows) {
        if (QString::fromStdString(row.stockcode()) != order.stockCode ||
            QString::fromStdString(row.entrustbs()) != order.entrustBs ||
            !qzUnansweredSameNumber(row.entrustamount(), order.entrustAmount) ||
            !qzUnansweredSameNumber(row.entrustprice(), order.entrustPrice))
            continue;
        std::optional<qint64> at;
        if (order.sentAt) {
            at = qzUnansweredEntrustedAt(row, order.exchangeType, *order.sentAt);
            // For an order sent at 10:00:30 the limit is 09:59:30, so a row of 09:59:40 stays and
            // one of 09:59:20 is skipped. A row whose time cannot be read is not rejected here.
            if (at && *at < *order.sentAt - kClockSlackMs)
                continue; // an identical order from before
        }
        // The newest: the latest time, else the first listed.
        if (!found || (at && foundAt && *at > *foundAt)) {
            found = row;
            foundAt = at;
        }
    }
    return found;
}

QString QZUnansweredOrderLookup::outcomeText(const std::optional<OrderVo> &row)
{
    if (!row)
        return QStringLiteral("委托未送达市场，没有下单。");
    const QString status = QString::fromStdString(row->statusdesc());
    return QStringLiteral("委托已送达市场，当前状态：%1。")
        .arg(status.isEmpty() ? QStringLiteral("已报") : status);
}

void QZUnansweredOrderLookup::askWhenInitialised()
{
    if (!m_sockets)
        return;
    if (m_sockets->ptInited()) {
        ask();
        return;
    }
    m_waiting = connect(m_sockets, &QZSocketManager::connectionInitialised, this,
                        [this](QZSocketManager::SocketKind kind) {
                            if (kind != QZSocketManager::SocketKind::Platform)
                                return;
                            // Disconnecting before asking keeps a later initialisation from
                            // starting another query through this same handler.
                            disconnect(m_waiting);
                            ask();
                        });
}

void QZUnansweredOrderLookup::ask()
{
    // Counted before sending, so with kMaxQueries at 3 a failure of the first or second query
    // leads to another.
    ++m_queries;
    StockQueryRealEntrustListRequest message;
    message.set_exchangetype(m_order.exchangeType.toStdString());
    message.set_queryparamstr("0");
    message.set_querycount(500);
    qz::Request::Options options;
    options.sockets = m_sockets;
    options.onFailure = [this](const qz::RequestFailure &) {
        if (m_queries < kMaxQueries)
            askWhenInitialised();
    };
    qz::Request::send<StockQueryRealEntrustListResponse>(
        this, qz::Request::Connection::Platform, StockQueryRealEntrustListRequestMsgType, &message,
        [this](const StockQueryRealEntrustListResponse &answer) {
            // Moving the callback out and clearing m_done means it cannot run twice. deleteLater
            // acts only once control is back in the event loop, so m_order can still be read
            // below.
            const auto done = std::move(m_done);
            m_done = nullptr;
            deleteLater();
            if (done)
                done(find(m_order, QList<OrderVo>(answer.data().begin(), answer.data().end())));
        },
        std::move(options));
}
