/*
 * Builds the US and A-share listings, funds, blocks and index constituents from hashed draws, and
 * answers four quote requests with sorted pages of them. The whole set is built once, on first
 * use, and is read-only from then on; blocks and constituents are read from it directly. The list
 * requests instead filter the broker's market, by data type, exchange, fund category or code
 * prefix, and hand the matches to the Hong Kong boards' paging. install() attaches one object to a
 * broker and registers its handlers, which unpack a request, choose the members and write the
 * response.
 */
#include "sandbox/SandboxUSAShareLists.h"

#include "sandbox/SandboxAShareUniverse.h"
#include "sandbox/SandboxBroker.h"
#include "sandbox/SandboxHKBoards.h"
#include "sandbox/SandboxHKUniverse.h"
#include "sandbox/SandboxMarket.h"

#include "MarketListMessages.pb.h"
#include "PBEnvelope.pb.h"
#include "QuoteSnapshotMessages.pb.h"

#include <QHash>
#include <QSet>

#include <algorithm>
#include <array>

namespace {

// Goes into every usaDraw(), so another value redraws the names, tickers, prices and block
// memberships alike.
constexpr quint64 kUsaShareSeed = 0x5553414853524Cull;

// One piece of a company name with its spelling. A head is one character and one word, which
// usaNameForm() relies on when it cuts both to two.
struct UsaSyllable
{
    const char *hanzi;
    const char *pinyin;
};

constexpr std::array<UsaSyllable, 24> kUsaHeads = {{
    {"美", "MEI"},   {"联", "LIAN"}, {"通", "TONG"},  {"博", "BO"},    {"奥", "AO"},   {"维", "WEI"},
    {"凯", "KAI"},   {"森", "SEN"},  {"罗", "LUO"},   {"德", "DE"},    {"普", "PU"},   {"安", "AN"},
    {"泰", "TAI"},   {"斯", "SI"},   {"克", "KE"},    {"伦", "LUN"},   {"盛", "SHENG"}, {"华", "HUA"},
    {"新", "XIN"},   {"中", "ZHONG"}, {"金", "JIN"},  {"宏", "HONG"},  {"汉", "HAN"},  {"云", "YUN"}}};
constexpr std::array<UsaSyllable, 12> kUsaTails = {{{"科技", "KE JI"},   {"控股", "KONG GU"}, {"能源", "NENG YUAN"},
                                                   {"医疗", "YI LIAO"},  {"银行", "YIN HANG"}, {"集团", "JI TUAN"},
                                                   {"电子", "DIAN ZI"},  {"制药", "ZHI YAO"}, {"材料", "CAI LIAO"},
                                                   {"零售", "LING SHOU"}, {"资本", "ZI BEN"}, {"工业", "GONG YE"}}};
// The count is a modulus for the subcategory: category 1 gives 101 to 114. The zeros must never be
// reached: categories start at 1, and category 2 draws a region instead.
constexpr std::array<int, 8> kUsaEtfSubCounts = {0, 14, 0, 9, 9, 5, 5, 3}; // by category / 100
// Regions are numbered from 201, so 59 of them end at 259.
constexpr int kUsaRegionCount = 59;

// Blocks of both markets in table order; the first codes of each table are
// those the remote configuration has always listed.
struct UsaBlockName
{
    const char *name;
    const char *abbr;
};

// A block's code comes from its position, so a row put in the middle renumbers those after it (the
// first row is USI001). The table's length also goes into the draw that places stocks, so a longer
// table moves stocks between blocks.
constexpr std::array<UsaBlockName, 30> kUsIndustries = {{
    {"科技", "KJ"},     {"金融", "JR"},   {"能源", "NY"},   {"半导体", "BDT"}, {"软件", "RJ"},   {"医疗设备", "YLSB"},
    {"制药", "ZY"},     {"生物科技", "SWKJ"}, {"银行", "YH"}, {"保险", "BX"},   {"房地产", "FDC"}, {"零售", "LS"},
    {"汽车", "QC"},     {"航空", "HK"},   {"化工", "HG"},   {"钢铁", "GT"},    {"电力", "DL"},   {"通信", "TX"},
    {"传媒", "CM"},     {"餐饮", "CY"},   {"酒店", "JD"},   {"食品", "SP"},    {"饮料", "YL"},   {"服装", "FZ"},
    {"建筑", "JZ"},     {"机械", "JX"},   {"物流", "WL"},   {"石油", "SY"},    {"煤炭", "MT"},   {"农业", "NY"}}};
constexpr std::array<UsaBlockName, 40> kUsConcepts = {{
    {"电动车", "DDC"},  {"人工智能", "RGZN"}, {"云计算", "YJS"}, {"大数据", "DSJ"}, {"区块链", "QKL"},
    {"元宇宙", "YYZ"},  {"虚拟现实", "XNXS"}, {"自动驾驶", "ZDJS"}, {"芯片", "XP"}, {"5G", "5G"},
    {"网络安全", "WLAQ"}, {"电子商务", "DZSW"}, {"社交媒体", "SJMT"}, {"流媒体", "LMT"}, {"游戏", "YX"},
    {"新能源", "XNY"},  {"太阳能", "TYN"},  {"锂电池", "LDC"},  {"氢能源", "QNY"}, {"基因治疗", "JYZL"},
    {"创新药", "CXY"},  {"医疗器械", "YLQJ"}, {"在线教育", "ZXJY"}, {"金融科技", "JRKJ"}, {"数字货币", "SZHB"},
    {"共享经济", "GXJJ"}, {"物联网", "WLW"}, {"机器人", "JQR"},  {"无人机", "WRJ"}, {"航天", "HT"},
    {"军工", "JG"},     {"大麻", "DM"},     {"宠物经济", "CWJJ"}, {"奢侈品", "SCP"}, {"体育", "TY"},
    {"旅游", "LY"},     {"智能家居", "ZNJJ"}, {"可穿戴", "KCD"}, {"3D打印", "3DDY"}, {"量子计算", "LZJS"}}};
constexpr std::array<UsaBlockName, 30> kAIndustries = {{
    {"白酒", "BJ"},     {"保险", "BX"},   {"银行", "YH"},   {"证券", "ZQ"},    {"房地产", "FDC"}, {"钢铁", "GT"},
    {"煤炭", "MT"},     {"有色金属", "YSJS"}, {"化工", "HG"}, {"建材", "JC"},   {"电力", "DL"},   {"汽车", "QC"},
    {"家电", "JD"},     {"医药", "YY"},   {"食品饮料", "SPYL"}, {"纺织服装", "FZFZ"}, {"电子", "DZ"}, {"计算机", "JSJ"},
    {"通信", "TX"},     {"传媒", "CM"},   {"军工", "JG"},   {"机械", "JX"},    {"交通运输", "JTYS"}, {"农林牧渔", "NLMY"},
    {"商贸零售", "SMLS"}, {"旅游酒店", "LYJD"}, {"环保", "HB"}, {"建筑", "JZ"}, {"石油石化", "SYSH"}, {"半导体", "BDT"}}};
constexpr std::array<UsaBlockName, 60> kAConcepts = {{
    {"大消费", "DXF"},  {"央企", "YQ"},     {"新能源车", "XNYC"}, {"光伏", "GF"},    {"锂电池", "LDC"},
    {"储能", "CN"},     {"氢能源", "QNY"},  {"风电", "FD"},     {"芯片", "XP"},    {"人工智能", "RGZN"},
    {"云计算", "YJS"},  {"大数据", "DSJ"},  {"区块链", "QKL"},  {"元宇宙", "YYZ"}, {"数字货币", "SZHB"},
    {"5G", "5G"},       {"物联网", "WLW"},  {"工业互联网", "GYHLW"}, {"信创", "XC"}, {"网络安全", "WLAQ"},
    {"国产软件", "GCRJ"}, {"机器人", "JQR"}, {"无人机", "WRJ"},  {"航天", "HT"},    {"北斗导航", "BDDH"},
    {"卫星互联网", "WXHLW"}, {"稀土永磁", "XTYC"}, {"创新药", "CXY"}, {"医疗器械", "YLQJ"}, {"疫苗", "YM"},
    {"中药", "ZY"},     {"养老", "YL"},     {"食品安全", "SPAQ"}, {"预制菜", "YZC"}, {"乡村振兴", "XCZX"},
    {"一带一路", "YDYL"}, {"国企改革", "GQGG"}, {"雄安新区", "XAXQ"}, {"粤港澳", "YGA"}, {"长三角", "CSJ"},
    {"自贸区", "ZMQ"},  {"碳中和", "TZH"},  {"环保", "HB"},     {"充电桩", "CDZ"}, {"特高压", "TGY"},
    {"智能电网", "ZNDW"}, {"超导", "CD"},   {"石墨烯", "SMX"},  {"3D打印", "3DDY"}, {"虚拟现实", "XNXS"},
    {"智能家居", "ZNJJ"}, {"可穿戴", "KCD"}, {"在线教育", "ZXJY"}, {"网络游戏", "WLYX"}, {"影视", "YS"},
    {"体育", "TY"},     {"宠物", "CW"},     {"免税", "MS"},     {"跨境电商", "KJDS"}, {"沪股通", "HGT"}}};

// Filled by buildUsaShares() and constant afterwards. The securities hold the generated stocks,
// funds and blocks; built-in stocks such as AAPL appear only as codes in the member lists.
struct UsaShareUniverse
{
    QList<SandboxSecurity> securities;
    QList<SandboxUSAShareLists::Block> blocks;
    // Keyed by codes such as "USI001" or "DJI". A block that drew no stock has no entry, which
    // reads the same as an empty list.
    QHash<QString, QStringList> members; // block or index code -> constituents
};

// The salt separates the uses of one key, so a stock's blocks are not tied to the draw that gave
// its price.
quint64 usaDraw(const QString &key, quint64 salt) { return SandboxHKUniverse::codeHash(key, kUsaShareSeed ^ salt); }

// Years run from 1980 to 2024, and days stop at 28 so that the date exists in every month. A draw
// of 0x020100 (131328) gives year 1980 + 18, month 1 + 9 and day 1 + 2: "1998/10/03".
QString usaListingDate(quint64 draw)
{
    const int year = 1980 + int(draw % 45);
    const int month = 1 + int((draw >> 8) % 12);
    const int day = 1 + int((draw >> 16) % 28);
    return QStringLiteral("%1/%2/%3").arg(year).arg(month, 2, 10, QLatin1Char('0')).arg(day, 2, 10, QLatin1Char('0'));
}

// Two heads, which may be the same, and a tail: 24 x 24 x 12 = 6912 different names. A draw of 0
// gives "美美科技", spelled "MEI MEI KE JI".
void usaName(quint64 draw, QString *name, QString *spelling)
{
    const UsaSyllable &a = kUsaHeads[draw % kUsaHeads.size()];
    const UsaSyllable &b = kUsaHeads[(draw >> 5) % kUsaHeads.size()];
    const UsaSyllable &t = kUsaTails[(draw >> 10) % kUsaTails.size()];
    *name = QString::fromUtf8(a.hanzi) + QString::fromUtf8(b.hanzi) + QString::fromUtf8(t.hanzi);
    *spelling = QStringLiteral("%1 %2 %3").arg(QLatin1String(a.pinyin), QLatin1String(b.pinyin), QLatin1String(t.pinyin));
}

// A name's two first characters and a form's ("中国", "ETF"), and the
// spelling's two first words and the form's.
void usaNameForm(QString *name, QString *spelling, const QString &form)
{
    *name = name->left(2) + form;
    // Only two forms are known here: anything but "ETF" is spelled "ZHONG GUO", so a new form
    // needs its own spelling. "美联科技" with "ETF" becomes "美联ETF", "MEI LIAN ETF".
    const QString formSpelling = form == QLatin1String("ETF") ? form : QStringLiteral("ZHONG GUO");
    *spelling = spelling->section(QLatin1Char(' '), 0, 1) + QLatin1Char(' ') + formSpelling;
}

// Tickers of three (NYSE, AMEX) or four letters (Nasdaq), unique in the
// market. The second letter is one of Q, J, V and Z, so no generated ticker
// is a code that stands for a missing security elsewhere ("NOPE", "ZZZZ").
QString usaTicker(int length, quint64 draw, QSet<QString> &taken)
{
    static constexpr std::array<char16_t, 4> kSecond = {u'Q', u'J', u'V', u'Z'};
    // Ends only when a free ticker turns up. Three letters allow 26 x 4 x 26 = 2704 tickers,
    // shared by NYSE, AMEX and the funds, so their counts together must stay below that. Which
    // listing gets its first choice depends on the order of the calls.
    for (quint64 attempt = 0;; ++attempt) {
        quint64 x = SandboxHKUniverse::mix(draw + attempt * 0x9E37ull);
        QString code;
        for (int i = 0; i < length; ++i) {
            code.append(i == 1 ? QChar(kSecond[x % kSecond.size()]) : QChar(u'A' + int(x % 26)));
            x /= 26;
        }
        if (!taken.contains(code)) {
            taken.insert(code);
            return code;
        }
    }
}

// Rounds a price down to a multiple of the market's price step, but never below one step, so that
// no price becomes 0. With a step of 10, 12347 becomes 12340 and 7 becomes 10.
qint64 onCentGrid(qint64 price, int marketDigit)
{
    const qint64 step = SandboxMarket::priceStep(marketDigit, price);
    return std::max(step, price / step * step);
}

// One draw supplies all the fields, each from its own shift or modulus, so a ticker's listing is
// the same on every run. Funds start here too and then have some of these fields replaced.
SandboxSecurity usStock(const QString &code, const QString &exchange, quint64 draw)
{
    SandboxSecurity s;
    s.securityCode = code;
    usaName(draw, &s.name, &s.englishName);
    s.dataType = QStringLiteral("20000");
    s.exchange = exchange;
    s.lotSize = 1;
    // One in twenty under a dollar, most between 5 and 150, a few up to 900.
    const quint64 band = (draw >> 16) % 100;
    // Prices count thousandths of a dollar: the lowest band runs from 0.05 to 0.989, the next
    // starts at 5000 for 5.00.
    const qint64 price = band < 5    ? 50 + qint64((draw >> 24) % 940)
                         : band < 80 ? 5000 + qint64((draw >> 24) % 145000)
                                     : 150000 + qint64((draw >> 24) % 750000);
    s.previousClose = onCentGrid(price, 2);
    // Taken from the rounded price, so it has to follow the line above. A price under a dollar
    // shows four decimals.
    s.decimals = s.previousClose < 1000 ? 4 : 2;
    // From 20 million to 4019 million shares, in whole millions.
    s.totalShares = 20000000ll + qint64((draw >> 36) % 4000) * 1000000ll;
    // Mixed again, since the date reads the same low bits that already chose the name.
    s.listingDate = usaListingDate(SandboxHKUniverse::mix(draw));
    // A few quotes are delayed, more often for stocks under a dollar.
    s.realTime = draw % 211 != 3 && !(s.previousClose < 1000 && (draw >> 50) % 5 == 0);
    return s;
}

SandboxSecurity aShare(const QString &code, quint64 draw)
{
    SandboxSecurity s;
    s.securityCode = code;
    usaName(draw >> 3, &s.name, &s.englishName);
    s.dataType = QStringLiteral("30000");
    // The suffix decides alone: any code that does not end in ".SH" counts as Shenzhen.
    s.exchange = code.endsWith(QLatin1String(".SH")) ? QStringLiteral("SSE") : QStringLiteral("SZSE");
    s.lotSize = 100;
    s.decimals = 2;
    const quint64 band = (draw >> 16) % 100;
    // Seventy in a hundred cost from 3.00 to under 30.00, the others from 30.00 to under 300.00.
    const qint64 price = band < 70 ? 3000 + qint64((draw >> 24) % 27000) : 30000 + qint64((draw >> 24) % 270000);
    s.previousClose = onCentGrid(price, 3);
    s.totalShares = 100000000ll + qint64((draw >> 36) % 8000) * 1000000ll;
    s.listingDate = usaListingDate(SandboxHKUniverse::mix(draw));
    return s;
}

// No two listings of a market by one name, as the exchanges list them: a
// name another listing of the market already has is drawn again, in the same
// form (a US-listed Chinese company's "..中国", a fund's "..ETF"). taken holds
// the names in use, by the data type's first digit.
void usaUniqueNames(QList<SandboxSecurity> &securities, QHash<int, QSet<QString>> &taken)
{
    // The first listing with a name keeps it and later ones are renamed, so the order of the list
    // matters.
    for (SandboxSecurity &s : securities) {
        QSet<QString> &names = taken[s.marketDigit()];
        if (!names.contains(s.name)) {
            names.insert(s.name);
            continue;
        }
        // Read from the finished security: the China mark and the fund category must be set before
        // this runs, or the new name would lose its form.
        const QString form = s.chinaConcept             ? QStringLiteral("中国")
                             : !s.etfCategory.isEmpty() ? QStringLiteral("ETF")
                                                        : QString();
        // The new names start from the code, which is unique in its market, so two listings that
        // clash do not walk through the same candidates.
        const quint64 draw = usaDraw(s.securityCode, 0x4E414D45ull);
        // Runs until a name is free. There are 6912 plain names but only 576 (24 x 24) of each
        // form, so a market must hold fewer listings of a form than that.
        for (quint64 attempt = 1;; ++attempt) {
            QString name;
            QString spelling;
            usaName(SandboxHKUniverse::mix(draw + attempt), &name, &spelling);
            if (!form.isEmpty())
                usaNameForm(&name, &spelling, form);
            if (!names.contains(name)) {
                s.name = name;
                s.englishName = spelling;
                names.insert(name);
                break;
            }
        }
    }
}

// Turns a block into a security, so that it can be listed and quoted like one. The data type's
// first digit picks the exchange: "20006" gives NYSE, "30006" SSE.
SandboxSecurity blockSecurity(const SandboxUSAShareLists::Block &block)
{
    SandboxSecurity s;
    s.securityCode = block.securityCode;
    s.name = block.industryName;
    s.englishName = block.cnSpellAbbr;
    s.dataType = block.dataType;
    s.exchange = block.dataType.startsWith(u'2') ? QStringLiteral("NYSE") : QStringLiteral("SSE");
    const quint64 draw = usaDraw(block.securityCode, 0x424C4Bull);
    // A level from 800 to just under 3200, in thousandths. Both markets' blocks are rounded by the
    // US price step.
    s.previousClose = onCentGrid(800000 + qint64(draw % 2400000), 2);
    s.decimals = 2;
    return s;
}

// Makes a table's blocks, places the stocks in them and appends the blocks to the universe. Stocks
// are placed while the blocks are still in table order; sorting comes last.
template <size_t N>
void addBlocks(UsaShareUniverse &u, const std::array<UsaBlockName, N> &table, const char *dataType,
               const QString &codeFormat, int firstNumber, const QStringList &stocks, int perStock)
{
    QList<SandboxUSAShareLists::Block> blocks;
    for (size_t i = 0; i < N; ++i) {
        SandboxUSAShareLists::Block b;
        b.dataType = QString::fromLatin1(dataType);
        // US codes have three digits, A-share codes four: "USI001", "BK0001.SH". A-share concepts
        // are numbered from 1001, so they cannot meet the industries' codes.
        b.securityCode = codeFormat.arg(firstNumber + int(i), codeFormat.startsWith(u'U') ? 3 : 4, 10, QLatin1Char('0'));
        b.industryName = QString::fromUtf8(table[i].name);
        b.cnSpellAbbr = QString::fromLatin1(table[i].abbr);
        blocks.append(b);
    }
    // Each stock in one industry, or in up to perStock concepts.
    for (const QString &code : stocks) {
        // First number and table length form the salt, so a stock's industry and its concepts come
        // from different draws.
        const quint64 d = usaDraw(code, quint64(firstNumber) ^ quint64(N));
        // With perStock 2 the remainder of 3 decides: 0, 1 or 2 concepts, so some stocks are in
        // none. An industry table gives exactly one.
        const int count = perStock == 1 ? 1 : int(d % quint64(perStock + 1));
        // The first industry of the table is a big one, as technology or
        // finance are: some 18 % of the market.
        const bool big = perStock == 1 && (d >> 40) % 100 < 15;
        // Each pass reads the draw eight bits further up. Two passes can still hit the same block,
        // and the stock is then in its list twice until the duplicates are removed below. The big
        // block is at(0), the table's first row only because nothing is sorted yet.
        for (int k = 0; k < count; ++k)
            u.members[blocks.at(big ? 0 : int((d >> (8 + 8 * k)) % N)).securityCode].append(code);
    }
    // Goes over all the lists gathered so far, those of the indices too; the first occurrence
    // stays, so the order is kept.
    for (auto &list : u.members)
        list.removeDuplicates();
    // Stable, so equal abbreviations stay in table order: among the US industries "NY" is both 能源
    // (USI003) and 农业 (USI030), and 能源 comes first. Digits sort before letters, which puts "3DDY"
    // at the head of the concepts. The member lists are keyed by code and are not affected.
    std::stable_sort(blocks.begin(), blocks.end(), [](const auto &a, const auto &b) { return a.cnSpellAbbr < b.cnSpellAbbr; });
    u.blocks.append(blocks);
}

// The order of the steps counts: US stocks, their China marks, funds, A-shares, unique names,
// indices, and the blocks last. Tickers and names depend on what was taken before them.
UsaShareUniverse buildUsaShares()
{
    UsaShareUniverse u;
    // Codes that no generated listing may take. By their second letter "QQQ" and "DJI" are the
    // ones usaTicker() could really draw.
    QSet<QString> taken = {QStringLiteral("AAPL"), QStringLiteral("TSLA"), QStringLiteral("MSFT"), QStringLiteral("QQQ"),
                           QStringLiteral("IXIC"), QStringLiteral("DJI"),  QStringLiteral("GSPC")};
    // The built-in stocks are entered by hand so that they get an industry and concepts like the
    // generated ones.
    QStringList nyse, nasdaq, usStocks{QStringLiteral("AAPL"), QStringLiteral("TSLA"), QStringLiteral("MSFT")};
    const auto addUs = [&](const QString &exchange, int count, int letters, QStringList *codes) {
        for (int i = 0; i < count; ++i) {
            const quint64 draw = usaDraw(exchange + QString::number(i), 0x5553ull);
            SandboxSecurity s = usStock(usaTicker(letters, draw, taken), exchange, draw);
            // AMEX passes no list, as none of the three indices draws on it.
            if (codes)
                codes->append(s.securityCode);
            usStocks.append(s.securityCode);
            u.securities.append(s);
        }
    };
    addUs(QStringLiteral("NYSE"), SandboxUSAShareLists::kNyseCount, 3, &nyse);
    addUs(QStringLiteral("AMEX"), SandboxUSAShareLists::kAmexCount, 3, nullptr);
    addUs(QStringLiteral("NASDAQ"), SandboxUSAShareLists::kNasdaqCount, 4, &nasdaq);
    // Every 21st stock from the sixth on is a Chinese company listed in the US.
    for (int i = 5, k = 0; i < u.securities.size() && k < SandboxUSAShareLists::kChinaConceptCount; i += 21, ++k) {
        // Only stocks are in the list at this point; the funds are added afterwards, so none can
        // be marked as a Chinese company.
        SandboxSecurity &s = u.securities[i];
        s.chinaConcept = true;
        usaNameForm(&s.name, &s.englishName, QStringLiteral("中国"));
    }
    for (int i = 0; i < SandboxUSAShareLists::kEtfCount; ++i) {
        const quint64 draw = usaDraw(QStringLiteral("ETF") + QString::number(i), 0x455446ull);
        SandboxSecurity s = usStock(usaTicker(3, draw, taken), QStringLiteral("NYSE"), draw);
        // The categories take turns: fund 0 is in 100, fund 6 in 700, fund 7 in 100 again.
        const int category = 1 + i % 7;
        s.etfCategory = QString::number(category * 100);
        if (category == 2)
            s.etfRegion = QString::number(201 + int((draw >> 5) % kUsaRegionCount));
        else
            s.etfSubCategory = QString::number(category * 100 + 1 + int((draw >> 5) % kUsaEtfSubCounts[size_t(category)]));
        usaNameForm(&s.name, &s.englishName, QStringLiteral("ETF"));
        // Replaces what usStock() drew: a fund has no share count here and costs from 10.00 to
        // under 410.00. The decimals must be set again, since a drawn price under a dollar would
        // have left four. Funds are not put in usStocks, so they belong to no block.
        s.totalShares = 0;
        s.previousClose = onCentGrid(10000 + qint64((draw >> 24) % 400000), 2);
        s.decimals = 2;
        u.securities.append(s);
    }
    QStringList aStocks{QStringLiteral("600519.SH"), QStringLiteral("601318.SH"), QStringLiteral("000001.SZ")};
    for (const SandboxSecurity &paired : SandboxAShareUniverse::generated())
        aStocks.append(paired.securityCode);
    // A copy made before any code is generated. Codes added below are not in it, so the number
    // ranges of the addA() calls must not run into each other.
    const QSet<QString> aTaken(aStocks.cbegin(), aStocks.cend());
    const auto addA = [&](const QString &format, int first, int count) {
        // A taken number is passed over without counting, so the run goes on further: 600519 is
        // skipped and a later number makes up for it.
        for (int n = first, made = 0; made < count; ++n) {
            const QString code = format.arg(n, 6, 10, QLatin1Char('0'));
            if (aTaken.contains(code))
                continue;
            u.securities.append(aShare(code, usaDraw(code, 0x4153ull)));
            aStocks.append(code);
            ++made;
        }
    };
    addA(QStringLiteral("%1.SH"), 600000, 1000);
    // After the paired A shares (601100 on); the code table's filler rows
    // hold 603000 and up and 300000 to 303999.
    addA(QStringLiteral("%1.SH"), 601240, SandboxUSAShareLists::kShanghaiCount - 1000);
    // Padded to six digits, 1000 becomes "001000.SZ". The leading digits decide the board in
    // aShareBoard(), so each range has to stay within its prefix: 002 for the next call, 30 for
    // the last.
    addA(QStringLiteral("%1.SZ"), 1000, SandboxUSAShareLists::kShenzhenCount);
    addA(QStringLiteral("%1.SZ"), 2001, SandboxUSAShareLists::kSmeCount);
    addA(QStringLiteral("%1.SZ"), 309001, SandboxUSAShareLists::kChiNextCount);
    // The paired A-shares are not in this list but share the market, so their names are entered as
    // taken first.
    QHash<int, QSet<QString>> names;
    for (const SandboxSecurity &paired : SandboxAShareUniverse::generated())
        names[3].insert(paired.name);
    // Runs before the blocks are added: "环保" is both an A-share industry and a concept, and the
    // second would otherwise be given a company's name.
    usaUniqueNames(u.securities, names);

    QStringList &dji = u.members[QStringLiteral("DJI")];
    dji = {QStringLiteral("AAPL"), QStringLiteral("MSFT")};
    // Takes 28 NYSE stocks, at positions 0, 43, 86 and so on, wrapping round at the end of the
    // list, which must not be empty.
    for (int i = 0; dji.size() < 30; i += 43)
        dji.append(nyse.at(i % nyse.size()));
    QStringList &spx = u.members[QStringLiteral("GSPC")];
    spx = {QStringLiteral("AAPL"), QStringLiteral("MSFT"), QStringLiteral("TSLA")};
    // Even steps take every second NYSE stock, odd steps every third Nasdaq one: step 4 takes
    // nyse[4], step 5 nasdaq[6]. Wrapping round a short list would repeat codes, and removing them
    // leaves fewer than 500.
    for (int i = 0; spx.size() < 500; ++i)
        spx.append(i % 2 ? nasdaq.at((i / 2) * 3 % nasdaq.size()) : nyse.at((i / 2) * 2 % nyse.size()));
    spx.removeDuplicates();
    u.members[QStringLiteral("IXIC")] = QStringList{QStringLiteral("AAPL"), QStringLiteral("TSLA"), QStringLiteral("MSFT")} + nasdaq;

    addBlocks(u, kUsIndustries, "20006", QStringLiteral("USI%1"), 1, usStocks, 1);
    addBlocks(u, kUsConcepts, "20007", QStringLiteral("USC%1"), 1, usStocks, 2);
    addBlocks(u, kAIndustries, "30006", QStringLiteral("BK%1.SH"), 1, aStocks, 1);
    addBlocks(u, kAConcepts, "30007", QStringLiteral("BK%1.SH"), 1001, aStocks, 2);
    for (const SandboxUSAShareLists::Block &block : std::as_const(u.blocks))
        u.securities.append(blockSecurity(block));
    return u;
}

// Built by the first caller, with an initialisation C++ makes thread-safe. The references handed
// out stay valid until the program ends.
const UsaShareUniverse &usaShareUniverse()
{
    static const UsaShareUniverse universe = buildUsaShares();
    return universe;
}

} // namespace

const QList<SandboxSecurity> &SandboxUSAShareLists::generated() { return usaShareUniverse().securities; }

// QQQ is not generated, so its fund category is set here. Without it etfMembers() would leave it
// out and usMembers() would count it as a stock.
void SandboxUSAShareLists::classifyBuiltIn(QList<SandboxSecurity> &securities)
{
    for (SandboxSecurity &s : securities) {
        if (s.securityCode == QLatin1String("QQQ")) {
            s.etfCategory = QStringLiteral("500");
            s.etfSubCategory = QStringLiteral("501");
        }
    }
}

const QList<SandboxUSAShareLists::Block> &SandboxUSAShareLists::blocks() { return usaShareUniverse().blocks; }

QList<SandboxUSAShareLists::Block> SandboxUSAShareLists::blocksOfType(const QString &dataType)
{
    QList<Block> out;
    for (const Block &b : blocks())
        if (b.dataType == dataType)
            out.append(b);
    return out;
}

// An unknown code gives an empty list.
QStringList SandboxUSAShareLists::constituents(const QString &code) { return usaShareUniverse().members.value(code); }

QStringList SandboxUSAShareLists::usIndexCodes()
{
    return {QStringLiteral("DJI"), QStringLiteral("GSPC"), QStringLiteral("IXIC")};
}

QString SandboxUSAShareLists::usIndexListName(const QString &code, const QString &name)
{
    // The all-index list writes the short names.
    if (code == QLatin1String("DJI"))
        return QStringLiteral("道琼斯");
    if (code == QLatin1String("GSPC"))
        return QStringLiteral("标普500");
    if (code == QLatin1String("IXIC"))
        return QStringLiteral("纳斯达克");
    return name;
}

QList<const SandboxSecurity *> SandboxUSAShareLists::usMembers(const SandboxMarket &market, UsList list)
{
    QList<const SandboxSecurity *> out;
    for (const SandboxSecurity &s : market.securities()) {
        if (s.dataType != QLatin1String("20000"))
            continue;
        // The exchange lists leave funds out, though the generated ones are all on NYSE; the full
        // list keeps them.
        const bool stock = s.etfCategory.isEmpty();
        const bool in = list == UsList::All            ? true
                        : list == UsList::ChinaConcept ? s.chinaConcept
                        : list == UsList::Nyse         ? stock && s.exchange == QLatin1String("NYSE")
                        : list == UsList::Amex         ? stock && s.exchange == QLatin1String("AMEX")
                                                       : stock && s.exchange == QLatin1String("NASDAQ");
        if (in)
            out.append(market.security(s.securityCode));
    }
    return out;
}

QList<const SandboxSecurity *> SandboxUSAShareLists::etfMembers(const SandboxMarket &market, const QString &code,
                                                                const QString &type)
{
    QList<const SandboxSecurity *> out;
    for (const SandboxSecurity &s : market.securities()) {
        if (s.dataType != QLatin1String("20000") || s.etfCategory.isEmpty())
            continue;
        // Type "1" compares the category and "2" the subcategory or region, so "2" with "501"
        // finds QQQ. Any other type ignores the code and returns all funds.
        const bool in = type == QLatin1String("1")   ? s.etfCategory == code
                        : type == QLatin1String("2") ? (s.etfSubCategory == code || s.etfRegion == code)
                                                     : true;
        if (in)
            out.append(market.security(s.securityCode));
    }
    return out;
}

QString SandboxUSAShareLists::aShareBoard(const QString &code)
{
    if (code.endsWith(QLatin1String(".SH")))
        return code.startsWith(u'6') ? QStringLiteral("sh") : QString();
    if (!code.endsWith(QLatin1String(".SZ")))
        return QString();
    // Must come before the test for "00", which "002001.SZ" would pass too. An empty result, as
    // for "BK0001.SH", means the code is on no board.
    if (code.startsWith(QLatin1String("002")))
        return QStringLiteral("sme");
    if (code.startsWith(QLatin1String("30")))
        return QStringLiteral("chinext");
    return code.startsWith(QLatin1String("00")) ? QStringLiteral("sz") : QString();
}

std::optional<QList<const SandboxSecurity *>> SandboxUSAShareLists::aShareMembers(const SandboxMarket &market,
                                                                                 const QString &listType)
{
    static const QHash<QString, QString> boards = {{QStringLiteral("7"), QStringLiteral("sh")},
                                                   {QStringLiteral("8"), QStringLiteral("sz")},
                                                   {QStringLiteral("10"), QStringLiteral("sme")},
                                                   {QStringLiteral("9"), QStringLiteral("chinext")}};
    // An unknown list type gives no value rather than an empty list, so that answerAShares() can
    // refuse it as a bad parameter.
    if (listType != QLatin1String("6") && !boards.contains(listType))
        return std::nullopt;
    // Empty for type "6", which then takes the stocks of every board.
    const QString board = boards.value(listType);
    QList<const SandboxSecurity *> out;
    for (const SandboxSecurity &s : market.securities()) {
        if (s.dataType != QLatin1String("30000"))
            continue;
        if (board.isEmpty() ? !aShareBoard(s.securityCode).isEmpty() : aShareBoard(s.securityCode) == board)
            out.append(market.security(s.securityCode));
    }
    return out;
}

// Calling it again for the same broker returns the object already there, so the handlers are
// registered once. The broker owns it as its parent; without a broker the result is null.
SandboxUSAShareLists *SandboxUSAShareLists::install(SandboxBroker *broker)
{
    if (!broker)
        return nullptr;
    if (auto *existing = broker->findChild<SandboxUSAShareLists *>(QString(), Qt::FindDirectChildrenOnly))
        return existing;
    auto *lists = new SandboxUSAShareLists(broker);
    lists->installHandlers();
    return lists;
}

SandboxUSAShareLists::SandboxUSAShareLists(SandboxBroker *broker) : QObject(broker), m_broker(broker) {}

namespace {

void usaFail(PBResponse *response)
{
    response->set_responsecode(SandboxBroker::kCodeBadParameters);
    response->set_responsemsg("参数错误");
}

// A template because the four request messages have these fields in common but are separate types.
// An offset or limit that is empty or not a number becomes 0.
template <typename Message>
HqDetailBySecurityCodesResponse usaPage(const SandboxMarket &market, const QList<const SandboxSecurity *> &members,
                                        const Message &m)
{
    return SandboxHKBoards::sortedPage(market, members, QString::fromStdString(m.key()), QString::fromStdString(m.order()),
                                       QString::fromStdString(m.offset()).toLongLong(),
                                       QString::fromStdString(m.limit()).toLongLong());
}

} // namespace

void SandboxUSAShareLists::answerUsMarket(const PBRequest &request, PBResponse *response) const
{
    HqPublicQueryUsMarketBlockRequest m;
    if (!request.payload().UnpackTo(&m)) {
        usaFail(response);
        return;
    }
    const QString marketType = QString::fromStdString(m.markettype());
    // All stands here for a market type that is none of the three and is never listed: the answer
    // is then a successful, empty page.
    const UsList list = marketType == QLatin1String("1")   ? UsList::Nasdaq
                        : marketType == QLatin1String("2") ? UsList::Nyse
                        : marketType == QLatin1String("3") ? UsList::Amex
                                                           : UsList::All;
    const SandboxMarket &market = m_broker->market();
    // An exchange the server does not know has no stocks.
    if (list == UsList::All) {
        SandboxBroker::answerOk(response, SandboxHKBoards::kDetailResponse, HqDetailBySecurityCodesResponse());
        return;
    }
    SandboxBroker::answerOk(response, SandboxHKBoards::kDetailResponse, usaPage(market, usMembers(market, list), m));
}

void SandboxUSAShareLists::answerChinaConcept(const PBRequest &request, PBResponse *response) const
{
    HqPublicQueryChinaConceptRequest m;
    if (!request.payload().UnpackTo(&m)) {
        usaFail(response);
        return;
    }
    const SandboxMarket &market = m_broker->market();
    SandboxBroker::answerOk(response, SandboxHKBoards::kDetailResponse,
                            usaPage(market, usMembers(market, UsList::ChinaConcept), m));
}

void SandboxUSAShareLists::answerEtf(const PBRequest &request, PBResponse *response) const
{
    HqPublicQueryUsETFBlockRequest m;
    if (!request.payload().UnpackTo(&m)) {
        usaFail(response);
        return;
    }
    const SandboxMarket &market = m_broker->market();
    SandboxBroker::answerOk(response, SandboxHKBoards::kDetailResponse,
                            usaPage(market, etfMembers(market, QString::fromStdString(m.code()), QString::fromStdString(m.type())), m));
}

void SandboxUSAShareLists::answerAShares(const PBRequest &request, PBResponse *response) const
{
    HqPublicQueryAllListRequest m;
    if (!request.payload().UnpackTo(&m)) {
        usaFail(response);
        return;
    }
    const SandboxMarket &market = m_broker->market();
    const auto members = aShareMembers(market, QString::fromStdString(m.listtype()));
    if (!members) {
        usaFail(response);
        return;
    }
    SandboxBroker::answerOk(response, SandboxHKBoards::kDetailResponse, usaPage(market, *members, m));
}

void SandboxUSAShareLists::installHandlers()
{
    // The handlers hold this guarded pointer, not the object, so a request that arrives after its
    // destruction leaves the response untouched.
    const QPointer<SandboxUSAShareLists> self(this);
    using Answer = void (SandboxUSAShareLists::*)(const PBRequest &, PBResponse *) const;
    const auto handle = [this, self](int number, Answer answer) {
        m_broker->setRequestHandler(SandboxChannel::Quote, number,
                                    [self, answer](SandboxConnection &, const PBRequest &request, PBResponse *response) {
                                        if (self && self->m_broker)
                                            (self.data()->*answer)(request, response);
                                    });
    };
    handle(kUsMarketRequest, &SandboxUSAShareLists::answerUsMarket);
    handle(kChinaConceptRequest, &SandboxUSAShareLists::answerChinaConcept);
    handle(kUsEtfRequest, &SandboxUSAShareLists::answerEtf);
    handle(kAShareListRequest, &SandboxUSAShareLists::answerAShares);
}
