#pragma once

#include <QObject>
#include <QPointer>

#include <functional>

class DrawViewBgColor;
class QToolButton;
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
    // The two title buttons, the mini one 4 pt inside the bar's right end
    // and the back one 2 pt before it.
    static constexpr int kButtonSize = 24;
    static constexpr int kIconSize = 16;
    static constexpr int kMiniButtonTrailing = 4;
    static constexpr int kButtonGap = 2;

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
    QToolButton *miniBtn() const { return m_miniBtn; }
    QToolButton *backBtn() const { return m_backBtn; }
    DrawViewBgColor *divider() const { return m_divider; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void windowDidLoad();
    static QToolButton *titleBarButton(QWidget *bar, const char *objectName, const QString &tip);
    void placeDivider();

    QPointer<qz::FloatingWindow> m_window;
    QPointer<QWidget> m_barView;
    QToolButton *m_miniBtn = nullptr;
    QToolButton *m_backBtn = nullptr;
    DrawViewBgColor *m_divider = nullptr;
};
