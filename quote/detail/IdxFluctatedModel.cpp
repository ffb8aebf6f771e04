/*
 * Converts the ten count texts of an answer into table rows and gives the bar length for a row.
 * upCounts or downCounts picks one side's five texts, rows cleans them and adds each one's share,
 * and barWidth later reads that share back from the row's third entry.
 */
#include "quote/detail/IdxFluctatedModel.h"

#include "QuoteSnapshotMessages.pb.h"

#include <algorithm>

namespace qz {

const QStringList &IdxFluctatedModel::bandLabels()
{
    static const QStringList labels{QStringLiteral("0-3%"), QStringLiteral("3-5%"), QStringLiteral("5-7%"),
                                    QStringLiteral("7-10%"), QStringLiteral(">10%")};
    return labels;
}

QString IdxFluctatedModel::verifyString(const QString &value)
{
    if (value.isEmpty() || value == QLatin1String("null"))
        return QStringLiteral("0");
    return value;
}

QList<IdxFluctatedModel::Row> IdxFluctatedModel::rows(const Counts &counts)
{
    Counts checked;
    // The total has to be complete before any share is taken, hence two passes. Counts "30", "10",
    // "0", "" and "null" total 40 and give shares 0.75, 0.25 and three times 0.00.
    double total = 0;
    for (size_t i = 0; i < counts.size(); ++i) {
        checked[i] = verifyString(counts[i]);
        total += checked[i].toDouble();
    }
    QList<Row> out;
    for (size_t i = 0; i < checked.size(); ++i) {
        // When every count is zero the division is skipped and the share is "0".
        const QString share =
            total != 0 ? QString::asprintf("%.2f", checked[i].toDouble() / total) : QStringLiteral("0");
        out.append(Row{bandLabels().at(int(i)), checked[i], share});
    }
    return out;
}

QList<IdxFluctatedModel::Row> IdxFluctatedModel::zeroRows()
{
    QList<Row> out;
    for (const QString &label : bandLabels())
        out.append(Row{label, QStringLiteral("0"), QStringLiteral("0")});
    return out;
}

// The order has to match bandLabels, since rows pairs counts and labels by position alone.
IdxFluctatedModel::Counts IdxFluctatedModel::upCounts(const HqDistributionIndexDataVO &vo)
{
    const auto q = [](const std::string &s) { return QString::fromStdString(s); };
    return {q(vo.up0_3()), q(vo.up3_5()), q(vo.up5_7()), q(vo.up7_10()), q(vo.up10_())};
}

IdxFluctatedModel::Counts IdxFluctatedModel::downCounts(const HqDistributionIndexDataVO &vo)
{
    const auto q = [](const std::string &s) { return QString::fromStdString(s); };
    return {q(vo.down0_3()), q(vo.down3_5()), q(vo.down5_7()), q(vo.down7_10()), q(vo.down10_())};
}

double IdxFluctatedModel::barWidth(const Row &row, double span)
{
    if (row.size() < 3)
        return 1;
    // Shares carry two decimals, so bars grow in steps of a hundredth of the span.
    return std::max(1.0, row.at(2).toDouble() * span);
}

} // namespace qz
