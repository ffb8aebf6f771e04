/*
 * Paints the capital-flow chart from geometry held in m_model and passes new data and sizes on to
 * it. drawTimeChart and reloadData change the model first and then call update(), so the drawing
 * happens later, in paintEvent. The paint steps only read the model, whose coordinates run y up,
 * and turn them into Qt's y-down coordinates with the widget's height. Line and text colours come
 * from the skin at paint time unless a setter gave a valid one.
 */
#include "charts/timeshare/QZTodayCapitalChart.h"

#include "common/QZSkinThemeManager.h"
#include "common/QZThemeKeys.h"
#include "uikit/QZFlipGeometry.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QResizeEvent>

namespace {

QColor capitalSkinColor(const char *key)
{
    return QZSkinThemeManager::shareSkinManager()->colorForName(key);
}

// An invalid QColor stands for "not set", so passing QColor() to a setter brings the skin's colour
// back.
QColor capitalColorOr(const QColor &set, const char *key)
{
    return set.isValid() ? set : capitalSkinColor(key);
}

} // namespace

QZTodayCapitalChart::QZTodayCapitalChart(QWidget *parent) : QZBaseView(parent)
{
    setObjectName(QStringLiteral("capitalChart"));
    setUp();
}

QColor QZTodayCapitalChart::lineColor() const { return capitalColorOr(m_lineColor, qz::kTheme_l_kgrid_split); }
QColor QZTodayCapitalChart::textColor() const { return capitalColorOr(m_textColor, qz::kTheme_t_ksidebar_value); }
QColor QZTodayCapitalChart::priceLineColor() const { return capitalColorOr(m_priceLineColor, qz::kTheme_l_curline); }
QColor QZTodayCapitalChart::capitalLineColor() const
{
    return capitalColorOr(m_capitalLineColor, qz::kTheme_l_capitalLine);
}
QColor QZTodayCapitalChart::increaseColor() const { return capitalColorOr(m_increaseColor, qz::kTheme_main_rise); }
QColor QZTodayCapitalChart::decreaseColor() const { return capitalColorOr(m_decreaseColor, qz::kTheme_main_fall); }

void QZTodayCapitalChart::setUp()
{
    m_lineWidth = 1.0;
    setBackgroundColor(capitalSkinColor(qz::kTheme_kmain_bg));
    reloadData();
}

void QZTodayCapitalChart::drawTimeChart(const KLineChartEntity &entity)
{
    m_model.drawTimeChart(entity);
    update();
}

void QZTodayCapitalChart::reloadData()
{
    m_model.setViewSize(size());
    update();
}

// The model remembers the size it last computed for, so an equal size needs no work. size()
// already returns the new size here, which is why setUp can read it instead of taking it from the
// event.
void QZTodayCapitalChart::resizeEvent(QResizeEvent *event)
{
    QZBaseView::resizeEvent(event);
    if (QSizeF(event->size()) != m_model.viewSize())
        setUp();
}

void QZTodayCapitalChart::mousePressEvent(QMouseEvent *event)
{
    reloadData();
    event->accept();
}

void QZTodayCapitalChart::paintEvent(QPaintEvent *event)
{
    (void)event;
    QPainter painter(this);
    // Order matters: the fill covers everything, then grid, lines and tags go over what is already
    // there.
    painter.fillRect(rect(), capitalSkinColor(qz::kTheme_kmain_bg));
    paintGrid(painter);
    paintLines(painter);
    paintTags(painter);
}

void QZTodayCapitalChart::paintGrid(QPainter &painter)
{
    const double h = height();
    const QRectF plot = m_model.priceFrame();
    painter.setRenderHint(QPainter::Antialiasing, true);
    const double middle = m_model.middleY();
    painter.setPen(QPen(capitalSkinColor(qz::kTheme_l_kline_close), 1.0));
    painter.drawLine(QZFlipGeometry::toQt(QLineF(plot.left(), middle, plot.right(), middle), h, false));
    painter.setPen(QPen(lineColor(), 1.0));
    painter.setBrush(Qt::NoBrush);
    // Moving each edge in by half a unit keeps the one-unit pen, which is centred on the path,
    // inside the plot.
    painter.drawRect(QZFlipGeometry::toQt(plot.adjusted(0.5, 0.5, -0.5, -0.5), h, false));
    if (const std::optional<double> x = m_model.middayX()) {
        painter.setPen(QPen(capitalSkinColor(qz::kTheme_l_kmins_grid_v), 1.0));
        painter.drawLine(QZFlipGeometry::toQt(QLineF(*x, plot.bottom(), *x, plot.top()), h, false));
    }
}

void QZTodayCapitalChart::paintLines(QPainter &painter)
{
    const double h = height();
    auto stroke = [&](const QList<QPointF> &points, const QColor &color) {
        // first() needs at least one point; the list is empty before data arrives or when no
        // minute has a capital figure.
        if (points.isEmpty())
            return;
        QPainterPath path(QZFlipGeometry::toQt(points.first(), h, false));
        for (qsizetype i = 1; i < points.size(); ++i)
            path.lineTo(QZFlipGeometry::toQt(points[i], h, false));
        painter.setPen(QPen(color, m_lineWidth));
        painter.setBrush(Qt::NoBrush);
        painter.drawPath(path);
    };
    // The clip holds for the two lines only. Without the restore it would also cut off the time
    // labels, which lie below the plot.
    painter.save();
    painter.setClipRect(QZFlipGeometry::toQt(m_model.priceFrame(), h, false));
    stroke(m_model.pricePath(), priceLineColor());
    stroke(m_model.capitalPath(), capitalLineColor());
    painter.restore();
}

void QZTodayCapitalChart::paintTags(QPainter &painter)
{
    const double h = height();
    QFont small = font();
    small.setPixelSize(10);
    painter.setFont(small);
    for (const qz::QZTodayCapitalChartModel::Tag &tag : m_model.tags()) {
        using Color = qz::QZTodayCapitalChartModel::TagColor;
        const QColor color = tag.color == Color::Increase   ? increaseColor()
                             : tag.color == Color::Decrease ? decreaseColor()
                                                            : capitalSkinColor(qz::kTheme_main_stop);
        painter.setPen(color);
        // A tag does not say which edge it belongs to, so its x tells: in a view 400 wide the tags
        // start at 10 or 324, compared with 200.
        const bool left = tag.frame.x() < width() / 2.0;
        painter.drawText(QZFlipGeometry::toQt(tag.frame, h, false),
                         (left ? Qt::AlignLeft : Qt::AlignRight) | Qt::AlignVCenter, tag.text);
    }
    painter.setPen(textColor());
    for (const qz::QZTodayCapitalChartModel::TimeLabel &label : m_model.timeLabels())
        painter.drawText(QZFlipGeometry::toQt(label.frame, h, false), label.alignment, label.text);
}
