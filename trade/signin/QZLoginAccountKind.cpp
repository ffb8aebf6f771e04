#include "trade/signin/QZLoginAccountKind.h"

#include <QRegularExpression>

namespace qz {

qint64 QZLoginAccountKind::normalized(qint64 kind)
{
    return (kind == kHongKong || kind == kOther) ? kind : kMainland;
}

QString QZLoginAccountKind::placeholder(qint64 kind)
{
    switch (normalized(kind)) {
    case kHongKong:
        return QStringLiteral("中国香港手机号");
    case kOther:
        return QStringLiteral("岚舟号或邮箱号");
    default:
        return QStringLiteral("中国大陆手机号");
    }
}

QString QZLoginAccountKind::areaCodeText(qint64 kind)
{
    switch (normalized(kind)) {
    case kHongKong:
        return QStringLiteral("+852");
    case kOther:
        return QString();
    default:
        return QStringLiteral("+86");
    }
}

QString QZLoginAccountKind::countryCode(qint64 kind)
{
    switch (normalized(kind)) {
    case kHongKong:
        return QStringLiteral("0852");
    case kOther:
        return QString();
    default:
        return QStringLiteral("0086");
    }
}

QString QZLoginAccountKind::listKey(qint64 kind)
{
    switch (normalized(kind)) {
    case kHongKong:
        return QStringLiteral("QZHKAccountListKey");
    case kOther:
        return QStringLiteral("QZEmailAccountListKey");
    default:
        return QStringLiteral("QZAccountListKey");
    }
}

bool QZLoginAccountKind::isHongKongNumber(const QString &account)
{
    static const QRegularExpression eightDigits(QStringLiteral("\\A[0-9]{8}\\z"));
    return eightDigits.match(account).hasMatch();
}

QStringList QZLoginAccountKind::areaMenuTitles()
{
    return {QStringLiteral("+86") + QString(59, QLatin1Char(' ')) + QStringLiteral("中国大陆"),
            QStringLiteral("+852") + QString(57, QLatin1Char(' ')) + QStringLiteral("中国香港")};
}

qint64 QZLoginAccountKind::kindForAreaMenuTitle(const QString &title)
{
    return title.contains(QLatin1String("86")) ? kMainland : kHongKong;
}

qint64 QZLoginAccountKind::otherWayTarget(qint64 kind, bool isPreHKAccount)
{
    if (normalized(kind) != kOther)
        return kOther;
    return isPreHKAccount ? kHongKong : kMainland;
}

QString QZLoginAccountKind::otherWayTitle(qint64 kind)
{
    return normalized(kind) == kOther ? QStringLiteral("使用手机号登录")
                                      : QStringLiteral("使用其他方式登录");
}

} // namespace qz
