#pragma once

#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QVariantMap>

#include <memory>

namespace qz {

// The remembered accounts of one kind: entries {"account", "password"},
// newest first, at most five, each account once. "password" holds the
// sealed form of QZRememberedPassword or the empty text. The sign-in window
// and its drop-down share one list object, so a deletion in either is one in
// both.
class QZRememberedAccounts
{
public:
    using List = std::shared_ptr<QVariantList>;

    static constexpr int kMaxEntries = 5;

    QZRememberedAccounts() = delete;

    // The stored list of the kind; a missing or non-array value reads empty.
    static QVariantList load(qint64 kind);
    // Stores it under the kind's key and writes the defaults out.
    static void store(qint64 kind, const QVariantList &list);

    // Index of the first entry whose "account" equals the text; -1 for none
    // (also for an empty text).
    static int indexOf(const QVariantList &list, const QString &account);
    // The entry, or an empty map.
    static QVariantMap find(const QVariantList &list, const QString &account);
    // Moves the account to the top with the stored password and drops the
    // oldest past five.
    static void record(QVariantList &list, const QString &account, const QString &storedPassword);
    // False when the account is not listed.
    static bool remove(QVariantList &list, const QString &account);
    static QStringList accounts(const QVariantList &list);

    // The plain password of an entry: empty when it is missing, not text,
    // empty, or does not open (another form, a lost key).
    static QString passwordOf(const QVariantMap &entry);
};

} // namespace qz
