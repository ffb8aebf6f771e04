#pragma once

#include <QObject>
#include <QPointer>
#include <QRect>
#include <QString>

class QLabel;
class QWidget;

namespace qz {
class FloatingWindow;
}

// A window that takes a given frame and draws its own title bar of a given
// height with a title in it; callers put their page below the bar.
class QZTradModOrdeWindow : public QObject
{
    Q_OBJECT

public:
    QZTradModOrdeWindow(const QRect &frame, int titleBarHeight, QObject *parent = nullptr);
    ~QZTradModOrdeWindow() override;

    // Made on first read.
    virtual qz::FloatingWindow *window();
    // The title in the bar (and the window's own title).
    virtual void setTitleName(const QString &title);
    QString titleName() const { return m_titleName; }
    virtual void setContentView(QWidget *view);

private:
    QRect m_frame;
    int m_titleBarHeight;
    QString m_titleName;
    QPointer<qz::FloatingWindow> m_window;
    QPointer<QLabel> m_titleLabel;
};
