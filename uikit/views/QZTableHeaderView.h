#pragma once

#include "uikit/views/QZHeaderViewBase.h"

// A table header that leaves presses to its parent: pressing a title neither
// sorts nor selects.
class QZTableHeaderView : public qz::QZHeaderViewBase
{
    Q_OBJECT

public:
    explicit QZTableHeaderView(QWidget *parent = nullptr);

protected:
    void mousePressEvent(QMouseEvent *event) override;
};
