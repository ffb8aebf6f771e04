#pragma once

#include <memory>

class QZMenuItem;
class QZMenuWindowCtr;

// What a kit menu tells its owner. Every call is optional. The owner must be
// a QObject: the menu holds it without owning it.
class QZMenuWindowDelegate
{
public:
    virtual ~QZMenuWindowDelegate() = default;

    // The window is about to close, for whatever reason.
    virtual void popMenuWillClose(QZMenuWindowCtr *menu) { (void)menu; }
    // After a choice, with the chosen row; false keeps the window open.
    virtual bool popMenuShouldCloseAfterSelectingRow(QZMenuWindowCtr *menu, int row)
    {
        (void)menu;
        (void)row;
        return true;
    }
    // A press on a row; atDetailIcon when it fell on the row's detail icon.
    virtual void popMenuDidClickItem(QZMenuWindowCtr *menu, const std::shared_ptr<QZMenuItem> &item,
                                     bool atDetailIcon)
    {
        (void)menu;
        (void)item;
        (void)atDetailIcon;
    }
    // The pointer rested on the row titled "区域ETF".
    virtual void popMenuMoveInItem(QZMenuWindowCtr *menu, const std::shared_ptr<QZMenuItem> &item)
    {
        (void)menu;
        (void)item;
    }
    // Every pointer move over a row.
    virtual void popETFMenuPopDownETFItem(QZMenuWindowCtr *menu, const std::shared_ptr<QZMenuItem> &item)
    {
        (void)menu;
        (void)item;
    }
};
