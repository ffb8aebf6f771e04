// The modify-order window: its four callers' frames, bars and titles, the
// bar it draws (title, right label, line, close button only), its fixed
// size and its content below the bar.

#include "common/QZSkinThemeManager.h"
#include "common/QZThemeKeys.h"
#include "trade/QZTradModOrdeWindow.h"
#include "uikit/views/FloatingWindow.h"
#include "uikit/views/HoverButton.h"
#include "uikit/views/QZBaseView.h"

#include <QAbstractButton>
#include <QLabel>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using Caller = QZTradModOrdeWindow::Caller;

// What a test puts below the bar where the modify pane will go.
std::unique_ptr<QWidget> modOrdePlaceholderPane()
{
    auto pane = std::make_unique<QWidget>();
    pane->setObjectName(QStringLiteral("placeholderPane"));
    return pane;
}

TEST(QZTradModOrdeWindow, EachCallerGetsItsFrameBarAndTitle)
{
    const struct
    {
        Caller caller;
        qint64 markType;
        QSize size;
        int bar;
        const char *title;
    } cases[] = {
        {Caller::OrderListModify, 0, {180, 235}, 24, "改单(港股)"},
        {Caller::OrderListModify, 2, {180, 235}, 24, "改单(美股)"},
        {Caller::CondOrderListModify, 0, {400, 235}, 24, "条件单改单(港股)"},
        {Caller::CondOrderListModify, 2, {400, 235}, 24, "条件单改单(美股)"},
        {Caller::DealDetailPage, 0, {1060, 650}, 30, "逐笔交易详情页"},
        {Caller::TradeTabToolBar, 0, {250, 300}, 30, "工具栏"},
    };
    for (const auto &c : cases) {
        const std::string name = c.title;
        std::unique_ptr<QZTradModOrdeWindow> controller = QZTradModOrdeWindow::forCaller(c.caller, c.markType);
        EXPECT_FALSE(controller->isWindowLoaded()) << name << ": made on first use";
        EXPECT_EQ(controller->frame(), QRect(QPoint(0, 0), c.size)) << name;
        EXPECT_EQ(controller->height(), c.bar) << name;
        std::unique_ptr<QWidget> pane = modOrdePlaceholderPane();
        controller->setContentView(pane.get());
        qz::FloatingWindow *window = controller->window();
        window->show();
        EXPECT_EQ(window->size(), c.size) << name;
        EXPECT_EQ(window->minimumSize(), c.size) << name << ": not resizable";
        EXPECT_EQ(window->maximumSize(), c.size) << name << ": not resizable";
        EXPECT_EQ(controller->label()->text(), QString::fromUtf8(c.title)) << name;
        EXPECT_EQ(controller->titleName(), QString::fromUtf8(c.title)) << name;
        EXPECT_EQ(controller->titleBar()->geometry(), QRect(0, 0, c.size.width(), c.bar)) << name;
        // The content fills the window below the bar.
        EXPECT_EQ(pane->geometry(), QRect(0, c.bar, c.size.width(), c.size.height() - c.bar)) << name;
        // The title in the middle of the bar, the right label at its end.
        const QRect title = controller->label()->geometry();
        EXPECT_LE(std::abs(title.center().x() - c.size.width() / 2), 1) << name;
        EXPECT_LE(std::abs(title.center().y() - c.bar / 2), 1) << name;
        EXPECT_EQ(controller->label()->font().pixelSize(), 12) << name;
        EXPECT_EQ(controller->rightLabel()->text(), QString()) << name;
        EXPECT_EQ(controller->rightLabel()->geometry().right() + 1, c.size.width() - 8) << name;
        EXPECT_EQ(controller->rightLabel()->font().pixelSize(), 10) << name;
        auto *line = controller->titleBar()->findChild<QZBaseView *>(QStringLiteral("tradModOrdeLine"));
        ASSERT_NE(line, nullptr) << name;
        EXPECT_EQ(line->geometry(), QRect(0, c.bar - 1, c.size.width(), 1)) << name;
        controller.reset();
        EXPECT_EQ(pane->parentWidget(), nullptr) << name << ": the content stays its screen's";
    }
}

TEST(QZTradModOrdeWindow, OnlyTheCloseButtonAndNoFrameOfTheWindowManagers)
{
    QZTradModOrdeWindow controller(QRect(0, 0, 180, 235), 24);
    qz::FloatingWindow *window = controller.window();
    const Qt::WindowFlags flags = window->windowFlags();
    EXPECT_TRUE(flags.testFlag(Qt::FramelessWindowHint));
    EXPECT_FALSE(flags.testFlag(Qt::WindowMinimizeButtonHint));
    EXPECT_FALSE(flags.testFlag(Qt::WindowMaximizeButtonHint));
    const QList<QAbstractButton *> buttons = window->findChildren<QAbstractButton *>();
    ASSERT_EQ(buttons.size(), 1);
    EXPECT_EQ(buttons.first(), controller.closeButton());
    EXPECT_EQ(controller.closeButton()->parentWidget(), controller.titleBar());
    // Drawn in the skin's title and line colours.
    QZSkinThemeManager *skin = QZSkinThemeManager::shareSkinManager();
    EXPECT_EQ(controller.titleBar()->backgroundColor(), skin->colorForName(qz::kTheme_entrust_tit));
    EXPECT_EQ(controller.titleBar()->findChild<QZBaseView *>(QStringLiteral("tradModOrdeLine"))->backgroundColor(),
              skin->colorForName(qz::kTheme_f_main));

    // The close button only hides it: the controller shows the same window again.
    window->show();
    QSignalSpy closing(window, &qz::FloatingWindow::windowWillClose);
    QTest::mouseClick(controller.closeButton(), Qt::LeftButton);
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(closing.count(), 1);
    EXPECT_EQ(controller.window(), window);
}

TEST(QZTradModOrdeWindow, ATitleBeforeLoadingShowsWhenItLoadsAndOneAfterReplacesItAtOnce)
{
    QZTradModOrdeWindow controller(QRect(0, 0, 1060, 650), 30);
    controller.setTitleName(QStringLiteral("逐笔交易详情页"));
    controller.setRightLabelName(QStringLiteral("右"));
    EXPECT_EQ(controller.label(), nullptr);
    controller.window()->show();
    EXPECT_EQ(controller.label()->text(), QStringLiteral("逐笔交易详情页"));
    EXPECT_EQ(controller.rightLabel()->text(), QStringLiteral("右"));
    controller.setTitleName(QStringLiteral("00700 腾讯控股"));
    EXPECT_EQ(controller.label()->text(), QStringLiteral("00700 腾讯控股"));
    EXPECT_EQ(controller.window()->windowTitle(), QStringLiteral("00700 腾讯控股"));
    EXPECT_LE(std::abs(controller.label()->geometry().center().x() - 530), 1) << "centred again";
    // The frame is taken only when the window loads.
    controller.window()->move(40, 50);
    controller.setTitleName(QStringLiteral("AAPL 苹果"));
    EXPECT_EQ(controller.window()->pos(), QPoint(40, 50));
}

} // namespace
