#pragma once

#include "common/QZKeyValueRecord.h"

#include <QList>
#include <QString>

// One row of a real-time quote list: rankings, watchlist pages, block and
// index constituents, warrants, the list and mini windows. Every value is the
// display text the server sent, and the field names are those of the list
// answers, so a grid column shows a field by its name and a row is filled from
// an answer record turned into a dictionary.
//
// Filling by key: an absent or null value stores "" (the two flags become
// false); a number stores its decimal text; "consList" and "consListArray"
// take an array of dictionaries, one constituent row each, and an empty array
// leaves them as they were. Keys that name no field are ignored.
class QZMraketSocketModel : public QZKeyValueRecord<QZMraketSocketModel>
{
public:
    // The code with its market suffix; codeShowed is the code before the
    // earliest ".HK", ".hk", ".SH" or ".SZ" (the whole code when it has none).
    const QString &securityCode() const { return m_securityCode; }
    void setSecurityCode(const QString &securityCode);
    const QString &codeShowed() const { return m_codeShowed; }
    static QString codeShowedForCode(const QString &code);

    static const QZKeyValueTable<QZMraketSocketModel> &keyValueTable();

    // ---- Identity ---------------------------------------------------------------
    QString name;
    QString dataType;
    QString exchangeType;
    QString orderNum;
    QString industryCode;
    QString industryName;
    QString conceptCode;
    QString conceptName;
    QString conpectCode;
    QString letters; // initial-letter group of letter-grouped lists

    // ---- Quote ------------------------------------------------------------------
    QString lastPrice;
    QString preClosePrice;
    QString openPrice;
    QString highPrice;
    QString lowPrice;
    QString highAndLow;
    QString highAndLowLimited;
    QString swing;
    QString volume;
    QString turnOver;
    QString turnOverRatio;
    QString avgTurnoverRate;
    QString relativeRatio;
    QString entrustRatio;
    QString speed;
    QString askPrice;
    QString askVol;
    QString bidPrice;
    QString bidVol;
    QString lotSize;
    QString tradingDay;
    QString status;
    QString statusDescr;
    QString pe;
    QString peTtm;
    QString pb;
    QString pbNew;
    QString peg;
    QString totShr;
    QString totalMarketCap;
    QString floatMarketCap;
    QString listingDate;
    QString isRealTime; // "1" real time; anything else is delayed
    QString dividendRatio;
    QString currentRatio;
    QString quickRatio;
    QString assetsLiabilityRatio;
    QString mainGrossProfitRatio;
    QString saleNetProfitRatio;
    QString netProfitGrowthRatio;
    QString revenueGrowthRatio;
    QString roe;
    QString roa;
    QString beta;
    QString highAndLowLimitedWeek;
    QString highAndLowLimitedMonth;
    QString highAndLowLimited3Month;
    QString highAndLowLimited6Month;
    QString highAndLowLimitedYear;
    QString highAndLowLimitedThisYear;
    QString upnday;
    QString downnday;

    // ---- Warrants and callable bull/bear contracts --------------------------------
    QString buyPrice;
    QString buyVolume;
    QString sellPrice;
    QString sellVolume;
    QString premium;
    QString leverage;
    QString delta;
    QString impliedVolatili;
    QString warrantType;
    QString strikePrice;
    QString breakevenPoint;
    QString dueDate;
    QString leverageRatio;
    QString priceInOut;
    QString recoveryPrice;
    QString recoveryPriceRate;
    QString exchangePrice;
    QString exchangeRate;
    QString streetGoodRatio;
    QString issuer;
    QString statusDescription;
    QString totCirculation;

    // ---- Blocks -------------------------------------------------------------------
    // The block's leading stock is named by name and securityCode.
    QString stockLastPrice;
    QString stockHighAndLow;
    QString stockHighAndLowLimited;
    QString conceptHighAndLowLimited;
    QString avgPrice;
    QString upCompany;
    QString downCompany;
    QString totalCompany;
    QString totalTurnover;
    QString totalVolume;
    QString upCount;
    QString downCount;
    QString avgCount;
    QList<QZMraketSocketModel> consList;      // constituents from dictionaries
    QList<QZMraketSocketModel> consListArray; // constituents from answer records

    // ---- Marks kept by the screens ------------------------------------------------
    bool isDelayTime = false;
    bool isFront20 = false;
    // Price-alert mark; "" or "0" means none. Carried over when a row is
    // replaced by a fresher one.
    QString warningSign;

private:
    QString m_securityCode;
    QString m_codeShowed;
};
