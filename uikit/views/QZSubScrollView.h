#pragma once

#include "uikit/views/QZScrollView.h"

// A scroll view measured from the top left.
class QZSubScrollView : public QZScrollView
{
    Q_OBJECT

public:
    explicit QZSubScrollView(QWidget *parent = nullptr);

    bool isFlipped() const override { return true; }
};
