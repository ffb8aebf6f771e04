#pragma once

#include "common/QZKeyValueRecord.h"

#include <QString>
#include <QVariantMap>
#include <QtGlobal>

#include <memory>

class QZStockItem;

// The full quote snapshot of one security, almost every field ready-made
// display text ("--" or "0" where the parser found nothing). Screens make one
// per shown security, fill it from the basic-data answer and keep it current
// with statistics pushes (KLineCommon::parseStockInfo, adjustStockInfoEntity,
// parsePushStockInfo).
//
// Every field can be read and set by its own name. Filling from a dictionary
// (setValuesForKeysWithDictionary) takes the quote-detail row's names for the
// renamed fields ("lastPrice" fills price, "PE" fills syl ...); keys that name
// no field are ignored. Main thread only.
class QZStockInfoEntity : public QZKeyValueRecord<QZStockInfoEntity>
{
public:
    // Empty texts for the quote fields, "0" for the lot and limit prices;
    // every other text unset, integers 0, flags off.
    QZStockInfoEntity();

    // A snapshot of the security: name, then code, then data type.
    static QZStockInfoEntity entityWithSotck(const QZStockItem &stock);

    static const QZKeyValueTable<QZStockInfoEntity> &keyValueTable();
    // Fills by the quote-detail row's names (see above).
    void setValuesForKeysWithDictionary(const QVariantMap &dictionary);

    // ---- Identity ---------------------------------------------------------------

    // The stored code when it is not empty, otherwise indexCode.
    const QString &stockcode() const;
    // Also derives codeShowed and, for a new code, isPreIpo.
    void setStockcode(const QString &stockcode);
    // The code before its first ".", the whole code when it has none.
    const QString &codeShowed() const { return m_codeShowed; }
    // The code is on the remote configuration's grey-market list, as asked
    // when the code last changed.
    bool isPreIpo() const { return m_isPreIpo; }

    const QString &dataType() const { return m_dataType; }
    // Also decodes marketType and stockType, and forgets the benchmark index
    // when the code changes.
    void setDataType(const QString &dataType);

    QString stockname;
    qint64 marketType = 0; // 0 Hong Kong, 1 A-shares, 2 US, 3 other
    qint64 stockType = 0;  // as CommonTools::judgeMarket decodes it; -1 unknown
    QString indexCode;     // answered by stockcode() when no code is stored
    QString code;          // the second code the basic-data answer carries
    QString Exchange;
    bool isSTStock = false;
    qint64 klineFqType = 0; // price adjustment of the K-line chart
    QString timestamp;      // server clock at parse time, ms since 1970
    QString time;           // trading day
    QString isRealTime;

    // ---- Prices -----------------------------------------------------------------
    QString price;
    QString open;
    // The stored previous close when it is not empty, otherwise preClosingPrice.
    const QString &yClose() const;
    void setYClose(const QString &yClose) { m_yClose = yClose; }
    QString preClosingPrice;
    QString high;
    QString low;
    QString avgPrice;
    QString askPrice;
    QString bidPrice;
    QString highest52;
    QString lowest52;
    QString high20;
    QString low20;
    QString highest;
    QString lowest;
    QString upStaying;   // limit-up price (A-shares)
    QString fallStaying; // limit-down price (A-shares)
    QString spreadLevel;

    // ---- Change -----------------------------------------------------------------
    QString zd;  // change
    QString zdf; // change in percent, with "%"
    QString zf;  // amplitude in percent, with "%"
    QString zdf5;
    QString zdf20;
    QString premiumOrDiscount;

    // ---- Volume and turnover ------------------------------------------------------
    QString tradingCount;  // volume; A-shares in lots of 100
    QString tradingAmount; // turnover
    QString currentVolume;
    QString currentTurnOver;
    QString hsl; // turnover rate, with "%"
    QString relativeRatio;
    QString entrustRatio;
    QString BuyVol;
    QString SellVol;
    QString perCount; // lot size

    // ---- Valuation and shares -----------------------------------------------------
    QString totalValue;
    QString ltsz; // float market value (Hong Kong market value for Hong Kong securities)
    QString totalStockIssue;
    QString stockIssue;
    QString EPS;
    QString NAVPS;
    QString PB;
    QString syl; // P/E
    QString peTTM;
    QString epsTTM;

    // ---- Index breadth ------------------------------------------------------------
    QString avgCount;
    QString upCount;
    QString downCount;

    // ---- Trading status -----------------------------------------------------------
    qint64 status() const { return m_status; }
    // Also sets statusDescription.
    void setStatus(qint64 status);
    QString statusDescription;
    const QString &tradeStatusCode() const { return m_tradeStatusCode; }
    // Also sets tradeStatusDescr.
    void setTradeStatusCode(const QString &tradeStatusCode);
    QString tradeStatusDescr;

    static QString statusDescriptionForStatus(qint64 status);
    static QString tradeStatusDescrForCode(const QString &tradeStatusCode);

    // ---- Flags ----------------------------------------------------------------------
    QString casFlag;
    QString huFlag;
    QString emptyFlag;
    QString shenFlag;
    QString hsgtFlag;

    // ---- Warrants and callable bull/bear contracts ------------------------------------
    QString underStckPrice;
    QString strikePrice;
    QString premium;
    QString dueDate;
    QString leverage; // effective leverage
    QString streetGoodRatio;
    QString impliedVolatili;
    QString exchangeRate; // conversion ratio
    QString recoveryPrice;
    QString Delta;
    QString breakevenPoint;
    QString leverageRatio; // gearing
    QString lTradeDate;
    QString warrantIdentify; // "DC" call, "BU" bull, others put or bear
    QString residualValue;

    // ---- Related securities of the chart panel ----------------------------------------

    // The benchmark index of the security's market, made on first read and
    // kept until the data type changes.
    std::shared_ptr<QZStockItem> marketIndexItem() const;
    std::shared_ptr<QZStockItem> industryIndexItem;
    std::shared_ptr<QZStockItem> relatedStockItem;

private:
    QString m_stockcode;
    QString m_codeShowed;
    bool m_isPreIpo = false;
    QString m_dataType;
    QString m_yClose;
    qint64 m_status = 0;
    QString m_tradeStatusCode;
    mutable std::shared_ptr<QZStockItem> m_marketIndexItem;
};
