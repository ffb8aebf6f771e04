#include "uikit/QZBMPSwitchBarModel.h"

#include "platform/QZScheduler.h"
#include "session/member/UserModel.h"

#include <algorithm>

namespace qz {

QZBMPSwitchBarModel::QZBMPSwitchBarModel(qint64 switchType, StatusSource status)
    : m_switchType(switchType), m_status(std::move(status))
{
    if (!m_status)
        m_status = [] { return UserModel::currentUser()->status(); };
}

QZBMPSwitchBarModel::~QZBMPSwitchBarModel()
{
    if (m_unlock)
        m_unlock->invalidate();
}

QZBMPSwitchBarModel::SwitchAction QZBMPSwitchBarModel::pressSwitch()
{
    if (!m_allowClick)
        return SwitchAction::None;
    m_allowClick = false;
    if (m_unlock)
        m_unlock->invalidate();
    m_unlock = QZScheduler::shared()->scheduleTimer(kSwitchLockMs, false,
                                                    [this] { m_allowClick = true; });
    if (m_status() == QLatin1String(kOpenedAccountStatus))
        return SwitchAction::RequestLevel2;
    return SwitchAction::ShowOpenAccountLead;
}

bool QZBMPSwitchBarModel::takeSize(const QSizeF &size)
{
    if (size == m_currentSize)
        return false;
    m_currentSize = size;
    return true;
}

QZBMPSwitchBarModel::Frames QZBMPSwitchBarModel::frames(qint64 switchType, const QSizeF &size)
{
    const double w = size.width();
    const double h = size.height();
    Frames f;
    if (switchType == kBlock) {
        f.switchButton = QRectF(50, h - 230, w - 100, 36);
        f.refreshButton = QRectF(50, h - 180, w - 100, 36);
        f.tips = QRectF(28, h - 124, w - 56, 96);
        // Along the top, under whatever the host shows above the block.
        f.separator = QRectF(0, h - 1, w, 1);
    } else {
        const double cy = h / 2;
        f.switchButton = QRectF(w - 135, cy - 12, 110, 24);
        f.refreshButton = QRectF(w - 260, cy - 12, 110, 24);
        f.tips = QRectF(20, 6, w - 300, h - 12);
        f.separator = QRectF(0, 0, w, 1);
    }
    return f;
}

QPointF QZBMPSwitchBarModel::leadWindowTopLeft(const QRectF &reference, const QSizeF &leadWindow,
                                               const QRectF &hostWindow)
{
    QPointF topLeft(reference.center().x() - leadWindow.width() / 2,
                    reference.center().y() - leadWindow.height() / 2);
    if (hostWindow.isValid()) {
        // Inside the host where it fits; a host smaller than the picture keeps
        // the picture's top-left corner on it.
        const double maxX = hostWindow.right() - leadWindow.width();
        const double maxY = hostWindow.bottom() - leadWindow.height();
        topLeft.setX(std::max(hostWindow.left(), std::min(topLeft.x(), maxX)));
        topLeft.setY(std::max(hostWindow.top(), std::min(topLeft.y(), maxY)));
    }
    return topLeft;
}

} // namespace qz
