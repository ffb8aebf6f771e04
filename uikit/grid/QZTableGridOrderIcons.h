#pragma once

#include <QList>
#include <QRectF>
#include <QString>

namespace qz {

// Which order icons and state marks the two order cells draw, and where, in
// the drawing view's top-left measure. Every icon is 18 x 18.
class QZTableGridOrderIcons
{
public:
    QZTableGridOrderIcons() = delete;

    static constexpr double kIconSide = 18;

    // What an action icon does, so the cell can keep the icons it drew.
    enum class Role { Amend, Revoke, Delete, Mark, DelayMark };

    struct Icon
    {
        QString imageName;
        QRectF rect;
        Role role;
        bool operator==(const Icon &other) const = default;
    };

    // The three places of the action icons, 3 below the top: left (x + 4),
    // middle (x + w / 2 - 9) and right (maxX - 22).
    static QRectF leftActionRect(const QRectF &frame);
    static QRectF middleActionRect(const QRectF &frame);
    static QRectF rightActionRect(const QRectF &frame);

    // Deal type 0 ordinary order (status: its type number; icons only when it
    // can be cancelled), 1 condition order (status: its state); others none.
    static QList<Icon> actionIcons(quint64 dealType, int status, int canBeCanceled, const QRectF &frame);

    // The marks beside an order list's text. List type 0 today's orders,
    // 1 positions, 2 condition orders; others none. In positions the delayed
    // mark ("QZTrade_Yan", role DelayMark) takes the right place and pushes
    // the state mark left.
    struct MarkState
    {
        quint64 listType = 0;
        QString status;
        QString remarkType;
        QString isRealTime;
        QString cellType;
        int condPriceType = 0;
    };
    static QList<Icon> stateMarks(const MarkState &state, const QRectF &frame);
};

} // namespace qz
