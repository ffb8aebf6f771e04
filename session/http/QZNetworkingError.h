#pragma once

#include <QString>

#include <utility>

// Why an HTTP call reached its fail block. Descriptions never carry the
// request's query, which holds the signed fields.
class QZNetworkingError
{
public:
    enum Kind {
        InvalidRequest,          // no usable URL could be made
        Transport,               // connection refused, reset, host not found ...
        TimedOut,                // the transfer time-out ran out
        Cancelled,               // cancelled by cancelAllRequestsWithType or a session end
        HttpStatus,              // an answer outside 200 to 299
        UnacceptableContentType, // an answer of a type the client does not read
        Decoding,                // a body that is not JSON
    };

    QZNetworkingError() = default;
    QZNetworkingError(Kind kind, int networkError, int httpStatusCode, QString description)
        : m_kind(kind), m_networkError(networkError), m_httpStatusCode(httpStatusCode),
          m_description(std::move(description))
    {}

    Kind kind() const { return m_kind; }
    bool isCancelled() const { return m_kind == Cancelled; }
    // QNetworkReply::NetworkError, 0 when the transfer itself went well.
    int networkError() const { return m_networkError; }
    // 0 when no answer came.
    int httpStatusCode() const { return m_httpStatusCode; }
    const QString &localizedDescription() const { return m_description; }

private:
    Kind m_kind = Transport;
    int m_networkError = 0;
    int m_httpStatusCode = 0;
    QString m_description;
};
