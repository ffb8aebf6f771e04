/*
 * Supplies the US ETF menu: the categories with their subcategories, the region list, and the code
 * and type strings for a chosen tag. Category tags are multiples of 100, and typeOfTag() relies on
 * that to tell a category from an entry within one. The regions are numbered in the 200 range,
 * under the category whose own subcategory list is empty.
 */
#include "market/us/QZUSETFMenuTable.h"

#include <QVariantMap>

namespace qz::usetf {

const QList<Category> &categories()
{
    // Built on the first call and kept for the life of the program, so the returned reference
    // stays valid.
    static const QList<Category> table = {
        {0, QStringLiteral("全部"), {}},
        {100,
         QStringLiteral("行业ETF"),
         {QStringLiteral("必需品消费"), QStringLiteral("畜牧业"), QStringLiteral("电信"), QStringLiteral("房地产"),
          QStringLiteral("非必需品消费"), QStringLiteral("工业"), QStringLiteral("公共事业"), QStringLiteral("金融"),
          QStringLiteral("科技"), QStringLiteral("能源"), QStringLiteral("农业"), QStringLiteral("医疗健康"),
          QStringLiteral("原材料"), QStringLiteral("主题概念")}},
        {200, QStringLiteral("区域ETF"), {}},
        {300,
         QStringLiteral("固定收益ETF"),
         {QStringLiteral("优先股"), QStringLiteral("地方债"), QStringLiteral("抵押担保"), QStringLiteral("公司债"),
          QStringLiteral("抗通胀债券"), QStringLiteral("国债"), QStringLiteral("新兴市场债"),
          QStringLiteral("资产保证证券"), QStringLiteral("综合债券")}},
        {400,
         QStringLiteral("混合配置ETF"),
         {QStringLiteral("稳健配置型"), QStringLiteral("全球配置"), QStringLiteral("动态配置"),
          QStringLiteral("保守配置型"), QStringLiteral("激进配置"), QStringLiteral("国债"),
          QStringLiteral("新兴市场债"), QStringLiteral("资产保证证券"), QStringLiteral("综合债券")}},
        {500,
         QStringLiteral("指数ETF"),
         {QStringLiteral("大盘股"), QStringLiteral("恐慌指数"), QStringLiteral("小盘股"), QStringLiteral("中盘股"),
          QStringLiteral("综合市值")}},
        {600,
         QStringLiteral("商品ETF"),
         {QStringLiteral("白银"), QStringLiteral("黄金"), QStringLiteral("其它贵金属"), QStringLiteral("工业金属"),
          QStringLiteral("一般商品")}},
        {700, QStringLiteral("特殊类ETF"), {QStringLiteral("货币"), QStringLiteral("其他"), QStringLiteral("衍生品")}},
    };
    return table;
}

QVariantList regionTable()
{
    // An initial letter opens each group.
    static const char *const regions[][2] = {
        {"A", "阿根廷"}, {"", "阿联酋"}, {"", "埃及"}, {"", "爱尔兰"}, {"", "奥地利"}, {"", "澳大利亚"},
        {"B", "巴基斯坦"}, {"", "巴西"}, {"", "北欧地区"}, {"", "比利时"}, {"", "波兰"},
        {"D", "丹麦"}, {"", "德国"}, {"E", "俄罗斯"},
        {"F", "法国"}, {"", "非洲地区"}, {"", "菲律宾"}, {"", "芬兰"},
        {"G", "哥伦比亚"}, {"", "国际"}, {"H", "韩国"}, {"", "荷兰"},
        {"J", "加拿大"}, {"K", "卡塔尔"}, {"L", "拉丁美洲地区"},
        {"M", "马拉西亚"}, {"", "秘鲁"}, {"", "墨西哥"}, {"N", "南非"}, {"", "尼日利亚"}, {"", "挪威"},
        {"O", "欧盟"}, {"", "欧元区"}, {"", "欧洲地区"}, {"P", "葡萄牙"}, {"Q", "全球"},
        {"R", "日本"}, {"", "瑞典"}, {"", "瑞士"}, {"T", "台湾"}, {"", "泰国"}, {"", "土耳其"},
        {"X", "西班牙"}, {"", "希腊"}, {"", "香港"}, {"", "新加坡"}, {"", "新西兰"}, {"", "新兴市场"},
        {"Y", "亚太地区"}, {"", "亚太地区(除日本)"}, {"", "以色列"}, {"", "意大利"}, {"", "印度"},
        {"", "印度尼西亚"}, {"", "英国"}, {"", "越南"}, {"Z", "智力"}, {"", "中东地区"}, {"", "中国"},
    };
    QVariantList rows;
    // Codes follow from position alone: the first row is 201, the first under B, after six under
    // A, is 207, and the last of the 59 is 259. Inserting or moving a row renumbers those after
    // it, and a hundredth row would run into 300, the next category.
    int code = 201;
    for (const auto &region : regions)
        rows.append(QVariantMap{{QStringLiteral("letters"), QString::fromUtf8(region[0])},
                                {QStringLiteral("name"), QString::fromUtf8(region[1])},
                                {QStringLiteral("code"), QString::number(code++)}});
    return rows;
}

QString codeOfTag(qint64 tag)
{
    // Tag 0, the entry for everything, has an empty code instead of "0".
    return tag == 0 ? QStringLiteral("") : QString::number(tag);
}

QString typeOfTag(qint64 tag)
{
    // Tested first because 0 is also a multiple of 100 and would come out as "1". Otherwise 200
    // gives "1" and 207 gives "2".
    if (tag == 0)
        return QStringLiteral("0");
    return tag % 100 == 0 ? QStringLiteral("1") : QStringLiteral("2");
}

double regionWindowWidth(qint64 regions)
{
    // Integer division adds 130 for each full 20 regions: 19 give 130, and the 59 of regionTable()
    // give 1 + 2 = 3 times 130, or 390.
    return 130.0 * double(1 + regions / 20);
}

} // namespace qz::usetf
