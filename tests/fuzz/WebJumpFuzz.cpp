// The web sign-in hand-off: the address in the interface server's answer,
// and any address the program is handed to open, must come out as an http
// or https address or as nothing. Opened addresses are caught here, never
// given to a browser.

#include "tests/fuzz/QZFuzzSupport.h"

#include "common/CommonTools.h"
#include "uikit/web/WebJumpTools.h"

#include <QDesktopServices>
#include <QObject>
#include <QUrl>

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

OpenedAddresses &opened()
{
    static OpenedAddresses *catcher = [] {
        auto *c = new OpenedAddresses;
        // Every scheme the program might hand over is caught.
        for (const char *scheme : {"http", "https", "file", "ftp", "javascript", "mailto", "data", "qrc"})
            QDesktopServices::setUrlHandler(QLatin1String(scheme), c, "open");
        return c;
    }();
    return *catcher;
}

void checkWebAddress(const QUrl &url)
{
    QZ_FUZZ_CHECK(url.isEmpty() || url.scheme() == QLatin1String("http") || url.scheme() == QLatin1String("https"));
    QZ_FUZZ_CHECK(url.isEmpty() || !url.host().isEmpty());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    OpenedAddresses &catcher = opened();
    const QByteArray input = qz::fuzz::bytes(data, size);
    // The bytes as an address, and as the server's answer.
    checkWebAddress(CommonTools::webAddress(QString::fromUtf8(input)));
    const QVariantMap answer = qz::fuzz::jsonAnswer(input).toMap();
    checkWebAddress(CommonTools::webAddress(answer.value(QStringLiteral("url")).toString()));
    const int before = catcher.opened;
    const bool didOpen = WebJumpTools::openJumpAnswer(answer);
    QZ_FUZZ_CHECK(catcher.opened == before + (didOpen ? 1 : 0));
    return 0;
}

#include "WebJumpFuzz.moc"
