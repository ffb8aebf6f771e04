/*
 * Answers one POST path that receives a signed multipart upload. The installed handler carries its
 * own copy of the key, and each request is then judged alone: the body is parsed into parts, the
 * plain fields are checked, the sign is recomputed from them, and the file part is looked at last.
 * The first check that fails decides the refusal, so a form with both a wrong sign and no file is
 * answered as a bad sign. The upload is not unpacked or stored here; its size is logged.
 */
#include "sandbox/SandboxReportRoute.h"

#include "sandbox/SandboxHttpRequest.h"
#include "sandbox/SandboxHttpServer.h"
#include "sandbox/SandboxHttpSignature.h"
#include "sandbox/SandboxLog.h"

#include <openssl/crypto.h>

namespace {

// "name=value" pieces of a header after its first ";", quotes removed.
QMap<QByteArray, QByteArray> sandboxReportHeaderParameters(const QByteArray &value)
{
    QMap<QByteArray, QByteArray> parameters;
    const QList<QByteArray> pieces = value.split(';');
    // Piece 0 is the bare value, such as "form-data", so reading starts at 1. From `form-data;
    // name="sign"` the result is name -> sign.
    for (qsizetype i = 1; i < pieces.size(); ++i) {
        const QByteArray piece = pieces.at(i).trimmed();
        const qsizetype equals = piece.indexOf('=');
        // Drops pieces without "=" as well as those with nothing before it.
        if (equals <= 0)
            continue;
        QByteArray parameter = piece.mid(equals + 1).trimmed();
        // The length test keeps a single quote character from counting as both the opening and the
        // closing one.
        if (parameter.size() >= 2 && parameter.startsWith('"') && parameter.endsWith('"'))
            parameter = parameter.mid(1, parameter.size() - 2);
        // Only the name is lowercased; a boundary has to keep its case to match the body. A
        // repeated name keeps its last value.
        parameters.insert(piece.left(equals).trimmed().toLower(), parameter);
    }
    return parameters;
}

// Accepts ASCII digits only, where QChar::isDigit would also take digits of other scripts. There
// is no length or range limit.
bool sandboxReportIsDecimal(const QString &text)
{
    if (text.isEmpty())
        return false;
    for (const QChar c : text) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    }
    return true;
}

// CRYPTO_memcmp reads the same number of bytes from both sides, so the sizes must be equal before
// it is called. Its running time does not depend on where the bytes differ. An empty expected
// value matches nothing.
bool sandboxReportSameText(const QByteArray &expected, const QByteArray &received)
{
    return !expected.isEmpty() && expected.size() == received.size() &&
           CRYPTO_memcmp(expected.constData(), received.constData(), size_t(expected.size())) == 0;
}

// The reason goes to the log only; the client sees the code and the message.
SandboxHttpAnswer sandboxReportRefused(const char *code, const QString &message, const char *why)
{
    qCInfo(lcSandbox, "diagnostics report refused: %s", why);
    return SandboxHttpAnswer::error(QLatin1String(code), message);
}

} // namespace

QString SandboxReportRoute::defaultSignKey()
{
    return QStringLiteral("RMrKFqhyujZBTwG3OsRX7GSfA0tJ");
}

QString SandboxReportRoute::configuredSignKey()
{
    const QString fromEnvironment = qEnvironmentVariable(kSignKeyEnvironment);
    return fromEnvironment.isEmpty() ? defaultSignKey() : fromEnvironment;
}

void SandboxReportRoute::install(SandboxHttpServer *server)
{
    install(server, configuredSignKey());
}

void SandboxReportRoute::install(SandboxHttpServer *server, const QString &signKey)
{
    // Signing::None because the sign travels inside the form, where answer checks it. The lambda
    // copies the key, so the caller's string need not outlive this call.
    server->addRoute(QLatin1String(kPath), SandboxHttpRequest::Method::Post,
                     SandboxHttpServer::Signing::None,
                     [signKey](const SandboxHttpRequest &request) { return answer(request, signKey); });
}

QString SandboxReportRoute::Form::field(const QString &name) const
{
    const Part *found = part(name);
    // The test is for null, not for empty, because a null file name is what marks a plain field.
    // An absent field and a file part both give a null string.
    return found && found->fileName.isNull() ? QString::fromUtf8(found->body) : QString();
}

// The pointer leads into this form's own list, so it is good only while the form lives and its
// parts are unchanged.
const SandboxReportRoute::Part *SandboxReportRoute::Form::part(const QString &name) const
{
    for (const Part &candidate : parts) {
        if (candidate.name == name)
            return &candidate;
    }
    return nullptr;
}

// Walks the body from delimiter to delimiter. Only the closing one sets valid, so an early return
// can leave parts already collected in an invalid form; test valid before using them.
SandboxReportRoute::Form SandboxReportRoute::parseMultipart(const QByteArray &contentType,
                                                            const QByteArray &body)
{
    Form form;
    const QByteArray type = contentType.split(';').value(0).trimmed().toLower();
    const QByteArray boundary = sandboxReportHeaderParameters(contentType).value("boundary");
    if (type != "multipart/form-data" || boundary.isEmpty())
        return form;

    const QByteArray delimiter = QByteArray("--") + boundary;
    // The line break before a delimiter belongs to the delimiter, not to the content. Searching
    // with it included keeps it out of the part's body.
    const QByteArray nextDelimiter = QByteArray("\r\n") + delimiter;
    qsizetype at = body.indexOf(delimiter);
    if (at < 0)
        return form;
    for (;;) {
        // Each round starts with at on the "--" of a delimiter. After it, "--" ends the form and a
        // line break opens another part; anything else is malformed.
        at += delimiter.size();
        if (body.mid(at, 2) == "--") {
            form.valid = true;
            return form;
        }
        if (body.mid(at, 2) != "\r\n")
            return form;
        at += 2;
        const qsizetype headersEnd = body.indexOf("\r\n\r\n", at);
        if (headersEnd < 0)
            return form;
        const qsizetype contentStart = headersEnd + 4;
        const qsizetype next = body.indexOf(nextDelimiter, contentStart);
        if (next < 0)
            return form;

        Part part;
        bool disposed = false;
        // Splitting at the line feed leaves a carriage return on each line, which trimmed()
        // removes.
        for (const QByteArray &line : body.mid(at, headersEnd - at).split('\n')) {
            const qsizetype colon = line.indexOf(':');
            if (colon <= 0)
                continue;
            const QByteArray name = line.left(colon).trimmed().toLower();
            const QByteArray value = line.mid(colon + 1).trimmed();
            if (name == "content-disposition") {
                if (value.split(';').value(0).trimmed().toLower() != "form-data")
                    return form;
                const QMap<QByteArray, QByteArray> parameters = sandboxReportHeaderParameters(value);
                part.name = QString::fromUtf8(parameters.value("name"));
                // Asks whether the parameter is present, so that fileName stays null for a plain
                // field.
                if (parameters.contains("filename"))
                    part.fileName = QString::fromUtf8(parameters.value("filename"));
                disposed = true;
            } else if (name == "content-type") {
                part.contentType = value;
            }
        }
        if (!disposed || part.name.isEmpty())
            return form;
        part.body = body.mid(contentStart, next - contentStart);
        form.parts.append(part);
        // Steps over the line break to the next delimiter. With contentStart 100 and next 105, the
        // body is 5 bytes and at becomes 107.
        at = next + 2;
    }
}

QString SandboxReportRoute::signingText(const QString &client, const QString &imei,
                                        const QString &timestamp)
{
    // The order and spelling are part of what is signed, and values go in without escaping: client
    // 8, imei A1 and timestamp 1700 give "client=8&imei=A1&timestamp=1700".
    return QStringLiteral("client=") + client + QStringLiteral("&imei=") + imei +
           QStringLiteral("&timestamp=") + timestamp;
}

SandboxHttpAnswer SandboxReportRoute::answer(const SandboxHttpRequest &request, const QString &signKey)
{
    const QString badForm = QStringLiteral("上传表单无效");
    const Form form = parseMultipart(request.header("content-type"), request.body);
    if (!form.valid)
        return sandboxReportRefused(kBadFormCode, badForm, "not a multipart form");

    const QString timestamp = form.field(QStringLiteral("timestamp"));
    const QString imei = form.field(QStringLiteral("imei"));
    const QString client = form.field(QStringLiteral("client"));
    const QString sign = form.field(QStringLiteral("sign"));
    if (!sandboxReportIsDecimal(timestamp) || imei.isEmpty() || client != QStringLiteral("8") ||
        sign.isEmpty())
        return sandboxReportRefused(kBadFormCode, badForm, "missing or bad fields");

    const QByteArray expected =
        SandboxHttpSignature::hmacSha1Base64(signingText(client, imei, timestamp).toUtf8(),
                                             signKey.toUtf8())
            .toLatin1();
    if (!sandboxReportSameText(expected, sign.toUtf8()))
        return sandboxReportRefused(SandboxHttpAnswer::kBadSignatureCode,
                                    QStringLiteral("签名校验失败"), "bad sign");

    const Part *file = form.part(QLatin1String(kFilePartName));
    // These four bytes open a zip's first local file header. An archive without entries starts
    // differently and is refused.
    if (!file || file->fileName.isEmpty() || !file->body.startsWith("PK\x03\x04"))
        return sandboxReportRefused(kBadFormCode, badForm, "no zip in the file part");

    qCInfo(lcSandbox, "diagnostics report accepted: %lld bytes", qint64(file->body.size()));
    return SandboxHttpAnswer::ok();
}
