/*
 * Turns each connection's initialisation answer into the manager's flag for that connection, and
 * does the costlier follow-up work on the first success alone. addNecessaryNotify does the wiring:
 * answers reach the three DidInitSuccess methods as code text, and a disconnect sets that
 * connection's counter back to 0. A counter is tested before it is raised, so 0 means "first
 * success since the last drop". The quote queries need setReferenceServices to have been called
 * before the answer comes.
 */
#include "shell/QZSocketInitHandler.h"

#include "common/CommonTools.h"
#include "platform/QZNotificationCenter.h"
#include "protocol/QZSocketManager.h"
#include "protocol/QZSocketNotificationNames.h"
#include "protocol/QZSocketNotifyCenter.h"
#include "protocol/Request.h"
#include "protocol/wire/QZSocketPayloads.h"
#include "session/config/QZClientConfig.h"
#include "session/config/QZReferenceData.h"
#include "session/config/QZTimestamper.h"
#include "session/member/UserModel.h"

#include "PBEnvelope.pb.h"

#include <QVariantMap>

// The manager is held in a QPointer and can vanish during the run, which is why each answer method
// tests it first.
QZSocketInitHandler::QZSocketInitHandler(QZSocketManager *manager, QObject *parent)
    : QObject(parent), m_manager(manager ? manager : QZSocketManager::shareSocketManager())
{
}

QZSocketInitHandler::~QZSocketInitHandler()
{
    // The observers below capture this, so they must not outlive it.
    QZSocketNotifyCenter::defaultCenter()->removeObserver(this);
}

// The constructor does not call this; until somebody does, no answer or disconnect reaches the
// object.
void QZSocketInitHandler::addNecessaryNotify()
{
    using Names = QZSocketNotificationNames;
    QZSocketNotifyCenter *center = QZSocketNotifyCenter::defaultCenter();
    // On a mere connect there is nothing to do here: the work waits for the initialisation answer.
    const auto nothing = [](const QZNotification &) {};
    center->addObserver(this, nothing, Names::ptConnected());
    center->addObserver(this, nothing, Names::hqConnected());
    center->addObserver(this, nothing, Names::hqPushConnected());
    center->addObserver(
        this, [this](const QZNotification &) { m_ptiInitCount = 0; }, Names::ptDisconnected());
    center->addObserver(
        this, [this](const QZNotification &) { m_hqiInitCount = 0; }, Names::hqDisconnected());
    center->addObserver(
        this, [this](const QZNotification &) { m_hqPushInitCount = 0; },
        Names::hqPushDisconnected());
    using Connection = qz::Request::Connection;
    const auto code = [](const PBResponse &answer) { return QString::number(answer.responsecode()); };
    qz::Request::observeAnswers(this, Connection::Platform, SocketInitRequestMsgType,
                                [this, code](const PBResponse &a) { ptSocketDidInitSuccess(code(a)); });
    qz::Request::observeAnswers(this, Connection::Quote, SocketInitRequestMsgType,
                                [this, code](const PBResponse &a) { hqDidInitSuccess(code(a)); });
    qz::Request::observeAnswers(this, Connection::QuotePush, SocketInitRequestMsgType,
                                [this, code](const PBResponse &a) { hqPushDidInitSuccess(code(a)); });
}

QString QZSocketInitHandler::parseSocketInitRespCode(const QZNotification &notification)
{
    const QVariant &object = notification.object;
    if (const auto response = QZSocketPayloads::response(object))
        return QString::number(response->responsecode());
    // For {"head": {"responseCode": 0}} the result is "0". A missing "head" reads as an empty map,
    // so the code is invalid and the text null.
    const int type = object.metaType().id();
    if (type == QMetaType::QVariantMap || type == QMetaType::QVariantHash) {
        const QVariant code =
            object.toMap().value(QStringLiteral("head")).toMap().value(QStringLiteral("responseCode"));
        return code.isValid() ? code.toString() : QString();
    }
    return QString();
}

void QZSocketInitHandler::ptSocketDidInitSuccess(const QString &code)
{
    if (!m_manager)
        return;
    // The comparison is with text, so a null or empty code counts as a failure too.
    if (code != QLatin1String("0")) {
        m_manager->setPtInited(false);
        return;
    }
    m_manager->setPtInited(true);
    // Two successes in a row take the count from 0 to 1 to 2, and the block runs for the first
    // alone. After a disconnect the count is 0 and the next success runs it again.
    if (m_ptiInitCount < 1) {
        // Each is sent only when the configuration leaves it to the server.
        UserModel *user = UserModel::currentUser();
        user->queryStockPickerWhiteList();
        user->queryAStockWhiteList();
        m_manager->resubScribedAllPtPush(CommonTools::generalRequestID(this));
    }
    ++m_ptiInitCount;
}

void QZSocketInitHandler::hqDidInitSuccess(const QString &code)
{
    if (!m_manager)
        return;
    if (code != QLatin1String("0")) {
        m_manager->setHqInited(false);
        return;
    }
    m_manager->setHqInited(true);
    // Stands outside the count, so a repeated success without a drop refreshes the broker lists as
    // well.
    if (m_referenceData)
        m_referenceData->requestGetDealBrokers();
    if (m_hqiInitCount < 1) {
        cycleQueryInfo();
        // Local push 1: quotes can be asked for again.
        QZNotificationCenter::defaultCenter()->post(
            QZSocketNotificationNames::push(ToQueryBasicMsgType));
    }
    ++m_hqiInitCount;
}

void QZSocketInitHandler::setReferenceServices(QZClientConfig *config,
                                               QZReferenceData *referenceData)
{
    m_config = config;
    m_referenceData = referenceData;
}

void QZSocketInitHandler::cycleQueryInfo()
{
    // The two services are independent: without a configuration the trading days are skipped, yet
    // the lists below are still asked for.
    if (m_config && m_config->timestamper())
        m_config->timestamper()->queryTradingDay();
    if (!m_referenceData)
        return;
    m_referenceData->queryBlockInfoList();
    m_referenceData->pbQueryWarrantPublisher();
    m_referenceData->requestGetQueryPreIpoList();
    m_referenceData->requestGetDealBrokers();
}

void QZSocketInitHandler::hqPushDidInitSuccess(const QString &code)
{
    if (!m_manager)
        return;
    // Another code leaves the flag as it was.
    if (code != QLatin1String("0"))
        return;
    m_manager->setHqPushInited(true);
    // A failed answer has returned above without raising the count, so the first success after it
    // still replays the subscriptions.
    if (m_hqPushInitCount < 1)
        m_manager->resubScribedAllHQPush(CommonTools::generalRequestID(this));
    ++m_hqPushInitCount;
}
