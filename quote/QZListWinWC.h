#pragma once

#include <QObject>
#include <QPointer>

class QWidget;

namespace qz {
class FloatingWindow;
}

// The list window's controller.
class QZListWinWC : public QObject
{
    Q_OBJECT

public:
    static constexpr int kWindowWidth = 300;
    static constexpr int kWindowHeight = 560;

    explicit QZListWinWC(QObject *parent = nullptr);
    ~QZListWinWC() override;

    // Made on first read.
    virtual qz::FloatingWindow *window();
    virtual void showWindow();
    // Lays the title bar out again.
    virtual void resetTitBarViewFrame() {}

private:
    QPointer<qz::FloatingWindow> m_window;
};
