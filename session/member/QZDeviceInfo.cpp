/*
 * Reads facts about the application, locale, network, memory and disk from Qt, sysconf,
 * /proc/meminfo and statvfs, afresh on each call. The size strings pass the byte figures through
 * fileSizeToString. For the address, deviceIpAddress collects the system's list and
 * deviceIpAddressFromList chooses from it, so the choice depends on nothing but its argument. A
 * size that cannot be read comes back as a marker value instead of an error: 0 for total memory, a
 * maximum value for the other three.
 */
#include "session/member/QZDeviceInfo.h"

#include "platform/QZClock.h"

#include <QFile>
#include <QGuiApplication>
#include <QHostAddress>
#include <QLocale>
#include <QNetworkInterface>
#include <QSysInfo>

#include <limits>

#include <sys/statvfs.h>
#include <unistd.h>

namespace {

// The file system the disk figures describe.
const char *const kDeviceInfoDiskPath = "/var";

// A "Name:   123 kB" line of /proc/meminfo, in bytes; -1 when absent.
qint64 deviceInfoMemInfoBytes(const QByteArray &meminfo, const QByteArray &name)
{
    for (const QByteArray &line : meminfo.split('\n')) {
        const qsizetype colon = line.indexOf(':');
        // The whole text before the colon must match, so "Inactive" does not pick up the
        // "Inactive(anon)" line.
        if (colon < 0 || line.left(colon) != name)
            continue;
        QByteArray value = line.mid(colon + 1).trimmed();
        qint64 factor = 1;
        // For "MemFree:   2048 kB" the value is "2048 kB"; cutting three characters leaves "2048",
        // and the factor makes it 2097152 bytes. A value without the unit is taken as it stands.
        if (value.endsWith(" kB")) {
            value.chop(3);
            factor = 1024;
        }
        bool ok = false;
        const qint64 amount = value.trimmed().toLongLong(&ok);
        return ok && amount >= 0 ? amount * factor : -1;
    }
    return -1;
}

} // namespace

double QZDeviceInfo::applicationLaunchedCurrentTimestamp()
{
    return double(QZClock::shared()->currentMSecsSinceEpoch());
}

QString QZDeviceInfo::applicationTimestampString()
{
    // The C locale keeps the digits and separators the same whatever language the system uses.
    return QLocale::c().toString(QZClock::shared()->now(), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

QString QZDeviceInfo::applicationDisplayName()
{
    return QGuiApplication::applicationDisplayName();
}

QString QZDeviceInfo::applicationVersion()
{
    return QCoreApplication::applicationVersion();
}

QString QZDeviceInfo::macOSSystemVersion()
{
    return QSysInfo::productVersion();
}

QString QZDeviceInfo::macOSSystemName()
{
    return QSysInfo::productType();
}

QString QZDeviceInfo::systemPreferredLanguage()
{
    // value(0) gives an empty string when the system reports no language, where an index into the
    // empty list would be out of range.
    return QLocale::system().uiLanguages().value(0);
}

QString QZDeviceInfo::localCountryCode()
{
    return QLocale::territoryToCode(QLocale::system().territory());
}

QString QZDeviceInfo::deviceIpAddress()
{
    QList<InterfaceAddress> addresses;
    for (const QNetworkInterface &iface : QNetworkInterface::allInterfaces()) {
        const bool up = iface.flags().testFlag(QNetworkInterface::IsUp);
        for (const QNetworkAddressEntry &entry : iface.addressEntries()) {
            const QHostAddress ip = entry.ip();
            // IPv6 entries are left out here. Interfaces that are down are passed on with their
            // flag, and the list rule below decides about them.
            if (ip.protocol() == QAbstractSocket::IPv4Protocol)
                addresses.append({iface.name(), up, ip.toString()});
        }
    }
    return deviceIpAddressFromList(addresses);
}

QString QZDeviceInfo::deviceIpAddressFromList(const QList<InterfaceAddress> &addresses)
{
    QString lastName;
    QString found;
    for (const InterfaceAddress &entry : addresses) {
        // "eth0:1" becomes "eth0", so an alias directly after its interface belongs to the same
        // run.
        const QString name = entry.name.section(QLatin1Char(':'), 0, 0);
        if (name == lastName)
            continue;
        // Remembered before the up test, so the first entry speaks for the whole run even if it is
        // down. With lo up at A, eth0 up at B, eth0:1 up at C and wlan0 down at D, the result is
        // B: it replaces A, C is skipped as a repeat, and D is down.
        lastName = name;
        if (entry.up)
            found = entry.address;
    }
    return found.isNull() ? QStringLiteral("") : found;
}

quint64 QZDeviceInfo::totalMemorySize()
{
    const long pages = sysconf(_SC_PHYS_PAGES);
    const long pageSize = sysconf(_SC_PAGESIZE);
    // sysconf answers -1 for a figure it cannot give; without this test the cast below would turn
    // it into a huge number.
    if (pages <= 0 || pageSize <= 0)
        return 0;
    return quint64(pages) * quint64(pageSize);
}

quint64 QZDeviceInfo::availableMemorySize()
{
    // Free and inactive pages, as the kernel counts them.
    QFile file(QStringLiteral("/proc/meminfo"));
    if (!file.open(QIODevice::ReadOnly))
        return quint64(std::numeric_limits<qint64>::max());
    const QByteArray meminfo = file.readAll();
    const qint64 freeBytes = deviceInfoMemInfoBytes(meminfo, "MemFree");
    const qint64 inactiveBytes = deviceInfoMemInfoBytes(meminfo, "Inactive");
    // Both lines are needed: one missing figure makes the whole sum unknown, not merely smaller.
    if (freeBytes < 0 || inactiveBytes < 0)
        return quint64(std::numeric_limits<qint64>::max());
    return quint64(freeBytes) + quint64(inactiveBytes);
}

quint64 QZDeviceInfo::totalDiskSize()
{
    struct statvfs fs;
    if (statvfs(kDeviceInfoDiskPath, &fs) != 0)
        return std::numeric_limits<quint64>::max();
    // statvfs counts f_blocks in units of f_frsize, not of f_bsize.
    return quint64(fs.f_frsize) * quint64(fs.f_blocks);
}

quint64 QZDeviceInfo::availableDiskSize()
{
    struct statvfs fs;
    if (statvfs(kDeviceInfoDiskPath, &fs) != 0)
        return std::numeric_limits<quint64>::max();
    // f_bavail is the space open to ordinary users; f_bfree would also count blocks reserved for
    // the superuser.
    return quint64(fs.f_frsize) * quint64(fs.f_bavail);
}

QString QZDeviceInfo::totalMemorySizeString()
{
    return fileSizeToString(totalMemorySize());
}

QString QZDeviceInfo::availableMemorySizeString()
{
    return fileSizeToString(availableMemorySize());
}

QString QZDeviceInfo::totalDiskSizeString()
{
    return fileSizeToString(totalDiskSize());
}

QString QZDeviceInfo::availableDiskSizeString()
{
    return fileSizeToString(availableDiskSize());
}

QString QZDeviceInfo::fileSizeToString(quint64 size)
{
    // The limits are tested on the exact byte count, before rounding. 9 gives "0 B", 10 gives "< 1
    // KB", 1536 gives "1.5 KB", and 1048575 still gives "1024.0 KB". GB is the largest unit, so
    // 2048 GB is not shortened further.
    if (size < 10)
        return QStringLiteral("0 B");
    if (size < 1024)
        return QStringLiteral("< 1 KB");
    if (size < 1048576)
        return QString::asprintf("%.1f KB", double(size) / 1024.0);
    if (size < 1073741824)
        return QString::asprintf("%.1f MB", double(size) / 1048576.0);
    return QString::asprintf("%.1f GB", double(size) / 1073741824.0);
}
