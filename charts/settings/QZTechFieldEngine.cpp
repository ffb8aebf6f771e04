/*
 * Turns the text of an editor field into an outcome: a replacement text, a value for the working
 * copy and whether to save, with text and value left unset when there is nothing to replace. The
 * change pass is lenient with a number still being typed, and the end pass brings the final number
 * into range. Both depend on nothing but the rule and the text, so all state stays with the
 * caller.
 */
#include "charts/settings/QZTechFieldEngine.h"

#include <limits>

namespace qz {

bool TechFieldEngine::inputShouldNumber(const QString &text)
{
    if (text.isEmpty())
        return false;
    for (const QChar c : text) {
        if (c < u'0' || c > u'9')
            return false;
    }
    return true;
}

qint64 TechFieldEngine::integerValue(const QString &text)
{
    int i = 0;
    while (i < text.size() && text.at(i).isSpace())
        ++i;
    bool negative = false;
    if (i < text.size() && (text.at(i) == u'-' || text.at(i) == u'+')) {
        negative = text.at(i) == u'-';
        ++i;
    }
    constexpr qint64 kMax = std::numeric_limits<qint64>::max();
    qint64 value = 0;
    for (; i < text.size() && text.at(i) >= u'0' && text.at(i) <= u'9'; ++i) {
        const int digit = text.at(i).unicode() - u'0';
        // Tested before multiplying, because signed overflow is undefined. A number that is too
        // long saturates and then meets the upper limit: 99999999999999999999 in a field of 2 to
        // 120 ends as 120.
        if (value > (kMax - digit) / 10)
            return negative ? std::numeric_limits<qint64>::min() : kMax;
        value = value * 10 + digit;
    }
    return negative ? -value : value;
}

TechFieldOutcome TechFieldEngine::textDidChange(const TechFieldRule &rule, const QString &text)
{
    TechFieldOutcome out;
    const bool immediate = rule.flags & TechFieldRule::Immediate;
    if (!inputShouldNumber(text)) {
        out.text = QString(QLatin1String(""));
        out.save = !immediate;
        return out;
    }
    const qint64 v = integerValue(text);
    out.save = true;
    // A number below the range gets neither value nor text here: with 2 to 90, the 1 on the way to
    // 12 is left standing, yet save is still set.
    if (v >= rule.min && v <= rule.max) {
        out.value = v;
        if (v == 0 && (rule.flags & TechFieldRule::ZeroRewrite))
            out.text = QStringLiteral("0");
    } else if (v > rule.max && immediate) {
        out.value = rule.max;
        out.text = QString::number(rule.max);
    }
    return out;
}

TechFieldOutcome TechFieldEngine::textDidEndEditing(const TechFieldRule &rule, const QString &text)
{
    TechFieldOutcome out;
    const qint64 v = integerValue(text);
    if (rule.flags & TechFieldRule::Immediate) {
        // Everything in range or above was applied while typing.
        if (v < rule.min) {
            out.text = QString::number(rule.min);
            out.value = rule.min;
            out.save = true;
        }
        return out;
    }
    out.save = true;
    if (text.isEmpty() && (rule.flags & TechFieldRule::ZeroRewrite)) {
        out.text = QStringLiteral("0");
        out.value = 0;
    } else if (v > rule.max) {
        out.text = QString::number(rule.max);
        out.value = rule.max;
    } else if (v < rule.min) {
        out.text = QString::number(rule.min);
        out.value = rule.min;
    }
    return out;
}

} // namespace qz
