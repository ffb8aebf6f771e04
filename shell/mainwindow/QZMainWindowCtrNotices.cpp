// The member's order, condition-order, risk and price-alert pushes, the user
// notices they become, where a click on a notice leads, and the alert dialog.

#include "shell/mainwindow/QZMainWindowCtr.h"

#include "alerts/QZStockEarlyWarningVC.h"
#include "charts/data/KLineCommon.h"
#include "common/CommonTools.h"
#include "common/QZMainWindowHook.h"
#include "common/QZPreferenceManager.h"
#include "platform/QZMarketZone.h"
#include "platform/QZNotificationCenter.h"
#include "platform/QZUserNotificationCenter.h"
#include "platform/QZUserNotificationCenterDelegate.h"
#include "protocol/QZSocketManager.h"
#include "protocol/QZSocketNotificationNames.h"
#include "protocol/QZSocketNotifyCenter.h"
#include "protocol/wire/QZSocketPayloads.h"
#include "quote/detail/QZStockDetailVC.h"
#include "session/records/UserTradeModel.h"
#include "shell/QZShortcutKeyWC.h"
#include "shell/QZSideBarVC.h"
#include "trade/page/QZTradeVC.h"

#include "ConnectionAndPushMessages.pb.h"
#include "PBEnvelope.pb.h"

#include <google/protobuf/any.pb.h>

#include <QDialog>
#include <QPointer>
#include <QLoggingCategory>
#include <QRegularExpression>
#include <QUrl>

Q_LOGGING_CATEGORY(lcMainWindowNotices, "lanzhou.shell.notices")

namespace {

// The first three are the values a notice carries under "NotifType" in its userInfo. The sender
// writes one and userNotificationCenterDidActivateNotification reads it back to choose the click's
// route, so the writing and reading sides must use the same constant.
constexpr qint64 kNoticeOrderType = 3;
constexpr qint64 kNoticeStockWarningType = 2;
constexpr qint64 kNoticeRiskType = 10000;
constexpr qint64 kNoticePlatformSocket = 1;
constexpr int kNoticeAnnouncementRemind = 5;
// This value and the three below are compared with what CommonTools::judgeMarket writes through
// its two pointers. Callers start market at 3 and stockType at -1, which equal none of the four,
// so outputs left unwritten count as no special market or kind.
constexpr qint64 kNoticeAShareMarket = 1;
constexpr qint64 kNoticeWarrantStockType = 8;
constexpr qint64 kNoticeIndustryBlock = 6;
constexpr qint64 kNoticeConceptBlock = 7;

// Subscribing and cancelling both take the topic from here, so the two requests name the same one.
// The local static lives until the program ends, which keeps the returned reference valid.
const QString &noticeMemberTopic()
{
    static const QString topic = QStringLiteral("21");
    return topic;
}

// This is a label and also a key: _handleTradeOrdersStateNoticeAction compares a notice's button
// title with it. Sharing one string keeps the button and the test in step when the wording
// changes.
const QString &noticeCloseTitle()
{
    static const QString title = QStringLiteral("关闭");
    return title;
}

// _handleStockWarningNoticeAction recognises a tradable alert by this title alone. An alert built
// with any other action title falls through to the branch that opens the push's address.
const QString &noticeTradeTitle()
{
    static const QString title = QStringLiteral("交易");
    return title;
}

// A payload that does not unpack reads as one whose fields are all empty.
template <typename Message>
Message noticePayload(const QZNotification &notification)
{
    Message message;
    const google::protobuf::Any *any = QZSocketPayloads::payloadData(notification.object);
    // UnpackTo fails when the Any holds another message type or its bytes do not parse. A failed
    // parse can leave some fields filled, so Clear drops them and callers see either a whole
    // message or an empty one.
    if (!any || !any->UnpackTo(&message))
        message.Clear();
    return message;
}

QString noticeText(const std::string &text)
{
    return QString::fromStdString(text);
}

// The integer a text begins with, as the order's amount is read.
qint64 noticeLeadingInteger(const QString &text)
{
    // The match takes optional blanks, a sign and digits, and stops at the first other character:
    // "1200.50" gives 1200, "abc" gives 0. A number too large for 64 bits also gives 0, as
    // toLongLong returns that on failure.
    static const QRegularExpression leading(QStringLiteral("^\\s*[+-]?\\d+"));
    const QRegularExpressionMatch match = leading.match(text);
    return match.hasMatch() ? match.captured(0).trimmed().toLongLong() : 0;
}

// The pushes' display code: a Hong Kong order may come without its suffix.
QString noticeDisplayCode(const QString &code, const QString &exchangeType)
{
    // The suffix is cut before it is added, so "00700" and "00700.HK" both come out as "00700.HK"
    // and never with the suffix twice. With another exchange type the code passes through
    // unchanged.
    if (exchangeType == QLatin1String("K"))
        return QZMainWindowCtr::interceptionTheSuffix(code) + QStringLiteral(".HK");
    return code;
}

// The controller is no notice-centre delegate itself; this child forwards.
class MainWindowNoticeDelegate : public QObject, public QZUserNotificationCenterDelegate
{
public:
    // The controller is parent and target at once. The parent link deletes this object along with
    // the controller, and the guarded pointer already reads null by then, so a late callback
    // cannot reach a half-destroyed controller.
    explicit MainWindowNoticeDelegate(QZMainWindowCtr *controller)
        : QObject(controller), m_controller(controller)
    {
    }
    ~MainWindowNoticeDelegate() override
    {
        // The centre keeps a plain pointer, so it must be withdrawn before this object goes. The
        // comparison comes first because sendUserNotice may have installed another delegate since,
        // and that one has to stay.
        QZUserNotificationCenter *center = QZUserNotificationCenter::defaultUserNotificationCenter();
        if (center->delegate() == this)
            center->setDelegate(nullptr);
    }

    bool userNotificationCenterShouldPresentNotification(
        QZUserNotificationCenter *center, const QZUserNotification &notification) override
    {
        return !m_controller
               || m_controller->userNotificationCenterShouldPresentNotification(center, notification);
    }
    void userNotificationCenterDidDeliverNotification(
        QZUserNotificationCenter *center, const QZUserNotification &notification) override
    {
        if (m_controller)
            m_controller->userNotificationCenterDidDeliverNotification(center, notification);
    }
    void userNotificationCenterDidActivateNotification(
        QZUserNotificationCenter *center, const QZUserNotification &notification) override
    {
        if (m_controller)
            m_controller->userNotificationCenterDidActivateNotification(center, notification);
    }

private:
    QPointer<QZMainWindowCtr> m_controller;
};

// A cross-cast from the QObject side to the delegate interface, which works because the forwarding
// child derives from both. A null object, as before installNoticeHooks has run, gives a null
// delegate.
QZUserNotificationCenterDelegate *noticeDelegateOf(QObject *object)
{
    return dynamic_cast<QZUserNotificationCenterDelegate *>(object);
}

} // namespace

// ---- hooks ---------------------------------------------------------------------------

void QZMainWindowCtr::installNoticeHooks()
{
    QZSocketNotifyCenter::defaultCenter()->addObserver(
        this, [this](const QZNotification &n) { stockWarningNotify(n); },
        QZSocketNotificationNames::push(StockRemindNotifyMsgType));
    // The hook handlers are set on a class rather than tied to this object, so they can be called
    // after the controller is gone. The guarded pointer turns such a call into nothing.
    QPointer<QZMainWindowCtr> self(this);
    QZMainWindowHook::setStockWarningHandler([self](const QZStockItem &stock) {
        if (self)
            self->stockWarning(stock);
    });
    QZMainWindowHook::setMyWarningListRequestHandler([self](const QVariant &object) {
        if (self)
            self->myWarningListRequest(object);
    });
    // Calling this again keeps the existing delegate, so a pointer already handed to the notice
    // centre stays valid.
    if (!m_noticeDelegate)
        m_noticeDelegate = new MainWindowNoticeDelegate(this);
}

// ---- the member topic ------------------------------------------------------------------

void QZMainWindowCtr::reqForOrderFundInfo()
{
    using Names = QZSocketNotificationNames;
    QZSocketNotifyCenter *center = QZSocketNotifyCenter::defaultCenter();
    // Takes the handler as a member pointer so that the four registrations below share one form.
    // The inner lambda copies that pointer, since the parameter is gone by the time a push
    // arrives.
    const auto on = [this, center](void (QZMainWindowCtr::*handler)(const QZNotification &),
                                   const QString &name) {
        center->addObserver(
            this, [this, handler](const QZNotification &n) { (this->*handler)(n); }, name);
    };
    // All observers are in place before the subscribe request goes out, so a quick answer or first
    // push finds its handler.
    on(&QZMainWindowCtr::orderPushCallback, Names::push(StockDeliverNotifyMsgType));
    on(&QZMainWindowCtr::condiOrderPushCallback, Names::push(StockCondOrderMsgType));
    on(&QZMainWindowCtr::riskWarningPushCallback, Names::push(StockRiskRemindNotifyMsgType));
    on(&QZMainWindowCtr::orderResultCallBack, Names::ptAnswer(PushsubscribeRequestMsgType));
    // Read by cancelMemberTopicFor to decide whether a cancel request is due. It records that the
    // handlers were registered and is set even when there is no socket manager to send the
    // subscription.
    m_orderPushesRegistered = true;
    if (QZSocketManager *sockets = socketManager())
        sockets->subscribePbPushWithSocketType(kNoticePlatformSocket, noticeMemberTopic(), {},
                                               CommonTools::generalRequestID(this), this);
}

// The answers to subscribing and unsubscribing are observed, but nothing here depends on them, so
// both handlers are empty.
void QZMainWindowCtr::orderResultCallBack(const QZNotification &) {}

void QZMainWindowCtr::unsubscribeResultCallBack(const QZNotification &) {}

// This call and reqUnorderCondiOrderFunInfo each remove their own push handler, yet both send the
// cancel for the one member topic that carries the subscription.
void QZMainWindowCtr::reqUnorderOrderFunInfo()
{
    cancelMemberTopicFor(StockDeliverNotifyMsgType);
}

void QZMainWindowCtr::reqUnorderCondiOrderFunInfo()
{
    cancelMemberTopicFor(StockCondOrderMsgType);
}

void QZMainWindowCtr::cancelMemberTopicFor(int pushNumber)
{
    using Names = QZSocketNotificationNames;
    QZSocketNotifyCenter *center = QZSocketNotifyCenter::defaultCenter();
    // The handler is removed first and in every case, so the push stops being handled here even
    // when no cancel is sent. The registration flag stays set afterwards, so cancelling the second
    // kind of push sends its own request too.
    center->removeObserver(this, Names::push(pushNumber));
    if (!m_orderPushesRegistered)
        return;
    // The answer's observer goes in ahead of the request, the same order as when subscribing.
    center->addObserver(
        this, [this](const QZNotification &n) { unsubscribeResultCallBack(n); },
        Names::ptAnswer(PushunsubscribeRequestMsgType));
    if (QZSocketManager *sockets = socketManager())
        sockets->cancelPbSubscribeWithSocketType(kNoticePlatformSocket, noticeMemberTopic(), {},
                                                 CommonTools::generalRequestID(this), this);
}

// ---- order, condition-order and risk pushes --------------------------------------------

QString QZMainWindowCtr::interceptionTheSuffix(const QString &code)
{
    // Cuts at the first place a suffix occurs, not only at the end, and tries the suffixes in this
    // order. "00700.HK" gives "00700"; a code holding none of the four is returned whole. Only the
    // Hong Kong suffix is also known in lower case.
    for (const char *suffix : {".HK", ".hk", ".SH", ".SZ"}) {
        const qsizetype at = code.indexOf(QLatin1String(suffix));
        if (at >= 0)
            return code.left(at);
    }
    return code;
}

// Scans the stock table and returns the data type of the first matching row, or an empty text.
// With bareCodeMatches, "00700" also finds a row coded "00700.HK"; without it only the identical
// code counts. An empty result matters later: _handleTradeOrdersStateNoticeAction does nothing for
// a notice without a data type.
QString QZMainWindowCtr::dataTypeForCode(const QString &code, bool bareCodeMatches) const
{
    for (const QZSearchStockData &row : m_stockCodeArray) {
        const QString rowCode = row.code();
        if (rowCode == code || (bareCodeMatches && interceptionTheSuffix(rowCode) == code))
            return row.dataType();
    }
    return QStringLiteral("");
}

void QZMainWindowCtr::orderPushCallback(const QZNotification &notification)
{
    const auto push = noticePayload<StockDeliverNotify>(notification);
    QZNotificationCenter *center = QZNotificationCenter::defaultCenter();
    // Posted for every order push, whatever its status and even when the payload did not unpack.
    // The status tests below then add to it: "6" posts a second name, while "7" and "8" refresh
    // the messages and show a notice.
    center->post(QStringLiteral("ClinchaDealNotification"));
    const QString status = noticeText(push.entruststatus());
    if (status == QLatin1String("6"))
        center->post(QStringLiteral("dealOrderBuySell"));
    if (status == QLatin1String("7") || status == QLatin1String("8")) {
        reloadMessageWC();
        orderClinchADealToRemind(push);
    }
}

void QZMainWindowCtr::orderClinchADealToRemind(const StockDeliverNotify &push)
{
    const QString code = noticeText(push.stockcode());
    const QString name = noticeText(push.stockname());
    // Only "2" reads as a sale; every other value, the empty one included, reads as a purchase.
    // With "2", name X, code "00700.HK", price "350" and amount "200.00", the text below becomes
    // "卖出X(00700),成交价格350,成交数量200股.".
    const QString side = push.entrustbs() == "2" ? QStringLiteral("卖出") : QStringLiteral("买入");
    // One pass over the format, so a name holding "%1" stays as it is.
    const QString text = QStringLiteral("%1%2(%3),成交价格%4,成交数量%5股.")
                             .arg(side, name, interceptionTheSuffix(code),
                                  noticeText(push.businessprice()),
                                  QString::number(noticeLeadingInteger(
                                      noticeText(push.businessamount()))));
    QZUserNotification notice;
    notice.title = QStringLiteral("成交提醒");
    notice.informativeText = text;
    // The keys must match those _handleTradeOrdersStateNoticeAction reads. The orderType "0" marks
    // a plain order and "1" a notice from sendMemberNotice; it is handed on to the trade page's
    // tab jump. The code is stored in its display form, while the text above shows it without a
    // suffix.
    notice.userInfo = {
        {QStringLiteral("NotifType"), kNoticeOrderType},
        {QStringLiteral("orderType"), QStringLiteral("0")},
        {QStringLiteral("stockCode"), noticeDisplayCode(code, noticeText(push.exchangetype()))},
        {QStringLiteral("stockName"), name},
        {QStringLiteral("dataType"), dataTypeForCode(code, true)},
    };
    notice.defaultSound = true;
    notice.hasActionButton = false;
    // The title is set although no action button is asked for, because the click handler compares
    // it when the activation is not a click on the body.
    notice.actionButtonTitle = noticeCloseTitle();
    // Clearing has to come before sending: the other way round, the new notice would be swept away
    // with the old ones.
    QZUserNotificationCenter::defaultUserNotificationCenter()->removeAllDeliveredNotifications();
    sendUserNotice(notice, noticeDelegateOf(m_noticeDelegate));
}

// A condition-order or risk notice: the push's title and content, a "关闭"
// button, and the stock the click opens; it replaces every earlier notice.
template <typename Push>
void QZMainWindowCtr::sendMemberNotice(qint64 notifType, const Push &push)
{
    // Push may be any message with stockcode, stockname, exchangetype, title and content. The
    // template's body is visible only in this source file, so a call from elsewhere would need an
    // explicit instantiation here.
    const QString code = noticeText(push.stockcode());
    QZUserNotification notice;
    notice.title = noticeText(push.title());
    notice.informativeText = noticeText(push.content());
    // The data type is looked up by the code as pushed, before a Hong Kong suffix is added for
    // display, and only an identical code in the stock table matches.
    notice.userInfo = {
        {QStringLiteral("NotifType"), notifType},
        {QStringLiteral("orderType"), QStringLiteral("1")},
        {QStringLiteral("stockCode"), noticeDisplayCode(code, noticeText(push.exchangetype()))},
        {QStringLiteral("stockName"), noticeText(push.stockname())},
        {QStringLiteral("dataType"), dataTypeForCode(code, false)},
    };
    notice.defaultSound = true;
    notice.actionButtonTitle = noticeCloseTitle();
    QZUserNotificationCenter::defaultUserNotificationCenter()->removeAllDeliveredNotifications();
    sendUserNotice(notice, noticeDelegateOf(m_noticeDelegate));
}

void QZMainWindowCtr::condiOrderPushCallback(const QZNotification &notification)
{
    const auto push = noticePayload<StockCondOrderNotify>(notification);
    // A triggered condition order is a trade reminder of the message centre.
    reloadMessageWC();
    // Sent under the same notice type as a completed order, so a click takes the same route to the
    // trade page; the orderType "1" tells the two apart there.
    sendMemberNotice(kNoticeOrderType, push);
}

void QZMainWindowCtr::riskWarningPushCallback(const QZNotification &notification)
{
    const auto push = noticePayload<StockRiskRemindNotify>(notification);
    reloadMessageWC();
    sendMemberNotice(kNoticeRiskType, push);
}

// ---- delivery and clicks ---------------------------------------------------------------

void QZMainWindowCtr::sendUserNotice(const QZUserNotification &notification,
                                     QZUserNotificationCenterDelegate *delegate)
{
    // Each send also installs its delegate in place of whichever one the centre held. That is why
    // MainWindowNoticeDelegate checks before it clears the pointer.
    QZUserNotificationCenter *center = QZUserNotificationCenter::defaultUserNotificationCenter();
    center->deliverNotification(notification);
    center->setDelegate(delegate);
}

bool QZMainWindowCtr::userNotificationCenterShouldPresentNotification(QZUserNotificationCenter *,
                                                                      const QZUserNotification &)
{
    return true;
}

void QZMainWindowCtr::userNotificationCenterDidDeliverNotification(QZUserNotificationCenter *,
                                                                   const QZUserNotification &)
{
}

void QZMainWindowCtr::userNotificationCenterDidActivateNotification(
    QZUserNotificationCenter *, const QZUserNotification &notification)
{
    const QVariantMap &info = notification.userInfo;
    // A notice without userInfo carries nothing to route by, so the click does not even bring the
    // window forward.
    if (info.isEmpty())
        return;
    if (m_window) {
        // The window comes forward before the type is looked at, so this happens for types that
        // have no branch below as well.
        if (!m_window->isVisible())
            m_window->show();
        m_window->raise();
        m_window->activateWindow();
    }
    // A missing "NotifType" reads as 0, which matches neither branch.
    const qint64 type = info.value(QStringLiteral("NotifType")).toLongLong();
    if (type == kNoticeStockWarningType) {
        // The stock is rebuilt from the texts stored with the notice. Alerts use the keys "code"
        // and "name", while order notices use "stockCode" and "stockName", so the two kinds cannot
        // share a reader.
        const QZStockItem stock = QZStockItem::itemWithCode(
            info.value(QStringLiteral("code")).toString(), info.value(QStringLiteral("name")).toString(),
            info.value(QStringLiteral("dataType")).toString());
        _handleStockWarningNoticeAction(notification, stock);
    } else if (type == kNoticeOrderType) {
        _handleTradeOrdersStateNoticeAction(notification);
    }
}

void QZMainWindowCtr::_handleTradeOrdersStateNoticeAction(const QZUserNotification &notification)
{
    const QVariantMap &info = notification.userInfo;
    const QString orderType = info.value(QStringLiteral("orderType")).toString();
    const QString dataType = info.value(QStringLiteral("dataType")).toString();
    // Empty when the pushed code was not found in the stock table. Without a data type neither the
    // market nor the stock can be settled, so the click ends here, ahead of the clearing step
    // below too.
    if (dataType.isEmpty())
        return;
    const QZStockItem stock =
        QZStockItem::itemWithCode(info.value(QStringLiteral("stockCode")).toString(),
                                  info.value(QStringLiteral("stockName")).toString(), dataType);
    qint64 market = 3;
    qint64 stockType = -1;
    CommonTools::judgeMarket(&market, &stockType, dataType);
    if (notification.activationType == QZUserNotification::ActivationType::ContentsClicked) {
        // The module is switched first, then the page gets the stock, and last the tab is chosen
        // by market and orderType. The page is tested because it may not exist.
        swithToModule(kTradeModule, stock);
        if (QZTradeVC *trade = qzTradeVC()) {
            trade->refreshJumpTradeData(stock);
            trade->orderPushJumpTab(market, orderType);
        }
        return;
    }
    // Reached by activations other than a click on the body, the close button among them.
    if (notification.actionButtonTitle == noticeCloseTitle())
        QZUserNotificationCenter::defaultUserNotificationCenter()->removeAllDeliveredNotifications();
}

// ---- price alerts ---------------------------------------------------------------------

void QZMainWindowCtr::stockWarningNotify(const QZNotification &notification)
{
    const auto remind = noticePayload<StockRemindNotify>(notification);
    qCInfo(lcMainWindowNotices).noquote()
        << "股票预警==" << noticeText(remind.stockcode()) << noticeText(remind.stockname())
        << "remindType" << remind.remindtype();
    sendStockWarningUserNotice(remind);
}

void QZMainWindowCtr::sendStockWarningUserNotice(const StockRemindNotify &remind)
{
    // Posted before the settings are read, so listeners learn of the alert even when the member
    // has notices turned off.
    QZSocketNotifyCenter::defaultCenter()->postNotificationName(
        QStringLiteral("KStockWarningPushNotification"));
    // The fired alert is a message of the day whatever the notice settings.
    reloadMessageWC();
    const QVariant setting = QZPreferenceManager::getPreferenceValueByKey(QLatin1String(kWarningTypeKey));
    // A missing setting, or one that is not a map, becomes an empty map, and then no notice is
    // shown. Once a map exists the default turns round: only an "alertWindow" of "0" suppresses
    // the notice, and a map without that key lets it through.
    const QVariantMap delivery = setting.toMap();
    if (delivery.isEmpty())
        return;
    if (delivery.value(QStringLiteral("alertWindow")).toString() == QLatin1String("0"))
        return;

    const QString code = noticeText(remind.stockcode());
    const QString name = noticeText(remind.stockname());
    const QString dataType = noticeText(remind.datatype());
    QZUserNotification notice;
    // Read and written in the formatter's zone, so the wall time stays as sent.
    const QDateTime sent = QDateTime::fromString(
        noticeText(remind.senddate()) + noticeText(remind.sendtime()),
        QStringLiteral("yyyyMMddHHmmss"));
    // The date's eight digits and the time's six make up the fourteen the pattern expects. A time
    // that lost its leading zero, such as "93000", does not parse, and the notice then goes out
    // without a title.
    if (sent.isValid()) {
        const QDateTime inZone(sent.date(), sent.time(), QZMarketZone::exchange());
        notice.title = KLineCommon::yyyyMMddHHmmSSFormatter1().stringFromDate(inZone);
    }
    notice.subtitle = QStringLiteral("%1 %2").arg(code, name);
    notice.informativeText = noticeText(remind.content());
    // Sound is opt-in: anything but "1", a missing key included, keeps the notice silent.
    notice.defaultSound = delivery.value(QStringLiteral("sound")).toString() == QLatin1String("1");
    notice.showsButtons = true;
    notice.hasActionButton = true;
    // The announcement button's title differs from the trade title, which is what sends its click
    // on to the address check in _handleStockWarningNoticeAction.
    if (remind.remindtype() == kNoticeAnnouncementRemind) {
        notice.actionButtonTitle = QStringLiteral("查看公告");
        notice.otherButtonTitle = noticeCloseTitle();
    } else {
        qint64 market = 3;
        qint64 stockType = -1;
        CommonTools::judgeMarket(&market, &stockType, dataType);
        // For these stocks the notice offers only the close button, so no trade title is set and
        // the click handler's trade branch is not entered.
        if (market == kNoticeAShareMarket || stockType == kNoticeWarrantStockType) {
            notice.otherButtonTitle = noticeCloseTitle();
            notice.hasActionButton = false;
        } else {
            notice.actionButtonTitle = noticeTradeTitle();
            notice.otherButtonTitle = noticeCloseTitle();
            // The order of the two titles is a contract with the click handler: index 0 is 买入 and
            // 1 is 卖出, and that index is posted as the trade direction. Reordering them would swap
            // the two.
            notice.alternateActionButtonTitles = {QStringLiteral("买入"), QStringLiteral("卖出")};
            notice.alwaysShowAlternateActionMenu = true;
        }
    }
    const QString url = noticeText(remind.url());
    notice.userInfo = {
        {QStringLiteral("NotifType"), kNoticeStockWarningType},
        {QStringLiteral("code"), code},
        {QStringLiteral("name"), name},
        {QStringLiteral("dataType"), dataType},
        {QStringLiteral("url"), url.isEmpty() ? QStringLiteral("") : url},
    };
    // No repeat: a notice shows once.
    sendUserNotice(notice, noticeDelegateOf(m_noticeDelegate));
}

bool QZMainWindowCtr::isOpenableNoticeUrl(const QString &url)
{
    const QUrl address(url.trimmed(), QUrl::StrictMode);
    return CommonTools::isWebUrl(address) && !address.host().isEmpty();
}

void QZMainWindowCtr::_handleStockWarningNoticeAction(const QZUserNotification &notification,
                                                      const QZStockItem &stock)
{
    // A click on the body opens the stock's page for every kind of alert, whatever buttons the
    // notice has.
    if (notification.activationType == QZUserNotification::ActivationType::ContentsClicked) {
        swithToModule(kStockModule, stock);
        return;
    }
    if (notification.actionButtonTitle == noticeTradeTitle()) {
        // On a tradable alert only a pick from the button's menu trades; other activations end
        // here. The index test below likewise ignores any value outside the two titles offered.
        if (notification.activationType != QZUserNotification::ActivationType::AdditionalActionClicked)
            return;
        const int index = notification.alternateActionIndex;
        if (index != 0 && index != 1)
            return;
        // A minimised window still counts as visible in Qt, so the visibility test in the
        // activation handler does not restore it; this does.
        if (m_window && m_window->isMinimized())
            m_window->showNormal();
        qint64 market = 3;
        qint64 stockType = -1;
        CommonTools::judgeMarket(&market, &stockType, stock.dataType());
        const UserTradeModel row = UserTradeModel::itemWithCode(stock.securityCode(), stock.name());
        // The module is switched before the post, so the trade module has been asked for by the
        // time listeners receive the stock, its market and the direction.
        swithToModule(kTradeModule, stock);
        QZNotificationCenter::defaultCenter()->post(
            QStringLiteral("PositionListKey"), QVariant(),
            QVariantMap{{QStringLiteral("model"), QVariant::fromValue(row)},
                        {QStringLiteral("TradeType"), market},
                        {QStringLiteral("dire"), qint64(index)}});
        return;
    }
    // What gets this far has no trade title: an announcement alert, or one that offers only the
    // close button. With no address in the push there is nothing to open.
    if (notification.userInfo.isEmpty())
        return;
    const QString url = notification.userInfo.value(QStringLiteral("url")).toString();
    if (url.isEmpty())
        return;
    // The push decides the address; only web pages are opened.
    if (!isOpenableNoticeUrl(url)) {
        qCWarning(lcMainWindowNotices, "refused an alert address that is not http or https");
        return;
    }
    qCInfo(lcMainWindowNotices, "opening the announcement");
    jumpNewsWithUrl(url);
}

// ---- the alert dialog ---------------------------------------------------------------

QZShortcutKeyWC *QZMainWindowCtr::stockWarningWindow()
{
    // Built on first use and then kept, so closing the dialog only hides it from the user's view
    // and the next request finds the same window and page.
    if (!m_stockWarningWindow) {
        m_stockWarningWindow = new QZShortcutKeyWC(QStringLiteral("QZShortcutKeyWC"),
                                                   QRectF(0, 0, 540, 438), this);
        QDialog *window = m_stockWarningWindow->window();
        window->setObjectName(QStringLiteral("stockWarningWindow"));
        window->setWindowTitle(QStringLiteral("股票预警"));
        if (!m_warningVC) {
            std::unique_ptr<QZStockEarlyWarningVC> made = m_modules.makeStockEarlyWarningVC();
            // Ownership leaves the unique pointer and passes to the controller through the parent
            // link, which deletes the page with it.
            m_warningVC = made.release();
            m_warningVC->setParent(this);
            // A save that fully succeeded, or Cancel, closes the window.
            QPointer<QDialog> held(window);
            // The page belongs to the controller, not to the dialog, so it can outlive the window.
            // The guarded pointer makes a late close request harmless in that case.
            m_warningVC->setCloseWindowBlock([held] {
                if (held)
                    held->close();
            });
            // "预警方式设置": the settings window on its reminders page.
            m_warningVC->setWarningTypeSettingBlock([this] {
                if (m_sideBarVc)
                    m_sideBarVc->clickSetter(QStringLiteral("QZWarningSettingVC"));
            });
        }
    }
    return m_stockWarningWindow;
}

// Both entry points below go through here before they pass on their request. The window is built
// only once, but showing it and setting its content are repeated on each call.
void QZMainWindowCtr::presentStockWarningWindow()
{
    QZShortcutKeyWC *host = stockWarningWindow();
    addChildWindow(host->window());
    host->showWindow();
    if (m_warningVC)
        host->setContentView(m_warningVC->view());
}

void QZMainWindowCtr::stockWarning(const QZStockItem &stock)
{
    presentStockWarningWindow();
    if (m_warningVC)
        m_warningVC->setStockWarningRequest(stock);
}

void QZMainWindowCtr::myWarningListRequest(const QVariant &object)
{
    presentStockWarningWindow();
    if (m_warningVC)
        m_warningVC->myWarningListRequest(object);
}

void QZMainWindowCtr::handleStockWaringShortKey()
{
    const std::optional<QZStockItem> stock = shortcutCurrentStock();
    if (!stock)
        return;
    qint64 market = 3;
    qint64 stockType = -1;
    CommonTools::judgeMarket(&market, &stockType, stock->dataType());
    // Industry and concept blocks get no alert dialog. When judgeMarket leaves the kind at -1, the
    // shortcut goes ahead.
    if (stockType == kNoticeIndustryBlock || stockType == kNoticeConceptBlock)
        return;
    stockWarning(*stock);
}
