/*
 * Builds the Hong Kong industry and concept blocks from two name tables, and their member stocks
 * by rule. The tables become one list, made once, with industries before concepts and each part
 * sorted by abbreviation. The blocks' securities are drawn from that list's codes, and a block's
 * members from its code number and its place in the list. Nothing is random between runs, so the
 * same tables and universe give the same blocks, prices and members.
 */
#include "sandbox/SandboxHKBlocks.h"

#include "sandbox/SandboxHKUniverse.h"

#include <algorithm>

namespace {

// An entry's place in its table makes its code, so a new block belongs at the end: one put in the
// middle would shift the codes after it, and with them the members listed by code below.
struct SandboxHKBlockName
{
    const char *name;
    const char *abbr;
};

// The first entries keep the codes the configuration has always carried.
constexpr SandboxHKBlockName kSandboxHKIndustryNames[] = {
    {"金融业", "JRY"},     {"地产建筑业", "DCJZY"}, {"工业", "GY"},        {"资讯科技业", "ZXKJY"},
    {"必需性消费", "BXXXF"}, {"非必需性消费", "FBXXXF"}, {"医疗保健业", "YLBJY"}, {"能源业", "NYY"},
    {"原材料业", "YCLY"},  {"公用事业", "GYSY"},    {"电讯业", "DXY"},      {"综合企业", "ZHQY"},
    {"银行", "YH"},        {"保险", "BX"},          {"券商", "QS"},         {"汽车", "QC"},
    {"航空", "HK"},        {"航运", "HY"},          {"博彩", "BC"},         {"酒店", "JD"},
    {"餐饮", "CY"},        {"纺织服装", "FZFZ"},    {"家电", "JD"},         {"食品饮料", "SPYL"},
    {"医药", "YY"},        {"半导体", "BDT"},       {"软件服务", "RJFW"},   {"物业管理", "WYGL"},
    {"煤炭", "MT"},        {"黄金", "HJ"},
};

constexpr SandboxHKBlockName kSandboxHKConceptNames[] = {
    {"互联网", "HLW"},     {"新能源车", "XNYC"},   {"沙盒概念", "SHGN"},   {"人工智能", "RGZN"},
    {"云计算", "YJS"},     {"芯片", "XP"},         {"5G", "5G"},           {"光伏", "GF"},
    {"锂电池", "LDC"},     {"储能", "CN"},         {"氢能源", "QNY"},      {"风电", "FD"},
    {"核电", "HD"},        {"生物医药", "SWYY"},   {"创新药", "CXY"},      {"医疗器械", "YLQX"},
    {"中药", "ZY"},        {"在线教育", "ZXJY"},   {"电商", "DS"},         {"游戏", "YX"},
    {"短视频", "DSP"},     {"金融科技", "JRKJ"},   {"区块链", "QKL"},      {"元宇宙", "YYZ"},
    {"虚拟现实", "XNXS"},  {"智能家居", "ZNJJ"},   {"物联网", "WLW"},      {"数据中心", "SJZX"},
    {"网络安全", "WLAQ"},  {"大数据", "DSJ"},      {"机器人", "JQR"},      {"无人驾驶", "WRJS"},
    {"充电桩", "CDZ"},     {"稀土", "XT"},         {"有色金属", "YSJS"},   {"水泥", "SN"},
    {"钢铁", "GT"},        {"基建", "JJ"},         {"一带一路", "YDYL"},   {"粤港澳大湾区", "YGADWQ"},
    {"国企改革", "GQGG"},  {"央企", "YQ"},         {"内房股", "NFG"},      {"内银股", "NYG"},
    {"内险股", "NXG"},     {"蓝筹", "LC"},         {"高股息", "GGX"},      {"消费电子", "XFDZ"},
    {"苹果概念", "PGGN"},  {"乳制品", "RZP"},      {"白酒", "BJ"},         {"啤酒", "PJ"},
    {"体育用品", "TYYP"},  {"化妆品", "HZP"},      {"宠物经济", "CWJJ"},   {"养老", "YL"},
    {"医美", "YM"},        {"环保", "HB"},         {"农业", "NY"},         {"猪肉", "ZR"},
};

// The hand-written Hong Kong stocks' blocks, so the stocks one opens first
// belong somewhere.
struct SandboxHKBlockMember
{
    const char *block;
    const char *stock;
};
constexpr SandboxHKBlockMember kSandboxHKBuiltInMembers[] = {
    {"HKI001.HK", "00005.HK"}, {"HKI001.HK", "01299.HK"}, {"HKI004.HK", "00700.HK"}, {"HKI004.HK", "09988.HK"},
    {"HKI013.HK", "00005.HK"}, {"HKI014.HK", "01299.HK"}, {"HKI027.HK", "00700.HK"}, {"HKC001.HK", "00700.HK"},
    {"HKC001.HK", "09988.HK"}, {"HKC003.HK", "00700.HK"}, {"HKC005.HK", "09988.HK"}, {"HKC019.HK", "09988.HK"},
    {"HKC020.HK", "00700.HK"}, {"HKC022.HK", "00005.HK"}, {"HKC046.HK", "00005.HK"}, {"HKC046.HK", "00700.HK"},
    {"HKC047.HK", "00005.HK"},
};

// Mixed into each block's code hash; another value would change every block's previous close.
constexpr quint64 kSandboxHKBlockSeed = 0x484B424C4F434Bull;

QList<SandboxSecurity> sandboxHKBlockSecurities()
{
    QList<SandboxSecurity> out;
    for (const SandboxHKBlocks::Block &block : SandboxHKBlocks::blocks()) {
        // Depends on the code alone, so a block keeps its price when others are added. A remainder
        // of 1234567 gives 2234567, cut to the grid as 2234560 thousandths, or 2,234.56 points.
        const quint64 draw =
            SandboxHKUniverse::mix(kSandboxHKBlockSeed ^ SandboxHKUniverse::codeHash(block.securityCode, 11));
        SandboxSecurity s;
        s.securityCode = block.securityCode;
        s.name = block.industryName;
        s.englishName = block.cnSpellAbbr;
        s.dataType = block.dataType;
        s.exchange = QStringLiteral("SEHK");
        s.lotSize = 1;
        s.decimals = 2;
        // 1,000 to 11,000 points, on the index grid of 0.01 (10 thousandths).
        s.previousClose = (1000000 + qint64(draw % 10000000)) / 10 * 10;
        out.append(s);
    }
    return out;
}

template <size_t N>
QList<SandboxHKBlocks::Block> sandboxHKMakeBlocks(const SandboxHKBlockName (&named)[N], const char *prefix, const char *type)
{
    // Codes are given before the sort, so they follow the table and not the sorted order: the
    // first industry is HKI001.HK wherever it ends up.
    QList<SandboxHKBlocks::Block> out;
    for (size_t i = 0; i < N; ++i)
        out.append({QString::fromLatin1(type),
                    QStringLiteral("%1%2.HK").arg(QLatin1String(prefix)).arg(int(i + 1), 3, 10, QLatin1Char('0')),
                    QString::fromUtf8(named[i].name), QString::fromLatin1(named[i].abbr)});
    // Stable, because abbreviations repeat: HKI020.HK and HKI023.HK are both JD and stay in table
    // order.
    std::stable_sort(out.begin(), out.end(),
                     [](const auto &a, const auto &b) { return a.cnSpellAbbr < b.cnSpellAbbr; });
    return out;
}

} // namespace

namespace SandboxHKBlocks {

const QList<Block> &blocks()
{
    // Made on the first call and fixed from then on; members() counts on this order for its salt.
    static const QList<Block> all = sandboxHKMakeBlocks(kSandboxHKIndustryNames, "HKI", kIndustryType)
                                    + sandboxHKMakeBlocks(kSandboxHKConceptNames, "HKC", kConceptType);
    return all;
}

const QList<SandboxSecurity> &generated()
{
    static const QList<SandboxSecurity> securities = sandboxHKBlockSecurities();
    return securities;
}

QList<Block> blocksOfType(const QString &dataType)
{
    QList<Block> out;
    for (const Block &block : blocks())
        if (block.dataType == dataType)
            out.append(block);
    return out;
}

QStringList members(const QString &blockCode)
{
    const QList<Block> &all = blocks();
    const auto it = std::find_if(all.begin(), all.end(), [&](const Block &b) { return b.securityCode == blockCode; });
    if (it == all.end())
        return {};
    // A stride through the Main Board and GEM, different for every block:
    // from 10 to 120 stocks each, shared between blocks.
    const int salt = int(it - all.begin());
    // The three digits after the prefix, so 19 for HKI019.HK. That block sorts first and has salt
    // 0, which makes its size 10 + 1007 % 111 = 18.
    const int number = it->securityCode.mid(3, 3).toInt();
    const int size = 10 + (number * 53 + salt * 17) % 111;
    QStringList codes;
    // These come first and count towards the size, so the stride below only fills what is left.
    for (const SandboxHKBlockMember &member : kSandboxHKBuiltInMembers)
        if (it->securityCode == QLatin1String(member.block))
            codes.append(QString::fromLatin1(member.stock));
    // The stride treats the first entries of this list, as many as the two board counts add up to,
    // as the stocks to pick from; their order decides who is a member.
    const QList<SandboxSecurity> &universe = SandboxHKUniverse::generated();
    const int stocks = SandboxHKUniverse::kMainBoardCount + SandboxHKUniverse::kGemCount;
    const int stride = stocks / size;
    // The start lies below the stride, and size strides fit into the stock count, so the picks
    // spread over both boards and the size is reached before the stocks run out. A shorter
    // universe ends the walk early with fewer members.
    for (int i = (salt * 13) % stride; codes.size() < size && i < stocks && i < universe.size(); i += stride)
        codes.append(universe.at(i).securityCode);
    return codes;
}

} // namespace SandboxHKBlocks
