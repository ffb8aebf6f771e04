#ifdef QZ_TEST_WIDGETS
#include <QApplication>
using QZTestApplication = QApplication;
#else
// The model floors' tests link no Qt Widgets.
#include <QGuiApplication>
using QZTestApplication = QGuiApplication;
#endif
#include <QDir>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimeZone>

#include <gtest/gtest.h>

#include <cstdlib>

#include <unistd.h>

int main(int argc, char **argv)
{
    // Tests never touch a user's files and run the same in any time zone.
    qputenv("TZ", "Asia/Shanghai");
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
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
