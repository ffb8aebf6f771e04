/*
 * Swaps the indicator parameters in the shared preference store for the defaults while an object
 * lives, and writes the saved map back when it ends. The store is one shared object, so
 * overlapping scopes have to nest: an outer scope destroyed before an inner one would have its
 * restored map overwritten.
 */
#pragma once

#include "common/QZPreferenceManager.h"

#include <QString>
#include <QVariant>
#include <QVariantMap>

// Gives a test the default indicator parameters, lets it change some, and puts
// back what the preference store held before.
class ChartTechModelsScope
{
public:
    // The snapshot is taken in the initializer list, before the body overwrites the store.
    ChartTechModelsScope() : m_saved(QZPreferenceManager::sharePreferManager()->dictTechInfo())
    {
        QZPreferenceManager::sharePreferManager()->setDictTechInfo(
            QZPreferenceManager::configDefaultTechInfo());
    }
    ~ChartTechModelsScope() { QZPreferenceManager::sharePreferManager()->setDictTechInfo(m_saved); }
    ChartTechModelsScope(const ChartTechModelsScope &) = delete;
    ChartTechModelsScope &operator=(const ChartTechModelsScope &) = delete;

    template <typename Model> void set(const QString &name, const Model &model)
    {
        QZPreferenceManager::sharePreferManager()->setTechInfoDictObject(QVariant::fromValue(model),
                                                                         name);
    }
    template <typename Model> Model get(const QString &name) const
    {
        return QZPreferenceManager::sharePreferManager()
            ->getTechPerferenceInfoByModelKey(name)
            .value<Model>();
    }

private:
    QVariantMap m_saved;
};
