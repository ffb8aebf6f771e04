#pragma once

#include <QtGlobal>

class QZSideBarVC;

// What the side bar tells the main window. Both optional.
class QZSideBarDelegate
{
public:
    virtual ~QZSideBarDelegate() = default;

    virtual void sideBarDidClickUser(QZSideBarVC *sideBar) { (void)sideBar; }
    // A module tab became selected, by a click or by selectTabAtIndex().
    virtual void sideBarDidClickMenuAtIndex(QZSideBarVC *sideBar, qint64 index)
    {
        (void)sideBar;
        (void)index;
    }
};
