#pragma once

#include "charts/timeshare/QZPaintedText.h"

#include <QColor>
#include <QHash>
#include <QRectF>
#include <QtGlobal>

#include <optional>

namespace qz {

// The value tags beside the grid of a time-share chart: price and percent
// columns for the main security (and for a single superimposed one), volume
// rows with their unit. Tags are kept in two tables under one key per row and
// reused from one pass to the next; only a reset makes them anew.
class QZTimeChartTags
{
public:
    static constexpr qint64 kSuperimposeKeyBase = 1684628842;
    static constexpr qint64 kVolumeKeyBase = 118;
    static constexpr qint64 kUnitKey = 1970170228; // "unit"
    static constexpr double kTagHeight = 15.0;
    static constexpr double kTagFontSize = 10.0;

    struct Colors
    {
        QColor textColor;
        QColor increaseColor;
        QColor decreaseColor;
        QColor sameColor;
        // From the current skin (text, rise, fall, unchanged keys).
        static Colors fromSkin();
    };

    // One superimposed security's scale.
    struct Superimposed
    {
        double maxValue = 0;
        double minValue = 0;
        double yClose = 0;
    };

    // Everything one pass reads, in the chart's y-up measure.
    struct Input
    {
        double viewWidth = 0;
        double leftMargin = 54.0;
        double rightMargin = 54.0;
        QRectF priceFrame;
        QRectF volumeFrame;
        double maxValue = 0;
        double minValue = 0;
        double yCloseValue = 0;
        bool isFullCoordinate = false;
        double pricePad = 0;
        qint64 pricePadCount = 0;
        double volPad = 0;
        qint64 maxVolume = 0;
        bool needVol = true;
        qint64 marketType = 0;
        bool isIndexPage = false;
        Colors colors;
        bool drawSuperimposeTags = false;
        QList<Superimposed> superimposed; // tags only when exactly one
        bool timeReverse = false;
        // Minutes to draw. Without them and without a previous close the
        // scale stands on nothing: the price columns and the volume unit are
        // left out, so an empty chart shows no made-up figures.
        bool hasMinutes = true;
        // The five-day chart puts a tag on whole points below its line
        // (trunc(y - 7.5)) and counts volume rows from the area's whole bottom.
        bool wholeTagY = false;
    };

    using Table = QHash<qint64, QZPaintedText>;

    // The price, superimposed and volume parts of the tag pass, in order; the
    // caller then runs the time labels. Clears the reset flag.
    void drawTag(const Input &in);
    // One pair of price columns: index 0 the main security, 1 the superimposed one.
    void drawSuperimposeTagWithIndex(const Input &in, int index, double maxValue,
                                     double minValue, double yClose);
    void drawVolumeTags(const Input &in);

    // The change in percent against a close; none against a close of 0 (or
    // a value that is not a number), where any percentage would be made up.
    static std::optional<double> percentAgainst(double value, double close);
    static QString percentText(double percent);
    // The percent text of a change, "--" without one.
    static QString percentText(std::optional<double> percent);
    // The unit suffix after "万"/"亿": 元 Hong Kong index, 股 other Hong Kong,
    // 手 A-shares, 股 US and others.
    static QString volumeUnitSuffix(qint64 marketType, bool isIndexPage);

    // Set at creation, by another security, by the superimposing setters and
    // by a changed reverse or grey-market flag; the pass clears it.
    bool shouldResestPriceTags() const { return m_shouldResestPriceTags; }
    void setShouldResestPriceTags(bool reset) { m_shouldResestPriceTags = reset; }

    const Table &leftTagsDict() const { return m_leftTagsDict; }
    const Table &rightTagsDict() const { return m_rightTagsDict; }

private:
    QZPaintedText makeTag(const QRectF &frame, Qt::Alignment alignment, const Colors &colors) const;
    // The stored pair under key, made when missing or on a reset.
    void supplyPair(qint64 key, const QRectF &leftFrame, Qt::Alignment leftAlign,
                    const QRectF &rightFrame, Qt::Alignment rightAlign, const Colors &colors,
                    QZPaintedText **left, QZPaintedText **right);

    Table m_leftTagsDict;
    Table m_rightTagsDict;
    bool m_shouldResestPriceTags = true;
};

} // namespace qz
