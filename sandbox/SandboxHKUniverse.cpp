#include "sandbox/SandboxHKUniverse.h"

#include "sandbox/SandboxMarket.h"

#include <QSet>

#include <algorithm>
#include <array>

namespace {

constexpr quint64 kUniverseSeed = 0x484B4C4953544Bull;

struct Syllable
{
    const char *hanzi;
    const char *pinyin;
};

constexpr std::array<Syllable, 32> kHeads = {{
    {"华", "HUA"}, {"港", "GANG"}, {"信", "XIN"}, {"达", "DA"},    {"金", "JIN"},   {"龙", "LONG"},
    {"新", "XIN"}, {"宏", "HONG"}, {"安", "AN"},  {"泰", "TAI"},   {"中", "ZHONG"}, {"国", "GUO"},
    {"汇", "HUI"}, {"盛", "SHENG"}, {"科", "KE"}, {"创", "CHUANG"}, {"富", "FU"},   {"和", "HE"},
    {"联", "LIAN"}, {"恒", "HENG"}, {"嘉", "JIA"}, {"瑞", "RUI"},   {"美", "MEI"},   {"东", "DONG"},
    {"北", "BEI"}, {"海", "HAI"},  {"天", "TIAN"}, {"通", "TONG"}, {"永", "YONG"},  {"丰", "FENG"},
    {"长", "CHANG"}, {"万", "WAN"}}};
constexpr std::array<Syllable, 12> kTails = {{{"控股", "KONG GU"}, {"集团", "JI TUAN"}, {"实业", "SHI YE"},
                                              {"科技", "KE JI"},   {"地产", "DI CHAN"}, {"银行", "YIN HANG"},
                                              {"能源", "NENG YUAN"}, {"医药", "YI YAO"}, {"国际", "GUO JI"},
                                              {"发展", "FA ZHAN"}, {"电子", "DIAN ZI"}, {"物流", "WU LIU"}}};
constexpr std::array<Syllable, 8> kEtfIndexes = {{{"恒指", "HENG ZHI"}, {"国指", "GUO ZHI"}, {"科技", "KE JI"},
                                                  {"红利", "HONG LI"}, {"中华", "ZHONG HUA"}, {"亚太", "YA TAI"},
                                                  {"黄金", "HUANG JIN"}, {"债券", "ZHAI QUAN"}}};
constexpr std::array<int, 6> kLots = {100, 200, 400, 500, 1000, 2000};

// The name and, as the English name, its spelling (the code table reads the
// spelling from it).
void stockName(quint64 draw, QString *name, QString *spelling)
{
    const Syllable &a = kHeads[draw % kHeads.size()];
    const Syllable &b = kHeads[(draw >> 6) % kHeads.size()];
    const Syllable &t = kTails[(draw >> 12) % kTails.size()];
    *name = QString::fromUtf8(a.hanzi) + QString::fromUtf8(b.hanzi) + QString::fromUtf8(t.hanzi);
    *spelling = QStringLiteral("%1 %2 %3").arg(QLatin1String(a.pinyin), QLatin1String(b.pinyin),
                                               QLatin1String(t.pinyin));
}

qint64 onGrid(qint64 price)
{
    const qint64 step = SandboxMarket::priceStep(1, price);
    return std::max(step, price / step * step);
}

QString listingDate(quint64 draw)
{
    const int year = 1986 + int(draw % 40);
    const int month = 1 + int((draw >> 8) % 12);
    const int day = 1 + int((draw >> 16) % 28);
    return QStringLiteral("%1/%2/%3").arg(year).arg(month, 2, 10, QLatin1Char('0')).arg(day, 2, 10, QLatin1Char('0'));
}

// A name no other listing of the market has: a drawn one already taken is
// drawn again, as the exchange lists no two companies by one name.
void uniqueStockName(quint64 draw, QSet<QString> &taken, QString *name, QString *spelling)
{
    for (quint64 attempt = 0;; ++attempt) {
        stockName(attempt == 0 ? draw : SandboxHKUniverse::mix(draw + attempt), name, spelling);
        if (!taken.contains(*name)) {
            taken.insert(*name);
            return;
        }
    }
}

SandboxSecurity makeSecurity(int code, const QString &board, quint64 draw, QSet<QString> &names)
{
    SandboxSecurity s;
    s.securityCode = QStringLiteral("%1.HK").arg(code, 5, 10, QLatin1Char('0'));
    s.board = board;
    s.exchange = QStringLiteral("SEHK");
    s.decimals = 3;
    s.dataType = board == QLatin1String("etf") ? QStringLiteral("10002") : QStringLiteral("10000");
    s.lotSize = kLots[(draw >> 20) % kLots.size()];
    // Prices from 0.1 to about 400 dollars, more of them low as on the exchange.
    const quint64 band = (draw >> 24) % 100;
    const qint64 base = band < 45 ? 100 + qint64((draw >> 32) % 1900)
                        : band < 85 ? 2000 + qint64((draw >> 32) % 48000)
                                    : 50000 + qint64((draw >> 32) % 350000);
    s.previousClose = onGrid(base);
    s.totalShares = 100000000ll + qint64((draw >> 40) % 20000) * 1000000ll;
    s.listingDate = listingDate(SandboxHKUniverse::mix(draw));
    s.realTime = (draw % 509) != 7;
    if (board == QLatin1String("etf")) {
        const Syllable &index = kEtfIndexes[(draw >> 4) % kEtfIndexes.size()];
        // Numbered by the code's last two digits, or its last three where
        // another fund of the index has those.
        const auto fundName = [&index](int number) {
            return QStringLiteral("沙盒%1ETF%2").arg(QString::fromUtf8(index.hanzi)).arg(number);
        };
        int number = code % 100;
        if (names.contains(fundName(number)))
            number = code % 1000;
        s.name = fundName(number);
        s.englishName =
            QStringLiteral("SHA HE %1 ETF %2").arg(QLatin1String(index.pinyin)).arg(number);
        names.insert(s.name);
        s.totalShares /= 10;
    } else {
        uniqueStockName(draw, names, &s.name, &s.englishName);
    }
    s.hkConnect = board == QLatin1String("main") && (draw >> 50) % 100 < 21;
    return s;
}

QList<SandboxSecurity> buildUniverse()
{
    QList<SandboxSecurity> out;
    out.reserve(SandboxHKUniverse::kMainBoardCount + SandboxHKUniverse::kGemCount
                + SandboxHKUniverse::kEtfCount);
    // Codes the hand-written universe and the code-table tests already use.
    const QSet<int> taken{5, 700, 1299, 1810};
    QSet<QString> names;
    int code = 0;
    for (int made = 0; made < SandboxHKUniverse::kMainBoardCount;) {
        ++code;
        if (taken.contains(code) || (code >= 2800 && code < 3200))
            continue;
        out.append(makeSecurity(code, QStringLiteral("main"),
                                SandboxHKUniverse::mix(kUniverseSeed ^ quint64(code)), names));
        ++made;
    }
    for (int i = 0; i < SandboxHKUniverse::kGemCount; ++i)
        out.append(makeSecurity(8001 + i, QStringLiteral("gem"),
                                SandboxHKUniverse::mix(kUniverseSeed ^ quint64(8001 + i)), names));
    for (int i = 0; i < SandboxHKUniverse::kEtfCount; ++i)
        out.append(makeSecurity(2800 + i, QStringLiteral("etf"),
                                SandboxHKUniverse::mix(kUniverseSeed ^ quint64(2800 + i)), names));
    return out;
}

} // namespace

const QList<SandboxSecurity> &SandboxHKUniverse::generated()
{
    static const QList<SandboxSecurity> universe = buildUniverse();
    return universe;
}

void SandboxHKUniverse::classifyBuiltIn(QList<SandboxSecurity> &securities)
{
    for (SandboxSecurity &s : securities) {
        if (s.marketDigit() != 1 || s.dataType != QLatin1String("10000"))
            continue;
        s.board = QStringLiteral("main");
        s.hkConnect = true;
        s.listingDate = listingDate(SandboxHKUniverse::mix(kUniverseSeed ^ quint64(s.securityCode.left(5).toInt())));
    }
}

quint64 SandboxHKUniverse::mix(quint64 x)
{
    x += 0x9E3779B97F4A7C15ull;
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
    return x ^ (x >> 31);
}

quint64 SandboxHKUniverse::codeHash(const QString &code, quint64 salt)
{
    quint64 h = 0xCBF29CE484222325ull ^ salt;
    for (const QChar c : code) {
        h ^= c.unicode();
        h *= 0x100000001B3ull;
    }
    return mix(h);
}
