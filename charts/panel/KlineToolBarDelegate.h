#pragma once

#include <QList>
#include <QtGlobal>

class KlineToolBarVC;
class QZStockItem;

// What the chart tool bar reports to the panel. Every call is optional.
class KlineToolBarDelegate
{
public:
    virtual ~KlineToolBarDelegate() = default;

    // The main-chart overlays for the overlay menu; empty shows no menu.
    virtual QList<qint64> kLineMainTechTypesforToolBar(KlineToolBarVC *toolBar)
    {
        (void)toolBar;
        return {};
    }
    // A chip's close button.
    virtual void klineToolBarCloseSuperimposeStock(KlineToolBarVC *toolBar, const QZStockItem &stock)
    {
        (void)toolBar;
        (void)stock;
    }
    // After every adjustment choice, an unchanged one included.
    virtual void klineToolBarChooseRevertRightType(KlineToolBarVC *toolBar, qint64 type)
    {
        (void)toolBar;
        (void)type;
    }
    // The user picked another main-chart overlay.
    virtual void klineToolBarChooseMainTechIdxType(KlineToolBarVC *toolBar, qint64 type)
    {
        (void)toolBar;
        (void)type;
    }
    virtual void klineToolBarClickAdd(KlineToolBarVC *toolBar) { (void)toolBar; }
    virtual void klineToolBarClickMinus(KlineToolBarVC *toolBar) { (void)toolBar; }
    virtual void klineToolBarDidRefresh(KlineToolBarVC *toolBar) { (void)toolBar; }
    // The settings button, with the current overlay.
    virtual void klineToolBarClickConfigWithType(KlineToolBarVC *toolBar, qint64 type)
    {
        (void)toolBar;
        (void)type;
    }
};
