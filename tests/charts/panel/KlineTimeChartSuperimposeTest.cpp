// The chart panel's superimposition rules: the list built per security and
// chart type, the exclusive automatic and custom choices with their alerts,
// the stored lists and flags, and the tool bar's chips.

#include "charts/data/KLineChartEntity.h"
#include "charts/panel/KlineTimeChartSuperimpose.h"
#include "common/QZColorHexString.h"

#include <gtest/gtest.h>

#include <QMap>

#include <memory>

namespace {

using qz::KlineTimeChartSuperimpose;

// The superimpose store and preferences in memory; the alert answers as told.
struct SuperimposeStoreRow
{
    QVariantList timeChart;
    QVariantList klineChart;
    bool timeReverse = false;
    bool klineReverse = false;
};

class SuperimposeRules : public ::testing::Test
{
protected:
    std::unique_ptr<KlineTimeChartSuperimpose> make()
    {
        qz::KlineTimeChartSuperimposeServices s;
        s.preference = [this](const QString &key) { return prefs.value(key); };
        s.setPreference = [this](const QVariant &value, const QString &key) { prefs[key] = value; };
        s.select = [this](const QString &code, QVariantList *time, QVariantList *kline, bool *tr, bool *kr) {
            if (!rows.contains(code))
                return false;
            const SuperimposeStoreRow &row = rows[code];
            if (!row.timeChart.isEmpty())
                *time = row.timeChart;
            if (!row.klineChart.isEmpty())
                *kline = row.klineChart;
            *tr = row.timeReverse;
            *kr = row.klineReverse;
            return true;
        };
        s.update = [this](const QString &code, const QVariant &time, const QVariant &kline, bool tr, bool kr) {
            SuperimposeStoreRow &row = rows[code];
            if (!time.toList().isEmpty())
                row.timeChart = time.toList();
            if (!kline.toList().isEmpty())
                row.klineChart = kline.toList();
            row.timeReverse = tr;
            row.klineReverse = kr;
            return true;
        };
        s.deleteTime = [this](const QString &code) {
            for (auto it = rows.begin(); it != rows.end(); ++it)
                if (code.isNull() || it.key() == code)
                    it->timeChart.clear();
            return true;
        };
        s.deleteKline = [this](const QString &code) {
            for (auto it = rows.begin(); it != rows.end(); ++it)
                if (code.isNull() || it.key() == code)
                    it->klineChart.clear();
            return true;
        };
        s.countTime = [this] {
            qint64 n = 0;
            for (const SuperimposeStoreRow &row : std::as_const(rows))
                n += !row.timeChart.isEmpty();
            return n;
        };
        s.confirm = [this](const QString &text) {
            asked.append(text);
            return answer;
        };
        return std::make_unique<KlineTimeChartSuperimpose>(s);
    }

    KlineTimeChartSuperimpose::Main main(const QString &code = QStringLiteral("00700.HK"),
                                         const QString &dataType = QStringLiteral("10000"), qint64 chartType = 0)
    {
        entity = KLineChartEntity::kEntityWithSotck(QZStockItem::itemWithCode(code, QString(), dataType));
        KlineTimeChartSuperimpose::Main m;
        m.stock = QZStockItem::itemWithCode(code, QString(), dataType);
        m.chartViewType = chartType;
        m.stockType = entity.stockType;
        m.entity = &entity;
        return m;
    }

    static QStringList codes(const KlineTimeChartSuperimpose::Superimpose &objects)
    {
        QStringList out;
        for (const auto &o : objects)
            out.append(o->chartEntity.stockcode());
        return out;
    }

    static QVariantList customList(std::initializer_list<const char *> list)
    {
        QList<QZStockItem> stocks;
        for (const char *code : list)
            stocks.append(QZStockItem::itemWithCode(QString::fromLatin1(code), QStringLiteral("名"),
                                                    QStringLiteral("10000")));
        return KlineTimeChartSuperimpose::storedList(stocks);
    }

    QVariantMap prefs;
    QMap<QString, SuperimposeStoreRow> rows;
    QStringList asked;
    bool answer = true;
    KLineChartEntity entity;
};

TEST_F(SuperimposeRules, MarketIndexFollowsTheMainSecuritysMarket)
{
    const struct
    {
        const char *code;
        const char *dataType;
        const char *index;
    } cases[] = {{"00700.HK", "10000", "HSI.HK"},
                 {"AAPL", "20000", "GSPC"},
                 {"600000.SH", "30000", "000001.SH"},
                 {"600000.sh", "30000", "000001.SH"},
                 {"000001.SZ", "30000", "399001.SZ"}};
    for (const auto &c : cases)
        EXPECT_EQ(KlineTimeChartSuperimpose::marketIndexItem(
                      QZStockItem::itemWithCode(QString::fromLatin1(c.code), QString(), QString::fromLatin1(c.dataType)))
                      .securityCode(),
                  QString::fromLatin1(c.index))
            << c.code;
}

TEST_F(SuperimposeRules, AllThreeOptionsOnAPlainStockGiveTheIndexThenTheIndustryOnceAnswered)
{
    auto rules = make();
    for (qint64 option : {1, 2, 3})
        ASSERT_TRUE(rules->_handleStockSuperimpose(option, main()).changed);
    EXPECT_TRUE(asked.isEmpty());
    EXPECT_EQ(codes(rules->superimposeStocks(main())), QStringList{QStringLiteral("HSI.HK")});
    KlineTimeChartSuperimpose::Main m = main();
    entity.industryIndexItem =
        std::make_shared<QZStockItem>(QZStockItem::itemWithCode(QStringLiteral("BK1001.HK"), QStringLiteral("资讯科技业"), QStringLiteral("10006")));
    entity.relatedStockItem = std::make_shared<QZStockItem>(QZStockItem::itemWithCode(QStringLiteral("00005.HK"), QString(), QStringLiteral("10000")));
    EXPECT_EQ(codes(rules->superimposeStocks(m)), (QStringList{QStringLiteral("HSI.HK"), QStringLiteral("BK1001.HK")}));
    // The options are stored for every security, as boolean numbers.
    const QVariantMap stored = prefs.value(QString::fromLatin1(KlineTimeChartSuperimpose::kFsKey)).toMap();
    EXPECT_TRUE(stored.value(QStringLiteral("IndexSuperimposeState")).toBool());
    EXPECT_TRUE(stored.value(QStringLiteral("RelatedStockSuperimposeState")).toBool());
    // A new panel reads them back.
    EXPECT_TRUE(make()->industrySuperimposeState());
    // A security before listing or the market K-line shows nothing.
    m.isPreIpo = true;
    EXPECT_TRUE(rules->superimposeStocks(m).isEmpty());
}

TEST_F(SuperimposeRules, AutomaticChoiceAsksOnlyWhenCustomListsExistAndCancelChangesNothing)
{
    rows[QStringLiteral("00005.HK")].timeChart = customList({"00700.HK"});
    auto rules = make();
    answer = false;
    const auto cancelled = rules->_handleStockSuperimpose(1, main());
    EXPECT_FALSE(cancelled.changed);
    ASSERT_EQ(asked.size(), 1);
    EXPECT_EQ(asked.first(), QString::fromUtf8(KlineTimeChartSuperimpose::kAutoText));
    EXPECT_FALSE(rules->indexSuperimposeState());
    EXPECT_FALSE(rows[QStringLiteral("00005.HK")].timeChart.isEmpty());
    EXPECT_FALSE(prefs.contains(QString::fromLatin1(KlineTimeChartSuperimpose::kFsKey)));

    answer = true;
    const auto done = rules->_handleStockSuperimpose(1, main());
    EXPECT_TRUE(done.changed);
    EXPECT_TRUE(done.closeWindow);
    EXPECT_TRUE(rules->indexSuperimposeState());
    EXPECT_TRUE(rows[QStringLiteral("00005.HK")].timeChart.isEmpty());

    // With no list left, the next option goes without asking; so does "删除叠加品种".
    asked.clear();
    rules->_handleStockSuperimpose(2, main());
    rules->_handleStockSuperimpose(4, main());
    EXPECT_TRUE(asked.isEmpty());
    EXPECT_FALSE(rules->anyAutomatic());
}

TEST_F(SuperimposeRules, CustomChoiceWhileAnOptionIsOnAsksThenOpensAnEmptyWindow)
{
    auto rules = make();
    rules->_handleStockSuperimpose(1, main());
    answer = false;
    EXPECT_FALSE(rules->_handleStockSuperimpose(0, main()).changed);
    EXPECT_EQ(asked, QStringList{QString::fromUtf8(KlineTimeChartSuperimpose::kCustomText)});
    EXPECT_TRUE(rules->indexSuperimposeState());
    answer = true;
    const auto opened = rules->_handleStockSuperimpose(0, main());
    EXPECT_TRUE(opened.openWindow);
    ASSERT_TRUE(opened.windowStocks);
    EXPECT_TRUE(opened.windowStocks->isEmpty());
    EXPECT_FALSE(rules->anyAutomatic());
}

TEST_F(SuperimposeRules, CustomListIsSharedByBothTimeShareTabsAndNeverStoredEmpty)
{
    auto rules = make();
    const QList<QZStockItem> two{QZStockItem::itemWithCode(QStringLiteral("00005.HK"), QStringLiteral("汇丰控股"), QStringLiteral("10000")),
                                 QZStockItem::itemWithCode(QStringLiteral("600000.SH"), QStringLiteral("浦发银行"), QStringLiteral("30000"))};
    rules->storeWindowStocks(two, main());
    EXPECT_EQ(codes(rules->superimposeStocks(main())), (QStringList{QStringLiteral("00005.HK"), QStringLiteral("600000.SH")}));
    EXPECT_EQ(codes(rules->superimposeStocks(main(QStringLiteral("00700.HK"), QStringLiteral("10000"), 1))),
              (QStringList{QStringLiteral("00005.HK"), QStringLiteral("600000.SH")}));
    // A K-line tab keeps its own list.
    EXPECT_TRUE(rules->superimposeStocks(main(QStringLiteral("00700.HK"), QStringLiteral("10000"), 2)).isEmpty());

    // Closing the chips one by one: the last leaves no list stored.
    auto outcome = rules->closeSuperimposeStock(two[0], main());
    ASSERT_TRUE(outcome.windowStocks);
    EXPECT_EQ(outcome.windowStocks->size(), 1);
    outcome = rules->closeSuperimposeStock(two[1], main());
    EXPECT_TRUE(outcome.changed);
    EXPECT_TRUE(rows[QStringLiteral("00700.HK")].timeChart.isEmpty());
    EXPECT_TRUE(rules->superimposeStocks(main()).isEmpty());
    // A chip no longer listed only refreshes.
    outcome = rules->closeSuperimposeStock(two[1], main());
    EXPECT_TRUE(outcome.changed);
    EXPECT_FALSE(outcome.windowStocks);
}

TEST_F(SuperimposeRules, ClosingTheIndustryChipTurnsThatOptionOffForEverySecurity)
{
    auto rules = make();
    rules->_handleStockSuperimpose(1, main());
    rules->_handleStockSuperimpose(2, main());
    KlineTimeChartSuperimpose::Main m = main();
    entity.industryIndexItem = std::make_shared<QZStockItem>(
        QZStockItem::itemWithCode(QStringLiteral("BK1001.HK"), QStringLiteral("资讯科技业"), QStringLiteral("10006")));
    const auto outcome = rules->closeSuperimposeStock(*entity.industryIndexItem, m);
    EXPECT_TRUE(outcome.changed);
    EXPECT_FALSE(rules->industrySuperimposeState());
    EXPECT_TRUE(rules->indexSuperimposeState());
    EXPECT_FALSE(prefs.value(QString::fromLatin1(KlineTimeChartSuperimpose::kFsKey))
                     .toMap()
                     .value(QStringLiteral("IndustrySuperimposeState"))
                     .toBool());
    EXPECT_EQ(codes(rules->superimposeStocks(m)), QStringList{QStringLiteral("HSI.HK")});
}

TEST_F(SuperimposeRules, FlipIsStoredPerSecurityAndKeptForOneWithoutARow)
{
    auto rules = make();
    EXPECT_TRUE(rules->_fsSuperimposeCoordsReverse(main()));
    EXPECT_TRUE(rows[QStringLiteral("00700.HK")].timeReverse);
    EXPECT_TRUE(rows[QStringLiteral("00700.HK")].timeChart.isEmpty());
    // Another security without a row keeps the flag as it was.
    rules->superimposeStocks(main(QStringLiteral("00005.HK")));
    EXPECT_TRUE(rules->timeReverse());
    rows[QStringLiteral("00388.HK")].timeReverse = false;
    rules->superimposeStocks(main(QStringLiteral("00388.HK")));
    EXPECT_FALSE(rules->timeReverse());
}

TEST_F(SuperimposeRules, ChipsTakeThePositionColoursAndDropRepeats)
{
    KlineTimeChartSuperimpose::Superimpose objects;
    for (const char *code : {"HSI.HK", "HSI.HK", "00005.HK", "600000.SH", "AAPL"})
        objects.append(QZKlineTimeDrawObj::klineTimeDrawObjWithStock(KLineChartEntity::kEntityWithSotck(
            QZStockItem::itemWithCode(QString::fromLatin1(code), QStringLiteral("名"), QStringLiteral("10000")))));
    const auto chips = KlineTimeChartSuperimpose::chips(KlineTimeChartSuperimpose::toolBarItems(objects));
    ASSERT_EQ(chips.size(), 4);
    EXPECT_EQ(chips[0].code, QStringLiteral("HSI.HK"));
    EXPECT_EQ(chips[0].color, QZColorHexString::colorWithHexString(QStringLiteral("F24BEF")));
    EXPECT_EQ(chips[1].color, QZColorHexString::colorWithHexString(QStringLiteral("ADADAD")));
    EXPECT_EQ(chips[2].color, QZColorHexString::colorWithHexString(QStringLiteral("FF5454")));
    EXPECT_EQ(chips[3].color, KlineTimeChartSuperimpose::colorForIndex(7));
    EXPECT_NE(chips[3].color, chips[2].color);
}

} // namespace
