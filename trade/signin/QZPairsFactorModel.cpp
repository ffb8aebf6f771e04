/*
 * Turns the pane's mode, phone number and country code into the title and the fields of the send,
 * use and bind requests. The code is used under the same type, country code and mobile it was sent
 * with, because useFields() starts from sendFields(). Nothing here is cached, so a changed setting
 * shows in the next call.
 */
#include "trade/signin/QZPairsFactorModel.h"

namespace qz {

void QZPairsFactorModel::setCountryCode(const QString &countryCode)
{
    m_countryCode = countryCode;
    m_isHKPhone = countryCode != QLatin1String("0086");
}

QString QZPairsFactorModel::smsType(const QString &tradeVerifyType) const
{
    // Tested first, so the set-pairs flag has no effect while signing in.
    if (!m_isTradeLogin)
        return QStringLiteral("16");
    if (m_isSetPairs)
        return QStringLiteral("20");
    return tradeVerifyType == QLatin1String("1") ? QStringLiteral("17") : QStringLiteral("16");
}

bool QZPairsFactorModel::bindsDevice() const
{
    // A trade login whose verify type was never set does not bind.
    return !m_isTradeLogin || m_verifyType == QLatin1String("0");
}

std::pair<QString, QString> QZPairsFactorModel::maskedParts(const QString &mobile, bool hkPhone)
{
    if (hkPhone && mobile.size() == 8)
        return {mobile.left(2), mobile.right(2)};
    // For example 12345678901 gives 123 and 8901, while the same number with hkPhone set gives two
    // empty parts.
    if (!hkPhone && mobile.size() == 11)
        return {mobile.left(3), mobile.right(4)};
    return {QString(), QString()};
}

QString QZPairsFactorModel::titleText() const
{
    const auto [head, tail] = maskedParts(m_mobile, m_isHKPhone);
    const QString format =
        m_isTradeLogin
            ? QStringLiteral("动态验证码已发送至号码为%1****%2的手机")
            : QStringLiteral("首次登录该台设备,需要通过手机号码%1****%2的验证,是否发送验证码?");
    // Both parts are filled in one call; when they are empty the title shows just the four stars.
    return format.arg(head, tail);
}

QVariantMap QZPairsFactorModel::sendFields(const QString &tradeVerifyType) const
{
    return {{QStringLiteral("type"), smsType(tradeVerifyType)},
            {QStringLiteral("countryCode"), m_countryCode},
            {QStringLiteral("mobile"), m_mobile}};
}

QVariantMap QZPairsFactorModel::useFields(const QString &tradeVerifyType, const QString &code) const
{
    QVariantMap fields = sendFields(tradeVerifyType);
    fields.insert(QStringLiteral("code"), code);
    return fields;
}

QVariantMap QZPairsFactorModel::bindFields(const QString &token, const QString &deviceNo,
                                           const QString &deviceType,
                                           const QString &deviceName) const
{
    return {{QStringLiteral("token"), token},
            {QStringLiteral("countryCode"), m_countryCode},
            {QStringLiteral("mobile"), m_mobile},
            {QStringLiteral("deviceNo"), deviceNo},
            {QStringLiteral("deviceType"), deviceType},
            {QStringLiteral("deviceName"), deviceName}};
}

QString QZPairsFactorModel::countdownTitle(int counter)
{
    // The precision pads to two digits, so 5 becomes "05S"; 60 would wrap to "00S".
    return QString::asprintf("%.2dS", counter % 60);
}

} // namespace qz
