// The K-line chart's cross-hair: the bar under the pointer, the reports to
// the owner and the sub-panes, the lines, labels, value tag and tips box, the
// arrow keys and the button handling after the hand-drag.

#include "charts/kline/QZKLineTipsView.h"
#include "charts/kline/QZKlineChart.h"
#include "charts/kline/QZKlineChartProtocol.h"
#include "charts/data/KLineCommon.h"
#include "charts/data/KLineValueText.h"
#include "charts/params/QZTechIndexMAModel.h"
#include "charts/timeshare/QZKLineTimeTipsLabel.h"
#include "common/QZPreferenceManager.h"
#include "common/QZSkinThemeManager.h"
#include "common/QZThemeKeys.h"
#include "uikit/QZFlipGeometry.h"
#include "uikit/QZLabel.h"
#include "uikit/views/QZVerticalTxtCell.h"

#include <QCoreApplication>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QMouseEvent>
#include <QPainter>
#include <QRegion>

#include <cmath>

namespace {

// Shared by the code that measures the cross-hair texts and the code that paints them, so widths
// worked out in advance match what is drawn. A different font in one place would cut the texts or
// leave gaps.
QFont crossHairFont()
{
    QFont font = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    font.setPointSizeF(10.0);
    return font;
}

} // namespace

// ---- Pointer ------------------------------------------------------------------------

void QZKlineChart::crossHairEntered()
{
    // Forgets the bar selected on an earlier visit. Entering does not set isMouseEnter: that waits
    // until _mouseMoveHandle finds the pointer inside the tracking rectangle.
    m_visibleTipsIdx = kNotFound;
    if (m_showLines)
        _updateLongPressTipsState();
}

void QZKlineChart::crossHairExited()
{
    // Both flags fall before the parts are dropped and the owner is told, so tipsLineVisible
    // already answers false during those steps. Clearing m_longPressBegun lets the next entry send
    // its begin message again.
    m_model.setIsMouseEnter(false);
    m_longPressBegun = false;
    dropCrossHairViews();
    m_visibleTipsIdx = kNotFound;
    // No icon stays lit, nor its pop-up open, once the pointer is gone.
    m_infoMines.pointerOffIcons();
    infoMinesSweep();
    // The owner's legends show the newest bar again.
    const QList<KLineChartRecordEntity> &records = m_model.records();
    // The tips box is gone by now, so the newest record reaches just the model, the owner and the
    // sub-panes. This must stay after dropCrossHairViews, or the box would be filled just before
    // it is deleted.
    if (!records.isEmpty())
        _updateKTipsWithRecord(records.last());
    if (m_crossHairPanes)
        m_crossHairPanes->hoverExited();
    if (QZKlineChartProtocol *owner = scrollViewDelegate())
        owner->kLineChartEndLongPressed(this);
    viewport()->update();
}

void QZKlineChart::mouseMovedInChart(const QPointF &point)
{
    setPointerAt(point);
    _mouseMoveHandle();
}

void QZKlineChart::setPointerAt(const QPointF &viewportPoint)
{
    // The viewport measures from the top; the chart from the bottom.
    const QPointF chartPoint(viewportPoint.x(), m_model.viewSize().height() - viewportPoint.y());
    // Keeps the pointer in two systems. With a view 400 high and scrolled by 1000, a viewport
    // point (50, 100) becomes (50, 300) in the chart and (1050, 300) in the document.
    m_model.setMousePoint(chartPoint);
    m_model.setMousePInDocumentView(chartPoint + m_model.contentOffset());
}

void QZKlineChart::_mouseMoveHandle()
{
    const QPointF point = m_model.mousePInDocumentView();
    // m_longPressBegun works as a latch: the begin messages go out once, on the first move inside
    // the tracking rectangle, and not again until crossHairExited clears it. Moving out of the
    // rectangle does not end the hover here.
    if (m_crossHair.trackingRect().contains(point) && !m_longPressBegun) {
        m_longPressBegun = true;
        m_model.setIsMouseEnter(true);
        if (m_crossHairPanes)
            m_crossHairPanes->hoverEntered();
        if (QZKlineChartProtocol *owner = scrollViewDelegate())
            owner->kLineChartBeginLongPressed(this);
    }
    _updateTipsHidden();
    // Runs even when _updateTipsHidden has just hidden the lines, so the legends and the owner go
    // on following the bar under the pointer while the cross-hair is switched off.
    if (m_model.isMouseEnter())
        _isKPointWithPoint(point);
}

void QZKlineChart::_updateLongPressTipsState()
{
    // Brings the parts up to date without a pointer move, working from the last stored document
    // point. The parts must exist before the next two calls, which skip those that are null.
    makeCrossHairViews();
    _updateTipsHidden();
    _isKPointWithPoint(m_model.mousePInDocumentView());
}

QList<QRectF> QZKlineChart::paneTopBars() const
{
    return m_crossHairPanes ? m_crossHairPanes->topBars() : m_crossHair.paneTopBars();
}

void QZKlineChart::_updateTipsHidden()
{
    const QPointF point = m_model.mousePInDocumentView();
    // One reason is enough to hide: the lines are switched off, the pointer is not inside, or it
    // stands where the cross-hair hides itself, which depends on the panes' top bars.
    const bool hidden = !m_showLines || !m_model.isMouseEnter() || m_crossHair.hidesAt(point, paneTopBars());
    m_crossHairHidden = hidden;
    setPaneBackgrounds();
    if (m_tipsView)
        m_tipsView->setVisible(!hidden);
    if (m_valueTag)
        m_valueTag->setVisible(!hidden);
    updateCrossHairArea();
}

bool QZKlineChart::tipsLineVisible() const
{
    // Before a horizontal line has been made, m_crossHairHidden is not consulted and the pointer
    // being inside is enough.
    return m_model.isMouseEnter() && (!m_moveHLine || !m_crossHairHidden);
}

// ---- The bar under the pointer ------------------------------------------------------

void QZKlineChart::_isKPointWithPoint(QPointF point)
{
    const QList<qz::QZKlinePoint> &points = m_model.pointArray();
    const qz::QZKlineCrossHair::Hit hit = m_crossHair.barAtPoint(point);
    if (hit.entry >= 0) {
        const qz::QZKlinePoint &entry = points[hit.entry];
        // Set before _updateLineTipsLocnWithPoint runs, because the date label's width is measured
        // from this text.
        m_dateLabelText = entry.date;
        // hit.entry counts in pointArray while entry.index counts in the visible bars, so the
        // second is checked on its own before a record is read. Returning here leaves the lines
        // and labels where they were.
        if (entry.index >= m_model.visibleCount()) {
            m_visibleTipsIdx = kNotFound;
            return;
        }
        const KLineChartRecordEntity &record = m_model.visibleRecord(entry.index);
        if (hit.selected) {
            m_visibleTipsIdx = entry.index;
            // The chart's own MA legend follows the bar.
            const auto ma = QZPreferenceManager::sharePreferManager()
                                ->getTechPerferenceInfoByModelKey(QStringLiteral("MA"))
                                .value<QZTechIndexMAModel>();
            const qint64 periods[3] = {ma.movingAvgPeriod1(), ma.movingAvgPeriod2(), ma.movingAvgPeriod3()};
            // A bar without maObj gives three empty texts. They are still formatted, so the legend
            // is rewritten and does not keep the previous bar's numbers.
            const QString values[3] = {record.maObj ? record.maObj->ma1 : QString(),
                                       record.maObj ? record.maObj->ma2 : QString(),
                                       record.maObj ? record.maObj->ma3 : QString()};
            for (int i = 0; i < 3; ++i)
                m_legend[i].text = QStringLiteral("MA%1 %2").arg(periods[i]).arg(KLineCommon::floatPriceToString(
                    float(KLineValueText::floatValue(values[i])), m_model.marketType(), m_model.isIndexPage()));
            if (m_model.supportInfoMines())
                infoMinesHover(hit.entry, point);
        } else {
            // A bar was found but is not selected: its record still goes to the legends below, yet
            // a click will not act on it, since mouseUpInChart needs m_visibleTipsIdx.
            m_visibleTipsIdx = kNotFound;
            m_infoMines.pointerOffIcons();
        }
        _updateKTipsWithRecord(record);
    } else {
        m_visibleTipsIdx = kNotFound;
        m_infoMines.pointerOffIcons();
    }
    // Also reached when no bar was hit, so the lines and the value tag keep following the pointer
    // over empty parts of the chart.
    _updateLineTipsLocnWithPoint(point);
    infoMinesSweep();
}

void QZKlineChart::_updateKTipsWithRecord(const KLineChartRecordEntity &record)
{
    // Stored first, because a double click later hands the owner this stored record. The parameter
    // is read again after both owner messages, so it has to stay valid across them.
    m_model.setTipsRecord(record);
    if (QZKlineChartProtocol *owner = scrollViewDelegate()) {
        owner->klineChartUpdateMaValue(this, record);
        owner->kLineChartLongPressedChanged(this, record);
    }
    if (m_tipsView)
        m_tipsView->updateData(record, m_model.kLineEntity().marketType, m_model.kLineEntity().stockType);
    if (m_crossHairPanes)
        m_crossHairPanes->hoverToRecord(record);
}

// ---- Placing ------------------------------------------------------------------------

void QZKlineChart::placeChild(QWidget *child, const QRectF &documentFrame) const
{
    // The flip turns y around, so the scroll offset is subtracted from x but added to y.
    // toAlignedRect then grows the frame to whole pixels: an x of 10.4 with width 20 becomes 10 to
    // 31, so no edge is cut.
    const QRectF view = QZFlipGeometry::toQt(documentFrame, m_model.documentHeight(), false)
                            .translated(-m_model.contentOffset().x(), m_model.contentOffset().y());
    child->setGeometry(view.toAlignedRect());
}

void QZKlineChart::_updateLineTipsLocnWithPoint(QPointF point)
{
    // Comparisons with NaN are false and would upset the pane tests and frames below, so such a
    // point is put at the bottom of the document.
    if (std::isnan(point.y()))
        point.setY(0);
    const QRectF lineFrame = m_crossHair.lineFrame();
    if (m_moveVLine) {
        m_moveVLine->setFrame(lineFrame);
        m_moveVLine->setPoints(m_crossHair.verticalLinePoints(point));
    }
    if (m_moveHLine) {
        m_moveHLine->setFrame(lineFrame);
        m_moveHLine->setPoints(m_crossHair.horizontalLinePoints(point));
    }
    if (m_tipsView)
        placeChild(m_tipsView, m_crossHair.tipsFrame(point.x()));
    if (m_haveDateLabel)
        m_dateLabelFrame = m_crossHair.dateLabelFrame(
            point.x(), QFontMetricsF(crossHairFont()).horizontalAdvance(m_dateLabelText) + 8);
    _updatePriceTipsWithVLocation(point);
    if (m_valueTag) {
        placeChild(m_valueTag, m_crossHair.valueTagFrame(point.y()));
        // The tag and the tips box are both children of the viewport; raising the tag keeps it
        // readable where they overlap.
        m_valueTag->raise();
    }
    updateCrossHairArea();
}

void QZKlineChart::_updatePriceTipsWithVLocation(QPointF point)
{
    if (!m_valueTag)
        return;
    std::optional<QString> text = m_crossHair.priceTagText(point);
    // With y growing upwards, priceFrame().y() is the pane's lower edge. If that is 120, a point
    // at 90 may ask a sub-pane for its value, while one at 130 has just the price pane's answer.
    if (!text && point.y() <= m_model.priceFrame().y()) {
        const qsizetype pane = m_crossHair.paneIndexAt(point);
        if (pane >= 0 && m_crossHairPanes)
            text = m_crossHairPanes->priceTipsWithPoint(pane, point);
    }
    // Where no pane gives a value, the tag keeps its last text.
    if (!text)
        return;
    // Cut at the chart's edge a price would read wrong: a long one (an
    // index's) is written smaller, two points off the edge.
    const double room = m_crossHair.valueTagFrame(point.y()).width() - m_valueTag->leftGap() -
                        m_valueTag->rightGap() - 2;
    QZLabel *label = m_valueTag->lblText();
    // Fitting starts from the full-size font on every move, so a tag shrunk for a long price
    // regains its size when a shorter one follows. A tag 54 wide with gaps of 2 and 2 leaves room
    // for 48.
    label->setFont(fittedFont(crossHairFont(), room, [&text](const QFont &font) {
        return QFontMetricsF(font).horizontalAdvance(*text);
    }));
    label->setText(*text);
}

// ---- The cross-hair parts -------------------------------------------------------------

void QZKlineChart::makeCrossHairViews()
{
    QZSkinThemeManager *skin = QZSkinThemeManager::shareSkinManager();
    // Parts are made just where they are missing, so this can be called repeatedly without
    // disturbing those already placed.
    for (std::unique_ptr<kLine> *line : {&m_moveVLine, &m_moveHLine}) {
        if (*line)
            continue;
        *line = std::make_unique<kLine>();
        (*line)->setDrawingType(kLine::DrawingLine);
        (*line)->setLineWidth(1.0);
        (*line)->setIsDash(true);
        (*line)->setColor(skin->colorForName(qz::kTheme_l_cross));
    }
    // The date label is no widget: this flag, its text and its frame are all there is, and
    // paintCrossHair draws it. "--" stands until a bar is hit.
    if (!m_haveDateLabel) {
        m_haveDateLabel = true;
        m_dateLabelText = QStringLiteral("--");
    }
    if (!m_valueTag) {
        m_valueTag = new QZKLineTimeTipsLabel(viewport());
        // The pointer over the tag or the box still moves over the chart, and
        // neither stands under it when the chart drops them on leaving.
        m_valueTag->setAttribute(Qt::WA_TransparentForMouseEvents);
        m_valueTag->setLeftGap(2.0);
        QZLabel *label = m_valueTag->lblText();
        label->setCell(std::make_unique<QZVerticalTxtCell>());
        const QColor background = skin->colorForName(qz::kTheme_kline_cross_bg);
        label->setBackgroundColor(background);
        m_valueTag->setBackgroundColor(background);
        label->setFont(crossHairFont());
        label->setTextColor(skin->colorForName(qz::kTheme_t_kline_date));
        label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        // Hidden explicitly, so it does not appear along with its parent; _updateTipsHidden
        // decides when it shows.
        m_valueTag->hide();
    }
    if (!m_tipsView) {
        m_tipsView = new QZKLineTipsView(viewport());
        m_tipsView->setAttribute(Qt::WA_TransparentForMouseEvents);
        m_tipsView->hide();
    }
}

void QZKlineChart::dropCrossHairViews()
{
    m_moveVLine.reset();
    m_moveHLine.reset();
    m_haveDateLabel = false;
    // Deleted at once and set to null, because the other methods take a null pointer to mean that
    // the part does not exist.
    delete m_valueTag;
    m_valueTag = nullptr;
    delete m_tipsView;
    m_tipsView = nullptr;
    // With this set, paintCrossHair draws nothing and the next updateCrossHairArea finds an empty
    // new area, so it repaints just the old one.
    m_crossHairHidden = true;
    setPaneBackgrounds();
}

void QZKlineChart::updateTipsLine(bool show)
{
    if (!show) {
        m_showLines = false;
        dropCrossHairViews();
    } else {
        m_showLines = true;
        _mouseMoveHandle();
    }
    // Runs for both cases. After switching off, it makes the parts anew, but m_showLines is false
    // and _updateTipsHidden keeps them hidden.
    _updateLongPressTipsState();
}

// A move repaints only what the lines and the date label cover, before and
// after; the box and the tag are widgets of their own.
void QZKlineChart::updateCrossHairArea()
{
    QRegion area;
    if (!m_crossHairHidden) {
        const double height = m_model.documentHeight();
        const double offsetX = m_model.contentOffset().x();
        // Must map as paintCrossHair does, or the repainted strips would miss the lines and leave
        // traces behind.
        const auto toView = [&](const QRectF &rect) {
            return QZFlipGeometry::toQt(rect, height, false).translated(-offsetX, 0).toAlignedRect();
        };
        if (m_moveVLine && !m_moveVLine->linePoints().isEmpty()) {
            const QRectF frame = m_moveVLine->frame();
            // A line's points are relative to its own frame, hence the sum. The strip is wider
            // than the stroke: a line at 100 repaints 98 to 102.
            const double x = frame.x() + m_moveVLine->linePoints().first().x();
            area += toView(QRectF(x - 2, frame.y(), 4, frame.height()));
        }
        if (m_moveHLine && !m_moveHLine->linePoints().isEmpty()) {
            const QRectF frame = m_moveHLine->frame();
            const double y = frame.y() + m_moveHLine->linePoints().first().y();
            area += toView(QRectF(frame.x(), y - 2, frame.width(), 4));
        }
        if (m_haveDateLabel)
            area += toView(m_dateLabelFrame.adjusted(-1, -1, 1, 1));
        // The box and the tag are see-through: what lies under them repaints
        // with them.
        if (m_tipsView)
            area += m_tipsView->geometry();
        if (m_valueTag)
            area += m_valueTag->geometry();
    }
    const QRegion dirty = area + m_crossHairArea;
    // Collected until the next paint, since Qt may merge several updates into one paint event.
    // paintDocumentCached uses it to tell a mere cross-hair move from a change of the document.
    m_crossHairDirty += dirty;
    viewport()->update(dirty);
    m_crossHairArea = area;
}

void QZKlineChart::paintDocumentCached(QPainter &painter, const QRegion &region)
{
    const qreal ratio = viewport()->devicePixelRatioF();
    const QSize pixels = viewport()->size() * ratio;
    // Children that repaint themselves (the box, the tag, the sub-panes'
    // legends) have the document under them painted again, unchanged; a
    // change of the document itself repaints the whole viewport.
    QRegion unchanged = m_crossHairDirty;
    for (QObject *object : viewport()->children()) {
        auto *child = qobject_cast<QWidget *>(object);
        if (child && child->isVisible())
            unchanged += child->geometry();
    }
    // The picture is reused when it exists, has the right pixel size, and nothing outside the
    // cross-hair and the visible children needs painting. A document change that updates less than
    // the whole viewport could therefore bring back the old picture.
    const bool reuse = !m_documentPicture.isNull() && m_documentPicture.size() == pixels &&
                       region.subtracted(unchanged).isEmpty();
    m_crossHairDirty = QRegion();
    if (!reuse && m_crossHairHidden) {
        // No cross-hair moves to put the document back for: straight in,
        // without the copy (a redraw after every push lands here).
        m_documentPicture = QImage();
        // The flag is true just while paintDocument runs, on this path and the one below; a new
        // early return must not leave it set.
        m_paintingUnderPanes = true;
        paintDocument(painter);
        m_paintingUnderPanes = false;
        return;
    }
    if (!reuse) {
        // Opaque, in the format the window's store uses, so that putting it
        // back is a plain copy.
        if (m_documentPicture.size() != pixels)
            m_documentPicture = QImage(pixels, QImage::Format_RGB32);
        // Lets paintDocument use the viewport's own coordinates: at ratio 2, an 800 x 400 viewport
        // fills 1600 x 800 pixels. The image is not cleared first, so paintDocument has to cover
        // all of it.
        m_documentPicture.setDevicePixelRatio(ratio);
        QPainter picture(&m_documentPicture);
        m_paintingUnderPanes = true;
        paintDocument(picture);
        m_paintingUnderPanes = false;
    }
    painter.save();
    // Copies the pixels over what is there instead of blending with it.
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    for (const QRect &rect : region) {
        // Under a clip of one rectangle the copy is a plain blit; under the
        // whole region's clip it goes span by span, handed out to the pool.
        painter.setClipRect(rect);
        // The target is in viewport units, the source in picture pixels: at ratio 2, the rectangle
        // at (10, 20) sized 30 x 40 reads from (20, 40) sized 60 x 80.
        painter.drawImage(rect, m_documentPicture, QRectF(QPointF(rect.topLeft()) * ratio, QSizeF(rect.size()) * ratio));
    }
    painter.restore();
}

void QZKlineChart::paintCrossHair(QPainter &painter)
{
    if (m_crossHairHidden)
        return;
    const double height = m_model.documentHeight();
    const double offsetX = m_model.contentOffset().x();
    const auto toView = [&](const QRectF &rect) {
        return QZFlipGeometry::toQt(rect, height, false).translated(-offsetX, 0);
    };
    for (const kLine *line : {m_moveVLine.get(), m_moveHLine.get()}) {
        if (!line)
            continue;
        const QRectF rect = toView(line->frame());
        painter.save();
        painter.setClipRect(rect);
        line->paint(painter, rect);
        painter.restore();
    }
    if (m_haveDateLabel) {
        QZSkinThemeManager *skin = QZSkinThemeManager::shareSkinManager();
        const QRectF rect = toView(m_dateLabelFrame);
        painter.fillRect(rect, skin->colorForName(qz::kTheme_kline_cross_bg));
        painter.save();
        painter.setFont(crossHairFont());
        painter.setPen(skin->colorForName(qz::kTheme_t_kline_date));
        painter.drawText(rect, Qt::AlignCenter, m_dateLabelText);
        painter.restore();
    }
}

// ---- Keys ---------------------------------------------------------------------------

void QZKlineChart::leftKeyDown()
{
    if (!m_showLines)
        return;
    const qz::QZKlineCrossHair::KeyStep step = m_crossHair.leftKeyStep(m_model.mousePInDocumentView().x());
    if (!step.moves)
        return;
    // Scroll first, then read the point: a change of offset recomputes the pointer in the document
    // and the visible bars, so an x set earlier would be lost.
    if (step.scrollTo)
        m_model.setContentOffset(QPointF(*step.scrollTo, 0));
    QPointF point = m_model.mousePInDocumentView();
    point.setX(step.x);
    // Just the document point moves; the chart point stays at the real pointer, and the next mouse
    // move takes the cross-hair back there.
    m_model.setMousePInDocumentView(point);
    if (m_model.isMouseEnter())
        _isKPointWithPoint(point);
}

void QZKlineChart::rightKeyDown()
{
    if (!m_showLines)
        return;
    const qz::QZKlineCrossHair::KeyStep step = m_crossHair.rightKeyStep(m_model.mousePInDocumentView().x());
    // The scroll happens even when the cross-hair then stays.
    if (step.scrollTo)
        m_model.setContentOffset(QPointF(*step.scrollTo, 0));
    if (!step.moves)
        return;
    // Read after the scroll, as in leftKeyDown; the y is kept, so the horizontal line stays at its
    // height.
    QPointF point = m_model.mousePInDocumentView();
    point.setX(step.x);
    m_model.setMousePInDocumentView(point);
    if (m_model.isMouseEnter())
        _isKPointWithPoint(point);
}

// ---- Buttons ------------------------------------------------------------------------

void QZKlineChart::mouseUpInChart(QMouseEvent *event)
{
    const QPointF view = event->position();
    const QRectF price = m_model.priceFrame();
    const QPointF document(view.x() + m_model.contentOffset().x(),
                           m_model.viewSize().height() - view.y() + m_model.contentOffset().y());
    // Relative to the price pane's lower left corner, the system pointArray uses. In a view 400
    // high, a click at y 100 with the pane starting at 120 gives 180.
    const QPointF mainBox = document - price.topLeft();
    // The index dates from the last hover, and a redraw since then may have left fewer points, so
    // it is checked again before use.
    if (m_visibleTipsIdx != kNotFound && m_visibleTipsIdx < m_model.pointArray().size()) {
        const bool consumed =
            m_pressClickCount == 1 ? _isClickedInfoMines(mainBox) : _isDoubleClickedRecords(mainBox);
        if (consumed)
            return;
    }
    // Not on a bar: the owner's own handling (a double click there toggles
    // the cross-hair) gets the click.
    event->ignore();
    QWidget *owner = parentWidget();
    if (m_pressClickCount == 2 && owner) {
        const QPointF local = owner->mapFromGlobal(event->globalPosition());
        // On a release, buttons() no longer holds the button just let go, so it is added back to
        // make the event look like a press. sendEvent delivers at once, so the event can live on
        // the stack.
        QMouseEvent doubleClick(QEvent::MouseButtonDblClick, local, event->globalPosition(), event->button(),
                                event->buttons() | event->button(), event->modifiers());
        QCoreApplication::sendEvent(owner, &doubleClick);
    }
}

bool QZKlineChart::_isDoubleClickedRecords(QPointF mainBoxPoint)
{
    // Relies on the caller having checked m_visibleTipsIdx against pointArray.
    const qz::QZKlinePoint &entry = m_model.pointArray()[m_visibleTipsIdx];
    const double width = m_model.kLineWidth();
    // The clickable area runs from low to high, one slot wide: a low of 50, a high of 80 and width
    // 5 at x 100 give 97.5 to 102.5 by 50 to 80. With high equal to low it contains no point, and
    // the click goes on to the owner.
    const QRectF bar(entry.low.x() - width / 2, entry.low.y(), width, entry.high.y() - entry.low.y());
    QZKlineChartProtocol *owner = scrollViewDelegate();
    if (!bar.contains(mainBoxPoint) || !owner || !m_model.tipsRecord())
        return false;
    owner->klineChartDidDoubleClickAtRecord(*m_model.tipsRecord());
    return true;
}
