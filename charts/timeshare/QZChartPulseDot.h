#pragma once

#include <QRectF>
#include <QString>

#include <memory>

class QWidget;
class QZScheduledTimer;

namespace qz {

class QZImageView;

// The pulsing dot on a time-share chart's latest minute: a 6 x 6 child view
// whose opacity runs from 0.1 to 1.0 over 1.5 s and back, without end, in
// steps of 0.15. The chart's model decides where it stands and whether it
// pulses; this places and animates it. It lets the pointer through to the
// chart.
class QZChartPulseDot
{
public:
    QZChartPulseDot() = default;
    // The step timer ends with the dot.
    ~QZChartPulseDot();
    QZChartPulseDot(const QZChartPulseDot &) = delete;
    QZChartPulseDot &operator=(const QZChartPulseDot &) = delete;

    // Makes the hidden dot on the chart, once.
    void create(QWidget *chart);
    QZImageView *view() const { return m_cycle; }

    // One step of the opacity; a cycle is 12 of them.
    static constexpr double kOpacityStep = 0.15;
    static constexpr int kStepsPerCycle = 12;
    static constexpr qint64 kStepMs = 3000 / kStepsPerCycle;
    // The opacity at a step of the cycle: 0.1 rising to 1.0, then falling.
    static double opacityAt(int step);

    // Starts the animation when none runs.
    void start();
    // Removes the animation and hides the dot at full opacity.
    void stop();
    // Whether the animation runs, stepping or held while its chart is hidden.
    bool isRunning() const { return m_running; }
    // A chart not shown (a page behind another) holds its dot's steps: no
    // timer wakes up for a dot nobody sees. Shown again, it steps on.
    void setShown(bool shown);

    // The model's word: a dot that no longer pulses stops; a hidden one
    // hides; otherwise it shows the image at the frame (the chart's y-up
    // measure), in front.
    void apply(bool pulsing, bool hidden, const QString &imageName, const QRectF &frame);

private:
    void arm();
    void disarm();

    QZImageView *m_cycle = nullptr;            // owned by the chart
    std::shared_ptr<QZScheduledTimer> m_cycleTimer;
    int m_step = 0;
    bool m_running = false;
    bool m_shown = true;
};

} // namespace qz
