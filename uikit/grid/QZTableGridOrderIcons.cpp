/*
 * Chooses the icons and marks for an order cell and returns them as image name, rectangle and
 * role, painting nothing itself. Action icons are picked by deal type and status and put in one of
 * three fixed places; state marks are picked by list type and measured from the frame's right
 * edge. No state is kept between calls, so a list depends on the arguments alone, and an empty one
 * means there is nothing to show.
 */
#include "uikit/grid/QZTableGridOrderIcons.h"

namespace qz {

namespace {

const QString kOrderAmend = QStringLiteral("QZTrade_Revise");
const QString kOrderAmendGreyed = QStringLiteral("QZTrade_Ash_Revise");
const QString kOrderCancel = QStringLiteral("QZTrade_dealRevocation");
const QString kOrderPlay = QStringLiteral("QZTrade_Play");
const QString kOrderPause = QStringLiteral("QZTrade_Pause");
const QString kOrderDelete = QStringLiteral("QZTrade_DelCondOrder");
const QString kOrderAlarm = QStringLiteral("QZTrade_alarm");
const QString kOrderDelayed = QStringLiteral("QZTrade_Yan");
const QString kOrderSuspended = QStringLiteral("QZTrade_Ting");
const QString kOrderReceived = QStringLiteral("QZTrade_Shou");

constexpr double kSide = QZTableGridOrderIcons::kIconSide;

// fromRight runs from the frame's right edge to the icon's left edge, so it includes the icon's
// own 18: 22 leaves a margin of 4.
QRectF orderMarkRect(const QRectF &frame, double fromRight, double down)
{
    return QRectF(frame.right() - fromRight, frame.y() + down, kSide, kSide);
}

} // namespace

QRectF QZTableGridOrderIcons::leftActionRect(const QRectF &frame)
{
    return QRectF(frame.x() + 4, frame.y() + 3, kSide, kSide);
}

QRectF QZTableGridOrderIcons::middleActionRect(const QRectF &frame)
{
    // The 9 is half the icon side, which centres it: x 100 and width 60 give 121 to 139. Three
    // icons side by side need a frame at least 62 wide, or the middle one overlaps its neighbours.
    return QRectF(frame.x() + frame.width() / 2 - 9, frame.y() + 3, kSide, kSide);
}

QRectF QZTableGridOrderIcons::rightActionRect(const QRectF &frame)
{
    return QRectF(frame.right() - 22, frame.y() + 3, kSide, kSide);
}

QList<QZTableGridOrderIcons::Icon> QZTableGridOrderIcons::actionIcons(quint64 dealType, int status,
                                                                       int canBeCanceled, const QRectF &frame)
{
    if (dealType == 0) {
        if (canBeCanceled != 1)
            return {};
        // Status 6 changes only the image; the greyed icon keeps its place and the Amend role.
        return {{status == 6 ? kOrderAmendGreyed : kOrderAmend, leftActionRect(frame), Role::Amend},
                {kOrderCancel, rightActionRect(frame), Role::Revoke}};
    }
    if (dealType == 1) {
        if (status == 1 || status == 3)
            return {{kOrderAmend, leftActionRect(frame), Role::Amend},
                    {status == 1 ? kOrderPlay : kOrderPause, middleActionRect(frame), Role::Revoke},
                    {kOrderDelete, rightActionRect(frame), Role::Delete}};
        return {{kOrderDelete, middleActionRect(frame), Role::Revoke}};
    }
    return {};
}

QList<QZTableGridOrderIcons::Icon> QZTableGridOrderIcons::stateMarks(const MarkState &state, const QRectF &frame)
{
    // The states are compared as exact text, so an empty or padded value matches no mark.
    switch (state.listType) {
    case 0:
        if (state.status == QLatin1String("9") && state.remarkType == QLatin1String("1"))
            return {{kOrderAlarm, orderMarkRect(frame, 22, 0), Role::Mark}};
        return {};
    case 1: {
        QList<Icon> marks;
        const bool delayed = state.isRealTime == QLatin1String("0");
        if (delayed)
            marks.append({kOrderDelayed, orderMarkRect(frame, 22, 5), Role::DelayMark});
        // Stays null for any other status, so the delayed mark can stand alone or the list can be
        // empty.
        const QString *name = nullptr;
        if (state.status == QLatin1String("1"))
            name = &kOrderSuspended;
        else if (state.status == QLatin1String("5"))
            name = &kOrderReceived;
        // With both marks, the state mark ends 26 from the right edge and the delayed one starts
        // at 22, a gap of 4.
        if (name)
            marks.append({*name, orderMarkRect(frame, delayed ? 44 : 22, 5), Role::Mark});
        return marks;
    }
    case 2: {
        // condPriceType counts only for cell type "1": there status "2" with price type 1 gives no
        // alarm, while cell type "0" with status "6" gives one whatever the price type.
        const bool alarm =
            (state.cellType == QLatin1String("0") && state.status == QLatin1String("6")) ||
            (state.cellType == QLatin1String("1") && state.condPriceType != 1 &&
             (state.status == QLatin1String("2") || state.status == QLatin1String("6")));
        if (alarm)
            return {{kOrderAlarm, orderMarkRect(frame, 22, 0), Role::Mark}};
        return {};
    }
    default:
        return {};
    }
}

} // namespace qz
