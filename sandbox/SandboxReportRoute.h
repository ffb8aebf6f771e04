#pragma once

#include "sandbox/SandboxHttpAnswer.h"

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QString>

class SandboxHttpServer;
struct SandboxHttpRequest;

// The diagnostics service "/client/report": a multipart POST with the fields
// "timestamp", "imei", "client" ("8") and "sign", and the packed report in the
// file part "uploadFile". The sign is the Base64 HMAC-SHA1 of
// "client=<client>&imei=<imei>&timestamp=<timestamp>" under the sandbox's own
// copy of the diagnostics key. Accepted reports get respCode "0000"; a bad
// sign "10001", a bad form "10400".
class SandboxReportRoute
{
public:
    SandboxReportRoute() = delete;

    static constexpr const char *kPath = "/client/report";
    static constexpr const char *kFilePartName = "uploadFile";
    static constexpr const char *kBadFormCode = "10400";
    // Environment variable that replaces the built-in key.
    static constexpr const char *kSignKeyEnvironment = "LANZHOU_SANDBOX_DIAGNOSTICS_SIGN_KEY";

    // The sandbox deployment's key; the client's built-in settings carry the
    // same value.
    static QString defaultSignKey();
    // The key from the environment, else the default.
    static QString configuredSignKey();

    // Adds the route with the configured key, or with the given one.
    static void install(SandboxHttpServer *server);
    static void install(SandboxHttpServer *server, const QString &signKey);

    struct Part
    {
        QString name;
        QString fileName; // null for a plain field
        QByteArray contentType;
        QByteArray body;
    };
    struct Form
    {
        bool valid = false;
        QList<Part> parts;

        // The text of the plain field, or null.
        QString field(const QString &name) const;
        // The first part of that name, or null.
        const Part *part(const QString &name) const;
    };
    // A multipart/form-data body under its Content-Type header; invalid when
    // the type is not multipart or the body does not follow the boundary.
    static Form parseMultipart(const QByteArray &contentType, const QByteArray &body);

    static QString signingText(const QString &client, const QString &imei, const QString &timestamp);

    // What the service answers the request.
    static SandboxHttpAnswer answer(const SandboxHttpRequest &request, const QString &signKey);
};
