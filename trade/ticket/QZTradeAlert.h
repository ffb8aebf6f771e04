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

    // The icon of every failure; never the confirmation tick.
    static constexpr const char *kFailureIcon = "QZTrade_alarm2";

    static QZAlertWindow *make(QWidget *host, const QString &objectName, const QString &icon,
                               const QString &message, const QString &informative,
                               const QString &windowTitle = QString());
    // The same with a second button "取消" (`alertCancel`) and, when
    // `checkTitle` is not empty, a check box (`alertCheck`) above the buttons.
    static QZAlertWindow *makeChoice(QWidget *host, const QString &objectName,
                                     const QString &icon, const QString &message,
                                     const QString &informative, const QString &windowTitle,
                                     const QString &checkTitle);
    // Shows it 360 x 170 over the middle of the host, else of the active
    // window, else of the screen, the button focused.
    static void show(QZAlertWindow *alert, QWidget *host);

private:
    static QZAlertWindow *build(QWidget *host, const QString &objectName, const QString &icon,
                                const QString &message, const QString &informative,
                                const QString &windowTitle, bool choice,
                                const QString &checkTitle);
};
