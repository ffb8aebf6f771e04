/*
 * Sends the platform request for Level-2 quotes and sorts what comes back. A readable answer goes
 * to switchLv2ResultCallback, a refusal or missing answer to switchRefused, and an unreadable
 * answer straight to runFailed. Each of these paths ends in the success block or the failed block,
 * if one is set. The blocks are looked up when the outcome arrives, so they may still be replaced
 * after reqSwitchBMPToLv2.
 */
#include "session/member/QZBMPSwitchHandle.h"

#include "common/QZMainWindowHook.h"
#include "platform/QZNotificationCenter.h"
#include "protocol/Request.h"
#include "session/QZSessionLog.h"
#include "session/member/UserModel.h"

#include "ConnectionAndPushMessages.pb.h"
#include "PBEnvelope.pb.h"

void QZBMPSwitchHandle::postLev2Switch(bool canReadLv2)
{
    QZNotificationCenter::defaultCenter()->post(lev2SwitchNotification(), QVariant(),
                                                {{QStringLiteral("canReadLv2"), canReadLv2}});
}

QString QZBMPSwitchHandle::noticeForCode(qint32 code)
{
    switch (code) {
    case 30013:
        return QStringLiteral("岚舟行入金即免费送港股Level2行情");
    case 30014:
        return QStringLiteral("lv2请求过于频繁");
    case 30015:
        return QStringLiteral("因港交所要求，境外访问只支持BMP行情，入有lv2需求请联系客服");
    default:
        return QStringLiteral("切换Level2行情超时，请稍后重试。");
    }
}

QZBMPSwitchHandle::QZBMPSwitchHandle(QZSocketManager *sockets, QObject *parent)
    : QObject(parent), m_sockets(sockets)
{
}

QZBMPSwitchHandle::~QZBMPSwitchHandle() = default;

void QZBMPSwitchHandle::reqSwitchBMPToLv2()
{
    using Failure = qz::RequestFailure;
    qz::Request::Options options;
    options.sockets = m_sockets;
    options.onFailure = [this](const Failure &failure) {
        if (failure.kind == Failure::Kind::Unreadable) {
            // Code 0 without a readable answer: nothing to tell.
            runFailed();
            return;
        }
        // Unsent and unanswered requests read as a time-out.
        switchRefused(failure.kind == Failure::Kind::Refused ? failure.code : 0, failure.message);
    };
    qz::Request::send<Lv2SwitchResponse>(
        this, qz::Request::Connection::Platform, Lv2SwitchRequestMsgType, nullptr,
        [this](const Lv2SwitchResponse &answer) {
            switchLv2ResultCallback(QString::fromStdString(answer.success()));
        },
        std::move(options));
}

void QZBMPSwitchHandle::switchLv2ResultCallback(const QString &success)
{
    // Just the exact text "1" grants the right; "0" or an empty text runs the failed block without
    // an alert.
    if (success != QLatin1String("1")) {
        runFailed();
        return;
    }
    UserModel *user = UserModel::currentUser();
    // Read before the setter below, so a member who already held the right causes no second
    // broadcast. The success block runs either way.
    const bool old = user->canReadLv2();
    user->setCanReadLv2(true);
    if (!old)
        postLev2Switch(true);
    if (m_switchSuccessBlock)
        m_switchSuccessBlock();
}

void QZBMPSwitchHandle::switchRefused(qint32 code, const QString &responseMsg)
{
    runFailed();
    const QString notice = noticeForCode(code);
    // The three listed codes are explained by their own notices. Other codes, including the 0 used
    // for a time-out, share the general notice, so the message text is kept in the log.
    if (code != 30013 && code != 30014 && code != 30015)
        qCWarning(lcSession).noquote() << "lv2/switch" << responseMsg;
    QZMainWindowHook::showBMPAlertWindow(notice);
}

void QZBMPSwitchHandle::runFailed()
{
    if (m_switchFailedBlock)
        m_switchFailedBlock();
}
