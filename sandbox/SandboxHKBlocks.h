#pragma once

#include "sandbox/SandboxSecurity.h"

#include <QList>
#include <QString>
#include <QStringList>

// The Hong Kong industry (data type "10006") and concept ("10007") blocks of
// the remote configuration, in pinyin order, and their constituents drawn
// from the generated Hong Kong universe. Fixed, like the universe.
namespace SandboxHKBlocks {

struct Block
{
    QString dataType;
    QString securityCode;
    QString industryName;
    QString cnSpellAbbr;
};

constexpr const char *kIndustryType = "10006";
constexpr const char *kConceptType = "10007";

// Industries then concepts, each sorted by abbreviation.
const QList<Block> &blocks();
// The blocks as securities of the market, in the same order, quoted like
// indexes: appended after the rest of the universe.
const QList<SandboxSecurity> &generated();
QList<Block> blocksOfType(const QString &dataType);
// Codes of the block's constituents (empty for an unknown block).
QStringList members(const QString &blockCode);

} // namespace SandboxHKBlocks
