/*
 * Closes a window with Qt's quit-on-last-window setting switched off for the duration.
 */
#include "uikit/views/QZWindowClosing.h"

#include <QGuiApplication>
#include <QWidget>

void QZWindowClosing::closeKeepingProgram(QWidget *window)
{
    if (!window)
        return;
    const KeepProgram keep;
    window->close();
}

QZWindowClosing::KeepProgram::KeepProgram()
    : m_quitOnClose(QGuiApplication::quitOnLastWindowClosed())
{
    QGuiApplication::setQuitOnLastWindowClosed(false);
}

QZWindowClosing::KeepProgram::~KeepProgram()
{
    // Restoring the saved value, not true, lets nested guards unwind correctly.
    QGuiApplication::setQuitOnLastWindowClosed(m_quitOnClose);
}
