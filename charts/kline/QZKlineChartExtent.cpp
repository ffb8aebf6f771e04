// The K-line chart's interval band: statistics, zoom and the band's placing.

#include "charts/kline/QZKlineChart.h"

#include "charts/kline/QZExtentMaskView.h"
#include "charts/kline/QZKlineChartProtocol.h"
#include "charts/kline/QZKlineExtent.h"
#include "uikit/QZFlipGeometry.h"

#include <QPointer>

namespace {

qz::QZKlineExtent::Bars chartExtentBars(const qz::QZKlineChartModel &model)
{
    return {model.barFrames(), model.kLineWidth(), model.kLinePadding(), model.visibleBarFramesRange()};
}

} // namespace

// Viewport y runs down while the document's runs up, so the vertical offset is taken off before
// the flip and the horizontal one is added: viewport x 30 at offset 500 becomes document x 530.
QRectF QZKlineChart::viewportToDocument(const QRectF &rect) const
{
    const QPointF offset = m_model.contentOffset();
    return QZFlipGeometry::toQt(rect.translated(offset.x(), -offset.y()), m_model.documentHeight(), false);
}

QZExtentMaskView *QZKlineChart::currentExtentMaskView() const
{
    return m_extentMaskView;
}

// Builds the band on first use and again after cleanExtentMaskState has cleared the pointer. It
// starts hidden with m_extentInView false; extentStatWithRect is what brings it into view.
QZExtentMaskView *QZKlineChart::extentMaskView()
{
    if (m_extentMaskView)
        return m_extentMaskView;
    auto *band = new QZExtentMaskView(viewport());
    band->hide();
    m_extentInView = false;
    // The callbacks are stored in the band, which is the viewport's child, so they hold the chart
    // weakly and do nothing once it is gone.
    QPointer<QZKlineChart> self = this;
    band->dragBlock = [self, band](const QRectF &rect) {
        if (!self)
            return;
        // Band measure (y up) over the viewport, to the document.
        const QRectF inViewport = QZFlipGeometry::toQt(rect, band->height(), false);
        self->m_extentDragRect = self->viewportToDocument(inViewport);
        self->_extentRangeWithRect(self->m_extentDragRect);
        self->_refreshDragExtent();
    };
    band->closeBlock = [self] {
        if (self)
            self->cleanExtentMaskState();
    };
    m_extentMaskView = band;
    return band;
}

void QZKlineChart::_extentRangeWithRect(const QRectF &documentRect)
{
    m_model.setExtentRange(
        qz::QZKlineExtent::extentRangeWithRect(chartExtentBars(m_model), documentRect.x(), documentRect.width()));
}

void QZKlineChart::extentStatWithRect(const QRectF &rect)
{
    // Kept in document measure, so that _placeExtentMask can put the band back over the same bars
    // after a scroll.
    m_extentDragRect = viewportToDocument(rect);
    QZExtentMaskView *band = extentMaskView();
    if (!m_extentInView) {
        // Set before the refresh below, because _placeExtentMask hides a band that is not in view.
        m_extentInView = true;
        band->setGeometry(viewport()->rect());
    }
    _extentRangeWithRect(m_extentDragRect);
    _refreshDragExtent();
}

void QZKlineChart::_refreshDragExtent()
{
    // The redraw places the band.
    m_model.reDrawNoCalculate();
    _placeExtentMask();
    const qz::QZKlineChartModel::Range range = m_model.extentRange();
    if (qz::QZKlineExtent::overlap(range, m_model.visibleBarFramesRange()).length == 0)
        return;
    if (QZKlineChartProtocol *owner = scrollViewDelegate())
        owner->klineChartDidChooseExctent(this, range.location, range.length);
}

void QZKlineChart::_placeExtentMask()
{
    QZExtentMaskView *band = m_extentMaskView;
    if (!band)
        return;
    if (!m_extentInView) {
        band->hide();
        return;
    }
    band->setGeometry(viewport()->rect());
    band->show();
    band->raise();
    const double offsetX = m_model.contentOffset().x();
    const QRectF edges = qz::QZKlineExtent::bandEdges(chartExtentBars(m_model), m_model.extentRange(),
                                                      m_extentDragRect.x(), m_extentDragRect.width());
    // Document x becomes viewport x by taking off the scroll. The frame starts 2 above and is 4
    // taller, so its top and bottom edges fall outside the band: at height 300 it runs from -2 to
    // 302.
    band->setMarginFrame(QRectF(edges.x() - offsetX, -2, edges.width(), band->height() + 4));
}

void QZKlineChart::cleanExtentMaskState()
{
    if (!m_extentMaskView)
        return;
    QZExtentMaskView *band = m_extentMaskView;
    // Cleared before the owner is told, so a call back into extentMaskView builds a new band.
    // Deletion is deferred because closeBlock, run by the band itself, leads here.
    m_extentMaskView = nullptr;
    m_extentInView = false;
    band->hide();
    band->deleteLater();
    if (QZKlineChartProtocol *owner = scrollViewDelegate())
        owner->klineChartDidCloseExctent(this);
}

void QZKlineChart::extentZoomWithRect(const QRectF &rect)
{
    // The range goes into the model first: zoomToExtentLevel makes reloadData end the view at that
    // range's last bar. An empty range leaves the zoom as it is.
    _extentRangeWithRect(viewportToDocument(rect));
    const qz::QZKlineChartModel::Range range = m_model.extentRange();
    if (range.length == 0)
        return;
    m_model.zoomToExtentLevel(qz::QZKlineExtent::zoomLevelForExtent(m_model.priceFrame().width(), range.length));
}
