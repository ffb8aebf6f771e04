#pragma once

#include "charts/drawing/QZDrawEditWC.h"
#include "charts/drawing/QZDrawEditWCDelegate.h"
#include "charts/drawing/QZKDrawItem.h"
#include "charts/kline/KLineTechIdxProtocol.h"
#include "charts/kline/QZKlineChartModel.h"
#include "charts/kline/QZKlineCrossHair.h"
#include "charts/kline/QZKlineInfoMines.h"
#include "charts/kline/kLine.h"
#include "charts/timeshare/QZChartTagText.h"
#include "uikit/views/QZScrollView.h"
#include "uikit/views/QZScrollViewDelegate.h"

#include <QColor>
#include <QFont>
#include <QImage>
#include <QList>
#include <QPointF>
#include <QRectF>
#include <QRegion>
#include <QPointer>
#include <QString>

#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <vector>

class QMouseEvent;
class QPainter;

class QZExtentMaskView;
class QZKlineChartProtocol;
class QZKLineTimeTipsLabel;
class QZKLineTipsView;
class QZKlineTechIdxView;
struct KLineChartEntity;

namespace qz {
class QZKlineChartLive;
class QZKlineDrawLayer;

// What the cross-hair needs of the indicator sub-panes; the panes' host
// fills it in. Frames and points are in document coordinates (y up).
class QZKlineCrossHairPanes
{
public:
    virtual ~QZKlineCrossHairPanes() = default;
    virtual void hoverEntered() {}
    virtual void hoverExited() {}
    virtual void hoverToRecord(const KLineChartRecordEntity &record) { Q_UNUSED(record); }
    // The panes' top bars, over which the cross-hair hides.
    virtual QList<QRectF> topBars() const = 0;
    // The value tag's text for a point over pane paneIndex; nothing keeps
    // the tag's text.
    virtual std::optional<QString> priceTipsWithPoint(qsizetype paneIndex, QPointF point) const
    {
        Q_UNUSED(paneIndex);
        Q_UNUSED(point);
        return std::nullopt;
    }
};

} // namespace qz

// The candlestick chart of one security for one period. The document the
// bars lie on is virtual: its width and the horizontal offset are the
// model's numbers and the horizontal scroller maps to them; no widget is as
// wide as the document. Every redraw builds the painters of the visible part
// afresh (lineArray) and paintEvent paints them. The chart is its own scroll
// delegate; the owner is reached through scrollViewDelegate.
class QZKlineChart : public QZScrollView,
                     public QZScrollViewDelegate,
                     public KLineTechIdxProtocol,
                     public qz::QZKlineCrossHairPanes,
                     public QZDrawEditWCDelegate
{
    Q_OBJECT

public:
    QZKlineChart(bool isFullScreen, bool isNeedVolume, QWidget *parent = nullptr);
    ~QZKlineChart() override;

    qz::QZKlineChartModel &model() { return m_model; }
    const qz::QZKlineChartModel &model() const { return m_model; }

    // ---- Entry points of the owner ----------------------------------------------
    void setUp();
    void drawKLineChart(const KLineChartEntity &entity, bool isNeedVol, bool isFullScreen);
    void reloadData() { m_model.reloadData(); }
    void drawKLineAtVisibleRect() { m_model.drawKLineAtVisibleRect(); }
    void redrawLeavingSubPanes() { m_model.redrawLeavingSubPanes(); }
    void reDrawNoCalculate() { m_model.reDrawNoCalculate(); }
    void expandKline() { m_model.expandKline(); }
    void shrinkKline() { m_model.shrinkKline(); }
    void hideTechIdxConfigButton() { m_model.hideTechIdxConfigButton(); }

    void setKDrawType(qint64 type) { m_model.setKDrawType(type); }
    void setCoordsType(qint64 type) { m_model.setCoordsType(type); }
    void setScaleTagsType(qint64 type) { m_model.setScaleTagsType(type); }
    void setIsMarketKline(bool value) { m_model.setIsMarketKline(value); }
    void setSupportInfoMines(bool value) { m_model.setSupportInfoMines(value); }
    void setMarketType(qint64 type) { m_model.setMarketType(type); }
    void setIsIndexPage(bool value) { m_model.setIsIndexPage(value); }
    void setIsPreIpo(bool value) { m_model.setIsPreIpo(value); }
    void setVolumeBoxHeight(double height) { m_model.setVolumeBoxHeight(height); }

    QZKlineChartProtocol *scrollViewDelegate() const { return m_model.scrollViewDelegate(); }
    void setScrollViewDelegate(QZKlineChartProtocol *delegate) { m_model.setScrollViewDelegate(delegate); }

    // The model's offset (y up); a far end is clamped, a start before 0 is kept.
    QPointF contentOffset() const { return m_model.contentOffset(); }
    void setContentOffset(const QPointF &offset) { m_model.setContentOffset(offset); }

    // The cross-hair preference, read once when the chart is made.
    bool showLines() const { return m_showLines; }

    // ---- Cross-hair, hover tips and keys (QZKlineChartMouse.cpp) ---------------
    static constexpr qsizetype kNotFound = std::numeric_limits<qsizetype>::max();
    // The font of the chart's own texts: price tags, dates, the highest and
    // lowest marks.
    static QFont textFont();
    // A tag's font for a text in a room of that width: its own when the text
    // fits (or there is no room), else smaller in half-point steps down to 6
    // points until it fits; widthIn measures the text in a font.
    static QFont fittedFont(const QFont &font, double room,
                            const std::function<double(const QFont &)> &widthIn);
    // The owner toggles the cross-hair; the bar tracking and reports go on
    // without it.
    void updateTipsLine(bool show);
    // Arrow keys, sent by the owner: one bar slot, scrolling at the edges.
    void leftKeyDown();
    void rightKeyDown();
    // The pointer is inside and the cross-hair is not hidden.
    bool tipsLineVisible() const;
    qsizetype visibleTipsIdx() const { return m_visibleTipsIdx; }
    const qz::QZKlineCrossHair &crossHair() const { return m_crossHair; }
    // The panes' host; null uses the pane rectangles of the model.
    void setCrossHairPanes(qz::QZKlineCrossHairPanes *panes) { m_crossHairPanes = panes; }
    // The cross-hair parts, null while they do not exist.
    const kLine *moveVLine() const { return m_moveVLine.get(); }
    const kLine *moveHLine() const { return m_moveHLine.get(); }
    QZKLineTipsView *tipsView() const { return m_tipsView; }
    QZKLineTimeTipsLabel *valueTag() const { return m_valueTag; }
    bool crossHairHidden() const { return m_crossHairHidden; }
    QString dateLabelText() const { return m_dateLabelText; }
    QRectF dateLabelFrame() const { return m_dateLabelFrame; }

    void _mouseMoveHandle();
    void _isKPointWithPoint(QPointF point);
    void _updateTipsHidden();
    void _updateKTipsWithRecord(const KLineChartRecordEntity &record);
    void _updateLineTipsLocnWithPoint(QPointF point);
    void _updatePriceTipsWithVLocation(QPointF point);

    // ---- What the last redraw built ---------------------------------------------
    // Grid lines, overlay lines and the bars, in painting order; each painter's
    // frame is in document coordinates (y up).
    const std::vector<std::unique_ptr<kLine>> &lineArray() const { return m_lineArray; }
    // The bars of the price pane, or none before the first redraw.
    const kLine *kline() const { return m_kline; }

    // The MA legend: made once and hidden after every redraw; the owner shows
    // the overlay values it is sent instead.
    struct LegendEntry
    {
        QString text;
        QColor chipColor;
        QRectF labelFrame; // document coordinates (y up)
        QRectF chipFrame;
        bool hidden = true;
    };
    const LegendEntry *maLegend() const { return m_legend; }

    // Paints the visible part of the document into a painter whose origin is
    // the viewport's top left.
    void paintDocument(QPainter &painter);
    // While a drawing is dragged, and while the bars stay as they are, the
    // document under the drawings is kept from frame to frame (at two pixels
    // per point a picture of the view's pixels, 23 MB at 1600 x 900); on
    // unless turned off (tests compare both).
    void setKeepsUnderDrawings(bool keep)
    {
        m_keepUnderDrawings = keep;
        m_underDrawings = QImage();
    }

    bool isDragging() const { return m_dragging; }
    // What the last redraw of the bars asked to repaint (the viewport's measure).
    const QRegion &lastRedrawArea() const { return m_lastRedrawArea; }

    // ---- Indicator sub-panes (QZKlineChartPanes.cpp) ------------------------------
    // One pane per entry of volCharts, pane 0 lowest; children of the viewport
    // placed at their pane rectangles.
    void _drawVolTechIdxView();
    void configTechIdxView(QZKlineTechIdxView *view, qint64 type);
    const QList<QZKlineTechIdxView *> &volChartViews() const { return m_volChartViews; }
    // KLineTechIdxProtocol: a pane's choice updates volCharts and goes on to
    // the owner, which supplies the data and redraws.
    QList<qint64> volChartTypesForSelected(QZKlineTechIdxView *view) override;
    void klineTechIdxViewDidSelectVolType(QZKlineTechIdxView *view, qint64 type) override;
    void klineTechIdxViewWillClose(QZKlineTechIdxView *view) override;
    void klineTechIdxViewDidClickConfig(QZKlineTechIdxView *view) override;
    // QZKlineCrossHairPanes: the cross-hair's reports reach every pane.
    void hoverEntered() override;
    void hoverExited() override;
    void hoverToRecord(const KLineChartRecordEntity &record) override;
    QList<QRectF> topBars() const override;
    std::optional<QString> priceTipsWithPoint(qsizetype paneIndex, QPointF point) const override;

    // ---- Hooks of the parts built later -----------------------------------------
    void _updateLongPressTipsState();
    // ---- Drawings (QZKlineChartDrawings.cpp) --------------------------------------
    // The drawings of the security and chart shown, painted over the price
    // pane; the owner sets them and is told of deletions.
    qz::QZKlineDrawLayer &drawLayer() { return *m_drawLayer; }
    const qz::QZKlineDrawLayer &drawLayer() const { return *m_drawLayer; }
    const QList<QZKDrawItemPtr> &drawItems() const;
    // Without the drawing still being placed, if any.
    QList<QZKDrawItemPtr> placedDrawItems() const;
    void setDrawItems(const QList<QZKDrawItemPtr> &items);
    void appendDrawItem(const QZKDrawItemPtr &item);
    // Every redraw makes the drawings' painters anew from their items.
    void _drawDrawView();
    void cleanDrawingViews();
    // Deletes the selected drawing and tells the owner (the Delete key, the
    // edit bar).
    void deleteDrawView();
    bool isSelectedDrawView() const;
    // Runs when a new drawing got its last point.
    void setDrawDragFinishedBlock(std::function<void()> block) { m_drawDragFinishedBlock = std::move(block); }
    bool hasDrawDragFinishedBlock() const { return bool(m_drawDragFinishedBlock); }
    // The edit window over the chart's window, made on first use.
    QZDrawEditWC *drawEditWc();
    QZDrawEditWC *currentDrawEditWc() const { return m_drawEditWc; }
    void closeDrawEditWin();
    // QZDrawEditWCDelegate
    void kDrawEditWcClickColor(QZDrawEditWC *wc, const QColor &color) override;
    void kDrawEditWcClickLineWidth(QZDrawEditWC *wc, double width) override;
    void kDrawEditWcClickLineType(QZDrawEditWC *wc, qint64 type) override;
    void kDrawEditWcClickFontSize(QZDrawEditWC *wc, double size) override;
    void kDrawEditWcClickEdit(QZDrawEditWC *wc) override;
    void kDrawEditClickedDelete(QZDrawEditWC *wc) override;
    // The info-mine icons of the visible bars, rebuilt on every redraw.
    void _drawInformationMines();
    const qz::QZKlineInfoMines &infoMines() const { return m_infoMines; }
    // ---- The interval band (QZKlineChartExtent.cpp) ---------------------------
    // Rectangles in the viewport's Qt measure, as the owner's rubber band
    // left them. Statistics lay the band over the bars and report the range;
    // zoom picks the level that shows the span whole and ends on it.
    void extentStatWithRect(const QRectF &rect);
    void extentZoomWithRect(const QRectF &rect);
    // Removes the band and tells the owner; nothing without a band.
    void cleanExtentMaskState();
    // Made on first use; null again after cleanExtentMaskState.
    QZExtentMaskView *extentMaskView();
    QZExtentMaskView *currentExtentMaskView() const;
    // Document coordinates (y up), not snapped to bars.
    QRectF extentDragRect() const { return m_extentDragRect; }
    void _placeExtentMask();
    // Live data: the last bar follows quote and tick pushes while the
    // screen above the chart is shown.
    void setupKlinePush();
    void handlePushLogic(bool isNewStock);
    void cancelPushLogic();
    qz::QZKlineChartLive *live() const { return m_live.get(); }

    // QZScrollViewDelegate: the chart's own scroll reports.
    void scrollViewDidScroll(QZScrollView *scrollView) override;
    void scrollViewScrollDidEnd(QZScrollView *scrollView) override;
    // Not the chart's business: handed to the owner.
    void scrollViewBeginScroll(QZScrollView *scrollView) override;
    void scrollViewDidScrollToTriggerReload(QZScrollView *scrollView) override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    // The second press of a double click starts a drag like any other.
    void mouseDoubleClickEvent(QMouseEvent *event) override { mousePressEvent(event); }
    // Whether the pointer is over the chart: scrolling asks for older bars only then.
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void hideEvent(QHideEvent *event) override;

    // The chart's own button handling, given the release that ends a press
    // (clicks on bars and marks are judged there).
    virtual void mouseUpInChart(QMouseEvent *event);
    // The pointer moved (viewport position), also while dragging; the
    // cross-hair follows it.
    virtual void mouseMovedInChart(const QPointF &point);

    // The pointer's viewport position, as the cross-hair point.
    void setPointerAt(const QPointF &viewportPoint);
    // The pointer entered or left the chart.
    void crossHairEntered();
    void crossHairExited();
    void paintCrossHair(QPainter &painter);
    // A paint of only what the cross-hair dirtied reuses the last picture of
    // the document; any other paint draws the document afresh, into that
    // picture while the cross-hair shows, else straight into the painter.
    void paintDocumentCached(QPainter &painter, const QRegion &region);

private:
    void modelDidRedraw();
    void _drawKline(bool redraw);
    void _updateMaLabelFrame();
    void syncScrollBars();
    double maxOffsetX() const;
    kLine *addLine(const QRectF &frame, const QVector<QPointF> &points, const QColor &color, bool isDash);
    void makeCrossHairViews();
    void dropCrossHairViews();
    void placeChild(QWidget *child, const QRectF &documentFrame) const;
    void updateCrossHairArea();
    QList<QRectF> paneTopBars() const;
    bool _isDoubleClickedRecords(QPointF mainBoxPoint);
    bool _isClickedInfoMines(QPointF mainBoxPoint);
    void infoMinesHover(qsizetype entry, QPointF documentPoint);
    void infoMinesSweep();
    void infoMinesLookChanged(const QList<qsizetype> &litBefore);
    void paintInfoMines(QPainter &painter);
    void _extentRangeWithRect(const QRectF &documentRect);
    void _refreshDragExtent();
    QRectF viewportToDocument(const QRectF &rect) const;
    QPointF viewportToDocument(QPointF point) const;
    void makeDrawLayer();
    void drawingsChanged();
    // The member made, moved, restyled or wrote on a drawing: the owner keeps it.
    void drawingsEdited();
    void showDrawEditWin(const QZKDrawItemPtr &item);
    void paintDrawings(QPainter &painter);
    // The document under the drawings: background, pane frame, bars and lines;
    // of the bars and lines only those that reach fromX (the viewport's x) or
    // beyond, for a painter clipped there.
    void paintUnderDrawings(QPainter &painter, const QColor &background, const QColor &lineColor,
                            bool underPanes = false,
                            double fromX = -std::numeric_limits<double>::infinity());
    // Tells each pane what lies under its content (the cross-hair shown or
    // hidden, a child under it) for the coming paint.
    void setPaneBackgrounds();
    // The bands of the view's rows (top and bottom, in points) to paint the
    // background or the kept document in. Under the panes, those no shown
    // pane's opaque top bar or content covers from edge to edge, which the
    // window paints right over; else, or where the painter's device pixels
    // per point are not whole, the whole view.
    std::vector<std::pair<double, double>> rowsToPaint(const QPainter &painter, const QRectF &view,
                                                       bool underPanes) const;
    // While a drawing is dragged, or when the frame before showed the same,
    // lays down the document under the drawings as kept from the last frame
    // (painted again when the bars, the view or the skin changed): true when
    // it did.
    bool paintKeptUnderDrawings(QPainter &painter, const QColor &background, const QColor &lineColor);
    struct KeptLine;
    // The viewport's columns a change touched, from and to x; none when empty.
    struct Columns
    {
        double from = std::numeric_limits<double>::infinity();
        double to = -std::numeric_limits<double>::infinity();
        bool empty() const { return !(from < to); }
    };
    // Where the bars and lines differ from those kept: the columns from the
    // first bar that changed to the right edge of the frames that changed
    // (none where they draw the same), or nullopt where they differ across
    // the view.
    std::optional<Columns> linesChangedFrom(const std::vector<KeptLine> &before) const;
    // The same against the bars and lines as last painted.
    std::optional<Columns> linesChangedSinceKept() const;
    // The bars and lines as they are now, for the next comparison.
    void keepLines();
    // What the last paint of the document showed besides its bars and lines.
    struct PaintedView
    {
        QPointF offset;
        QSizeF viewSize;
        QRectF priceFrame;
        double maxValue = 0;
        double minValue = 0;
        QList<qz::QZKlineTag> tags;
        QString dates[2];
        QRectF dateFrames[2];
        qz::QZKlineExtremeMark marks[2];
        QList<std::pair<QRectF, QString>> mines; // each icon's frame and image
        qint64 skinID = 0;
    };
    PaintedView viewNow() const;
    // The part of the view a painter paints (its own and its device's clip,
    // the view's measure); null for all of it.
    static QRectF paintedArea(const QPainter &painter);
    // The part of the viewport a redraw changed since the document was
    // last painted: nothing where it draws what was painted (a push that
    // moved no bar in view), the columns of the bars and marks that changed
    // (one that moved the newest bars), else all of it.
    QRegion changedSincePainted() const;

    qz::QZKlineChartModel m_model;
    bool m_showLines = true;
    std::vector<std::unique_ptr<kLine>> m_lineArray;
    kLine *m_kline = nullptr;
    LegendEntry m_legend[3];
    bool m_syncingBars = false;
    QList<QZKlineTechIdxView *> m_volChartViews;
    QList<QRectF> m_volChartFrames; // document coordinates (y up)

    // The hand-drag: where the button went down (viewport) and the offset then.
    bool m_dragging = false;
    QPointF m_clickPoint;
    QPointF m_preDragPoint;
    QPointF m_originalOrigin;
    int m_pressClickCount = 1;

    // The cross-hair.
    qz::QZKlineCrossHair m_crossHair{m_model};
    qz::QZKlineCrossHairPanes *m_crossHairPanes = nullptr;
    qsizetype m_visibleTipsIdx = kNotFound;
    bool m_longPressBegun = false;
    bool m_crossHairHidden = true;
    std::unique_ptr<kLine> m_moveVLine;
    std::unique_ptr<kLine> m_moveHLine;
    bool m_haveDateLabel = false;
    QString m_dateLabelText;
    QRectF m_dateLabelFrame;
    QRegion m_crossHairArea;  // viewport
    QRegion m_crossHairDirty; // viewport, since the last paint
    QImage m_documentPicture;
    // Set while the document is painted for the viewport, whose children
    // the window paints over it.
    bool m_paintingUnderPanes = false;
    // The laid-out texts of the price tags, the two dates and the two marks.
    qz::QZChartTagText m_texts;
    // The document under the drawings during a drag and over a still view,
    // with the bars and lines it shows (their points shared, not copied).
    QImage m_underDrawings;
    size_t m_underDrawingsKey = 0;
    quint64 m_linesGeneration = 0; // counts the redraws of the bars and lines
    struct KeptLine
    {
        kLine line;
        kLine::PaintSettings settings;
    };
    std::vector<KeptLine> m_underDrawingsLines;
    quint64 m_underDrawingsGeneration = ~quint64(0);
    // The bars and lines and the rest of the document as last painted.
    std::vector<KeptLine> m_keptLines;
    quint64 m_keptLinesGeneration = ~quint64(0);
    struct KeptChange
    {
        quint64 generation = ~quint64(0);
        quint64 keptGeneration = ~quint64(0);
        std::optional<Columns> columns;
    };
    mutable KeptChange m_keptChange;
    std::optional<PaintedView> m_paintedView;
    QRegion m_lastRedrawArea;
    bool m_keepUnderDrawings = true;
    QZKLineTimeTipsLabel *m_valueTag = nullptr;
    QZKLineTipsView *m_tipsView = nullptr;
    std::unique_ptr<qz::QZKlineChartLive> m_live;
    qz::QZKlineInfoMines m_infoMines;
    QZExtentMaskView *m_extentMaskView = nullptr; // a viewport child
    bool m_extentInView = false;                  // statistics laid it over the bars
    QRectF m_extentDragRect;
    std::unique_ptr<qz::QZKlineDrawLayer> m_drawLayer;
    bool m_drawPress = false; // a drawing took the press
    std::function<void()> m_drawDragFinishedBlock;
    QPointer<QZDrawEditWC> m_drawEditWc; // a tool window over the chart's window
    bool m_drawEditWcPlaced = false;
};
