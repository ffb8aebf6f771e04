#pragma once

#include <QString>

// Where the security code table lives: the downloaded document, its
// download in progress, the copy shipped among the resources, the code
// database, and the user-defaults key of the stored document's version.
// Safe to use from any thread.
class QZCodeTableFiles
{
public:
    QZCodeTableFiles() = delete;

    static constexpr const char *kFileName = "CDefaultNetworkingFile.json";
    static constexpr const char *kTempPrefix = "TMP";
    static constexpr const char *kDatabaseName = "StckInfo.db";
    static constexpr const char *kVersionKey = "CDefaultNetworkingVersionKey";

    // The application-support folder (created when missing), unless a test
    // pointed elsewhere.
    static QString folder();
    // "<folder>/CDefaultNetworkingFile.json"
    static QString jsonFilePath();
    // "<folder>/TMPCDefaultNetworkingFile.json": where a download lands.
    static QString tempJsonFilePath();
    // "<folder>/StckInfo.db"
    static QString databasePath();
    // The shipped copy, ":/CDefaultNetworkingFile.json" unless a test
    // pointed elsewhere.
    static QString bundleResourcePath();

    // Tests: an empty text restores the default.
    static void setFolderForTesting(const QString &folder);
    static void setBundleResourcePathForTesting(const QString &path);
};
