#pragma once

#include "market/legacy/QZLegacySectionView.h"

// The older Hong Kong screen of the concept blocks and, once one is opened, its
// stocks.
class QZHKMarketConcept : public QZLegacySectionView
{
    Q_OBJECT

public:
    explicit QZHKMarketConcept(QZLegacyListServices services = {}, QWidget *parent = nullptr);

    QString conceptStockCode() const { return logic()->blockCode(); }
    void setConceptStockCode(const QString &code) { logic()->setBlockCode(code); }
    // Set before the view loads, to open straight on a block.
    bool clickHKConceptItem() const { return logic()->clickItem; }
    void setClickHKConceptItem(bool opened) { logic()->clickItem = opened; }
    void setHkMarketConceptBlock(QZLegacySectionLogic::StockBlock block) { logic()->stockOpenedBlock = std::move(block); }
    void setHkMarketConceptNameBlock(QZLegacySectionLogic::StockBlock block) { logic()->blockOpenedBlock = std::move(block); }
    void setDoubleClickSaveItemBlock(QZLegacySectionLogic::StockBlock block)
    {
        logic()->doubleClickSaveItemBlock = std::move(block);
    }
    QMenu *setupMenuWithConceptCode(const QString &code) { return setupMenuForCode(code); }
};
