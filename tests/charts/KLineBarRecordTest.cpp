// The compact parts of a bar: an indicator's values present or not, the
// notices shared by copies, and the carry the seven-line averages share.
#include "charts/data/KLineChartEntity.h"
#include "charts/data/KLineCommon.h"
#include "tests/charts/ChartTechModelsScope.h"

#include "MessageNewsMessages.pb.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>

TEST(KLineBarRecord, IndicatorValuesArePresentOnlyOnceWritten)
{
    KLineChartRecordEntity bar;
    EXPECT_FALSE(bar.macdObj.has_value());
    EXPECT_FALSE(bar.macdObj);
    EXPECT_TRUE(bar.macdObj == std::nullopt);

    // A run marks its carry, and one that cannot carry drops it: both present.
    MACDItem &item = bar.macdObj.emplace();
    EXPECT_TRUE(bar.macdObj.has_value());
    item.carry.mark(3, 42);
    EXPECT_TRUE(item.carry.carries(3, 42));
    item.carry.drop();
    EXPECT_TRUE(bar.macdObj.has_value());
    item.dif = QStringLiteral("1.5");

    // Copied in and out of std::optional, and compared with presence first.
    const std::optional<MACDItem> out = bar.macdObj;
    ASSERT_TRUE(out.has_value());
    EXPECT_EQ(out->dif, QStringLiteral("1.5"));
    KLineChartRecordEntity other;
    EXPECT_FALSE(other == bar);
    other.macdObj = out;
    EXPECT_TRUE(other == bar);
    other.macdObj = std::optional<MACDItem>();
    EXPECT_FALSE(other.macdObj.has_value());
    // An item read from an empty slot's storage still makes the slot present.
    other.macdObj = *KLineChartRecordEntity().macdObj;
    EXPECT_TRUE(other.macdObj.has_value());
    other.macdObj.reset();
    EXPECT_FALSE(other.macdObj.has_value());
    EXPECT_TRUE(other.macdObj == KLineChartRecordEntity().macdObj);
}

TEST(KLineBarRecord, NoticesAreSharedByCopiesUntilOneChanges)
{
    auto answer = std::make_shared<InfoMineQueryListResponse>();
    answer->add_bulletinlist()->set_headline("first");
    answer->add_bulletinlist()->set_headline("second");
    const std::shared_ptr<const BulletinDataVo> first(answer, &answer->bulletinlist(0));
    const std::shared_ptr<const BulletinDataVo> second(answer, &answer->bulletinlist(1));

    KLineChartRecordEntity bar;
    EXPECT_TRUE(bar.bulletinArr.isEmpty());
    EXPECT_EQ(bar.bulletinArr.size(), 0);
    EXPECT_EQ(bar.bulletinArr.begin(), bar.bulletinArr.end());
    bar.bulletinArr.append(first);
    KLineChartRecordEntity copy = bar;
    EXPECT_TRUE(copy == bar);
    copy.bulletinArr.append(second);
    EXPECT_EQ(bar.bulletinArr.size(), 1);
    ASSERT_EQ(copy.bulletinArr.size(), 2);
    EXPECT_EQ(copy.bulletinArr[1]->headline(), "second");
    EXPECT_FALSE(copy == bar);
    // Same rows in two lists: equal, as lists of the same pointers are.
    bar.bulletinArr.append(second);
    EXPECT_TRUE(copy == bar);
    int headlines = 0;
    for (const auto &bulletin : copy.bulletinArr)
        headlines += bulletin ? 1 : 0;
    EXPECT_EQ(headlines, 2);
    copy = KLineChartRecordEntity();
    EXPECT_EQ(bar.bulletinArr.first()->headline(), "first");
    bar.bulletinArr.clear();
    EXPECT_TRUE(bar.bulletinArr.isEmpty());
    EXPECT_TRUE(bar == KLineChartRecordEntity());
}

// One line of MA or EMA written alone leaves the seven lines nothing to go
// on from: the next run of all seven starts at bar 0 and writes every line.
TEST(KLineBarRecord, OneAverageLineAloneLeavesNothingToResumeFrom)
{
    ChartTechModelsScope models;
    struct Kind
    {
        qint64 kind;
        std::function<void(KLineChartEntity &, qint64)> oneLine;
        std::function<QString(const KLineChartRecordEntity &)> line2;
    };
    const Kind kinds[] = {
        {16, [](KLineChartEntity &e, qint64 period) { KLineCommon::_calculaMAData(&e, period, 2); },
         [](const KLineChartRecordEntity &b) { return QString(b.maObj->ma2); }},
        {15,
         [](KLineChartEntity &e, qint64 period) { KLineCommon::_calculateEMAData(&e, period, 2); },
         [](const KLineChartRecordEntity &b) { return QString(b.emaObj->ema2); }},
    };
    for (const Kind &k : kinds) {
        SCOPED_TRACE(k.kind);
        KLineChartEntity entity;
        entity.entityType = 2;
        QList<KLineChartRecordEntity> bars;
        for (int i = 0; i < 60; ++i) {
            KLineChartRecordEntity bar;
            bar.price = QString::number(10 + (i * 7) % 13, 'f', 2);
            bar.yClose = QStringLiteral("10.00");
            bars.append(bar);
        }
        entity.records = bars;
        entity.count = bars.size();
        KLineCommon::_calculateTechIndex(k.kind, &entity, true);
        const QList<KLineChartRecordEntity> full = *entity.recordsOf<KLineChartRecordEntity>();
        EXPECT_EQ(KLineCommon::_calculateTechIndex(k.kind, &entity, true, {}, 59), 59);

        k.oneLine(entity, 3);
        EXPECT_EQ(KLineCommon::_calculateTechIndex(k.kind, &entity, true, {}, 59), 0);
        const QList<KLineChartRecordEntity> &again = *entity.recordsOf<KLineChartRecordEntity>();
        for (qsizetype i = 0; i < full.size(); ++i)
            ASSERT_EQ(k.line2(again.at(i)), k.line2(full.at(i))) << "bar " << i;
    }
}
