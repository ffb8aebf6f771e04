#include "session/member/QZDeviceInfo.h"

#include "platform/QZVirtualTime.h"

#include <QHostAddress>
#include <QStorageInfo>

#include <gtest/gtest.h>

#include <limits>

namespace {

struct DeviceInfoFileSizeCase
{
    quint64 size;
    const char *text;
};

class QZDeviceInfoFileSizeTest : public ::testing::TestWithParam<DeviceInfoFileSizeCase>
{
};

TEST_P(QZDeviceInfoFileSizeTest, WritesTheBand)
{
    const DeviceInfoFileSizeCase c = GetParam();
    EXPECT_EQ(QZDeviceInfo::fileSizeToString(c.size).toStdString(), c.text) << c.size;
}

INSTANTIATE_TEST_SUITE_P(
    Bands, QZDeviceInfoFileSizeTest,
    ::testing::Values(
        DeviceInfoFileSizeCase{0, "0 B"}, DeviceInfoFileSizeCase{5, "0 B"},
        DeviceInfoFileSizeCase{9, "0 B"}, DeviceInfoFileSizeCase{10, "< 1 KB"},
        DeviceInfoFileSizeCase{512, "< 1 KB"}, DeviceInfoFileSizeCase{1023, "< 1 KB"},
        DeviceInfoFileSizeCase{1024, "1.0 KB"}, DeviceInfoFileSizeCase{1536, "1.5 KB"},
        DeviceInfoFileSizeCase{1048575, "1024.0 KB"}, DeviceInfoFileSizeCase{1048576, "1.0 MB"},
        DeviceInfoFileSizeCase{1073741823, "1024.0 MB"},
        DeviceInfoFileSizeCase{1073741824, "1.0 GB"},
        DeviceInfoFileSizeCase{1649267441664ULL, "1536.0 GB"},
        DeviceInfoFileSizeCase{std::numeric_limits<quint64>::max(), "17179869184.0 GB"}));

using DeviceInfoTestEntry = QZDeviceInfo::InterfaceAddress;

TEST(QZDeviceInfoIpTest, TakesTheLastInterfaceThatIsUp)
{
    const struct
    {
        const char *name;
        QList<DeviceInfoTestEntry> entries;
        const char *address;
    } cases[] = {
        {"loopback then network",
         {{"lo", true, "127.0.0.1"}, {"eth0", true, "192.168.1.20"}},
         "192.168.1.20"},
        {"network then loopback",
         {{"eth0", true, "192.168.1.20"}, {"lo", true, "127.0.0.1"}},
         "127.0.0.1"},
        {"a later interface that is down",
         {{"lo", true, "127.0.0.1"}, {"eth0", true, "10.0.0.2"}, {"wlan0", false, "10.0.0.3"}},
         "10.0.0.2"},
        {"second address of one interface",
         {{"lo", true, "127.0.0.1"}, {"eth0", true, "10.0.0.2"}, {"eth0", true, "10.0.0.9"}},
         "10.0.0.2"},
        {"an alias counts as its interface",
         {{"eth0", true, "10.0.0.2"}, {"eth0:1", true, "10.0.0.9"}},
         "10.0.0.2"},
        {"nothing up", {{"eth0", false, "10.0.0.2"}}, ""},
        {"no interface", {}, ""},
    };
    for (const auto &c : cases) {
        const QString address = QZDeviceInfo::deviceIpAddressFromList(c.entries);
        EXPECT_EQ(address.toStdString(), c.address) << c.name;
        EXPECT_FALSE(address.isNull()) << c.name;
    }
}

TEST(QZDeviceInfoIpTest, MachineAddressIsIPv4OrEmpty)
{
    const QString address = QZDeviceInfo::deviceIpAddress();
    if (!address.isEmpty()) {
        EXPECT_EQ(QHostAddress(address).protocol(), QAbstractSocket::IPv4Protocol)
            << address.toStdString();
    }
}

TEST(QZDeviceInfoSizeTest, DiskFiguresDescribeVar)
{
    const QStorageInfo storage(QStringLiteral("/var"));
    ASSERT_TRUE(storage.isValid());
    EXPECT_EQ(QZDeviceInfo::totalDiskSize(), quint64(storage.bytesTotal()));
    EXPECT_LE(QZDeviceInfo::availableDiskSize(), QZDeviceInfo::totalDiskSize());

    // The available figure, not the total one (the disk may move a little
    // between the two reads).
    const double availableGB = double(QZDeviceInfo::availableDiskSize()) / 1073741824.0;
    const QString text = QZDeviceInfo::availableDiskSizeString();
    ASSERT_TRUE(text.endsWith(QLatin1String(" GB")) || text.endsWith(QLatin1String(" MB")));
    if (text.endsWith(QLatin1String(" GB"))) {
        EXPECT_NEAR(text.chopped(3).toDouble(), availableGB, 0.5) << text.toStdString();
    }
}

TEST(QZDeviceInfoSizeTest, MemoryFiguresAreSane)
{
    const quint64 total = QZDeviceInfo::totalMemorySize();
    EXPECT_GT(total, quint64(0));
    const quint64 available = QZDeviceInfo::availableMemorySize();
    EXPECT_GT(available, quint64(0));
    EXPECT_LE(available, total);
    EXPECT_EQ(QZDeviceInfo::totalMemorySizeString(), QZDeviceInfo::fileSizeToString(total));
}

TEST(QZDeviceInfoTimeTest, TimestampIsTheClockNow)
{
    QZVirtualTimeScope time;
    EXPECT_EQ(QZDeviceInfo::applicationLaunchedCurrentTimestamp(),
              double(QZVirtualClock::kDefaultStartMSecs));
    EXPECT_EQ(QZDeviceInfo::applicationTimestampString().toStdString(), "2024-01-02 10:00:00");
    time.clock().setTimeZone(QTimeZone("UTC"));
    EXPECT_EQ(QZDeviceInfo::applicationTimestampString().toStdString(), "2024-01-02 02:00:00");
}

TEST(QZDeviceInfoAppTest, NamesComeFromTheApplication)
{
    EXPECT_FALSE(QZDeviceInfo::applicationDisplayName().isEmpty());
    EXPECT_FALSE(QZDeviceInfo::macOSSystemName().isEmpty());
    EXPECT_FALSE(QZDeviceInfo::systemPreferredLanguage().isEmpty());
}

} // namespace
