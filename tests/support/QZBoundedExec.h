#pragma once

#include <QCoreApplication>
#include <QObject>
#include <QTimer>

// Runs the program's own loop until something ends it, or after `ms` at the
// latest, when it ends with `code`; returns the loop's code. The bound goes
// with the loop: left armed, it would end every later loop of the process
// (an alert's) at once.
inline int qzExecBounded(int ms, int code)
{
    QObject scope;
    QTimer::singleShot(ms, &scope, [code] { QCoreApplication::exit(code); });
    return QCoreApplication::exec();
}
