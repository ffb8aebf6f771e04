// The K-line chart's info-mine icons: building them on each redraw, painting
// them, and telling the owner when the pointer rests on one or a bulletin
// icon is clicked.

#include "charts/kline/QZKlineChart.h"
#include "charts/kline/QZKlineChartProtocol.h"

#include "common/QZSkinThemeManager.h"
#include "uikit/QZFlipGeometry.h"

#include <QPainter>

namespace {

// Indices come out in ascending order, so two lists taken before and after a hover test are equal
// exactly when the same icons are lit.
QList<qsizetype> klineInfoMinesLit(const qz::QZKlineInfoMines &mines)
{
    QList<qsizetype> lit;
    const auto &views = mines.infoMineViews();
    for (size_t i = 0; i < views.size(); ++i)
        if (views[i].hoverIn())
            lit.append(qsizetype(i));
    return lit;
}

} // namespace

void QZKlineChart::_drawInformationMines()
{
    // Without the feature the icons of earlier stay as they are.
    if (!m_model.supportInfoMines())
        return;
    QList<qz::QZKlineInfoMines::Bar> bars;
    const qsizetype visible = m_model.visibleCount();
    for (const qz::QZKlinePoint &entry : m_model.pointArray()) {
        // visibleRecord reads by index without a check, so a point past the visible count has to
        // be skipped.
        if (entry.index >= visible)
            continue;
        const KLineChartRecordEntity &record = m_model.visibleRecord(entry.index);
        bars.append({entry.index, entry.high.x(), !record.bulletinArr.isEmpty(), !record.finReportArr.isEmpty(),
                     !record.dividendtArr.isEmpty()});
    }
    // Bars carry x within the price pane, which is why the pane's height, not the document's, goes
    // along. The cached picture is dropped afterwards since it shows the former icons.
    m_infoMines.rebuild(bars, m_model.priceFrame().height());
    m_documentPicture = QImage();
}

void QZKlineChart::infoMinesLookChanged(const QList<qsizetype> &litBefore)
{
    if (klineInfoMinesLit(m_infoMines) == litBefore)
        return;
    // The icons are part of the document picture.
    m_documentPicture = QImage();
    viewport()->update();
}

void QZKlineChart::infoMinesHover(qsizetype entry, QPointF documentPoint)
{
    // Taken before hoverTest, which changes the hover state; infoMinesLookChanged compares it with
    // the state after and repaints only on a difference. The entry must be a valid index into
    // pointArray, since it is read unchecked.
    const QList<qsizetype> lit = klineInfoMinesLit(m_infoMines);
    const qz::QZKlinePoint &bar = m_model.pointArray()[entry];
    const QRectF pane = m_model.priceFrame();
    const auto into = m_infoMines.hoverTest(documentPoint - pane.topLeft(), bar.index, bar.close.x(), pane.height());
    infoMinesLookChanged(lit);
    QZKlineChartProtocol *owner = scrollViewDelegate();
    if (!into || !owner)
        return;
    // Main box to the viewport (y down), then to the screen.
    const QPointF document = into->anchor + pane.topLeft();
    // With a view 400 high and no vertical scroll, document y 100 is viewport y 300; the
    // horizontal scroll is taken off x.
    const QPointF view(document.x() - m_model.contentOffset().x(),
                       m_model.viewSize().height() - document.y() + m_model.contentOffset().y());
    const QPointF screen = viewport()->mapToGlobal(view);
    owner->klineChartDidHoverIntoInfoMines(m_model.visibleRecord(bar.index), into->type, screen);
}

void QZKlineChart::infoMinesSweep()
{
    const QList<qsizetype> lit = klineInfoMinesLit(m_infoMines);
    // The look is settled before the owner hears of it, and the owner is called only when the
    // sweep did release an icon.
    const bool released = m_infoMines.sweep();
    infoMinesLookChanged(lit);
    if (released)
        if (QZKlineChartProtocol *owner = scrollViewDelegate())
            owner->klineChartDidHoverOutInfoMines();
}

bool QZKlineChart::_isClickedInfoMines(QPointF mainBoxPoint)
{
    const qz::QZKlinePoint &bar = m_model.pointArray()[m_visibleTipsIdx];
    const auto type =
        m_infoMines.clickTest(mainBoxPoint, m_visibleTipsIdx, bar.high.x(), m_model.priceFrame().height());
    QZKlineChartProtocol *owner = scrollViewDelegate();
    // A hit without an owner to tell counts as no click, so the caller gets false.
    if (!type || !owner || m_visibleTipsIdx >= m_model.visibleCount())
        return false;
    owner->klineChartClickInfoMines(m_model.visibleRecord(m_visibleTipsIdx), *type);
    return true;
}

void QZKlineChart::paintInfoMines(QPainter &painter)
{
    const auto &views = m_infoMines.infoMineViews();
    if (views.empty())
        return;
    QZSkinThemeManager *skin = QZSkinThemeManager::shareSkinManager();
    const QRectF pane = m_model.priceFrame();
    const double height = m_model.documentHeight();
    const double offsetX = m_model.contentOffset().x();
    painter.save();
    painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
    for (const QZKInfoMinesImgView &view : views) {
        // Icon frames are relative to the price pane: they move to the document by the pane's
        // corner, are flipped to y down, and then shift left by the scroll.
        const QRectF rect = QZFlipGeometry::toQt(view.frame().translated(pane.topLeft()), height, false)
                                .translated(-offsetX, 0);
        const QPixmap image = skin->imageForName(view.imageName());
        // An icon whose picture is missing is left out and the rest still paint.
        if (!image.isNull())
            painter.drawPixmap(rect, image, QRectF(image.rect()));
    }
    painter.restore();
}
