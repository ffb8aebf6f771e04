#pragma once

// What the chart benchmarks share: a 10,000-bar day K-line answer with
// gently swinging prices, and their main.
#include "ChartTickBrokerMessages.pb.h"

#include <QCoreApplication>
#include <QDate>
#include <QStandardPaths>
#include <QString>

#include <benchmark/benchmark.h>

#include <cmath>
#include <string>

inline constexpr int kChartParseBars = 10000;
inline constexpr qint64 kChartParseStart = 1388640600000; // 2014-01-02 13:30 in Shanghai

inline std::string chartParsePrice(int i)
{
    return std::to_string(100 + 10 * std::sin(i * 0.01)).substr(0, 6);
}

// `phase` moves the prices along their swing: another security's bars over
// the same days.
inline HqHistoryQueryKlineResponse chartParseDayAnswer(int phase = 0)
{
    HqHistoryQueryKlineResponse answer;
    for (int i = 0; i < kChartParseBars; ++i) {
        HqKlineDataVo *row = answer.add_data();
        const QDate day = QDate(1990, 1, 2).addDays(i);
        const int at = i + phase;
        row->set_klinedate(day.toString(QStringLiteral("yyyy-MM-dd")).toStdString());
        row->set_open(chartParsePrice(at));
        row->set_high(chartParsePrice(at + 3));
        row->set_low(chartParsePrice(at - 3));
        row->set_close(chartParsePrice(at + 1));
        row->set_preclose(chartParsePrice(at - 1));
        row->set_volume(std::to_string(1000000 + 37 * i));
        row->set_turnover(std::to_string(123456789.25 + i));
        row->set_timestamp(std::to_string(kChartParseStart + qint64(i) * 86400000));
        row->set_volumenotcurrent(std::to_string(1000000 + 37 * i));
        row->set_turnovernotcurrent(std::to_string(123456789.25 + i));
        row->set_floatshare("5000000000");
    }
    return answer;
}

// The parsers and the indicators read their periods from the preference
// store: keep away from the user's own.
inline int runChartBenchmarks(int argc, char **argv)
{
    QStandardPaths::setTestModeEnabled(true);
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
