#pragma once

class HqAdrInfoDataResponse;
class QZStockADRInfoVC;

// What the ADR box tells the detail page: whether the security has a
// counterpart, from the answer to a change of security.
class QZStockADRInfoVCDelegate
{
public:
    virtual ~QZStockADRInfoVCDelegate() = default;
    virtual void stockADRInfoVc(QZStockADRInfoVC *box, bool hasADR, const HqAdrInfoDataResponse *adrInfoResponse)
    {
        (void)box, (void)hasADR, (void)adrInfoResponse;
    }
};
