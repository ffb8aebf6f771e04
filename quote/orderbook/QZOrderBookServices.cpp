/*
 * Supplies default answers for the order books' questions and sends their snapshot request. A
 * caller runs resolved() once and keeps the result, because the functions may be empty before
 * that. requestLevels needs none of them, only the socket manager.
 */
#include "quote/orderbook/QZOrderBookServices.h"

#include "charts/data/KLineCommon.h"
#include "protocol/Request.h"
#include "session/records/QZStockItem.h"

#include "ChartTickBrokerMessages.pb.h"
#include "PBEnvelope.pb.h"
#include "session/config/QZClientConfig.h"
#include "session/member/UserModel.h"

namespace qz {

QZOrderBookServices QZOrderBookServices::resolved() const
{
    // Fills a copy, so the original keeps its empty members. The defaults look up the user or
    // configuration at each call, not here, so a later change is seen.
    QZOrderBookServices s = *this;
    if (!s.canReadLv2)
        s.canReadLv2 = [] { return UserModel::currentUser()->canReadLv2(); };
    if (!s.isGreyMarketStock)
        s.isGreyMarketStock = [](const QString &code) { return KLineCommon::isGreyMarketStock(code); };
    if (!s.pushFrequencyNum)
        s.pushFrequencyNum = [] { return QZClientConfig::shareClientConfig()->pushFrequencyNum(); };
    return s;
}

void QZOrderBookServices::requestLevels(QObject *owner, const QZStockItem &stock, std::function<QString()> current,
                                        std::function<void(const HqLevelListDataResponse &)> onAnswer) const
{
    if (stock.securityCode().isEmpty())
        return;
    HqRealTimeQueryTenLevelRequest request;
    request.set_securitycode(stock.securityCode().toStdString());
    request.set_datatype(stock.dataType().toStdString());
    Request::Options options;
    options.channel = QStringLiteral("levelData");
    options.context = stock.securityCode();
    options.sockets = sockets;
    Request::send<HqLevelListDataResponse>(
        owner, Request::Connection::Quote, HqRealTimeQueryTenLevelRequestMsgType, &request,
        [current = std::move(current), onAnswer = std::move(onAnswer)](const HqLevelListDataResponse &answer,
                                                                        const QVariant &code) {
            // current() is asked when the answer arrives, not when the request is sent; after a
            // switch from A to B, A's answer is dropped.
            if (code.toString() == current())
                onAnswer(answer);
        },
        options);
}

} // namespace qz
