#pragma once

#include "market/legacy/QZLegacySectionView.h"

// The older Hong Kong screen of the industry blocks and, once one is opened, its
// stocks.
class QZHKMarketIndustry : public QZLegacySectionView
{
    Q_OBJECT

public:
    explicit QZHKMarketIndustry(QZLegacyListServices services = {}, QWidget *parent = nullptr);

    QString industryStockCode() const { return logic()->blockCode(); }
    void setIndustryStockCode(const QString &code) { logic()->setBlockCode(code); }
    // Set before the view loads, to open straight on a block.
    bool clickHKIndustryItem() const { return logic()->clickItem; }
    void setClickHKIndustryItem(bool opened) { logic()->clickItem = opened; }
    void setHkMarketIndustryBlock(QZLegacySectionLogic::StockBlock block) { logic()->stockOpenedBlock = std::move(block); }
    void setHkMarketIndustryNameBlock(QZLegacySectionLogic::StockBlock block) { logic()->blockOpenedBlock = std::move(block); }
    void setDoubleClickSaveItemBlock(QZLegacySectionLogic::StockBlock block)
    {
        logic()->doubleClickSaveItemBlock = std::move(block);
    }
    QMenu *setupMenuWithindustryCode(const QString &code) { return setupMenuForCode(code); }
};
