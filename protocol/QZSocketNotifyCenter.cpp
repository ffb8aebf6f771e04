#include "protocol/QZSocketNotifyCenter.h"

#include "common/CommonTools.h"

#include <QMutexLocker>

QZSocketNotifyCenter *QZSocketNotifyCenter::defaultCenter()
{
    // Never destroyed: observers may still go during static teardown.
    static QZSocketNotifyCenter *const center = new QZSocketNotifyCenter;
    return center;
}

QZSocketNotifyCenter::QZSocketNotifyCenter() = default;

void QZSocketNotifyCenter::addObserver(QObject *observer, Selector selector, const QString &name,
                                       const QVariant &object)
{
    if (!observer || !selector || name.isEmpty())
        return;
    const QString key = CommonTools::addressingString(observer) + name;
    {
        QMutexLocker lock(&m_mutex);
        if (m_dicSockNotyNam.contains(key))
            return;
        m_dicSockNotyNam.insert(key, name);
        m_namesOfObserver[observer].insert(name);
        if (!m_watched.contains(observer)) {
            m_watched.insert(observer);
            // A later object at the same address must be able to register, so
            // the keys go with the observer. Direct: only its address is used.
            connect(
                observer, &QObject::destroyed, this,
                [this, observer] {
                    QMutexLocker inner(&m_mutex);
                    removeKeysOfObserverLocked(observer);
                    m_watched.remove(observer);
                },
                Qt::DirectConnection);
        }
    }
    QZNotificationCenter::defaultCenter()->addObserver(observer, name, object, std::move(selector));
}

void QZSocketNotifyCenter::removeObserver(QObject *observer, const QString &name,
                                          const QVariant &object)
{
    if (!observer || name.isEmpty())
        return;
    QZNotificationCenter *center = QZNotificationCenter::defaultCenter();
    center->removeObserver(observer, name, object);
    // A sender filter that did not match leaves the registration in place; so
    // does its key, or registering again would deliver twice.
    if (center->observationCount(observer, name) > 0)
        return;
    QMutexLocker lock(&m_mutex);
    m_dicSockNotyNam.remove(CommonTools::addressingString(observer) + name);
    const auto names = m_namesOfObserver.find(observer);
    if (names != m_namesOfObserver.end()) {
        names->remove(name);
        if (names->isEmpty())
            m_namesOfObserver.erase(names);
    }
}

void QZSocketNotifyCenter::removeObserver(QObject *observer)
{
    if (!observer)
        return;
    {
        QMutexLocker lock(&m_mutex);
        removeKeysOfObserverLocked(observer);
    }
    QZNotificationCenter::defaultCenter()->removeObserver(observer);
}

void QZSocketNotifyCenter::postNotificationName(const QString &name, const QVariant &object)
{
    QZNotificationCenter::defaultCenter()->post(name, object);
}

QHash<QString, QString> QZSocketNotifyCenter::dicSockNotyNam() const
{
    QMutexLocker lock(&m_mutex);
    return m_dicSockNotyNam;
}

void QZSocketNotifyCenter::setDicSockNotyNam(const QHash<QString, QString> &dictionary)
{
    QMutexLocker lock(&m_mutex);
    m_dicSockNotyNam = dictionary;
    rebuildNamesOfObserverLocked();
}

void QZSocketNotifyCenter::removeKeysOfObserverLocked(const QObject *observer)
{
    // Exactly the observer's own keys: its address text followed by the name
    // the key was made for, so an address that is a prefix of another's
    // leaves the other's keys alone.
    const QSet<QString> names = m_namesOfObserver.take(observer);
    if (names.isEmpty())
        return;
    const QString address = CommonTools::addressingString(observer);
    for (const QString &name : names)
        m_dicSockNotyNam.remove(address + name);
}

void QZSocketNotifyCenter::rebuildNamesOfObserverLocked()
{
    // A key is an observer's when it is that observer's address text followed
    // by the key's own name; the address text reads back to the observer.
    m_namesOfObserver.clear();
    for (auto it = m_dicSockNotyNam.cbegin(); it != m_dicSockNotyNam.cend(); ++it) {
        const QString &name = it.value();
        if (!it.key().endsWith(name))
            continue;
        const QStringView address = QStringView(it.key()).chopped(name.size());
        if (!address.startsWith(u"0x"))
            continue;
        bool ok = false;
        const quintptr value = address.mid(2).toULongLong(&ok, 16);
        const auto *observer = reinterpret_cast<const QObject *>(value);
        if (ok && observer && CommonTools::addressingString(observer) == address)
            m_namesOfObserver[observer].insert(name);
    }
}
