#pragma once

#include "charts/data/KLineChartEntity.h"

#include <QList>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QString>

#include <optional>

namespace qz {

// The capital-flow chart without its widget: from the view's size and the
// day's minutes (price and net capital flow per minute) it works out the plot,
// the two ranges, one point pair per minute, the two line paths, the tags down
// both edges and the three time labels. Everything is in the view's own
// measure, y up from its bottom edge; the view maps it once when painting.
class QZTodayCapitalChartModel
{
public:
    static constexpr double kMargin = 10;
    static constexpr double kBottom = 24; // under the plot: the time labels
    static constexpr double kBand = 18;   // kept free above and below the data
    static constexpr double kTagWidth = 66;
    static constexpr double kTagHeight = 15;

    enum class TagColor { Stop, Increase, Decrease };

    struct Tag
    {
        qint64 row = 0; // 0 the middle, k above, -k below
        QRectF frame;
        QString text;
        TagColor color = TagColor::Stop;
    };

    struct TimeLabel
    {
        QRectF frame;
        QString text;
        Qt::Alignment alignment = Qt::AlignCenter;
    };

    struct Point
    {
        QPointF price;
        std::optional<QPointF> capital;
        QString date;
    };

    // Copies the entity's market and stock type and sets its count to its
    // minutes; recomputes.
    void drawTimeChart(const KLineChartEntity &entity);
    void setViewSize(const QSizeF &size);
    // Geometry, ranges and points again.
    void reloadData();

    const std::optional<KLineChartEntity> &chartEntity() const { return m_chartEntity; }
    qint64 marketType() const { return m_marketType; }
    qint64 stockType() const { return m_stockType; }
    QSizeF viewSize() const { return m_viewSize; }
    double xWidth() const { return m_xWidth; }
    QRectF priceFrame() const { return m_priceFrame; }
    qint64 maxCount() const { return m_maxCount; }
    double volBarWidth() const { return m_volBarWidth; }
    double maxPrice() const { return m_maxPrice; }
    double minPrice() const { return m_minPrice; }
    double yPrice() const { return m_yPrice; }
    double maxCapital() const { return m_maxCapital; }
    double minCapital() const { return m_minCapital; }
    // In the plot's own measure (origin at its lower left).
    const QList<Point> &pointArray() const { return m_pointArray; }

    // The lines' vertices in the view's measure: the price over every minute,
    // the capital over the minutes that have one; the day's last slot sits
    // one step further right so a whole day reaches the plot's right edge.
    QList<QPointF> pricePath() const;
    QList<QPointF> capitalPath() const;
    // Where the plot's middle line runs and the midday line, in the view's
    // measure; no midday line for the US.
    double middleY() const { return m_priceFrame.y() + m_priceFrame.height() / 2; }
    std::optional<double> middayX() const;
    QList<Tag> tags() const;
    QList<TimeLabel> timeLabels() const;

private:
    QPointF viewPoint(QPointF plotPoint, qsizetype index) const;

    std::optional<KLineChartEntity> m_chartEntity;
    qint64 m_marketType = 0;
    qint64 m_stockType = 0;
    QSizeF m_viewSize;
    double m_xWidth = 0;
    QRectF m_priceFrame;
    qint64 m_maxCount = 391;
    double m_volBarWidth = 0;
    double m_maxPrice = 0;
    double m_minPrice = 0;
    double m_yPrice = 0;
    double m_maxCapital = 0;
    double m_minCapital = 0;
    QList<Point> m_pointArray;
};

} // namespace qz
