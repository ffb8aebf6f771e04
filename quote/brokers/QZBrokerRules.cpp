/*
 * Keeps the highlight rules as one list in the preferences and guards what gets into it. save()
 * turns an Editor into a rule of target, style and type, and load() splits a rule back into an
 * Editor. Changes work on a freshly read copy that is written back whole and then announced, so
 * rows passed in must refer to the list as stored now.
 */
#include "quote/brokers/QZBrokerRules.h"

#include "quote/brokers/QZBrokerQueueModel.h"
#include "quote/brokers/QZBrokerRuleNames.h"

#include "common/QZPreferenceManager.h"
#include "platform/QZNotificationCenter.h"

namespace qz {

const QString QZBrokerRules::kNoColor = QStringLiteral("#######");
const QString QZBrokerRules::kBrokerNameWarning = QStringLiteral("券商名称不正确");
const QString QZBrokerRules::kEmptyFirstSeatWarning = QStringLiteral("您的第一个席位号为空。");
const QString QZBrokerRules::kSeatOrderWarning = QStringLiteral("您的第一个席位号大于第二个席位号。");
const QString QZBrokerRules::kDuplicateWarning = QStringLiteral("设置列表中已有重复对象。");

namespace {

void brokerRulesStore(const QVariantList &rules)
{
    // Stored before the notification, so an observer that calls stored() in its handler reads the
    // new list.
    QZPreferenceManager::setPreferenceValue(rules, QLatin1String(QZBrokerRuleNames::kStyleKey));
    QZNotificationCenter::defaultCenter()->post(QLatin1String(QZBrokerRuleNames::kAlterNotification));
}

} // namespace

QVariantList QZBrokerRules::stored()
{
    return QZPreferenceManager::getPreferenceValueByKey(QLatin1String(QZBrokerRuleNames::kStyleKey)).toList();
}

void QZBrokerRules::clearRetiredKey()
{
    const QVariant retired = QZPreferenceManager::getPreferenceValueByKey(QLatin1String(QZBrokerRuleNames::kRetiredStyleKey));
    // Removes the old value only when it is a list with entries; an absent key, an empty list or
    // another type is left alone.
    if (retired.typeId() == QMetaType::QVariantList && !retired.toList().isEmpty())
        QZPreferenceManager::removePreferenceValueByKey(QLatin1String(QZBrokerRuleNames::kRetiredStyleKey));
}

QString QZBrokerRules::filterSeatText(const QString &text)
{
    QString digits;
    // Compares with '0' to '9' because QChar::isDigit would also accept digits of other scripts.
    // "12a345" becomes "12345" and then "1234".
    for (const QChar c : text)
        if (c >= u'0' && c <= u'9')
            digits += c;
    return digits.left(4);
}

QVariantList QZBrokerRules::makeRule(const QString &target, const QVariantList &style, const QString &type)
{
    return QVariantList{target, style, type};
}

QZBrokerRules::SaveResult QZBrokerRules::save(const Editor &editor, bool addMode, int selectedRow,
                                              const QZTradeBrokers::Brokers &brokersInUse)
{
    const auto refuse = [](const QString &warning) { return SaveResult{SaveResult::Outcome::Refused, warning}; };
    if (editor.nameMode) {
        bool known = false;
        // The match is exact, including case, and an empty name never counts as known, even if the
        // list has a nameless entry.
        for (const HqBasicDataQueryCurrentSehkEpVo &broker : brokersInUse)
            known = known || (!editor.name.isEmpty() && QString::fromStdString(broker.name()) == editor.name);
        if (!known)
            return refuse(kBrokerNameWarning);
    }
    QVariantList rules = stored();
    QString target;
    QString type;
    if (editor.nameMode) {
        target = editor.name;
        type = QStringLiteral("0");
    } else {
        // Padding makes equal seats equal as text, which the duplicate check relies on: "700" and
        // "0700" both become "0700".
        const QString a = QZBrokerQueueModel::coverageAction(editor.firstSeat);
        const QString b = QZBrokerQueueModel::coverageAction(editor.secondSeat);
        if (a.isEmpty())
            return refuse(kEmptyFirstSeatWarning);
        // An empty second seat means a single seat and skips the order check.
        if (!b.isEmpty() && a.toInt() > b.toInt())
            return refuse(kSeatOrderWarning);
        // "700" with "705" gives "0700~0705"; "700" with nothing or with "0700" gives "0700".
        target = b.isEmpty() || a.toInt() == b.toInt() ? a : a + u'~' + b;
        type = QStringLiteral("1");
    }
    const QVariantList style{editor.bold, editor.txtColorStr, editor.borderColorStr, editor.bgColorStr};
    const QVariantList rule = makeRule(target, style, type);
    if (addMode) {
        // Compares whole targets as text, so "0700" and "0700~0705" count as different and may
        // both be stored.
        for (const QVariant &existing : std::as_const(rules))
            if (existing.toList().value(0).toString() == target)
                return refuse(kDuplicateWarning);
        rules.append(QVariant(rule));
    } else {
        // The rule being modified must still be there.
        if (selectedRow < 0 || selectedRow >= rules.size())
            return SaveResult{SaveResult::Outcome::NoSelection, QString()};
        // Replaced in place, as the order matters: the last rule that selects a seat decides its
        // style.
        rules[selectedRow] = QVariant(rule);
    }
    brokerRulesStore(rules);
    return SaveResult{SaveResult::Outcome::Saved, QString()};
}

bool QZBrokerRules::remove(int row)
{
    QVariantList rules = stored();
    if (row < 0 || row >= rules.size())
        return false;
    rules.removeAt(row);
    brokerRulesStore(rules);
    return true;
}

// Fills only the target fields of the rule's kind, so the others keep what the caller had in them.
// On false the editor is untouched.
bool QZBrokerRules::load(int row, Editor *editor)
{
    const QVariantList rules = stored();
    if (row < 0 || row >= rules.size())
        return false;
    const QVariantList rule = rules.at(row).toList();
    const QVariantList style = rule.value(1).toList();
    const QString target = rule.value(0).toString();
    editor->nameMode = rule.value(2).toString() == QLatin1String("0");
    if (editor->nameMode) {
        editor->name = target;
    } else if (target.contains(u'~')) {
        // The fixed positions rest on save() padding both seats to four digits: in "0700~0705" the
        // second one starts at 5, after the tilde.
        editor->firstSeat = target.left(4);
        editor->secondSeat = target.mid(5, 4);
    } else {
        editor->firstSeat = target;
        editor->secondSeat.clear();
    }
    editor->bold = style.value(0).toBool();
    // A style without this entry loads as having no colour.
    editor->txtColorStr = style.value(1, kNoColor).toString();
    editor->borderColorStr = style.value(2, kNoColor).toString();
    editor->bgColorStr = style.value(3, kNoColor).toString();
    return true;
}

} // namespace qz
