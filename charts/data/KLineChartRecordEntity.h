#pragma once

#include "charts/data/ArBrItem.h"
#include "charts/data/BollItem.h"
#include "charts/data/DMAItem.h"
#include "charts/data/EMAItem.h"
#include "charts/data/EMVItem.h"
#include "charts/data/KDJItem.h"
#include "charts/data/KLineTechCarry.h"
#include "charts/data/KLineTechText.h"
#include "charts/data/KLineValueText.h"
#include "charts/data/MACDItem.h"
#include "charts/data/MAItem.h"
#include "charts/data/MTMItem.h"
#include "charts/data/OBVItem.h"
#include "charts/data/PSYItem.h"
#include "charts/data/RSIItem.h"
#include "charts/data/VOLVItem.h"
#include "charts/data/VRItem.h"
#include "charts/data/VolMAItem.h"
#include "charts/data/WRItem.h"

#include <QList>
#include <QString>
#include <QtGlobal>

#include <memory>
#include <optional>

class BulletinDataVo;
class DividendDataVo;
class FinreportDataVo;

// One candlestick bar. Values are texts as the server sent them or as the
// K-line parser wrote them; the indicator values hang on the bar in their own
// records, absent until an indicator is computed.
struct KLineChartRecordEntity
{
    // Calendar boundary the bar opens; the larger, the coarser. 0 for none.
    qint64 sepType = 0;
    // Day, week and month bars: the server's year-month-day; minute bars:
    // "yyyy-MM-dd HH:mm" of the timestamp.
    QString date;
    QString yClose;
    QString price; // the close
    QString high;
    QString low;
    QString open;
    QString volume; // A-shares in lots of 100; Hong Kong indexes carry the turnover
    QString amount;
    QString floatShare;
    QString timestamp; // milliseconds since 1970
    // Day, week and month bars: the server's values; minute bars: the day's
    // running volume and turnover up to and including this bar.
    QString volumeNotCurrent;
    QString turnOverNotCurrent;

    // Info-mine notices that fall on this bar: rows of the info-mine answer,
    // shared with it rather than copied.
    QList<std::shared_ptr<const FinreportDataVo>> finReportArr;
    QList<std::shared_ptr<const BulletinDataVo>> bulletinArr;
    QList<std::shared_ptr<const DividendDataVo>> dividendtArr;

    std::optional<MAItem> maObj;
    std::optional<BollItem> bollObj;
    std::optional<EMAItem> emaObj;
    std::optional<VolMAItem> volMaObj;
    std::optional<ArBrItem> arbrObj;
    KLineTechText CCI;
    KLineTechCarry<1> cciCarry; // what the CCI formula carries on: the running sum
    std::optional<DMAItem> dmaObj;
    std::optional<RSIItem> rsiObj;
    std::optional<MACDItem> macdObj;
    std::optional<KDJItem> kdjObj;
    std::optional<EMVItem> emvObj;
    std::optional<MTMItem> mtmObj;
    std::optional<OBVItem> obvObj;
    std::optional<PSYItem> psyObj;
    std::optional<VOLVItem> volvObj;
    std::optional<VRItem> vrObj;
    std::optional<WRItem> wrObj;

    // The price and volume texts above read as numbers (KLineValueText),
    // each parsed once while it stays as it is; any other text of the bar
    // is parsed on every call.
    double floatOf(const QString &field) const { return double(float(doubleOf(field))); }
    double doubleOf(const QString &field) const
    {
        KLineTextNumber *memo = memoOf(field);
        return memo ? KLineValueText::doubleValue(field, *memo) : KLineValueText::doubleValue(field);
    }
    qint64 integerOf(const QString &field) const
    {
        KLineTextNumber *memo = memoOf(field);
        return memo ? KLineValueText::longLongValue(field, *memo) : KLineValueText::longLongValue(field);
    }

    // Both bars have a timestamp and both fall on one calendar day of the
    // market's zone (a New York day for a US stock, Hong Kong's by default).
    bool isSameDay(const KLineChartRecordEntity &other, qint64 market = 0) const;

    // Notices compare by identity: the same rows of the same answer.
    bool operator==(const KLineChartRecordEntity &) const = default;

private:
    KLineTextNumber *memoOf(const QString &field) const
    {
        const QString *const fields[] = {&price, &high, &low, &open, &yClose, &volume};
        for (int i = 0; i < 6; ++i) {
            if (fields[i] == &field)
                return &m_numbers[i];
        }
        return nullptr;
    }
    // By field: price, high, low, open, yClose, volume.
    mutable KLineTextNumber m_numbers[6];
};

// Nothing in a bar points into the bar itself: a list of bars moves its
// bars by copying their bytes.
Q_DECLARE_TYPEINFO(KLineChartRecordEntity, Q_RELOCATABLE_TYPE);
