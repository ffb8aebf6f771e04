#pragma once

#include <QFile>
#include <QObject>
#include <QString>
#include <QUrl>

#include <functional>

class QNetworkAccessManager;
class QNetworkReply;

// Downloads a new security code table document and installs it: the file
// lands as "TMPCDefaultNetworkingFile.json", replaces the stored document in
// one atomic rename once it has rows, becomes the shared list, the code
// database is rebuilt from it, and only then is its version (the
// configuration's stockDefinitionVersion) stored under
// "CDefaultNetworkingVersionKey". Anything short of that leaves the old
// table in use. Started on the main thread; each download has its own
// network session.
class QZCodeTableDownload : public QObject
{
    Q_OBJECT

public:
    enum class Outcome {
        Installed,      // replaced, rebuilt, version stored
        DownloadFailed, // transport or HTTP error, or a short body; the old file was reloaded
        NoRows,         // the document gave no rows; the old file was reloaded
        ReplaceFailed,  // the stored document could not be replaced
        RebuildFailed,  // the file was replaced but the database not rebuilt; version not stored
    };
    using Completion = std::function<void(Outcome outcome)>;

    static constexpr int kTransferTimeoutMs = 40000;

    // False, starting nothing, for an absent URL, one shorter than 6
    // characters, or one that is not http or https. True once the download
    // has started; completion (when given) runs on the main thread at the end.
    static bool downFileWithURL(const QString &url);
    static bool downFileWithURL(const QString &url, Completion completion);

    ~QZCodeTableDownload() override;

private:
    QZCodeTableDownload(const QUrl &url, Completion completion);

    void start();
    void writeAvailable();
    void finished();
    void finish(Outcome outcome);
    // Background work after a complete download; version is what gets stored.
    static Outcome install(const QString &version);

    QUrl m_url;
    Completion m_completion;
    QNetworkAccessManager *m_network;
    QNetworkReply *m_reply = nullptr;
    QFile m_file;
    bool m_writeFailed = false;
};
