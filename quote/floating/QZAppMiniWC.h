#pragma once

#include <QObject>
#include <QPointer>
#include <QRect>

class QZAppMiniWCDelegate;

namespace qz {
class FloatingWindow;
}

// The mini window's controller: a window of the given frame that tells its
// delegate when it closes and when it stops being the active window.
class QZAppMiniWC : public QObject
{
    Q_OBJECT

public:
    QZAppMiniWC(const QRect &frame, QZAppMiniWCDelegate *delegate, QObject *parent = nullptr);
    ~QZAppMiniWC() override;

    // Made on first read.
    virtual qz::FloatingWindow *window();
    QZAppMiniWCDelegate *delegate() const { return m_delegate; }

private:
    QRect m_frame;
    QZAppMiniWCDelegate *m_delegate;
    QPointer<qz::FloatingWindow> m_window;
};
