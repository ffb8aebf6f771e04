/*
 * Fills the ADR box from the server's answer and keeps the counterpart's quote for a click on its
 * name. A request first stores the security, lets the base class decide whether a query goes out,
 * then sends it. The answer passes through pbAdrInfoCallback, which informs the delegate after a
 * change of security, and on into updateUI. The texts and colours to draw sit in m_display, shared
 * with the base class, while m_simpleModel holds the code and name that clickStockName opens.
 */
#include "quote/detail/QZStockADRInfoVC.h"

#include "common/QZSkinThemeManager.h"
#include "quote/detail/QZStockADRInfoVCDelegate.h"
#include "uikit/views/QZTipsButton.h"

#include "PBEnvelope.pb.h"


using qz::QZCounterpartBoxText;

QZStockADRInfoVC *QZStockADRInfoVC::adrInfoVc(const qz::QZCounterpartBoxServices &services, QWidget *parent)
{
    return new QZStockADRInfoVC(services, parent);
}

QZStockADRInfoVC::QZStockADRInfoVC(const qz::QZCounterpartBoxServices &services, QWidget *parent)
    : qz::QZCounterpartBoxView(services, parent)
{
    setObjectName(QStringLiteral("adrInfoVc"));
    m_display.desc = QStringLiteral("ADR");
    m_display.conversionCaption = QStringLiteral("ADR换算价");
    m_display.compareCaption = QStringLiteral("较港股");
    m_tipsBtn = new QZTipsButton(QRect(0, 0, 20, 20),
                                 QZSkinThemeManager::shareSkinManager()->imageStringForName(QStringLiteral("QZStock_help")),
                                 QString(), QSizeF(245, 140), this);
    m_tipsBtn->setObjectName(QStringLiteral("adrTipsBtn"));
}

void QZStockADRInfoVC::resizeEvent(QResizeEvent *event)
{
    qz::QZCounterpartBoxView::resizeEvent(event);
    // The button ends 8 points short of the right edge: at a width of 320 it spans 292 to 312.
    m_tipsBtn->setGeometry(width() - 28, 1, 20, 20);
}

void QZStockADRInfoVC::tellNoCounterpart()
{
    tell(false, nullptr);
}

void QZStockADRInfoVC::forgetCounterpart()
{
    m_simpleModel = HqSimpleDataVO();
    m_tipsBtn->setText(QString());
    qz::QZCounterpartBoxView::forgetCounterpart();
}

// The answer is null when tellNoCounterpart calls; otherwise it is borrowed from the caller, so a
// delegate must not keep the pointer after the call.
void QZStockADRInfoVC::tell(bool hasADR, const HqAdrInfoDataResponse *answer)
{
    if (m_delegate)
        m_delegate->stockADRInfoVc(this, hasADR, answer);
}

void QZStockADRInfoVC::requestAdrInfoData(const QZStockItem &stock, bool isAutoRefresh)
{
    // beginQuery is not passed the security, so the new one has to be stored before it decides.
    keep(stock);
    if (!beginQuery(QZCounterpartBoxText::Box::ADR, isAutoRefresh))
        return;
    HqRealTimeQueryAdrInfoRequest request;
    request.set_securitycode(stock.securityCode().toStdString());
    const QString dataType = QZCounterpartBoxText::requestDataType(QZCounterpartBoxText::Box::ADR, m_marketType);
    if (!dataType.isEmpty())
        request.set_datatype(dataType.toStdString());
    sendQuery<HqAdrInfoDataResponse>(HqRealTimeQueryAdrInfoRequestMsgType, request, isAutoRefresh,
                                     [this](const HqAdrInfoDataResponse &answer, bool codeChanged) {
                                         pbAdrInfoCallback(answer, codeChanged);
                                     });
}

void QZStockADRInfoVC::pbAdrInfoCallback(const HqAdrInfoDataResponse &answer, bool isCodeChanged)
{
    // The delegate hears before updateUI runs, so during its call simpleModel() still holds the
    // previous counterpart.
    if (isCodeChanged)
        tell(answer.has_adrdata(), &answer);
    updateUI(answer);
}

void QZStockADRInfoVC::updateUI(const HqAdrInfoDataResponse &answer)
{
    m_simpleModel = answer.hqdata();
    const auto q = [](const std::string &s) { return QString::fromStdString(s); };
    m_display.link = QStringLiteral("%1 %2").arg(q(m_simpleModel.securitycode()), q(m_simpleModel.name()));
    // An answer without adrdata reads as empty strings here, since protobuf then returns the
    // default message.
    const QString difference = q(answer.adrdata().highandlowlimitedtohk());
    // One sign colours both the converted price and the percentage; the quote line takes its
    // colour from the counterpart's own change.
    const char *key = QZCounterpartBoxText::colourKey(QZCounterpartBoxText::sign(difference));
    m_display.conversion = q(answer.adrdata().exchangeprice());
    m_display.conversionKey = key;
    m_display.compare = QZCounterpartBoxText::signedPercent(difference);
    m_display.compareKey = key;
    m_display.quoteLine = QZCounterpartBoxText::quoteLine(q(m_simpleModel.lastprice()), q(m_simpleModel.highandlow()),
                                                          q(m_simpleModel.highandlowlimited()));
    m_display.quoteKey = QZCounterpartBoxText::colourKey(QZCounterpartBoxText::sign(q(m_simpleModel.highandlow())));
    m_tipsBtn->setText(QZCounterpartBoxText::adrTip(q(answer.adrdata().ustohkrate())));
    update();
}

void QZStockADRInfoVC::clickStockName()
{
    openCounterpart(QString::fromStdString(m_simpleModel.securitycode()), QString::fromStdString(m_simpleModel.name()),
                    QZCounterpartBoxText::counterpartDataType(QZCounterpartBoxText::Box::ADR, m_marketType));
}
