/*
 * Stands in for all that the panel's model reaches outside itself, so a test can drive it with no
 * server or event loop. The fixture wires the model's services to its own fields; a test sets
 * those fields, makes the model and reads the requests it sent. To answer one, it builds bars
 * here, hands them over with the context of the last chart request, then runs the posted work with
 * flush(). The services capture the fixture, so a model must not outlive it.
 */
#pragma once

// The chart panel's state under test: a request sink that records what would
// be sent, preferences in a map, posted work kept until flushed, and
// virtual time. Answers are built here as the quote server writes them.

#include "charts/panel/KlineTimeChartSwitchModel.h"
#include "platform/QZVirtualTime.h"
#include "session/records/QZStockItem.h"

#include "ChartTickBrokerMessages.pb.h"

#include <gtest/gtest.h>

#include <QDate>
#include <cmath>
#include <QDateTime>
#include <QStringList>
#include <QTimeZone>
#include <QVariantMap>

#include <functional>
#include <memory>
#include <vector>

namespace panel_test {

// One row serves all kinds of request. RecordingRequests fills it by position, so moving a field
// silently changes what is recorded. Fields that a kind leaves out keep their defaults.
struct Sent
{
    QString kind; // "chart", "stockInfo", "section", "warrant", "infoMines"
    QString code;
    QString dataType;
    // -1 marks a request that carries no chart type, since 0 could be a real one.
    qint64 type = -1;
    qint64 fq = 0;
    qint64 offset = 0;
    qint64 limit = 0;
};

class RecordingRequests : public qz::KlineTimeChartSwitchRequests
{
public:
    void reqForChartData(const QString &code, qint64 chartViewType, qint64 fqType, qint64 offset, qint64 limit,
                         const QString &dataType) override
    {
        // The data type arrives last but is stored third, following the field order of Sent.
        sent.push_back({QStringLiteral("chart"), code, dataType, chartViewType, fqType, offset, limit});
    }
    void reqForStockInfo(const QString &code, const QString &dataType) override
    {
        sent.push_back({QStringLiteral("stockInfo"), code, dataType});
    }
    void reqSpecifiedSection(const QString &code, const QString &dataType) override
    {
        sent.push_back({QStringLiteral("section"), code, dataType});
    }
    void reqWarrantRelatedStock(const QString &code) override
    {
        sent.push_back({QStringLiteral("warrant"), code, {}});
    }
    void reqKInfoMines(const QString &code, const QString &dataType, qint64 chartType, const QString &startTime,
                       const QString &endTime) override
    {
        (void)code;
        // For this kind the code field holds the asked range, start and end joined by a hyphen,
        // and the security's code is not recorded.
        sent.push_back({QStringLiteral("infoMines"), startTime + QLatin1Char('-') + endTime, dataType, chartType});
    }

    int count(const char *kind) const
    {
        int n = 0;
        for (const Sent &s : sent)
            n += s.kind == QLatin1String(kind);
        return n;
    }
    // The newest chart request, found from the back, or null when there is none. The pointer goes
    // stale once another request is recorded, as the vector may move its rows.
    const Sent *lastChart() const
    {
        for (auto it = sent.rbegin(); it != sent.rend(); ++it)
            if (it->kind == QLatin1String("chart"))
                return &*it;
        return nullptr;
    }
    // What the last chart request asked, as the request path hands it back.
    qz::ChartDataRequestContext lastChartContext() const
    {
        // With no chart request recorded, the context goes back as constructed.
        qz::ChartDataRequestContext c;
        if (const Sent *s = lastChart()) {
            c.securityCode = s->code;
            c.dataType = s->dataType;
            c.chartType = s->type;
            c.fqType = s->fq;
            c.offset = s->offset;
            c.limit = s->limit;
        }
        return c;
    }

    // In sending order and never cleared here, so count() covers the whole test unless the test
    // empties it.
    std::vector<Sent> sent;
};

inline QZStockItem hkStock()
{
    return QZStockItem::itemWithCode(QStringLiteral("00700.HK"), QStringLiteral("腾讯控股"), QStringLiteral("10000"));
}

// n day bars from the first date on, one a day.
inline HqHistoryQueryKlineResponse dayBars(int n, const QDate &first)
{
    HqHistoryQueryKlineResponse r;
    for (int i = 0; i < n; ++i) {
        HqKlineDataVo *bar = r.add_data();
        // A slow wave plus a small weekly step keeps neighbouring closes apart. Bar 0 closes at
        // 300.00, opens at 299.00, and spans 297.50 to 302.00. The previous close is the bar's own
        // close less 0.5, not the close of the bar before.
        const double close = 300.0 + 20.0 * std::sin(i / 15.0) + (i % 7) * 0.5;
        bar->set_klinedate(first.addDays(i).toString(QStringLiteral("yyyy-MM-dd")).toStdString());
        bar->set_open(QString::number(close - 1.0, 'f', 2).toStdString());
        bar->set_high(QString::number(close + 2.0, 'f', 2).toStdString());
        bar->set_low(QString::number(close - 2.5, 'f', 2).toStdString());
        bar->set_close(QString::number(close, 'f', 2).toStdString());
        bar->set_preclose(QString::number(close - 0.5, 'f', 2).toStdString());
        bar->set_volume(std::to_string(100000 + i * 37));
        bar->set_turnover(std::to_string(30000000 + i * 1000));
    }
    return r;
}

// n five-minute bars of 2024-01-02, the first the `first`-th of the day;
// a larger first is a newer page.
inline HqHistoryQueryMinuteResponse minuteBars(int n, int first)
{
    HqHistoryQueryMinuteResponse r;
    // The zone is fixed so that the timestamps do not depend on the machine's own.
    const QDateTime open(QDate(2024, 1, 2), QTime(9, 30), QTimeZone("Asia/Shanghai"));
    for (int i = 0; i < n; ++i) {
        HqMinuteDataVo *bar = r.add_data();
        // Bar 12 falls at 12 * 300 = 3600 s after the open, 10:30. Lunch is not skipped, and first
        // + n must stay within 174 for all bars to fall on the same date.
        const QDateTime at = open.addSecs(qint64(first + i) * 300);
        bar->set_minutedate(at.toString(QStringLiteral("yyyy-MM-dd HH:mm")).toStdString());
        bar->set_timestamp(std::to_string(at.toMSecsSinceEpoch()));
        bar->set_open("380.0");
        bar->set_high("381.0");
        bar->set_low("379.0");
        bar->set_close("380.5");
        bar->set_preclose("380.0");
        bar->set_volume("1000");
        bar->set_turnover("380000");
    }
    return r;
}

// A single minute, built once and shared by reference. It lives until the program ends, so it
// needs no keep().
inline const HqMinuteLineDataResponse &minutesAnswer()
{
    static const HqMinuteLineDataResponse r = [] {
        HqMinuteLineDataResponse a;
        a.set_precloseprice("380.0");
        HqMinuteLineDataVO *m = a.add_data();
        m->set_klinedatetime("0930");
        m->set_price("381.0");
        m->set_volume("100");
        m->set_turnover("38100");
        return a;
    }();
    return r;
}

// The same single minute, nested in one day that carries its own previous close.
inline const HqFiveDayDataResponse &fiveDayAnswer()
{
    static const HqFiveDayDataResponse r = [] {
        HqFiveDayDataResponse a;
        HqFiveDayDataVO *day = a.add_data();
        day->set_date("2024-01-02");
        day->set_zsj("380.0");
        HqMinuteLineDataVO *m = day->add_data();
        m->set_klinedatetime("0930");
        m->set_price("381.0");
        m->set_volume("100");
        m->set_turnover("38100");
        return a;
    }();
    return r;
}

class PanelModelFixture : public ::testing::Test
{
protected:
    std::unique_ptr<qz::KlineTimeChartSwitchModel> make(bool isMarketKline = false)
    {
        qz::KlineTimeChartSwitchServices s;
        // These lambdas read the fields when called, so a test can change hq, lv2 or greyCodes
        // after the model is made.
        s.hqInited = [this] { return hq; };
        s.canReadLv2 = [this] { return lv2; };
        s.isGreyMarketStock = [this](const QString &code) { return greyCodes.contains(code); };
        // An unset key gives an invalid QVariant, as from an empty store; what the model writes
        // through setPreference is read back here.
        s.preference = [this](const QString &key) { return prefs.value(key); };
        s.setPreference = [this](const QVariant &value, const QString &key) { prefs[key] = value; };
        s.reqForSystemTime = [this] { ++systemTimeRequests; };
        s.postToMain = [this](std::function<void()> fn) { posted.push_back(std::move(fn)); };
        auto model = std::make_unique<qz::KlineTimeChartSwitchModel>(&requests, isMarketKline, s);
        model->onRedraw = [this] { ++redraws; };
        return model;
    }

    // A panel on 00700.HK showing day K, its first request sent.
    std::unique_ptr<qz::KlineTimeChartSwitchModel> dayK()
    {
        auto model = make();
        model->setStockItem(hkStock());
        model->setChartViewType(2);
        return model;
    }

    // Keeps an answer alive for the test, as the request path does while
    // it delivers.
    template <class Answer>
    const Answer *keep(Answer answer)
    {
        // The shared pointer remembers how to destroy its Answer even when stored as void. Growing
        // the list moves the pointers, not the answers, so the returned address stays good.
        auto held = std::make_shared<Answer>(std::move(answer));
        kept.push_back(held);
        return held.get();
    }

    void flush()
    {
        // The list is taken out before it runs: work may post more, which would upset a loop over
        // the same vector. Such new work waits for the next flush().
        auto work = std::move(posted);
        posted.clear();
        for (auto &fn : work)
            fn();
    }

    std::vector<std::shared_ptr<void>> kept;
    QZVirtualTimeScope time;
    RecordingRequests requests;
    QVariantMap prefs;
    QStringList greyCodes;
    std::vector<std::function<void()>> posted;
    bool hq = true;
    bool lv2 = true;
    int redraws = 0;
    int systemTimeRequests = 0;
};

} // namespace panel_test
