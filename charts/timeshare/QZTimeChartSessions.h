#pragma once

#include "charts/timeshare/QZPaintedText.h"

#include <QDate>
#include <QList>
#include <QRectF>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QtGlobal>

#include <optional>

namespace qz {

// The trading day of a time-share chart: how many minute slots it has, which
// times stand under it and where. The chart view owns one and forwards its
// market, kind and grey-market setters, so the reset rules live here.
class QZTimeChartSessions
{
public:
    static constexpr qint64 kIndexFutureStockType = 8;
    static constexpr double kLabelWidth = 46.0;
    static constexpr double kFuturesLabelWidth = 56.0;
    static constexpr double kLabelHeight = 14.0;
    static constexpr double kLabelFontSize = 10.0;

    // Which routine places the labels: index future, grey market, the rest.
    enum class Routine { Regular, PreIpo, HKFutures };

    // The day as the chart knows it at a reload.
    struct Day
    {
        qint64 marketType = 0; // 0 Hong Kong, 1 A-shares, 2 US, 3 other
        qint64 stockType = 0;  // 8: Hong Kong index future
        bool isPreIpo = false;
        QString tradeDateStatus; // "2": the early grey-market session
        std::optional<QVariantList> scales; // the entity's axis marks ({date, time, coordinate})
        QDate serverDate; // the server clock's date; used when there are no marks
    };

    // The session table's answer for one day and width.
    struct Table
    {
        qint64 maxCount = 0;
        QStringList timeTips;
    };

    // Where the labels go: the chart's areas, y-up.
    struct Layout
    {
        double xWidth = 0;    // width of the chart areas
        QRectF bottomFrame;   // the 16-pt time strip
        QRectF volumeFrame;   // same left edge and width as the price area
    };

    // ---- The session table (pure) --------------------------------------------
    static Table sessionTable(const Day &day, double xWidth);
    static Routine routineFor(const Day &day);
    static bool isIndexFuture(const Day &day);
    // Index-future width class: 0 below 266, 1 to below 434, 2 to 596
    // inclusive, 3 above; and the class's tips and positions in trading hours
    // from 17:15.
    static int futuresWidthClass(double xWidth);
    static QList<double> futuresPositions(double xWidth);
    // The two date texts of an index-future day: from the marks, else from the
    // server clock (the day and the one after it).
    static QStringList futuresDates(const std::optional<QVariantList> &scales, const QDate &serverDate);
    // A mark's date as shown: eight digits cut to "MM/dd", other lengths as they are.
    static QString scaleDateText(const QString &date);

    // ---- State and the reset rules -------------------------------------------
    // Set at creation; every placement clears it.
    bool shouldResetTimeTags() const { return m_shouldResetTimeTags; }
    void setShouldResetTimeTags(bool reset) { m_shouldResetTimeTags = reset; }
    // A different market asks for new labels.
    void setMarketType(qint64 marketType);
    qint64 marketType() const { return m_day.marketType; }
    // Stored without effect (the draw call stores it directly).
    void setStockType(qint64 stockType) { m_day.stockType = stockType; }
    qint64 stockType() const { return m_day.stockType; }
    // A change of the grey-market flag asks for new labels.
    void setIsPreIpo(bool isPreIpo);
    bool isPreIpo() const { return m_day.isPreIpo; }
    void setTradeDateStatus(const QString &status) { m_day.tradeDateStatus = status; }
    const QString &tradeDateStatus() const { return m_day.tradeDateStatus; }
    // Another security arrived: the draw call stores its market and kind
    // without the setters' effects and asks for new labels when the
    // grey-market state, the market or the index-future state changed.
    void noteNewSecurity(qint64 marketType, qint64 stockType, bool isPreIpo);
    // The draw call's plain store of the entity's market and kind (same security).
    void storeMarketAndStockType(qint64 marketType, qint64 stockType)
    {
        m_day.marketType = marketType;
        m_day.stockType = stockType;
    }
    // Whether one of two stock types is the index future and they differ.
    static bool isKindChange(qint64 oldStockType, qint64 newStockType);

    // ---- Reload and the label pass -------------------------------------------
    // Recomputes maxCount and timeTips (every reload).
    void reloadTimeTags(const std::optional<QVariantList> &scales, const QDate &serverDate,
                        double xWidth);
    qint64 maxCount() const { return m_maxCount; }
    const QStringList &timeTips() const { return m_timeTips; }
    const Day &day() const { return m_day; }

    // The tag pass's end: drops every label on a reset, then runs the routine
    // for the day; labels are reused by index and made only when needed.
    void drawTimeTags(const Layout &layout, const QColor &textColor);
    void drawHorizontalTimeTags(const Layout &layout, const QColor &textColor);
    void drawPreIpoHorizontalTimeTags(const Layout &layout, const QColor &textColor);
    void drawHKFuturesHorTimeTags(const Layout &layout, const QColor &textColor);
    const QList<QZPaintedText> &timeTipsLbl() const { return m_timeTipsLbl; }

private:
    QZPaintedText makeLabel(const QColor &textColor) const;

    Day m_day;
    qint64 m_maxCount = 0;
    QStringList m_timeTips;
    QList<QZPaintedText> m_timeTipsLbl;
    bool m_shouldResetTimeTags = true;
};

} // namespace qz
