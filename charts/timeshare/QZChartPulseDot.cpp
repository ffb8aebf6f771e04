#include "charts/timeshare/QZChartPulseDot.h"

#include "common/QZSkinThemeManager.h"
#include "platform/QZScheduler.h"
#include "uikit/QZFlipGeometry.h"
#include "uikit/views/QZImageView.h"

#include <QPointer>

namespace qz {

QZChartPulseDot::~QZChartPulseDot()
{
    if (m_cycleTimer)
        m_cycleTimer->invalidate();
}

void QZChartPulseDot::create(QWidget *chart)
{
    if (m_cycle)
        return;
    m_cycle = new QZImageView(chart);
    m_cycle->setObjectName(QStringLiteral("cycle"));
    m_cycle->resize(6, 6);
    m_cycle->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_cycle->hide();
}

double QZChartPulseDot::opacityAt(int step)
{
    const int half = kStepsPerCycle / 2;
    const int k = ((step % kStepsPerCycle) + kStepsPerCycle) % kStepsPerCycle;
    const int rise = k <= half ? k : kStepsPerCycle - k;
    // From 0.1 up in whole steps, counted in hundredths so that the top is
    // exactly 1.
    return double(10 + rise * qRound(kOpacityStep * 100)) / 100.0;
}

void QZChartPulseDot::start()
{
    if (!m_cycle || m_running)
        return;
    m_running = true;
    m_step = 0;
    m_cycle->setOpacity(opacityAt(m_step));
    if (m_shown)
        arm();
}

void QZChartPulseDot::arm()
{
    // A step at a time rather than a 60 a second animation: the dot is not
    // opaque, so each change repaints the chart beneath it, and seven shades
    // of a 6-pixel dot, four changes a second, still read as a pulse.
    const QPointer<QZImageView> cycle(m_cycle);
    m_cycleTimer = QZScheduler::shared()->scheduleTimer(kStepMs, true, [this, cycle] {
        if (!cycle)
            return;
        m_step = (m_step + 1) % kStepsPerCycle;
        cycle->setOpacity(opacityAt(m_step));
    });
}

void QZChartPulseDot::disarm()
{
    if (m_cycleTimer) {
        m_cycleTimer->invalidate();
        m_cycleTimer.reset();
    }
}

void QZChartPulseDot::stop()
{
    m_running = false;
    disarm();
    if (m_cycle) {
        m_cycle->setOpacity(1.0);
        m_cycle->hide();
    }
}

void QZChartPulseDot::setShown(bool shown)
{
    if (m_shown == shown)
        return;
    m_shown = shown;
    if (!shown)
        disarm();
    else if (m_running && !m_cycleTimer)
        arm();
}

void QZChartPulseDot::apply(bool pulsing, bool hidden, const QString &imageName, const QRectF &frame)
{
    if (!m_cycle)
        return;
    if (!pulsing && m_running)
        stop();
    if (hidden) {
        m_cycle->hide();
        return;
    }
    m_cycle->setImage(QZSkinThemeManager::shareSkinManager()->imageForName(imageName));
    QZFlipGeometry::setFrame(m_cycle, frame, false);
    m_cycle->raise();
    m_cycle->show();
}

} // namespace qz
