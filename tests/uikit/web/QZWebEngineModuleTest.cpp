// The module the program loads beside it: its entry answers views of its own,
// and a module that is not there leaves the window with the reason.
#include "uikit/web/QZWebEngineModule.h"
#include "uikit/web/QZWebEngineStart.h"
#include "uikit/web/QZWebWindowCtr.h"
#include "uikit/web/engine/QZEngineWebViews.h"

#include <QLabel>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

// Back to the engine this executable links in.
class QZWebEngineModuleTest : public ::testing::Test
{
protected:
    void TearDown() override
    {
        qz::QZWebEngineModule::setFilePathForTesting(QString());
        qz::QZWebEngineModule::install(qz::QZEngineWebViews::instance());
    }
};

TEST_F(QZWebEngineModuleTest, TheBuiltModuleLoadsOnceAndAMissingOneIsTold)
{
    qz::QZWebEngineModule::setFilePathForTesting(QStringLiteral(QZ_WEB_ENGINE_MODULE));
    EXPECT_EQ(qz::QZWebEngineModule::loaded(), nullptr);
    QString problem = QStringLiteral("unset");
    qz::QZWebEngineViews *views = qz::QZWebEngineModule::load(&problem);
    ASSERT_NE(views, nullptr);
    EXPECT_TRUE(problem.isEmpty());
    // The module's own views, not the ones linked in here.
    EXPECT_NE(views, qz::QZEngineWebViews::instance());
    EXPECT_EQ(qz::QZWebEngineModule::load(), views);
    EXPECT_EQ(qz::QZWebEngineModule::loaded(), views);

    qz::QZWebEngineModule::setFilePathForTesting(QStringLiteral(QZ_WEB_ENGINE_MODULE) + QStringLiteral(".missing"));
    EXPECT_EQ(qz::QZWebEngineModule::load(&problem), nullptr);
    EXPECT_TRUE(problem.contains(QStringLiteral("网页引擎模块"))) << problem.toStdString();
    // Asked once: the next window is told the same without trying again.
    EXPECT_EQ(qz::QZWebEngineStart::prepare(), problem);
    QZWebWindowCtr window;
    EXPECT_EQ(window.webView(), nullptr);
    auto *notice = window.window()->findChild<QLabel *>(QStringLiteral("webEngineProblem"));
    ASSERT_NE(notice, nullptr);
    EXPECT_EQ(notice->text(), problem);
}

} // namespace
