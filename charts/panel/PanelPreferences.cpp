#include "charts/panel/PanelPreferences.h"

#include "common/QZPreferenceManager.h"

namespace qz {

std::function<QVariant(const QString &key)> panelPreferenceReader()
{
    return [](const QString &key) { return QZPreferenceManager::getPreferenceValueByKey(key); };
}

std::function<void(const QVariant &value, const QString &key)> panelPreferenceWriter()
{
    return [](const QVariant &value, const QString &key) { QZPreferenceManager::setPreferenceValue(value, key); };
}

} // namespace qz
