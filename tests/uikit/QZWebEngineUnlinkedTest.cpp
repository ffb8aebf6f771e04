// The program's libraries leave the web engine out: it is mapped only when
// its module loads at the first web window. This executable links what the
// program links, and opens a web window without the module beside it.
#include "uikit/web/QZWebEngineModule.h"
#include "uikit/web/QZWebWindowCtr.h"

#include <QFile>
#include <QLabel>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

bool webEngineMapped()
{
    QFile maps(QStringLiteral("/proc/self/maps"));
    if (!maps.open(QIODevice::ReadOnly))
        return false;
    return maps.readAll().contains("libQt6WebEngine");
}

TEST(QZWebEngineUnlinkedTest, AWebWindowWithoutTheModuleSaysSoAndMapsNoEngine)
{
    EXPECT_FALSE(webEngineMapped());
    // Sign-out before any web window: nothing to wipe, nothing loaded.
    qz::QZWebEngineModule::clearMemberData();
    EXPECT_EQ(qz::QZWebEngineModule::loaded(), nullptr);

    QZWebWindowCtr window;
    window.window()->show();
    EXPECT_EQ(window.webView(), nullptr);
    auto *notice = window.window()->findChild<QLabel *>(QStringLiteral("webEngineProblem"));
    ASSERT_NE(notice, nullptr);
    EXPECT_TRUE(notice->text().contains(QStringLiteral("网页引擎模块")));
    EXPECT_FALSE(window.setConnectUrl(QStringLiteral("http://127.0.0.1:1/h5/about")));
    EXPECT_FALSE(webEngineMapped());
}

} // namespace
