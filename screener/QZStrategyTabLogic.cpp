/*
 * Keeps track of the screener's current tab and translates tabs, plans and ranking codes into view
 * states, tab numbers and sort flags. Only selectIndex changes its state: it records the tab and,
 * when that tab has a view state, remembers it in m_stateTab and pushes it. shownViewState later
 * works from m_stateTab rather than the current tab.
 */
#include "screener/QZStrategyTabLogic.h"

#include "screener/QZMyStrategyPlanModel.h"
#include "uikit/QZStackArea.h"

namespace {
constexpr qint64 kStrategyTabWrnt = 0x57726E74; // 'Wrnt'
}

QVariantMap QZStrategyTabLogic::viewState(const QString &firstMenu, const QString &secondMenu)
{
    return {{QStringLiteral("module"), QStringLiteral("strategy")},
            {QStringLiteral("firstMenu"), firstMenu},
            {QStringLiteral("secondMenu"), secondMenu},
            {QStringLiteral("thirdMenu"), QString()},
            {QStringLiteral("extraDict"), QString()}};
}

std::optional<QVariantMap> QZStrategyTabLogic::viewStateOfTab(qint64 index)
{
    if (index == kWarrantTab)
        return viewState(QStringLiteral("0"), QStringLiteral("0"));
    // The second menu is a fixed "0" here; shownViewState puts in the picker's real market.
    if (index == kStockPickerTab)
        return viewState(QStringLiteral("1"), QStringLiteral("0"));
    return std::nullopt;
}

qint64 QZStrategyTabLogic::tabOfPlan(const QZMyStrategyPlanModel &plan)
{
    // Any type other than "1", an empty one included, goes to the stock picker.
    return plan.pickType() == QLatin1String("1") ? kWarrantTab : kStockPickerTab;
}

std::optional<QZStrategyTabLogic::WarrantSortJump> QZStrategyTabLogic::warrantSortJump(qint64 listCode)
{
    // The base code ends in 0x74, whose two low bits are zero, so clearing those bits accepts
    // exactly 0x57726E74 to 0x57726E77. For 0x57726E76 kind is 2, and dc, dp, bu, be become "0",
    // "0", "1", "0".
    if ((listCode & ~qint64(3)) != kStrategyTabWrnt)
        return std::nullopt;
    const qint64 kind = listCode - kStrategyTabWrnt;
    const auto flag = [kind](qint64 k) { return kind == k ? QStringLiteral("1") : QStringLiteral("0"); };
    return WarrantSortJump{QStringLiteral("highAndLowLimited"), flag(0), flag(1), flag(2), flag(3), 1};
}

bool QZStrategyTabLogic::selectIndex(qint64 index, QZStackArea *stack)
{
    if (index == m_currentIndex)
        return false;
    m_currentIndex = index;
    if (const std::optional<QVariantMap> state = viewStateOfTab(index)) {
        m_stateTab = index;
        // With a null stack the tab is still remembered, just not pushed.
        if (stack)
            stack->pushPreView(*state);
    }
    return true;
}

QVariantMap QZStrategyTabLogic::shownViewState(qint64 pickerMarket) const
{
    if (m_stateTab == kStockPickerTab)
        return viewState(QStringLiteral("1"), QString::number(pickerMarket));
    // The dereference relies on viewStateOfTab returning a state for the warrant tab.
    return *viewStateOfTab(kWarrantTab);
}
