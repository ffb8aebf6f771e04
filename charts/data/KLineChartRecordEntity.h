#pragma once

#include "charts/data/ArBrItem.h"
#include "charts/data/BollItem.h"
#include "charts/data/DMAItem.h"
#include "charts/data/EMAItem.h"
#include "charts/data/EMVItem.h"
#include "charts/data/KDJItem.h"
#include "charts/data/KLineTechCarry.h"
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
    QString CCI;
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

    // Both bars have a timestamp and both fall on one calendar day of the
    // clock's zone.
    bool isSameDay(const KLineChartRecordEntity &other) const;

    // Notices compare by identity: the same rows of the same answer.
    bool operator==(const KLineChartRecordEntity &) const = default;
};
