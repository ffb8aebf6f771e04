#include "session/member/UserModel.h"

#include "common/CommonTools.h"
#include "common/QZPreferenceManager.h"
#include "platform/QZNotificationCenter.h"
#include "platform/QZScheduler.h"
#include "protocol/QZSocketManager.h"
#include "protocol/Request.h"
#include "session/QZSessionLog.h"
#include "session/config/QZClientConfig.h"
#include "session/http/QZNetworking.h"
#include "session/http/QZRequestManager.h"
#include "session/member/QZOptionalStocksManager.h"
#include "session/records/QZStockItem.h"

#include "MemberDataMessages.pb.h"
#include "PBEnvelope.pb.h"

#include <QCoreApplication>
#include <QVariantMap>

namespace {

// The configuration switch value that leaves the answer to the server's
// white list.
constexpr qint64 kUserModelAskTheServer = 2;

// The respCode of the answer's "ro".
QString userModelRespCode(const QVariant &answer)
{
    return QZKeyValueConversion::toText(
        answer.toMap().value(QStringLiteral("ro")).toMap().value(QStringLiteral("respCode")));
}

bool userModelAnswerIsOk(const QVariant &answer)
{
    return answer.typeId() == QMetaType::QVariantMap &&
           userModelRespCode(answer) == QZRequestManager::netWorkOKKey();
}

void userModelIgnoreFailure(const QZNetworkingError &)
{}

} // namespace

UserModel *UserModel::currentUser()
{
    static UserModel user;
    return &user;
}

UserModel::UserModel()
    : m_sid(QStringLiteral("")), m_memberId(QStringLiteral("")), m_phoneNum(QStringLiteral("")),
      m_email(QStringLiteral("")), m_userName(QStringLiteral("")), m_nickName(QStringLiteral("")),
      m_cardID(QStringLiteral("")),
      m_optionalStocksManager(std::make_unique<QZOptionalStocksManager>()),
      m_socketObserver(std::make_unique<QObject>())
{
    // The record may be made first on a worker thread; its manager and
    // observer answer socket notifications on the main thread.
    if (QCoreApplication *app = QCoreApplication::instance()) {
        m_optionalStocksManager->moveToThread(app->thread());
        m_socketObserver->moveToThread(app->thread());
    }
}

// The observer's registrations go with it.
UserModel::~UserModel() = default;

bool UserModel::hasLogin() const
{
    return !m_sid.isEmpty() && !m_isTimeOut;
}

void UserModel::setSid(const QString &sid)
{
    m_sid = sid;
    if (!sid.isEmpty())
        QZRequestManager::domainHandleWithSid(sid);
    else
        QZRequestManager::clearHTTPCookie();
}

void UserModel::refreshUserModel(const QVariant &member)
{
    const int type = member.metaType().id();
    if (type != QMetaType::QVariantMap && type != QMetaType::QVariantHash)
        return;
    const QVariantMap m = member.toMap();
    if (m.isEmpty())
        return;

    // Member-data key, property, and whether absent or null becomes "" (the
    // other text fields become null; flags read as off).
    struct Fill
    {
        const char *from;
        const char *to;
        bool orEmpty;
    };
    static constexpr Fill fills[] = {
        {"tid", "memberId", true},
        {"stockAccount", "stockAccount", false},
        {"qzNo", "qzNo", true},
        {"countryCode", "countryCode", false},
        {"name", "userName", true},
        {"nickName", "nickName", true},
        {"mobile", "phoneNum", true},
        {"email", "email", true},
        {"certNo", "cardID", true},
        {"status", "status", false},
        {"avatar", "avatarPath", true},
        {"usStockStatus", "usStockStatus", false},
        {"hkMarginStatus", "hkMarginStatus", false},
        {"usMarginStatus", "usMarginStatus", false},
        {"canReadHq", "canReadHq", false},
        {"canReadLv2", "canReadLv2", false},
        {"unreadMsgCount", "unreadMsgCount", false},
        {"pwdNotSet", "pwdNotSet", false},
    };
    for (const Fill &fill : fills) {
        const QVariant raw = m.value(QString::fromLatin1(fill.from));
        if (fill.orEmpty) {
            QString text = QZKeyValueConversion::toText(raw);
            if (text.isNull())
                text = QStringLiteral("");
            setValue(text, fill.to);
        } else {
            setValue(raw, fill.to);
        }
    }
    qCInfo(lcSession, "登录成功。。。QZNo.: %s",
           qUtf8Printable(QZKeyValueConversion::toText(m.value(QStringLiteral("qzNo")))));
}

const QZKeyValueTable<UserModel> &UserModel::keyValueTable()
{
    static const QZKeyValueTable<UserModel> table{
        qzKeyProperty<&UserModel::sid, &UserModel::setSid>("sid"),
        qzKeyField<&UserModel::m_token>("token"),
        qzKeyField<&UserModel::m_memberId>("memberId"),
        qzKeyField<&UserModel::m_qzNo>("qzNo"),
        qzKeyField<&UserModel::m_phoneNum>("phoneNum"),
        qzKeyField<&UserModel::m_email>("email"),
        qzKeyField<&UserModel::m_countryCode>("countryCode"),
        qzKeyField<&UserModel::m_userName>("userName"),
        qzKeyField<&UserModel::m_nickName>("nickName"),
        qzKeyField<&UserModel::m_cardID>("cardID"),
        qzKeyField<&UserModel::m_status>("status"),
        qzKeyField<&UserModel::m_usStockStatus>("usStockStatus"),
        qzKeyField<&UserModel::m_hkMarginStatus>("hkMarginStatus"),
        qzKeyField<&UserModel::m_usMarginStatus>("usMarginStatus"),
        qzKeyField<&UserModel::m_avatarPath>("avatarPath"),
        qzKeyField<&UserModel::m_unreadMsgCount>("unreadMsgCount"),
        qzKeyField<&UserModel::m_canReadHq>("canReadHq"),
        qzKeyField<&UserModel::m_canReadLv2>("canReadLv2"),
        qzKeyField<&UserModel::m_pwdNotSet>("pwdNotSet"),
        qzKeyField<&UserModel::m_stockAccount>("stockAccount"),
        qzKeyField<&UserModel::m_hasLoginStockAccount>("hasLoginStockAccount"),
        qzKeyField<&UserModel::m_tradeVerifyType>("tradeVerifyType"),
        qzKeyField<&UserModel::m_password>("password"),
        qzKeyField<&UserModel::m_imei>("imei"),
        qzKeyField<&UserModel::m_hkPermission>("hkPermission"),
        qzKeyField<&UserModel::m_ASharePermission>("ASharePermission"),
        qzKeyField<&UserModel::m_isTimeOut>("isTimeOut"),
    };
    return table;
}

// ---- Session exchanges -----------------------------------------------------------------

QZSocketManager *UserModel::socketManager() const
{
    return m_socketManager ? m_socketManager.data() : QZSocketManager::shareSocketManager();
}

void UserModel::setSocketManager(QZSocketManager *manager)
{
    m_socketManager = manager;
}

void UserModel::quitLogin()
{
    // The server hears of the end with the session's cookie, so the request
    // is made while the cookie is still in the store; nothing waits for it.
    _requestLoginOut();
    setSid(QStringLiteral(""));
    m_hasLoginStockAccount = false;
    m_whiteList = QZWhiteList();
    // The next member starts without this member's rights, password or
    // watchlist.
    m_canReadLv2 = false;
    m_ASharePermission = false;
    m_hkPermission = QString();
    m_tradeVerifyType = QString();
    m_password = QStringLiteral("");
    if (m_optionalStocksManager)
        m_optionalStocksManager->clearOptional();
    // The member's identifiers still name the account here.
    QZPreferenceManager::sharePreferManager()->saveTechPreferInfo();
}

void UserModel::queryAStockWhiteList()
{
    if (QZClientConfig::shareClientConfig()->pcAshareHqSwitch() != kUserModelAskTheServer)
        return;
    MemberIsInWhiteListBatchRequest request;
    request.add_biztypes(kBizTypeAStock);
    setupNetworkHandle(request, QStringLiteral("aStockWhiteList"));
}

void UserModel::queryStockPickerWhiteList()
{
    if (QZClientConfig::shareClientConfig()->pcStockPickerSwitch() != kUserModelAskTheServer)
        return;
    MemberIsInWhiteListBatchRequest request;
    request.add_biztypes(kBizTypeStockPicker);
    setupNetworkHandle(request, QStringLiteral("stockPickerWhiteList"));
}

void UserModel::setupNetworkHandle(const MemberIsInWhiteListBatchRequest &request,
                                   const QString &channel)
{
    // The observer lives on the main thread, where the answers arrive.
    qz::Request::send<MemberIsInWhiteListBatchResponse>(
        m_socketObserver.get(), qz::Request::Connection::Platform,
        MemberIsInWhiteListBatchRequestMsgType, &request,
        [this](const MemberIsInWhiteListBatchResponse &answer) { _whiteListCallback(answer); },
        {.onFailure =
             [](const qz::RequestFailure &failure) {
                 if (failure.kind == qz::RequestFailure::Kind::Refused)
                     qCWarning(lcSession, "查询白名单失败：%d - %s", int(failure.code),
                               qUtf8Printable(failure.message));
             },
         .channel = channel,
         .identifierOwner = this,
         .sockets = socketManager()});
}

void UserModel::_whiteListCallback(const MemberIsInWhiteListBatchResponse &answer)
{
    for (const BizAccessVo &access : answer.result()) {
        const std::string &type = access.biztype();
        const bool inWhiteList = access.inwhitelist() != 0;
        if (type == kBizTypeCommunity) {
            m_whiteList.setSupportCommunity(inWhiteList);
        } else if (type == kBizTypeAStock) {
            const bool before = m_whiteList.supportAStock();
            m_whiteList.setSupportAStock(inWhiteList);
            if (before != inWhiteList)
                aStockRightChanged();
        } else if (type == kBizTypeStockPicker) {
            const bool before = m_whiteList.supportStockpicker();
            m_whiteList.setSupportStockpicker(inWhiteList);
            if (inWhiteList && before != inWhiteList)
                QZNotificationCenter::defaultCenter()->post(
                    QLatin1String(kWhiteListQueryStockPicerNotification));
        }
    }
}

void UserModel::aStockRightChanged()
{
    m_optionalStocksManager->noticeHqPeremissionChanged();
    QZNotificationCenter::defaultCenter()->post(QLatin1String(kWhiteListQueryAStockNotification));
}

void UserModel::postForModel(const QString &host, const char *path, const QVariant &parameters,
                             std::function<void(const QVariant &)> handler,
                             std::function<void()> failed)
{
    // The answer is dropped when the model is gone; failures change nothing
    // but what the failed block does.
    const QPointer<QObject> alive(m_socketObserver.get());
    QZNetworking::FailBlock fail = userModelIgnoreFailure;
    if (failed)
        fail = [alive, failed = std::move(failed)](const QZNetworkingError &) {
            if (alive)
                failed();
        };
    QZNetworking::sharedRequest()->getDataWithHost(
        host, QLatin1String(path), parameters,
        [alive, handler = std::move(handler)](const QVariant &answer) {
            if (alive)
                handler(answer);
        },
        std::move(fail));
}

void UserModel::queryHqPermission()
{
    postForModel(QZRequestManager::memberAPIHost(), kHqPermissionPath, QStringLiteral(""),
                 [this](const QVariant &answer) {
                     if (!userModelAnswerIsOk(answer))
                         return;
                     const QVariantMap map = answer.toMap();
                     const bool before = m_whiteList.supportAStock();
                     m_hkPermission = QZKeyValueConversion::toText(
                         map.value(QStringLiteral("HKPermission")));
                     const QVariant aShare = map.value(QStringLiteral("ASharePermission"));
                     m_ASharePermission = aShare.typeId() == QMetaType::QString &&
                                          aShare.toString() == QLatin1String("YES");
                     if (m_whiteList.supportAStock() != before)
                         aStockRightChanged();
                 });
}

void UserModel::refreshUserModel()
{
    _requestRefreshUserModel();
}

void UserModel::_requestRefreshUserModel()
{
    postForModel(QZRequestManager::memberAPIHost(), kFullInfoPath, QVariant(),
                 [this](const QVariant &answer) { requestUserInfoRequest(answer); });
}

void UserModel::requestUserInfoRequest(const QVariant &responseObject)
{
    if (!userModelAnswerIsOk(responseObject))
        return;
    refreshUserModel(responseObject.toMap().value(QStringLiteral("member")));
}

void UserModel::_hkLevel2InCount()
{
    // The report needs no answer.
    postForModel(QZRequestManager::quoteHTTPHost(), kLevel2InPath,
                 QVariantMap{{QStringLiteral("m_id"), m_memberId}}, [](const QVariant &) {});
}

void UserModel::_requestLoginOut()
{
    // Counted out and back in, answered or failed, so that a quit can wait
    // for it.
    ++m_logoutsOut;
    const auto settled = [this] {
        if (--m_logoutsOut == 0 && m_logoutsSettled)
            m_logoutsSettled();
    };
    postForModel(
        QZRequestManager::memberAPIHost(), kLogoutPath, QVariant(),
        [this, settled](const QVariant &answer) {
            settled();
            parseLoginOut(answer);
        },
        settled);
}

bool UserModel::waitForLogoutAnswer(int timeoutMs)
{
    if (m_logoutsOut == 0)
        return true;
    QZScheduler::waitUntilSettled(m_logoutsSettled, timeoutMs);
    return m_logoutsOut == 0;
}

void UserModel::parseLoginOut(const QVariant &)
{}
