/*
 * Gives two US section screens their own method names over one shared section view. Calls go to
 * the view's logic() or, for the menu, to setupMenuForCode, and neither class adds state. A change
 * in behaviour therefore belongs in the shared view, its logic or the policy, and a change in the
 * first two reaches both screens.
 */
#pragma once

#include "market/legacy/QZLegacySectionView.h"

// The older US screens of the industry blocks and of the concept blocks and,
// once one is opened, its stocks: the section screen with the US policies.
class QZUSAIndustry : public QZLegacySectionView
{
    Q_OBJECT

public:
    explicit QZUSAIndustry(QZLegacyListServices services = {}, QWidget *parent = nullptr);

    QString USAIndustryCode() const { return logic()->blockCode(); }
    void setUSAIndustryCode(const QString &code) { logic()->setBlockCode(code); }
    // Set before the view loads, to open straight on a block.
    bool clickUSIndustryItem() const { return logic()->clickItem; }
    void setClickUSIndustryItem(bool opened) { logic()->clickItem = opened; }
    // Moves the callback into the logic's single slot, so a second call replaces the first.
    void setUsaIndustryMarketBlock(QZLegacySectionLogic::StockBlock block) { logic()->stockOpenedBlock = std::move(block); }
    // Fills blockOpenedBlock, not stockOpenedBlock; both take the same type, so swapping them
    // would still compile.
    void setUsaIndustryMarketNameBlock(QZLegacySectionLogic::StockBlock block)
    {
        logic()->blockOpenedBlock = std::move(block);
    }
    void setDoubleClickSaveItemBlock(QZLegacySectionLogic::StockBlock block)
    {
        logic()->doubleClickSaveItemBlock = std::move(block);
    }
    QMenu *setupMenuWithindustryCode(const QString &code) { return setupMenuForCode(code); }
    void requsetUSAIndustryData() { logic()->requestAllOfData(); }
    // The shared refresh serves the US blocks too, in spite of the HK in its name.
    void refreshUSAIndustryData() { logic()->refreshHKMarketAllData(); }
    void reloadDataSortedBy(const QString &key, qint64 direction) { logic()->reloadDataSortedBy(key, direction); }
};

class QZUSAConcept : public QZLegacySectionView
{
    Q_OBJECT

public:
    explicit QZUSAConcept(QZLegacyListServices services = {}, QWidget *parent = nullptr);

    QString USAConceptCode() const { return logic()->blockCode(); }
    void setUSAConceptCode(const QString &code) { logic()->setBlockCode(code); }
    bool clickUSConceptItem() const { return logic()->clickItem; }
    // As in QZUSAIndustry, this only sets a flag and loads nothing, so it has to come before the
    // view loads.
    void setClickUSConceptItem(bool opened) { logic()->clickItem = opened; }
    void setUsaConceptMarketBlock(QZLegacySectionLogic::StockBlock block) { logic()->stockOpenedBlock = std::move(block); }
    void setUsaConceptMarketNameBlock(QZLegacySectionLogic::StockBlock block)
    {
        logic()->blockOpenedBlock = std::move(block);
    }
    void setDoubleClickSaveItemBlock(QZLegacySectionLogic::StockBlock block)
    {
        logic()->doubleClickSaveItemBlock = std::move(block);
    }
    QMenu *setupMenuWithConceptCode(const QString &code) { return setupMenuForCode(code); }
    void requsetUSAConceptData() { logic()->requestAllOfData(); }
    void refreshUSAConceptData() { logic()->refreshHKMarketAllData(); }
    void reloadDataSortedBy(const QString &key, qint64 direction) { logic()->reloadDataSortedBy(key, direction); }
};
