#pragma once

#include <QRectF>
#include <QString>

class QVariantAnimation;
class QWidget;

namespace qz {

class QZImageView;

// The pulsing dot on a time-share chart's latest minute: a 6 x 6 child view
// whose opacity runs from 0.1 to 1.0 over 1.5 s and back, without end. The
// chart's model decides where it stands and whether it pulses; this places
// and animates it. It lets the pointer through to the chart.
class QZChartPulseDot
{
public:
    // Makes the hidden dot on the chart, once.
    void create(QWidget *chart);
    QZImageView *view() const { return m_cycle; }

    // Starts the animation when none runs.
    void start();
    // Removes the animation and hides the dot at full opacity.
    void stop();
    bool isRunning() const;

    // The model's word: a dot that no longer pulses stops; a hidden one
    // hides; otherwise it shows the image at the frame (the chart's y-up
    // measure), in front.
    void apply(bool pulsing, bool hidden, const QString &imageName, const QRectF &frame);

private:
    QZImageView *m_cycle = nullptr;            // owned by the chart
    QVariantAnimation *m_cycleAnimation = nullptr; // owned by the chart
};

} // namespace qz
