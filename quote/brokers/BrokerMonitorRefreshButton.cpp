/*
 * Draws an icon centred in a button and spins it through an animation that turnOnce creates on
 * first use and restarts on later calls. Each animation step stores the angle in radians and asks
 * for a repaint, and paintEvent applies whatever angle is current.
 */
#include "quote/brokers/BrokerMonitorRefreshButton.h"

#include "common/QZSkinThemeManager.h"

#include <QPainter>
#include <QVariantAnimation>

namespace qz {

BrokerMonitorRefreshButton::BrokerMonitorRefreshButton(QWidget *parent) : QAbstractButton(parent)
{
    setCursor(Qt::PointingHandCursor);
}

void BrokerMonitorRefreshButton::turnOnce()
{
    if (!m_animation) {
        m_animation = new QVariantAnimation(this);
        m_animation->setDuration(500);
        connect(m_animation, &QVariantAnimation::valueChanged, this, [this](const QVariant &value) {
            m_angle = value.toDouble();
            update();
        });
    }
    // A call during a turn begins it afresh, so turns do not queue up.
    m_animation->stop();
    // From a full turn back to none, as the original turns.
    m_animation->setStartValue(6.2831855);
    m_animation->setEndValue(0.0);
    m_animation->start();
}

bool BrokerMonitorRefreshButton::isTurning() const
{
    return m_animation && m_animation->state() == QAbstractAnimation::Running;
}

void BrokerMonitorRefreshButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const QPixmap icon = QZSkinThemeManager::shareSkinManager()->imageForName(QStringLiteral("QZCommon_ref"));
    const QSizeF size(qMin(width(), 16), qMin(height(), 16));
    painter.translate(width() / 2.0, height() / 2.0);
    // Rotating after moving the origin to the middle turns the icon about its own centre. The
    // angle goes from radians to degrees: 3.14159 becomes 180.
    painter.rotate(m_angle * 180.0 / 3.14159265358979);
    painter.drawPixmap(QRectF(-size.width() / 2, -size.height() / 2, size.width(), size.height()), icon, QRectF(icon.rect()));
}

} // namespace qz
