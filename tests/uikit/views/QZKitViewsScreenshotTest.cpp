/*
 * Lays out the kit's buttons, colour bands and tags at fixed positions on one page and saves it as
 * a picture, once per skin. Small helpers create and colour the widgets, reading the current skin,
 * so the skin is applied before anything is built. Hovering is imitated by sending enter events,
 * without moving a pointer. The widgets are children of the page and go away with it after the
 * picture is taken.
 */
#include "tests/common/settings/QZSetterTestFixture.h"
#include "tests/support/QZScreenshotFixture.h"

#include "common/QZSkinThemeManager.h"
#include "common/QZThemeKeys.h"
#include "uikit/QZLabel.h"
#include "uikit/views/DrawViewBgColor.h"
#include "uikit/views/HoverButton.h"
#include "uikit/views/ModuleHeaderView.h"
#include "uikit/views/QZBaseView.h"
#include "uikit/views/QZButton.h"
#include "uikit/views/QZStcokCountView.h"
#include "uikit/views/TagView.h"

#include <QDir>
#include <QEnterEvent>

// Pictures of the kit's buttons, colour bands and tags, one per skin.
class QZKitViewsScreenshot : public qz::test::ScreenshotFixture<QZSetterFixture>
{
protected:
    static QColor color(const char *key) { return skin()->colorForName(key); }

    static void hover(QWidget *widget)
    {
        // The same point serves as local, window and global position; it need not match where the
        // widget really is.
        QEnterEvent event(QPointF(2, 2), QPointF(2, 2), QPointF(2, 2));
        QApplication::sendEvent(widget, &event);
    }

    static QZButton *button(QWidget *parent, const QString &title, const QPixmap &image, QRect geometry)
    {
        // The parent owns the button; the returned pointer is there for further changes by the
        // caller.
        auto *b = new QZButton(title, image, true, parent);
        b->setTitleColor(color(qz::kTheme_t_main));
        b->setHoverTitleColor(color(qz::kTheme_f_high));
        b->setDefaultBgColor(color(qz::kTheme_kmain_bg2));
        b->setHoverBgColor(color(qz::kTheme_btnc_over));
        // The current background is set separately from the default and hover colours, so the
        // resting button starts out in its default colour.
        b->setBackgroundColor(b->defaultBgColor());
        b->setGeometry(geometry);
        return b;
    }

    static QZLabel *caption(QWidget *parent, const QString &text, int x, int y)
    {
        auto *label = new QZLabel(text, parent);
        label->setTextColor(color(qz::kTheme_t_explain));
        label->setGeometry(x, y, 90, 16);
        return label;
    }

    void shoot(qint64 skinID, const QString &fileName)
    {
        // Must come before the colours and images below, which are looked up in the current skin.
        applySkin(skinID);
        QZBaseView page;
        page.setBackgroundColor(color(qz::kTheme_bgView));
        page.resize(520, 250);
        const QPixmap search = skin()->imageForName(QStringLiteral("QZCommon_icon_search"));
        const QPixmap setting = skin()->imageForName(QStringLiteral("QZCommon_icon_setting"));

        // Buttons: normal, hovered, disabled (the owner greys the title), vertical.
        caption(&page, QStringLiteral("按钮"), 10, 8);
        button(&page, QStringLiteral("搜索"), search, QRect(10, 28, 80, 24));
        hover(button(&page, QStringLiteral("悬停"), search, QRect(100, 28, 80, 24)));
        // A null pixmap gives a button with a title alone.
        QZButton *disabled = button(&page, QStringLiteral("不可用"), QPixmap(), QRect(190, 28, 80, 24));
        disabled->setEnable(false);
        disabled->setTitleColor(color(qz::kTheme_f_inenable));
        QZButton *vertical = button(&page, QStringLiteral("设置"), setting, QRect(280, 8, 64, 64));
        vertical->setIsVertical(true);
        // The title is meant to be too long for 80 pixels, to show how the button deals with that.
        button(&page, QStringLiteral("一个很长的按钮标题"), QPixmap(), QRect(354, 28, 80, 24));

        // Hover image buttons, plain and hovered with the thin border.
        for (int i = 0; i < 2; ++i) {
            auto *hb = new HoverButton(&page);
            // The two buttons stand at x 450 and 480, 6 pixels apart; the second gets the enter
            // event.
            hb->setGeometry(450 + i * 30, 28, 24, 24);
            hb->setImage(search);
            hb->setAlternateImage(setting);
            hb->setNeedHover(true);
            if (i == 1)
                hover(hb);
        }

        // Colour bands.
        caption(&page, QStringLiteral("色带"), 10, 82);
        auto *header = new ModuleHeaderView(&page);
        header->setGeometry(10, 102, 500, 26);
        auto *headerTitle = new QZLabel(QStringLiteral("逐笔成交"), header);
        headerTitle->setTextColor(color(qz::kTheme_t_main));
        // Relative to the header, not the page: (8, 5) here is (18, 107) on the page.
        headerTitle->setGeometry(8, 5, 120, 16);
        // No pointer is kept, since the page is passed as the parent and deletes the band.
        new DrawViewBgColor(QRect(10, 136, 120, 40), color(qz::kTheme_main_rise), &page);
        new DrawViewBgColor(QRect(140, 136, 120, 40), color(qz::kTheme_main_fall), &page);
        auto *timeout = new QZStcokCountView(&page);
        timeout->setBackgroundColor(QColor(Qt::gray));
        timeout->setString(QStringLiteral("加载数据超时"));
        timeout->setStringColor(QColor(QStringLiteral("#bcc8db")));
        timeout->setGeometry(270, 136, 120, 40);
        auto *empty = new QZStcokCountView(&page);
        empty->setString(QStringLiteral("无匹配股票"));
        empty->setStringColor(color(qz::kTheme_t_explain));
        // Starts at 270 + 120 = 390, right where the previous view ends, so the two touch. This
        // one sets no background colour and shows the view's own.
        empty->setGeometry(390, 136, 120, 40);

        // Tags.
        caption(&page, QStringLiteral("标签"), 10, 186);
        const struct
        {
            QString text;
            const char *bg;
            const char *txt;
        } tags[] = {{QStringLiteral("融"), qz::kTheme_main_rise, qz::kTheme_t_inverse},
                    {QStringLiteral("88"), qz::kTheme_main_fall, qz::kTheme_t_inverse},
                    {QStringLiteral("HK"), qz::kTheme_btnc_tabSelBg, qz::kTheme_t_focus},
                    {QString(), nullptr, nullptr}};
        int x = 10;
        for (const auto &t : tags) {
            auto *tag = new TagView(&page);
            tag->setGeometry(x, 208, 28, 18);
            // The last entry has a null text and null colour keys, so no setter is called and the
            // tag appears with its defaults. A null key must not reach color().
            if (!t.text.isNull())
                tag->setStringValue(t.text);
            if (t.bg) {
                tag->setBgColor(color(t.bg));
                tag->setTxtColor(color(t.txt));
            }
            // 28 for the tag and 8 for the gap, which puts the tags at x 10, 46, 82 and 118.
            x += 36;
        }

        // Shown after the widgets are added, so they appear together with the page.
        page.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&page));
        QTest::qWait(50);
        EXPECT_TRUE(page.grab().save(screenshotPath(fileName)));
    }

};

TEST_F(QZKitViewsScreenshot, ButtonsBandsAndTagsInEachSkin)
{
    shoot(0, QStringLiteral("kit-views-white.png"));
    shoot(1, QStringLiteral("kit-views-dark.png"));
}
