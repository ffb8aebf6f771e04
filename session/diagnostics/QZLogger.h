#pragma once

#include <QString>

// Appends diagnostics records to the current log file. Used from the
// diagnostics queue; safe from any thread.
class QZLogger
{
public:
    QZLogger() = delete;

    // Opens the file for appending, unbuffered, creating it when missing, and
    // makes it the current log file. False when it cannot be opened (then no
    // file is current).
    static bool setLogFilepath(const QString &path);
    // Appends the text and ",\n". False, and nothing written, without a
    // current log file.
    static bool writeLog(const QString &text);
    // The current log file's path, or "" when none is open.
    static QString logFilepath();
    // Closes the current log file.
    static void close();
};
