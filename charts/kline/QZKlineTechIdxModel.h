#pragma once

#include "charts/data/KLineChartRecordEntity.h"
#include "charts/kline/QZKlineNumberBlocks.h"
#include "charts/kline/kLine.h"

#include <QList>
#include <QPointF>
#include <QRectF>
#include <QString>
#include <QVector>
#include <QtGlobal>

#include <functional>
#include <optional>
#include <utility>
#include <vector>

namespace qz {

// The display-free half of one indicator sub-pane: for the pane's kind and
// the visible bars it works out the value range, the series painter with its
// points, the guide lines and the value tags, and the value shown by the
// cross-hair. The pane widget owns one, feeds it its geometry and bars, and
// paints what the last pass left here.
//
// Everything is measured as the pane's content area measures it: origin at
// the lower left, y up. The widget maps it once when painting.
class QZKlineTechIdxModel
{
public:
    // Indicator kinds (techIdxType of the bars' calculations).
    enum Kind : qint64 {
        KindNone = -1,
        KindVOL = 0,
        KindMACD = 1,
        KindKDJ = 2,
        KindRSI = 3,
        KindARBR = 4,
        KindCCI = 5,
        KindDMA = 6,
        KindDMI = 7,
        KindVOLV = 8,
        KindEMV = 9,
        KindWR = 10,
        KindMTM = 11,
        KindOBV = 12,
        KindPSY = 13,
        KindVR = 14,
        KindEMA = 15,
        KindMA = 16,
        KindBOLL = 17,
    };

    // A plain guide line: a line painter of frame `frame` (in the content
    // area) running from start to end in the frame's own measure.
    struct GuideLine
    {
        QRectF frame;
        QPointF start;
        QPointF end;
        bool isDash = false;
        // Exactly the same place, not nearly.
        bool samePlace(const GuideLine &other) const
        {
            const auto same = [](QPointF a, QPointF b) { return a.x() == b.x() && a.y() == b.y(); };
            return same(frame.topLeft(), other.frame.topLeft()) && same(frame.bottomRight(), other.frame.bottomRight()) &&
                   same(start, other.start) && same(end, other.end) && isDash == other.isDash;
        }
    };

    // A value tag: 12 points high, font 10, text in the pane's text colour;
    // frame in the content area, already truncated to whole points.
    struct Tag
    {
        QString text;
        QRectF frame;
        Qt::Alignment alignment = Qt::AlignLeft;
        bool hidden = false;
    };

    // The display name of a kind, also the key of its settings model; ""
    // for a value that is no kind.
    static QString techIdxTipsWithType(qint64 type);
    // The overlay kinds of the price pane: MA, BOLL, EMA, none.
    static QList<qint64> allMainIndexTypes();
    static bool isMainIndexTypes(qint64 type);
    // The fourteen sub-pane kinds in menu order (DMI is never offered).
    static QList<qint64> allVolIndexTypes();
    static bool isVolIndexTypes(qint64 type);

    QZKlineTechIdxModel();

    // Set by the host.
    qint64 marketType() const { return m_marketType; }
    void setMarketType(qint64 type) { m_marketType = type; }
    qint64 stockType() const { return m_stockType; }
    void setStockType(qint64 type) { m_stockType = type; }
    qint64 volChartType() const { return m_volChartType; }
    void setVolChartType(qint64 type) { m_volChartType = type; }
    qint64 kLineLvl() const { return m_kLineLvl; }
    void setKLineLvl(qint64 level) { m_kLineLvl = level; }
    double kLineWidth() const { return m_kLineWidth; }
    void setKLineWidth(double width) { m_kLineWidth = width; }
    double kLinePadding() const { return m_kLinePadding; }
    void setKLinePadding(double padding) { m_kLinePadding = padding; }
    double leftMargin() const { return m_leftMargin; }
    void setLeftMargin(double margin)
    {
        m_leftMargin = margin;
        m_xWidth = m_contentWidth - m_leftMargin - m_rightMargin;
    }
    double rightMargin() const { return m_rightMargin; }
    void setRightMargin(double margin)
    {
        m_rightMargin = margin;
        m_xWidth = m_contentWidth - m_leftMargin - m_rightMargin;
    }
    qint64 chartType() const { return m_chartType; }
    void setChartType(qint64 type) { m_chartType = type; }

    // The pane's width and the height of its content area (the pane less
    // its top bar); xWidth and yHeight follow from them.
    void setContentSize(double width, double height);
    double contentWidth() const { return m_contentWidth; }
    double xWidth() const { return m_xWidth; }
    double yHeight() const { return m_yHeight; }

    // The visible bars of the last pass.
    qsizetype visibleCount() const { return m_count; }
    const KLineChartRecordEntity &visibleBar(qsizetype i) const { return bars().at(m_first + i); }
    QList<KLineChartRecordEntity> visibleKDatas() const { return bars().mid(m_first, m_count); }

    // Resets the range (top 0, bottom the largest finite double) and runs a pass.
    void setUp();
    // Stores the bars and runs a pass; their numbers are read again.
    void redrawChartWithData(const QList<KLineChartRecordEntity> &records);
    // The same for the `count` bars from `first` of the host's whole data
    // set, read where the host keeps it (not copied, so that the host's next
    // change of a bar copies nothing) until its next call or releaseBars().
    // The bars' numbers are read once per `barsVersion` (the host changes it
    // with every change of the bars), so a redraw of another part parses
    // nothing; and then only from the bar that `firstChangedSince` answers
    // for the version the numbers held were read at (0: all bars).
    using FirstChangedSince = std::function<qsizetype(quint64 version)>;
    void redrawChartWithData(const QList<KLineChartRecordEntity> *hostBars, qsizetype first,
                             qsizetype count, quint64 barsVersion,
                             const FirstChangedSince &firstChangedSince = {});
    // Keeps a copy of the visible bars instead of the host's list, which
    // goes away.
    void releaseBars();
    // One whole pass: range, guide lines, series, tags. Earlier results go.
    void drawChartView();

    // The range of the last pass.
    double maxValue() const { return m_maxValue; }
    double minValue() const { return m_minValue; }

    // The series painter of the last pass, framed in the content area; none
    // for a flat range (VOL and VOLV keep one with an empty list) or DMI.
    const std::optional<kLine> &series() const { return m_series; }
    const QVector<GuideLine> &guideLines() const { return m_guideLines; }
    const QVector<Tag> &tags() const { return m_tags; }

    // The value at height point.y() of the content area, 2 decimals with
    // 万/亿; "--" on a flat range.
    QString priceTipsWithPoint(QPointF point) const;

    // Range of the current kind over the visible bars (no side effects).
    void calculateMaxMinValue(double *maxValue, double *minValue) const;

    // Point lists of the current kind for a given range, as the series
    // gets them (exposed for the tests and the benchmark).
    QVector<kLineVolumePoint> volumePoints(double maxValue, double minValue) const;
    QVector<kLineTechPoint> techPoints(double maxValue, double minValue) const;

private:
    // The numbers of one bar that the current kind reads.
    struct BarNumbers
    {
        double volume = 0.0;      // single precision, as the ranges read it
        double wholeVolume = 0.0; // whole units, as the bars stand
        double open = 0.0;
        double close = 0.0;
        double lines[3] = {};      // the kind's lines, single precision
        double exactLines[3] = {}; // the same in double precision (VOL, VOLV)
        bool warmingUp[3] = {};    // present but empty: no value yet
        KLineTechText texts[3];    // MACD, KDJ, RSI, printed only for the points shown
        std::optional<double> forecast; // VOLV's forecast of the newest bar
    };

    using NumberBlocks = QZKlineNumberBlocks<BarNumbers>;

    const BarNumbers &numbers(qsizetype i) const;
    void ensureNumbers() const;
    const QList<KLineChartRecordEntity> &bars() const { return m_hostBars ? *m_hostBars : m_bars; }

    double drawableHeight() const { return m_yHeight - 5.0; }
    double yOf(double value, double maxValue, double minValue) const;

    void calculateVolRange(double *maxValue, double *minValue) const;
    void calculateMACDRange(double *maxValue, double *minValue) const;
    void calculateKDJRange(double *maxValue, double *minValue) const;
    void calculateLinesRange(double *maxValue, double *minValue) const;

    QVector<kLineTechPoint> volvPoints(double maxValue, double minValue) const;
    QVector<kLineTechPoint> macdPoints(double maxValue, double minValue) const;
    QVector<kLineTechPoint> threeLinePoints(double maxValue, double minValue) const;
    QVector<kLineTechPoint> twoLinePoints(double maxValue, double minValue) const;

    void drawHorizonLine();
    void drawNormalHorizonLine();
    void drawLevelLines(const QList<double> &levels);
    void drawSeries();
    void drawHorizonTag();
    void drawNormalHorizonTag();
    void drawLevelTags(const QList<std::pair<double, QString>> &levels, bool raiseLowest);
    Tag &addTag(const QRectF &frame);
    void addLine(QPointF start, QPointF end);

    qint64 m_marketType = 0;
    qint64 m_stockType = 0;
    qint64 m_volChartType = KindNone;
    qint64 m_kLineLvl = 0;
    double m_kLineWidth = 0.0;
    double m_kLinePadding = 0.0;
    double m_leftMargin = 0.0;
    double m_rightMargin = 0.0;
    qint64 m_chartType = 0;
    double m_contentWidth = 0.0;
    double m_xWidth = 0.0;
    double m_yHeight = 0.0;
    // The whole data set, the host's or a copy, and its visible part.
    const QList<KLineChartRecordEntity> *m_hostBars = nullptr;
    QList<KLineChartRecordEntity> m_bars;
    qsizetype m_first = 0;
    qsizetype m_count = 0;
    quint64 m_barsVersion = 0; // 0: read the numbers on every pass
    FirstChangedSince m_firstChangedSince;
    // Read lazily for the kind and bars version they were read for, of the
    // bars shown.
    mutable NumberBlocks m_numberBlocks;
    mutable quint64 m_numbersVersion = 0;
    mutable qint64 m_numbersKind = KindNone;
    mutable int m_lineCount = 0;
    mutable bool m_numbersValid = false;
    double m_maxValue = 0.0;
    double m_minValue = 0.0;
    std::optional<kLine> m_series;
    QVector<GuideLine> m_guideLines;
    QVector<Tag> m_tags;
};

} // namespace qz
