#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QVariantMap>

// Our own crash reporter. install() pre-opens this run's report file and sets
// handlers for the fatal signals and for uncaught exceptions; the handler only
// writes prepared text and raw numbers to that file (async-signal-safe), then
// lets the signal take its default course. The next start finds the report
// and turns it into a record.
//
// Report text, one "Name: value" line each, then the frames:
//   QZ crash report
//   Process / Version / System / PID      (prepared at install)
//   Crashed-At-Ms: <ms since 1970>
//   Signal: <number> <name>
//   Signal-Code: <code name>              (when the code is known)
//   Fault-Address: 0x<hex>
//   Thread: <thread id>
//   *** Terminating app due to uncaught exception '<type>', reason: '<what>'
//   User: <compact JSON of the user section>
//   Backtrace:
//   <one frame a line>
//   End-Of-Report
class QZCrashCatcher
{
public:
    QZCrashCatcher() = delete;

    static constexpr const char *kReportSuffix = ".qzcrash";

    // Opens "<start ms>-<pid>.qzcrash" in the store folder and installs the
    // handlers; empty files of runs that no longer run go first. False (and nothing installed) when the file cannot be made.
    // A second call while installed does nothing and returns true.
    static bool install(const QString &storePath);
    static bool isInstalled();
    // Restores the earlier handlers, closes this run's file and removes it
    // when nothing was written to it: what a normal quit does.
    static void uninstall();
    // A signal stack for the calling thread, so a stack overflow there can
    // still be reported. Call from the threads that matter (the main thread).
    static void installAlternateStackForCurrentThread();

    // The fields written into the user section of a report from now on.
    // Prepared here, so the handler only copies bytes. An empty map clears it.
    static void setUserSection(const QVariantMap &fields);

    // Reports other runs left in the store, oldest first: this run's file and
    // the empty files of running processes are not reports.
    static QStringList pendingReportIdentifiers(const QString &storePath);
    // The report as a dictionary: "crash" -> "error" -> "signal" -> "name",
    // "signal", "code", "address"; "crash" -> "error" -> "mach" ->
    // "exception_name" (the signal's code name); "crash" -> "exception" ->
    // "reason"; "user" (the user section); "system"; "crashedAtMs"; "text"
    // (the whole report). Empty when there is no readable report.
    static QVariantMap loadReport(const QString &storePath, const QString &identifier);
    static QVariantMap parseReportText(const QByteArray &text);
    // The report as the text kept with its record.
    static QString formattedReportText(const QVariantMap &report);
    // Deletes every report of the store except this run's file and the files
    // of processes that still run.
    static void purgePendingReports(const QString &storePath);
};
