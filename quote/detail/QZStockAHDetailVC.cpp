/*
 * Fills the A/H box from the server's answer and keeps the whole record in m_detailVo for later
 * clicks. requestAHDetailData sends the query for the given or the kept security, and
 * pbahDetailCallback decides whether the delegate is told and whether the box is redrawn. updateUI
 * then copies the record into m_display, which the base class shares.
 */
#include "quote/detail/QZStockAHDetailVC.h"

#include "quote/detail/QZStockAHDetailVCDelegate.h"

#include "PBEnvelope.pb.h"


using qz::QZCounterpartBoxText;

QZStockAHDetailVC *QZStockAHDetailVC::ahDetailVC(const qz::QZCounterpartBoxServices &services, QWidget *parent)
{
    return new QZStockAHDetailVC(services, parent);
}

QZStockAHDetailVC::QZStockAHDetailVC(const qz::QZCounterpartBoxServices &services, QWidget *parent)
    : qz::QZCounterpartBoxView(services, parent)
{
    setObjectName(QStringLiteral("ahDetailVC"));
}

void QZStockAHDetailVC::tellNoCounterpart()
{
    tell(false, nullptr);
}

void QZStockAHDetailVC::forgetCounterpart()
{
    // Emptying the record leaves clickStockName no old code or name to open; m_fills is a running
    // count and is not reset.
    m_detailVo = HqAhkDetailVO();
    qz::QZCounterpartBoxView::forgetCounterpart();
}

void QZStockAHDetailVC::tell(bool hasAH, const HqQueryAhkDetailResponse *answer)
{
    if (m_delegate)
        m_delegate->ahDetailVc(this, hasAH, answer);
}

void QZStockAHDetailVC::requestAHDetailData(const std::optional<QZStockItem> &stock, bool isAutoRefresh)
{
    if (stock)
        keep(*stock);
    // The kept security is tested first, so a tick that comes before one was given ends here
    // without starting a query, and the dereferences below are valid.
    if (!m_stockItem || !beginQuery(QZCounterpartBoxText::Box::AH, isAutoRefresh))
        return;
    HqQueryAhkDetailRequest request;
    request.set_securitycode(m_stockItem->securityCode().toStdString());
    const QString dataType = QZCounterpartBoxText::requestDataType(QZCounterpartBoxText::Box::AH, m_marketType);
    if (!dataType.isEmpty())
        request.set_datatype(dataType.toStdString());
    sendQuery<HqQueryAhkDetailResponse>(HqQueryAhkDetailRequestMsgType, request, isAutoRefresh,
                                        [this](const HqQueryAhkDetailResponse &answer, bool codeChanged) {
                                            pbahDetailCallback(answer, codeChanged);
                                        });
}

void QZStockAHDetailVC::pbahDetailCallback(const HqQueryAhkDetailResponse &answer, bool isCodeChanged)
{
    if (isCodeChanged) {
        // An answer can carry data with an empty code, and that counts as no counterpart.
        tell(answer.has_data() && !answer.data().securitycode().empty(), &answer);
        updateUI(answer);
        return;
    }
    // An A-share page without Level-2 quotes keeps what the change of
    // security showed.
    if (m_marketType == 1 && !m_services.canReadLv2())
        return;
    updateUI(answer);
}

void QZStockAHDetailVC::updateUI(const HqQueryAhkDetailResponse &answer)
{
    // Counts the answers that reached the box, so a tick dropped in pbahDetailCallback leaves the
    // number unchanged.
    ++m_fills;
    m_detailVo = answer.data();
    const auto q = [](const std::string &s) { return QString::fromStdString(s); };
    m_display.conversion = q(m_detailVo.exchangeprice());
    // Both values go into one arg call, so a percent sign in the code is not taken for a
    // placeholder of the name.
    m_display.link = QStringLiteral("%1 %2").arg(q(m_detailVo.securitycode()), q(m_detailVo.name()));
    const QString premium = q(m_detailVo.highandlowlimitedtoah());
    const char *key = QZCounterpartBoxText::colourKey(QZCounterpartBoxText::sign(premium));
    m_display.compare = QZCounterpartBoxText::signedPercent(premium);
    m_display.compareKey = key;
    m_display.conversionKey = key;
    m_display.quoteLine = QZCounterpartBoxText::quoteLine(q(m_detailVo.lastprice()), q(m_detailVo.highandlow()),
                                                          q(m_detailVo.highandlowlimited()));
    m_display.quoteKey = QZCounterpartBoxText::colourKey(QZCounterpartBoxText::sign(q(m_detailVo.highandlow())));
    update();
}

void QZStockAHDetailVC::clickStockName()
{
    openCounterpart(QString::fromStdString(m_detailVo.securitycode()), QString::fromStdString(m_detailVo.name()),
                    QZCounterpartBoxText::counterpartDataType(QZCounterpartBoxText::Box::AH, m_marketType));
}
