/*
 * Maps a range field, given by name or by row and side, to one slot of a fixed array of texts.
 * Both routes reach the same slot because the name list puts a range's from field directly before
 * its to field.
 */
#include "screener/conditions/QZStockPickerFundamentalModel.h"

#include "screener/conditions/QZConditionKeyTables.h"

const QStringList &QZStockPickerFundamentalModel::rangeFieldNames()
{
    static const QStringList names = [] {
        QStringList list;
        for (const qz::QZConditionRange &range : qz::QZConditionKeyTables::allPageRanges())
            list << range.stem + QStringLiteral("FromTF") << range.stem + QStringLiteral("ToTF");
        return list;
    }();
    return names;
}

int QZStockPickerFundamentalModel::rangeFieldIndex(const QString &fieldName)
{
    return int(rangeFieldNames().indexOf(fieldName));
}

QString QZStockPickerFundamentalModel::rangeText(const QString &fieldName) const
{
    const int i = rangeFieldIndex(fieldName);
    return i >= 0 && i < kRangeFieldCount ? m_rangeTexts[size_t(i)] : QString();
}

QString QZStockPickerFundamentalModel::rangeText(int row, bool toField) const
{
    // Row r keeps its from text at 2r and its to text at 2r + 1: the to field of row 31 is slot
    // 63, the last, while row 32 gives 64 and reads as null.
    const int i = 2 * row + (toField ? 1 : 0);
    return row >= 0 && i < kRangeFieldCount ? m_rangeTexts[size_t(i)] : QString();
}

void QZStockPickerFundamentalModel::setRangeText(const QString &fieldName, const QString &text)
{
    const int i = rangeFieldIndex(fieldName);
    if (i >= 0 && i < kRangeFieldCount)
        m_rangeTexts[size_t(i)] = text;
}

void QZStockPickerFundamentalModel::setRangeText(int row, bool toField, const QString &text)
{
    const int i = 2 * row + (toField ? 1 : 0);
    if (row >= 0 && i < kRangeFieldCount)
        m_rangeTexts[size_t(i)] = text;
}
