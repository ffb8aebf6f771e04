// A run from the first changed bar leaves the same texts as a run over all
// bars, for every indicator kind, on random bars and through a chain of live
// changes; and it really starts there, unless the bars cannot carry it.

#include "charts/data/KLineChartEntity.h"
#include "charts/data/KLineCommon.h"
#include "charts/params/QZTechIndexMACDModel.h"
#include "charts/params/QZTechIndexMAModel.h"
#include "tests/charts/ChartTechModelsScope.h"

#include <QVariantList>
#include <QVariantMap>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <random>

namespace {

using Bar = KLineChartRecordEntity;
using Bars = QList<Bar>;

// Every kind with a formula, and one value text of each to look at.
struct ResumeKind
{
    qint64 kind;
    const char *name;
    // The pointer leads into the bar itself, so a test can write through it as well as read. It is
    // null while the bar has no values object of that kind; CCI lies in the bar directly and so
    // gives a pointer at once.
    std::function<KLineTechText *(Bar &)> text;
};

const std::vector<ResumeKind> &resumeKinds()
{
    // The numbers are what the tests pass on as the kind to calculate. They are not contiguous:
    // there is no entry for 7.
    static const std::vector<ResumeKind> kinds = {
        {0, "VOL", [](Bar &b) { return b.volMaObj ? &b.volMaObj->ma1 : nullptr; }},
        {1, "MACD", [](Bar &b) { return b.macdObj ? &b.macdObj->dif : nullptr; }},
        {2, "KDJ", [](Bar &b) { return b.kdjObj ? &b.kdjObj->kValue : nullptr; }},
        {3, "RSI", [](Bar &b) { return b.rsiObj ? &b.rsiObj->rsi1 : nullptr; }},
        {4, "ARBR", [](Bar &b) { return b.arbrObj ? &b.arbrObj->ar : nullptr; }},
        {5, "CCI", [](Bar &b) { return &b.CCI; }},
        {6, "DMA", [](Bar &b) { return b.dmaObj ? &b.dmaObj->dif : nullptr; }},
        {8, "VOLV", [](Bar &b) { return b.volvObj ? &b.volvObj->volMa1 : nullptr; }},
        {9, "EMV", [](Bar &b) { return b.emvObj ? &b.emvObj->emv : nullptr; }},
        {10, "WR", [](Bar &b) { return b.wrObj ? &b.wrObj->wr1 : nullptr; }},
        {11, "MTM", [](Bar &b) { return b.mtmObj ? &b.mtmObj->mtm : nullptr; }},
        {12, "OBV", [](Bar &b) { return b.obvObj ? &b.obvObj->obv : nullptr; }},
        {13, "PSY", [](Bar &b) { return b.psyObj ? &b.psyObj->psy : nullptr; }},
        {14, "VR", [](Bar &b) { return b.vrObj ? &b.vrObj->vr : nullptr; }},
        {15, "EMA", [](Bar &b) { return b.emaObj ? &b.emaObj->ema1 : nullptr; }},
        {16, "MA", [](Bar &b) { return b.maObj ? &b.maObj->ma1 : nullptr; }},
        {17, "BOLL", [](Bar &b) { return b.bollObj ? &b.bollObj->mid : nullptr; }},
    };
    return kinds;
}

// Random day bars as the parser holds them: a walk of closes with highs,
// lows and opens around them, the previous close, volumes and turnovers,
// and now and then a bar that does not move.
class RandomBars
{
public:
    // The seed fixes the whole sequence of draws, so two generators with one seed, asked the same
    // things, give the same bars and moves.
    explicit RandomBars(unsigned seed) : m_random(seed) {}

    Bar next(const Bar *previous)
    {
        Bar bar;
        // The walk goes on from the rounded price text, not from the unrounded close. A first bar
        // has no predecessor: it starts from 50 and keeps an empty previous close.
        const double yClose = previous ? previous->price.toDouble() : 50.0;
        const double close = std::max(0.5, yClose + step(-1.5, 1.5));
        // About one bar in twenty is flat: open, high and low equal the close and the volume is 0.
        // The formulas thereby meet a zero price range and a zero volume.
        const bool flat = pick(20) == 0;
        const double open = flat ? close : std::max(0.5, yClose + step(-1.0, 1.0));
        // High is taken from the larger of open and close and low from the smaller, so low <=
        // open, close <= high holds. The floors of 0.5 and 0.1 keep prices positive without
        // breaking that order.
        const double high = flat ? close : std::max(open, close) + step(0, 1.2);
        const double low = flat ? close : std::max(0.1, std::min(open, close) - step(0, 1.2));
        bar.price = QString::number(close, 'f', 2);
        bar.open = QString::number(open, 'f', 2);
        bar.high = QString::number(high, 'f', 2);
        bar.low = QString::number(low, 'f', 2);
        bar.yClose = previous ? previous->price : QString();
        // Between 1000 and 5000999 for a bar that moves.
        const qint64 volume = flat ? 0 : 1000 + qint64(pick(5000000));
        bar.volume = QString::number(volume);
        bar.amount = QString::number(double(volume) * close, 'f', 1);
        // The day counter belongs to the generator, so a second generator starts again at "day 0".
        bar.date = QStringLiteral("day %1").arg(m_day++);
        return bar;
    }

    // A quote or tick moved the bar: new close, high and low, more volume.
    void move(Bar &bar)
    {
        // High and low only widen. With price 10.00, high 10.20 and low 9.90, a step of +0.50
        // gives price and high 10.50 and leaves the low at 9.90. Open and previous close stay as
        // they were.
        const double close = std::max(0.5, bar.price.toDouble() + step(-0.8, 0.8));
        bar.price = QString::number(close, 'f', 2);
        if (close > bar.high.toDouble())
            bar.high = bar.price;
        if (close < bar.low.toDouble())
            bar.low = bar.price;
        // Volume and turnover grow by separate draws, and neither ever shrinks.
        bar.volume = QString::number(bar.volume.toLongLong() + qint64(pick(200000)));
        bar.amount = QString::number(bar.amount.toDouble() + double(pick(900000)), 'f', 1);
    }

private:
    double step(double from, double to) { return std::uniform_real_distribution<double>(from, to)(m_random); }
    // Gives 0 to below - 1. The argument must be at least 1, since 0 - 1 wraps round in unsigned
    // arithmetic.
    unsigned pick(unsigned below) { return std::uniform_int_distribution<unsigned>(0, below - 1)(m_random); }

    // The engine's numbers are fixed by the standard but the distributions' results are not, so
    // the tests compare one run with another and expect no particular indicator values.
    std::mt19937 m_random;
    int m_day = 0;
};

KLineChartEntity randomEntity(RandomBars &random, int count, qint64 stockType)
{
    KLineChartEntity entity;
    entity.entityType = 2;
    entity.stockType = stockType;
    Bars bars;
    for (int i = 0; i < count; ++i)
        bars.append(random.next(bars.isEmpty() ? nullptr : &bars.last()));
    entity.records = bars;
    entity.count = count;
    return entity;
}

Bars &barsOf(KLineChartEntity &entity)
{
    // The entity must hold records of type Bar, as randomEntity fills it; the result is
    // dereferenced unchecked. Callers change the entity's bars through this reference.
    return *entity.recordsOf<Bar>();
}

// One live change: which bars it touches, the first of them.
enum class Change { LastBar, MiddleBar, NewBar };

// Returns the index a resumed run is to start from. With 420 bars that is 419 for the last bar,
// 210 for the middle one and 420 for a new one. The list must not be empty.
qsizetype applyChange(Change change, KLineChartEntity &entity, RandomBars &random)
{
    Bars &bars = barsOf(entity);
    switch (change) {
    case Change::LastBar:
        random.move(bars.last());
        return bars.size() - 1;
    case Change::MiddleBar: {
        const qsizetype middle = bars.size() / 2;
        // The bar after the middle one keeps the old close as its previous close; only this bar's
        // own fields change.
        random.move(bars[middle]);
        return middle;
    }
    case Change::NewBar:
        bars.append(random.next(&bars.last()));
        return bars.size() - 1;
    }
    // Reached only with a value outside the enum; as a first bar, 0 would ask for a run over all
    // bars.
    return 0;
}

class KLineTechIndexResume : public ::testing::Test
{
protected:
    // Built anew for each test, as gtest makes a new fixture object each time, so settings changed
    // in one test are not carried in this member to the next.
    ChartTechModelsScope models;
};

TEST_F(KLineTechIndexResume, GivesTheTextsOfAFullRunForEveryKind)
{
    // Each link is followed by a resumed run, so from the second link on the run builds on values
    // that a resumed run left. An error carried forward would show up later in the chain.
    const std::vector<std::vector<Change>> chains = {
        {Change::LastBar, Change::LastBar, Change::LastBar},
        {Change::MiddleBar, Change::LastBar},
        {Change::NewBar, Change::LastBar, Change::NewBar, Change::NewBar, Change::LastBar},
        {Change::LastBar, Change::MiddleBar, Change::NewBar},
    };
    for (const ResumeKind &kind : resumeKinds()) {
        for (unsigned seed : {1u, 7u, 2024u}) {
            for (size_t c = 0; c < chains.size(); ++c) {
                SCOPED_TRACE(testing::Message() << kind.name << " seed " << seed << " chain " << c);
                // An index weighs EMV by turnover: both ways are carried.
                RandomBars random(seed);
                KLineChartEntity resumed = randomEntity(random, 420, seed == 7 ? 1 : 2);
                // Copied before anything is calculated, so both entities start from the same bars
                // and no values.
                KLineChartEntity full = resumed;
                KLineCommon::_calculateTechIndex(kind.kind, &resumed, true);
                KLineCommon::_calculateTechIndex(kind.kind, &full, true);
                RandomBars changes(seed + 100);
                // Each entity needs its own generator with the same seed. One shared generator
                // would give the second entity different draws, and the bars would differ before
                // any formula ran.
                RandomBars sameChanges(seed + 100);
                for (Change change : chains[c]) {
                    const qsizetype firstBar = applyChange(change, resumed, changes);
                    applyChange(change, full, sameChanges);
                    // Taken after the change but before the run, so a difference from it is the
                    // run's doing and not the change's.
                    const Bars before = barsOf(resumed);
                    const qsizetype written =
                        KLineCommon::_calculateTechIndex(kind.kind, &resumed, true, {}, firstBar);
                    KLineCommon::_calculateTechIndex(kind.kind, &full, true);
                    ASSERT_EQ(barsOf(resumed).size(), barsOf(full).size());
                    // The comparison goes over all bars, not just those from firstBar on, so stale
                    // values in front would be found too. ASSERT ends the test at the first
                    // differing bar.
                    for (qsizetype i = 0; i < barsOf(full).size(); ++i)
                        ASSERT_EQ(barsOf(resumed)[i], barsOf(full)[i]) << "bar " << i;
                    // What the run answers it wrote is all it changed.
                    EXPECT_LE(written, firstBar);
                    // A run that answers 419 must have left bars 0 to 418 as they were. The
                    // minimum keeps the index inside the copy should the answer be too large.
                    for (qsizetype i = 0; i < std::min(written, before.size()); ++i)
                        ASSERT_EQ(barsOf(resumed)[i], before[i]) << "bar " << i;
                    // The chart counts its bars again when it reloads.
                    resumed.count = full.count = barsOf(full).size();
                }
            }
        }
    }
}

TEST_F(KLineTechIndexResume, StartsAtTheFirstChangedBar)
{
    for (const ResumeKind &kind : resumeKinds()) {
        SCOPED_TRACE(kind.name);
        RandomBars random(3);
        KLineChartEntity entity = randomEntity(random, 300, 2);
        KLineCommon::_calculateTechIndex(kind.kind, &entity, true);
        // Marked behind the formula's back: a resumed run leaves the bars
        // before the change alone.
        KLineTechText *early = kind.text(barsOf(entity)[100]);
        // The next line writes through the pointer, so a null must end the test here.
        ASSERT_NE(early, nullptr);
        *early = QStringLiteral("kept");
        random.move(barsOf(entity).last());
        // Stricter than the comparison with a full run, which accepts an earlier start: with 300
        // bars the answer must be exactly 299.
        EXPECT_EQ(KLineCommon::_calculateTechIndex(kind.kind, &entity, true, {},
                                                   barsOf(entity).size() - 1),
                  barsOf(entity).size() - 1);
        // The text is looked up again and not read through early, so the check does not rely on
        // the old pointer staying valid.
        EXPECT_EQ(*kind.text(barsOf(entity)[100]), QStringLiteral("kept"));
        // Bar 0 and nothing carried: every bar again.
        EXPECT_EQ(KLineCommon::_calculateTechIndex(kind.kind, &entity, true, {}, 0), 0);
        // Shows that the mark can be overwritten at all; without this the check above could pass
        // for a formula that never writes bar 100.
        EXPECT_NE(*kind.text(barsOf(entity)[100]), QStringLiteral("kept"));
    }
}

TEST_F(KLineTechIndexResume, RunsOverAllBarsWhenTheBarsCannotCarryIt)
{
    struct Case
    {
        const char *what;
        qint64 kind;
        // Runs between the first calculation and the live change. It spoils either the settings or
        // the bars, or, in the last case, nothing.
        std::function<void(KLineChartEntity &, ChartTechModelsScope &)> change;
    };
    const std::vector<Case> cases = {
        {"another MA period", 16,
         [](KLineChartEntity &, ChartTechModelsScope &models) {
             // The model is changed as a local copy, so the new period counts only once it is set
             // back.
             QZTechIndexMAModel ma = models.get<QZTechIndexMAModel>(QStringLiteral("MA"));
             ma.setMovingAvgPeriod1(ma.movingAvgPeriod1() + 3);
             models.set(QStringLiteral("MA"), ma);
         }},
        {"other MACD periods", 1,
         [](KLineChartEntity &, ChartTechModelsScope &models) {
             QZTechIndexMACDModel macd = models.get<QZTechIndexMACDModel>(QStringLiteral("MACD"));
             macd.setShortPeriod(macd.shortPeriod() + 1);
             models.set(QStringLiteral("MACD"), macd);
         }},
        {"a bar dropped in front", 2,
         [](KLineChartEntity &entity, ChartTechModelsScope &) { barsOf(entity).removeFirst(); }},
        {"server values in place of the computed ones", 1,
         [](KLineChartEntity &entity, ChartTechModelsScope &) {
             // One row for each bar, all with the same three values, so what stands in the bars is
             // no longer what the formula would have carried on from.
             QVariantList rows;
             for (qsizetype i = 0; i < barsOf(entity).size(); ++i)
                 rows.append(QVariantMap{{"dif", "1"}, {"dea", "2"}, {"macd", "3"}, {"date", ""}});
             KLineCommon::_parseMACDAData(rows, &entity);
         }},
        {"values of that kind never computed", 3, [](KLineChartEntity &, ChartTechModelsScope &) {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        RandomBars random(11);
        KLineChartEntity entity = randomEntity(random, 200, 2);
        // Kind 3 is left out on purpose of the last case, which needs bars without its values. The
        // other cases use one of these three.
        for (qint64 kind : {16, 1, 2})
            KLineCommon::_calculateTechIndex(kind, &entity, true);
        // The settings are not put back between cases, but each case calculates its own new bars
        // first and so starts from values that match the settings then in force.
        c.change(entity, models);
        RandomBars changes(12);
        const qsizetype firstBar = applyChange(Change::LastBar, entity, changes);
        // Copied after both changes, so the full run starts from the same spoilt bars as the run
        // under test.
        KLineChartEntity full = entity;
        // The caller still names the last bar, 199, or 198 where one was dropped in front; the
        // answer 0 says that the run went back to the start by itself.
        EXPECT_EQ(KLineCommon::_calculateTechIndex(c.kind, &entity, true, {}, firstBar), 0);
        KLineCommon::_calculateTechIndex(c.kind, &full, true);
        for (qsizetype i = 0; i < barsOf(full).size(); ++i)
            ASSERT_EQ(barsOf(entity)[i], barsOf(full)[i]) << "bar " << i;
    }
}

TEST_F(KLineTechIndexResume, AFirstBarBeyondTheBarsChangesNothing)
{
    RandomBars random(5);
    KLineChartEntity entity = randomEntity(random, 50, 2);
    KLineCommon::_calculateTechIndex(1, &entity, true);
    const Bars before = barsOf(entity);
    // The answer is the first bar written, so the bar count, 50, means that none was.
    EXPECT_EQ(KLineCommon::_calculateTechIndex(1, &entity, true, {}, 500), 50);
    EXPECT_EQ(barsOf(entity), before);
}

} // namespace
