/*
 * Looks up a data-type code by exact text in one constant table and hands back its market and
 * stock type; a separate test groups the index-like stock types.
 */
#include "common/text/QZMarketText.h"

namespace {

struct QZMarketTextDataType
{
    const char *code;
    qint64 market;
    qint64 stockType;
};

// The last digit of a code is not its stock type: 10002 gives 4 and 10004 gives 2, so each code
// needs its own row.
constexpr QZMarketTextDataType kQZMarketTextDataTypes[] = {
    {"10000", 0, 0}, {"10001", 0, 1}, {"10002", 0, 4}, {"10003", 0, 3}, {"10004", 0, 2},
    {"10005", 0, 5}, {"10006", 0, 6}, {"10007", 0, 7}, {"10009", 0, 8}, {"20000", 2, 0},
    {"20001", 2, 1}, {"20002", 2, 4}, {"20006", 2, 6}, {"20007", 2, 7}, {"30000", 1, 0},
    {"30001", 1, 1}, {"30006", 1, 6}, {"30007", 1, 7},
};

} // namespace

namespace qz {

void QZMarketText::judgeMarket(qint64 *market, qint64 *stockType, const QString &dataType)
{
    if (dataType.isEmpty()) {
        if (market)
            *market = 3;
        return;
    }
    qint64 m = 3;
    qint64 t = -1;
    for (const auto &row : kQZMarketTextDataTypes) {
        if (dataType == QLatin1String(row.code)) {
            m = row.market;
            t = row.stockType;
            break;
        }
    }
    if (market)
        *market = m;
    if (stockType)
        *stockType = t;
}

bool QZMarketText::isIndexType(qint64 stockType)
{
    return stockType == 1 || stockType == 6 || stockType == 7;
}

} // namespace qz
