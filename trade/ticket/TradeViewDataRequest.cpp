/*
 * Builds the trading and quote requests, sends them through qz::Request and passes the answers to
 * a single delegate, which declares in a bit mask the callbacks it implements. Apart from the
 * trade login and the password change, the requests sent here go through sendOn with a scope
 * object for each channel, so one purpose can be cancelled or queried without touching the others.
 * An order that times out also starts a QZUnansweredOrderLookup, and some refusals open an alert
 * that can outlive this object.
 */
#include "trade/ticket/TradeViewDataRequest.h"

#include "protocol/Request.h"
#include "protocol/wire/QZMessageMapper.h"
#include "session/config/QZClientConfig.h"
#include "session/config/QZTimestamper.h"
#include "session/member/UserModel.h"
#include "session/records/QZStockInfoEntity.h"
#include "session/records/QZStockItem.h"
#include "trade/QZTradeNotSent.h"
#include "trade/ticket/LoginDelegate.h"
#include "trade/ticket/QZTradeAlert.h"
#include "trade/ticket/QZUnansweredOrderLookup.h"
#include "uikit/QZEventFilter.h"
#include "uikit/views/QZAlertWindow.h"

#include "ConnectionAndPushMessages.pb.h"
#include "PBEnvelope.pb.h"
#include "QuoteSnapshotMessages.pb.h"
#include "TradingMessages.pb.h"

#include <google/protobuf/empty.pb.h>

#include <QEvent>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLoggingCategory>
#include <QTimer>

#include <utility>

Q_LOGGING_CATEGORY(lcTradeRequest, "lanzhou.trade.request")

namespace {

// These two channels have no entry in m_scopes, so cancel and isPending do not reach them; the
// login has cancelTradeLogin and isTradeLoginPending instead.
const QString kTradeLoginChannel = QStringLiteral("tradeLogin");
const QString kChangePasswordChannel = QStringLiteral("changeTradePwd");

std::string utf8(const QString &text)
{
    return text.toStdString();
}

QString text(const std::string &value)
{
    return QString::fromStdString(value);
}

} // namespace

// These names serve both as request channels and as keys of m_scopes, so cancel and isPending take
// the same values the requests were sent with.
const QString TradeViewDataRequest::kQuoteChannel = QStringLiteral("quote");
const QString TradeViewDataRequest::kBuyChannel = QStringLiteral("buy");
const QString TradeViewDataRequest::kSellChannel = QStringLiteral("sell");
const QString TradeViewDataRequest::kModifyBuyChannel = QStringLiteral("modifyBuy");
const QString TradeViewDataRequest::kDisclosureChannel = QStringLiteral("disclosure");
const QString TradeViewDataRequest::kRiskRemindChannel = QStringLiteral("riskRemind");
const QString TradeViewDataRequest::kOrderChannel = QStringLiteral("order");

const QString TradeViewDataRequest::kOrderNotSentText =
    QStringLiteral("委托未能发出，请检查网络连接后重试");
const QString TradeViewDataRequest::kOrderUnansweredText =
    QStringLiteral("委托结果未知，请在今日订单中查看。");

TradeViewDataRequest::TradeViewDataRequest(QObject *parent)
    : QObject(parent), m_loginScope(new QObject(this))
{
}

// An alert still open outlives the builder and calls nobody back.
TradeViewDataRequest::~TradeViewDataRequest() = default;

// False without a delegate, so a caller that gets true may use m_delegate without a null check of
// its own.
bool TradeViewDataRequest::answers(unsigned callback) const
{
    return m_delegate && (m_delegate->implementedCallbacks() & callback);
}

// Acceptance and refusal are both rebuilt as a PBResponse and handed to tradeLoginAnswered, so the
// choice of callbacks is made in one place. The request is sent on m_loginScope and not on the
// builder, which lets cancelTradeLogin drop it alone.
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
    // With the callback present, this code is reported through isOriginalPassword and nothing
    // else. A delegate that lacks it gets the code through the callbacks below.
    if (code == kInitialPasswordCode && answers(LoginDelegate::kIsOriginalPassword)) {
        m_delegate->isOriginalPassword();
        return;
    }
    // This is called for code 0 as well, then with an empty message, so the receiver has to look
    // at the response code before treating it as a failure.
    if (answers(LoginDelegate::kLoginIsNotSuccess))
        m_delegate->loginIsNotSuccess(response, QString::fromStdString(response.responsemsg()));
    // The device-unbound and second-factor codes are held back from the yes-or-no callback,
    // because neither is a final result; the delegate learns of them only through
    // loginIsNotSuccess.
    if (code != kDeviceUnboundCode && code != kSecondFactorCode &&
        answers(LoginDelegate::kLoginWhetherOrNotSuccess))
        m_delegate->loginWhetherOrNotSuccess(code == 0);
}

void TradeViewDataRequest::cancelTradeLogin()
{
    // Destroying the scope drops the pending login together with its handlers. A new scope has to
    // follow at once, since the next login is sent on it.
    delete m_loginScope;
    m_loginScope = new QObject(this);
}

bool TradeViewDataRequest::isTradeLoginPending() const
{
    return qz::Request::isPending(m_loginScope, kTradeLoginChannel);
}

// The builder itself is the scope here, so neither cancelTradeLogin nor cancel ends a password
// change; it is dropped only with the builder. The delegate gets one status, where 0 means the
// password was changed.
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
        // A refusal that carries code 0 must not be passed on as it is, since modifyPassword would
        // read it as success. It is reported as kNotAnsweredStatus, like the failures that are not
        // refusals.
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

namespace {

using Failure = qz::RequestFailure;

// Tells when the alert it belongs to is closed. A child of the alert, so it
// goes with it.
class AlertCloseWatcher : public QObject
{
public:
    using QObject::QObject;
    std::function<void()> onClose;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // std::exchange empties onClose before running it, so a second close event finds nothing
        // to call. parent() is the alert, which ties the test to that one object, and returning
        // false lets the alert handle the close as usual.
        if (qz::isEventFor(watched, event, QEvent::Close, parent()) && onClose)
            std::exchange(onClose, nullptr)();
        return false;
    }
};

using FailureHandler = std::function<void(const Failure &)>;

// Common path of the channel requests: it puts the arguments into Options and sends. The answer
// type is named by the caller, while the handler type is deduced. The scope decides how long the
// handlers live, so whatever they capture must last as long as the scope does. Without a failure
// handler a failed request is not reported to the delegate.
template <class Answer, class Handler>
void sendOn(QObject *scope, const QString &channel, const void *owner, QZSocketManager *sockets,
            qz::Request::Connection connection, RequestMsgType number,
            const google::protobuf::Message *message, Handler onAnswer,
            FailureHandler onFailure = {}, bool waitsForConnection = true)
{
    qz::Request::Options options;
    options.waitsForConnection = waitsForConnection;
    options.channel = channel;
    options.sockets = sockets;
    options.identifierOwner = owner;
    options.onFailure = std::move(onFailure);
    qz::Request::send<Answer>(scope, connection, number, message, std::move(onAnswer),
                              std::move(options));
}

// Requests 19 and 76 carry the same message.
StockQueryBuyAmountRequest buyAmountRequest(const QString &stockCode, const QString &entrustPrice,
                                            const QString &exchangeType,
                                            const QString &excludeSellAmount)
{
    StockQueryBuyAmountRequest message;
    message.set_stockcode(utf8(stockCode));
    message.set_entrustprice(utf8(entrustPrice));
    message.set_exchangetype(utf8(exchangeType));
    message.set_excludesellamount(utf8(excludeSellAmount));
    return message;
}

} // namespace

QObject *TradeViewDataRequest::scope(const QString &channel)
{
    // owner is a reference into m_scopes, so assigning it below also stores the new object. With a
    // plain pointer copy each call would make another object and cancel would find none of them.
    QObject *&owner = m_scopes[channel];
    if (!owner)
        owner = new QObject(this);
    return owner;
}

void TradeViewDataRequest::cancel(const QString &channel)
{
    // take removes the entry before the object is deleted, so the next call of scope makes a fresh
    // one instead of returning a dangling pointer. For a channel not used yet it yields nullptr,
    // and deleting that does nothing.
    delete m_scopes.take(channel);
}

bool TradeViewDataRequest::isPending(const QString &channel) const
{
    // value does not insert, so asking about an unused channel leaves the map as it was and
    // answers false.
    const QObject *owner = m_scopes.value(channel);
    return owner && qz::Request::isPending(owner, channel);
}

QZAlertWindow *TradeViewDataRequest::currentAlert() const
{
    // Searched from the newest back, so the latest alert wins when several are open. Hidden alerts
    // and entries that have gone null are passed over.
    for (auto it = m_alerts.crbegin(); it != m_alerts.crend(); ++it)
        if (*it && (*it)->isVisible())
            return *it;
    return nullptr;
}

// The member must see the refusal and confirm it; the answer handling goes on
// once the alert closes, without holding the event loop meanwhile.
void TradeViewDataRequest::showRefusalAlert(const QString &informativeText, bool thenLoginTimeout)
{
    // The alert is hosted by the top-level window that contains the alert parent; without an alert
    // parent both make and show are given a null host.
    QWidget *host = m_alertParent ? m_alertParent->window() : nullptr;
    QZAlertWindow *alert = QZTradeAlert::make(host, QStringLiteral("tradeRefusalAlert"),
                                              QStringLiteral("QZTrade_alarm2"),
                                              QStringLiteral("交易操作失败！"), informativeText);
    if (thenLoginTimeout) {
        // Only a close by the member goes on (the button or the bar's close
        // button); an alert that goes with its window tells nobody.
        auto *watcher = new AlertCloseWatcher(alert);
        watcher->onClose = [self = QPointer<TradeViewDataRequest>(this)] {
            if (!self)
                return; // the builder went before the member closed it
            TradeViewDataRequest *request = self.data();
            // The zero timer lets the close event finish before the delegate acts on the time-out.
            // With the builder as its context, the call is dropped if the builder is destroyed in
            // between.
            QTimer::singleShot(0, request, [request] {
                if (request->answers(LoginDelegate::kLoginTimeout))
                    request->m_delegate->loginTimeout(true);
            });
        };
        alert->installEventFilter(watcher);
    }
    // Clearing the null entries on each new alert keeps the list from growing with every refusal.
    m_alerts.removeAll(nullptr);
    m_alerts.append(alert);
    QZTradeAlert::show(alert, host);
}

// Sends one order and reports acceptance, or a text that says what is known of the failure. It
// passes false for waitsForConnection, unlike the other sendOn calls here, because an order held
// until a reconnect could go out after the member had given up on it.
void TradeViewDataRequest::reqOrderEffectiveEntrustInfo(
    const QString &stockCode, const QString &entrustPrice, const QString &entrustAmount,
    const QString &entrustBs, const QString &entrustType, const QString &exchangeType)
{
    StockEntrustRequest message;
    message.set_stockcode(utf8(stockCode));
    message.set_entrustprice(utf8(entrustPrice));
    message.set_entrustamount(utf8(entrustAmount));
    message.set_entrustbs(utf8(entrustBs));
    message.set_entrusttype(utf8(entrustType));
    message.set_exchangetype(utf8(exchangeType));

    // What finds the order in today's orders should its answer never come.
    QZUnansweredOrderLookup::Order sent{stockCode, entrustPrice, entrustAmount,
                                        entrustBs, exchangeType, std::nullopt};
    bool serverTime = false;
    // The time is read before sending. Taken in the failure handler it would be later by the whole
    // wait, and the lookup could then reject the order's own row as an earlier one. If the
    // timestamp is not a number, sentAt stays empty.
    const qint64 serverNow =
        QZClientConfig::shareClientConfig()->timestamper()->currentSysTimestamp().toLongLong(
            &serverTime);
    if (serverTime)
        sent.sentAt = serverNow;

    sendOn<google::protobuf::Empty>(
        scope(kOrderChannel), kOrderChannel, this, m_sockets, qz::Request::Connection::Platform,
        StockEntrustRequestMsgType, &message,
        [this](const google::protobuf::Empty &) {
            qCInfo(lcTradeRequest, "交易登录：responseCode = 0,responseMsg = ");
            if (answers(LoginDelegate::kEntrustSuccessRefreshData))
                m_delegate->entrustSuccessRefreshData();
        },
        [this, sent](const Failure &failure) {
            // Only a refusal keeps the server's own text. The connection test comes first so that
            // its specific wording wins over the general not-sent text, and whatever is neither
            // unsent nor refused is described as unknown, never as failed.
            QString message = failure.message;
            if (qz::QZTradeNotSent::connectionDown(failure))
                message = qz::QZTradeNotSent::connectionDownText(QStringLiteral("委托"));
            else if (failure.kind == Failure::Kind::NotSent)
                message = kOrderNotSentText;
            else if (failure.kind != Failure::Kind::Refused)
                message = kOrderUnansweredText; // it may have been taken
            else if (message.trimmed().isEmpty())
                message = QStringLiteral("交易操作失败！"); // a refusal always says something
            qCInfo(lcTradeRequest, "交易登录：responseCode = %d,responseMsg = %s", failure.code,
                   qUtf8Printable(message));
            // The delegate hears of the failure before the lookup or the alert starts. The steps
            // below still use the builder, so the delegate must not destroy it inside this call.
            if (answers(LoginDelegate::kEntrustDefeatedCallBack))
                m_delegate->entrustDefeatedCallBack(message);
            // Only a time-out starts the lookup, whose result arrives later through
            // entrustResultKnown. The delegate therefore gets two calls for such an order: first
            // the unknown result, then what was found.
            if (failure.kind == Failure::Kind::TimedOut)
                lookUpUnansweredOrder(sent);
            // Here the alert is opened with the second step on, so closing it leads to
            // loginTimeout(true). Other refusals of an order reach the member only through the
            // delegate's text.
            if (failure.kind == Failure::Kind::Refused && failure.code == kTradeSessionEndedCode)
                showRefusalAlert(failure.message, true);
        },
        false);
}

void TradeViewDataRequest::lookUpUnansweredOrder(const QZUnansweredOrderLookup::Order &order)
{
    // No pointer is kept, because the lookup deletes itself after answering. The builder is its
    // parent, so the captured this cannot outlive the builder. Cancelling kOrderChannel does not
    // stop it, as it has no entry in m_scopes.
    new QZUnansweredOrderLookup(
        m_sockets, order,
        [this](const std::optional<OrderVo> &row) {
            qCInfo(lcTradeRequest).noquote()
                << "unanswered order" << (row ? "reached the market" : "never reached the market");
            if (answers(LoginDelegate::kEntrustResultKnown))
                m_delegate->entrustResultKnown(row.has_value(),
                                               QZUnansweredOrderLookup::outcomeText(row));
        },
        this);
}

// Chooses the query for the largest quantity. Direction "1" is a buy, and any other text asks for
// the sellable amount, which needs no price.
void TradeViewDataRequest::requestBigBuyOrSell(const QString &stockCode,
                                               const QString &entrustPrice,
                                               const QString &direction, int marketType)
{
    const bool hongKong = marketType == 0;
    const QString exchangeType = hongKong ? QStringLiteral("K") : QStringLiteral("P");
    if (direction != QLatin1String("1")) {
        reqForQuerySellAmount(stockCode, exchangeType);
        return;
    }
    const UserModel *user = UserModel::currentUser();
    const QString &margin = hongKong ? user->hkMarginStatus() : user->usMarginStatus();
    // Margin status is held per market: marketType 2 reads usMarginStatus, and "1" there leads to
    // the margin query on exchange "P". Any other status takes the cash query.
    if (margin == QLatin1String("1"))
        reqForBuyAmount(stockCode, entrustPrice, exchangeType, QStringLiteral("1"));
    else
        reqForQueryBuyAmount(stockCode, entrustPrice, exchangeType);
}

// The answer is a single number, passed on as text. This query shares kBuyChannel with
// reqForBuyAmount, so cancelling that channel covers either kind of buy query.
void TradeViewDataRequest::reqForQueryBuyAmount(const QString &stockCode,
                                                const QString &entrustPrice,
                                                const QString &exchangeType)
{
    // excludeSellAmount stays empty for a cash account.
    const StockQueryBuyAmountRequest message =
        buyAmountRequest(stockCode, entrustPrice, exchangeType, QString());
    sendOn<CommonIntResponse>(scope(kBuyChannel), kBuyChannel, this, m_sockets,
                              qz::Request::Connection::Platform,
                              StockQueryBuyAmountRequestMsgType, &message,
                              [this](const CommonIntResponse &answer) {
                                  if (answers(LoginDelegate::kQueryCanBuy))
                                      m_delegate->queryCanBuy(QString::number(answer.data()));
                              });
}

void TradeViewDataRequest::reqForBuyAmount(const QString &stockCode, const QString &entrustPrice,
                                           const QString &exchangeType,
                                           const QString &excludeSellAmount)
{
    const StockQueryBuyAmountRequest message =
        buyAmountRequest(stockCode, entrustPrice, exchangeType, excludeSellAmount);
    sendOn<StockQueryMarginBuyAmountResponse>(
        scope(kBuyChannel), kBuyChannel, this, m_sockets, qz::Request::Connection::Platform,
        StockQueryMarginBuyAmountRequestMsgType, &message,
        [this](const StockQueryMarginBuyAmountResponse &answer) {
            const MarginBuyAmountVo &info = answer.marginbuyinfo();
            // One margin answer feeds two callbacks: the margin maximum first, then the cash
            // amount through queryCanBuy, the same callback a cash account uses. A delegate that
            // shows only the cash amount needs no separate handling for margin accounts.
            if (answers(LoginDelegate::kMarginCanBuy))
                m_delegate->marginCanBuy(QString::number(info.maxbuyamount()));
            if (answers(LoginDelegate::kQueryCanBuy))
                m_delegate->queryCanBuy(QString::number(info.enablecashbuyamount()));
        });
}

// Runs on a channel of its own, so cancelling a buy query leaves a pending sell query in place.
void TradeViewDataRequest::reqForQuerySellAmount(const QString &stockCode,
                                                 const QString &exchangeType)
{
    StockQuerySellAmountRequest message;
    message.set_stockcode(utf8(stockCode));
    message.set_exchangetype(utf8(exchangeType));
    sendOn<CommonIntResponse>(scope(kSellChannel), kSellChannel, this, m_sockets,
                              qz::Request::Connection::Platform,
                              StockQuerySellAmountRequestMsgType, &message,
                              [this](const CommonIntResponse &answer) {
                                  if (answers(LoginDelegate::kQueryCanSell))
                                      m_delegate->queryCanSell(QString::number(answer.data()));
                              });
}

// Asks how much can be bought when an existing order is changed, so the original price and the
// order's quantities go along with the new price. The delegate receives the whole marginbuyinfo
// message and picks the figures it needs, unlike the plain buy and sell queries, which deliver a
// number as text.
void TradeViewDataRequest::reqForChangeOrderBuyAmountCode(
    const QString &stockCode, const QString &entrustPrice, const QString &exchangeType,
    const QString &oriEntrustPrice, const QString &entrustNum, const QString &deliverNum,
    const QString &excludeSellAmount)
{
    StockQueryModifyBuyAmountRequest message;
    message.set_stockcode(utf8(stockCode));
    message.set_entrustprice(utf8(entrustPrice));
    message.set_exchangetype(utf8(exchangeType));
    message.set_orientrustprice(utf8(oriEntrustPrice));
    message.set_entrustnum(utf8(entrustNum));
    message.set_delivernum(utf8(deliverNum));
    message.set_excludesellamount(utf8(excludeSellAmount));
    sendOn<StockQueryEntrustModifyBuyAmountResponse>(
        scope(kModifyBuyChannel), kModifyBuyChannel, this, m_sockets,
        qz::Request::Connection::Platform, StockQueryModifyEntrustBuyAmountRequestMsgType,
        &message, [this](const StockQueryEntrustModifyBuyAmountResponse &answer) {
            if (answers(LoginDelegate::kChangeOrderCallBack))
                m_delegate->changeOrderCallBack(answer.marginbuyinfo());
        });
}

// Uses the quote connection, whereas the other requests here use the platform connection.
void TradeViewDataRequest::requestStockPrice(const QZStockItem &item)
{
    QJsonObject security;
    security.insert(QStringLiteral("securityCode"), item.securityCode());
    security.insert(QStringLiteral("dataType"), item.dataType());
    HqRealTimeQueryDetailRequest message;
    // The field takes JSON text, an array even for one security:
    // [{"dataType":...,"securityCode":...}]. QJsonObject orders its keys itself, so the order of
    // the inserts above does not matter.
    message.set_securitycodes(
        QJsonDocument(QJsonArray{security}).toJson(QJsonDocument::Compact).toStdString());
    sendOn<HqDetailBySecurityCodesResponse>(
        scope(kQuoteChannel), kQuoteChannel, this, m_sockets, qz::Request::Connection::Quote,
        HqRealTimeQueryDetailRequestMsgType, &message,
        [this](const HqDetailBySecurityCodesResponse &answer) {
            // The size has to be tested before data(0) is read, since an empty repeated field has
            // no first element. An empty answer makes no callback.
            if (answer.data_size() == 0 || !answers(LoginDelegate::kRequestOneStockData))
                return;
            QZStockInfoEntity entity;
            entity.setValuesForKeysWithDictionary(
                QZMessageMapper::dictionaryFromMessage(answer.data(0)));
            m_delegate->requestOneStockData(entity);
        });
}


// The four disclosure messages share their channel and their refusal alert;
// the state query of the condition order answers a text, the others a flag.
void TradeViewDataRequest::sendDisclosure(int requestMsgType,
                                          const google::protobuf::Message *message,
                                          bool stateQuery)
{
    // Passed by value into the answer handlers, because they run after this method has returned
    // and its locals are gone. stateQuery decides whether the value goes to the get callback or
    // the set callback.
    const auto report = [this, stateQuery](bool value) {
        if (stateQuery && answers(LoginDelegate::kGetConditionSingleStateCallBack))
            m_delegate->getConditionSingleStateCallBack(value);
        else if (!stateQuery && answers(LoginDelegate::kSetConditionSingleStateCallBack))
            m_delegate->setConditionSingleStateCallBack(value);
    };
    // A refusal shows the alert without the login time-out step. No failure calls report, so a
    // delegate that hears nothing must not take that as a false state.
    const FailureHandler refusal = [this](const Failure &failure) {
        if (failure.kind == Failure::Kind::Refused)
            showRefusalAlert(failure.message, false);
    };
    const auto number = RequestMsgType(requestMsgType);
    // Only the exact text "1" counts as true in this answer; an empty or different text reports
    // false.
    if (number == MemberCondOrderRiskDisclosureStatusGetRequestMsgType) {
        sendOn<CommonStringResponse>(
            scope(kDisclosureChannel), kDisclosureChannel, this, m_sockets,
            qz::Request::Connection::Platform, number, message,
            [report](const CommonStringResponse &answer) { report(answer.data() == "1"); }, refusal);
        return;
    }
    sendOn<CommonBoolResponse>(
        scope(kDisclosureChannel), kDisclosureChannel, this, m_sockets,
        qz::Request::Connection::Platform, number, message,
        [report](const CommonBoolResponse &answer) { report(answer.success()); }, refusal);
}

void TradeViewDataRequest::requestGetConditionSingleRiskExposureState()
{
    sendDisclosure(MemberCondOrderRiskDisclosureStatusGetRequestMsgType, nullptr, true);
}

void TradeViewDataRequest::requestSetConditionSingleRiskExposureState()
{
    sendDisclosure(MemberCondOrderRiskDisclosureSignRequestMsgType, nullptr, false);
}

// The result comes through getConditionSingleStateCallBack, the callback of the condition-order
// query too. It does not say which was asked, so the caller has to remember.
void TradeViewDataRequest::requestGetBlackMarketSingleRiskExposureState(const QString &type)
{
    MemberRiskDisclosureStatusGetRequest message;
    message.set_type(utf8(type));
    sendDisclosure(MemberRiskDisclosureStatusGetRequestMsgType, &message, true);
}

// Reports through setConditionSingleStateCallBack, which the condition-order signing uses as well.
void TradeViewDataRequest::requestSetBlackMarketSingleRiskExposureState(const QString &type)
{
    MemberRiskDisclosureStatusSetRequest message;
    message.set_type(utf8(type));
    sendDisclosure(MemberRiskDisclosureStatusSetRequestMsgType, &message, false);
}

void TradeViewDataRequest::requestGetDerivativesRiskRemind()
{
    sendOn<DerivativesRiskRemindGetResponse>(
        scope(kRiskRemindChannel), kRiskRemindChannel, this, m_sockets,
        qz::Request::Connection::Platform, DerivativesRiskRemindGetRequestMsgType, nullptr,
        [this](const DerivativesRiskRemindGetResponse &answer) {
            if (!answers(LoginDelegate::kGetDerivativesRiskRemindCallBack))
                return;
            // The options are copied into a list of their own, so what the delegate receives does
            // not depend on the answer message, which belongs to the request.
            const QList<RiskRemindOption> options(answer.options().begin(),
                                                  answer.options().end());
            m_delegate->getDerivativesRiskRemindCallBack(options,
                                                         text(answer.remindfrequencytype()));
        });
}

void TradeViewDataRequest::requestSetDerivativesRiskRemind(const QList<RiskRemindOption> &options,
                                                           const QString &remindFrequencyType)
{
    DerivativesRiskRemindSetRequest message;
    // add_options appends an empty element and returns a pointer to it, and the assignment fills
    // that element with a copy. The order of the list is kept, and an empty list sends no options.
    for (const RiskRemindOption &option : options)
        *message.add_options() = option;
    message.set_remindfrequencytype(utf8(remindFrequencyType));
    sendOn<CommonBoolResponse>(
        scope(kRiskRemindChannel), kRiskRemindChannel, this, m_sockets,
        qz::Request::Connection::Platform, DerivativesRiskRemindSetRequestMsgType, &message,
        [this](const CommonBoolResponse &answer) {
            if (answers(LoginDelegate::kSetDerivativesRiskRemindCallBack))
                m_delegate->setDerivativesRiskRemindCallBack(answer.success());
        });
}

QString TradeViewDataRequest::changeValueFormat(double value)
{
    // The suffix is chosen on the value before rounding, so 999.97 reads
    // "1000.0" rather than "1.0K".
    struct Step
    {
        double from;
        const char *suffix;
    };
    // The steps must run from largest to smallest, because the first one reached wins: 2500000
    // stops at 1e6 and gives "2.5M", while 1e3 placed first would give "2500.0K". A negative value
    // reaches no step, so -5000 reads "-5000.0".
    static constexpr Step kSteps[] = {{1e12, "T"}, {1e9, "B"}, {1e6, "M"}, {1e3, "K"}};
    for (const Step &step : kSteps) {
        if (value >= step.from)
            return QString::number(value / step.from, 'f', 1) + QLatin1String(step.suffix);
    }
    return QString::number(value, 'f', 1);
}

void TradeViewDataRequest::setAlertParent(QWidget *parent)
{
    // The parent is read when an alert is made, so a change affects later alerts and not one
    // already open.
    m_alertParent = parent;
}
