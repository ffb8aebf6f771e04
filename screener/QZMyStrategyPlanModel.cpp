/*
 * Converts a screening plan between its forms: a server answer into fields, fields into a save
 * request, the panes' condition records into the JSON text kept in pickIndexInfo, and a plan into
 * the unsaved copy of it. Fields are set by key when an answer is read, and keyValueTable ties
 * each key to its getter and setter. The text built here is what the plan summary later reads, so
 * keys and value shapes must stay in step on both sides.
 */
#include "screener/QZMyStrategyPlanModel.h"

#include "common/CommonTools.h"

#include "MemberDataMessages.pb.h"

#include <QStringList>
#include <QVariantList>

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

QString QZMyStrategyPlanModel::packagePickIndexInfoParam(const QList<PickerConditionParam> &conditions)
{
    QVariantMap dictionary;
    // The map keeps one value per key, so a repeated key takes its last stored value, and the
    // order of the records does not matter. A record whose type matches no branch is left out.
    for (const PickerConditionParam &condition : conditions) {
        const QString key = QString::fromStdString(condition.key());
        const std::string &type = condition.pickfieldtype();
        // Tested before the type, so this key is stored as a single text whatever type its record
        // carries.
        if (key == QLatin1String("listingDate")) {
            // The period; its dates are worked out afresh on every run.
            if (condition.value_size() > 0 && !condition.value(0).empty())
                dictionary.insert(key, QString::fromStdString(condition.value(0)));
        } else if (type == "1") {
            if (condition.value_size() > 0)
                dictionary.insert(key, QString::fromStdString(condition.value(0)));
        } else if (type == "2") {
            QVariantList codes;
            for (const std::string &code : condition.value())
                codes.append(QString::fromStdString(code));
            // A code set with nothing chosen is stored as [], which the summary skips.
            dictionary.insert(key, codes);
        } else if (type == "6") {
            // Both ends are written even when one is blank, because position tells them apart:
            // "from 5" becomes ["5",""] and "up to 20" becomes ["","20"].
            dictionary.insert(key, QVariantList{QString::fromStdString(condition.minval()),
                                                QString::fromStdString(condition.maxval())});
        }
    }
    return CommonTools::convertToJsonData(dictionary);
}

QZMyStrategyPlanModel QZMyStrategyPlanModel::planForCopy() const
{
    static const QString suffix = QStringLiteral("副本");
    QZMyStrategyPlanModel copy;
    // Copying a copy keeps its name, so the suffix does not pile up.
    copy.setName(m_name.endsWith(suffix) ? m_name : m_name + suffix);
    copy.setPickType(m_pickType);
    copy.setPickIndexInfo(m_pickIndexInfo);
    return copy;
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
