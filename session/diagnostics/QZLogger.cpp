#include "session/diagnostics/QZLogger.h"

#include <QFile>
#include <QMutex>

#include <memory>

namespace {

struct QZLoggerState
{
    QMutex mutex;
    std::unique_ptr<QFile> file;
};

QZLoggerState &qzLoggerState()
{
    static QZLoggerState state;
    return state;
}

} // namespace

bool QZLogger::setLogFilepath(const QString &path)
{
    auto file = std::make_unique<QFile>(path);
    const bool opened = file->open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Unbuffered);
    QZLoggerState &state = qzLoggerState();
    QMutexLocker locker(&state.mutex);
    state.file = opened ? std::move(file) : nullptr;
    return opened;
}

bool QZLogger::writeLog(const QString &text)
{
    QZLoggerState &state = qzLoggerState();
    QMutexLocker locker(&state.mutex);
    if (!state.file)
        return false;
    const QByteArray bytes = text.toUtf8() + QByteArrayLiteral(",\n");
    return state.file->write(bytes) == bytes.size();
}

QString QZLogger::logFilepath()
{
    QZLoggerState &state = qzLoggerState();
    QMutexLocker locker(&state.mutex);
    return state.file ? state.file->fileName() : QString();
}

void QZLogger::close()
{
    QZLoggerState &state = qzLoggerState();
    QMutexLocker locker(&state.mutex);
    state.file.reset();
}
