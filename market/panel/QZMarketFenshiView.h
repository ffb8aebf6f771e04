/*
 * Declares the chart tile whose setItem() adds loading the chart to the title and item kept by its
 * base.
 */
#pragma once

#include "market/panel/QZMarketChartTile.h"

// The time-share tile of the right panel.
class QZMarketFenshiView : public qz::QZMarketChartTile
{
    Q_OBJECT

public:
    explicit QZMarketFenshiView(QWidget *parent = nullptr);
    static QZMarketFenshiView *marketFenshiView(QWidget *parent = nullptr) { return new QZMarketFenshiView(parent); }

    void setItem(const QZStockItem &item) override;
};
