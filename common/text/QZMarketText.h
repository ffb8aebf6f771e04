#pragma once

#include <QString>
#include <QtGlobal>

namespace qz {

// Data-type codes: a five-digit code of a market digit (1 HK, 2 US, 3 A-shares)
// and four kind digits. Market type: 0 HK, 1 A-shares, 2 US, 3 other. Stock
// type: 0 stock, 1 index, 2 CBBC, 3 warrant, 4 (x0002), 5 (10005), 6 industry
// block, 7 concept block, 8 index futures, -1 unknown code.
class QZMarketText
{
public:
    QZMarketText() = delete;

    // Writes both out-values (either may be null). An empty code sets market 3
    // and leaves the stock type untouched; an unknown one gives 3 and -1.
    static void judgeMarket(qint64 *market, qint64 *stockType, const QString &dataType);
    // Index, industry block and concept block.
    static bool isIndexType(qint64 stockType);
};

} // namespace qz
