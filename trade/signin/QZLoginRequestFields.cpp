#include "trade/signin/QZLoginRequestFields.h"

#include "common/CommonTools.h"
#include "trade/signin/QZLoginAccountKind.h"

#include <QSysInfo>

namespace qz {

QZLoginRequestFields QZLoginRequestFields::build(const Input &input, const Encrypt &encrypt)
{
    QZLoginRequestFields out;
    if (input.account.isEmpty()) {
        out.error = QString::fromUtf8(kEmptyAccount);
        return out;
    }
    if (input.password.isEmpty()) {
        out.error = QString::fromUtf8(kEmptyPassword);
        return out;
    }
    const QString sealed = encrypt ? encrypt(input.password)
                                   : CommonTools::rsaEncryptWithPubKey(input.password);
    if (sealed.isEmpty()) {
        // Without a usable key nothing can be sent; say so rather than send
        // an empty password.
        out.error = QString::fromUtf8(kEncryptFailed);
        return out;
    }
    const qint64 kind = QZLoginAccountKind::normalized(input.kind);
    if (kind == QZLoginAccountKind::kHongKong
        && !QZLoginAccountKind::isHongKongNumber(input.account)) {
        out.error = QString::fromUtf8(kBadHongKongNumber);
        return out;
    }
    out.fields = QVariantMap{
        {QStringLiteral("account"), input.account},
        {QStringLiteral("password"), sealed},
        {QStringLiteral("autoLogin"), input.autoLogin ? 1 : 0},
        {QStringLiteral("deviceNo"), input.deviceNo},
        {QStringLiteral("deviceType"), input.deviceType},
        {QStringLiteral("systemVersion"), input.systemVersion},
    };
    out.countryCode = QZLoginAccountKind::countryCode(kind);
    if (!out.countryCode.isEmpty())
        out.fields.insert(QStringLiteral("countryCode"), out.countryCode);
    return out;
}

QString QZLoginRequestFields::systemVersion()
{
    return QSysInfo::productType() + QSysInfo::productVersion();
}

} // namespace qz
