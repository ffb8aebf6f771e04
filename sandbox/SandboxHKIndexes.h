#pragma once

#include "sandbox/SandboxSecurity.h"

#include <QList>
#include <QString>
#include <QStringList>

// The Hong Kong indexes of the index list (data type "10001"): the two the
// hand-written universe carries ("HSI.HK", "HSCEI.HK") and about a hundred
// generated ones, "HSCCI.HK" first, with their constituents drawn from the
// Hong Kong universe. Fixed, like the universe.
namespace SandboxHKIndexes {

constexpr const char *kIndexType = "10001";
constexpr int kGeneratedCount = 98;

// The generated indexes, appended to the market after the universe.
const QList<SandboxSecurity> &generated();
// Every Hong Kong index code of the list, the built-in ones first.
QStringList indexCodes();
// Codes of the index's constituents in universe order (empty for an unknown
// index): about 80 for "HSI.HK", 50 for "HSCEI.HK", 25 for "HSCCI.HK".
QStringList constituents(const QString &indexCode);

} // namespace SandboxHKIndexes
