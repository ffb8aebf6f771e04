#pragma once

#include "market/QZMarketPlaceholderPage.h"

// The US page. Until it lands it is an empty page under its name.
class QZUSMarket : public qz::QZMarketPlaceholderPage
{
    Q_OBJECT

public:
    explicit QZUSMarket(QObject *parent = nullptr) : QZMarketPlaceholderPage(QStringLiteral("美股"), parent) {}
};
