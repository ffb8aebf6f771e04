#include "shell/mainwindow/QZMainWindowCtr.h"

#include "shell/mainwindow/MainWindow.h"

QZMainWindowCtr::QZMainWindowCtr(QObject *parent)
    : QObject(parent), m_window(new qz::MainWindow())
{
}

QZMainWindowCtr::~QZMainWindowCtr()
{
    delete m_window.data();
}

QWidget *QZMainWindowCtr::window() const
{
    return m_window;
}

void QZMainWindowCtr::setUpMainWindow() {}

void QZMainWindowCtr::updateTopMenuState() {}

void QZMainWindowCtr::saveContent() {}

void QZMainWindowCtr::turnOffTimer() {}

void QZMainWindowCtr::deallocContent() {}
