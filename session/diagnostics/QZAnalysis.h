#pragma once

#include "platform/QZSerialQueue.h"

#include <QByteArray>
#include <QJsonArray>
#include <QMutex>
#include <QString>
#include <QVariantMap>

#include <atomic>
#include <functional>
#include <memory>

class QZAnalysisError;
class QZScheduledTimer;

// The diagnostics collector: keeps error records in "analysis.log", turns the
// crash reports of earlier runs into records, merges the log into
// "analysis.json" (keeping the newest crash records) and packs the working
// folder into a zip for the upload. All of its work runs on the serial queue
// "com.tovekan.analysis".
class QZAnalysis
{
public:
    using ExtraDataCallback = std::function<QVariantMap()>;
    // true: the uploaded data is removed; false: it stays for the next upload.
    using UploadCompletion = std::function<void(bool clean)>;
    // Called on the queue with the zip's path (null when there is nothing to
    // send) and the completion, which takes effect once.
    using UploadBlock = std::function<void(const QString &zipPath, const UploadCompletion &completion)>;

    static constexpr const char *kQueueLabel = "com.tovekan.analysis";
    // Crash records kept in "analysis.json" between uploads.
    static constexpr int kMaxCrashRecords = 5;
    // How often the fields a crash report carries are taken afresh: the
    // handler of a crash can only copy what was prepared before.
    static constexpr qint64 kCrashContextRefreshMs = 5000;

    static QZAnalysis *analysis();

    QZSerialQueue &queue() { return m_queue; }
    bool enable() const { return m_enable.load(); }
    // Without one set, the default: true schedules cleanUploadData on the
    // queue, false does nothing.
    UploadCompletion uploadCompletion();
    void setUploadCompletion(UploadCompletion completion);
    ExtraDataCallback extraDataCallback() const;

    // Once per run, from the main thread: installs the crash catcher and
    // opens the log file (on the queue). Later calls do nothing.
    static void enableAnalysis();
    // A normal quit, from the main thread: the crash catcher goes, and this
    // run's report file with it when nothing was written; the log stays
    // open. A later enableAnalysis starts again.
    static void disableAnalysis();
    // On the queue: the callback supplies the extra fields of every record
    // and of crash reports.
    static void setExtraDataCallback(ExtraDataCallback callback);
    // Writes one record: at once when called on the queue, else queued.
    static void writeLog(const QZAnalysisError &record);
    // On the queue: collects, merges, trims and packs, then calls the block.
    static void uploadReport(UploadBlock block);

    // ---- Steps; they run on the queue -----------------------------------------

    // A copy in bak of an existing file that is not a folder; its path, or
    // null when there is no such file or it could not be copied.
    static QString copyFileToBakDir(const QString &path);
    // Turns the crash reports of earlier runs into ".crash" files and crash
    // records, then deletes the reports.
    static void saveCrashReport();
    // Writes the text to tmp as "<UUID>.crash"; its path, or null.
    static QString saveAppleFmtReport(const QString &text);
    // The uncaught-exception line of a report text, trimmed, or null.
    static QString catchCrashDesc(const QString &crashText);
    // "Exception Type:  <exception name> (<signal>)" from a report.
    static QString catchCrashType(const QVariantMap &report);
    static void moveBakFilesToTmpDict();
    // Appends the log's records to "analysis.json". False when they could
    // not be written there, so the log must be kept.
    static bool logWriteToAnalysisJSONFile();
    // Empties the log and opens it again as the current log file.
    static void cleanLogFile();
    // Keeps every record but crashes, and the newest kMaxCrashRecords
    // crashes; the files of older crashes are deleted from tmp.
    static void removeBeyondMaxCountCrashFiles();
    // The zip's path when "analysis.json" holds something and tmp was packed;
    // null otherwise. archiveFailed tells a failed pack from nothing to send.
    static QString needArchiveAllFiles(bool *archiveFailed = nullptr);
    // Packs the contents of tmp into the zip.
    static bool archiveAllFiles();
    // Pretty-printed JSON of the dictionary, trimmed at both ends.
    static QString convertToJSONString(const QVariantMap &dictionary);
    // Deletes tmp with everything in it, and the zip.
    static void cleanUploadData();

    // The records of a log text ("{...},\n{...},\n"), in order; a damaged one
    // is skipped rather than taking the others with it.
    static QJsonArray recordsFromLogText(const QByteArray &text);

    // Waits for the queue, then closes the log, removes the crash catcher and
    // forgets the callbacks, so a test starts from a fresh collector.
    static void resetForTesting();

private:
    QZAnalysis();

    void writeRecord(QZAnalysisError &record);
    void refreshCrashContext();

    QZSerialQueue m_queue;
    std::atomic<bool> m_enable{false};
    mutable QMutex m_mutex;
    ExtraDataCallback m_extraDataCallback;
    UploadCompletion m_uploadCompletion;
    std::shared_ptr<QZScheduledTimer> m_crashContextTimer;
};
