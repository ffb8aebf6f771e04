#pragma once

struct QZNotification;

// What the simulated menu asks of the views it stacks.
class QZMenuItemDrawing
{
public:
    virtual ~QZMenuItemDrawing() = default;
    // Another view was entered.
    virtual void redrawIfNeeded(const QZNotification &notification) = 0;
    // A choice; items that cannot be chosen do nothing.
    virtual void fire(bool animated) { (void)animated; }
    virtual bool isSeparator() const { return false; }
};
