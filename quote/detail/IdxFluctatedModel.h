#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <array>

class HqDistributionIndexDataVO;

namespace qz {

// The rise/fall distribution's rows: five bands a side, each [band label,
// count text, share text], the share taken of that side's own total.
class IdxFluctatedModel
{
public:
    using Row = QStringList;
    using Counts = std::array<QString, 5>;

    static const QStringList &bandLabels();
    // A non-empty text other than "null" as it is, anything else "0".
    static QString verifyString(const QString &value);
    // Five rows from five counts, in band order.
    static QList<Row> rows(const Counts &counts);
    // Five rows of count "0" and share "0".
    static QList<Row> zeroRows();
    static Counts upCounts(const HqDistributionIndexDataVO &vo);
    static Counts downCounts(const HqDistributionIndexDataVO &vo);
    // The bar's width for a row in the span between the bar's start and the
    // count label; never below 1.
    static double barWidth(const Row &row, double span);
};

} // namespace qz
