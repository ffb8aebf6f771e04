#include "market/legacy/QZLegacyColumnMenu.h"

#include "market/module/QZMarketTool.h"
#include "session/records/QZMarketCompareModel.h"

namespace {

// A column order as the market tool's column swap sees a table.
class LegacyOrderTable : public qz::QZMarketColumnTable
{
public:
    explicit LegacyOrderTable(QStringList &order) : m_order(order) {}
    QStringList columnIdentifiers() const override { return m_order; }
    void moveColumn(int from, int to) override { m_order.move(from, to); }
    void reloadData() override {}

private:
    QStringList &m_order;
};

} // namespace

namespace QZLegacyColumnMenu {

const QList<Column> &columns()
{
    static const QList<Column> all{
        {"num", "序号"},
        {"securityCode", "代码"},
        {"name", "名称"},
        {"lastPrice", "最新价"},
        {"highAndLow", "涨跌额"},
        {"highAndLowLimited", "涨跌幅"},
        {"bidPrice", "买一价"},
        {"askPrice", "卖一价"},
        {"bidVol", "买量"},
        {"askVol", "卖量"},
        {"volume", "成交量"},
        {"turnOver", "成交额"},
        {"openPrice", "今开"},
        {"preClosePrice", "昨收"},
        {"highPrice", "最高"},
        {"lowPrice", "最低"},
        {"turnOverRatio", "换手率"},
        {"avgTurnoverRate", "3日平均换手率"},
        {"speed", "涨速"},
        {"PE", "市盈率"},
        {"PB", "市净率"},
        {"totShr", "股本"},
        {"swing", "振幅"},
        {"relativeRatio", "量比"},
        {"entrustRatio", "委比"},
        {"totalMarketCap", "市值"},
        {"ssrq", "上市日期"},
    };
    return all;
}

QStringList identifiers()
{
    QStringList out;
    for (const Column &c : columns())
        out.append(c.identifier);
    return out;
}

QStringList titles()
{
    QStringList out;
    for (const Column &c : columns())
        out.append(c.title);
    return out;
}

namespace {

const QList<Item> &boardItems()
{
    static const QList<Item> board{
        {"最新价", 892, "lastPrice"},      {"涨幅", 894, "highAndLowLimited"}, {"涨跌", 893, "highAndLow"},
        {"成交量", 900, "volume"},         {"成交额", 901, "turnOver"},        {"换手率", 905, "turnOverRatio"},
        {"3日平均换手", 941, "avgTurnoverRate"}, {"涨速", 942, "speed"},     {"振幅", 908, "swing"},
        {"买一价", 895, "bidPrice"},       {"卖一价", 896, "askPrice"},        {"买量", 898, "bidVol"},
        {"卖量", 899, "askVol"},           {"市盈率", 906, "PE"},              {"市净率", 943, "PB"},
        {"股本", 944, "totShr"},           {"市值", 909, "totalMarketCap"},    {"量比", 910, "relativeRatio"},
        {"委比", 911, "entrustRatio"},     {"今开", 902, "openPrice"},         {"最高", 903, "highPrice"},
        {"最低", 904, "lowPrice"},         {"昨收", 912, "preClosePrice"},     {"上市日期", 945, "ssrq"},
    };
    return board;
}

// The board's items in another order, by title.
QList<Item> itemsTitled(const QStringList &titles)
{
    QList<Item> out;
    for (const QString &title : titles) {
        for (const Item &item : boardItems()) {
            if (item.title == title)
                out.append(item);
        }
    }
    return out;
}

} // namespace

const QList<Item> &items(QZLegacyListPolicy::ColumnMenu variant)
{
    // A section's blocks have no book, turnover rate or listing date.
    static const QStringList blockTitles{"最新价", "涨幅", "涨跌", "成交量", "成交额", "今开", "最高",
                                         "最低",   "昨收", "市盈率", "市净率", "振幅",   "市值"};
    static const QStringList stockTitles{"换手率", "3日平均换手", "涨速", "买一价", "卖一价", "买量",
                                         "卖量",   "股本",        "量比", "委比",   "上市日期"};
    static const QList<Item> sectionBlocks = itemsTitled(blockTitles);
    static const QList<Item> sectionConstituents = itemsTitled(blockTitles + stockTitles);
    // The US index list: no price-to-book among its first twelve.
    static const QStringList indexTitles{"最新价", "涨幅", "涨跌", "成交量", "成交额", "今开",
                                         "最高",   "最低", "昨收", "市盈率", "振幅",   "市值"};
    static const QStringList indexMoreTitles{"换手率", "3日平均换手", "涨速", "买一价", "卖一价", "买量",
                                             "卖量",   "市净率",      "股本", "量比",   "委比",   "上市日期"};
    static const QList<Item> usIndexList = itemsTitled(indexTitles);
    static const QList<Item> usIndexListExtended = itemsTitled(indexTitles + indexMoreTitles);
    switch (variant) {
    case QZLegacyListPolicy::ColumnMenu::UsIndexList:
        return usIndexList;
    case QZLegacyListPolicy::ColumnMenu::UsIndexListExtended:
        return usIndexListExtended;
    case QZLegacyListPolicy::ColumnMenu::SectionBlocks:
        return sectionBlocks;
    case QZLegacyListPolicy::ColumnMenu::SectionConstituents:
        return sectionConstituents;
    case QZLegacyListPolicy::ColumnMenu::Board:
        break;
    }
    return boardItems();
}

bool itemEnabled(QZLegacyListPolicy::ColumnMenu variant, qint64 tag, const QString &rightClicked)
{
    QList<QZMarketCompareModel> pairs;
    for (const Item &item : items(variant))
        pairs.append(QZMarketCompareModel::modelWithValue1(rightClicked, item.identifier, tag, item.tag));
    return QZMarketTool::getTrueOrFalseWithModelArr(pairs);
}

QString identifierForTitle(QZLegacyListPolicy::ColumnMenu, const QString &title)
{
    // Every variant's choice is read against the 24 titles.
    for (const Item &item : boardItems()) {
        if (item.title == title)
            return item.identifier;
    }
    return {};
}

bool moveColumn(QStringList &order, const QString &chosen, const QString &rightClicked)
{
    const bool both = order.contains(chosen) && order.contains(rightClicked);
    LegacyOrderTable table(order);
    QZMarketTool::exchangeTableColumnsWithCurrentIdentifier(chosen, rightClicked, &table);
    return both;
}

} // namespace QZLegacyColumnMenu
