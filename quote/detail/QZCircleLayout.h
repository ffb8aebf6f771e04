#pragma once

#include <QColor>
#include <QList>
#include <QPainterPath>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QStringList>

namespace qz {

// The fund flow donut in its own measure (bottom left, y up, angles
// counterclockwise from the positive x axis, the first slice from 0): which
// shares may be drawn, the slices, the explain lines and labels, and the
// figure in the hole. The view maps the numbers to Qt once when it paints.
struct QZCircleLayout
{
    static constexpr double kRadius = 70.0;
    static constexpr double kHoleRadius = 39.0;
    static constexpr int kColourCount = 4;

    struct Slice
    {
        int index = 0; // position in the share list, and so its colour
        double startRadians = 0;
        double endRadians = 0;
        QPainterPath wedge; // from the centre, for drawing and hit-testing
        bool labelled = false;
        qint64 middleDegrees = 0;
        QPointF elbow;
        QPointF lineEnd;
        QRectF percentFrame;
        QRectF nameFrame;
        QString percentText;
        QString name;
    };

    QList<Slice> slices;
    QRectF captionFrame;
    QRectF figureFrame;
    QString figureText;
    int figureSign = 0; // 1 rise, -1 fall, 0 unchanged

    // The shares may be drawn: no more than the colours, at least one, none
    // below 0, summing (as exact decimals, truncated) to 100, and names for
    // every share when there are names at all.
    static bool validate(const QStringList &shares, const QStringList &names);
    // The shares' sum as exact decimals, truncated to whole per cent.
    static qint64 truncatedDecimalSum(const QStringList &shares);
    // The draw of the shares in a view of the size.
    static QZCircleLayout compute(const QStringList &shares, const QStringList &names, bool dataNil,
                                  const QString &fundFlowTxt, const QSizeF &size);
    // Positions in the drawn slices of those that hold the point (each
    // wedge starts at the centre, so the hole counts).
    QList<int> hits(const QPointF &point) const;
};

} // namespace qz
