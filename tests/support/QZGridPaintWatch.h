#pragma once

// What a grid's content view painted, and whether a window shows what a
// fresh drawing of it gives: for tests of lists that draw again only the
// cells that changed.

#include <QApplication>
#include <QEvent>
#include <QImage>
#include <QObject>
#include <QPaintEvent>
#include <QRegion>
#include <QScreen>
#include <QWidget>

#include <gtest/gtest.h>

class QZGridPaintWatch : public QObject
{
public:
    explicit QZGridPaintWatch(QWidget *content) { content->installEventFilter(this); }

    // The pending paints done; what was painted since the last call.
    QRegion painted()
    {
        QApplication::processEvents();
        const QRegion region = m_all;
        m_all = QRegion();
        return region;
    }
    // The window's pixels equal the window drawn afresh (that drawing is not
    // counted as painted).
    void expectNothingStale(QWidget *window)
    {
        const QImage shown = window->screen()->grabWindow(window->winId()).toImage().convertToFormat(QImage::Format_RGB32);
        const QImage fresh = window->grab().toImage().convertToFormat(QImage::Format_RGB32);
        m_all = QRegion();
        ASSERT_EQ(shown.size(), fresh.size());
        EXPECT_TRUE(shown == fresh);
    }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            m_all += static_cast<QPaintEvent *>(event)->region();
        return false;
    }

private:
    QRegion m_all;
};
