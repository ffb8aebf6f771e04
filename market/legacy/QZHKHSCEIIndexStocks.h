#pragma once

#include "market/legacy/QZBaseMarketViewController.h"

// The Hang Seng China Enterprises Index constituents, in one answer, for
// Level-2 members.
class QZHKHSCEIIndexStocks : public QZBaseMarketViewController
{
    Q_OBJECT
public:
    explicit QZHKHSCEIIndexStocks(QZLegacyListServices services = {}, QWidget *parent = nullptr);

    // Called when a Level-2 notice finds the member without the right.
    void setBmpJumpBlock(std::function<void()> block) { logic()->bmpJumpBlock = std::move(block); }
};
