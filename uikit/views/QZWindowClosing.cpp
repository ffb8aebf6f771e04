#include "uikit/views/QZWindowClosing.h"

#include <QGuiApplication>
#include <QWidget>

void QZWindowClosing::closeKeepingProgram(QWidget *window)
{
    if (!window)
        return;
    const bool quitOnClose = QGuiApplication::quitOnLastWindowClosed();
    QGuiApplication::setQuitOnLastWindowClosed(false);
    window->close();
    QGuiApplication::setQuitOnLastWindowClosed(quitOnClose);
}
