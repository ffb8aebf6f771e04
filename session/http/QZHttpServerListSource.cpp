#include "session/http/QZHttpServerListSource.h"

#include "session/http/QZNetworking.h"
#include "session/http/QZRequestManager.h"

QZHttpServerListSource::QZHttpServerListSource(const QString &host) : m_host(host) {}

QString QZHttpServerListSource::host() const
{
    return m_host.isNull() ? QZRequestManager::updateHost() : m_host;
}

void QZHttpServerListSource::fetchServerList(Success success, Failure failure)
{
    QZNetworking::sharedRequest()->reqDataInGet(
        host(), path(), QVariant(), false,
        [success, failure](const QVariant &answer) {
            const QZServerListDocument document = QZServerListDocument::fromVariant(answer);
            if (!document.ok()) {
                if (failure)
                    failure(QStringLiteral("the server list is not a JSON object"));
                return;
            }
            if (success)
                success(document);
        },
        [failure](const QZNetworkingError &error) {
            if (failure)
                failure(error.localizedDescription());
        });
}
