#pragma once

#include <QString>
#include <QVariant>
#include <QVariantMap>

namespace qz {

// What a "/passport/login" answer asks of the sign-in window.
struct QZLoginReply
{
    enum class Kind {
        SignedIn,        // "0000" with a usable "member"
        NoMember,        // "0000" without one: the session cannot be used
        NewDevice,       // "20222": SMS verification of this computer
        Refused,         // any other code
    };

    static constexpr const char *kOkCode = "0000";
    static constexpr const char *kNewDeviceCode = "20222";
    static constexpr const char *kRefusedText = "登录失败";

    Kind kind = Kind::Refused;
    // Refused: the server's "respMsg", or "登录失败".
    QString message;
    QString sid;
    QString token;
    QVariantMap member;
    // NewDevice: the sealed "mobile" and the "countryCode" (or empty).
    QString sealedMobile;
    QString countryCode;

    static QZLoginReply read(const QVariant &answer);
};

} // namespace qz
