#pragma once

#include <QString>
#include <QStringList>

#include <optional>

// The one industry of a stock, which its blocks, its record and its
// industry ranking all name: a Hong Kong stock's first industry block, a US
// or A-share stock's only one. Fixed, like the universes.
namespace SandboxIndustries {

struct Industry
{
    QString blockCode;
    QString name;
};

// nullopt for a security that no industry block holds.
std::optional<Industry> of(const QString &securityCode);
// The industry's name; for a stock in no block, one drawn from its code.
QString nameOf(const QString &securityCode);

} // namespace SandboxIndustries
