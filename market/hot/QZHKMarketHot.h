#pragma once

#include "market/hot/QZHotMarketContainer.h"

// The Hong Kong dashboard: six tiles for a member without Level-2, with the
// basic-quote bar, nine with it; rebuilt when the right changes.
class QZHKMarketHot : public qz::QZHotMarketContainer
{
    Q_OBJECT

public:
    explicit QZHKMarketHot(QWidget *parent = nullptr)
        : QZHotMarketContainer(0, QStringLiteral("hkMarketHot"), parent)
    {
    }
};
