#pragma once

#include "tests/common/settings/QZSetterTestFixture.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QKeyEvent>
#include <QWidget>

// A shown, active window on the white skin in virtual time, for the kit's
// editors; the window records the keys that reach it.
class QZEditorHost : public QWidget
{
public:
    QList<QKeyCombination> keysReached;

protected:
    void keyPressEvent(QKeyEvent *event) override
    {
        // QTest presses the modifier keys on their own too.
        if (event->key() != Qt::Key_Control && event->key() != Qt::Key_Shift)
            keysReached.append(event->keyCombination());
        QWidget::keyPressEvent(event);
    }
};

class QZEditorFixture : public QZSetterFixture
{
protected:
    void showHost()
    {
        m_host.resize(320, 200);
        m_host.show();
        m_host.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&m_host));
    }

    static QClipboard *clipboard() { return QGuiApplication::clipboard(); }

    // Pixels of the colour within the rectangle of the widget's picture.
    static int countColor(const QImage &image, const QRect &rect, const QColor &color)
    {
        int n = 0;
        const QRect area = rect.intersected(image.rect());
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x)
                n += image.pixelColor(x, y).rgb() == color.rgb();
        return n;
    }

    // The caret in a picture on a light background: the tallest dark column
    // in the area, taller than any stroke of the text; -1 when there is none.
    static int inkedCaretColumn(const QImage &image, const QRect &area)
    {
        int best = -1;
        int bestInk = area.height() * 3 / 4;
        for (int x = area.left(); x <= area.right(); ++x) {
            int ink = 0;
            for (int y = area.top(); y <= area.bottom(); ++y)
                ink += image.rect().contains(x, y) && qGray(image.pixel(x, y)) < 128;
            if (ink > bestInk) {
                best = x;
                bestInk = ink;
            }
        }
        return best;
    }

    QZEditorHost m_host;
};
