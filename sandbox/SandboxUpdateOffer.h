#pragma once

#include <QJsonObject>
#include <QString>

#include <optional>

// The update the configuration answer offers in its "patch": none, an
// optional one or a forced one, of a version text.
struct SandboxUpdateOffer
{
    enum class Kind { None, Optional, Forced };

    static constexpr const char *kDefaultVersion = "9.9.9";

    Kind kind = Kind::None;
    QString version = QLatin1String(kDefaultVersion);

    // "none", "optional" or "forced".
    static std::optional<Kind> parseKind(const QString &text);

    // {"update", "enforce", "title", "content", "version"}; the download
    // address is the route's to add.
    QJsonObject patch() const;
};
