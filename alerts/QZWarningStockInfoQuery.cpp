/*
 * Wraps the chart request handler for callers that want a single detail record: request() sends,
 * and the delegate callback passes on the record alone, so an answer function must tell stocks
 * apart by the record's content.
 */
#include "alerts/QZWarningStockInfoQuery.h"

#include "charts/panel/ChartVIewDataRequestHandel.h"

namespace qz {

WarningStockInfoQuery::WarningStockInfoQuery(std::function<QObject *()> owner, Answer answer)
    : m_owner(std::move(owner)), m_answer(std::move(answer))
{
}

WarningStockInfoQuery::~WarningStockInfoQuery() = default;

void WarningStockInfoQuery::setSockets(QZSocketManager *sockets)
{
    m_sockets = sockets;
    if (m_handler)
        m_handler->setSockets(sockets);
}

void WarningStockInfoQuery::request(const QString &code, const QString &dataType, const QString &channel)
{
    if (code.isEmpty() || dataType.isEmpty())
        return;
    // A socket manager set before the first request waits in m_sockets and reaches the handler
    // here.
    if (!m_handler) {
        m_handler = std::make_unique<ChartVIewDataRequestHandel>(static_cast<ChartViewDataRequestHandelDelegate *>(this), m_owner);
        m_handler->setSockets(m_sockets);
    }
    // Counts requests handed over, not answers.
    ++m_sent;
    m_handler->reqForStockInfo(code, dataType, channel);
}

void WarningStockInfoQuery::chartDataHandlerDidReceiveStockInfoData(ChartVIewDataRequestHandel *,
                                                                    const QVariantMap &stockInfo,
                                                                    const ChartDataRequestContext &)
{
    if (m_answer)
        m_answer(stockInfo);
}

} // namespace qz
