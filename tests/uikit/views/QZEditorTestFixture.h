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

    QZEditorHost m_host;
};
