#include "session/codetable/QZCodeTableDownload.h"

#include "platform/QZDispatch.h"
#include "platform/QZMemory.h"
#include "platform/QZUserDefaults.h"
#include "session/codetable/DataBaseManager.h"
#include "session/config/QZClientConfig.h"
#include "session/codetable/QZCodeTableFiles.h"
#include "session/QZSessionLog.h"
#include "session/codetable/QZStockList.h"
#include "session/codetable/SearchDataHandle.h"

#include <QCoreApplication>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>

#include <filesystem>
#include <system_error>

namespace {

// Replaces to with from in one step; the old file is never removed first,
// so a reader always finds a whole document.
bool qzCodeTableDownloadReplace(const QString &from, const QString &to)
{
    std::error_code error;
    std::filesystem::rename(std::filesystem::path(QFile::encodeName(from).toStdString()),
                            std::filesystem::path(QFile::encodeName(to).toStdString()), error);
    if (error)
        qCWarning(lcSession) << "code table not replaced:" << QString::fromStdString(error.message());
    return !error;
}

} // namespace

bool QZCodeTableDownload::downFileWithURL(const QString &url)
{
    return downFileWithURL(url, Completion());
}

bool QZCodeTableDownload::downFileWithURL(const QString &url, Completion completion)
{
    if (url.isNull() || url.size() < 6)
        return false;
    const QUrl parsed(url, QUrl::StrictMode);
    const QString scheme = parsed.scheme().toLower();
    // The address comes from the server's configuration: only a web download,
    // never a local file.
    if (!parsed.isValid() || parsed.host().isEmpty()
        || (scheme != QLatin1String("http") && scheme != QLatin1String("https"))) {
        qCWarning(lcSession, "code table address refused: not an http or https address");
        return false;
    }
    auto *download = new QZCodeTableDownload(parsed, std::move(completion));
    download->start();
    return true;
}

QZCodeTableDownload::QZCodeTableDownload(const QUrl &url, Completion completion)
    : QObject(QCoreApplication::instance()), m_url(url), m_completion(std::move(completion)),
      m_network(new QNetworkAccessManager(this))
{
}

QZCodeTableDownload::~QZCodeTableDownload() = default;

void QZCodeTableDownload::start()
{
    const QString temp = QZCodeTableFiles::tempJsonFilePath();
    if (QFile::exists(temp)) {
        qCInfo(lcSession, "检测到old缓存文件:%s 存在，删除...", qUtf8Printable(temp));
        QFile::remove(temp);
    }
    m_file.setFileName(temp);
    m_writeFailed = !m_file.open(QIODevice::WriteOnly | QIODevice::Truncate);
    if (m_writeFailed)
        qCWarning(lcSession) << "code table download cannot write" << temp;

    QNetworkRequest request(m_url);
    request.setTransferTimeout(kTransferTimeoutMs);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                         QNetworkRequest::NoLessSafeRedirectPolicy);
    m_reply = m_network->get(request);
    connect(m_reply, &QNetworkReply::readyRead, this, &QZCodeTableDownload::writeAvailable);
    connect(m_reply, &QNetworkReply::finished, this, &QZCodeTableDownload::finished);
}

void QZCodeTableDownload::writeAvailable()
{
    const QByteArray chunk = m_reply->readAll();
    if (m_writeFailed || chunk.isEmpty())
        return;
    if (m_file.write(chunk) != chunk.size())
        m_writeFailed = true;
}

void QZCodeTableDownload::finished()
{
    writeAvailable();
    const qint64 written = m_file.size();
    m_file.close();
    QString failure;
    if (m_reply->error() != QNetworkReply::NoError) {
        failure = m_reply->errorString();
    } else if (m_writeFailed) {
        failure = QStringLiteral("the download could not be written");
    } else {
        const QVariant length = m_reply->header(QNetworkRequest::ContentLengthHeader);
        if (length.isValid() && length.toLongLong() != written)
            failure = QStringLiteral("the download ended after %1 of %2 bytes")
                          .arg(written)
                          .arg(length.toLongLong());
    }
    m_reply->deleteLater();
    m_reply = nullptr;

    if (!failure.isEmpty()) {
        qCWarning(lcSession, "下载更新股票文件失败: %s", qUtf8Printable(failure));
        QFile::remove(m_file.fileName());
        SearchDataHandle::loadJsonStockData();
        finish(Outcome::DownloadFailed);
        return;
    }
    qCInfo(lcSession, "=====================================  下载更新股票文件成功");
    // Read here, on the main thread, where the configuration lives.
    const QString version = QZClientConfig::shareClientConfig()->stockDefinitionVersion();
    QPointer<QZCodeTableDownload> self(this);
    QZDispatch::globalAsync([self, version] {
        const Outcome outcome = install(version);
        if (outcome == Outcome::NoRows)
            SearchDataHandle::loadJsonStockData();
        // The file's text and the rebuild's pages are done with.
        QZMemory::releaseFreed();
        QZDispatch::mainAsync([self, version, outcome] {
            if (outcome == Outcome::Installed) {
                QZUserDefaults *defaults = QZUserDefaults::standardUserDefaults();
                defaults->setObject(version, QLatin1String(QZCodeTableFiles::kVersionKey));
                defaults->synchronize();
            }
            if (self)
                self->finish(outcome);
        });
    });
}

void QZCodeTableDownload::finish(Outcome outcome)
{
    const Completion completion = std::move(m_completion);
    m_completion = nullptr;
    deleteLater();
    if (completion)
        completion(outcome);
}

QZCodeTableDownload::Outcome QZCodeTableDownload::install(const QString &version)
{
    const QString temp = QZCodeTableFiles::tempJsonFilePath();
    const std::optional<QZStockList::Rows> rows = QZStockList::stockListToQZStockSearchItem(temp);
    if (!rows || rows->isEmpty()) {
        // The file stays until the next download deletes it.
        qCWarning(lcSession, "downloaded code table has no rows; keeping the stored one");
        return Outcome::NoRows;
    }
    const QString stored = QZCodeTableFiles::jsonFilePath();
    if (!qzCodeTableDownloadReplace(temp, stored))
        return Outcome::ReplaceFailed;
    qCInfo(lcSession, "重命名%s to %s", qUtf8Printable(temp), qUtf8Printable(stored));
    QZStockList::setStockesArray(*rows);
    // The rows just read are the new file's: no second read of it.
    if (!DataBaseManager::shareManager()->reloadStocksJsonDataToDB(*rows)) {
        qCWarning(lcSession, "code database not rebuilt; version %s not stored",
                  qUtf8Printable(version));
        return Outcome::RebuildFailed;
    }
    qCInfo(lcSession, "reload search db data success，保存json版本号: %s",
           qUtf8Printable(version));
    return Outcome::Installed;
}
