#pragma once

#include <QString>
#include <QVariant>

class QZMraketSocketModel;
class StatisticsNotify;

// Merges statistics pushes (notify type 0, topic "11") into list rows and
// re-derives the rows' display fields from their prices. Stateless; the
// caller hands it the row whose code the push names. Main thread only.
class QZMarketPushCommonTool
{
public:
    QZMarketPushCommonTool() = delete;

    // Last price, volume, turnover, volume ratio, high, low and open of a push
    // for the row's own code; a field keeps its text when the pushed one is
    // empty or "null", the volume also when it reads 0. A-share volumes become
    // lots of 100 and a turnover without a unit word is written with four
    // significant figures. Then re-derives the row.
    static void parsePushStockInfo(const StatisticsNotify *push,
                                   QZMraketSocketModel *toSocketModel);

    // The new value when it is a non-empty text other than "null", else the old.
    static QString _assignValue(const QString &value, const QString &to);
    // Absent, not text, empty or "--".
    static bool isValueNull(const QVariant &value);
    // Some character of the text lies in U+4E01 to U+9FFE (万 and 亿 do).
    static bool includeChinese(const QString &text);

    // High and low widened by the last price, change, change in percent,
    // amplitude, and the market value of a stock with known total shares.
    // A row without a last price gets no new change or amplitude.
    static void adjustStockInfoEntity(QZMraketSocketModel *model);

private:
    // The re-derivation with the row's market and stock type decoded.
    static void marketPushAdjust(QZMraketSocketModel &row, qint64 market, qint64 stockType);
};
