#pragma once

#include <QObject>
#include <QPoint>
#include <QPointer>

class QWidget;

// Lets a window without a frame be moved by a bar of its own: a left press on
// the bar hands the move to the window manager, or, where it cannot take it,
// the window follows the pointer by hand until the release. A child of the
// bar it watches.
class QZWindowDragFilter : public QObject
{
    Q_OBJECT

public:
    static QZWindowDragFilter *install(QWidget *bar);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    explicit QZWindowDragFilter(QWidget *bar);

    QPointer<QWidget> m_bar;
    bool m_dragging = false;
    QPoint m_dragOffset;
};
