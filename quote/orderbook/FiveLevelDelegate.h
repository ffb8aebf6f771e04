#pragma once

#include <QVariantMap>

class QZFiveLevelVC;

// The quote card around the card order book.
class FiveLevelDelegate
{
public:
    virtual ~FiveLevelDelegate() = default;
    // 0 five levels, 1 ten, after the 5/10 switch.
    virtual void fiveLevelView(QZFiveLevelVC *, qint64 /*didSelectType*/) {}
    // A level clicked: the click information.
    virtual void fiveLevConvenientlyTrade(const QVariantMap &) {}
};
