#include "trade/signin/QZLoginReply.h"

#include "session/http/RequestErrorDataModel.h"

namespace qz {

QZLoginReply QZLoginReply::read(const QVariant &answer)
{
    QZLoginReply reply;
    const QVariantMap top = answer.toMap();
    const QVariantMap ro = top.value(QStringLiteral("ro")).toMap();
    const QString code = RequestErrorDataModel::modelWithAnswer(answer).respCode();
    if (code == QLatin1String(kNewDeviceCode)) {
        reply.kind = Kind::NewDevice;
        reply.sealedMobile = top.value(QStringLiteral("mobile")).toString();
        const QVariant country = top.value(QStringLiteral("countryCode"));
        if (country.typeId() == QMetaType::QString)
            reply.countryCode = country.toString();
        return reply;
    }
    if (code == QLatin1String(kOkCode)) {
        reply.sid = top.value(QStringLiteral("sid")).toString();
        reply.token = top.value(QStringLiteral("token")).toString();
        const QVariant member = top.value(QStringLiteral("member"));
        reply.member = member.typeId() == QMetaType::QVariantMap ? member.toMap() : QVariantMap();
        reply.kind = reply.member.isEmpty() ? Kind::NoMember : Kind::SignedIn;
        return reply;
    }
    reply.kind = Kind::Refused;
    const QVariant message = ro.value(QStringLiteral("respMsg"));
    reply.message = message.typeId() == QMetaType::QString ? message.toString() : QString();
    if (reply.message.isEmpty())
        reply.message = QString::fromUtf8(kRefusedText);
    return reply;
}

} // namespace qz
