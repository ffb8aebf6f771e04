#pragma once

#include "charts/data/KLineChartEntity.h"
#include "charts/kline/QZKlineNumberBlocks.h"

#include <QColor>
#include <QList>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QtGlobal>

#include <deque>
#include <functional>
#include <limits>
#include <optional>
#include <utility>
#include <vector>

class QZKlineChart;
class QZKlineChartProtocol;

namespace qz {

// Numbers of one bar, read from its texts once per change of the records so
// that scrolling and zooming never parse text. Overlay values that a bar does
// not have (an empty text) are NaN.
struct QZKlineBarNumbers
{
    double high = 0;
    double low = 0;
    double open = 0;
    double close = 0;
    double yClose = 0;
    double volume = 0;
    double ma[7] = {};  // MA lines 1 to 7
    double ema[7] = {}; // EMA lines 1 to 7
    double bollUpper = 0;
    double bollMid = 0;
    double bollLower = 0;
};

// One visible bar as the painters get it, in price-pane coordinates (y up).
struct QZKlinePoint
{
    QPointF high;
    QPointF low;
    QPointF open;
    QPointF close;
    // The bar's own texts, made into text only where a painter shows them.
    KLineBarText date;   // "" when the bar has none
    KLineBarText price;  // the close as text, "0" when the bar has none
    qsizetype index = 0; // within the visible bars
    qint64 sepType = 0;
};

// One overlay line (MA, EMA or BOLL) in price-pane coordinates; bars without a
// value have no point, so the line bridges them.
struct QZKlineOverlayLine
{
    QColor color;
    QList<QPointF> points;
};

// A price tag right of the price pane, in document coordinates (y up).
struct QZKlineTag
{
    QRectF frame;
    QString text;
};

// The highest or lowest mark: a 32 x 1 stroke and its label, in price-pane
// coordinates (y up).
struct QZKlineExtremeMark
{
    bool visible = false;
    QRectF markFrame;
    QRectF labelFrame;
    QString text;
};

// Everything the K-line chart computes, without any widget: bar slots along a
// wide virtual document, the document width and the scroll offset, the panes,
// the price range and grid, the points of the visible bars, the overlay lines,
// the price tags and the highest and lowest marks, the zoom levels and the
// paging request. Geometry is in points with the origin at the lower left and
// y growing upwards; the view flips it once when it paints.
class QZKlineChartModel
{
public:
    QZKlineChartModel(bool isFullScreen, bool isNeedVolume);
    ~QZKlineChartModel();
    QZKlineChartModel(const QZKlineChartModel &) = delete;
    QZKlineChartModel &operator=(const QZKlineChartModel &) = delete;

    // ---- The view the model sits in -------------------------------------------------

    // The chart's frame (and bounds) size; a change re-lays out and reloads.
    void setViewSize(const QSizeF &size);
    QSizeF viewSize() const { return m_viewSize; }
    // Sent on every redraw, reload and offset change so that the view repaints
    // and moves its scroll bar.
    std::function<void()> onRedraw;
    std::function<void()> onContentOffsetChanged;
    // A reload scrolled the view on by this much as the document grew.
    std::function<void(double by)> onGrowthScroll;
    // The grid step search; tests may answer with a fixed step.
    std::function<void(qint64 market, qint64 scaleType, double height, double high, double low,
                       double *padHeight, double *padPrice, qint64 *pricePadCount)>
        stepSearch;
    // Measures a label text in the system font of size 10; the default uses the
    // application font when there is a GUI application.
    std::function<double(const QString &)> textWidth;

    // The chart handed to the owner in its messages, and the owner (held
    // weakly: an owner that goes away first sets it back to null).
    void setChart(QZKlineChart *chart) { m_chart = chart; }
    QZKlineChart *chart() const { return m_chart; }
    void setScrollViewDelegate(QZKlineChartProtocol *delegate) { m_delegate = delegate; }
    QZKlineChartProtocol *scrollViewDelegate() const { return m_delegate; }

    // ---- Entry points -----------------------------------------------------------------

    void setUp();
    // Draws a data set: a new security scrolls to its newest bars; bars whose
    // high reads as 0 are dropped.
    void drawKLineChart(const KLineChartEntity &entity, bool isNeedVol, bool isFullScreen);
    // Slots, document width and scroll position, then a redraw.
    void reloadData();
    // Redraw of the visible part; slots and scroll position stay.
    void drawKLineAtVisibleRect();
    void reDrawNoCalculate() { drawKLineAtVisibleRect(); }
    // A redraw for a change that only the price pane shows (a main-pane
    // line's colour): the sub-panes keep what they hold and are not painted.
    void redrawLeavingSubPanes();
    bool subPanesKept() const { return m_subPanesKept; }
    // Only a main-pane indicator's values (15 EMA, 16 MA, 17 BOLL) changed in
    // `entity`: they are taken into the bars held, in place, and the visible
    // part is drawn again; the sub-panes keep what they read. False, with
    // nothing changed, when the bars held are not the entity's. Of MA only
    // the lines named are taken (bit k - 1 for line k).
    bool takeMainIndexValues(const KLineChartEntity &entity, qint64 type, quint8 lines = 0x7f);
    // The records were changed in place (kLineEntity()) from `firstChanged`
    // on, the bars before it as they were (0: any may have changed): read
    // their numbers again from there on the next redraw.
    void recordsChanged(qsizetype firstChanged = 0);
    // Changes with every new or changed set of records, so caches kept
    // elsewhere (the sub-panes') know when to read the bars again.
    quint64 recordsVersion() const { return m_recordsVersion; }
    // The first bar changed since the records had that version: the bar
    // count when none was, 0 when that version is too old to tell.
    qsizetype firstChangedSince(quint64 version) const;

    const KLineChartEntity &kLineEntity() const { return m_entity; }
    KLineChartEntity &kLineEntity() { return m_entity; }
    const QList<KLineChartRecordEntity> &records() const;
    // Every bar's numbers, all read.
    const std::vector<QZKlineBarNumbers> &barNumbers() const;

    static QList<KLineChartRecordEntity>
    _removeUselessPoint(const QList<KLineChartRecordEntity> &records);

    // ---- Options ---------------------------------------------------------------------

    qint64 kDrawType() const { return m_kDrawType; }
    void setKDrawType(qint64 type) { m_kDrawType = type; }
    qint64 marketType() const { return m_marketType; }
    void setMarketType(qint64 type) { m_marketType = type; }
    qint64 stockType() const { return m_stockType; }
    void setStockType(qint64 type) { m_stockType = type; }
    // 0 linear, 1 logarithmic; a change redraws in place.
    qint64 coordsType() const { return m_coordsType; }
    void setCoordsType(qint64 type);
    // 0 arithmetic, 1 geometric, 2 percent; a change reloads (the margin).
    qint64 scaleTagsType() const { return m_scaleTagsType; }
    void setScaleTagsType(qint64 type);
    bool isIndexPage() const { return m_isIndexPage; }
    void setIsIndexPage(bool value) { m_isIndexPage = value; }
    bool isPreIpo() const { return m_isPreIpo; }
    void setIsPreIpo(bool value) { m_isPreIpo = value; }
    // Compact chart of a market screen; a change reloads.
    bool isMarketKline() const { return m_isMarketKline; }
    void setIsMarketKline(bool value);
    bool supportInfoMines() const { return m_supportInfoMines; }
    void setSupportInfoMines(bool value) { m_supportInfoMines = value; }
    bool needVol() const { return m_needVol; }
    bool isFullScreen() const { return m_isFullScreen; }
    bool firstLoad() const { return m_firstLoad; }
    // The bar the tips and legends show; cleared when another security is drawn.
    const std::optional<KLineChartRecordEntity> &tipsRecord() const { return m_tipsRecord; }
    void setTipsRecord(const std::optional<KLineChartRecordEntity> &record)
    {
        m_tipsRecord = record;
    }

    // ---- Layout ----------------------------------------------------------------------

    double leftMargin() const { return m_leftMargin; }
    double rightMargin() const { return m_rightMargin; }
    double xWidth() const { return m_xWidth; }
    double yHeight() const { return m_yHeight; }
    double volumeBoxHeight() const { return m_volumeBoxHeight; }
    void setVolumeBoxHeight(double height) { m_volumeBoxHeight = height; }
    qsizetype subPaneCount() const;
    QRectF priceFrame() const { return m_priceFrame; }
    QRectF volumeFrame() const { return m_volumeFrame; }
    QRectF middleGapFrame() const { return m_middleGapFrame; }
    QRectF bottomFrame() const { return m_bottomFrame; }
    // The sub-pane box exists only while sub-panes are shown.
    bool showsVolumeBox() const { return m_needVol; }

    // ---- Slots and scrolling ---------------------------------------------------------

    // Left edge x of every bar's slot (the slot is kLineWidth wide), by x.
    const std::vector<double> &barFrames() const { return m_barFrames; }
    double lastPointX() const { return m_lastPointX; }
    double maxXLocation() const { return m_maxXLocation; }
    double documentWidth() const { return m_documentWidth; }
    double documentHeight() const { return m_viewSize.height(); }
    QPointF contentOffset() const { return m_contentOffset; }
    // An x that reaches the end becomes max(0, document width - visible
    // width); a smaller x, negative included, is used as given. Same for y.
    // A change runs scrollViewDidScroll.
    void setContentOffset(QPointF offset);
    // The visible part of the document.
    QRectF visibleRect() const;
    // Range (location, length) of the bars that a document rectangle shows;
    // location -1 and length 0 when there are no slots.
    struct Range
    {
        qsizetype location = -1;
        qsizetype length = 0;
        qsizetype end() const { return location + length; }
        bool operator==(const Range &) const = default;
    };
    Range _visibleBarsInRect(const QRectF &rect) const;
    Range visibleBarFramesRange() const { return m_visibleRange; }
    // The records of the visible range (empty when the range is not usable).
    qsizetype visibleCount() const;
    const KLineChartRecordEntity &visibleRecord(qsizetype i) const;
    const QZKlineBarNumbers &visibleNumbers(qsizetype i) const;

    // Runs on every change of the offset: the paging request (only while the
    // pointer is inside), the pointer in the document, the redraw.
    void scrollViewDidScroll();
    void scrollViewScrollDidEnd() {}
    // Paging threshold for the current slot width.
    double pagingThreshold() const;

    // The pointer, in the chart's own coordinates (y up).
    bool isMouseEnter() const { return m_isMouseEnter; }
    void setIsMouseEnter(bool inside) { m_isMouseEnter = inside; }
    QPointF mousePoint() const { return m_mousePoint; }
    void setMousePoint(QPointF point) { m_mousePoint = point; }
    QPointF mousePInDocumentView() const { return m_mousePInDocumentView; }
    void setMousePInDocumentView(QPointF point) { m_mousePInDocumentView = point; }

    // ---- Zoom ------------------------------------------------------------------------

    static void updateKlineWidth(double *width, double *padding, qint64 level);
    qint64 kLineLvl() const { return m_kLineLvl; }
    double kLineWidth() const { return m_kLineWidth; }
    double kLinePadding() const { return m_kLinePadding; }
    // One level in (up to 10) or out (down to 1), keeping the last visible bar
    // in place; nothing at the ends.
    void expandKline();
    void shrinkKline();
    bool reloadByExpension() const { return m_reloadByExpension; }
    // The interval zoom: straight to a level (1 to 10), reloading so that
    // the last bar of extentRange ends at the right edge.
    void zoomToExtentLevel(qint64 level);
    // The interval zoom anchors on the end of its range instead.
    void setReloadByExtentExpension(bool value) { m_reloadByExtentExpension = value; }
    Range extentRange() const { return m_extentRange; }
    void setExtentRange(Range range) { m_extentRange = range; }
    bool hideConfigBtn() const { return m_hideConfigBtn; }
    void hideTechIdxConfigButton() { m_hideConfigBtn = true; }

    // ---- Price range and axes --------------------------------------------------------

    double maxValue() const { return m_maxValue; }
    double minValue() const { return m_minValue; }
    qsizetype maxValueIndex() const { return m_maxValueIndex; }
    qsizetype minValueIndex() const { return m_minValueIndex; }
    double mainTechMinValue() const { return m_mainTechMinValue; }
    double padHeight() const { return m_padHeight; }
    double padPrice() const { return m_padPrice; }
    qint64 pricePadCount() const { return m_pricePadCount; }
    // Base price of the percent style: the first visible bar's previous close,
    // else its open.
    double firstVisibleRecordYClose() const;
    // Height of a price in the price pane (pane coordinates).
    double yForValue(double value) const;

    // Runs the range and step search on the visible bars.
    void _changeVisibleMaxAndMinValue();
    // Largest and smallest enabled MA / EMA line of a bar.
    void getMaItem(const QZKlineBarNumbers &bar, double *maxValue, double *minValue) const;
    void getEMAItem(const QZKlineBarNumbers &bar, double *maxValue, double *minValue) const;

    // Results of the last redraw.
    const QList<QZKlinePoint> &pointArray() const { return m_pointArray; }
    // Heights of the grid lines in pane coordinates; each runs across the pane.
    const QList<double> &gridLines() const { return m_gridLines; }
    const QList<QZKlineTag> &tags() const { return m_tags; }
    const QList<QZKlineOverlayLine> &overlayLines() const { return m_overlayLines; }
    const QZKlineExtremeMark &maxMark() const { return m_maxMark; }
    const QZKlineExtremeMark &minMark() const { return m_minMark; }
    QString startDateText() const { return m_startDate; }
    QString endDateText() const { return m_endDate; }
    // Date tags in document coordinates.
    QRectF startDateFrame() const;
    QRectF endDateFrame() const;

private:
    // Bar i's numbers, read when first asked for.
    const QZKlineBarNumbers &numbersAt(qsizetype i) const;
    // Of one kind's values (MA: the lines named), bars from `from` on.
    void readOverlayNumbers(qint64 type, quint8 maLines = 0x7f, qsizetype from = 0);
    void changeKPoints();
    void drawNormalCoordsHorizonLine();
    void drawLogCoordsHorizonLine();
    void drawNormalCoordsHorizonTag();
    void drawLogCoordsHorizonTag();
    void drawMainTechIdx();
    void drawMaxMinKlineValue();
    void updateMAOrVolTipsValue();
    void addTag(double price, const QRectF &frame);
    void addPercentTag(const QString &text, const QRectF &frame);
    QString percentText(double price, double base) const;
    double measure(const QString &text) const;
    void notifyRedraw();
    void ensureNumbers();
    void readOverlaySettings();
    void addGridLine(double y);
    // The percent style's base line: the first visible bar's previous close,
    // at its height above the pane's bottom; NaN when it has none.
    double percentBaseHeight(double usableHeight) const;
    // The geometric style's rows up to the height limit: each row's price and
    // its height above the bottom band; none in a pane under one 40-point row.
    std::vector<std::pair<double, double>> geometricRows(double usableHeight, double limit) const;
    // Later stages of the redraw: sub-panes, drawings, info mines, cross-hair,
    // live updates.
    void drawVolTechIdxView() {}
    void drawDrawView() {}
    void drawInformationMines() {}
    void updateLongPressTipsState() {}
    void handlePushLogic(bool securityChanged) { Q_UNUSED(securityChanged); }

    KLineChartEntity m_entity;
    // Read by blocks, when a bar of the block is first asked for.
    mutable QZKlineNumberBlocks<QZKlineBarNumbers> m_numbers;
    mutable std::vector<QZKlineBarNumbers> m_allNumbers; // as barNumbers() gives them
    // The first bar whose numbers are to be read again; none when it is at
    // or past the end.
    qsizetype m_numbersFrom = 0;
    quint64 m_recordsVersion = 1;
    // The latest changes: the version each made and the first bar it changed.
    std::deque<std::pair<quint64, qsizetype>> m_changes;
    QZKlineChart *m_chart = nullptr;
    QZKlineChartProtocol *m_delegate = nullptr;
    QSizeF m_viewSize;

    qint64 m_kDrawType = 0;
    qint64 m_marketType = 0;
    qint64 m_stockType = 0;
    qint64 m_coordsType = 0;
    qint64 m_scaleTagsType = 0;
    bool m_isIndexPage = false;
    bool m_isPreIpo = false;
    bool m_isMarketKline = false;
    bool m_supportInfoMines = false;
    bool m_needVol = false;
    bool m_isFullScreen = false;
    bool m_firstLoad = true;
    std::optional<KLineChartRecordEntity> m_tipsRecord;

    qint64 m_kLineLvl = 4;
    double m_kLineWidth = 5.0;
    double m_kLinePadding = 1.0;
    double m_leftMargin = 0.0;
    double m_rightMargin = 54.0;
    double m_xWidth = 0;
    double m_yHeight = 0;
    double m_volumeBoxHeight = 0;
    double m_lastPointX = 0;
    double m_maxXLocation = 0;
    double m_documentWidth = 0;
    bool m_haveDocument = false;
    std::vector<double> m_barFrames;
    Range m_visibleRange;
    bool m_subPanesKept = false;
    bool m_haveVisible = false;
    QRectF m_priceFrame;
    QRectF m_volumeFrame;
    QRectF m_middleGapFrame;
    QRectF m_bottomFrame;
    QPointF m_contentOffset;

    bool m_reloadByExpension = false;
    bool m_reloadByExtentExpension = false;
    Range m_extentRange;
    bool m_hideConfigBtn = false;
    bool m_isMouseEnter = false;
    QPointF m_mousePoint;
    QPointF m_mousePInDocumentView;

    double m_maxValue = 0;
    double m_minValue = std::numeric_limits<double>::max();
    qsizetype m_maxValueIndex = -1;
    qsizetype m_minValueIndex = -1;
    double m_mainTechMinValue = 0;
    double m_padHeight = 0;
    double m_padPrice = 0;
    qint64 m_pricePadCount = 0;

    QList<QZKlinePoint> m_pointArray;
    QList<double> m_gridLines;
    QList<QZKlineTag> m_tags;
    QList<QZKlineOverlayLine> m_overlayLines;
    bool m_maOn[7] = {};
    bool m_emaOn[7] = {};
    QZKlineExtremeMark m_maxMark;
    QZKlineExtremeMark m_minMark;
    QString m_startDate = QStringLiteral("--");
    QString m_endDate = QStringLiteral("--");
};

} // namespace qz
