#pragma once

#include <QString>
#include <QUrl>
#include <QUrlQuery>

#include <optional>

namespace qz {

// The company-profile (F10) page of a security: the configured address with
// securityCode and dataType as its query, the values percent-encoded. Only an
// http or https address gives a page; anything else (empty, another scheme,
// unreadable) gives none, so the window opens without one.
inline std::optional<QUrl> companyProfileUrl(const QString &address, const QString &securityCode,
                                             const QString &dataType)
{
    QUrl url(address.trimmed(), QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || url.host().isEmpty() || (scheme != QLatin1String("http") && scheme != QLatin1String("https")))
        return std::nullopt;
    QUrlQuery query(url);
    query.addQueryItem(QStringLiteral("securityCode"), QString::fromLatin1(QUrl::toPercentEncoding(securityCode)));
    query.addQueryItem(QStringLiteral("dataType"), QString::fromLatin1(QUrl::toPercentEncoding(dataType)));
    url.setQuery(query.query(QUrl::FullyEncoded), QUrl::StrictMode);
    return url;
}

} // namespace qz
