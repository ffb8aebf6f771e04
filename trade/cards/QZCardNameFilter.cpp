/*
 * Filters a card name in two stages: disable_emoji strips characters outside the kept ranges, then
 * filterName cuts by length or tests the rest against a stricter pattern.
 */
#include "trade/cards/QZCardNameFilter.h"

#include <QRegularExpression>

namespace {

const QRegularExpression &cardNameOutsideKept()
{
    static const QRegularExpression re(
        QStringLiteral("[^\\x{0020}-\\x{007E}\\x{00A0}-\\x{00BE}\\x{2E80}-\\x{A4CF}\\x{F900}-\\x{FAFF}"
                       "\\x{FE30}-\\x{FE4F}\\x{FF00}-\\x{FFEF}\\x{0080}-\\x{009F}\\x{2000}-\\x{201F}\\r\\n]"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::UseUnicodePropertiesOption);
    return re;
}

const QRegularExpression &cardNameAllowed()
{
    // Anchoring makes the whole text match, not just a part; the star lets an empty text pass, so
    // filterName never chops one.
    static const QRegularExpression re(
        QRegularExpression::anchoredPattern(QStringLiteral("[a-zA-Z\\x{4E00}-\\x{9FA5}\\d]*")),
        QRegularExpression::UseUnicodePropertiesOption);
    return re;
}

} // namespace

namespace qz::CardNameFilter {

QString disable_emoji(const QString &text)
{
    QString out = text;
    out.remove(cardNameOutsideKept());
    return out;
}

bool isInputRuleNotBlank(const QString &text)
{
    return cardNameAllowed().match(text).hasMatch();
}

QString filterName(const QString &text)
{
    QString s = disable_emoji(text);
    // What is kept is one UTF-16 unit per character, so lengths count characters.
    if (s.size() > kMaxLength)
        return s.left(kMaxLength);
    if (isInputRuleNotBlank(s))
        return s;
    // "card!" fails on the last character and becomes "card".
    s.chop(1);
    return s;
}

} // namespace qz::CardNameFilter
