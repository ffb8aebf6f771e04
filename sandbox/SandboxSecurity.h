#pragma once

#include <QString>

// One security of the sandbox universe. Prices are kept in thousandths of
// the currency unit so every step lands exactly on the price grid.
struct SandboxSecurity
{
    QString securityCode; // as the servers write it: "00700.HK", "AAPL", "600519.SH"
    QString name;         // display name
    QString englishName;
    // The name's pinyin and its initials; empty: the code table spells the
    // English name.
    QString cnSpell;
    QString cnSpellAbbr;
    QString dataType; // five-digit data-type code
    QString exchange; // "SEHK", "NASDAQ", "NYSE", "SSE", "SZSE"
    int lotSize = 1;
    qint64 previousClose = 0; // thousandths
    int decimals = 2;         // digits after the point in price texts
    qint64 totalShares = 0;   // 0 for indexes, warrants and CBBCs
    QString underlying;       // code of the underlying of a warrant or CBBC
    // Hong Kong board lists: "main", "gem" or "etf" (empty for indexes,
    // warrants and the other markets), HK Connect membership, delayed quotes
    // and the listing date as "yyyy/MM/dd".
    QString board;
    bool hkConnect = false;
    bool realTime = true;
    QString listingDate;
    // US lists: a US-listed Chinese company, and an ETF's category (a
    // hundred from "100" to "700"), sub-category and region ("201"-"259").
    bool chinaConcept = false;
    QString etfCategory;
    QString etfSubCategory;
    QString etfRegion;

    // 1 Hong Kong, 2 US, 3 A-shares: the first digit of the data-type code.
    int marketDigit() const { return dataType.isEmpty() ? 0 : dataType.at(0).digitValue(); }
    // Industry ("10006", "20006", "30006") and concept ("...07") blocks
    // quote as indexes do.
    // (Asked of every security on every step: no string is built for it.)
    bool isIndex() const
    {
        const qsizetype n = dataType.size();
        if (n < 4 || dataType.at(n - 4) != u'0' || dataType.at(n - 3) != u'0' || dataType.at(n - 2) != u'0')
            return false;
        const char16_t last = dataType.at(n - 1).unicode();
        return last == u'1' || last == u'6' || last == u'7';
    }
};
