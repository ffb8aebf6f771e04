/*
 * Prepares the process in a fixed order, then hands control to the Qt event loop until it ends.
 * The web graphics choice comes before the application object, and the application's identity
 * before the paths are logged. The composition root starts the rest, and the event loop's result
 * becomes the exit code.
 */
#include "common/QZAppSettings.h"
#include "platform/QZUnixSignalQuit.h"
#include "shell/QZCompositionRoot.h"
#include "uikit/web/QZWebEngineGraphics.h"

#include <QApplication>
#include <QLoggingCategory>
#include <QStandardPaths>

Q_LOGGING_CATEGORY(lcApp, "lanzhou.app")

int main(int argc, char **argv)
{
    // The GL stack loads with the first web window, not at start.
    qz::QZWebEngineGraphics::deferSharedContext();
    QApplication app(argc, argv);
    // Set before the paths below are read, as QStandardPaths builds the data and cache folders
    // from these names.
    QApplication::setOrganizationName("tovekan");
    QApplication::setOrganizationDomain("tovekan.com");
    QApplication::setApplicationName("lanzhou");
    QApplication::setApplicationVersion(QZ_APP_VERSION);
    QZUnixSignalQuit::install();

    qCInfo(lcApp).noquote() << "lanzhou" << QApplication::applicationVersion();
    qCInfo(lcApp).noquote() << "settings:" << QZAppSettings::userFilePath()
                            << "server list:" << QZAppSettings::value("servers/serverListHost");
    qCInfo(lcApp).noquote() << "data:"
                            << QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)
                            << "caches:"
                            << QStandardPaths::writableLocation(QStandardPaths::CacheLocation);

    // Declared after app, so it is destroyed first, while the QApplication still exists.
    qz::CompositionRoot root;
    root.launch();
    return app.exec();
}
