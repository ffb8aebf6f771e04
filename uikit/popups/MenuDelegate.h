#pragma once

class QZMenuItemView;

// Told of a choice in a simulated menu. The delegate must be a QObject: the
// item holds it without owning it.
class MenuDelegate
{
public:
    virtual ~MenuDelegate() = default;
    virtual void didSelectedMenuItem(QZMenuItemView *item) = 0;
};
