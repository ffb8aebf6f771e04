#pragma once

#include <QString>

// The rules of a custom card's name, applied to the whole text of the rename
// field after every change the member makes. Patterns match on code points
// with Unicode properties, so a character above U+FFFF goes as one and \d
// takes the digits of every script (full-width ones included).
namespace qz::CardNameFilter {

// At most this many characters stay.
inline constexpr int kMaxLength = 12;

// The text without the characters outside the kept ranges: that takes out
// emoji, everything above U+FFFF and the symbol blocks U+2020 to U+2E7F.
QString disable_emoji(const QString &text);
// Empty, or only A-Z, a-z, the ideographs U+4E00 to U+9FA5 and digits.
bool isInputRuleNotBlank(const QString &text);
// What the field holds after a change to `text`: the kept characters; their
// first 12 when 13 or more remain (the cut comes before the character test);
// else the whole when the rule above holds, else all but the last one.
QString filterName(const QString &text);

} // namespace qz::CardNameFilter
