/*
 * Keeps, for each login kind, a list of account entries with their stored passwords in the user
 * defaults, newest first. A caller loads a list, changes its own copy with record() or remove(),
 * and has to call store() for the change to last. Passwords stay in their stored form inside the
 * list and are opened only by passwordOf().
 */
#include "trade/signin/QZRememberedAccounts.h"

#include "common/QZRememberedPassword.h"
#include "platform/QZUserDefaults.h"
#include "trade/signin/QZLoginAccountKind.h"

namespace qz {

namespace {

const QString kRememberedAccountKey = QStringLiteral("account");
const QString kRememberedPasswordKey = QStringLiteral("password");

} // namespace

QVariantList QZRememberedAccounts::load(qint64 kind)
{
    const QVariant stored = QZUserDefaults::standardUserDefaults()->objectForKey(
        QZLoginAccountKind::listKey(kind));
    // A missing value or one of another type counts as an empty list.
    return stored.typeId() == QMetaType::QVariantList ? stored.toList() : QVariantList();
}

void QZRememberedAccounts::store(qint64 kind, const QVariantList &list)
{
    QZUserDefaults *defaults = QZUserDefaults::standardUserDefaults();
    defaults->setObject(list, QZLoginAccountKind::listKey(kind));
    defaults->synchronize();
}

int QZRememberedAccounts::indexOf(const QVariantList &list, const QString &account)
{
    // An entry without an account reads as an empty string, so an empty search would otherwise
    // match it.
    if (account.isEmpty())
        return -1;
    for (int i = 0; i < list.size(); ++i) {
        if (list.at(i).toMap().value(kRememberedAccountKey).toString() == account)
            return i;
    }
    return -1;
}

QVariantMap QZRememberedAccounts::find(const QVariantList &list, const QString &account)
{
    const int index = indexOf(list, account);
    return index < 0 ? QVariantMap() : list.at(index).toMap();
}

void QZRememberedAccounts::record(QVariantList &list, const QString &account,
                                  const QString &storedPassword)
{
    const int index = indexOf(list, account);
    // Removing the old entry first keeps an account from appearing twice: recording C in A, B, C
    // gives C, A, B with the new password.
    if (index >= 0)
        list.removeAt(index);
    list.prepend(QVariantMap{{kRememberedAccountKey, account},
                             {kRememberedPasswordKey, storedPassword}});
    // The oldest entries sit at the end and are dropped first.
    while (list.size() > kMaxEntries)
        list.removeLast();
}

bool QZRememberedAccounts::remove(QVariantList &list, const QString &account)
{
    const int index = indexOf(list, account);
    if (index < 0)
        return false;
    list.removeAt(index);
    return true;
}

QStringList QZRememberedAccounts::accounts(const QVariantList &list)
{
    QStringList names;
    for (const QVariant &entry : list)
        names.append(entry.toMap().value(kRememberedAccountKey).toString());
    return names;
}

QString QZRememberedAccounts::passwordOf(const QVariantMap &entry)
{
    const QVariant stored = entry.value(kRememberedPasswordKey);
    // The type is checked before opening, so a missing password yields an empty string.
    if (stored.typeId() != QMetaType::QString || stored.toString().isEmpty())
        return QString();
    // A password that cannot be opened also comes back empty, so the caller cannot tell it from
    // one never stored.
    return QZRememberedPassword::open(stored.toString()).value_or(QString());
}

} // namespace qz
