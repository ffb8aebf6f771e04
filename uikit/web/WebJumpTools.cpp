#include "uikit/web/WebJumpTools.h"

#include "common/CommonTools.h"
#include "session/http/QZNetworking.h"
#include "session/http/QZRequestManager.h"
#include "session/http/RequestErrorDataModel.h"
#include "uikit/web/WebJumpVCDelegate.h"

#include <QLoggingCategory>

namespace {
Q_LOGGING_CATEGORY(lcWebJump, "qz.web.jump")

// Only a web page's address leaves the hand-off; anything else (a file, a
// script, an address without a host) becomes nothing, so no caller can be
// made to open it.
QString webAddressOrNothing(const QString &address)
{
    return CommonTools::webAddress(address).isEmpty() ? QString() : address;
}
} // namespace

WebJumpTools::WebJumpTools(QObject *parent) : QObject(parent) {}

WebJumpVCDelegate *WebJumpTools::delegate() const
{
    return dynamic_cast<WebJumpVCDelegate *>(m_webDelegate.data());
}

void WebJumpTools::webJumpAction(const QString &target, const QString &fileJumpURL)
{
    const QVariantMap parameters{{QStringLiteral("target"), target},
                                 {QStringLiteral("agentId"), QString()}};
    // The blocks hold this object; a parent may still end it first.
    const QPointer<WebJumpTools> self(this);
    QZNetworking::sharedRequest()->getDataWithHost(
        QZRequestManager::memberAPIHost(), QLatin1String(kPath), parameters,
        [self](const QVariant &answer) {
            if (!self)
                return;
            QVariantMap map = answer.toMap();
            const auto url = map.find(QStringLiteral("url"));
            if (url != map.end() && webAddressOrNothing(url->toString()).isEmpty())
                map.erase(url);
            // The address carries the member's sign-in: only the code is logged.
            qCInfo(lcWebJump) << "web jump answered" << RequestErrorDataModel::modelWithAnswer(answer).respCode();
            if (WebJumpVCDelegate *delegate = self->delegate())
                delegate->webJumpSucess(map);
            self->deleteLater();
        },
        [self, fallback = webAddressOrNothing(fileJumpURL)](const QZNetworkingError &) {
            if (!self)
                return;
            if (WebJumpVCDelegate *delegate = self->delegate())
                delegate->webJumpFailureURL(fallback);
            self->deleteLater();
        });
}

bool WebJumpTools::openJumpAnswer(const QVariantMap &answer)
{
    const QString url = answer.value(QStringLiteral("url")).toString();
    if (url.isEmpty())
        return false;
    return CommonTools::openUrlOnSafari(url);
}
