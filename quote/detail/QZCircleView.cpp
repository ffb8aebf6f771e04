/*
 * Shows the ring chart in a widget and passes clicks on it to a delegate. reloadData and
 * resizeEvent pull the shares and names from the data source into members, and paintEvent computes
 * the layout from those members at each paint, so a text set through a setter appears with the
 * next paint. m_drawn holds the latest layout and is what clicks are tested against. The layout
 * counts y upwards, so painting and clicks both have to convert.
 */
#include "quote/detail/QZCircleView.h"

#include "common/QZSkinThemeManager.h"
#include "common/QZThemeKeys.h"
#include "uikit/QZFlipGeometry.h"

#include <QMouseEvent>
#include <QPainter>

namespace {

QColor circleColour(const char *key)
{
    return QZSkinThemeManager::shareSkinManager()->colorForName(key);
}

} // namespace

QZCircleView::QZCircleView(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("circle"));
}

// Takes the share's index, not the slice's position, so a share keeps its colour when a zero share
// before it is left out. An index outside the keys gives an invalid QColor.
QColor QZCircleView::sliceColour(int index)
{
    static const char *const keys[qz::QZCircleLayout::kColourCount] = {
        qz::kTheme_FundInflow_Bg, qz::kTheme_FundOutOf_Bg, qz::kTheme_MainInflow_Bg, qz::kTheme_MainOutOf_Bg};
    return index >= 0 && index < qz::QZCircleLayout::kColourCount ? circleColour(keys[index]) : QColor();
}

void QZCircleView::readDataSource()
{
    // Without a source the lists stay as they are, and a source that answers no names leaves the
    // earlier names in place. The view does not own the source, which must outlive it or be unset.
    if (m_dataSource) {
        m_shares = m_dataSource->percentOfTheCircle();
        if (m_dataSource->answersTextStringOfCircle())
            m_names = m_dataSource->textStringOfCircle();
    }
    m_canDraw = qz::QZCircleLayout::validate(m_shares, m_names);
}

void QZCircleView::reloadData()
{
    readDataSource();
    // Comes after the read, which may have just overwritten m_shares. Four shares of 25.0 give
    // quarter slices, and any names that were read still label them.
    if (m_dataNil) {
        m_shares = QStringList(4, QStringLiteral("25.0"));
        m_canDraw = true;
    } else if (!m_canDraw) {
        return;
    }
    // repaint does nothing on a hidden widget, so the layout is computed here as well to keep
    // drawn() and the click test current.
    m_drawn = qz::QZCircleLayout::compute(m_shares, m_names, m_dataNil, m_fundFlowTxt, size());
    ++m_draws;
    repaint();
}

void QZCircleView::resizeEvent(QResizeEvent *)
{
    // A layout pass reads the source again; the placeholder stays while the
    // stock has no fund flow.
    readDataSource();
    // The read above may have put the source's shares back, so the placeholder is set again. Qt
    // paints after a resize, so no redraw is asked for.
    if (m_dataNil) {
        m_shares = QStringList(4, QStringLiteral("25.0"));
        m_canDraw = true;
    }
}

void QZCircleView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor background = circleColour(qz::kTheme_FundFlow_Bg);
    painter.fillRect(rect(), background);
    const double h = height();
    painter.fillRect(QRectF(20, h - 1, width() - 40, 1), circleColour(qz::kTheme_FundFlow_Line));

    m_drawn = qz::QZCircleLayout::compute(m_shares, m_names, m_dataNil, m_fundFlowTxt, size());
    // Everything is in the y-up measure; one transform maps it.
    painter.save();
    // Moves the origin to the bottom left and turns y over: a point at y 10 lands at h - 10.
    painter.translate(0, h);
    painter.scale(1, -1);
    for (const qz::QZCircleLayout::Slice &slice : m_drawn.slices) {
        const QColor colour = sliceColour(slice.index);
        painter.fillPath(slice.wedge, colour);
        if (slice.labelled) {
            painter.setPen(QPen(colour, 1));
            const QPointF centre(width() / 2.0, h / 2);
            // Starts at the centre, but inside the wedge it has the wedge's own colour and the
            // hole is painted over the rest, so the line is seen from the rim outwards.
            QPainterPath line(centre);
            line.lineTo(slice.elbow);
            line.lineTo(slice.lineEnd);
            painter.drawPath(line);
        }
    }
    // The brush is set after the loop because drawPath would fill the bent line with it. Without
    // NoPen the hole would be outlined in a slice's colour.
    painter.setPen(Qt::NoPen);
    painter.setBrush(background);
    painter.drawEllipse(QPointF(width() / 2.0, h / 2), qz::QZCircleLayout::kHoleRadius,
                        qz::QZCircleLayout::kHoleRadius);
    painter.restore();

    QFont font;
    font.setPixelSize(12);
    painter.setFont(font);
    const QColor explain = circleColour(qz::kTheme_t_explain);
    // Used after restore, with each frame converted by itself, because the flipped painter would
    // mirror the letters.
    const auto text = [&](const QRectF &frame, const QColor &colour, const QString &value, Qt::Alignment align) {
        painter.setPen(colour);
        painter.drawText(QZFlipGeometry::toQt(frame, h, false), align | Qt::AlignVCenter, value);
    };
    for (const qz::QZCircleLayout::Slice &slice : m_drawn.slices) {
        if (!slice.labelled)
            continue;
        text(slice.percentFrame, sliceColour(slice.index), slice.percentText, Qt::AlignLeft);
        text(slice.nameFrame, explain, slice.name, Qt::AlignLeft);
    }
    text(m_drawn.captionFrame, explain, QStringLiteral("净资金流入"), Qt::AlignHCenter);
    const char *figureKey = m_drawn.figureSign > 0   ? qz::kTheme_main_rise
                            : m_drawn.figureSign < 0 ? qz::kTheme_main_fall
                                                     : qz::kTheme_main_stop;
    text(m_drawn.figureFrame, circleColour(figureKey), m_drawn.figureText, Qt::AlignHCenter);
}

void QZCircleView::mouseReleaseEvent(QMouseEvent *event)
{
    QWidget::mouseReleaseEvent(event);
    if (!m_delegate)
        return;
    const QPointF local = event->position();
    // Into the layout's measure: a click at y 30 in a view 200 high is tested at 170.
    const QPointF point(local.x(), height() - local.y());
    // hits returns a list of its own, so a delegate that reloads the view during the call does not
    // disturb the loop.
    for (int index : m_drawn.hits(point))
        m_delegate->didSelectCircleViewAtIndex(index);
}
