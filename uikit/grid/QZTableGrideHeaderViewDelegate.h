#pragma once

class QMenu;
class QZGridColumn;

// Adjusts a grid header's right-click menu for the column under the pointer
// (null when there is none), just before the menu shows.
class QZTableGrideHeaderViewDelegate
{
public:
    virtual ~QZTableGrideHeaderViewDelegate() = default;

    virtual void validateMenu(QMenu *menu, QZGridColumn *column) = 0;
};
