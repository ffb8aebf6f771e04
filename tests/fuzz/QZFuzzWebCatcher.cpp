#include "tests/fuzz/QZFuzzWebCatcher.h"

#include "tests/fuzz/QZFuzzSupport.h"

#include "common/CommonTools.h"

#include <QDesktopServices>
#include <QObject>

namespace {

class OpenedAddresses : public QObject
{
    Q_OBJECT

public:
    int opened = 0;

public Q_SLOTS:
    void open(const QUrl &url)
    {
        QZ_FUZZ_CHECK(url.scheme() == QLatin1String("http") || url.scheme() == QLatin1String("https"));
        QZ_FUZZ_CHECK(!url.host().isEmpty());
        ++opened;
    }
};

OpenedAddresses &catcher()
{
    static OpenedAddresses *c = [] {
        auto *made = new OpenedAddresses;
        // Every scheme the program might hand over is caught.
        for (const char *scheme : {"http", "https", "file", "ftp", "javascript", "mailto", "data", "qrc"})
            QDesktopServices::setUrlHandler(QLatin1String(scheme), made, "open");
        return made;
    }();
    return *c;
}

// Installed before the first input, so nothing reaches a browser.
const bool kInstalled = (catcher(), true);

} // namespace

namespace qz::fuzz {

int openedWebAddresses()
{
    return catcher().opened;
}

void checkWebAddress(const QUrl &url)
{
    QZ_FUZZ_CHECK(url.isEmpty() || url.scheme() == QLatin1String("http") || url.scheme() == QLatin1String("https"));
    QZ_FUZZ_CHECK(url.isEmpty() || !url.host().isEmpty());
}

void checkWebAddress(const QString &address)
{
    if (address.isEmpty())
        return;
    // Read as the program opens it: escaped, then a web page's address.
    QZ_FUZZ_CHECK(!CommonTools::webAddress(address).isEmpty());
}

} // namespace qz::fuzz

#include "QZFuzzWebCatcher.moc"
