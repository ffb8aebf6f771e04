#include "screener/QZMyStrategyPlanModel.h"

#include <QStringList>

namespace {
// What a list answer may set; planDesc is left out on purpose.
const QStringList &planServerReadKeys()
{
    static const QStringList keys{QStringLiteral("id_p"), QStringLiteral("name"),
                                  QStringLiteral("pickIndexInfo"), QStringLiteral("orderNum"),
                                  QStringLiteral("pickType")};
    return keys;
}
} // namespace

QZMyStrategyPlanModel QZMyStrategyPlanModel::planWithServerDictionary(const QVariantMap &dictionary)
{
    QZMyStrategyPlanModel plan;
    for (const QString &key : planServerReadKeys())
        plan.setValue(dictionary.value(key), key);
    return plan;
}

QVariantMap QZMyStrategyPlanModel::serverSaveDictionary() const
{
    QVariantMap dictionary{{QStringLiteral("name"), m_name},
                           {QStringLiteral("pickType"), m_pickType},
                           {QStringLiteral("pickIndexInfo"), m_pickIndexInfo}};
    if (!m_id_p.isEmpty())
        dictionary.insert(QStringLiteral("id_p"), m_id_p);
    return dictionary;
}

const QZKeyValueTable<QZMyStrategyPlanModel> &QZMyStrategyPlanModel::keyValueTable()
{
    using R = QZMyStrategyPlanModel;
    static const QZKeyValueTable<R> table{
        {
            qzKeyProperty<&R::id_p, &R::setId_p>("id_p"),
            qzKeyProperty<&R::name, &R::setName>("name"),
            qzKeyProperty<&R::pickIndexInfo, &R::setPickIndexInfo>("pickIndexInfo"),
            qzKeyProperty<&R::planDesc, &R::setPlanDesc>("planDesc"),
            qzKeyProperty<&R::orderNum, &R::setOrderNum>("orderNum"),
            qzKeyProperty<&R::pickType, &R::setPickType>("pickType"),
        },
        QZKeyValueNulls::BecomeEmptyText};
    return table;
}
