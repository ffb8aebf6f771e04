#pragma once

#include <QString>

// The rule for a watchlist group's name, applied on every edit: at most 10
// byte units (a Chinese character counts 2), letters, CJK ideographs and
// digits only.
namespace qz::groupname {

// The text without the characters outside the allowed ranges (emoji,
// symbols, everything beyond the Basic Multilingual Plane).
QString disable_emoji(const QString &text);
// Whether the text is nothing but ASCII letters, CJK ideographs U+4E00 to
// U+9FA5 and decimal digits (full-width ones too); the empty text passes.
bool isInputRuleNotBlank(const QString &text);

constexpr const char *kTooLongText = "分组名称不能超过5个汉字/10个字符";
constexpr quint64 kMaxLength = 10;

struct Edit
{
    QString text;  // what the field shows after the edit
    bool tooLong = false; // the error shows and OK is disabled
};
// One edit of the field's text.
Edit applyNameRule(const QString &typed);

} // namespace qz::groupname
