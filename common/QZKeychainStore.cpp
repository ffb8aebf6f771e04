#include "common/QZKeychainStore.h"

#include "common/QZCommonLog.h"
#include "platform/QZAtomicFile.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusReply>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMutex>
#include <QStandardPaths>
#include <QTimer>

#include <qt6keychain/keychain.h>

#include <atomic>
#include <memory>

namespace {

// A keychain that asks the user to unlock it may take a while; past this the
// item counts as unreadable rather than freezing the caller.
constexpr int kKeychainStoreJobTimeoutMs = 5000;
const char *const kKeychainStoreServiceName = "org.freedesktop.secrets";

std::atomic<bool> g_keychainStoreForceFile{false};

QMutex &keychainStoreFileMutex()
{
    static QMutex mutex;
    return mutex;
}

bool keychainStoreDetectSecretService()
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected())
        return false;
    QDBusConnectionInterface *iface = bus.interface();
    if (!iface)
        return false;
    const QString name = QLatin1String(kKeychainStoreServiceName);
    if (iface->isServiceRegistered(name).value())
        return true;
    const QDBusReply<QStringList> activatable = iface->call(QStringLiteral("ListActivatableNames"));
    return activatable.isValid() && activatable.value().contains(name);
}

struct KeychainStoreJobResult
{
    bool finished = false;
    QKeychain::Error error = QKeychain::OtherError;
    QString text;
};

// Runs a job and waits for it with a local loop. The job deletes itself when
// it ends, also when that is after we stopped waiting.
std::shared_ptr<KeychainStoreJobResult> keychainStoreRun(QKeychain::Job *job, bool readsText)
{
    auto result = std::make_shared<KeychainStoreJobResult>();
    QEventLoop loop;
    QObject::connect(job, &QKeychain::Job::finished, job, [result, readsText](QKeychain::Job *j) {
        result->finished = true;
        result->error = j->error();
        if (readsText && j->error() == QKeychain::NoError)
            result->text = static_cast<QKeychain::ReadPasswordJob *>(j)->textData();
    });
    QObject::connect(job, &QKeychain::Job::finished, &loop, &QEventLoop::quit);
    // A guard on an outside service, in real time: it must end even when the
    // program's own clock is virtual.
    QTimer::singleShot(kKeychainStoreJobTimeoutMs, &loop, &QEventLoop::quit);
    job->start();
    if (!result->finished)
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    if (!result->finished)
        qCWarning(lcCommon) << "keychain did not answer in time";
    return result;
}

QString keychainStoreFileKey(const QString &service, const QString &account)
{
    return service + QLatin1Char('\n') + account;
}

QJsonObject keychainStoreReadFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QJsonObject();
    return QJsonDocument::fromJson(file.readAll()).object();
}

} // namespace

bool QZKeychainStore::usesSecretService()
{
    if (g_keychainStoreForceFile.load())
        return false;
    static const bool present = keychainStoreDetectSecretService();
    return present;
}

QString QZKeychainStore::fallbackFilePath()
{
    return QDir(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation))
        .filePath(QStringLiteral("keychain.json"));
}

void QZKeychainStore::setForceFileFallbackForTesting(bool force)
{
    g_keychainStoreForceFile.store(force);
}

QString QZKeychainStore::readPassword(const QString &service, const QString &account)
{
    if (usesSecretService()) {
        auto *job = new QKeychain::ReadPasswordJob(service);
        job->setKey(account);
        const auto result = keychainStoreRun(job, true);
        if (!result->finished || result->error != QKeychain::NoError)
            return QString();
        return result->text;
    }

    QMutexLocker locker(&keychainStoreFileMutex());
    const QJsonObject items = keychainStoreReadFile(fallbackFilePath());
    const QJsonValue value = items.value(keychainStoreFileKey(service, account));
    return value.isString() ? value.toString() : QString();
}

bool QZKeychainStore::writePassword(const QString &service, const QString &account,
                                    const QString &secret)
{
    if (usesSecretService()) {
        auto *job = new QKeychain::WritePasswordJob(service);
        job->setKey(account);
        job->setTextData(secret);
        const auto result = keychainStoreRun(job, false);
        return result->finished && result->error == QKeychain::NoError;
    }

    QMutexLocker locker(&keychainStoreFileMutex());
    const QString path = fallbackFilePath();
    QDir().mkpath(QFileInfo(path).absolutePath());
    QJsonObject items = keychainStoreReadFile(path);
    items.insert(keychainStoreFileKey(service, account), secret);

    // Owner only, from the temporary's first byte.
    return qz::writeFileAtomically(path, QJsonDocument(items).toJson(QJsonDocument::Compact),
                                   qz::kOwnerOnly);
}
