#pragma once

#include "common/QZKeyValueRecord.h"
#include "session/member/QZWhiteList.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariant>

#include <functional>
#include <memory>

class QZOptionalStocksManager;
class QZSocketManager;
class MemberIsInWhiteListBatchRequest;
class MemberIsInWhiteListBatchResponse;
namespace google::protobuf {
class Message;
}

// The member who is signed in. The program keeps one, currentUser(); the
// connections and the HTTP client read its session id for every request.
// Every property can also be read and set by its name (QZKeyValueRecord).
class UserModel : public QZKeyValueRecord<UserModel>
{
public:
    // Made on first use, also when several threads ask at once; lives for the
    // whole run.
    static UserModel *currentUser();

    // Empty texts, no session, every flag off. Only currentUser() is used by
    // the program; tests make their own.
    UserModel();
    ~UserModel();
    UserModel(const UserModel &) = delete;
    UserModel &operator=(const UserModel &) = delete;

    // Posted on the default centre, without object, when the A-share quote
    // right may have changed, and when the stock-picker white list lets the
    // member in.
    static constexpr const char *kWhiteListQueryAStockNotification =
        "KQZWhiteListQueryAStockNotification";
    static constexpr const char *kWhiteListQueryStockPicerNotification =
        "KQZWhiteListQueryStockPicerNotification";
    // Posted on the default centre, without object, first thing at a sign-out
    // or quit, while the connections still carry what screens send.
    static constexpr const char *kWillExitNotification = "KQZAccountWillExitAcccountNotification";
    // Request 131 on the platform connection, and its business types.
    static constexpr const char *kBizTypeCommunity = "5";
    static constexpr const char *kBizTypeAStock = "13";
    static constexpr const char *kBizTypeStockPicker = "17";
    // Member API and quote HTTP paths.
    static constexpr const char *kLogoutPath = "/passport/logout";
    static constexpr const char *kFullInfoPath = "/member/fullInfo";
    static constexpr const char *kHqPermissionPath = "/hqPermission/query";
    static constexpr const char *kLevel2InPath = "/hq/level2In";

    // A session id is held and the session has not timed out.
    bool hasLogin() const;

    // Fills the member fields from the "member" object of the sign-in answer.
    // Anything but a non-empty dictionary changes nothing.
    void refreshUserModel(const QVariant &member);

    static const QZKeyValueTable<UserModel> &keyValueTable();

    // ---- Session exchanges (main thread) ------------------------------------------
    // Ends the member session: the cookies, the trading-account unlock, the
    // white list, the member's rights and remembered password and the cached
    // flat watchlist go; the indicator parameters are saved for the account;
    // the server is told. The other member fields stay until the next sign-in.
    void quitLogin();
    // White-list queries over the platform connection, sent only while the
    // configuration's switch asks the server (2).
    void queryAStockWhiteList();
    void queryStockPickerWhiteList();
    // Sends request 131 under this model's identifier on the channel (a
    // newer query of the same kind supersedes the older one).
    void setupNetworkHandle(const MemberIsInWhiteListBatchRequest &request, const QString &channel);
    // The answer to one of this model's requests 131 with code 0: applies
    // the flags and posts what changed.
    void _whiteListCallback(const MemberIsInWhiteListBatchResponse &answer);
    // The member's market rights over HTTP.
    void queryHqPermission();
    // Re-reads the member data from the member service.
    void refreshUserModel();
    void _requestRefreshUserModel();
    void requestUserInfoRequest(const QVariant &responseObject);
    // Reports a Level-2 entry over HTTP.
    void _hkLevel2InCount();
    // Tells the member service that the session ends; its answer is ignored.
    void _requestLoginOut();
    void parseLoginOut(const QVariant &responseObject);
    // Logouts sent whose answer or failure has not come back.
    int logoutsAwaitingAnswer() const { return m_logoutsOut; }
    // At the program's quit, when no later event would carry a logout out:
    // runs the loop, user input aside, until every logout sent has its answer
    // or failure, at most timeoutMs. True when none is left out.
    bool waitForLogoutAnswer(int timeoutMs);

    // The connections the white-list queries leave on; the program's own
    // unless set (tests use their own).
    QZSocketManager *socketManager() const;
    void setSocketManager(QZSocketManager *manager);

    // ---- Session ----------------------------------------------------------------
    const QString &sid() const { return m_sid; }
    void setSid(const QString &sid);
    const QString &token() const { return m_token; }
    void setToken(const QString &token) { m_token = token; }
    bool isTimeOut() const { return m_isTimeOut; }
    void setIsTimeOut(bool isTimeOut) { m_isTimeOut = isTimeOut; }
    // The remembered password in its AES form, or "".
    const QString &password() const { return m_password; }
    void setPassword(const QString &password) { m_password = password; }
    const QString &imei() const { return m_imei; }
    void setImei(const QString &imei) { m_imei = imei; }

    // ---- Member data --------------------------------------------------------------
    const QString &memberId() const { return m_memberId; }
    void setMemberId(const QString &memberId) { m_memberId = memberId; }
    const QString &qzNo() const { return m_qzNo; }
    void setQzNo(const QString &qzNo) { m_qzNo = qzNo; }
    const QString &phoneNum() const { return m_phoneNum; }
    void setPhoneNum(const QString &phoneNum) { m_phoneNum = phoneNum; }
    const QString &email() const { return m_email; }
    void setEmail(const QString &email) { m_email = email; }
    const QString &countryCode() const { return m_countryCode; }
    void setCountryCode(const QString &countryCode) { m_countryCode = countryCode; }
    const QString &userName() const { return m_userName; }
    void setUserName(const QString &userName) { m_userName = userName; }
    const QString &nickName() const { return m_nickName; }
    void setNickName(const QString &nickName) { m_nickName = nickName; }
    const QString &cardID() const { return m_cardID; }
    void setCardID(const QString &cardID) { m_cardID = cardID; }
    const QString &avatarPath() const { return m_avatarPath; }
    void setAvatarPath(const QString &avatarPath) { m_avatarPath = avatarPath; }
    const QString &unreadMsgCount() const { return m_unreadMsgCount; }
    void setUnreadMsgCount(const QString &unreadMsgCount) { m_unreadMsgCount = unreadMsgCount; }
    bool pwdNotSet() const { return m_pwdNotSet; }
    void setPwdNotSet(bool pwdNotSet) { m_pwdNotSet = pwdNotSet; }

    // ---- Trading account ------------------------------------------------------------
    // "6": the member has opened a securities account.
    const QString &status() const { return m_status; }
    void setStatus(const QString &status) { m_status = status; }
    // "2": US trading is open.
    const QString &usStockStatus() const { return m_usStockStatus; }
    void setUsStockStatus(const QString &usStockStatus) { m_usStockStatus = usStockStatus; }
    // "1": a margin account.
    const QString &hkMarginStatus() const { return m_hkMarginStatus; }
    void setHkMarginStatus(const QString &hkMarginStatus) { m_hkMarginStatus = hkMarginStatus; }
    const QString &usMarginStatus() const { return m_usMarginStatus; }
    void setUsMarginStatus(const QString &usMarginStatus) { m_usMarginStatus = usMarginStatus; }
    const QString &stockAccount() const { return m_stockAccount; }
    void setStockAccount(const QString &stockAccount) { m_stockAccount = stockAccount; }
    bool hasLoginStockAccount() const { return m_hasLoginStockAccount; }
    void setHasLoginStockAccount(bool hasLoginStockAccount)
    {
        m_hasLoginStockAccount = hasLoginStockAccount;
    }
    const QString &tradeVerifyType() const { return m_tradeVerifyType; }
    void setTradeVerifyType(const QString &tradeVerifyType) { m_tradeVerifyType = tradeVerifyType; }

    // ---- Market-data rights ---------------------------------------------------------
    bool canReadHq() const { return m_canReadHq; }
    void setCanReadHq(bool canReadHq) { m_canReadHq = canReadHq; }
    // The Level-2 right of every quote screen.
    bool canReadLv2() const { return m_canReadLv2; }
    void setCanReadLv2(bool canReadLv2) { m_canReadLv2 = canReadLv2; }
    const QString &hkPermission() const { return m_hkPermission; }
    void setHkPermission(const QString &hkPermission) { m_hkPermission = hkPermission; }
    bool ASharePermission() const { return m_ASharePermission; }
    void setASharePermission(bool ASharePermission) { m_ASharePermission = ASharePermission; }

    // ---- White list and watchlist ------------------------------------------------
    QZWhiteList &whiteList() { return m_whiteList; }
    const QZWhiteList &whiteList() const { return m_whiteList; }
    void setWhiteList(const QZWhiteList &whiteList) { m_whiteList = whiteList; }
    // Made with the record and kept for its whole life.
    QZOptionalStocksManager *optionalStocksManager() const { return m_optionalStocksManager.get(); }

private:
    // Tells the watchlist manager and posts the A-share notification.
    void aStockRightChanged();
    // A POST to the member services whose answer reaches the handler, and
    // whose failure the failed block, only while the model lives.
    void postForModel(const QString &host, const char *path, const QVariant &parameters,
                      std::function<void(const QVariant &)> handler,
                      std::function<void()> failed = {});

    QString m_sid;
    QString m_token;
    QString m_memberId;
    QString m_qzNo;
    QString m_phoneNum;
    QString m_email;
    QString m_countryCode;
    QString m_userName;
    QString m_nickName;
    QString m_cardID;
    QString m_status;
    QString m_usStockStatus;
    QString m_hkMarginStatus;
    QString m_usMarginStatus;
    QString m_avatarPath;
    QString m_unreadMsgCount;
    bool m_canReadHq = false;
    bool m_canReadLv2 = false;
    bool m_pwdNotSet = false;
    QString m_stockAccount;
    bool m_hasLoginStockAccount = false;
    QString m_tradeVerifyType;
    QString m_password;
    QString m_imei;
    QString m_hkPermission;
    bool m_ASharePermission = false;
    bool m_isTimeOut = false;
    QZWhiteList m_whiteList;
    std::unique_ptr<QZOptionalStocksManager> m_optionalStocksManager;
    // Registers on the socket notification centre for the model, and tells
    // whether the model is still there when an HTTP answer comes back.
    std::unique_ptr<QObject> m_socketObserver;
    QPointer<QZSocketManager> m_socketManager;
    int m_logoutsOut = 0;
    // Ends waitForLogoutAnswer's loop; set only while it waits.
    std::function<void()> m_logoutsSettled;
};
