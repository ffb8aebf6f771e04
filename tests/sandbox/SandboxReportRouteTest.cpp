/*
 * Builds signed multipart uploads in memory and hands them straight to the report route, with no
 * server or socket. A set of form fields that the route accepts is the starting point; a test
 * alters it, the request builder signs and encodes it, and the respCode in the JSON answer tells
 * the outcome. Signing comes after the alteration unless a sign was already given, so a bad field
 * and a bad sign can be tested apart. The second test also calls the multipart parser directly.
 */
#include "sandbox/SandboxHttpRequest.h"
#include "sandbox/SandboxHttpSignature.h"
#include "sandbox/SandboxReportRoute.h"

#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

namespace {

// The four bytes are the signature that opens a zip file, and the length is given explicitly. What
// follows is plain text, yet the form is accepted, so the route does not need a readable archive.
const QByteArray kSandboxReportZip = QByteArray("PK\x03\x04", 4) + "rest of the zip";

struct SandboxReportFormFields
{
    QString timestamp = QStringLiteral("1704160800000");
    QString imei = QStringLiteral("abc");
    QString client = QStringLiteral("8");
    // Null means "sign these fields for me". A value set here, right or wrong, is sent as it
    // stands.
    QString sign;
    QByteArray fileName = "qz-analysis.zip";
    QByteArray file = kSandboxReportZip;
};

// Each part opens with its own boundary line and ends with a line break, so parts can simply be
// joined. The empty line divides the headers from the body.
QByteArray sandboxReportPart(const QByteArray &disposition, const QByteArray &body)
{
    return "--BOUNDARY\r\nContent-Disposition: form-data; " + disposition + "\r\n\r\n" + body + "\r\n";
}

SandboxHttpRequest sandboxReportRequest(SandboxReportFormFields fields, const QString &key)
{
    // Works on the caller's altered values: a form with client "7" carries a matching sign for
    // "7", so its refusal is due to the client type and not to the sign.
    if (fields.sign.isNull()) {
        fields.sign = SandboxHttpSignature::hmacSha1Base64(
            SandboxReportRoute::signingText(fields.client, fields.imei, fields.timestamp).toUtf8(),
            key.toUtf8());
    }
    SandboxHttpRequest request;
    request.method = SandboxHttpRequest::Method::Post;
    request.path = QLatin1String(SandboxReportRoute::kPath);
    // The boundary is quoted here but bare in the body, so the parser has to strip the quotes to
    // find any part.
    request.headers.insert("content-type", "multipart/form-data; boundary=\"BOUNDARY\"");
    // The file part is written out by hand because it needs a filename and a content type of its
    // own, and the closing boundary with its two extra dashes follows it.
    request.body = sandboxReportPart("name=\"timestamp\"", fields.timestamp.toUtf8()) +
                   sandboxReportPart("name=\"imei\"", fields.imei.toUtf8()) +
                   sandboxReportPart("name=\"client\"", fields.client.toUtf8()) +
                   sandboxReportPart("name=\"sign\"", fields.sign.toUtf8()) +
                   "--BOUNDARY\r\nContent-Disposition: form-data; name=\"uploadFile\"; filename=\"" +
                   fields.fileName + "\"\r\nContent-Type: text/html\r\n\r\n" + fields.file +
                   "\r\n--BOUNDARY--\r\n";
    return request;
}

// A body that is not JSON, or lacks "ro", gives an empty string through Qt's defaults, so a test
// fails on the comparison and does not crash.
QString sandboxReportRespCode(const SandboxHttpAnswer &answer)
{
    return QJsonDocument::fromJson(answer.body).object()["ro"].toObject()["respCode"].toString();
}

} // namespace

TEST(SandboxReportRouteTest, AcceptsOnlyASignedFormCarryingAZip)
{
    const QString key = SandboxReportRoute::defaultSignKey();
    const struct
    {
        const char *name;
        std::function<void(SandboxReportFormFields &)> change;
        const char *code;
    } cases[] = {
        {"as the client sends it", [](SandboxReportFormFields &) {}, "0000"},
        {"wrong sign", [](SandboxReportFormFields &f) { f.sign = QStringLiteral("AAAAAAAAAAAAAAAAAAAAAAAAAAA="); }, "10001"},
        {"changed imei after signing",
         [](SandboxReportFormFields &f) {
             // Signs the text for imei "abc" before the field becomes "xyz". As the sign is no
             // longer null, the builder leaves it alone and the two disagree.
             f.sign = SandboxHttpSignature::hmacSha1Base64("client=8&imei=abc&timestamp=1704160800000",
                                                           SandboxReportRoute::defaultSignKey().toUtf8());
             f.imei = QStringLiteral("xyz");
         },
         "10001"},
        {"other client type", [](SandboxReportFormFields &f) { f.client = QStringLiteral("7"); }, "10400"},
        {"timestamp not a number", [](SandboxReportFormFields &f) { f.timestamp = QStringLiteral("12a"); }, "10400"},
        {"no imei", [](SandboxReportFormFields &f) { f.imei.clear(); }, "10400"},
        {"file is no zip", [](SandboxReportFormFields &f) { f.file = "<html>"; }, "10400"},
        {"file without a name", [](SandboxReportFormFields &f) { f.fileName.clear(); }, "10400"},
    };
    for (const auto &c : cases) {
        // Fresh fields for each case, so one case's change cannot leak into the next.
        SandboxReportFormFields fields;
        c.change(fields);
        EXPECT_EQ(sandboxReportRespCode(SandboxReportRoute::answer(sandboxReportRequest(fields, key), key)),
                  QLatin1String(c.code))
            << c.name;
    }
}

TEST(SandboxReportRouteTest, ReadsMultipartFormsAndRefusesOtherBodies)
{
    const SandboxHttpRequest request = sandboxReportRequest(SandboxReportFormFields(), QStringLiteral("k"));
    const SandboxReportRoute::Form form =
        SandboxReportRoute::parseMultipart(request.header("content-type"), request.body);
    ASSERT_TRUE(form.valid);
    EXPECT_EQ(form.parts.size(), 5);
    EXPECT_EQ(form.field("imei"), QStringLiteral("abc"));
    // The file is reachable as a part but not as a text field.
    EXPECT_TRUE(form.field("uploadFile").isNull());
    ASSERT_NE(form.part("uploadFile"), nullptr);
    EXPECT_EQ(form.part("uploadFile")->body, kSandboxReportZip);

    EXPECT_FALSE(SandboxReportRoute::parseMultipart("application/x-www-form-urlencoded", "a=b").valid);
    EXPECT_FALSE(SandboxReportRoute::parseMultipart("multipart/form-data", request.body).valid);
    // The last 16 bytes are exactly the closing delimiter: 2 for the line break, 12 for
    // "--BOUNDARY--" and 2 for the final line break. All five parts are still there, but an
    // unterminated form must be refused.
    EXPECT_FALSE(SandboxReportRoute::parseMultipart(request.header("content-type"),
                                                    request.body.left(request.body.size() - 16))
                     .valid);

    // Body, sign and key stay valid; only the content type differs, so 10400 comes from the form
    // check.
    SandboxHttpRequest form2 = request;
    form2.headers.insert("content-type", "application/x-www-form-urlencoded");
    EXPECT_EQ(sandboxReportRespCode(SandboxReportRoute::answer(form2, QStringLiteral("k"))),
              QStringLiteral("10400"));
}
