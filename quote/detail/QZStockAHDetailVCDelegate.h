#pragma once

class HqQueryAhkDetailResponse;
class QZStockAHDetailVC;

// What the A/H box tells the detail page: whether the security has an A or H
// share, from the answer to a change of security.
class QZStockAHDetailVCDelegate
{
public:
    virtual ~QZStockAHDetailVCDelegate() = default;
    virtual void ahDetailVc(QZStockAHDetailVC *box, bool hasAH, const HqQueryAhkDetailResponse *ahDetailResponse)
    {
        (void)box, (void)hasAH, (void)ahDetailResponse;
    }
};
