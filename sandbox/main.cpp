#include "platform/QZUnixSignalQuit.h"
#include "sandbox/SandboxOptions.h"

#include <QCoreApplication>
#include <QTextStream>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName("lanzhou-sandbox");
    QZUnixSignalQuit::install();

    QString error;
    const SandboxOptions options = SandboxOptions::parse(app.arguments(), &error);
    QTextStream out(stdout);
    if (!error.isEmpty()) {
        QTextStream(stderr) << error << '\n' << SandboxOptions::usage() << '\n';
        return 2;
    }
    out << "lanzhou-sandbox listening on " << options.host.toString()
        << " http " << options.httpPort << " platform " << options.platformPort << " quote "
        << options.quotePort << " push " << options.pushPort << Qt::endl;
    const int rc = app.exec();
    out << "lanzhou-sandbox stopped" << Qt::endl;
    return rc;
}
