#pragma once

#include "uikit/views/QZTableView.h"

// A table some layouts name; it draws exactly like its base class.
class QZCornerRadiusTableView : public QZTableView
{
    Q_OBJECT
public:
    using QZTableView::QZTableView;
};
