#include "common/QZMainWindowHook.h"

#include "common/QZCommonLog.h"

#include <atomic>

namespace {

std::atomic<qint64> s_currentTabType{0};

std::function<void(const QString &)> &alertHandler()
{
    static std::function<void(const QString &)> handler;
    return handler;
}

std::function<void()> &setUpHandler()
{
    static std::function<void()> handler;
    return handler;
}

std::function<void()> &closeHandler()
{
    static std::function<void()> handler;
    return handler;
}

std::function<void()> &showHandler()
{
    static std::function<void()> handler;
    return handler;
}

} // namespace

qint64 QZMainWindowHook::currentTabType()
{
    return s_currentTabType.load(std::memory_order_relaxed);
}

void QZMainWindowHook::setCurrentTabType(qint64 tabType)
{
    s_currentTabType.store(tabType, std::memory_order_relaxed);
}

void QZMainWindowHook::showBMPAlertWindow(const QString &text)
{
    if (alertHandler()) {
        alertHandler()(text);
        return;
    }
    qCInfo(lcCommon, "%s", qUtf8Printable(text));
}

void QZMainWindowHook::setShowBMPAlertWindowHandler(std::function<void(const QString &)> handler)
{
    alertHandler() = std::move(handler);
}

void QZMainWindowHook::setUpMainWindow()
{
    if (setUpHandler())
        setUpHandler()();
}

void QZMainWindowHook::setSetUpMainWindowHandler(std::function<void()> handler)
{
    setUpHandler() = std::move(handler);
}

void QZMainWindowHook::closeMainWindow()
{
    if (closeHandler())
        closeHandler()();
}

void QZMainWindowHook::setCloseMainWindowHandler(std::function<void()> handler)
{
    closeHandler() = std::move(handler);
}

void QZMainWindowHook::showMainWindow()
{
    if (showHandler())
        showHandler()();
}

void QZMainWindowHook::setShowMainWindowHandler(std::function<void()> handler)
{
    showHandler() = std::move(handler);
}
