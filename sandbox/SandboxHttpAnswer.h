#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QString>

// What a sandbox HTTP route answers: a status, a content type and a body.
struct SandboxHttpAnswer
{
    // The broker's success code and the code the sandbox answers a missing or
    // wrong signature with.
    static constexpr const char *kOkCode = "0000";
    static constexpr const char *kBadSignatureCode = "10001";

    int status = 200;
    QByteArray contentType = "application/json";
    QByteArray body;

    // The document as compact JSON.
    static SandboxHttpAnswer json(const QJsonObject &document, int status = 200);
    // The status object "ro" of the member and quote services.
    static QJsonObject ro(const QString &respCode, const QString &respMsg);
    // {"ro": success} merged with the payload keys.
    static SandboxHttpAnswer ok(const QJsonObject &payload = QJsonObject());
    // {"ro": the code and message}, HTTP 200 as the services answer.
    static SandboxHttpAnswer error(const QString &respCode, const QString &respMsg);
    static SandboxHttpAnswer plain(int status, const QByteArray &contentType,
                                   const QByteArray &body);
};
