/*
 * Provides the shared clock and the system clock that stands in while none is installed. The
 * system clock's zone comes from a cache that timeZone() checks under a mutex, comparing TZ on
 * each call and a key of the zone files' metadata once the check interval has passed.
 */
#include "platform/QZClock.h"

#include <QByteArray>
#include <QMutex>

#include <atomic>
#include <chrono>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {
std::atomic<QZClock *> g_qzSharedClock{nullptr};

QZClock *qzSystemClockInstance()
{
    // Never destroyed: code running during static teardown may still ask.
    static QZClock *const clock = new QZSystemClock;
    return clock;
}

// What the system zone is read from besides TZ: a change to any of these
// files (a new link target, a rewritten file) shows in this key.
QByteArray qzZoneFilesKey()
{
    QByteArray key;
#ifdef Q_OS_UNIX
    for (const char *path : {"/etc/localtime", "/etc/timezone"}) {
        struct stat info = {};
        // lstat() looks at the link itself, so pointing it at another zone changes the key.
        if (::lstat(path, &info) == 0) {
            key += QByteArray::number(qulonglong(info.st_dev)) + ':' +
                   QByteArray::number(qulonglong(info.st_ino)) + ':' +
                   QByteArray::number(qlonglong(info.st_size)) + ':' +
                   QByteArray::number(qlonglong(info.st_mtim.tv_sec)) + '.' +
                   QByteArray::number(qlonglong(info.st_mtim.tv_nsec));
            if (S_ISLNK(info.st_mode)) {
                char target[1024];
                const ssize_t length = ::readlink(path, target, sizeof target);
                if (length > 0)
                    key += '>' + QByteArray(target, qsizetype(length));
            }
        }
        // Added for a missing file as well, which keeps the two parts apart and lets a file that
        // appears or goes change the key.
        key += ';';
    }
#endif
    return key;
}

constexpr std::chrono::seconds kQZZoneFilesCheckInterval{1};

} // namespace

struct QZSystemClock::ZoneCache
{
    QMutex mutex;
    bool known = false;
    QTimeZone zone;
    QByteArray tz;
    QByteArray filesKey;
    // On the steady clock, so setting the wall clock neither delays nor hurries the next check.
    std::chrono::steady_clock::time_point nextFilesCheck;
};

QZSystemClock::QZSystemClock() : m_zone(std::make_unique<ZoneCache>()) {}

QZSystemClock::~QZSystemClock() = default;

qint64 QZSystemClock::currentMSecsSinceEpoch() const
{
    return QDateTime::currentMSecsSinceEpoch();
}

QTimeZone QZSystemClock::timeZone() const
{
    ZoneCache &cache = *m_zone;
    const QByteArray tz = qgetenv("TZ");
    const auto now = std::chrono::steady_clock::now();
    QMutexLocker locker(&cache.mutex);
    bool stale = !cache.known || tz != cache.tz;
    if (!stale && now >= cache.nextFilesCheck) {
        const QByteArray filesKey = qzZoneFilesKey();
        stale = filesKey != cache.filesKey;
        cache.nextFilesCheck = now + kQZZoneFilesCheckInterval;
    }
    if (stale) {
        // The key is taken before the zone. If a file changes in between, the old key stays and
        // the next check looks the zone up again; the other way round, an old zone could be kept
        // under a new key.
        cache.filesKey = qzZoneFilesKey();
        cache.nextFilesCheck = now + kQZZoneFilesCheckInterval;
        cache.tz = tz;
        cache.zone = QTimeZone::systemTimeZone();
        cache.known = true;
    }
    return cache.zone;
}

QZClock *QZClock::shared()
{
    // Pairs with the release in setShared(): a thread that sees the pointer also sees the finished
    // clock behind it.
    QZClock *c = g_qzSharedClock.load(std::memory_order_acquire);
    return c ? c : qzSystemClockInstance();
}

// Callers hold the raw pointer from shared(), so an installed clock must outlive their use of it.
void QZClock::setShared(QZClock *clock)
{
    g_qzSharedClock.store(clock, std::memory_order_release);
}
