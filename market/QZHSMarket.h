#pragma once

#include "market/QZMarketPlaceholderPage.h"

// The A-share page. Until it lands it is an empty page under its name.
class QZHSMarket : public qz::QZMarketPlaceholderPage
{
    Q_OBJECT

public:
    explicit QZHSMarket(QObject *parent = nullptr) : QZMarketPlaceholderPage(QStringLiteral("沪深"), parent) {}
};
