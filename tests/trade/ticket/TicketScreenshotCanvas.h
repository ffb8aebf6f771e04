#pragma once

#include <QImage>
#include <QPainter>
#include <QWidget>

// A ticket with an open pop-up (a menu, a pop window) drawn where the pop-up
// hangs, on a transparent canvas with a 4-pixel margin.
inline QImage ticketWithPopUp(QWidget *ticket, QWidget *pop)
{
    const QPoint offset = pop->mapToGlobal(QPoint(0, 0)) - ticket->mapToGlobal(QPoint(0, 0));
    const QRect bounds = QRect(QPoint(0, 0), ticket->size()).united(QRect(offset, pop->size()));
    QImage canvas(bounds.size() + QSize(8, 8), QImage::Format_ARGB32_Premultiplied);
    canvas.fill(Qt::transparent);
    QPainter painter(&canvas);
    const QPoint origin = -bounds.topLeft() + QPoint(4, 4);
    painter.drawPixmap(origin, ticket->grab());
    painter.drawPixmap(origin + offset, pop->grab());
    painter.end();
    return canvas;
}
