#include "platform/QZDispatch.h"

#include "platform/QZPlatformLog.h"
#include "platform/QZScheduler.h"

#include <QCoreApplication>
#include <QPointer>
#include <QThread>
#include <QThreadPool>

void QZDispatch::mainAsync(std::function<void()> fn)
{
    QCoreApplication *app = QCoreApplication::instance();
    if (!app) {
        qCWarning(lcPlatform) << "no application to run main-queue work on; dropped";
        return;
    }
    QMetaObject::invokeMethod(app, std::move(fn), Qt::QueuedConnection);
}

void QZDispatch::mainAsync(QObject *context, std::function<void()> fn)
{
    if (!context)
        return;
    QMetaObject::invokeMethod(context, std::move(fn), Qt::QueuedConnection);
}

void QZDispatch::mainAfter(qint64 delayMs, QObject *context, std::function<void()> fn)
{
    QZScheduler::shared()->after(delayMs, context, std::move(fn));
}

void QZDispatch::globalAsync(std::function<void()> fn)
{
    QThreadPool::globalInstance()->start(std::move(fn));
}

bool QZDispatch::isMainThread()
{
    QCoreApplication *app = QCoreApplication::instance();
    return app && QThread::currentThread() == app->thread();
}
