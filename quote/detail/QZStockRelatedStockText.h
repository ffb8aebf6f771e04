#pragma once

#include "session/records/QZStockInfoEntity.h"

#include <QString>

namespace qz {

// The underlying's line without a display: which path it takes and what its
// two texts say.
struct QZStockRelatedStockText
{
    // Polled, never subscribed: a Hong Kong security that is no index, for a
    // member without the Level-2 right.
    static bool isPolled(bool canReadLv2, qint64 marketType, qint64 stockType);
    // Code and name, or "--" before the code is known.
    static QString nameLine(const QZStockInfoEntity &entity);
    // Price, change and change in percent; the change with "+" above 0.
    static QString quoteLine(const QZStockInfoEntity &entity);
    // Colours by the price against the previous close only while the
    // security trades normally (status 0 or 3).
    static bool colouredByPrice(const QZStockInfoEntity &entity);
};

} // namespace qz
