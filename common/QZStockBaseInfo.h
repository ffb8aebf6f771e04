#pragma once

#include <QVariantMap>

// The detail page's quote field table. For now only the default field lists,
// which the preference store hands out as the default of "QZStockInfoDataNew".
class QZStockBaseInfo
{
public:
    // Data-type code -> ordered list of field ids (ints). A new dictionary on
    // every call; several codes share one list.
    static QVariantMap defaultStockInfoDictionary();
};
