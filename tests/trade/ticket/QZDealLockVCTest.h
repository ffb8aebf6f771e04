#pragma once

#include "trade/ticket/QZDealLockLogic.h"
#include "trade/ticket/QZDealLockVCDelegate.h"

#include <QVariantMap>

#include <gtest/gtest.h>

// The presets over a preference store in memory, which answers the
// built-in rows for a key never written, as the account's store does.
class QZDealLockStoreFixture : public ::testing::Test
{
protected:
    QZDealLockLogic::Store store()
    {
        return {[this](const QString &key) {
                    return m_values.contains(key) ? m_values.value(key)
                                                  : QVariant(QZDealLockLogic::defaultDictionary());
                },
                [this](const QVariant &value, const QString &key) { m_values.insert(key, value); }};
    }

    void setRows(const QString &key, const QStringList &rows, int selectRow)
    {
        m_values.insert(key, QVariantMap{{QStringLiteral("data"), QVariant(rows)},
                                         {QStringLiteral("selectRow"), selectRow}});
    }
    // The built-in rows and these after them.
    void setCustomRows(const QString &key, const QStringList &custom, int selectRow)
    {
        setRows(key, QZDealLockLogic::builtInRows() + custom, selectRow);
    }
    QStringList rows(const QString &key) const
    {
        return m_values.value(key).toMap().value(QStringLiteral("data")).toStringList();
    }
    int selectRow(const QString &key) const
    {
        return m_values.value(key).toMap().value(QStringLiteral("selectRow")).toInt();
    }

    struct Delegate : QZDealLockVCDelegate
    {
        int calls = 0;
        void clickCellCallBack() override { ++calls; }
    };

    QVariantMap m_values;
};
