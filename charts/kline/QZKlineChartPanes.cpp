// The indicator sub-panes of the K-line chart: kept in step with the data
// set's volCharts on every redraw, placed under the price pane, and their
// choices passed on to the owner.

#include "charts/kline/QZKlineChart.h"

#include "charts/data/KLineChartEntity.h"
#include "charts/kline/QZKlineChartProtocol.h"
#include "charts/kline/QZKlineTechIdxView.h"
#include "uikit/QZFlipGeometry.h"

#include <cmath>

namespace {

// A pane leaves at once but is deleted later: the close that led here may
// still be running inside its button.
void dropPane(QZKlineTechIdxView *view)
{
    view->releaseBars();
    view->setDelegate(nullptr);
    view->hide();
    view->deleteLater();
}

} // namespace

void QZKlineChart::_drawVolTechIdxView()
{
    // The chart answers the cross-hair for its panes.
    setCrossHairPanes(this);
    const KLineChartEntity &entity = m_model.kLineEntity();
    if (!entity.volCharts || entity.volCharts->isEmpty()) {
        for (QZKlineTechIdxView *view : std::as_const(m_volChartViews))
            dropPane(view);
        m_volChartViews.clear();
        m_volChartFrames.clear();
        return;
    }
    const QList<qint64> kinds = *entity.volCharts;
    while (m_volChartViews.size() > kinds.size())
        dropPane(m_volChartViews.takeLast());
    m_volChartFrames.resize(kinds.size());

    const QRectF visible = m_model.visibleRect();
    const double boxHeight = m_model.volumeBoxHeight();
    const double documentX = std::trunc(std::max(0.0, visible.x()));
    for (qsizetype i = 0; i < kinds.size(); ++i) {
        QZKlineTechIdxView *view = nullptr;
        if (i >= m_volChartViews.size()) {
            view = new QZKlineTechIdxView(viewport());
            view->setMarketType(entity.marketType);
            view->setStockType(entity.stockType);
            view->setDelegate(this);
            configTechIdxView(view, kinds.at(i));
            m_volChartViews.append(view);
        } else {
            view = m_volChartViews.at(i);
            view->setMarketType(entity.marketType);
            view->setStockType(entity.stockType);
            configTechIdxView(view, kinds.at(i));
        }
        // The flag goes first: the pane lays itself out when its size
        // changes, and that layout must already see it.
        view->setIsMarketKline(m_model.isMarketKline());
        // Document frame (y up), then into the viewport, which shows the
        // document from the scroll offset on. The first kind sits on top,
        // right under the price pane, as the member's stored list reads.
        const double fromBottom = double(kinds.size() - 1 - i);
        const QRectF frame(documentX, std::trunc(boxHeight * fromBottom + 20), m_model.viewSize().width(),
                           std::trunc(boxHeight));
        m_volChartFrames[i] = frame;
        view->setGeometry(QZFlipGeometry::toQt(frame, m_model.documentHeight(), false)
                              .translated(-m_model.contentOffset().x(), 0)
                              .toAlignedRect());
        if (m_model.hideConfigBtn())
            view->hideConfigButton();
        view->show();
    }
}

void QZKlineChart::configTechIdxView(QZKlineTechIdxView *view, qint64 type)
{
    view->setVolChartTypeForRedraw(type);
    view->setLeftMargin(m_model.leftMargin());
    view->setRightMargin(m_model.rightMargin());
    view->setKLineWidth(m_model.kLineWidth());
    view->setKLinePadding(m_model.kLinePadding());
    view->setKLineLvl(m_model.kLineLvl());
    view->setChartType(m_model.kLineEntity().entityType);
    // The panes see the whole data set and read its numbers once per change.
    const qsizetype count = m_model.visibleCount();
    const qsizetype first = count > 0 ? m_model.visibleBarFramesRange().location : 0;
    view->redrawChartWithData(
        &m_model.records(), first, count, m_model.recordsVersion(),
        [this](quint64 version) { return m_model.firstChangedSince(version); });
}

QList<qint64> QZKlineChart::volChartTypesForSelected(QZKlineTechIdxView *view)
{
    // Every kind but those the other panes show; the pane's own stays.
    const qint64 own = view->volChartType();
    const QList<qint64> shown = m_model.kLineEntity().volCharts.value_or(QList<qint64>{});
    QList<qint64> offered;
    for (qint64 kind : QZKlineTechIdxView::allVolIndexTypes())
        if (kind == own || !shown.contains(kind))
            offered.append(kind);
    return offered;
}

void QZKlineChart::klineTechIdxViewDidSelectVolType(QZKlineTechIdxView *view, qint64 type)
{
    const qint64 previous = view->volChartType();
    QList<qint64> kinds = m_model.kLineEntity().volCharts.value_or(QList<qint64>{});
    const qsizetype at = kinds.indexOf(previous);
    if (at >= 0)
        kinds[at] = type;
    m_model.kLineEntity().volCharts = kinds;
    if (QZKlineChartProtocol *owner = scrollViewDelegate())
        owner->klineChartSelectPreVolType(this, previous, type);
}

void QZKlineChart::klineTechIdxViewWillClose(QZKlineTechIdxView *view)
{
    const qint64 kind = view->volChartType();
    QList<qint64> kinds = m_model.kLineEntity().volCharts.value_or(QList<qint64>{});
    const qsizetype at = kinds.indexOf(kind);
    if (at >= 0)
        kinds.removeAt(at);
    m_model.kLineEntity().volCharts = kinds;
    if (QZKlineChartProtocol *owner = scrollViewDelegate())
        owner->klineChartWillCloseVol(this, kind);
}

void QZKlineChart::klineTechIdxViewDidClickConfig(QZKlineTechIdxView *view)
{
    if (QZKlineChartProtocol *owner = scrollViewDelegate())
        owner->klineChartDidClickConfigVol(this, view->volChartType());
}

// ---- The cross-hair over the panes ---------------------------------------------------

void QZKlineChart::hoverEntered()
{
    for (QZKlineTechIdxView *view : std::as_const(m_volChartViews))
        view->hoverEntered();
}

void QZKlineChart::hoverExited()
{
    for (QZKlineTechIdxView *view : std::as_const(m_volChartViews))
        view->hoverExited();
}

void QZKlineChart::hoverToRecord(const KLineChartRecordEntity &record)
{
    for (QZKlineTechIdxView *view : std::as_const(m_volChartViews))
        view->hoverToRecord(&record);
}

QList<QRectF> QZKlineChart::topBars() const
{
    QList<QRectF> bars;
    for (qsizetype i = 0; i < m_volChartViews.size() && i < m_volChartFrames.size(); ++i) {
        const QRectF &frame = m_volChartFrames.at(i);
        const double height = m_volChartViews.at(i)->topBar()->height();
        bars.append(QRectF(frame.x(), frame.y() + frame.height() - height, frame.width(), height));
    }
    return bars;
}

std::optional<QString> QZKlineChart::priceTipsWithPoint(qsizetype paneIndex, QPointF point) const
{
    if (paneIndex < 0 || paneIndex >= m_volChartViews.size() || paneIndex >= m_volChartFrames.size())
        return std::nullopt;
    const QRectF &frame = m_volChartFrames.at(paneIndex);
    // The frame is y up: its origin is the pane's lower left.
    return m_volChartViews.at(paneIndex)->priceTipsWithPoint(point - frame.topLeft());
}
