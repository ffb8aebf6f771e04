#pragma once

#include "charts/data/ArBrItem.h"
#include "charts/data/KLineBarText.h"
#include "charts/data/BollItem.h"
#include "charts/data/DMAItem.h"
#include "charts/data/EMAItem.h"
#include "charts/data/EMVItem.h"
#include "charts/data/KDJItem.h"
#include "charts/data/KLineNoticeList.h"
#include "charts/data/KLineTechCarry.h"
#include "charts/data/KLineTechSlot.h"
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
#include <QTimeZone>
#include <QtGlobal>

#include <memory>
#include <optional>

class BulletinDataVo;
class DividendDataVo;
class FinreportDataVo;

// One candlestick bar. Values are texts as the server sent them or as the
// K-line parser wrote them, kept as numbers (KLineBarText) and made into text
// only when shown; the indicator values hang on the bar in their own records,
// absent until an indicator is computed.
struct KLineChartRecordEntity
{
    // Every member starts as its initialiser says. Written out, so that a
    // new bar in a list (T()) is not first cleared byte by byte and then
    // written again: a kilobyte a bar, ten thousand bars an answer.
    KLineChartRecordEntity() {}

    // Calendar boundary the bar opens; the larger, the coarser. 0 for none.
    qint64 sepType = 0;
    // Day, week and month bars: the server's year-month-day; minute bars:
    // "yyyy-MM-dd HH:mm" of the timestamp.
    KLineBarText date;
    KLineBarText yClose;
    KLineBarText price; // the close
    KLineBarText high;
    KLineBarText low;
    KLineBarText open;
    KLineBarText volume; // A-shares in lots of 100; Hong Kong indexes carry the turnover
    KLineBarText amount;
    KLineBarText floatShare;
    KLineBarText timestamp; // milliseconds since 1970
    // Day, week and month bars: the server's values; minute bars: the day's
    // running volume and turnover up to and including this bar.
    KLineBarText volumeNotCurrent;
    KLineBarText turnOverNotCurrent;

    // Info-mine notices that fall on this bar: rows of the info-mine answer,
    // shared with it rather than copied.
    KLineNoticeList<FinreportDataVo> finReportArr;
    KLineNoticeList<BulletinDataVo> bulletinArr;
    KLineNoticeList<DividendDataVo> dividendtArr;

    KLineTechSlot<MAItem> maObj;
    KLineTechSlot<BollItem> bollObj;
    KLineTechSlot<EMAItem> emaObj;
    KLineTechSlot<VolMAItem> volMaObj;
    KLineTechSlot<ArBrItem> arbrObj;
    KLineTechText CCI;
    KLineTechCarry<1> cciCarry; // what the CCI formula carries on: the running sum
    KLineTechSlot<DMAItem> dmaObj;
    KLineTechSlot<RSIItem> rsiObj;
    KLineTechSlot<MACDItem> macdObj;
    KLineTechSlot<KDJItem> kdjObj;
    KLineTechSlot<EMVItem> emvObj;
    KLineTechSlot<MTMItem> mtmObj;
    KLineTechSlot<OBVItem> obvObj;
    KLineTechSlot<PSYItem> psyObj;
    KLineTechSlot<VOLVItem> volvObj;
    KLineTechSlot<VRItem> vrObj;
    KLineTechSlot<WRItem> wrObj;

    // The texts above read as numbers, without parsing.
    double floatOf(const KLineBarText &field) const { return field.toFloatNumber(); }
    double doubleOf(const KLineBarText &field) const { return field.toNumber(); }
    qint64 integerOf(const KLineBarText &field) const { return field.toInteger(); }

    // The wall-clock fields of a bar's timestamp in the zone, as
    // QZDateText::timestampFields reads its text; false for none.
    static bool timestampFields(const KLineBarText &timestamp, const QTimeZone &zone, int *year,
                                int *month, int *day, int *hour, int *minutes, int *seconds);

    // Both bars have a timestamp and both fall on one calendar day of the
    // market's zone (a New York day for a US stock, Hong Kong's by default).
    bool isSameDay(const KLineChartRecordEntity &other, qint64 market = 0) const;

    // Notices compare by identity: the same rows of the same answer.
    bool operator==(const KLineChartRecordEntity &) const = default;
};

// A chart holds tens of thousands of bars, each with every indicator's values.
static_assert(sizeof(KLineChartRecordEntity) <= 1024);

// Nothing in a bar points into the bar itself: a list of bars moves its
// bars by copying their bytes.
Q_DECLARE_TYPEINFO(KLineChartRecordEntity, Q_RELOCATABLE_TYPE);
