#pragma once

#include "uikit/views/QZBaseView.h"

// A plain view whose first click in an inactive window is a click, not only
// an activation. Qt already delivers that click; the answer is for callers
// that ask.
class QZFirstMouseDownView : public QZBaseView
{
    Q_OBJECT

public:
    explicit QZFirstMouseDownView(QWidget *parent = nullptr);

    bool acceptsFirstMouse() const { return true; }
};
