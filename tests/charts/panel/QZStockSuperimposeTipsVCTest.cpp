// The legend chip: its bracketed name in its colour, its close report, and
// how it gives way near the tool bar's right end.

#include "charts/panel/QZStockSuperimposeTipsVC.h"
#include "tests/common/settings/QZSetterTestFixture.h"
#include "uikit/QZLabel.h"

#include <QPushButton>
#include <QTest>

namespace {

using TipsLayout = QZStockSuperimposeTipsVC::Layout;

TEST(SuperimposeTipsLayout, NameAndCloseButtonGiveWayAtTheRightEnd)
{
    // Free: the button at the chip's right end.
    TipsLayout free = QZStockSuperimposeTipsVC::layoutFor(80, 20, 10, 400.0);
    EXPECT_EQ(free.name, QRectF(0, 2, 64, 16));
    EXPECT_EQ(free.close, QRectF(64, 3, 12, 12));
    EXPECT_TRUE(free.visible);
    EXPECT_FALSE(free.closeOnBackground);
    // Past the limit 30 before the holder's end: inside the visible part, on the chip's ground.
    TipsLayout cut = QZStockSuperimposeTipsVC::layoutFor(80, 20, 320, 400.0);
    EXPECT_TRUE(cut.visible);
    EXPECT_TRUE(cut.closeOnBackground);
    EXPECT_EQ(cut.close.x(), 370 - 320 - 12 - 2);
    // Less than 16 points visible: nothing shows.
    EXPECT_FALSE(QZStockSuperimposeTipsVC::layoutFor(80, 20, 360, 400.0).visible);
    // No holder: laid out as free.
    EXPECT_EQ(QZStockSuperimposeTipsVC::layoutFor(80, 21, 900, std::nullopt).close.x(), 64);
}

class SuperimposeTipsChip : public QZSetterFixture
{
};

TEST_F(SuperimposeTipsChip, ShowsTheBracketedNameInItsColourAndReportsItsClose)
{
    QZStockSuperimposeTipsVC chip;
    chip.resize(90, 20);
    const QZStockItem index = QZStockItem::itemWithCode(QStringLiteral("HSI.HK"), QStringLiteral("恒生指数"), QStringLiteral("10001"));
    chip.updateWithStock(index, QColor(0xF2, 0x4B, 0xEF));
    EXPECT_EQ(chip.lblName()->text(), QStringLiteral("[恒生指数]"));
    EXPECT_EQ(chip.txtColor(), QColor(0xF2, 0x4B, 0xEF));
    chip.show();
    std::optional<QZStockItem> closed;
    chip.closeBlock = [&closed](const QZStockItem &stock) { closed = stock; };
    QTest::mouseClick(chip.btnClose(), Qt::LeftButton);
    ASSERT_TRUE(closed);
    EXPECT_EQ(closed->securityCode(), QStringLiteral("HSI.HK"));
    chip.updateWithStock(QZStockItem::itemWithCode(QStringLiteral("X"), QString(), QString()), QColor());
    EXPECT_EQ(chip.lblName()->text(), QStringLiteral(""));
    EXPECT_EQ(chip.txtColor(), QColor(Qt::black));
}

} // namespace
