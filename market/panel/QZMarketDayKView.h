#pragma once

#include "market/panel/QZMarketChartTile.h"

// The day K-line tile of the right panel.
class QZMarketDayKView : public qz::QZMarketChartTile
{
    Q_OBJECT

public:
    explicit QZMarketDayKView(QWidget *parent = nullptr);
    static QZMarketDayKView *marketDayKView(QWidget *parent = nullptr) { return new QZMarketDayKView(parent); }

    void setItem(const QZStockItem &item) override;
};
