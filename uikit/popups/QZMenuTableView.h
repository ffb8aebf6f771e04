#pragma once

#include "uikit/views/QZTableView.h"

// The kit menu's table: its presses go to the window's frame view, which
// reports them to the menu; the table's own click handling does not run.
class QZMenuTableView : public QZTableView
{
    Q_OBJECT

public:
    explicit QZMenuTableView(QWidget *parent = nullptr);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
};
