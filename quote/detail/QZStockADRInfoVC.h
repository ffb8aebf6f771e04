#pragma once

#include "quote/detail/QZCounterpartBoxView.h"

#include "BasicReferenceDataMessages.pb.h"

class QZStockADRInfoVCDelegate;
class QZTipsButton;

// The ADR box of the detail page: on a Hong Kong stock's page its US
// depositary receipt, on a US stock's page the related Hong Kong stock, with
// the receipt's price in Hong Kong dollars, its difference from the Hong Kong
// price and the counterpart's quote (request 10037). A change of security
// asks on the "codeChanged" channel and its answer decides whether the box
// shows; the tick asks on "autoRefresh" and only redraws. Each channel hands
// on only its latest answer, and only while its security is still the box's.
class QZStockADRInfoVC : public qz::QZCounterpartBoxView
{
    Q_OBJECT

public:
    static QZStockADRInfoVC *adrInfoVc(const qz::QZCounterpartBoxServices &services = {}, QWidget *parent = nullptr);
    explicit QZStockADRInfoVC(const qz::QZCounterpartBoxServices &services = {}, QWidget *parent = nullptr);

    void setDelegate(QZStockADRInfoVCDelegate *delegate) { m_delegate = delegate; }
    void requestAdrInfoData(const QZStockItem &stock, bool isAutoRefresh);
    // The answers as the request path hands them over.
    void pbAdrInfoCallback(const HqAdrInfoDataResponse &answer, bool isCodeChanged);
    void clickStockName() override;

    QZTipsButton *tipsBtn() const { return m_tipsBtn; }
    const HqSimpleDataVO &simpleModel() const { return m_simpleModel; }

protected:
    void resizeEvent(QResizeEvent *event) override;
    void tellNoCounterpart() override;
    void forgetCounterpart() override;

private:
    void updateUI(const HqAdrInfoDataResponse &answer);
    void tell(bool hasADR, const HqAdrInfoDataResponse *answer);

    QZStockADRInfoVCDelegate *m_delegate = nullptr;
    QZTipsButton *m_tipsBtn = nullptr;
    HqSimpleDataVO m_simpleModel;
};
