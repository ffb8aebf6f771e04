/*
 * Turns crash analysis on, supplies the fields stored with a report, and some time after start-up
 * uploads what an earlier run left behind. The fields come from a per-run cache, a mutex-guarded
 * copy of the member's ids and values read fresh at each call, so they can be gathered on any
 * thread. The upload goes from the delayed start through the zip callback to a signed multipart
 * post on the main thread. The reply's verdict then goes back through the completion given by the
 * analysis, followed by a signal to listeners.
 */
#include "shell/QZDiagnosticsStarter.h"

#include "common/CommonTools.h"
#include "common/QZAppSettings.h"
#include "common/QZFoundationExtensions.h"
#include "platform/QZClock.h"
#include "platform/QZDispatch.h"
#include "session/member/QZDeviceInfo.h"
#include "session/http/QZRequestManager.h"
#include "session/QZSessionLog.h"
#include "session/member/UserModel.h"
#include "session/diagnostics/QZAnalysis.h"

#include <QCoreApplication>
#include <QFile>
#include <QHttpMultiPart>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMutex>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QUrl>

#include <mutex>

namespace {

// Leaves a null value's key out altogether, while an empty but non-null string still goes in:
// QString() adds nothing, QString("") adds the key with empty text.
void diagnosticsInsertText(QVariantMap &fields, const char *key, const QString &value)
{
    if (!value.isNull())
        fields.insert(QLatin1String(key), value);
}

// Filled once per run.
const QVariantMap &diagnosticsRunFields()
{
    static std::once_flag once;
    static QVariantMap fields;
    // Callers arriving during the first fill wait until it ends, and the map is not written again,
    // so handing out a reference without a lock holds.
    std::call_once(once, [] {
        diagnosticsInsertText(fields, "sysVersion", QZDeviceInfo::macOSSystemVersion());
        diagnosticsInsertText(fields, "appVersion", QZDeviceInfo::applicationVersion());
        diagnosticsInsertText(fields, "mobileModel", CommonTools::deviceModelNumber());
        diagnosticsInsertText(fields, "netEnv", CommonTools::currentEnthernetMACAddress());
    });
    return fields;
}

// The member lives on the main thread; other threads get what the main
// thread saw last.
struct DiagnosticsMemberFields
{
    QMutex mutex;
    QString memberId;
    QString qzNo;
};

DiagnosticsMemberFields &diagnosticsMemberFields()
{
    static DiagnosticsMemberFields fields;
    return fields;
}

void diagnosticsFormField(QHttpMultiPart *form, const QString &name, const QString &value)
{
    QHttpPart part;
    part.setHeader(QNetworkRequest::ContentDispositionHeader,
                   QStringLiteral("form-data; name=\"%1\"").arg(name));
    part.setBody(value.toUtf8());
    form->append(part);
}

} // namespace

QZDiagnosticsStarter::QZDiagnosticsStarter(QObject *parent)
    : QObject(parent)
    , m_manager(new QNetworkAccessManager(this))
{
}

QZDiagnosticsStarter::~QZDiagnosticsStarter() = default;

void QZDiagnosticsStarter::qz_enableQZAnalysis()
{
    QZAnalysis::enableAnalysis();
    // A normal quit removes this run's empty crash file; left behind, every
    // start would add one to the store.
    if (QCoreApplication *app = QCoreApplication::instance())
        connect(app, &QCoreApplication::aboutToQuit, this, [] { QZAnalysis::disableAnalysis(); });
    QZAnalysis::setExtraDataCallback([] { return qz_analysisExtraData(); });
    // Fills the per-run fields on a background thread, so that a later caller, perhaps while
    // handling a crash, finds them ready. The result itself is dropped.
    QZDispatch::globalAsync([] { qz_analysisExtraData(); });
    QZDispatch::mainAfter(kUploadDelayMs, this, [this] { startUploadAnalysis(); });
}

// Static and without captures, so the registered callback does not depend on a starter being
// alive. The returned map is the caller's own copy; adding to it leaves the cached run fields
// unchanged.
QVariantMap QZDiagnosticsStarter::qz_analysisExtraData()
{
    QVariantMap fields = diagnosticsRunFields();

    DiagnosticsMemberFields &member = diagnosticsMemberFields();
    QString memberId;
    QString qzNo;
    {
        // One lock covers both ids, so a reader never pairs one member's memberId with another's
        // qzNo. Until the main thread has called this once, other threads read both as empty and
        // the two keys are left out.
        QMutexLocker locker(&member.mutex);
        if (QZDispatch::isMainThread()) {
            const UserModel *user = UserModel::currentUser();
            member.memberId = user->memberId();
            member.qzNo = user->qzNo();
        }
        memberId = member.memberId;
        qzNo = member.qzNo;
    }
    if (!memberId.isEmpty())
        fields.insert(QStringLiteral("memberId"), memberId);
    if (!qzNo.isEmpty())
        fields.insert(QStringLiteral("qzNo"), qzNo);
    fields.insert(QStringLiteral("errTime"), QZDeviceInfo::applicationTimestampString());
    fields.insert(QStringLiteral("ip"), QZDeviceInfo::deviceIpAddress());
    return fields;
}

QVariantMap QZDiagnosticsStarter::qz_generateUploadParameters()
{
    // One moment for the field and the signed text.
    const QString timestamp = QString::number(QZClock::shared()->currentMSecsSinceEpoch());
    const QString imei = CommonTools::imeiString();
    const QString client = QLatin1String(kClientType);
    // The order client, imei, timestamp is part of what is signed; changing it changes the
    // signature. At clock value 1700000000000 the text ends in "timestamp=1700000000000", and the
    // form field carries the same digits.
    const QString signedText = QStringLiteral("client=%1&").arg(client) +
                               QStringLiteral("imei=%1&").arg(imei) +
                               QStringLiteral("timestamp=%1").arg(timestamp);
    const QString sign = QZFoundationExtensions::SHA1(
        signedText, QZAppSettings::value(QStringLiteral("keys/diagnosticsSignKey")));
    return {
        {QStringLiteral("timestamp"), timestamp},
        {QStringLiteral("imei"), imei},
        {QStringLiteral("client"), client},
        {QStringLiteral("sign"), sign},
    };
}

QString QZDiagnosticsStarter::diagnosticsHost()
{
    // Trimmed, so a setting of blanks alone counts as no host and switches the upload off.
    return QZAppSettings::value(QStringLiteral("http/diagnosticsHost")).trimmed();
}

void QZDiagnosticsStarter::startUploadAnalysis()
{
    if (diagnosticsHost().isEmpty())
        return;
    // The zip callback may come after the starter is destroyed, so it holds a guarded pointer,
    // tested only once back on the main thread.
    QPointer<QZDiagnosticsStarter> self(this);
    QZAnalysis::uploadReport([self](const QString &zipPath, const QZAnalysis::UploadCompletion &completion) {
        if (zipPath.isEmpty()) {
            qCInfo(lcSession).noquote() << QStringLiteral("没有报告需要上传");
            // Nothing to send counts as success for the analysis, but reportUploadFinished is not
            // emitted on this path.
            completion(true);
            return;
        }
        // Requests start on the main thread. A starter gone by then sends
        // nothing and keeps the files.
        QZDispatch::mainAsync([self, zipPath, completion] {
            if (self)
                self->sendReport(zipPath, completion);
        });
    });
}

void QZDiagnosticsStarter::sendReport(const QString &zipPath, const std::function<void(bool)> &completion)
{
    const QUrl url(diagnosticsHost() + QLatin1String(kReportPath));
    auto *file = new QFile(zipPath);
    // An invalid URL short-circuits the test and the file is never opened, which is why the log
    // line picks its error text by the URL's validity.
    if (!url.isValid() || !file->open(QIODevice::ReadOnly)) {
        qCWarning(lcSession).noquote()
            << QStringLiteral("上传失败.%1").arg(url.isValid() ? file->errorString() : url.errorString());
        // The file has no parent yet, so it must be deleted by hand here; further down the form
        // takes it over.
        delete file;
        completion(false);
        Q_EMIT reportUploadFinished(false);
        return;
    }

    auto *form = new QHttpMultiPart(QHttpMultiPart::FormDataType);
    const QVariantMap parameters = qz_generateUploadParameters();
    // QVariantMap iterates in key order, so the fields go out as client, imei, sign, timestamp,
    // with the file part last.
    for (auto it = parameters.constBegin(); it != parameters.constEnd(); ++it)
        diagnosticsFormField(form, it.key(), it.value().toString());
    QHttpPart filePart;
    filePart.setHeader(QNetworkRequest::ContentDispositionHeader,
                       QStringLiteral("form-data; name=\"uploadFile\"; filename=\"qz-analysis.zip\""));
    filePart.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("text/html"));
    filePart.setBodyDevice(file);
    // The part only points at the device and reads it while sending, so the file must stay open as
    // long as the form exists. With the form handed to the reply below, deleting the reply frees
    // all three.
    file->setParent(form);
    form->append(filePart);

    QNetworkRequest request(url);
    // Converts the shared request timeout to the milliseconds Qt expects: an interval of 30 gives
    // 30000.
    request.setTransferTimeout(int(QZRequestManager::shareManager()->timeoutInterval() * 1000));
    QNetworkReply *reply = m_manager->post(request, form);
    form->setParent(reply);
    connect(reply, &QNetworkReply::finished, this,
            [this, reply, completion] { reportReplyFinished(reply, completion); });
}

void QZDiagnosticsStarter::reportReplyFinished(QNetworkReply *reply,
                                               const std::function<void(bool)> &completion)
{
    // Deletion waits for the event loop, so the reply can still be read throughout this function.
    reply->deleteLater();
    const QByteArray body = reply->readAll();
    bool accepted = false;
    if (reply->error() != QNetworkReply::NoError) {
        qCWarning(lcSession).noquote() << QStringLiteral("上传失败.%1").arg(reply->errorString());
    } else {
        // The service answers with the status object "ro" of the other
        // services; only respCode "0000" means the report was taken.
        const QJsonObject ro =
            QJsonDocument::fromJson(body).object().value(QStringLiteral("ro")).toObject();
        // A body that is not JSON, or has no "ro", yields empty objects and an empty respCode, and
        // so ends as not accepted without a separate parse check.
        accepted = ro.value(QStringLiteral("respCode")).toString() ==
                   QZRequestManager::netWorkOKKey();
        if (accepted)
            qCInfo(lcSession).noquote() << QStringLiteral("上传成功.%1").arg(QString::fromUtf8(body));
        else
            qCWarning(lcSession).noquote() << QStringLiteral("上传失败.%1").arg(QString::fromUtf8(body));
    }
    // A failed upload keeps the files for the next start.
    completion(accepted);
    Q_EMIT reportUploadFinished(accepted);
}
