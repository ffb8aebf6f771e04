#pragma once

#include <QList>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QStringList>
#include <QWidget>

// Where the distribution chart puts everything, from its size, the number
// of titles, the values and the mark bands: a plain model, painted by
// QZHotMarketBarChart. Coordinates grow downward from the top left.
struct QZHotMarketBarChartGeometry
{
    static constexpr double kBarMargin = 20;
    static constexpr double kPlotX = 31;
    static constexpr double kTitleStrip = 20;

    struct Bar
    {
        double centerX;
        double top;
        QRectF valueFrame;
    };

    QRectF plot;                 // x 31, y 0, width − 31, height − 20
    QList<double> markLines;     // y of the inner mark lines
    QList<QRectF> titleFrames;   // rounded
    QList<QRectF> markFrames;    // bottom (i = 0) to top
    QStringList markTexts;
    double barWidth = 0;
    QList<Bar> bars;
    qint64 maxValue = 1;

    static QZHotMarketBarChartGeometry compute(const QSizeF &size, qsizetype titleCount, const QStringList &values,
                                               int markLabelCount, qint64 realMaxValue);
    // The integer value of a value text (its whole part; 0 when no number).
    static qint64 integerValue(const QString &text);
};

// The bar chart of the rise/fall distribution: one bar per value on a
// framed plot with mark lines, each value written above its bar and a
// title under its slot, a scale down the left side. Painted; colours are
// skin keys read at paint time.
class QZHotMarketBarChart : public QWidget
{
    Q_OBJECT

public:
    QZHotMarketBarChart(const QRectF &frame, qint64 stockType, int markLabelCount, QWidget *parent = nullptr);

    void setTitleArray(const QStringList &titles) { m_titles = titles; }
    // Stores the values; a non-empty array with a largest value other than
    // 0 sets the scale's top.
    void setValueArray(const QStringList &values);
    // One skin key per bar.
    void setSingleColorArray(const QList<const char *> &colorKeys) { m_colorKeys = colorKeys; }
    void setShouldResetLabels(bool reset) { m_shouldResetLabels = reset; }
    bool shouldResetLabels() const { return m_shouldResetLabels; }
    // Redraws when there are values.
    void reloadData();

    const QStringList &valueArray() const { return m_values; }
    qint64 realMaxValue() const { return m_realMaxValue; }
    int markLabelCount() const { return m_markLabelCount; }
    // The geometry of the last drawing; empty titles before the first.
    const QZHotMarketBarChartGeometry &drawn() const { return m_drawn; }
    bool hasDrawn() const { return !m_drawnValues.isEmpty(); }
    // One drawing pass onto a painter, as paintEvent does.
    void paintChart(QPainter &painter);

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    QStringList m_titles;
    QStringList m_shownTitles;
    QStringList m_values;
    QStringList m_drawnValues;
    QList<const char *> m_colorKeys;
    int m_markLabelCount;
    qint64 m_realMaxValue = 0;
    bool m_shouldResetLabels = true;
    QSize m_currentViewSize;
    QZHotMarketBarChartGeometry m_drawn;
};
