/*
 * Takes each record from memory to an upload archive in stages. writeLog turns a record into JSON
 * text in the log; uploadReport later parses that text back with recordsFromLogText, appends it to
 * a JSON list in tmp, trims the list and zips the folder. Files that records point to travel
 * alongside: ordinary ones wait in bak until an upload moves them, while crash texts go straight
 * to tmp. The upload steps depend on their order, which the serial queue keeps. m_mutex guards the
 * two callbacks and the timer, which are also used from outside the queue.
 */
#include "session/diagnostics/QZAnalysis.h"

#include "platform/QZAtomicFile.h"
#include "platform/QZClock.h"
#include "platform/QZScheduler.h"
#include "session/diagnostics/QZAnalysisCrashError.h"
#include "session/diagnostics/QZAnalysisError.h"
#include "session/diagnostics/QZAnalysisPath.h"
#include "session/diagnostics/QZCrashCatcher.h"
#include "session/diagnostics/QZLogger.h"

#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocale>
#include <QRegularExpression>
#include <QUuid>

#include <minizip/zip.h>

namespace {

// The random part keeps names in bak and tmp from colliding, which matters because QFile::copy and
// QDir::rename do not overwrite an existing file.
QString analysisUuidText()
{
    return QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper();
}


// A file that cannot be opened and an empty one both give an empty array; the exists flag tells
// them apart, and it is false for any failure to open.
QByteArray analysisReadFile(const QString &path, bool *exists = nullptr)
{
    QFile file(path);
    const bool opened = file.open(QIODevice::ReadOnly);
    if (exists)
        *exists = opened;
    return opened ? file.readAll() : QByteArray();
}

// The records of "analysis.json"; an empty list for a file that is missing or
// not a JSON array.
QJsonArray analysisReadJsonRecords(const QString &path, bool *exists = nullptr)
{
    const QJsonDocument document = QJsonDocument::fromJson(analysisReadFile(path, exists));
    return document.isArray() ? document.array() : QJsonArray();
}

bool analysisWriteJsonRecords(const QString &path, const QJsonArray &records)
{
    return qz::writeFileAtomically(path, QJsonDocument(records).toJson(QJsonDocument::Indented));
}

// Going through QVariant accepts the number 1 as well as the string "1". A value that is not an
// object has no errType, gives an empty string and so does not count as a crash.
bool analysisIsCrashRecord(const QJsonValue &record)
{
    return record.toObject().value(QStringLiteral("errType")).toVariant().toString() ==
           QStringLiteral("1");
}

// A name from a record that may only name a file directly inside tmp.
QString analysisPlainFileName(const QString &name)
{
    // A name with a folder part differs from its own last component: "a/b.crash" gives "b.crash"
    // and is refused. The backslash is tested separately because QFileInfo does not treat it as a
    // separator on every platform. Callers get a null string and must skip the file.
    if (name.isEmpty() || name == QStringLiteral(".") || name == QStringLiteral("..") ||
        QFileInfo(name).fileName() != name || name.contains(QLatin1Char('\\')))
        return QString();
    return name;
}

// Streams one file into an open archive, so a large file is not held in memory whole. False means
// that the archive is incomplete; the caller still has to close it.
bool analysisZipAddFile(zipFile zip, const QString &path, const QString &entryName)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QDateTime modified = QFileInfo(file).lastModified();
    zip_fileinfo info = {};
    info.tmz_date.tm_sec = uInt(modified.time().second());
    info.tmz_date.tm_min = uInt(modified.time().minute());
    info.tmz_date.tm_hour = uInt(modified.time().hour());
    info.tmz_date.tm_mday = uInt(modified.date().day());
    // The month is zero-based in zip_fileinfo, so March, 3 in QDate, is stored as 2. The year goes
    // in as the full number.
    info.tmz_date.tm_mon = uInt(modified.date().month() - 1);
    info.tmz_date.tm_year = uInt(modified.date().year());
    const QByteArray name = entryName.toUtf8();
    // Bit 11: the entry name is UTF-8.
    if (zipOpenNewFileInZip4_64(zip, name.constData(), &info, nullptr, 0, nullptr, 0, nullptr,
                                Z_DEFLATED, Z_DEFAULT_COMPRESSION, 0, -MAX_WBITS, DEF_MEM_LEVEL,
                                Z_DEFAULT_STRATEGY, nullptr, 0, 0, 1 << 11, 1) != ZIP_OK)
        return false;
    bool ok = true;
    while (ok && !file.atEnd()) {
        // A file of 150000 bytes is read as 65536, 65536 and 18928 bytes. An empty chunk is a
        // failure when the file reports an error; otherwise the loop tests for the end again.
        const QByteArray chunk = file.read(64 * 1024);
        if (chunk.isEmpty() && file.error() != QFileDevice::NoError)
            ok = false;
        else if (!chunk.isEmpty())
            ok = zipWriteInFileInZip(zip, chunk.constData(), unsigned(chunk.size())) == ZIP_OK;
    }
    // The close call stands first so that it runs even after a failed write; with ok in front, the
    // short circuit would leave the entry open.
    return zipCloseFileInZip(zip) == ZIP_OK && ok;
}

} // namespace

QZAnalysis::QZAnalysis() : m_queue(QLatin1String(kQueueLabel)) {}

// Created on first use and not deleted, so queued tasks and timer callbacks that hold the pointer
// cannot outlive the object.
QZAnalysis *QZAnalysis::analysis()
{
    static QZAnalysis *instance = new QZAnalysis;
    return instance;
}

// Stores the default on first request and returns a copy, so the caller runs it without holding
// m_mutex. The clean-up is posted to the queue because the completion may be called from another
// thread.
QZAnalysis::UploadCompletion QZAnalysis::uploadCompletion()
{
    QMutexLocker locker(&m_mutex);
    if (!m_uploadCompletion) {
        m_uploadCompletion = [this](bool clean) {
            if (clean)
                m_queue.async([] { cleanUploadData(); });
        };
    }
    return m_uploadCompletion;
}

void QZAnalysis::setUploadCompletion(UploadCompletion completion)
{
    QMutexLocker locker(&m_mutex);
    m_uploadCompletion = std::move(completion);
}

QZAnalysis::ExtraDataCallback QZAnalysis::extraDataCallback() const
{
    QMutexLocker locker(&m_mutex);
    return m_extraDataCallback;
}

void QZAnalysis::enableAnalysis()
{
    QZAnalysis *self = analysis();
    // The exchange sets the flag and reads the old value in one step, so of two simultaneous calls
    // just one goes on to install.
    if (self->m_enable.exchange(true))
        return;
    // An alternate signal stack belongs to the thread that sets it, so this must run on the
    // caller's thread and not inside the queued task below.
    QZCrashCatcher::installAlternateStackForCurrentThread();
    self->m_queue.async([] {
        QZCrashCatcher::install(QZAnalysisPath::crashStorePath());
        QZLogger::setLogFilepath(QZAnalysisPath::logPath());
    });
    // Fields such as the signed-in member change while the program runs; the
    // refresh runs on the main thread, where that state lives.
    std::shared_ptr<QZScheduledTimer> timer = QZScheduler::shared()->scheduleTimer(
        kCrashContextRefreshMs, true, [self] { self->refreshCrashContext(); });
    QMutexLocker locker(&self->m_mutex);
    self->m_crashContextTimer = std::move(timer);
}

void QZAnalysis::setExtraDataCallback(ExtraDataCallback callback)
{
    QZAnalysis *self = analysis();
    self->m_queue.async([self, callback = std::move(callback)] {
        {
            // The inner scope releases the mutex before refreshCrashContext, which locks it again
            // through extraDataCallback; QMutex is not recursive, so holding it here would
            // deadlock.
            QMutexLocker locker(&self->m_mutex);
            self->m_extraDataCallback = callback;
        }
        self->refreshCrashContext();
    });
}

// Runs the callback from a copy with the mutex released, so the callback may itself use this
// class's accessors. Without a callback the user section becomes an empty map. It is reached both
// from the timer and from the queue.
void QZAnalysis::refreshCrashContext()
{
    const ExtraDataCallback callback = extraDataCallback();
    QZCrashCatcher::setUserSection(callback ? callback() : QVariantMap());
}

void QZAnalysis::writeLog(const QZAnalysisError &record)
{
    QZAnalysis *self = analysis();
    // The caller's record may be gone when the queued task runs, so the task owns a copy. clone is
    // virtual and keeps the fields of the subclass, which a plain copy through the base reference
    // would slice off.
    std::shared_ptr<QZAnalysisError> copy = record.clone();
    // Writing at once on the queue is what lets saveCrashReport log its records before
    // uploadReport goes on to merge the log; queued, they would land after the merge.
    if (self->m_queue.isCurrent()) {
        self->writeRecord(*copy);
        return;
    }
    self->m_queue.async([self, copy] { self->writeRecord(*copy); });
}

// Changes the record it is given, which is why writeLog passes its own copy. Crash records skip
// the copy to bak and the callback, as their text is already in tmp and their extra fields come
// from the crashed run.
void QZAnalysis::writeRecord(QZAnalysisError &record)
{
    QVariantMap fields;
    if (!record.isCrashRecord()) {
        record.setFile(copyFileToBakDir(record.file()));
        if (const ExtraDataCallback callback = extraDataCallback())
            fields = callback();
    }
    const QVariantMap report = record.convertToReport();
    // The report goes in after the callback's fields and wins on equal keys: if the callback
    // supplies errType "x" and the record is an API error, the log gets "2".
    for (auto it = report.constBegin(); it != report.constEnd(); ++it)
        fields.insert(it.key(), it.value());
    QZLogger::writeLog(convertToJSONString(fields));
}

void QZAnalysis::uploadReport(UploadBlock block)
{
    QZAnalysis *self = analysis();
    self->m_queue.async([self, block = std::move(block)] {
        // Both steps come before the merge: the first adds crash records to the log, and together
        // they bring the files that records name into tmp.
        saveCrashReport();
        moveBakFilesToTmpDict();
        // A log that could not be merged is kept for the next upload.
        if (logWriteToAnalysisJSONFile())
            cleanLogFile();
        // Trimming precedes packing, so that dropped crash records and their files do not end up
        // in the archive.
        removeBeyondMaxCountCrashFiles();
        bool archiveFailed = false;
        const QString zip = needArchiveAllFiles(&archiveFailed);
        // A pack that failed is not "nothing to send": keep the files.
        const UploadCompletion completion =
            archiveFailed ? UploadCompletion([](bool) {}) : self->uploadCompletion();
        // The flag is shared because std::function copies its target: every copy of the completion
        // sees the same answer. The atomic exchange lets one call through even if two threads
        // answer together.
        auto answered = std::make_shared<std::atomic<bool>>(false);
        const UploadCompletion once = [answered, completion](bool clean) {
            if (!answered->exchange(true) && completion)
                completion(clean);
        };
        // The block is called even when there is nothing to send, with a null path. With no block
        // set, nobody answers and the collected data stays.
        if (block)
            block(zip, once);
    });
}

QString QZAnalysis::copyFileToBakDir(const QString &path)
{
    const QFileInfo source(path);
    if (path.isEmpty() || !source.exists() || source.isDir())
        return QString();
    // For "shot.png" the copy is named "<UUID>-shot.png", so two records that point to files of
    // the same name keep separate copies.
    const QString target =
        QDir(QZAnalysisPath::bakPath()).filePath(analysisUuidText() + QLatin1Char('-') + source.fileName());
    return QFile::copy(path, target) ? target : QString();
}

// Runs before the log is merged. An empty report is passed over without a record; the others each
// give a text file in tmp and one log record that names it.
void QZAnalysis::saveCrashReport()
{
    const QString store = QZAnalysisPath::crashStorePath();
    const QStringList identifiers = QZCrashCatcher::pendingReportIdentifiers(store);
    if (identifiers.isEmpty())
        return;
    for (const QString &identifier : identifiers) {
        const QVariantMap report = QZCrashCatcher::loadReport(store, identifier);
        if (report.isEmpty())
            continue;
        const QString text = QZCrashCatcher::formattedReportText(report);
        const QString path = saveAppleFmtReport(text);

        QZAnalysisCrashError record;
        // The exception line says more than the type, so the type and signal serve as the fallback
        // for crashes without such a line.
        QString desc = catchCrashDesc(text);
        if (desc.isEmpty())
            desc = catchCrashType(report);
        record.setErrDesc(desc);
        record.setFile(path);
        QVariantMap extra = report.value(QStringLiteral("user")).toMap();
        // The section was prepared before the crash; the crash's own time is
        // the record's time.
        const qint64 crashedAt = report.value(QStringLiteral("crashedAtMs")).toLongLong();
        // The time is replaced where the section already has an errTime; the key is not added
        // otherwise. A missing crashedAtMs converts to 0 and leaves the prepared value. In UTC,
        // 1000 becomes "1970-01-01 00:00:01"; the C locale keeps the digits the same for every
        // user language.
        if (extra.contains(QStringLiteral("errTime")) && crashedAt > 0) {
            extra.insert(QStringLiteral("errTime"),
                         QLocale::c().toString(QDateTime::fromMSecsSinceEpoch(
                                                   crashedAt, QZClock::shared()->timeZone()),
                                               QStringLiteral("yyyy-MM-dd HH:mm:ss")));
        }
        record.setExtra(extra);
        writeLog(record);
    }
    QZCrashCatcher::purgePendingReports(store);
}

QString QZAnalysis::saveAppleFmtReport(const QString &text)
{
    const QString path =
        QDir(QZAnalysisPath::tmpPath()).filePath(analysisUuidText() + QStringLiteral(".crash"));
    return qz::writeFileAtomically(path, text.toUtf8()) ? path : QString();
}

QString QZAnalysis::catchCrashDesc(const QString &crashText)
{
    static const QRegularExpression expression(
        QStringLiteral("/*/*/*Terminating app due to uncaught exception\\s.*\\n"));
    const QRegularExpressionMatch match = expression.match(crashText);
    return match.hasMatch() ? match.captured(0).trimmed() : QString();
}

// Missing sections read as empty maps, so some text always results. EXC_BAD_ACCESS with the signal
// name SIGSEGV gives "Exception Type:  EXC_BAD_ACCESS (SIGSEGV)"; with no mach name and just the
// signal number 11 it gives "Exception Type:  0 (11)".
QString QZAnalysis::catchCrashType(const QVariantMap &report)
{
    const QVariantMap error = report.value(QStringLiteral("crash"))
                                  .toMap()
                                  .value(QStringLiteral("error"))
                                  .toMap();
    const QVariantMap mach = error.value(QStringLiteral("mach")).toMap();
    const QString exceptionName = mach.contains(QStringLiteral("exception_name"))
                                      ? mach.value(QStringLiteral("exception_name")).toString()
                                      : QStringLiteral("0");
    const QVariantMap signal = error.value(QStringLiteral("signal")).toMap();
    const QString signalText = signal.contains(QStringLiteral("name"))
                                   ? signal.value(QStringLiteral("name")).toString()
                                   : signal.value(QStringLiteral("signal")).toString();
    return QStringLiteral("Exception Type:  %1 (%2)").arg(exceptionName, signalText);
}

// Hidden entries and folders move too. An entry that cannot be renamed stays in bak, and the next
// upload tries it again.
void QZAnalysis::moveBakFilesToTmpDict()
{
    const QDir bak(QZAnalysisPath::bakPath());
    const QDir tmp(QZAnalysisPath::tmpPath());
    for (const QString &name : bak.entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden))
        QDir().rename(bak.filePath(name), tmp.filePath(name));
}

bool QZAnalysis::logWriteToAnalysisJSONFile()
{
    const QByteArray log = analysisReadFile(QZAnalysisPath::logPath());
    // Even the shortest record, "{}", takes two bytes, so a shorter log has nothing to merge. That
    // counts as success and does not create the JSON file.
    if (log.size() < 2)
        return true;
    const QString jsonPath = QZAnalysisPath::jsonPath();
    QJsonArray records = analysisReadJsonRecords(jsonPath);
    // Appending keeps the list ordered from oldest to newest, which removeBeyondMaxCountCrashFiles
    // relies on when it picks the crashes to drop.
    for (const QJsonValue &record : recordsFromLogText(log))
        records.append(record);
    return analysisWriteJsonRecords(jsonPath, records);
}

void QZAnalysis::cleanLogFile()
{
    const QString path = QZAnalysisPath::logPath();
    qz::writeFileAtomically(path, QByteArray());
    QZLogger::setLogFilepath(path);
}

void QZAnalysis::removeBeyondMaxCountCrashFiles()
{
    const QString jsonPath = QZAnalysisPath::jsonPath();
    bool exists = false;
    const QJsonArray records = analysisReadJsonRecords(jsonPath, &exists);
    // Returning here avoids writing an empty list, whose text is longer than one character and
    // would make needArchiveAllFiles pack a folder without records.
    if (!exists)
        return;
    const QDir tmp(QZAnalysisPath::tmpPath());
    QList<QJsonValue> keptNewestFirst;
    int crashes = 0;
    // Walks from the newest record back. With seven crashes C1 to C7, C7 to C3 fill the limit of
    // five, then C2 and C1 are left out and their files removed; other records are kept wherever
    // they stand.
    for (qsizetype i = records.size() - 1; i >= 0; --i) {
        const QJsonValue record = records.at(i);
        if (!analysisIsCrashRecord(record) || crashes < kMaxCrashRecords) {
            if (analysisIsCrashRecord(record))
                ++crashes;
            keptNewestFirst.append(record);
            continue;
        }
        const QString name = analysisPlainFileName(
            record.toObject().value(QStringLiteral("fileName")).toString());
        if (!name.isEmpty())
            QFile::remove(tmp.filePath(name));
    }
    // The walk collected records newest first, so they are reversed to restore the file's order.
    QJsonArray kept;
    for (auto it = keptNewestFirst.crbegin(); it != keptNewestFirst.crend(); ++it)
        kept.append(*it);
    analysisWriteJsonRecords(jsonPath, kept);
}

QString QZAnalysis::needArchiveAllFiles(bool *archiveFailed)
{
    if (archiveFailed)
        *archiveFailed = false;
    bool exists = false;
    const QByteArray json = analysisReadFile(QZAnalysisPath::jsonPath(), &exists);
    // A JSON list needs at least the two characters "[]", so a shorter file counts as nothing to
    // send and is not reported as a failure.
    if (!exists || QString::fromUtf8(json).size() <= 1)
        return QString();
    if (!archiveAllFiles()) {
        if (archiveFailed)
            *archiveFailed = true;
        return QString();
    }
    return QZAnalysisPath::zipPath();
}

// The archive lies beside tmp, not inside it, so it does not pack itself. Entry names are relative
// to tmp, which puts "analysis.json" at the top level. The first file that fails ends the loop.
bool QZAnalysis::archiveAllFiles()
{
    const QString zipPath = QZAnalysisPath::zipPath();
    const QDir tmp(QZAnalysisPath::tmpPath());
    zipFile zip = zipOpen64(QFile::encodeName(zipPath).constData(), APPEND_STATUS_CREATE);
    if (!zip)
        return false;
    bool ok = true;
    QDirIterator it(tmp.path(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (ok && it.hasNext()) {
        const QString path = it.next();
        ok = analysisZipAddFile(zip, path, tmp.relativeFilePath(path));
    }
    // Closing comes first in the condition so that the handle is released after a failure too. A
    // partial archive is then deleted.
    ok = zipClose(zip, nullptr) == ZIP_OK && ok;
    if (!ok)
        QFile::remove(zipPath);
    return ok;
}

QString QZAnalysis::convertToJSONString(const QVariantMap &dictionary)
{
    return QString::fromUtf8(
               QJsonDocument(QJsonObject::fromVariantMap(dictionary)).toJson(QJsonDocument::Indented))
        .trimmed();
}

// tmp disappears as a folder as well; the next call to tmpPath makes it again.
void QZAnalysis::cleanUploadData()
{
    QDir(QZAnalysisPath::tmpPath()).removeRecursively();
    QFile::remove(QZAnalysisPath::zipPath());
}

// Records are pretty-printed over several lines, so the text cannot be split by line; matching
// braces are counted instead. Bytes of multi-byte UTF-8 characters are all above the ASCII range
// and cannot be mistaken for a brace or quote.
QJsonArray QZAnalysis::recordsFromLogText(const QByteArray &text)
{
    QJsonArray records;
    int depth = 0;
    bool inString = false;
    bool escaped = false;
    qsizetype start = -1;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char c = text.at(i);
        // Braces inside strings do not count. In {"a":"}"} the brace at index 6 is skipped and the
        // one at index 8 ends the record, so nine bytes are parsed. After a backslash the next
        // byte is passed over, so an escaped quote does not end the string.
        if (inString) {
            if (escaped)
                escaped = false;
            else if (c == '\\')
                escaped = true;
            else if (c == '"')
                inString = false;
            continue;
        }
        // Quotes between records are ignored; otherwise a stray one would hide the start of the
        // next record.
        if (c == '"' && depth > 0) {
            inString = true;
        } else if (c == '{') {
            if (depth == 0)
                start = i;
            // Nested objects raise the depth without moving start. The decrement sits in the
            // condition below, behind the test for a positive depth, so a stray closing brace
            // cannot take the count below zero.
            ++depth;
        } else if (c == '}' && depth > 0 && --depth == 0) {
            const QJsonDocument document = QJsonDocument::fromJson(text.mid(start, i - start + 1));
            if (document.isObject())
                records.append(document.object());
            start = -1;
        }
    }
    return records;
}

void QZAnalysis::disableAnalysis()
{
    QZAnalysis *self = analysis();
    // The log stays open: records written while the program winds down
    // still reach it.
    self->m_queue.sync([] {
        QZCrashCatcher::setUserSection(QVariantMap());
        QZCrashCatcher::uninstall();
    });
    std::shared_ptr<QZScheduledTimer> timer;
    {
        QMutexLocker locker(&self->m_mutex);
        timer = std::move(self->m_crashContextTimer);
    }
    // The timer is taken out under the mutex but stopped after its release, since its callback
    // needs the same mutex.
    if (timer)
        timer->invalidate();
    // Cleared last, so an enableAnalysis call that overlaps the teardown returns early instead of
    // installing what is being removed.
    self->m_enable.store(false);
}

void QZAnalysis::resetForTesting()
{
    QZAnalysis *self = analysis();
    self->m_queue.sync([] { QZLogger::close(); });
    disableAnalysis();
    // Locked after disableAnalysis, which takes the same non-recursive mutex itself.
    QMutexLocker locker(&self->m_mutex);
    self->m_extraDataCallback = nullptr;
    self->m_uploadCompletion = nullptr;
}
