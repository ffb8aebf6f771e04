#pragma once

#include <QString>
#include <QtGlobal>

// The statistics of one span of K-line bars, as the pop-up shows them.
struct KLineStatisticsItem
{
    QString stockCode;
    QString dataType;
    QString startDate;
    QString endDate;
    qint64 periodCount = 0;
    qint64 volume = 0;
    long double amount = 0;
    double zdf = 0; // change over the span, percent
    double zf = 0;  // amplitude over the span, percent
};
