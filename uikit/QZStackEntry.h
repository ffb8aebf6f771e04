#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

namespace qz {

// One place on the Esc-back stack: the module view that was left, or the
// window that was opened. The object is watched, not owned: an entry whose
// window has gone reads as empty, and Esc on it does nothing.
struct QZStackEntry
{
    QPointer<QObject> object;
    // The module number ("0" market, "1" stock, "2" screener, "3" trade), or
    // "-1" for a window.
    QString firstLevelMenu = QStringLiteral("-1");
    QString secondLevelMenu = QStringLiteral("-1");
    QString thirdLevelMenu = QStringLiteral("-1");

    static QZStackEntry forWindow(QObject *window) { return QZStackEntry{window}; }
    static QZStackEntry forModule(QObject *view, int module)
    {
        return QZStackEntry{view, QString::number(module)};
    }
    bool isWindow() const { return firstLevelMenu == QLatin1String("-1"); }
};

} // namespace qz
