#include "sandbox/SandboxHttpRequest.h"

#include <QJsonDocument>
#include <QUrl>

namespace {

QJsonObject sandboxHttpRequestObject(const QString &text)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(text.toUtf8(), &error);
    return error.error == QJsonParseError::NoError && document.isObject() ? document.object()
                                                                          : QJsonObject();
}

QString sandboxHttpRequestDecode(QByteArray part)
{
    part.replace('+', ' ');
    return QString::fromUtf8(QByteArray::fromPercentEncoding(part));
}

} // namespace

QJsonObject SandboxHttpRequest::baseObject() const
{
    return sandboxHttpRequestObject(field(QStringLiteral("base")));
}

QJsonObject SandboxHttpRequest::buzzObject() const
{
    return sandboxHttpRequestObject(field(QStringLiteral("buzz")));
}

QMap<QString, QString> SandboxHttpRequest::parseForm(const QByteArray &encoded)
{
    QMap<QString, QString> fields;
    for (const QByteArray &pair : encoded.split('&')) {
        if (pair.isEmpty())
            continue;
        const qsizetype equals = pair.indexOf('=');
        const QByteArray name = equals < 0 ? pair : pair.left(equals);
        const QByteArray value = equals < 0 ? QByteArray() : pair.mid(equals + 1);
        fields.insert(sandboxHttpRequestDecode(name), sandboxHttpRequestDecode(value));
    }
    return fields;
}
