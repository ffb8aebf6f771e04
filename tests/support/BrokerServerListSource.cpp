#include "tests/support/BrokerServerListSource.h"

#include <QCoreApplication>
#include <QMetaObject>

namespace qz::test {

BrokerServerListSource::BrokerServerListSource(std::function<QJsonObject()> document)
    : m_document(std::move(document))
{
}

void BrokerServerListSource::fetchServerList(Success success, Failure)
{
    ++fetches;
    const QZServerListDocument doc = QZServerListDocument::fromVariant(m_document().toVariantMap());
    QMetaObject::invokeMethod(
        QCoreApplication::instance(), [doc, success = std::move(success)] { success(doc); },
        Qt::QueuedConnection);
}

} // namespace qz::test
