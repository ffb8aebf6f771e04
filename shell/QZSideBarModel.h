#pragma once

#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QUrl>

#include <optional>

namespace qz {

// What the side bar decides, without a display: which selections reach the
// delegate, where the avatar and the tabs go, which avatar address may be
// fetched and where the settings window opens.
class QZSideBarModel
{
public:
    static constexpr int kTabCount = 4;
    static constexpr double kTabHeight = 64;
    static constexpr double kAvatarSide = 40;
    static constexpr double kAvatarTop = 14;
    static constexpr double kTabTop = 64;
    // Avatars larger than this are not read.
    static constexpr qint64 kMaxAvatarBytes = 4 * 1024 * 1024;

    QZSideBarModel() = delete;

    // A selection that changes the tab: an existing tab other than the current one.
    static bool selects(qint64 index, qint64 currentIndex);
    // The address to download, empty for none: only http and https.
    static QUrl avatarUrl(const QString &avatarPath);

    // Top-left measure of a bar of that size.
    static QRectF avatarFrame(const QSizeF &bar);
    // The strip reaches 1 point beyond the bar on either side, so the tabs'
    // edge lines fall outside it.
    static QRectF tabsFrame(const QSizeF &bar);

    // The settings window's remembered top-left corner, or nothing when it
    // has none yet (the zero point) and is to be centred.
    static std::optional<QPointF> setterWindowTopLeft(const QPointF &remembered);
};

} // namespace qz
