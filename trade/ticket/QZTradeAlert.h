#pragma once

#include <QString>

class QWidget;
class QZAlertWindow;

// The trading screens' modal alert: a skin icon, a bold message, the
// informative text and one button "确认" that closes it. Deleted on close,
// application-modal, over the host's window (on its own without a host).
// Not shown yet: the caller connects to it first.
class QZTradeAlert
{
public:
    QZTradeAlert() = delete;

    static QZAlertWindow *make(QWidget *host, const QString &objectName, const QString &icon,
                               const QString &message, const QString &informative,
                               const QString &windowTitle = QString());
    // Shows it 360 x 170 over the middle of the host (when there is one),
    // the button focused.
    static void show(QZAlertWindow *alert, QWidget *host);
};
