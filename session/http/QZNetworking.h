#pragma once

#include "session/http/QZNetworkingError.h"
#include "session/http/RequestErrorDataModel.h"

#include <QByteArray>
#include <QHash>
#include <QJsonValue>
#include <QList>
#include <QObject>
#include <QString>
#include <QVariant>
#include <QVariantMap>

#include <functional>
#include <memory>

class QNetworkAccessManager;
class QNetworkReply;
class QNetworkRequest;
class QUrl;

// The signed HTTP client of the broker's JSON services. Requests start on
// the main thread and every block runs there.
//
// Parameters: an invalid QVariant is "none" (an unsigned POST with an empty
// body); a QString, even an empty one, is member text such as
// "\"configType\":\"6\""; a QVariantMap becomes member text through
// toFormatJson. Signed calls carry the form fields base, buzz, format and
// sign; the sign is the Base64 HMAC-SHA1 of
// "base={...}&buzz={...}&format=json" under the signing key of the settings.
//
// Answers are JSON, with JSON nulls removed from every dictionary at every
// depth. A POST answer whose "ro" carries respCode "10007" or "10016" ends
// the session: after the success block, every running request of the
// client is cancelled and "QZLoginTimeOutNotification" or
// "QZLoginKickedNotification" is posted once on the default centre.
class QZNetworking : public QObject
{
    Q_OBJECT

public:
    using SuccessBlock = std::function<void(const QVariant &responseObject)>;
    using FailBlock = std::function<void(const QZNetworkingError &error)>;

    static constexpr const char *kSessionTimeOutCode = "10007";
    static constexpr const char *kSessionKickedCode = "10016";

    // The client of the whole run, made on first use on the main thread.
    // It goes when the application object does: its running requests are
    // dropped without their blocks and its network thread is stopped before
    // the process exits.
    static QZNetworking *sharedRequest();

    // A client of its own (its own requests to cancel or stop), sharing the
    // cookie store and settings of the shared one.
    explicit QZNetworking(QObject *parent = nullptr);
    ~QZNetworking() override;

    // Signed form POST of host + path + "?", or, with no parameters, an
    // unsigned POST of host + path with an empty form.
    void getDataWithHost(const QString &host, const QString &subURL, const QVariant &parameters,
                         SuccessBlock success, FailBlock fail);
    // The same POST; with judgeRequest the success block only sees non-empty
    // dictionaries whose "ro" respCode is "0000", and other answers reach no
    // block.
    void getDataWithHost(const QString &host, const QString &subURL, const QVariant &parameters,
                         bool judgeRequest, SuccessBlock success, FailBlock fail);
    // GET of host + path. With needBaseParam the query is the four signed
    // fields; without, the parameters (a dictionary or none) as they are.
    // The answer is not inspected for "ro".
    void reqDataInGet(const QString &host, const QString &subURL, const QVariant &parameters,
                      bool needBaseParam, SuccessBlock success, FailBlock fail);

    // 0 cancels every running request (their fail blocks get a cancellation
    // error), 1 suspends them (their answers wait), 2 resumes them; other
    // values do nothing.
    void cancelAllRequestsWithType(qint64 type);
    // The same for the running requests whose URL text equals the given text.
    void cancelRequestWithType(qint64 type, const QString &path);
    // Drops every running request without calling any of its blocks, so
    // their answers no longer matter.
    void stopRequest();

    // Requests sent and not yet answered to their blocks, suspended ones
    // included.
    int runningRequestCount() const;

    // Status of the most recent POST answer that carried an "ro".
    const RequestErrorDataModel &reqError() const { return m_reqError; }
    void setReqError(const RequestErrorDataModel &reqError) { m_reqError = reqError; }
    // The last signing text followed by "&sign=" and the signature. Holds the
    // session id: never log it.
    const QString &paramStr() const { return m_paramStr; }
    void setParamStr(const QString &paramStr) { m_paramStr = paramStr; }
    bool enableDebugSwitch() const { return m_enableDebugSwitch; }
    void setEnableDebugSwitch(bool enableDebugSwitch) { m_enableDebugSwitch = enableDebugSwitch; }

    // The four signed fields for the parameters; also sets paramStr.
    QVariantMap _sortAndaddClientMustParamsEx(const QVariant &parameters);
    // Splits at "&", sorts the pieces by localized comparison, joins with "&".
    static QString _sortUrlParams(const QString &text);
    // "name=value&..." with every name and value percent-encoded except the
    // unreserved characters, so "+", "/" and "=" of a signature survive.
    static QByteArray formURLEncoded(const QVariantMap &fields);
    // A decoded JSON value with the null-valued keys of every dictionary
    // removed, at every depth.
    static QVariant objectByRemovingKeysWithNullValues(const QJsonValue &value);

private:
    struct Task;
    struct Outcome;

    QNetworkRequest makeRequest(const QUrl &url) const;
    void startTask(const QString &urlText, bool isPost, const QByteArray &body,
                   SuccessBlock success, FailBlock fail);
    void replyFinished(QNetworkReply *reply);
    Outcome readOutcome(QNetworkReply *reply, const Task &task) const;
    void deliver(const std::shared_ptr<Task> &task, const Outcome &outcome);
    void endSessionIfAsked(const Task &task, const QVariant &answer);
    void applyToTasks(qint64 type, const std::function<bool(const Task &)> &matches);

    QNetworkAccessManager *m_manager;
    QHash<QNetworkReply *, std::shared_ptr<Task>> m_tasks;
    // Answers of suspended requests, in arrival order, waiting for a resume.
    struct Parked;
    QList<std::shared_ptr<Parked>> m_parked;
    RequestErrorDataModel m_reqError;
    QString m_paramStr;
    bool m_enableDebugSwitch = true;
};
