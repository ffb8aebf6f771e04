/*
 * Turns an offer kind written as text into an enum value, and an offer into a JSON object that has
 * the same five members whether or not there is an update.
 */
#include "sandbox/SandboxUpdateOffer.h"

std::optional<SandboxUpdateOffer::Kind> SandboxUpdateOffer::parseKind(const QString &text)
{
    if (text == QLatin1String("none"))
        return Kind::None;
    if (text == QLatin1String("optional"))
        return Kind::Optional;
    if (text == QLatin1String("forced"))
        return Kind::Forced;
    // Matching is exact and case-sensitive, so "Forced" or an empty text gives nullopt, not
    // Kind::None.
    return std::nullopt;
}

QJsonObject SandboxUpdateOffer::patch() const
{
    const bool offered = kind != Kind::None;
    return QJsonObject{
        {QStringLiteral("update"), offered},
        {QStringLiteral("enforce"), kind == Kind::Forced},
        {QStringLiteral("title"), offered ? QStringLiteral("版本更新 %1").arg(version) : QString()},
        {QStringLiteral("content"),
         offered ? QStringLiteral("1. 行情推送更稳定\n2. 自选股同步更快\n3. 修复已知问题")
                 : QString()},
        {QStringLiteral("version"), offered ? version : QString()},
    };
}
