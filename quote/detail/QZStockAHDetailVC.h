#pragma once

#include "quote/detail/QZCounterpartBoxView.h"

#include "BasicReferenceDataMessages.pb.h"

class QZStockAHDetailVCDelegate;

// The A/H box of the detail page: on a Hong Kong stock's page the company's
// A share, on an A-share page its H share, with the other share's converted
// price, its premium over this one and its quote (request 10052). Channels
// as the ADR box's. On an A-share page without the Level-2 right only the
// answer to a change of security fills the box.
class QZStockAHDetailVC : public qz::QZCounterpartBoxView
{
    Q_OBJECT

public:
    static QZStockAHDetailVC *ahDetailVC(const qz::QZCounterpartBoxServices &services = {}, QWidget *parent = nullptr);
    explicit QZStockAHDetailVC(const qz::QZCounterpartBoxServices &services = {}, QWidget *parent = nullptr);

    void setDelegate(QZStockAHDetailVCDelegate *delegate) { m_delegate = delegate; }
    // Without a security, the one kept.
    void requestAHDetailData(const std::optional<QZStockItem> &stock, bool isAutoRefresh);
    void pbahDetailCallback(const HqQueryAhkDetailResponse &answer, bool isCodeChanged);
    void clickStockName() override;

    const HqAhkDetailVO &detailVo() const { return m_detailVo; }
    int fillCount() const { return m_fills; }

protected:
    void tellNoCounterpart() override;
    void forgetCounterpart() override;

private:
    void updateUI(const HqQueryAhkDetailResponse &answer);
    void tell(bool hasAH, const HqQueryAhkDetailResponse *answer);

    QZStockAHDetailVCDelegate *m_delegate = nullptr;
    HqAhkDetailVO m_detailVo;
    int m_fills = 0;
};
