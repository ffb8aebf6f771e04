#pragma once

#include <QList>
#include <QRectF>
#include <QString>
#include <QStringList>

namespace qz {

// The five-day inflow bars in the view's own measure (top left, y down):
// the scale and baseline that keep small bars visible, each bar with its
// amount and date labels. Worked out from the texts once per data change.
struct QZFiveDayInflowLayout
{
    struct Bar
    {
        bool inflow = true;
        QRectF bar;
        QRectF amountFrame;
        QRectF dateFrame;
        QString amount;
        QString date;
    };

    int numberOfBars = 0;
    float maxZLen = 0; // largest value of 0 or above
    float maxFLen = 0; // most negative value, stored negative
    double scale = 0;
    double baseline = 99;
    QRectF baselineRect;
    QList<Bar> bars;

    static QZFiveDayInflowLayout compute(const QStringList &refs, const QStringList &vals, double width,
                                         double height);
    // The amount text: no unit below 10000, then 万, 千万 from 10000001 and
    // 亿 above 100000000; "-" in front of a negative number.
    static QString changeValuePattern(double value, int floatDigitCount);
};

} // namespace qz
