#pragma once

// The label accessor converts its QPointer, which needs the whole class.
#include "uikit/QZLabel.h"

#include <QPointer>
#include <QWidget>

class QAbstractButton;
class HoverButton;
class QZBaseView;

// A frameless window with a themed bar of its own (37 high until changed),
// the kit's close button in it and an optional centred title. Callers put
// any view below the bar as its content. Dragging the bar moves the window.
class QZAlertWindow : public QWidget
{
    Q_OBJECT

public:
    static constexpr double kDefaultTitleBarHeight = 37;

    explicit QZAlertWindow(QWidget *parent = nullptr);

    QZBaseView *barView() const { return m_barView; }
    QZLabel *alertLabel() const { return m_alertLabel; }
    QWidget *alertContentView() const { return m_alertContentView; }

    // The view fills the window below the bar; the window keeps its frame.
    void setAlertContentView(QWidget *view);
    // The label sits in the bar, centred across, 5 below the bar's middle.
    void setAlertLabel(QZLabel *label);
    void setWindowFrame(const QRect &frame);

    double titleBarHeight() const { return m_titleBarHeight; }
    void setTitleBarHeight(double height);

    QAbstractButton *getWindowCloseButton() const;
    // The window has neither; always null.
    QAbstractButton *getWindowMiniButton() const { return nullptr; }
    QAbstractButton *getWindowZoomButton() const { return nullptr; }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void layoutViews();

    double m_titleBarHeight = kDefaultTitleBarHeight;
    QZBaseView *m_barView = nullptr;
    QZBaseView *m_barLine = nullptr;
    HoverButton *m_closeButton = nullptr;
    QPointer<QZLabel> m_alertLabel;
    QPointer<QWidget> m_alertContentView;
};
