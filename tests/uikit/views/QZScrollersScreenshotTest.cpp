/*
 * Builds a page with a legacy and an overlay scroll view side by side, scrolls both and saves a
 * grab of it for each skin. Colours are read from the current skin while the widgets are being
 * built, so shoot must apply the skin before it creates anything. Each shot has its own page on
 * the stack, and no widget carries over to the next skin.
 */
#include "tests/common/settings/QZSetterTestFixture.h"
#include "tests/support/QZScreenshotFixture.h"

#include "common/QZSkinThemeManager.h"
#include "common/QZThemeKeys.h"
#include "uikit/QZLabel.h"
#include "uikit/views/QZBaseView.h"
#include "uikit/views/QZScrollView.h"
#include "uikit/views/QZScroller.h"

#include <QPainter>

// Pictures of the legacy and overlay scrollers over a list, one per skin.
class QZScrollersScreenshot : public qz::test::ScreenshotFixture<QZSetterFixture>
{
protected:
    static QColor color(const char *key) { return skin()->colorForName(key); }

    // A striped list of rows wider and taller than the view.
    static QZBaseView *makeList()
    {
        auto *doc = new QZBaseView;
        // Thirty rows of 30 make up the 900 of height; 420 by 900 overflows the 240 by 210 views
        // in both directions, so both scrollers have something to scroll.
        doc->resize(420, 900);
        const QColor text = color(qz::kTheme_t_main);
        const QColor line = color(qz::kTheme_f_main);
        const QColor band = color(qz::kTheme_kmain_bg2);
        const QColor bg = color(qz::kTheme_bgView);
        // The colours are captured by value because the block runs at paint time, after this
        // function has returned.
        doc->setDrawBlock([text, line, band, bg](QPainter &painter) {
            painter.fillRect(QRect(0, 0, 420, 900), bg);
            for (int row = 0; row < 30; ++row) {
                const QRect r(0, row * 30, 420, 30);
                if (row % 2)
                    painter.fillRect(r, band);
                painter.setPen(line);
                // Drawn after the band, which would otherwise cover it. QRect's bottom is
                // inclusive, so row 0 has its line at y 29.
                painter.drawLine(r.bottomLeft(), r.bottomRight());
                painter.setPen(text);
                // The row number feeds both the code and the price: row 5 reads 0705.HK and
                // 305.40.
                painter.drawText(r.adjusted(10, 0, 0, 0), Qt::AlignVCenter,
                                 QStringLiteral("0%1.HK   腾讯控股   %2.40   +1.2%")
                                     .arg(700 + row)
                                     .arg(300 + row));
            }
        });
        return doc;
    }

    static QZScrollView *makeView(QWidget *parent, QZScrollerStyle style, QRect geometry)
    {
        auto *view = new QZScrollView(parent);
        view->setObjectName(style == QZScrollerStyle::Overlay ? QStringLiteral("overlay")
                                                               : QStringLiteral("legacy"));
        view->setHorizontalScrollBar(new QZScroller(Qt::Horizontal));
        view->setVerticalScrollBar(new QZScroller(Qt::Vertical));
        view->setScrollerStyle(style);
        view->setDocumentView(makeList());
        view->setGeometry(geometry);
        return view;
    }

    static void caption(QWidget *parent, const QString &text, int x)
    {
        auto *label = new QZLabel(text, parent);
        label->setTextColor(color(qz::kTheme_t_explain));
        label->setGeometry(x, 8, 200, 16);
    }

    void shoot(qint64 skinID, const QString &fileName)
    {
        applySkin(skinID);
        QZBaseView page;
        page.setBackgroundColor(color(qz::kTheme_bgView));
        // Two views of 240 with margins of 10 and a gap of 20 give 520; 30 above, 210 of view and
        // 10 below give 250.
        page.resize(520, 250);
        caption(&page, QStringLiteral("传统滚动条"), 10);
        caption(&page, QStringLiteral("浮层滚动条"), 270);
        QZScrollView *legacy = makeView(&page, QZScrollerStyle::Legacy, QRect(10, 30, 240, 210));
        QZScrollView *overlay = makeView(&page, QZScrollerStyle::Overlay, QRect(270, 30, 240, 210));

        page.show();
        // On failure this leaves only shoot, so the test still goes on to the next skin.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&page));
        // Scrolled a little, so the overlay knobs show.
        legacy->setContentOffset(QPointF(0, 200));
        overlay->setContentOffset(QPointF(0, 200));
        // Gives the views time to repaint. The overlay's fade-out delay runs on m_scheduler, which
        // is not advanced here, so the wait cannot hide its knobs.
        QTest::qWait(50);
        EXPECT_TRUE(page.grab().save(screenshotPath(fileName)));
    }
};

TEST_F(QZScrollersScreenshot, LegacyAndOverlayScrollersInEachSkin)
{
    shoot(0, QStringLiteral("kit-scrollers-white.png"));
    shoot(1, QStringLiteral("kit-scrollers-dark.png"));
}
