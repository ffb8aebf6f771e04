#pragma once

#include "market/hot/QZHotMarketTile.h"
#include "market/hot/QZHotMarketRankVC.h"
#include "market/hot/QZHotMarketZdVC.h"
#include "session/records/QZStockItem.h"

#include <functional>

// The dashboard tiles other than the chart tile, each under its own class
// with the calls its container makes. Their tables, charts and requests come
// with the tiles themselves; until then each is an empty panel.

// Type 0: the index time chart.
class QZHotMarketTimeChartVC : public QZHotMarketTile
{
    Q_OBJECT

public:
    using ClickBlock = std::function<void(const QZStockItem &stock)>;
    explicit QZHotMarketTimeChartVC(qint64 marketType, QWidget *parent = nullptr) : QZHotMarketTile(0, marketType, parent) {}

    // A double-clicked index chart.
    ClickBlock clickBlock;
    // Set once an answer of the index request was applied; each request
    // clears it.
    bool hasDataFlag = false;
    void refreshTimeChart()
    {
        hasDataFlag = false;
        noteRefresh();
    }
};

// Type 1: the rise/fall distribution.
class QZHotMarketBarChartVC : public QZHotMarketTile
{
    Q_OBJECT

public:
    explicit QZHotMarketBarChartVC(qint64 marketType, QWidget *parent = nullptr) : QZHotMarketTile(1, marketType, parent) {}
    void refreshStockUpDownBarChart() { noteRefresh(); }
};

// Type 2: the hot industries and concepts.
class QZHotMarketPlateVC : public QZHotMarketTile
{
    Q_OBJECT

public:
    explicit QZHotMarketPlateVC(qint64 marketType, QWidget *parent = nullptr) : QZHotMarketTile(2, marketType, parent) {}
    void refreshHotMarketBlockData() { noteRefresh(); }
};

// Type 5: the fund flow.
class QZHotMarketFundInOutVC : public QZHotMarketTile
{
    Q_OBJECT

public:
    explicit QZHotMarketFundInOutVC(qint64 marketType, QWidget *parent = nullptr) : QZHotMarketTile(5, marketType, parent) {}
    qint64 curentIndex = 0;
    qint64 fundInSelectedRow = -1;
    qint64 fundOutSelectedRow = -1;
    void refreshFundInOutData() { noteRefresh(); }
};
