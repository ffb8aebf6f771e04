#pragma once

#include <QString>

// Where the diagnostics module keeps its files, under the user's Caches
// folder. The folder operations create their folder when it is missing; the
// file operations only name the file.
class QZAnalysisPath
{
public:
    QZAnalysisPath() = delete;

    // <Caches>/QZAnalysis
    static QString rootPath();
    // root/bak: copies of the files that records point to.
    static QString bakPath();
    // root/tmp: what is packed for the upload.
    static QString tmpPath();
    // root/pending: the crash catcher's reports until the next start.
    static QString crashStorePath();
    // root/analysis.log
    static QString logPath();
    // tmp/analysis.json
    static QString jsonPath();
    // root/qz-analysis.zip
    static QString zipPath();

    // Creates the folder with its intermediate folders when missing.
    static bool createDirectory(const QString &path);
    static bool existLogFile();
    // Removes the root folder and the zip file.
    static void deleteAllFile();

    // Tests move the root elsewhere; an empty path restores the Caches one.
    static void setRootPathForTesting(const QString &path);
};
