#pragma once

#include <QString>
#include <QVariantMap>

#include <functional>

namespace qz {

// The business fields of "/passport/login" and the form's checks before it
// leaves. Either `error` is set (nothing is sent) or `fields` is complete.
struct QZLoginRequestFields
{
    QString error;
    QVariantMap fields;
    // "0086" or "0852" for the phone kinds; empty for kind 2.
    QString countryCode;

    bool ok() const { return error.isEmpty(); }

    struct Input
    {
        qint64 kind = 0;
        QString account;
        QString password;
        bool autoLogin = false;
        QString deviceNo;
        QString deviceType;
        QString systemVersion;
    };
    using Encrypt = std::function<QString(const QString &plain)>;

    static constexpr const char *kEmptyAccount = "请输入手机/邮箱/岚舟号";
    static constexpr const char *kEmptyPassword = "请输入密码";
    static constexpr const char *kBadHongKongNumber = "请输入有效的手机号码";
    static constexpr const char *kEncryptFailed = "登录失败";

    // encrypt: the RSA routine of the common tools unless given.
    static QZLoginRequestFields build(const Input &input, const Encrypt &encrypt = {});
    // productType() immediately followed by productVersion(), e.g. "debian12".
    static QString systemVersion();
};

} // namespace qz
