#include "trade/ticket/TradeViewDataRequest.h"

#include "protocol/Request.h"
#include "trade/ticket/LoginDelegate.h"

#include "PBEnvelope.pb.h"
#include "TradingMessages.pb.h"

#include <google/protobuf/empty.pb.h>

namespace {

const QString kTradeLoginChannel = QStringLiteral("tradeLogin");
const QString kChangePasswordChannel = QStringLiteral("changeTradePwd");

} // namespace

TradeViewDataRequest::TradeViewDataRequest(QObject *parent)
    : QObject(parent), m_loginScope(new QObject(this))
{
}

TradeViewDataRequest::~TradeViewDataRequest() = default;

bool TradeViewDataRequest::answers(unsigned callback) const
{
    return m_delegate && (m_delegate->implementedCallbacks() & callback);
}

void TradeViewDataRequest::loginTradePbRequest(const QString &account, const QString &password,
                                               const QString &exchangeType,
                                               const QString &authType, const QString &authParam)
{
    StockLoginRequest message;
    message.set_account(account.toStdString());
    message.set_password(password.toStdString());
    message.set_exchangetype(exchangeType.toStdString());
    message.set_authtype(authType.toStdString());
    message.set_authparam(authParam.toStdString());

    qz::Request::Options options;
    options.channel = kTradeLoginChannel;
    // The screens own the time-out of a trade login.
    options.timeoutMs = 0;
    options.sockets = m_sockets;
    options.identifierOwner = this;
    options.onFailure = [this](const qz::RequestFailure &failure) {
        if (failure.kind != qz::RequestFailure::Kind::Refused)
            return; // not sent or unreadable: the screen's time-out speaks
        PBResponse response;
        response.set_requestmsgtype(StockLoginRequestMsgType);
        response.set_responsecode(failure.code);
        response.set_responsemsg(failure.message.toStdString());
        tradeLoginAnswered(response);
    };
    qz::Request::send<StockLoginResponse>(
        m_loginScope, qz::Request::Connection::Platform, StockLoginRequestMsgType, &message,
        [this](const StockLoginResponse &answer) {
            PBResponse response;
            response.set_requestmsgtype(StockLoginRequestMsgType);
            response.set_responsecode(0);
            response.set_responsemsgtype(StockLoginResponseMsgType);
            response.mutable_payload()->PackFrom(answer);
            tradeLoginAnswered(response);
        },
        std::move(options));
}

void TradeViewDataRequest::tradeLoginAnswered(const PBResponse &response)
{
    const qint32 code = response.responsecode();
    if (code == kInitialPasswordCode && answers(LoginDelegate::kIsOriginalPassword)) {
        m_delegate->isOriginalPassword();
        return;
    }
    if (answers(LoginDelegate::kLoginIsNotSuccess))
        m_delegate->loginIsNotSuccess(response, QString::fromStdString(response.responsemsg()));
    if (code != kDeviceUnboundCode && code != kSecondFactorCode &&
        answers(LoginDelegate::kLoginWhetherOrNotSuccess))
        m_delegate->loginWhetherOrNotSuccess(code == 0);
}

void TradeViewDataRequest::cancelTradeLogin()
{
    delete m_loginScope;
    m_loginScope = new QObject(this);
}

bool TradeViewDataRequest::isTradeLoginPending() const
{
    return qz::Request::isPending(m_loginScope, kTradeLoginChannel);
}

void TradeViewDataRequest::reqForStockChangePasswordInfo(const QString &oldPassword,
                                                         const QString &newPassword)
{
    StockChangeTradePwdRequest message;
    message.set_newpwd(newPassword.toStdString());
    message.set_oldpwd(oldPassword.toStdString());

    qz::Request::Options options;
    options.channel = kChangePasswordChannel;
    options.sockets = m_sockets;
    options.identifierOwner = this;
    // Not sent or not answered is a failed change too: the member must not
    // wait for a result that will never come.
    options.onFailure = [this](const qz::RequestFailure &failure) {
        if (!answers(LoginDelegate::kModifyPassword))
            return;
        const bool refused = failure.kind == qz::RequestFailure::Kind::Refused && failure.code != 0;
        m_delegate->modifyPassword(refused ? quint32(failure.code) : kNotAnsweredStatus);
    };
    qz::Request::send<google::protobuf::Empty>(
        this, qz::Request::Connection::Platform, StockChangeTradePwdRequestMsgType, &message,
        [this](const google::protobuf::Empty &) {
            if (answers(LoginDelegate::kModifyPassword))
                m_delegate->modifyPassword(0);
        },
        std::move(options));
}
