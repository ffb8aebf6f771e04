#pragma once

#include <QMenu>
#include <QPainter>
#include <QPixmap>
#include <QPoint>
#include <QTest>
#include <QWidget>

// The screen with the menu popped up at the point (in the screen), as the
// member sees it; the menu is closed again.
inline QPixmap legacyMenuPicture(QWidget *screen, QMenu *menu, const QPoint &at)
{
    menu->popup(screen->mapToGlobal(at));
    QTest::qWait(50);
    QPixmap picture = screen->grab();
    {
        QPainter painter(&picture);
        painter.drawPixmap(at, menu->grab());
    }
    menu->hide();
    return picture;
}
