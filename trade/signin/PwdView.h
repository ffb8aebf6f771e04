#pragma once

#include "uikit/views/DrawViewBgColor.h"

class PwdDrawDelegate;

// The background of a password area: filled with its colour, it reports
// mouse entry and presses to its delegate and keeps every mouse event from
// the views below it. Also laid by the order ticket and the modify pane
// over their price box.
class PwdView : public DrawViewBgColor
{
    Q_OBJECT

public:
    // "#242e3c" at alpha 0.5.
    static QColor defaultBgColor();

    explicit PwdView(QWidget *parent = nullptr);
    explicit PwdView(const QColor &bgColor, QWidget *parent = nullptr);

    // Not owned; must outlive the view or be cleared.
    PwdDrawDelegate *delegate() const { return m_delegate; }
    void setDelegate(PwdDrawDelegate *delegate) { m_delegate = delegate; }

protected:
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;

private:
    void report();

    PwdDrawDelegate *m_delegate = nullptr;
};
