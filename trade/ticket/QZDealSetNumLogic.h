#pragma once

#include <QString>

// The rules of the add-preset form: what its three fields accept, the two
// previews and the checks with their messages. The form keeps a numerator and
// a denominator of 0 to 10 each, so a valid fraction always has a one-digit
// numerator; a share count has at most five digits.
class QZDealSetNumLogic
{
public:
    enum class Field {
        Numerator,
        Denominator,
        Count,
    };

    struct Check
    {
        bool saved = false;
        QString message;
    };

    static constexpr const char *kEmptyFraction = "-/-仓位";
    static constexpr const char *kEmptyCount = "--股";
    static constexpr const char *kAdded = "添加成功！";
    static constexpr const char *kCountEmpty = "数量不能为空！";
    static constexpr const char *kNumeratorEmpty = "分子不能为空！";
    static constexpr const char *kDenominatorEmpty = "分母不能为空！";
    static constexpr const char *kNumeratorAbove = "分子不能大于分母！";
    static constexpr const char *kNumeratorEqual = "分子不能等于分母！";

    QZDealSetNumLogic() = delete;

    // A field's text after an edit: "," and everything but digits dropped,
    // written grouped (an emptied field shows "0"); a numerator or
    // denominator above 10 keeps its first digit, or its first two for 100; a
    // count keeps its first five digits.
    static QString filteredText(const QString &text, Field field);

    // "a/b仓位" in lowest terms while both are non-zero, else "-/-仓位".
    static QString fractionPreview(const QString &numerator, const QString &denominator);
    // "12,345股" for a count text, "--股" while it is empty.
    static QString countPreview(const QString &countText);

    static Check checkFraction(const QString &preview, const QString &numerator,
                               const QString &denominator);
    static Check checkCount(const QString &preview);

    static int value(const QString &text);
};
