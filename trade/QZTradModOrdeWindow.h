#pragma once

#include <QObject>
#include <QPointer>
#include <QRect>
#include <QString>

#include <memory>

class HoverButton;
class QLabel;
class QWidget;
class QZBaseView;

namespace qz {
class FloatingWindow;
}

// A small window of a given frame that draws its own title bar: a bar of the
// given height in the skin's title colour with the title centred in it, an
// empty label on the right, a one-point line under it and the close button as
// its only button. It cannot be resized. Callers put their view below the
// bar, keep the one controller they made and show its window again for later
// uses; closing only hides it.
class QZTradModOrdeWindow : public QObject
{
    Q_OBJECT

public:
    // Who opens it; each has its own frame, bar and title.
    enum class Caller {
        OrderListModify,     // today's order list: the modify pane
        CondOrderListModify, // condition-order list: the pane with the form
        DealDetailPage,      // main window: the per-trade detail page
        TradeTabToolBar,     // trade tab view: the tool bar
    };
    struct CallerFrame
    {
        QRect frame;
        int titleBarHeight = 0;
    };

    static constexpr int kTitleFontSize = 12;
    static constexpr int kRightLabelFontSize = 10;
    static constexpr int kRightLabelInset = 8;
    static constexpr int kCloseButtonSide = 16;
    static constexpr int kCloseButtonInset = 8;

    static CallerFrame callerFrame(Caller caller);
    // The title the caller gives it; markType 0 Hong Kong, 2 US (the two
    // order lists name their market, the others ignore it).
    static QString callerTitle(Caller caller, qint64 markType = 0);
    // A controller with the caller's frame, bar and title.
    static std::unique_ptr<QZTradModOrdeWindow> forCaller(Caller caller, qint64 markType = 0,
                                                          QObject *parent = nullptr);

    // Keeps the frame and the bar height; the window is made on first use.
    QZTradModOrdeWindow(const QRect &frame, int titleBarHeight, QObject *parent = nullptr);
    ~QZTradModOrdeWindow() override;

    QRect frame() const { return m_frame; }
    int height() const { return m_titleBarHeight; }

    // Made and given the frame on first read.
    virtual qz::FloatingWindow *window();
    bool isWindowLoaded() const { return !m_window.isNull(); }
    // Kept; the label follows at once once the window is made.
    virtual void setTitleName(const QString &title);
    QString titleName() const { return m_titleName; }
    void setRightLabelName(const QString &name);
    QString rightLabelName() const { return m_rightLabelName; }
    virtual void setContentView(QWidget *view);

    // Null until the window is made.
    QLabel *label() const;
    QLabel *rightLabel() const;
    QZBaseView *titleBar() const;
    HoverButton *closeButton() const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void windowDidLoad();
    void setUpTitleBar();
    void layoutTitleBar();

    QRect m_frame;
    int m_titleBarHeight;
    QString m_titleName;
    QString m_rightLabelName;
    QPointer<qz::FloatingWindow> m_window;
    QPointer<QZBaseView> m_bar;
    QPointer<QZBaseView> m_line;
    QPointer<QLabel> m_label;
    QPointer<QLabel> m_rightLabel;
    QPointer<HoverButton> m_closeButton;
};
