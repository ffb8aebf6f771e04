#pragma once

#include <QList>
#include <QString>
#include <QtGlobal>

// Facts about the application and the machine for diagnostics reports.
// Stateless; every operation may run on any thread.
class QZDeviceInfo
{
public:
    QZDeviceInfo() = delete;

    // The time of the call in milliseconds since 1970, whatever the name says.
    static double applicationLaunchedCurrentTimestamp();
    // That time as "yyyy-MM-dd HH:mm:ss" in the clock's zone.
    static QString applicationTimestampString();

    static QString applicationDisplayName();
    static QString applicationVersion();
    static QString macOSSystemVersion();
    static QString macOSSystemName();
    static QString systemPreferredLanguage();
    static QString localCountryCode();

    // The address of the last interface that is up, over the first IPv4 address
    // of each interface in the system's order; "" when there is none.
    static QString deviceIpAddress();

    // One IPv4 address of an interface, in the order the system lists them.
    struct InterfaceAddress
    {
        QString name;
        bool up = false;
        QString address;
    };
    // The rule of deviceIpAddress over a given list: an alias ("eth0:1") counts
    // as its interface, and only the first address of a run of one interface
    // is looked at.
    static QString deviceIpAddressFromList(const QList<InterfaceAddress> &addresses);

    // Bytes. The memory figure is 0x7FFFFFFFFFFFFFFF and the disk figures are
    // all bits set when the system cannot say.
    static quint64 totalMemorySize();
    static quint64 availableMemorySize();
    static quint64 totalDiskSize();
    static quint64 availableDiskSize();

    static QString totalMemorySizeString();
    static QString availableMemorySizeString();
    static QString totalDiskSizeString();
    static QString availableDiskSizeString();

    // "0 B", "< 1 KB", then "%.1f KB", "%.1f MB" or "%.1f GB".
    static QString fileSizeToString(quint64 size);
};
