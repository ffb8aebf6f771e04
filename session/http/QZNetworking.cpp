#include "session/http/QZNetworking.h"

#include "common/CommonTools.h"
#include "common/QZAppSettings.h"
#include "common/QZFoundationExtensions.h"
#include "common/QZKeyValueConversion.h"
#include "platform/QZClock.h"
#include "platform/QZNotificationCenter.h"
#include "platform/QZTimeoutScale.h"
#include "protocol/QZSocketNotificationNames.h"
#include "session/QZSessionLog.h"
#include "session/http/QZHTTPCookieStorage.h"
#include "session/http/QZRequestManager.h"
#include "session/member/UserModel.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QStringList>
#include <QUrl>

#include <algorithm>
#include <utility>

struct QZNetworking::Task
{
    bool isPost = false;
    QString urlText;
    // The member's session the request went out with.
    QString sid;
    SuccessBlock success;
    FailBlock fail;
    bool cancelledByClient = false;
    bool suspended = false;
};

struct QZNetworking::Outcome
{
    bool ok = false;
    QVariant answer;
    QZNetworkingError error;
};

struct QZNetworking::Parked
{
    std::shared_ptr<Task> task;
    Outcome outcome;
};

namespace {

bool qzNetworkingIsNone(const QVariant &parameters)
{
    return !parameters.isValid() || parameters.isNull();
}

// The request's URL without its query, for texts that may be logged.
QString qzNetworkingSafeDescription(const QNetworkReply *reply)
{
    const QUrl url = reply->url();
    const QString bare = url.adjusted(QUrl::RemoveQuery | QUrl::RemoveUserInfo).toString();
    QString text = reply->errorString();
    for (const QString &form :
         {url.toString(QUrl::FullyEncoded), url.toString(), url.toDisplayString()}) {
        if (!form.isEmpty())
            text.replace(form, bare);
    }
    return text;
}

QZNetworking *g_qzSharedNetworking = nullptr;

// Runs first thing when the application object goes. Left to the exit, the
// manager's network thread would go on connecting and reading while the exit
// handlers destroy what it uses, and crash the exit.
void qzNetworkingDestroyShared()
{
    delete std::exchange(g_qzSharedNetworking, nullptr);
}

} // namespace

QZNetworking *QZNetworking::sharedRequest()
{
    if (!g_qzSharedNetworking) {
        g_qzSharedNetworking = new QZNetworking;
        qAddPostRoutine(qzNetworkingDestroyShared);
    }
    return g_qzSharedNetworking;
}

QZNetworking::QZNetworking(QObject *parent)
    : QObject(parent), m_manager(new QNetworkAccessManager(this))
{
    QZRequestManager *settings = QZRequestManager::shareManager();
    QZHTTPCookieStorage *cookies = settings->cookieStorage();
    m_manager->setCookieJar(cookies);
    // The manager adopts the jar; every client shares it, so it goes back.
    cookies->setParent(settings);
    m_enableDebugSwitch = settings->enableDebugSwitch();
}

QZNetworking::~QZNetworking()
{
    // Blocks must not run into a client that is going away.
    stopRequest();
}

QNetworkRequest QZNetworking::makeRequest(const QUrl &url) const
{
    const QZRequestManager *settings = QZRequestManager::shareManager();
    QNetworkRequest request(url);
    request.setRawHeader("User-Agent", settings->userAgent().toUtf8());
    request.setRawHeader("version", settings->version().toUtf8());
    request.setRawHeader("Content-Encoding", "gzip");
    request.setTransferTimeout(
        int(QZTimeoutScale::scaled(qint64(settings->timeoutInterval() * 1000.0))));
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute,
                         QNetworkRequest::PreferNetwork);
    return request;
}

// ---- Signed fields ------------------------------------------------------------------

QString QZNetworking::_sortUrlParams(const QString &text)
{
    QStringList pieces = text.split(QLatin1Char('&'));
    std::sort(pieces.begin(), pieces.end(), [](const QString &a, const QString &b) {
        return QString::localeAwareCompare(a, b) < 0;
    });
    return pieces.join(QLatin1Char('&'));
}

QVariantMap QZNetworking::_sortAndaddClientMustParamsEx(const QVariant &parameters)
{
    QString business;
    const int type = parameters.typeId();
    if (type == QMetaType::QString)
        business = parameters.toString();
    else if (type == QMetaType::QVariantMap || type == QMetaType::QVariantHash)
        business = QZFoundationExtensions::toFormatJson(parameters);

    const QString sid = UserModel::currentUser()->sid();
    const qint64 timestamp = qint64(QZClock::shared()->currentTimeInterval() * 1000.0);
    const auto member = [](const char *key, const QString &value) -> QString {
        return QLatin1Char('"') + QLatin1String(key) + QStringLiteral("\":\"") + value +
               QLatin1Char('"');
    };
    const QString baseText =
        QStringList{
            member("sid", sid),
            member("version", QCoreApplication::applicationVersion()),
            member("clientType", QStringLiteral("8")),
            member("agentID", QStringLiteral("600004")),
            member("imei", CommonTools::imeiString()),
            member("appType", QStringLiteral("1")),
            member("timestamp", QString::number(timestamp)),
        }
            .join(QLatin1Char(','));

    const QString base = QLatin1Char('{') + _sortUrlParams(baseText) + QLatin1Char('}');
    const QString buzz = QLatin1Char('{') + _sortUrlParams(business) + QLatin1Char('}');
    const QString signingText = QStringLiteral("base=") + base + QStringLiteral("&buzz=") + buzz +
                                QStringLiteral("&format=json");
    const QString sign = QZFoundationExtensions::SHA1(
        signingText, QZAppSettings::value(QStringLiteral("keys/httpSignKey")));
    m_paramStr = signingText + QStringLiteral("&sign=") + sign;
    return QVariantMap{{QStringLiteral("base"), base},
                       {QStringLiteral("buzz"), buzz},
                       {QStringLiteral("format"), QStringLiteral("json")},
                       {QStringLiteral("sign"), sign}};
}

QByteArray QZNetworking::formURLEncoded(const QVariantMap &fields)
{
    QByteArray encoded;
    for (auto it = fields.constBegin(); it != fields.constEnd(); ++it) {
        if (!encoded.isEmpty())
            encoded += '&';
        encoded += QUrl::toPercentEncoding(it.key());
        encoded += '=';
        encoded += QUrl::toPercentEncoding(QZKeyValueConversion::toText(it.value()));
    }
    return encoded;
}

QVariant QZNetworking::objectByRemovingKeysWithNullValues(const QJsonValue &value)
{
    switch (value.type()) {
    case QJsonValue::Object: {
        const QJsonObject object = value.toObject();
        QVariantMap map;
        for (auto it = object.constBegin(); it != object.constEnd(); ++it) {
            if (!it.value().isNull() && !it.value().isUndefined())
                map.insert(it.key(), objectByRemovingKeysWithNullValues(it.value()));
        }
        return map;
    }
    case QJsonValue::Array: {
        QVariantList list;
        for (const QJsonValue &item : value.toArray())
            list.append(objectByRemovingKeysWithNullValues(item));
        return list;
    }
    default:
        return value.toVariant();
    }
}

// ---- Requests -----------------------------------------------------------------------

void QZNetworking::getDataWithHost(const QString &host, const QString &subURL,
                                   const QVariant &parameters, SuccessBlock success, FailBlock fail)
{
    if (qzNetworkingIsNone(parameters)) {
        startTask(host + subURL, true, QByteArray(), std::move(success), std::move(fail));
        return;
    }
    const QVariantMap fields = _sortAndaddClientMustParamsEx(parameters);
    startTask(host + subURL + QLatin1Char('?'), true, formURLEncoded(fields), std::move(success),
              std::move(fail));
}

void QZNetworking::getDataWithHost(const QString &host, const QString &subURL,
                                   const QVariant &parameters, bool judgeRequest,
                                   SuccessBlock success, FailBlock fail)
{
    getDataWithHost(
        host, subURL, parameters,
        [judgeRequest, success = std::move(success)](const QVariant &answer) {
            if (!answer.isValid() || answer.isNull())
                return;
            if (judgeRequest) {
                const QVariantMap map = answer.toMap();
                const QString code = QZKeyValueConversion::toText(
                    map.value(QStringLiteral("ro")).toMap().value(QStringLiteral("respCode")));
                if (answer.typeId() != QMetaType::QVariantMap || map.isEmpty() ||
                    code != QZRequestManager::netWorkOKKey())
                    return;
            }
            if (success)
                success(answer);
        },
        std::move(fail));
}

void QZNetworking::reqDataInGet(const QString &host, const QString &subURL,
                                const QVariant &parameters, bool needBaseParam,
                                SuccessBlock success, FailBlock fail)
{
    QByteArray query;
    if (needBaseParam)
        query = formURLEncoded(_sortAndaddClientMustParamsEx(parameters));
    else if (!qzNetworkingIsNone(parameters))
        query = formURLEncoded(parameters.toMap());
    QString urlText = host + subURL;
    if (!query.isEmpty())
        urlText += QLatin1Char('?') + QString::fromLatin1(query);
    startTask(urlText, false, QByteArray(), std::move(success), std::move(fail));
}

void QZNetworking::startTask(const QString &urlText, bool isPost, const QByteArray &body,
                             SuccessBlock success, FailBlock fail)
{
    const QUrl url(urlText);
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || (scheme != QLatin1String("http") && scheme != QLatin1String("https")) ||
        url.host().isEmpty()) {
        const QZNetworkingError error(QZNetworkingError::InvalidRequest, 0, 0,
                                      QStringLiteral("not an http or https address: ") +
                                          url.adjusted(QUrl::RemoveQuery).toString());
        if (isPost)
            qCWarning(lcSession, "downLoad error:%s", qUtf8Printable(error.localizedDescription()));
        // Like an answer, the fail block comes later, never inside the call.
        QMetaObject::invokeMethod(
            this,
            [fail = std::move(fail), error] {
                if (fail)
                    fail(error);
            },
            Qt::QueuedConnection);
        return;
    }

    QNetworkRequest request = makeRequest(url);
    QNetworkReply *reply = nullptr;
    if (isPost) {
        request.setHeader(QNetworkRequest::ContentTypeHeader,
                          QByteArrayLiteral("application/x-www-form-urlencoded"));
        reply = m_manager->post(request, body);
    } else {
        reply = m_manager->get(request);
    }
    auto task = std::make_shared<Task>();
    task->isPost = isPost;
    task->urlText = urlText;
    task->sid = UserModel::currentUser()->sid();
    task->success = std::move(success);
    task->fail = std::move(fail);
    m_tasks.insert(reply, task);
    connect(reply, &QNetworkReply::finished, this, [this, reply] { replyFinished(reply); });
}

QZNetworking::Outcome QZNetworking::readOutcome(QNetworkReply *reply, const Task &task) const
{
    Outcome outcome;
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    const QNetworkReply::NetworkError networkError = reply->error();
    const auto fail = [&](QZNetworkingError::Kind kind, const QString &description) {
        outcome.error = QZNetworkingError(kind, int(networkError), status, description);
        return outcome;
    };

    if (networkError == QNetworkReply::OperationCanceledError)
        return fail(
            task.cancelledByClient ? QZNetworkingError::Cancelled : QZNetworkingError::TimedOut,
            task.cancelledByClient ? QStringLiteral("cancelled") : QStringLiteral("timed out"));
    if (networkError == QNetworkReply::TimeoutError)
        return fail(QZNetworkingError::TimedOut, qzNetworkingSafeDescription(reply));
    if (status != 0 && (status < 200 || status > 299))
        return fail(QZNetworkingError::HttpStatus, QStringLiteral("HTTP status %1: ").arg(status) +
                                                       qzNetworkingSafeDescription(reply));
    if (networkError != QNetworkReply::NoError)
        return fail(QZNetworkingError::Transport, qzNetworkingSafeDescription(reply));

    const QByteArray body = reply->readAll();
    if (body.trimmed().isEmpty()) {
        outcome.ok = true;
        return outcome;
    }
    const QString mime = reply->header(QNetworkRequest::ContentTypeHeader)
                             .toString()
                             .section(QLatin1Char(';'), 0, 0)
                             .trimmed()
                             .toLower();
    const QSet<QString> &accepted = QZRequestManager::shareManager()->contentTypes();
    const bool acceptable =
        std::any_of(accepted.cbegin(), accepted.cend(), [&mime](const QString &t) {
            return t.compare(mime, Qt::CaseInsensitive) == 0;
        });
    if (!acceptable)
        return fail(QZNetworkingError::UnacceptableContentType,
                    QStringLiteral("unacceptable content type \"%1\"").arg(mime));

    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(body, &parseError);
    if (parseError.error != QJsonParseError::NoError)
        return fail(QZNetworkingError::Decoding,
                    QStringLiteral("answer is not JSON: ") + parseError.errorString());
    outcome.ok = true;
    outcome.answer = document.isObject() ? objectByRemovingKeysWithNullValues(document.object())
                                         : objectByRemovingKeysWithNullValues(document.array());
    return outcome;
}

void QZNetworking::replyFinished(QNetworkReply *reply)
{
    const std::shared_ptr<Task> task = m_tasks.take(reply);
    reply->deleteLater();
    if (!task)
        return;
    const Outcome outcome = readOutcome(reply, *task);
    if (task->suspended && !task->cancelledByClient) {
        m_parked.append(std::make_shared<Parked>(Parked{task, outcome}));
        return;
    }
    deliver(task, outcome);
}

void QZNetworking::deliver(const std::shared_ptr<Task> &task, const Outcome &outcome)
{
    if (!outcome.ok) {
        if (task->isPost)
            qCWarning(lcSession, "downLoad error:%s",
                      qUtf8Printable(outcome.error.localizedDescription()));
        if (task->fail)
            task->fail(outcome.error);
        return;
    }
    QPointer<QZNetworking> alive(this);
    if (task->success)
        task->success(outcome.answer);
    if (alive && task->isPost)
        endSessionIfAsked(*task, outcome.answer);
}

void QZNetworking::endSessionIfAsked(const Task &task, const QVariant &answer)
{
    if (answer.typeId() != QMetaType::QVariantMap)
        return;
    const QVariant ro = answer.toMap().value(QStringLiteral("ro"));
    if (ro.typeId() != QMetaType::QVariantMap)
        return;
    m_reqError = RequestErrorDataModel::modelWithDictionary(ro.toMap());
    const QString code = m_reqError.respCode();
    QString notification;
    if (code == QLatin1String(kSessionTimeOutCode))
        notification = QZSocketNotificationNames::loginTimeOut();
    else if (code == QLatin1String(kSessionKickedCode))
        notification = QZSocketNotificationNames::loginKicked();
    if (notification.isEmpty())
        return;
    // A late answer for a session that has since gone (signed out, another
    // member signed in) must not end the one now running nor cancel its calls.
    if (task.sid != UserModel::currentUser()->sid()) {
        qCInfo(lcSession, "respCode %s for an earlier session ignored", qPrintable(code));
        return;
    }
    qCInfo(lcSession, "session ended by the server (respCode %s)", qPrintable(code));
    cancelAllRequestsWithType(0);
    QZNotificationCenter::defaultCenter()->post(notification);
}

// ---- Cancelling ---------------------------------------------------------------------

int QZNetworking::runningRequestCount() const
{
    return int(m_tasks.size() + m_parked.size());
}

void QZNetworking::applyToTasks(qint64 type, const std::function<bool(const Task &)> &matches)
{
    if (type < 0 || type > 2)
        return;
    // Blocks run inside abort() and below, and may start or cancel requests:
    // work on snapshots and look every entry up again.
    const QList<QNetworkReply *> replies = m_tasks.keys();
    for (QNetworkReply *reply : replies) {
        const std::shared_ptr<Task> task = m_tasks.value(reply);
        if (!task || !matches(*task))
            continue;
        if (type == 0) {
            task->cancelledByClient = true;
            reply->abort();
        } else {
            task->suspended = type == 1;
        }
    }
    if (type == 1)
        return;
    // Suspended requests whose answer is waiting: cancelled or delivered now.
    const QList<std::shared_ptr<Parked>> parked = m_parked;
    for (const std::shared_ptr<Parked> &entry : parked) {
        if (!m_parked.contains(entry) || !matches(*entry->task))
            continue;
        m_parked.removeOne(entry);
        Outcome outcome = entry->outcome;
        if (type == 0) {
            outcome.ok = false;
            outcome.error = QZNetworkingError(QZNetworkingError::Cancelled,
                                              int(QNetworkReply::OperationCanceledError), 0,
                                              QStringLiteral("cancelled"));
        }
        deliver(entry->task, outcome);
    }
}

void QZNetworking::cancelAllRequestsWithType(qint64 type)
{
    applyToTasks(type, [](const Task &) { return true; });
}

void QZNetworking::cancelRequestWithType(qint64 type, const QString &path)
{
    applyToTasks(type, [&path](const Task &task) { return task.urlText == path; });
}

void QZNetworking::stopRequest()
{
    const QHash<QNetworkReply *, std::shared_ptr<Task>> tasks = std::exchange(m_tasks, {});
    m_parked.clear();
    for (auto it = tasks.cbegin(); it != tasks.cend(); ++it) {
        QNetworkReply *reply = it.key();
        disconnect(reply, nullptr, this, nullptr);
        reply->abort();
        reply->deleteLater();
    }
}
