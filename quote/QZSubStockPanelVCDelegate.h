/*
 * Callbacks from a quote panel to its owner, with empty bodies instead of pure virtual ones, so a
 * subclass overrides just what it needs; each passes the panel, which lets one object serve
 * several panels.
 */
#pragma once

#include "session/records/QZStockItem.h"

class QZSubStockPanelVC;

// What a quote panel tells its owner. Every call is optional.
class QZSubStockPanelVCDelegate
{
public:
    virtual ~QZSubStockPanelVCDelegate() = default;

    virtual void drawRectBorder(QZSubStockPanelVC *panel, bool isFillStockItem) { (void)panel, (void)isFillStockItem; }
    virtual void didMouseDoubleClick(QZSubStockPanelVC *panel) { (void)panel; }
    virtual void popSetStockPanelInfoWindow(QZSubStockPanelVC *panel) { (void)panel; }
    virtual void changeStockItem(QZSubStockPanelVC *panel, const QZStockItem &stock) { (void)panel, (void)stock; }
    virtual void upDataAddOptionalIcon(QZSubStockPanelVC *panel) { (void)panel; }
};
