#ifdef QZ_TEST_WIDGETS
#include <QApplication>
using QZTestApplication = QApplication;
#else
// The model floors' tests link no Qt Widgets.
#include <QGuiApplication>
using QZTestApplication = QGuiApplication;
#endif
#include "common/QZAppSettings.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimeZone>

#include <gtest/gtest.h>

#include <cstdlib>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// A loopback port bound for the whole run but never listening: a connection
// to it is refused at once, whatever else runs on the machine. 0 when none.
quint16 qzTestRefusingPort()
{
    static const quint16 port = [] {
        const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
        if (fd < 0)
            return quint16(0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        if (::bind(fd, reinterpret_cast<sockaddr *>(&address), length) != 0 ||
            ::getsockname(fd, reinterpret_cast<sockaddr *>(&address), &length) != 0) {
            ::close(fd);
            return quint16(0);
        }
        return quint16(ntohs(address.sin_port)); // the descriptor stays open until exit
    }();
    return port;
}

// The built-in settings name fixed ports (18080 ...) another program may
// listen on: every test starts from servers that refuse instead, and a test
// that talks to a server points its settings at its own sandbox.
void qzTestPointDefaultsAtARefusingPort(const QString &folder)
{
    const quint16 port = qzTestRefusingPort();
    if (port == 0)
        return;
    const QString host = QStringLiteral("127.0.0.1:%1").arg(port);
    const QString url = QStringLiteral("http://") + host;
    const QString path = QDir(folder).filePath(QStringLiteral("test-default-settings.ini"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return;
    file.write(QStringLiteral("[servers]\nserverListHost=%1\nplatform=%2\nquote=%2\nquotePush=%2\n"
                              "[http]\nserviceHost=%1\nquoteHost=%1\nquantHost=%1/api\n"
                              "diagnosticsHost=%1\nwebHost=%1\n[signin]\nwebSiteHost=%1\n")
                   .arg(url, host)
                   .toUtf8());
    file.close();
    QZAppSettings::setTestDefaultsFilePath(path);
}

} // namespace

int main(int argc, char **argv)
{
    // Tests never touch a user's files. They run in the machine's zone (CI
    // sets one no market uses); a test that needs a zone pins its own.
    // CTest runs many of these processes at once: each gets a home of its own,
    // so the test-mode data folders (defaults, keychain file, databases) are
    // never shared between two running tests.
    QTemporaryDir home(QDir::tempPath() + QStringLiteral("/lanzhou-test-XXXXXX"));
    if (home.isValid()) {
        qputenv("HOME", home.path().toLocal8Bit());
        qputenv("XDG_RUNTIME_DIR", home.path().toLocal8Bit());
        qunsetenv("XDG_DATA_HOME");
        qunsetenv("XDG_CONFIG_HOME");
        qunsetenv("XDG_CACHE_HOME");
    }
    // As scripts/run does: the web engine will not start as root with its
    // sandbox on; a normal user keeps it.
    if (::geteuid() == 0)
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QStandardPaths::setTestModeEnabled(true);
    QZTestApplication app(argc, argv);
    QZTestApplication::setOrganizationName("tovekan-test");
    QZTestApplication::setApplicationName("lanzhou-test");
    if (home.isValid())
        qzTestPointDefaultsAtARefusingPort(home.path());
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
