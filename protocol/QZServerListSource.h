#pragma once

#include "protocol/QZServerListDocument.h"

#include <QString>

#include <functional>

// Where the connection manager gets the server-list document from. Answers
// come on the main thread, once per fetch: success or failure.
class QZServerListSource
{
public:
    using Success = std::function<void(const QZServerListDocument &document)>;
    using Failure = std::function<void(const QString &error)>;

    virtual ~QZServerListSource() = default;
    virtual void fetchServerList(Success success, Failure failure) = 0;
};
