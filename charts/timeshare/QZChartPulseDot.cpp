#include "charts/timeshare/QZChartPulseDot.h"

#include "common/QZSkinThemeManager.h"
#include "uikit/QZFlipGeometry.h"
#include "uikit/views/QZImageView.h"

#include <QVariantAnimation>

#include <cmath>

namespace qz {

namespace {
constexpr double kOpacitySteps = 20;
} // namespace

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

void QZChartPulseDot::start()
{
    if (!m_cycle || m_cycleAnimation)
        return;
    m_cycleAnimation = new QVariantAnimation(m_cycle->parentWidget());
    m_cycleAnimation->setStartValue(0.1);
    m_cycleAnimation->setKeyValueAt(0.5, 1.0);
    m_cycleAnimation->setEndValue(0.1);
    m_cycleAnimation->setDuration(3000);
    m_cycleAnimation->setLoopCount(-1);
    QZImageView *cycle = m_cycle;
    // In steps of 0.05: the dot is not opaque, so each change repaints the
    // chart beneath it, and 18 changes each way of a 6-pixel dot look the
    // same as the animation's 60 a second.
    QObject::connect(m_cycleAnimation, &QVariantAnimation::valueChanged, cycle, [cycle](const QVariant &value) {
        cycle->setOpacity(std::round(value.toDouble() * kOpacitySteps) / kOpacitySteps);
    });
    m_cycleAnimation->start();
}

void QZChartPulseDot::stop()
{
    if (m_cycleAnimation) {
        m_cycleAnimation->stop();
        delete m_cycleAnimation;
        m_cycleAnimation = nullptr;
    }
    if (m_cycle) {
        m_cycle->setOpacity(1.0);
        m_cycle->hide();
    }
}

bool QZChartPulseDot::isRunning() const
{
    return m_cycleAnimation && m_cycleAnimation->state() == QAbstractAnimation::Running;
}

void QZChartPulseDot::apply(bool pulsing, bool hidden, const QString &imageName, const QRectF &frame)
{
    if (!m_cycle)
        return;
    if (!pulsing && m_cycleAnimation)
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
