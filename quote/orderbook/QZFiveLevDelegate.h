#pragma once

#include <QVariantMap>

class QZStockFiveLevView;

// The order book panel's container.
class QZFiveLevDelegate
{
public:
    virtual ~QZFiveLevDelegate() = default;
    // 0 five levels, 1 ten, after the user switched.
    virtual void fiveLevView(QZStockFiveLevView *view, qint64 didSelectType) = 0;
    // A level clicked on the trading page: the click information.
    virtual void fiveLevelConvenientlyTrade(const QVariantMap &info) = 0;
};
