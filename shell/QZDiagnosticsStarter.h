#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariantMap>

#include <functional>

class QNetworkAccessManager;
class QNetworkReply;

// The application's side of diagnostics: switches the collector on at start,
// supplies the extra fields every record carries, and 30 s after launch
// uploads the packed report to the diagnostics service with a signed form.
// Lives on the main thread.
class QZDiagnosticsStarter : public QObject
{
    Q_OBJECT

public:
    static constexpr qint64 kUploadDelayMs = 30000;
    static constexpr const char *kReportPath = "/client/report";
    static constexpr const char *kClientType = "8";

    explicit QZDiagnosticsStarter(QObject *parent = nullptr);
    ~QZDiagnosticsStarter() override;

    // The start step: enables diagnostics, sets the extra-field callback,
    // warms the once-per-run fields in the background and schedules the
    // upload.
    void qz_enableQZAnalysis();
    // Packs the report and, when there is one, sends it.
    void startUploadAnalysis();

    // The extra fields: system and application versions, model and MAC
    // address once per run; member id, account number, time and IP address
    // on every call. Missing values are absent. Safe from any thread; each
    // call returns its own dictionary.
    static QVariantMap qz_analysisExtraData();
    // "timestamp", "imei", "client" and "sign" of the upload form.
    static QVariantMap qz_generateUploadParameters();
    // The diagnostics service address of the settings.
    static QString diagnosticsHost();

Q_SIGNALS:
    // After an upload attempt ended: true when the service took the report.
    void reportUploadFinished(bool accepted);

private:
    void sendReport(const QString &zipPath, const std::function<void(bool)> &completion);
    void reportReplyFinished(QNetworkReply *reply, const std::function<void(bool)> &completion);

    QNetworkAccessManager *m_manager;
};
