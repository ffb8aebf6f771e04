/*
 * Passes 1 and its own name string to the shared container, adding nothing else.
 */
#pragma once

#include "market/hot/QZHotMarketContainer.h"

// The A-share dashboard: nine tiles.
class QZHSMarketHot : public qz::QZHotMarketContainer
{
    Q_OBJECT

public:
    explicit QZHSMarketHot(QWidget *parent = nullptr)
        : QZHotMarketContainer(1, QStringLiteral("hsMarketHot"), parent)
    {
    }
};
