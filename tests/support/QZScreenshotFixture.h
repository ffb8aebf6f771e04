#pragma once

#include <QCursor>
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QRegion>
#include <QScreen>
#include <QString>
#include <QWindow>

#include <gtest/gtest.h>

namespace qz::test {

// Pictures for people, taken on top of a test fixture. Skipped unless
// QZ_SCREENSHOT_DIR names the folder to write them to; run under Xvfb with
// QT_QPA_PLATFORM=xcb so real fonts are used.
template <class Base>
class ScreenshotFixture : public Base
{
protected:
    void SetUp() override
    {
        m_folder = qEnvironmentVariable("QZ_SCREENSHOT_DIR");
        if (m_folder.isEmpty())
            GTEST_SKIP() << "set QZ_SCREENSHOT_DIR to take screenshots";
        // Xvfb starts the pointer in the screen's middle, over whatever a
        // window shows there: a chart would draw its cross-hair for it.
        if (QScreen *screen = QGuiApplication::primaryScreen())
            QCursor::setPos(screen, screen->geometry().bottomRight());
        Base::SetUp();
        ASSERT_TRUE(QDir().mkpath(m_folder));
    }

    QString screenshotPath(const QString &fileName) const { return QDir(m_folder).filePath(fileName); }

    QString m_folder;
};

// The screen's area with the program's windows on it, as they are stacked.
// What no window covers is black: a screen without a desktop (the offscreen
// one) leaves those pixels undefined.
inline QImage screenArea(QScreen *screen, const QRect &area)
{
    QImage shot = screen->grabWindow(0, area.x(), area.y(), area.width(), area.height()).toImage();
    QRegion covered;
    for (const QWindow *window : QGuiApplication::topLevelWindows())
        if (window->isVisible() && window->screen() == screen)
            covered += window->frameGeometry();
    QPainter painter(&shot);
    for (const QRect &bare : QRegion(area).subtracted(covered))
        painter.fillRect(bare.translated(-area.topLeft()), Qt::black);
    return shot;
}

} // namespace qz::test
