#pragma once

#include "tests/support/QZScreenshotFixture.h"

#include <QApplication>
#include <QWidget>

namespace qz::test {

// Pictures of a floating window (the mini window, the list window) on top of
// its sandbox fixture: what is pending is drawn before the window is grabbed.
template <class Base>
class FloatingScreenshotFixture : public ScreenshotFixture<Base>
{
protected:
    void save(QWidget *window, const QString &name)
    {
        QApplication::processEvents();
        EXPECT_TRUE(window->grab().save(this->screenshotPath(name)));
    }
};

} // namespace qz::test
