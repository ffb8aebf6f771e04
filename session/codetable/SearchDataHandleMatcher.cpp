/*
 * Turns typed search text into a form that row fields can be tested against, and runs those tests.
 * prepareText and classify work on the text itself, while the constructor folds it once and builds
 * a regular expression when it holds a wildcard. Each test folds its field with the same function,
 * so both sides are compared in one form. Only equals uses the expression; the other three tests
 * take an asterisk or question mark literally.
 */
#include "session/codetable/SearchDataHandleMatcher.h"

#include "common/CommonTools.h"

namespace {

bool searchMatcherIsAscii(const QString &text)
{
    for (const QChar ch : text) {
        if (ch.unicode() >= 0x80)
            return false;
    }
    return true;
}

bool searchMatcherIsWildcard(QChar ch)
{
    return ch == QLatin1Char('*') || ch == QLatin1Char('?');
}

} // namespace

std::optional<QString> SearchDataHandleMatcher::prepareText(const QString &text)
{
    QString prepared = text;
    prepared.remove(QLatin1Char('\\'));
    if (prepared.isEmpty())
        return std::nullopt;
    return prepared.toUpper();
}

SearchDataHandleMatcher::InputKind SearchDataHandleMatcher::classify(const QString &preparedText)
{
    // Digits are tested first, so "700" is Digits, while a mixed "5G中" fails that test and counts
    // as Chinese through its one character.
    if (CommonTools::validateNumberString(preparedText))
        return InputKind::Digits;
    if (CommonTools::existChineseString(preparedText))
        return InputKind::Chinese;
    return InputKind::Other;
}

QString SearchDataHandleMatcher::fold(const QString &text)
{
    // Most fields are codes and spellings: no decomposition needed.
    if (searchMatcherIsAscii(text))
        return text.toLower();
    const QString decomposed = text.normalized(QString::NormalizationForm_D);
    QString stripped;
    stripped.reserve(decomposed.size());
    // "É" decomposes into "E" and U+0301; the mark is dropped and case folding leaves "e", just
    // what the ASCII path gives for "E".
    for (const QChar ch : decomposed) {
        if (ch.category() != QChar::Mark_NonSpacing)
            stripped.append(ch);
    }
    return stripped.toCaseFolded();
}

SearchDataHandleMatcher::MarketKind SearchDataHandleMatcher::marketKind(const QString &dataType)
{
    MarketKind kind;
    CommonTools::judgeMarket(&kind.market, &kind.stockType, dataType);
    return kind;
}

SearchDataHandleMatcher::SearchDataHandleMatcher(const QString &text)
    : m_text(text), m_folded(fold(text))
{
    for (const QChar ch : m_folded) {
        if (searchMatcherIsWildcard(ch)) {
            m_hasWildcard = true;
            break;
        }
    }
    if (!m_hasWildcard)
        return;
    // Literal runs are escaped whole, so a surrogate pair is never split.
    QString pattern;
    QString literal;
    // "ab*c?" becomes "ab.*c.": each wildcard first flushes the literal run before it, and the run
    // after the last wildcard is flushed below the loop.
    for (const QChar ch : m_folded) {
        if (!searchMatcherIsWildcard(ch)) {
            literal.append(ch);
            continue;
        }
        pattern += QRegularExpression::escape(literal);
        literal.clear();
        pattern += ch == QLatin1Char('*') ? QLatin1String(".*") : QLatin1String(".");
    }
    pattern += QRegularExpression::escape(literal);
    // Anchoring makes the expression cover the whole field: "7*" matches "700" but not "1700".
    m_pattern.setPattern(QRegularExpression::anchoredPattern(pattern));
    m_pattern.setPatternOptions(QRegularExpression::DotMatchesEverythingOption);
}

bool SearchDataHandleMatcher::equals(const QString &field) const
{
    if (!m_hasWildcard)
        return fold(field) == m_folded;
    return m_pattern.match(fold(field)).hasMatch();
}

bool SearchDataHandleMatcher::beginsWith(const QString &field) const
{
    return fold(field).startsWith(m_folded);
}

bool SearchDataHandleMatcher::contains(const QString &field) const
{
    return fold(field).contains(m_folded);
}

bool SearchDataHandleMatcher::endsWith(const QString &field) const
{
    return fold(field).endsWith(m_folded);
}
