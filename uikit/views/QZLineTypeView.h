#pragma once

#include "uikit/views/QZBaseView.h"

#include <QList>

// A small line sample: one horizontal line across the view at half its
// height, solid or dashed, in the drawing tools' widths and line types.
class QZLineTypeView : public QZBaseView
{
    Q_OBJECT

public:
    explicit QZLineTypeView(QWidget *parent = nullptr);

    // Kept for the owner; the drawing does not use it.
    bool isDash() const { return m_isDash; }
    void setIsDash(bool dash) { m_isDash = dash; }
    // Invalid draws light grey.
    QColor lineColor() const { return m_lineColor; }
    void setLineColor(const QColor &color);
    double lineWidth() const { return m_lineWidth; }
    void setLineWidth(double width);
    // 0 solid, 1 dashed, 2 dotted, 3 dash-dot.
    int lineIdx() const { return m_lineIdx; }
    void setLineIdx(int index);

    // The on/off lengths of a line type in points for a width; empty for a
    // solid line. A width of 0 measures as 1.
    static QList<double> dashLengths(int lineIdx, double lineWidth);
    // The pen the view strokes with.
    QPen linePen() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    bool m_isDash = false;
    QColor m_lineColor;
    double m_lineWidth = 2;
    int m_lineIdx = 1;
};
