/*
 * Configures the shared hot-market container through constructor arguments alone, adding no
 * behaviour of its own.
 */
#pragma once

#include "market/hot/QZHotMarketContainer.h"

// The US dashboard: nine tiles.
class QZUSMarketHot : public qz::QZHotMarketContainer
{
    Q_OBJECT

public:
    explicit QZUSMarketHot(QWidget *parent = nullptr)
        : QZHotMarketContainer(2, QStringLiteral("usMarketHot"), parent)
    {
    }
};
