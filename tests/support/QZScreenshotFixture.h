#pragma once

#include <QDir>
#include <QImage>
#include <QString>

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
        Base::SetUp();
        ASSERT_TRUE(QDir().mkpath(m_folder));
    }

    QString screenshotPath(const QString &fileName) const { return QDir(m_folder).filePath(fileName); }

    QString m_folder;
};

} // namespace qz::test
