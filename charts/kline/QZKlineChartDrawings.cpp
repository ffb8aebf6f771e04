// The K-line chart's drawings: the layer over the price pane, the presses it
// takes, the edit window of the selected drawing and its commands.

#include "charts/kline/QZKlineChart.h"

#include "charts/drawing/QZDrawEditWC.h"
#include "charts/drawing/QZKDrawTextView.h"
#include "charts/kline/QZKlineChartProtocol.h"
#include "charts/kline/QZKlineDrawLayer.h"
#include "uikit/QZFlipGeometry.h"

#include <QPainter>

// Must run before the drawing methods below, which dereference m_drawLayer unchecked. The layer
// knows nothing of the chart's widgets: it reports through these callbacks, and they capture this,
// so the layer must not outlive the chart.
void QZKlineChart::makeDrawLayer()
{
    m_drawLayer = std::make_unique<qz::QZKlineDrawLayer>(m_model);
    qz::QZKlineDrawLayer &layer = *m_drawLayer;
    layer.onNeedsDisplay = [this] { drawingsChanged(); };
    layer.onCursor = [this](Qt::CursorShape shape) { viewport()->setCursor(shape); };
    layer.onSelected = [this](const QZKDrawItemPtr &item) { showDrawEditWin(item); };
    layer.onDeselected = [this] {
        // Tests the pointer rather than calling drawEditWc(), so that a deselection never creates
        // the window just to close it.
        if (m_drawEditWc)
            m_drawEditWc->closeAllMenu();
        closeDrawEditWin();
    };
    layer.onDrawFinished = [this] {
        // The owner hears of the finished drawing before the block runs.
        drawingsEdited();
        if (m_drawDragFinishedBlock)
            m_drawDragFinishedBlock();
    };
    layer.onDrawChanged = [this] { drawingsEdited(); };
    layer.fieldParent = [this]() -> QWidget * { return viewport(); };
    // Flips y-up document coordinates to Qt's y-down, then takes the scroll offset off. The y
    // offset is added because, after the flip, a larger offset moves the content down.
    layer.documentToWidget = [this](const QRectF &document) {
        return QZFlipGeometry::toQt(document, m_model.documentHeight(), false)
            .translated(-m_model.contentOffset().x(), m_model.contentOffset().y());
    };
}

// Inverse direction for a single point. With a view 400 high and an offset of (100, 20), the
// viewport point (30, 50) becomes (130, 400 - 50 + 20) = (130, 370).
QPointF QZKlineChart::viewportToDocument(QPointF point) const
{
    const QPointF offset = m_model.contentOffset();
    return QPointF(point.x() + offset.x(), m_model.viewSize().height() - point.y() + offset.y());
}

void QZKlineChart::drawingsChanged()
{
    // The drawings are part of the document's picture.
    m_documentPicture = QImage();
    viewport()->update();
}

void QZKlineChart::drawingsEdited()
{
    if (QZKlineChartProtocol *owner = scrollViewDelegate())
        owner->klineChartDidChangeDraws(this);
}

const QList<QZKDrawItemPtr> &QZKlineChart::drawItems() const
{
    return m_drawLayer->drawItems();
}

QList<QZKDrawItemPtr> QZKlineChart::placedDrawItems() const
{
    return m_drawLayer->placedDrawItems();
}

// Replaces the list without calling drawingsEdited, so the owner that supplies the items isn't
// told of its own change.
void QZKlineChart::setDrawItems(const QList<QZKDrawItemPtr> &items)
{
    // A press taken by a drawing of the old list must not carry over to the new one.
    m_drawPress = false;
    m_drawLayer->setDrawItems(items);
    if (!m_drawLayer->isSelectedDrawView())
        closeDrawEditWin();
    drawingsChanged();
}

void QZKlineChart::appendDrawItem(const QZKDrawItemPtr &item)
{
    m_drawLayer->appendDrawItem(item);
    drawingsChanged();
}

// Schedules no paint itself; outside a redraw, follow it with drawingsChanged, as
// kDrawEditWcClickColor does.
void QZKlineChart::_drawDrawView()
{
    m_drawLayer->_drawDrawView();
    m_documentPicture = QImage();
}

void QZKlineChart::cleanDrawingViews()
{
    m_drawLayer->cleanDrawingViews();
    drawingsChanged();
}

void QZKlineChart::deleteDrawView()
{
    bool close = false;
    // The layer answers two things separately: the item removed, if any, and whether the edit
    // window should go.
    const QZKDrawItemPtr item = m_drawLayer->deleteDrawView(&close);
    if (item) {
        drawingsChanged();
        if (QZKlineChartProtocol *owner = scrollViewDelegate())
            owner->klineChartDeleteDraws({item});
    }
    if (close)
        closeDrawEditWin();
}

bool QZKlineChart::isSelectedDrawView() const
{
    return m_drawLayer->isSelectedDrawView();
}

QZDrawEditWC *QZKlineChart::drawEditWc()
{
    // m_drawEditWc is a QPointer, so it reads null once the window is destroyed and the next call
    // makes a new one.
    if (!m_drawEditWc) {
        m_drawEditWc = new QZDrawEditWC(window());
        m_drawEditWc->setDelegate(this);
    }
    return m_drawEditWc;
}

void QZKlineChart::closeDrawEditWin()
{
    if (m_drawEditWc)
        m_drawEditWc->closeWindow();
}

void QZKlineChart::showDrawEditWin(const QZKDrawItemPtr &item)
{
    QZDrawEditWC *wc = drawEditWc();
    wc->setDrawItem(item);
    if (!m_drawEditWcPlaced) {
        // Over the top of the price pane, where the cross-hair's tips box
        // never goes; the member may move it from there.
        m_drawEditWcPlaced = true;
        const QRectF frame = m_crossHair.editBarFrame(QSizeF(wc->size()));
        const QRectF view =
            QZFlipGeometry::toQt(frame, m_model.documentHeight(), false)
                .translated(-m_model.contentOffset().x(), m_model.contentOffset().y());
        // A tool window moves in screen coordinates, hence the last step from viewport to global.
        wc->move(viewport()->mapToGlobal(view.topLeft().toPoint()));
    }
    wc->showWindow();
    // The chart keeps the keys: Delete deletes the drawing.
    window()->activateWindow();
}

void QZKlineChart::paintDrawings(QPainter &painter)
{
    m_drawLayer->paint(painter, m_model.documentHeight(), m_model.contentOffset().x());
}

// ---- The edit window's commands ----------------------------------------------------------

void QZKlineChart::kDrawEditWcClickColor(QZDrawEditWC *wc, const QColor &color)
{
    (void)wc;
    (void)color;
    // The colour argument is ignored: painters are rebuilt from the items, so the item must
    // already hold the new style. The owner is told last, once the painters match.
    _drawDrawView();
    drawingsChanged();
    drawingsEdited();
}

void QZKlineChart::kDrawEditWcClickLineWidth(QZDrawEditWC *wc, double width)
{
    (void)width;
    // Width, line type and font size need the same rebuild; the empty colour is only a filler.
    kDrawEditWcClickColor(wc, QColor());
}

void QZKlineChart::kDrawEditWcClickLineType(QZDrawEditWC *wc, qint64 type)
{
    (void)type;
    kDrawEditWcClickColor(wc, QColor());
}

void QZKlineChart::kDrawEditWcClickFontSize(QZDrawEditWC *wc, double size)
{
    (void)size;
    kDrawEditWcClickColor(wc, QColor());
}

void QZKlineChart::kDrawEditWcClickEdit(QZDrawEditWC *wc)
{
    const QZKDrawItemPtr item = wc ? wc->drawItem() : nullptr;
    for (const auto &view : m_drawLayer->drawViews()) {
        // Only text drawings can be edited; for other kinds the cast gives null and the command
        // does nothing.
        auto *note = dynamic_cast<QZKDrawTextView *>(view.get());
        if (note && note->drawItem() == item) {
            note->enterEditState();
            return;
        }
    }
}

void QZKlineChart::kDrawEditClickedDelete(QZDrawEditWC *wc)
{
    (void)wc;
    // Deletes the layer's selected drawing, not the item held by wc.
    deleteDrawView();
}
