#pragma once

#include "protocol/QZServerListSource.h"

#include <QJsonObject>

#include <functional>

namespace qz::test {

// Serves a sandbox broker's current server-list document without HTTP,
// answering on a later pass of the event loop as the HTTP client would.
class BrokerServerListSource : public QZServerListSource
{
public:
    explicit BrokerServerListSource(std::function<QJsonObject()> document);
    void fetchServerList(Success success, Failure failure) override;

    int fetches = 0;

private:
    std::function<QJsonObject()> m_document;
};

} // namespace qz::test
