// The intraday chart's cross-hair: the pointer and the arrow keys, the parts
// that follow them and the host's calls. The numbers come from
// qz::QZTimeChartCrossHair; this file places, shows and paints them.

#include "charts/timeshare/QZKLineTimeTipsLabel.h"
#include "charts/timeshare/QZTimeChart.h"
#include "charts/timeshare/QZTimeChartTipsView.h"

#include "common/QZPreferenceManager.h"
#include "common/QZSkinThemeManager.h"
#include "common/QZThemeKeys.h"
#include "uikit/QZFlipGeometry.h"
#include "uikit/QZLabel.h"
#include "uikit/views/QZVerticalTxtCell.h"

#include <QCursor>
#include <QEnterEvent>
#include <QFont>
#include <QMouseEvent>
#include <QPainter>
#include <QPen>

#include <memory>

namespace {

QColor crossColor(const char *key)
{
    return QZSkinThemeManager::shareSkinManager()->colorForName(key);
}

QFont crossFont(const QWidget *widget)
{
    QFont font = widget->font();
    // Chart texts are measured in pixels.
    font.setPixelSize(10);
    return font;
}

// One of the two margin labels: the text clear of the chart side by 2 points.
QZKLineTimeTipsLabel *makeMarginLabel(QWidget *parent, bool left)
{
    auto *tag = new QZKLineTimeTipsLabel(parent);
    tag->setObjectName(left ? QStringLiteral("moveLineHorizonLLab") : QStringLiteral("moveLineHorizonRLab"));
    if (left)
        tag->setRightGap(2.0);
    else
        tag->setLeftGap(2.0);
    const QColor background = crossColor(qz::kTheme_kline_cross_bg);
    QZLabel *text = tag->lblText();
    text->setCell(std::make_unique<QZVerticalTxtCell>());
    text->setFont(crossFont(parent));
    tag->setBackgroundColor(background);
    text->setBackgroundColor(background);
    text->setTextColor(crossColor(qz::kTheme_t_kline_date));
    text->setAlignment((left ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
    tag->hide();
    tag->raise();
    return tag;
}

void place(QWidget *part, const QRectF &frame)
{
    if (part)
        QZFlipGeometry::setFrame(part, frame, false);
}

} // namespace

void QZTimeChart::initCrossHair()
{
    m_crossHair.setShowLines(
        QZPreferenceManager::getPreferenceValueByKey(QStringLiteral("QZShowCrossCurveLine")).toBool());
    // Moves arrive without a button held.
    setMouseTracking(true);
}

void QZTimeChart::updateTrackingAreas()
{
    m_crossHair.resetTracking();
}

void QZTimeChart::mouseMoveEvent(QMouseEvent *event)
{
    QZBaseView::mouseMoveEvent(event);
    if (m_crossHair.takeMove(event->position(), size()) && showLines())
        mouseMoveHandle();
}

void QZTimeChart::enterEvent(QEnterEvent *event)
{
    QZBaseView::enterEvent(event);
    m_crossHair.takeEnter(event->position(), height());
    if (showLines())
        mouseMoveHandle();
}

void QZTimeChart::leaveEvent(QEvent *event)
{
    QZBaseView::leaveEvent(event);
    m_crossHair.takeLeave(QPointF(mapFromGlobal(QCursor::pos())), height(), m_model.priceFrame(),
                          m_model.volumeFrame());
    if (showLines())
        mouseMoveHandle();
}

void QZTimeChart::updateTipsLine(bool show)
{
    m_crossHair.setShowLines(show);
    if (show) {
        initLongPressTips();
        mouseMoveHandle();
    } else {
        removeLongPressTips();
    }
}

void QZTimeChart::leftKeyDown()
{
    if (!showLines())
        return;
    m_crossHair.moveBy(-m_model.volBarWidth());
    updateLongPressTips();
}

void QZTimeChart::rightKeyDown()
{
    if (!showLines())
        return;
    m_crossHair.moveBy(m_model.volBarWidth());
    updateLongPressTips();
}

void QZTimeChart::mouseMoveHandle()
{
    const qz::QZTimeChartCrossHair::Handling step = m_crossHair.handle(m_model);
    if (step.begin) {
        if (m_delegate)
            m_delegate->timeChartBeginLongPressed(this);
        initLongPressTips();
    }
    if (step.update)
        updateLongPressTips();
    if (step.end) {
        removeLongPressTips();
        if (m_delegate)
            m_delegate->timeChartEndLongPressed(this);
    }
}

void QZTimeChart::initLongPressTips()
{
    if (!m_moveLineHorizonRLab)
        m_moveLineHorizonRLab = makeMarginLabel(this, false);
    if (!m_moveLineHorizonLLab)
        m_moveLineHorizonLLab = makeMarginLabel(this, true);
    if (!m_movelineDateLab) {
        m_movelineDateLab = new QZLabel(this);
        m_movelineDateLab->setObjectName(QStringLiteral("movelineDateLab"));
        m_movelineDateLab->setCell(std::make_unique<QZVerticalTxtCell>());
        m_movelineDateLab->setBackgroundColor(crossColor(qz::kTheme_kline_cross_bg));
        m_movelineDateLab->setFont(crossFont(this));
        m_movelineDateLab->setTextColor(crossColor(qz::kTheme_t_kline_date));
        m_movelineDateLab->setAlignment(Qt::AlignCenter);
        m_movelineDateLab->hide();
        m_movelineDateLab->raise();
    }
    if (!m_tipsView) {
        m_tipsView = new QZTimeChartTipsView(marketType(), stockType(), this);
        m_tipsView->setObjectName(QStringLiteral("tipsView"));
        m_tipsView->hide();
    }
    m_crossLinesMade = true;
    m_tipsView->setMarketType(marketType());
    m_tipsView->setStockType(stockType());

    m_crossLinesHidden = false;
    m_moveLineHorizonRLab->show();
    m_moveLineHorizonLLab->show();
    m_movelineDateLab->show();
    m_tipsView->show();
    updateLongPressTips();
}

void QZTimeChart::updateLongPressTips()
{
    m_crossGeneration = m_model.reloadGeneration();
    const qz::QZTimeChartCrossHair::Horizontal &h = m_crossHair.update(m_model);
    place(m_moveLineHorizonLLab, h.leftFrame);
    place(m_moveLineHorizonRLab, h.rightFrame);
    if (m_moveLineHorizonLLab)
        m_moveLineHorizonLLab->lblText()->setText(h.leftText);
    if (m_moveLineHorizonRLab)
        m_moveLineHorizonRLab->lblText()->setText(h.rightText);
    if (m_crossHair.selected())
        updateVLineTips();
    update();
}

void QZTimeChart::updateVLineTips()
{
    const qz::QZTimeChartCrossHair::Vertical &v = *m_crossHair.vertical();
    place(m_movelineDateLab, v.dateFrame);
    if (!v.hasRecord)
        return;
    const TimeChartRecordEntity &record = m_model.timeChartEntity()->recordsOf<TimeChartRecordEntity>()->at(v.index);
    if (m_movelineDateLab)
        m_movelineDateLab->setText(v.dateText);
    if (m_delegate)
        m_delegate->timeChart(this, record, m_model.timeChartEntity()->yClose());
    if (m_tipsView) {
        place(m_tipsView, v.tipsFrame);
        m_tipsView->updateData(record, m_model.yCloseValue());
    }
}

void QZTimeChart::updateHoverTipsState()
{
    const bool over = rect().contains(mapFromGlobal(QCursor::pos()));
    m_crossLinesHidden = !over;
    for (QWidget *part : {static_cast<QWidget *>(m_moveLineHorizonLLab), static_cast<QWidget *>(m_moveLineHorizonRLab),
                          static_cast<QWidget *>(m_movelineDateLab), static_cast<QWidget *>(m_tipsView)}) {
        if (part && part->isHidden() == over)
            part->setVisible(over);
    }
}

void QZTimeChart::removeLongPressTips()
{
    delete m_moveLineHorizonLLab;
    m_moveLineHorizonLLab = nullptr;
    delete m_moveLineHorizonRLab;
    m_moveLineHorizonRLab = nullptr;
    delete m_movelineDateLab;
    m_movelineDateLab = nullptr;
    delete m_tipsView;
    m_tipsView = nullptr;
    m_crossLinesMade = false;
    m_crossLinesHidden = true;
    m_crossHair.forgetParts();
    update();
}

void QZTimeChart::paintCrossHair(QPainter &painter)
{
    // Follow live data: place the parts again after a reload.
    if (m_crossHair.isMouseEnter() && m_crossGeneration != m_model.reloadGeneration())
        updateLongPressTips();
    updateHoverTipsState();
    if (!crossLinesShown())
        return;
    const double viewHeight = height();
    const double width = m_model.lineWidth() > 0 ? m_model.lineWidth() : 1.0;
    QPen pen(crossColor(qz::kTheme_l_cross), width);
    // Dashes are measured in pen widths.
    pen.setDashPattern({qz::QZTimeChartCrossHair::kDash / width, qz::QZTimeChartCrossHair::kDash / width});
    pen.setDashOffset(0);
    pen.setCapStyle(Qt::FlatCap);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(pen);
    if (const auto &h = m_crossHair.horizontal())
        painter.drawLine(QZFlipGeometry::toQt(h->line, viewHeight, false));
    if (const auto &v = m_crossHair.vertical()) {
        painter.drawLine(QZFlipGeometry::toQt(v->line, viewHeight, false));
        painter.setRenderHint(QPainter::Antialiasing, true);
        painter.setPen(Qt::NoPen);
        const double r = qz::QZTimeChartCrossHair::kDotSize / 2;
        painter.setBrush(m_priceLineColor ? *m_priceLineColor : crossColor(qz::kTheme_l_curline));
        painter.drawEllipse(QZFlipGeometry::toQt(v->priceDot, viewHeight, false), r, r);
        painter.setBrush(crossColor(qz::kTheme_l_kline_average_price));
        painter.drawEllipse(QZFlipGeometry::toQt(v->averageDot, viewHeight, false), r, r);
    }
    painter.restore();
}
