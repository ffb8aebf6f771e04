/*
 * Turns a push's UTF-8 stock code into the index's key type.
 */
#include "session/records/QZMarketRowIndex.h"

#include "ConnectionAndPushMessages.pb.h"

QString QZMarketRowIndex::pushCode(const StatisticsNotify &push)
{
    return QString::fromStdString(push.stockcode());
}
