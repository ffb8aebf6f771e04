/*
 * Pure calculations for the side bar, without any state.
 */
#include "shell/QZSideBarModel.h"

#include "common/CommonTools.h"

namespace qz {

bool QZSideBarModel::selects(qint64 index, qint64 currentIndex)
{
    // With four tabs, 0 to 3 pass unless already current.
    return index >= 0 && index < kTabCount && index != currentIndex;
}

QUrl QZSideBarModel::avatarUrl(const QString &avatarPath)
{
    if (avatarPath.trimmed().isEmpty())
        return QUrl();
    return CommonTools::webAddress(avatarPath.trimmed());
}

QRectF QZSideBarModel::avatarFrame(const QSizeF &bar)
{
    // A bar 70 wide puts the avatar at x 15.
    return QRectF((bar.width() - kAvatarSide) / 2, kAvatarTop, kAvatarSide, kAvatarSide);
}

QRectF QZSideBarModel::tabsFrame(const QSizeF &bar)
{
    // For that bar the strip runs from -1 to 71.
    return QRectF(-1, kTabTop, bar.width() + 2, kTabHeight * kTabCount);
}

std::optional<QPointF> QZSideBarModel::setterWindowTopLeft(const QPointF &remembered)
{
    if (remembered.isNull())
        return std::nullopt;
    return remembered;
}

} // namespace qz
