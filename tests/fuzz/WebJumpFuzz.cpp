// The web sign-in hand-off: the address in the interface server's answer,
// and any address the program is handed to open, must come out as an http
// or https address or as nothing. The input is also played as the interface
// server's answer to the hand-off request (webJumpAction) and as the
// fallback address the caller gives it: whatever reaches the caller, answer
// or fallback, carries a web address or none. Opened addresses are caught
// here, never given to a browser.

#include "tests/fuzz/QZFuzzPeer.h"
#include "tests/fuzz/QZFuzzSupport.h"
#include "tests/fuzz/QZFuzzWebCatcher.h"

#include "common/CommonTools.h"
#include "uikit/web/WebJumpTools.h"
#include "uikit/web/WebJumpVCDelegate.h"

#include <QObject>
#include <QPointer>
#include <QUrl>

namespace {

class JumpCaller : public QObject, public WebJumpVCDelegate
{
public:
    int told = 0;

    void webJumpSucess(const QVariantMap &answer) override
    {
        ++told;
        qz::fuzz::checkWebAddress(answer.value(QStringLiteral("url")).toString());
    }
    void webJumpFailureURL(const QString &fallbackAddress) override
    {
        ++told;
        qz::fuzz::checkWebAddress(fallbackAddress);
    }
};

} // namespace

QZ_FUZZ_TARGET(web_jump)(const uint8_t *data, size_t size)
{
    const QByteArray input = qz::fuzz::bytes(data, size);
    // The bytes as an address, and as the server's answer.
    qz::fuzz::checkWebAddress(CommonTools::webAddress(QString::fromUtf8(input)));
    const QVariantMap answer = qz::fuzz::jsonAnswer(input).toMap();
    qz::fuzz::checkWebAddress(CommonTools::webAddress(answer.value(QStringLiteral("url")).toString()));
    const int before = qz::fuzz::openedWebAddresses();
    const bool didOpen = WebJumpTools::openJumpAnswer(answer);
    QZ_FUZZ_CHECK(qz::fuzz::openedWebAddresses() == before + (didOpen ? 1 : 0));

    // The hand-off itself, answered with the bytes, with the bytes as its
    // fallback.
    JumpCaller caller;
    QPointer<WebJumpTools> tools = new WebJumpTools;
    tools->setWebDelegate(&caller);
    tools->webJumpAction(QStringLiteral("11003"), QString::fromUtf8(input));
    static const qz::fuzz::Peer::Script http{qz::fuzz::http()};
    qz::fuzz::Peer::shared().play({qz::fuzz::Piece{0, input}}, http);
    qz::fuzz::Peer::shared().pump();
    QZ_FUZZ_CHECK(caller.told <= 1);
    delete tools.data();
    return 0;
}
