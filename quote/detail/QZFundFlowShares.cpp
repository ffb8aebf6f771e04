/*
 * Converts four money flows into percentage texts for the donut, rounding three of them and giving
 * the fourth the remainder.
 */
#include "quote/detail/QZFundFlowShares.h"

namespace qz {

QZFundFlowShares QZFundFlowShares::split(const QString &retailSell, const QString &retailBuy,
                                         const QString &largeSell, const QString &largeBuy)
{
    // Single precision, as the figures are read.
    const float rs = retailSell.toFloat();
    const float rb = retailBuy.toFloat();
    const float ls = largeSell.toFloat();
    const float lb = largeBuy.toFloat();
    const float total = rs + rb + ls + lb;
    QZFundFlowShares out;
    // Guards the divisions below; shares stays empty here.
    if (total == 0) {
        out.placeholder = true;
        return out;
    }
    const QString s0 = QString::asprintf("%.2f", double(rs / total * 100));
    const QString s1 = QString::asprintf("%.2f", double(rb / total * 100));
    const QString s3 = QString::asprintf("%.2f", double(ls / total * 100));
    // The remainder is taken from the rounded texts, not from largeBuy. Flows of 1, 1, 4 and 0
    // give 16.67, 16.67 and 66.67, which is 100.01 in sum, so the rest falls below 0 and is cut.
    // The negated test also turns NaN into 0.
    float rest = 100 - s0.toFloat() - s1.toFloat() - s3.toFloat();
    if (!(rest > 0))
        rest = 0;
    // The remainder goes third, matching the slice order of names(), which differs from the
    // parameter order.
    out.shares = {s0, s1, QString::asprintf("%.2f", double(rest)), s3};
    return out;
}

QStringList QZFundFlowShares::names()
{
    return {QStringLiteral("散户流出"), QStringLiteral("散户流入"), QStringLiteral("主力流入"),
            QStringLiteral("主力流出")};
}

} // namespace qz
