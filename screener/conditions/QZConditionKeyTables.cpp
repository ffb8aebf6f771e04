/*
 * Supplies the tables that describe the stock screener's conditions: ranges with bounds, choices,
 * listing dates and coded options. Each accessor returns a reference to a function-local static
 * that is built on the first call and shared by all callers. usListingDateTitles and allPageRanges
 * are derived from other tables here, so an edit to a base table reaches them as well.
 */
#include "screener/conditions/QZConditionKeyTables.h"

namespace qz {

// The number held as text matches the unit in the title: 亿 goes with 100000000, and it is empty
// where the title names no such unit, so the two must change together. Rows with an empty
// explanation have the size {0, 0}. The first and last keys can differ, as in comShsVal and
// floatMarketCap, and cannot stand in for each other.
const std::vector<QZConditionRange> &QZConditionKeyTables::hkFundamentalRanges()
{
    static const std::vector<QZConditionRange> rows{
        {"comShsVal", "流通市值(亿)", "", {0, 0}, "100000000", false, "floatMarketCap"},
        {"totalMarketCap", "总市值(亿)", "最新价*总股本", {85, 20}, "100000000", false, "totalMarketCap"},
        {"peTTM", "市盈率",
         "滚动市盈率，最新价*最新总股本/ 近4个季度的净利润，近4个季度净利润不大于0则不计算",
         {200, 50}, "", false, "peTtm"},
        {"peg", "PEG",
         "市盈率相对盈利增长比率，PEG大于1表示该股票的价值可能被高估，PEG小于1表示该股票的价值可能被低估",
         {200, 50}, "", false, "peg"},
        {"pbNew", "市净率", "最新价*最新总股本/最新净资产\t", {150, 36}, "", false, "pbNew"},
        {"dividendRatio", "股息率%", "近1年的派息总额/（最新股本*最新价）*100%\t", {200, 32}, "", false,
         "dividendRatio"},
        {"currentRatio", "流动比率", "流动资产/流动负债，比率越高代表企业短期偿债能力越强", {200, 32}, "",
         false, "currentRatio"},
        {"quickRatio", "速动比率",
         "（流动资产-存货）/流动负债，衡量企业流动资产中可以立即变现用于偿还流动负债的能力", {200, 50}, "",
         false, "quickRatio"},
        {"assetsLiabilityRatio", "资产负债率%",
         "总负债/总资产*100%，衡量公司利用债权人资金进行经营活动能力的指标，也反映债权人发放贷款的安全程度",
         {200, 50}, "", false, "assetsLiabilityRatio"},
        {"mainGrossProfitRatio", "主营毛利率%",
         "（主营业务收入-主营业务成本）/主营业务收入*100%，主营收入小于成本时该值可能小于0", {200, 50}, "",
         true, "mainGrossProfitRatioRatio"},
        {"saleNetProfitRatio", "销售净利率%", "净利润/销售收入*100%", {120, 20}, "", false,
         "saleNetProfitRatio"},
        {"revenueGrowthRatio", "营收增长率%", "（当期营收-去年同期营收）/去年同期营收*100%", {200, 30}, "",
         true, "revenueGrowthRatio"},
        {"netProfitGrowthRatio", "净利润增长率%",
         "（当期净利润-去年同期净利润）/去年同期净利润*100%，如果去年同期净利润为负则不计算", {200, 50}, "",
         true, "netProfitGrowthRatio"},
        {"roe", "净资产收益率%", "净利润/平均净资产*100%，衡量公司近一年运用自有资本的效率", {200, 32}, "",
         true, "roe"},
        {"roa", "总资产收益率%",
         "净利润/平均总资产*100%，衡量公司近1年收益能力的指标，常与净资产收益率结合使用", {200, 50}, "",
         true, "roa"},
    };
    return rows;
}

// These rows offer a pick instead of two bounds, so they carry neither a unit factor nor a sign
// flag.
const std::vector<QZConditionChoice> &QZConditionKeyTables::hkFundamentalChoices()
{
    static const std::vector<QZConditionChoice> rows{
        {"industryCode", "行业", "属该行业的股票", {90, 20}, "industry"},
        {"conceptCode", "概念", "属该概念的股票", {90, 20}, "concept"},
        {"listingDate", "上市日期", "", {0, 0}, "listingDate"},
    };
    return rows;
}

// Mind the similar keys: volume, the share count, ends in "turnover", while turnOver, the traded
// amount, ends in "turnoverAmount". Both are titled in 万 and carry the factor 10000. The flag is
// true for rows that can fall below zero, such as price changes and beta. allPageRanges copies
// these rows and alters its copies.
const std::vector<QZConditionRange> &QZConditionKeyTables::technicalRanges()
{
    static const std::vector<QZConditionRange> rows{
        {"lastPrice", "最新价", "", {0, 0}, "", false, "lastPrice"},
        {"speed", "涨速", "近5分钟涨跌幅", {90, 20}, "", true, "zhangsu"},
        {"highAndLowLimited", "涨跌幅%", "", {0, 0}, "", true, "highAndLowLimited"},
        {"volume", "成交量(万)", "", {0, 0}, "10000", false, "turnover"},
        {"turnOver", "成交金额(万)", "", {0, 0}, "10000", false, "turnoverAmount"},
        {"swing", "振幅%", "", {0, 0}, "", false, "swing"},
        {"turnOverRatio", "换手率%", "成交量/股本*100%", {100, 20}, "", false, "turnoverRate"},
        {"avgTurnoverRate", "3日平均换手%", "", {0, 0}, "", false, "threeDaysAverage"},
        {"highAndLowLimitedWeek", "1周涨幅%", "", {0, 0}, "", true, "oneWeekLimited"},
        {"highAndLowLimitedMonth", "1月涨幅%", "", {0, 0}, "", true, "oneMonthLimited"},
        {"highAndLowLimited3Month", "3月涨幅%", "", {0, 0}, "", true, "threeMonthsLimited"},
        {"highAndLowLimited6Month", "6月涨幅%", "", {0, 0}, "", true, "sixMonthsLimited"},
        {"highAndLowLimitedYear", "1年涨幅%", "", {0, 0}, "", true, "oneYearLimited"},
        {"highAndLowLimitedThisYear", "今年涨幅%", "", {0, 0}, "", true, "thisYearLimited"},
        {"beta", "Beta值",
         "表示股票相对于恒生指数的价格波动情况，Beta>1表示该股票收益和风险均大于恒指的收益和风险，Beta<1"
         "则反之。小于0时表示与大盘走势相反",
         {200, 60}, "", true, "beta"},
        {"upnday", "连涨天数", "", {0, 0}, "", false, "upnday"},
        {"downnday", "连跌天数", "", {0, 0}, "", false, "downnday"},
    };
    return rows;
}

// The US list copies these titles in order and changes the last one, so a title appended here also
// moves the blank added there.
const std::vector<QString> &QZConditionKeyTables::listingDateTitles()
{
    static const std::vector<QString> titles{"全部",   "今天",    "昨天",    "过去1周",
                                             "过去1月", "过去1季", "过去1年", "1年以前",
                                             "5年以前", "10年以前", "20年以前"};
    return titles;
}

const std::vector<QString> &QZConditionKeyTables::usListingDateTitles()
{
    static const std::vector<QString> titles = [] {
        std::vector<QString> list = listingDateTitles();
        // Only the last title differs: "20年以前" gains a trailing blank. Text taken from one list
        // therefore does not match the other for that entry, though the positions agree. back()
        // needs the base list not to be empty.
        list.back() += QLatin1Char(' ');
        return list;
    }();
    return titles;
}

// The code for "全部" depends on the row: "0" for the exchange but an empty string for the index.
// Code that tests for no restriction has to compare with the row's own first option, not with one
// shared value.
const std::vector<QZConditionCodeChoice> &QZConditionKeyTables::usCodeChoices()
{
    // The titles keep their trailing blanks: the labels show them as they are.
    static const std::vector<QZConditionCodeChoice> rows{
        {"exchangeCode", "交易所", "股票上市的交易所", {100, 20}, "exchange",
         {{"全部", "0"}, {"纽交所", "2"}, {"美交所    ", "3"}}},
        {"indexCode", "指数", "指数成分股", {65, 20}, "index",
         {{"全部", ""}, {"道琼斯   ", "DJI"}, {"标普500   ", "GSPC"}}},
    };
    return rows;
}

// Joins the 15 fundamental rows and the 17 technical rows, in that order, into 32. The fundamental
// rows are taken over unchanged, so they keep their 亿 titles and their own sign flags.
const std::vector<QZConditionRange> &QZConditionKeyTables::allPageRanges()
{
    static const std::vector<QZConditionRange> rows = [] {
        std::vector<QZConditionRange> list = hkFundamentalRanges();
        // The loop variable is a copy, because the source table is const and shared with its other
        // callers.
        for (QZConditionRange range : technicalRanges()) {
            // "成交量(万)" becomes "成交量", but the row keeps its factor of 10000, so the title alone no
            // longer tells the unit.
            range.title.remove(QStringLiteral("(万)"));
            // Clears the flag on each technical row, including those set in the source table such
            // as speed and beta.
            range.isSigned = false;
            list.push_back(range);
        }
        return list;
    }();
    return rows;
}

} // namespace qz
