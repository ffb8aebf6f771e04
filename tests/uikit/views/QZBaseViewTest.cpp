/*
 * Checks the base view that others build on: finding views by tag, fading, painting order and
 * frames measured from the bottom left. Painting is judged by grabbing a blue host with the view
 * on top and reading single pixels, so a place the view leaves unpainted shows up as blue.
 */
#include "uikit/views/QZBaseView.h"
#include "uikit/views/QZViewTag.h"

#include <QApplication>
#include <QGraphicsOpacityEffect>
#include <QImage>
#include <QPainter>
#include <QPixmap>

#include <gtest/gtest.h>

TEST(QZBaseViewTest, TagsAndViewWithTag)
{
    QWidget root;
    QWidget plain(&root);
    // A plain widget without a tag, like null, answers -1, whereas a QZBaseView starts at 0; the
    // two can be told apart.
    EXPECT_EQ(qz::viewTag(&plain), -1);
    EXPECT_EQ(qz::viewTag(nullptr), -1);

    QZBaseView first(&root);
    EXPECT_EQ(first.tag(), 0);
    QZBaseView nested(&first);
    nested.setTag(0x62746f6e + 1);
    QZBaseView second(&root);
    // The same tag as nested on purpose, so the lookup below has to choose between them.
    second.setTag(0x62746f6e + 1);
    qz::setViewTag(&plain, 7);

    EXPECT_EQ(qz::viewTag(&plain), 7);
    // Depth first: the nested view under the first child wins over the second child.
    EXPECT_EQ(qz::viewWithTag(&root, 0x62746f6e + 1), &nested);
    EXPECT_EQ(qz::viewWithTag(&root, 7), &plain);
    // The search includes the view it starts from, whose tag is still the default 0.
    EXPECT_EQ(qz::viewWithTag(&first, 0), &first);
    EXPECT_EQ(qz::viewWithTag(&root, 12345), nullptr);
    EXPECT_EQ(qz::viewWithTag(nullptr, 0), nullptr);

    // A child window is not part of the view.
    QWidget popup(&root, Qt::Window);
    qz::setViewTag(&popup, 99);
    EXPECT_EQ(qz::viewWithTag(&root, 99), nullptr);
}

TEST(QZBaseViewTest, AlphaFadesTheViewAndItsChildren)
{
    QZBaseView view;
    EXPECT_DOUBLE_EQ(view.alphaValue(), 1.0);
    // No effect is attached until an alpha is set.
    EXPECT_EQ(view.graphicsEffect(), nullptr);
    view.setAlpha(0.5);
    auto *effect = qobject_cast<QGraphicsOpacityEffect *>(view.graphicsEffect());
    ASSERT_NE(effect, nullptr);
    EXPECT_DOUBLE_EQ(view.alphaValue(), 0.5);
    view.setAlpha(0.3);
    // Later changes reuse the effect instead of installing a new one.
    EXPECT_EQ(view.graphicsEffect(), effect);
    // The value passes through a float, and 0.3 has no exact float form, so it is compared with
    // the rounded one; 0.5 comes through unchanged.
    EXPECT_DOUBLE_EQ(view.alphaValue(), static_cast<double>(0.3f));
    // Values outside 0 to 1 are clamped: 4 becomes 1 and -1 becomes 0.
    view.setAlpha(4);
    EXPECT_DOUBLE_EQ(view.alphaValue(), 1.0);
    view.setAlpha(-1);
    EXPECT_DOUBLE_EQ(view.alphaValue(), 0.0);
}

TEST(QZBaseViewTest, PaintsItsBackgroundThenTheDrawBlock)
{
    QWidget host;
    host.resize(40, 40);
    host.setAutoFillBackground(true);
    QPalette palette = host.palette();
    palette.setColor(QPalette::Window, Qt::blue);
    host.setPalette(palette);
    QZBaseView view(&host);
    view.setGeometry(0, 0, 40, 40);

    // No colour: the host shows through.
    QImage image = host.grab().toImage();
    EXPECT_EQ(image.pixelColor(20, 20), QColor(Qt::blue));

    view.setBackgroundColor(QColor(Qt::red));
    image = host.grab().toImage();
    EXPECT_EQ(image.pixelColor(20, 20), QColor(Qt::red));

    int calls = 0;
    view.setDrawBlock([&calls](QPainter &painter) {
        ++calls;
        painter.fillRect(QRect(0, 0, 10, 10), Qt::green);
    });
    image = host.grab().toImage();
    // At least once, because a grab may paint more than one time.
    EXPECT_GE(calls, 1);
    // The block fills the corner up to 10 x 10 over the red, so (5, 5) turns green while (20, 20)
    // keeps the background.
    EXPECT_EQ(image.pixelColor(5, 5), QColor(Qt::green));
    EXPECT_EQ(image.pixelColor(20, 20), QColor(Qt::red));

    // An invalid colour means no background again, not black.
    view.setBackgroundColor(QColor());
    image = host.grab().toImage();
    EXPECT_EQ(image.pixelColor(20, 20), QColor(Qt::blue));
}

TEST(QZBaseViewTest, SubviewFramesAreMeasuredFromTheBottomLeft)
{
    QZBaseView view;
    view.resize(100, 50);
    QWidget child(&view);
    view.setSubviewFrame(&child, QRectF(10, 5, 30, 20));
    // The top is the view's height less y and height: 50 - 5 - 20 = 25. subviewFrame() turns it
    // back.
    EXPECT_EQ(child.geometry(), QRect(10, 25, 30, 20));
    EXPECT_EQ(view.subviewFrame(&child), QRectF(10, 5, 30, 20));

    // Someone else's child is left alone.
    QWidget stranger;
    stranger.setGeometry(1, 2, 3, 4);
    view.setSubviewFrame(&stranger, QRectF(10, 5, 30, 20));
    EXPECT_EQ(stranger.geometry(), QRect(1, 2, 3, 4));
}
