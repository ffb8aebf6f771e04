#pragma once

#include "session/records/QZStockInfoEntity.h"

#include <QVariantMap>

namespace detailtest {

// A snapshot of code and data type with the given fields set by name.
inline QZStockInfoEntity snapshot(const QString &code, const QString &dataType, const QVariantMap &fields = {})
{
    QZStockInfoEntity e;
    e.setStockcode(code);
    e.setDataType(dataType);
    for (auto it = fields.cbegin(); it != fields.cend(); ++it)
        e.setValue(it.value(), it.key());
    return e;
}

} // namespace detailtest
