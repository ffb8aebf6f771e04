#pragma once

#include <QByteArray>
#include <QHostAddress>
#include <QJsonObject>
#include <QMap>
#include <QString>

// One HTTP request as the sandbox received it: the form fields of a POST body
// or the query of a GET, decoded, and whether its signature held.
struct SandboxHttpRequest
{
    enum class Method { Other, Get, Post };

    Method method = Method::Other;
    QString path;
    // Body fields of a form POST, query fields otherwise.
    QMap<QString, QString> fields;
    // Header names in lower case.
    QMap<QByteArray, QByteArray> headers;
    QByteArray body;
    QHostAddress remoteAddress;
    bool signatureValid = false;

    QString field(const QString &name) const { return fields.value(name); }
    QByteArray header(const QByteArray &lowerCaseName) const
    {
        return headers.value(lowerCaseName);
    }

    // "base" and "buzz" read as JSON objects; empty when they are not one
    // (a buzz of "&"-joined pieces, for instance).
    QJsonObject baseObject() const;
    QJsonObject buzzObject() const;

    // application/x-www-form-urlencoded text: "+" is a space, "%XX" a byte,
    // the bytes UTF-8. A later field of the same name wins.
    static QMap<QString, QString> parseForm(const QByteArray &encoded);
};
