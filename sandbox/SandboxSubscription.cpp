/*
 * Turns a topic and its JSON text into a list of subscriptions, checking the form step by step and
 * giving up at the first mismatch with a reason.
 */
#include "sandbox/SandboxSubscription.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

std::optional<QList<SandboxSubscription>> sandboxSubscriptionFail(QString *error,
                                                                  const QString &reason)
{
    if (error)
        *error = reason;
    return std::nullopt;
}

} // namespace

// An empty list and nullopt differ: the first is a valid request that names no security, the
// second a refusal. Repeated securities are kept as they come.
std::optional<QList<SandboxSubscription>>
SandboxSubscription::parseRelatedParam(const QString &topic, const QString &relatedParam,
                                       QString *error)
{
    if (topic.isEmpty())
        return sandboxSubscriptionFail(error, QStringLiteral("empty topic"));
    // The member topic names no securities.
    if (topic == QLatin1String("21")) {
        if (!relatedParam.isEmpty())
            return sandboxSubscriptionFail(error, QStringLiteral("topic 21 takes no securities"));
        return QList<SandboxSubscription>{{topic, QString(), QString()}};
    }
    if (relatedParam.isEmpty())
        return QList<SandboxSubscription>();

    QJsonParseError parseError{};
    const QJsonDocument document = QJsonDocument::fromJson(relatedParam.toUtf8(), &parseError);
    if (parseError.error != QJsonParseError::NoError || !document.isObject())
        return sandboxSubscriptionFail(error, QStringLiteral("relatedParam is not a JSON object"));
    // A missing key gives an undefined value, which is refused here like any other non-array; an
    // empty array passes and gives an empty list.
    const QJsonValue codes = document.object().value(QLatin1String("securityCodes"));
    if (!codes.isArray())
        return sandboxSubscriptionFail(error, QStringLiteral("securityCodes is not an array"));

    QList<SandboxSubscription> result;
    for (const QJsonValue &entry : codes.toArray()) {
        // An entry that is not an object becomes an empty one and is refused for lacking its code.
        const QJsonObject object = entry.toObject();
        const QJsonValue code = object.value(QLatin1String("securityCode"));
        const QJsonValue dataType = object.value(QLatin1String("dataType"));
        if (!code.isString() || code.toString().isEmpty())
            return sandboxSubscriptionFail(error, QStringLiteral("an entry lacks securityCode"));
        // A missing dataType is accepted and stored as empty text, but the number 10000 or a null
        // is refused. One bad entry refuses the whole list.
        if (!dataType.isUndefined() && !dataType.isString())
            return sandboxSubscriptionFail(error, QStringLiteral("dataType is not text"));
        result.append({topic, code.toString(), dataType.toString()});
    }
    return result;
}
