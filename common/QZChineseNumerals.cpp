/*
 * Spells whole numbers by splitting them into a part above and a part below ten thousand, both
 * written by one helper. The caller adds the sign, the 万 and any zero between the parts.
 */
#include "common/QZChineseNumerals.h"

#include <array>

namespace qz {

namespace {

const std::array<QChar, 10> kChineseDigits = {u'零', u'一', u'二', u'三', u'四',
                                              u'五', u'六', u'七', u'八', u'九'};
const std::array<QChar, 4> kChineseUnits = {QChar(), u'十', u'百', u'千'};

// 1 to 9999; leadingTen: a number from 10 to 19 starts with 十, not 一十.
QString chineseBelowTenThousand(int number, bool leadingTen)
{
    QString text;
    bool pendingZero = false;
    for (int unit = 3; unit >= 0; --unit) {
        int power = 1;
        for (int i = 0; i < unit; ++i)
            power *= 10;
        const int digit = (number / power) % 10;
        if (digit == 0) {
            // A zero is held back until another digit follows: 1005 gives 一千零五, while 1200 ends as
            // 一千二百.
            if (!text.isEmpty())
                pendingZero = true;
            continue;
        }
        if (pendingZero)
            text += kChineseDigits[0];
        pendingZero = false;
        // The test for empty text limits the short form to the start: 12 gives 十二, but 112 gives
        // 一百一十二.
        if (!(leadingTen && unit == 1 && digit == 1 && text.isEmpty()))
            text += kChineseDigits[size_t(digit)];
        if (unit > 0)
            text += kChineseUnits[size_t(unit)];
    }
    return text;
}

} // namespace

QString chineseNumeral(qint64 number)
{
    if (number < 0)
        return QStringLiteral("负") + chineseNumeral(-number);
    if (number == 0)
        return QString(kChineseDigits[0]);
    if (number > 99999999)
        return QString::number(number);
    const int high = int(number / 10000);
    const int low = int(number % 10000);
    if (high == 0)
        return chineseBelowTenThousand(low, true);
    QString text = chineseBelowTenThousand(high, true) + QStringLiteral("万");
    if (low > 0) {
        // A low part under 1000 leaves a gap that needs 零: 120005 splits into 12 and 5 and gives
        // 十二万零五.
        if (low < 1000)
            text += kChineseDigits[0];
        text += chineseBelowTenThousand(low, false);
    }
    return text;
}

} // namespace qz
