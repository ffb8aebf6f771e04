#pragma once

#include <QString>

namespace qz {

// The one rule every screen reads a security's trading status by: 0 trades,
// 3 trades again after a halt, anything else (halted, suspended, delisted,
// called back) does not. The text form is a record's field, where an absent
// status also trades.
inline bool isTradingStatus(qint64 status)
{
    return status == 0 || status == 3;
}

inline bool isTradingStatusText(const QString &status)
{
    if (status.isEmpty())
        return true;
    bool ok = false;
    const qint64 value = status.toLongLong(&ok);
    return ok && isTradingStatus(value);
}

} // namespace qz
