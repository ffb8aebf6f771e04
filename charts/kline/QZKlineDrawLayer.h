#pragma once

#include "charts/drawing/QZDrawView.h"
#include "charts/drawing/QZKDrawItem.h"

#include <QHash>
#include <QList>
#include <QPointF>
#include <QRectF>
#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

class QPainter;

namespace qz {

class QZKlineChartModel;

// The K-line chart's side of the drawing tools, without any widget: the
// chart's drawing items and the painter objects made from them on every
// redraw, the conversion between stored spots (bar date, price) and the
// drawings' measure, the bar services the drawings ask for, which drawing a
// click goes to, deletion and the clean-up of unfinished drawings.
//
// The drawings' measure: y up from the bottom of the price pane; x is the
// bar offset, bar i centred at (kLineWidth + kLinePadding) x i + kLineWidth / 2.
// It maps onto the document so that every bar centre falls on the centre the
// chart paints that bar at.
class QZKlineDrawLayer : public QZDrawViewHost, public QZDrawViewDataDelegate
{
public:
    static constexpr qsizetype kNotFound = QZKDrawCoord::kNotFound;
    static constexpr double kBottomBand = 24;
    static constexpr double kTopBand = 28;

    explicit QZKlineDrawLayer(const QZKlineChartModel &model);
    ~QZKlineDrawLayer() override;

    // ---- What the chart is told ---------------------------------------------------------
    std::function<void(const QZKDrawItemPtr &item)> onSelected;
    std::function<void()> onDeselected;
    // A new drawing got its last point.
    std::function<void()> onDrawFinished;
    // A placed drawing was moved or its note edited.
    std::function<void()> onDrawChanged;
    // A drawing or its look changed: repaint.
    std::function<void()> onNeedsDisplay;
    std::function<void(Qt::CursorShape shape)> onCursor;
    // Where a note's field lives, and a rectangle of the drawings' measure in it.
    std::function<QWidget *()> fieldParent;
    std::function<QRectF(const QRectF &documentRect)> documentToWidget;

    // ---- Items and views --------------------------------------------------------------
    const QList<QZKDrawItemPtr> &drawItems() const { return m_drawItems; }
    // Replaces the items and lays them out.
    void setDrawItems(const QList<QZKDrawItemPtr> &items);
    void appendDrawItem(const QZKDrawItemPtr &item);
    const std::vector<std::unique_ptr<QZDrawView>> &drawViews() const { return m_drawViews; }
    // The views made anew from the items, on every redraw; not while a drag
    // runs (the release lays them out).
    void _drawDrawView();
    // Drops the drawings whose points were never all placed.
    void cleanDrawingViews();
    // The items without the one still being placed, if any.
    QList<QZKDrawItemPtr> placedDrawItems() const;
    // Removes the selected drawing; it is answered so the owner deletes it
    // on the server. None when nothing is selected or its item is gone (the
    // flag tells whether the edit window is to close).
    QZKDrawItemPtr deleteDrawView(bool *closeEditWindow = nullptr);
    bool isSelectedDrawView() const;

    // ---- Coordinates -------------------------------------------------------------------
    double offsetAtIndex(qsizetype index) const;
    qsizetype indexWithOffset(double x) const;
    qsizetype indexWithDate(const QString &date) const;
    void changeDrawPointWith(QZKDrawItem &item) const;
    void changeDrawSpots(QZKDrawItem &item) const;
    // The drawings' measure to the document (y up) and back.
    double originX() const;
    QPointF toDocument(QPointF point) const;
    QPointF fromDocument(QPointF documentPoint) const;
    QRectF toDocument(const QRectF &rect) const;

    // ---- Mouse (document points) ---------------------------------------------------------
    // A left press: true when a drawing took it (the chart does nothing more
    // with it). The first drawing from the top whose handle or figure is
    // hit takes it; a drawing being placed takes every press.
    bool mousePress(QPointF documentPoint, int clickCount);
    // Moves with the button down; true while a drawing is dragged.
    bool mouseDrag(QPointF documentPoint);
    bool mouseRelease(QPointF documentPoint);
    // The grab was lost: the drag ends as a release at its last point.
    void endDrag();
    bool isDragging() const { return m_active != nullptr; }
    // The pointer over the chart (none once it left); the drawing being
    // placed follows it.
    void hover(std::optional<QPointF> documentPoint);
    std::optional<QPointF> pointer() const { return m_pointer; }

    // Paints every drawing into a painter whose origin is the viewport's top
    // left, with the document's height and horizontal offset.
    void paint(QPainter &painter, double documentHeight, double offsetX) const;
    // The drawings that do not change from one frame to the next are kept
    // as pictures (under and over the one dragged or being placed, which is
    // painted live between them), so a frame whose drawings did not change
    // (a push, a cross-hair move) and a drag frame paint one drawing at
    // most; any change to what they show (data, zoom, scroll, style, skin,
    // selection, size) paints them anew, straight on until two frames in a
    // row show the same. On unless turned off (tests
    // compare both).
    void setKeepsStillDrawings(bool keep);
    // The pictures kept by the last paint, if any.
    bool hasKeptStillDrawings() const { return m_still != nullptr; }

    // QZDrawViewHost
    bool drawHasRecords() const override;
    qsizetype drawView_indexWithOffset(double x) const override { return indexWithOffset(x); }
    void drawView_changeDrawSpots(QZKDrawItem &item) override { changeDrawSpots(item); }
    void drawViewSetCursor(Qt::CursorShape shape) override;
    QWidget *drawFieldParent() const override;
    QRectF drawFieldRect(const QRectF &viewRect) const override;
    void drawViewNeedsDisplay() override;
    // QZDrawViewDataDelegate
    void drawViewDidSelectedLine(QZDrawView *view) override;
    void drawViewDisSelectedLine(QZDrawView *view) override;
    void drawViewDragFinished(QZDrawView *view) override;
    void drawViewDidChange(QZDrawView *view) override;

    QZDrawView *viewOf(const QZKDrawItemPtr &item) const;

private:
    struct StillDrawings;
    bool paintKeepingStill(QPainter &painter, const QZDrawPaintContext &context, const QRectF &clip) const;
    void makeView(const QZKDrawItemPtr &item);
    bool limitedVisible(const QZKDrawItem &item) const;
    void ensureDateTable() const;
    double paneHeight() const;

    const QZKlineChartModel &m_model;
    QList<QZKDrawItemPtr> m_drawItems;
    std::vector<std::unique_ptr<QZDrawView>> m_drawViews;
    QZDrawView *m_active = nullptr; // the view dragged
    bool m_pressTaken = false;
    // Where the press that put a drawing's point went, while its button is
    // held (drawings' measure).
    std::optional<QPointF> m_placingFrom;
    bool m_layoutPending = false;
    std::optional<QPointF> m_pointer; // document
    mutable QHash<QString, qsizetype> m_dateTable;
    mutable quint64 m_dateTableVersion = 0;
    // The table's dates with their records, oldest first.
    mutable std::vector<std::pair<QString, qsizetype>> m_dateTableOrder;
    // Answers by the storage of the date text asked for, each with the text
    // that holds that storage.
    struct SeenDate
    {
        QString text;
        qsizetype index;
    };
    static constexpr qsizetype kDateSeenLimit = 8192;
    mutable QHash<const void *, SeenDate> m_dateSeen;
    bool m_keepStill = true;
    mutable std::unique_ptr<StillDrawings> m_still;
    mutable size_t m_lastStillKey = 0;
};

} // namespace qz
