/*
 * Decides what the US account opening shows for a status string, computes where its image, button
 * and notice sit, and sends the application. The layout functions depend only on their arguments
 * and constants. An application runs from confirmPassword, which seals the password, through
 * applyTradePermission to dataUSCallback, which emits accepted or refused. A failed sealing joins
 * that path as a refusal, while a request failure of a kind other than Refused emits neither
 * signal.
 */
#include "trade/page/QZUSAccountOpenLogic.h"

#include "common/CommonTools.h"
#include "protocol/Request.h"
#include "session/member/UserModel.h"

#include "PBEnvelope.pb.h"
#include "TradingMessages.pb.h"

#include <google/protobuf/empty.pb.h>

namespace qz {

const QString USAccountOpenLogic::kReviewNotice =
    QStringLiteral("美股账户审核中，预计1-2个工作日开通");
const QString USAccountOpenLogic::kAcceptedNotice =
    QStringLiteral("美股账户审核中,预计1-2个工作日开通");
const QString USAccountOpenLogic::kApplyTitle = QStringLiteral("马上开通美股账户");
const QString USAccountOpenLogic::kAlertTitle = QStringLiteral("开通提示");
const QString USAccountOpenLogic::kAlertInformative =
    QStringLiteral("申请开通美股账户需要输入您的交易密码进行确认");
const QString USAccountOpenLogic::kUSExchangeType = QStringLiteral("P");

namespace {
// Said when the server refuses without a text, or the password cannot be
// sealed, so the error line is never blank.
const QString kUSOpenFallbackError = QStringLiteral("申请未成功，请重试");
} // namespace

USAccountOpenLogic::Form USAccountOpenLogic::formFor(const QString &usStockStatus)
{
    // The match is on the exact text, so an empty or unknown status such as "01" falls through to
    // Blank.
    if (usStockStatus == QLatin1String("0"))
        return Form::ApplyButton;
    if (usStockStatus == QLatin1String("1"))
        return Form::UnderReview;
    if (usStockStatus == QLatin1String("2"))
        return Form::USCard;
    return Form::Blank;
}

QRectF USAccountOpenLogic::imageFrame(double viewWidth)
{
    return {(viewWidth - kImageWidth) / 2, kImageTop, kImageWidth, kImageHeight};
}

QRectF USAccountOpenLogic::buttonFrame(double viewWidth)
{
    // QRectF::bottom() is top plus height, without the off-by-one of QRect, so the gap is exact.
    return {(viewWidth - kButtonWidth) / 2, imageFrame(viewWidth).bottom() + kButtonGap, kButtonWidth,
            kButtonHeight};
}

QRectF USAccountOpenLogic::noticeFrame(double viewWidth, const QSizeF &notice, bool accepted)
{
    // Both positions derive from imageFrame, the accepted one by way of the button, so moving the
    // image moves the notice in either case.
    const double top = accepted ? buttonFrame(viewWidth).top() + kAcceptedNoticeDrop
                                : imageFrame(viewWidth).bottom() + kNoticeGap;
    // Centred on its own measured width: a notice 200 wide in a view of 360 starts at x = 80.
    return {(viewWidth - notice.width()) / 2, top, notice.width(), notice.height()};
}

USAccountOpenLogic::USAccountOpenLogic(QZSocketManager *sockets, Encrypt encrypt, QObject *parent)
    : QObject(parent), m_sockets(sockets), m_encrypt(std::move(encrypt))
{
}

void USAccountOpenLogic::confirmPassword(const QString &password)
{
    const QString sealed = m_encrypt ? m_encrypt(password) : CommonTools::rsaEncryptWithPubKey(password);
    // Null marks a failed sealing. Nothing is sent then, and the empty message makes
    // dataUSCallback use the fallback text.
    if (sealed.isNull()) {
        dataUSCallback(false, QString());
        return;
    }
    applyTradePermission(sealed, kUSExchangeType);
}

void USAccountOpenLogic::applyTradePermission(const QString &encryptedPassword,
                                              const QString &exchangeType)
{
    StockApplyTradePermissionRequest message;
    message.set_exchangetype(exchangeType.toStdString());
    message.set_password(encryptedPassword.toStdString());
    Request::Options options;
    options.sockets = m_sockets;
    options.channel = QStringLiteral("applyUSTrade");
    options.onFailure = [this](const RequestFailure &failure) {
        // Only the server's refusal is an answer; otherwise the view stays.
        if (failure.kind == RequestFailure::Kind::Refused)
            dataUSCallback(false, failure.message);
    };
    // The payload of the answer is not read: its code says it all.
    Request::send<google::protobuf::Empty>(
        this, Request::Connection::Platform, StockApplyTradePermissionRequestMsgType, &message,
        [this](const google::protobuf::Empty &) { dataUSCallback(true, QString()); },
        std::move(options));
}

void USAccountOpenLogic::dataUSCallback(bool isAccepted, const QString &message)
{
    if (isAccepted) {
        // Set before the signal, so a directly connected slot already reads "1", which formFor
        // maps to UnderReview.
        UserModel::currentUser()->setUsStockStatus(QStringLiteral("1"));
        Q_EMIT accepted();
        return;
    }
    // The text and the count of refusals are updated before refused() so that its slots see the
    // current values.
    m_fillopenUSErrorMsg = message.isEmpty() ? kUSOpenFallbackError : message;
    ++m_index;
    Q_EMIT refused();
}

} // namespace qz
