/*
 * Cleans a typed group name in a fixed order: characters outside the permitted ranges go first,
 * then the length is checked, and a name that fits loses its last character if anything in it
 * breaks the stricter rule.
 */
#include "watchlist/QZOptionalGroupNameRule.h"

#include "common/CommonTools.h"

#include <QRegularExpression>

namespace qz::groupname {

QString disable_emoji(const QString &text)
{
    static const QRegularExpression outside(
        QStringLiteral("[^\\x{0020}-\\x{007E}\\x{0080}-\\x{009F}\\x{00A0}-\\x{00BE}\\x{2000}-\\x{201F}"
                       "\\x{2E80}-\\x{A4CF}\\x{F900}-\\x{FAFF}\\x{FE30}-\\x{FE4F}\\x{FF00}-\\x{FFEF}\\r\\n]"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::UseUnicodePropertiesOption);
    QString stripped = text;
    stripped.remove(outside);
    return stripped;
}

bool isInputRuleNotBlank(const QString &text)
{
    static const QRegularExpression allowed(QStringLiteral("\\A[a-zA-Z\\x{4E00}-\\x{9FA5}\\d]*\\z"),
                                            QRegularExpression::UseUnicodePropertiesOption);
    return allowed.match(text).hasMatch();
}

// "ab-" becomes "ab", but "a-b" becomes "a-", since the end is cut wherever the bad character
// stands.
Edit applyNameRule(const QString &typed)
{
    Edit edit;
    edit.text = disable_emoji(typed);
    // Five Chinese characters count 10 and pass; a sixth makes 12, and the text is returned uncut
    // with the flag set, so the member can shorten it.
    if (CommonTools::getByteStringLength(edit.text) > kMaxLength) {
        edit.tooLong = true;
        return edit;
    }
    // Only the last character goes, once per edit, as the member types.
    if (!isInputRuleNotBlank(edit.text))
        edit.text.chop(1);
    return edit;
}

} // namespace qz::groupname
