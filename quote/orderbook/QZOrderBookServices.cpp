#include "quote/orderbook/QZOrderBookServices.h"

#include "charts/data/KLineCommon.h"
#include "session/config/QZClientConfig.h"
#include "session/member/UserModel.h"

namespace qz {

QZOrderBookServices QZOrderBookServices::resolved() const
{
    QZOrderBookServices s = *this;
    if (!s.canReadLv2)
        s.canReadLv2 = [] { return UserModel::currentUser()->canReadLv2(); };
    if (!s.isGreyMarketStock)
        s.isGreyMarketStock = [](const QString &code) { return KLineCommon::isGreyMarketStock(code); };
    if (!s.pushFrequencyNum)
        s.pushFrequencyNum = [] { return QZClientConfig::shareClientConfig()->pushFrequencyNum(); };
    return s;
}

} // namespace qz
