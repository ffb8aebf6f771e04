#include "sandbox/SandboxHttpAnswer.h"

#include <QJsonDocument>

SandboxHttpAnswer SandboxHttpAnswer::json(const QJsonObject &document, int status)
{
    return plain(status, "application/json",
                 QJsonDocument(document).toJson(QJsonDocument::Compact));
}

QJsonObject SandboxHttpAnswer::ro(const QString &respCode, const QString &respMsg)
{
    return QJsonObject{{QStringLiteral("ok"), respCode == QLatin1String(kOkCode)},
                       {QStringLiteral("respCode"), respCode},
                       {QStringLiteral("respMsg"), respMsg},
                       {QStringLiteral("result"), QString()}};
}

SandboxHttpAnswer SandboxHttpAnswer::ok(const QJsonObject &payload)
{
    QJsonObject document = payload;
    document.insert(QStringLiteral("ro"), ro(QLatin1String(kOkCode), QStringLiteral("成功")));
    return json(document);
}

SandboxHttpAnswer SandboxHttpAnswer::error(const QString &respCode, const QString &respMsg)
{
    return json(QJsonObject{{QStringLiteral("ro"), ro(respCode, respMsg)}});
}

SandboxHttpAnswer SandboxHttpAnswer::plain(int status, const QByteArray &contentType,
                                           const QByteArray &body)
{
    SandboxHttpAnswer answer;
    answer.status = status;
    answer.contentType = contentType;
    answer.body = body;
    return answer;
}
