#include "sandbox/SandboxHKIndexes.h"

#include "sandbox/SandboxHKUniverse.h"

#include <QHash>

#include <array>

namespace {

constexpr quint64 kSandboxHKIndexSeed = 0x484B494E444558ull;

struct SandboxHKIndexName
{
    const char *code;
    const char *name;
    const char *englishName;
};

// The named indexes; the rest of the list is made from the sector words.
constexpr std::array<SandboxHKIndexName, 18> kSandboxHKNamedIndexes = {{
    {"HSCCI.HK", "红筹指数", "HS China-Affiliated Corp"},
    {"HSTECH.HK", "恒生科技指数", "HS TECH"},
    {"HSCI.HK", "恒生综合指数", "HS Composite"},
    {"HSLI.HK", "恒生大型股指数", "HS Large Cap"},
    {"HSMI.HK", "恒生中型股指数", "HS Mid Cap"},
    {"HSSI.HK", "恒生小型股指数", "HS Small Cap"},
    {"HSHKI.HK", "恒生香港指数", "HS Hong Kong"},
    {"HSMLI.HK", "恒生中国内地指数", "HS Mainland"},
    {"HSHDYI.HK", "恒生高股息率指数", "HS High Dividend Yield"},
    {"HSESGI.HK", "恒生ESG指数", "HS ESG"},
    {"HSCEIT.HK", "恒生国企精明指数", "HSCEI Smart"},
    {"HSHK35.HK", "恒生香港35指数", "HS HK 35"},
    {"HSCHK100.HK", "恒生中国(香港上市)100指数", "HS China HK 100"},
    {"HSCAHPI.HK", "恒生AH股溢价指数", "HS AH Premium"},
    {"HSSCNI.HK", "恒生港股通指数", "HS SCHK"},
    {"HSGEMI.HK", "恒生创业板指数", "HS GEM"},
    {"HSHCI.HK", "恒生医疗保健指数", "HS Healthcare"},
    {"HSFINI.HK", "恒生金融指数", "HS Finance"},
}};

constexpr std::array<const char *, 40> kSandboxHKIndexWords = {
    "金融业", "地产建筑业", "工业", "资讯科技业", "必需性消费", "非必需性消费", "医疗保健业", "能源业",
    "原材料业", "公用事业", "电讯业", "综合企业", "银行", "保险", "券商", "汽车",
    "航空", "航运", "博彩", "酒店", "餐饮", "纺织服装", "家电", "食品饮料",
    "医药", "半导体", "软件服务", "物业管理", "煤炭", "黄金", "互联网", "新能源车",
    "人工智能", "云计算", "芯片", "光伏", "生物医药", "电商", "游戏", "基建",
};

QList<SandboxSecurity> sandboxHKBuildIndexes()
{
    QList<SandboxSecurity> out;
    const auto add = [&out](const QString &code, const QString &name, const QString &english) {
        const quint64 draw = SandboxHKUniverse::mix(kSandboxHKIndexSeed ^ SandboxHKUniverse::codeHash(code, 11));
        SandboxSecurity s;
        s.securityCode = code;
        s.name = name;
        s.englishName = english;
        s.dataType = QString::fromLatin1(SandboxHKIndexes::kIndexType);
        s.exchange = QStringLiteral("SEHK");
        s.lotSize = 1;
        s.decimals = 2;
        // 1,000 to 31,000 points, on the index grid of 0.01 (10 thousandths).
        s.previousClose = (1000000 + qint64(draw % 30000000)) / 10 * 10;
        out.append(s);
    };
    for (const SandboxHKIndexName &named : kSandboxHKNamedIndexes)
        add(QString::fromLatin1(named.code), QString::fromUtf8(named.name), QString::fromLatin1(named.englishName));
    for (int i = 0; out.size() < SandboxHKIndexes::kGeneratedCount; ++i) {
        const QString word = QString::fromUtf8(kSandboxHKIndexWords[size_t(i) % kSandboxHKIndexWords.size()]);
        const bool composite = size_t(i) < kSandboxHKIndexWords.size();
        add(QStringLiteral("HSS%1.HK").arg(i + 1, 3, 10, QLatin1Char('0')),
            composite ? QStringLiteral("恒生综合%1指数").arg(word) : QStringLiteral("恒生%1精选指数").arg(word),
            QStringLiteral("HS SECTOR %1").arg(i + 1));
    }
    return out;
}

// Constituent counts of the three Hang Seng indexes of the menu.
int sandboxHKIndexSize(const QString &code, quint64 draw)
{
    if (code == QLatin1String("HSI.HK"))
        return 80;
    if (code == QLatin1String("HSCEI.HK"))
        return 50;
    if (code == QLatin1String("HSCCI.HK"))
        return 25;
    return 10 + int(draw % 51);
}

QStringList sandboxHKBuildConstituents(const QString &code)
{
    const quint64 draw = SandboxHKUniverse::mix(kSandboxHKIndexSeed ^ SandboxHKUniverse::codeHash(code, 13));
    const int size = sandboxHKIndexSize(code, draw);
    const QList<SandboxSecurity> &universe = SandboxHKUniverse::generated();
    const int stocks = SandboxHKUniverse::kMainBoardCount + SandboxHKUniverse::kGemCount;
    QStringList codes;
    // The Hang Seng Index holds the hand-written Hong Kong stocks too.
    if (code == QLatin1String("HSI.HK"))
        codes << QStringLiteral("00005.HK") << QStringLiteral("00700.HK") << QStringLiteral("01299.HK")
              << QStringLiteral("09988.HK");
    const int stride = stocks / size;
    const int start = int((draw >> 16) % quint64(stride));
    for (int i = start; codes.size() < size && i < stocks && i < universe.size(); i += stride)
        codes.append(universe.at(i).securityCode);
    return codes;
}

} // namespace

namespace SandboxHKIndexes {

const QList<SandboxSecurity> &generated()
{
    static const QList<SandboxSecurity> indexes = sandboxHKBuildIndexes();
    return indexes;
}

QStringList indexCodes()
{
    QStringList codes{QStringLiteral("HSI.HK"), QStringLiteral("HSCEI.HK")};
    for (const SandboxSecurity &s : generated())
        codes.append(s.securityCode);
    return codes;
}

QStringList constituents(const QString &indexCode)
{
    static const QHash<QString, QStringList> all = [] {
        QHash<QString, QStringList> made;
        for (const QString &code : indexCodes())
            made.insert(code, sandboxHKBuildConstituents(code));
        return made;
    }();
    return all.value(indexCode);
}

} // namespace SandboxHKIndexes
