#pragma once

#include <QCoreApplication>
#include <QEvent>
#include <QObject>

// Counts the quits the application is asked for while it lives: Qt posts one
// when the last window shown closes inside its loop.
class QZQuitCounter : public QObject
{
public:
    QZQuitCounter() { QCoreApplication::instance()->installEventFilter(this); }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == QCoreApplication::instance() && event->type() == QEvent::Quit)
            ++count;
        return false;
    }

    int count = 0;
};
