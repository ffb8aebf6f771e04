#pragma once

#include <QRegularExpression>
#include <QString>

#include <optional>

// What every security, broker and note search does with the typed text, and
// the in-memory tests of a field against it. The tests ignore case and
// diacritics; in the "equal" test an asterisk stands for any characters and a
// question mark for one, and every other character (a regular-expression
// metacharacter included) stands for itself.
class SearchDataHandleMatcher
{
public:
    enum class InputKind { Digits, Chinese, Other };

    // The text with every backslash removed, upper-cased; none when nothing
    // is left.
    static std::optional<QString> prepareText(const QString &text);
    // ASCII digits only, else any character of U+4E01 to U+9FFE, else other.
    static InputKind classify(const QString &preparedText);
    // Case and diacritics folded away (marks of the canonical decomposition
    // removed, then case-folded).
    static QString fold(const QString &text);
    // Market type and stock type of a row's data-type code; an empty code
    // counts as market 3 with stock type -1.
    struct MarketKind
    {
        qint64 market = 3;
        qint64 stockType = -1;
    };
    static MarketKind marketKind(const QString &dataType);

    explicit SearchDataHandleMatcher(const QString &text);

    const QString &text() const { return m_text; }

    bool equals(const QString &field) const;
    bool beginsWith(const QString &field) const;
    bool contains(const QString &field) const;
    bool endsWith(const QString &field) const;

private:
    QString m_text;
    QString m_folded;
    bool m_hasWildcard = false;
    QRegularExpression m_pattern; // only with a wildcard
};
