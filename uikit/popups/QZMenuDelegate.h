#pragma once

class QZMenu;

// Open and close reports of a simulated menu; both optional. The delegate
// must be a QObject: the menu holds it without owning it.
class QZMenuDelegate
{
public:
    virtual ~QZMenuDelegate() = default;
    virtual void QZMenuWillOpen(QZMenu *menu) { (void)menu; }
    virtual void QZMenuWillClose(QZMenu *menu) { (void)menu; }
};
