#pragma once

// What a widget repainted and what the screen shows after partial repaints,
// for the panels that repaint only what changed.

#include <QApplication>
#include <QEvent>
#include <QImage>
#include <QPaintEvent>
#include <QPixmap>
#include <QRegion>
#include <QScreen>
#include <QWidget>

namespace repainttest {

// Collects the regions a widget is painted in.
class PaintRegionRecorder : public QObject
{
public:
    explicit PaintRegionRecorder(QWidget *widget) : m_widget(widget) { widget->installEventFilter(this); }

    // The region painted since the last call, after the pending repaints ran.
    QRegion take()
    {
        QApplication::processEvents();
        const QRegion painted = m_painted;
        m_painted = QRegion();
        return painted;
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == m_widget && event->type() == QEvent::Paint)
            m_painted += static_cast<QPaintEvent *>(event)->region();
        return false;
    }

private:
    QWidget *m_widget;
    QRegion m_painted;
};

// The top-level widget as the screen shows it now, built up by its repaints.
inline QImage shownPicture(QWidget *window)
{
    QApplication::processEvents();
    return window->screen()->grabWindow(window->winId()).toImage().convertToFormat(QImage::Format_RGB32);
}

// The same widget painted whole (seen by a recorder as a paint of all of it).
inline QImage wholePicture(QWidget *window)
{
    return window->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

} // namespace repainttest
