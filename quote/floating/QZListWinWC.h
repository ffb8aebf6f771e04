#pragma once

#include <QObject>
#include <QPointer>

#include <functional>

class QPushButton;
class QWidget;

namespace qz {
class FloatingWindow;
}

// The list window's controller: the window, its sizes, its stored frame
// and the title bar with the mini and back buttons.
class QZListWinWC : public QObject
{
    Q_OBJECT

public:
    static constexpr int kWindowWidth = 480;
    static constexpr int kWindowHeight = 600;
    static constexpr int kTitleBarHeight = 20;

    explicit QZListWinWC(QObject *parent = nullptr);
    ~QZListWinWC() override;

    // Made on first read, at the stored frame when there is one.
    virtual qz::FloatingWindow *window();
    virtual void showWindow();
    // Lays the title bar out again.
    virtual void resetTitBarViewFrame() { setUpTitleBar(); }
    void setUpTitleBar();

    // The mini button opens the mini window (the owner's); back brings the
    // main window forward.
    std::function<void()> openMiniWindowBlock;
    void miniStyleAction();
    void backStyleAction();
    QPushButton *miniBtn() const { return m_miniBtn; }
    QPushButton *backBtn() const { return m_backBtn; }

private:
    void windowDidLoad();

    QPointer<qz::FloatingWindow> m_window;
    QPointer<QWidget> m_barView;
    QPushButton *m_miniBtn = nullptr;
    QPushButton *m_backBtn = nullptr;
};
