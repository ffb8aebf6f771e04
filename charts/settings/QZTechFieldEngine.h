#pragma once

#include <QString>

#include <optional>

namespace qz {

// The rules of one period (or band, or multiple) field of an indicator editor:
// what a keystroke does and what leaving the field does. Plain value logic, so
// the editors' widgets only show what it answers.
struct TechFieldRule
{
    enum Flag {
        None = 0,
        // An accepted 0 is shown as a single "0" while typing, and an empty
        // field becomes "0" when left (the exponential averages).
        ZeroRewrite = 1 << 0,
        // A value above the range is replaced at the keystroke, and empty or
        // non-numeric text is neither stored nor announced (single-period editors).
        Immediate = 1 << 1,
    };

    qint64 min = 0;
    qint64 max = 0;
    int flags = None;
};

// What the editor does after a keystroke or after leaving a field.
struct TechFieldOutcome
{
    std::optional<QString> text;  // replaces the field's text
    std::optional<qint64> value;  // goes into the working copy
    bool save = false;            // store the working copy and announce it

    bool operator==(const TechFieldOutcome &) const = default;
};

class TechFieldEngine
{
public:
    // True for a non-empty text of decimal digits only.
    static bool inputShouldNumber(const QString &text);
    // The text's decimal number as a trader's field reads it: leading blanks
    // and a sign allowed, reading stops at the first other character, 0 when
    // there is none. A number too large saturates, so it counts as above any range.
    static qint64 integerValue(const QString &text);

    static TechFieldOutcome textDidChange(const TechFieldRule &rule, const QString &text);
    static TechFieldOutcome textDidEndEditing(const TechFieldRule &rule, const QString &text);
};

} // namespace qz
