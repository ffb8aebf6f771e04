#pragma once

#include <QString>
#include <QVariantMap>

#include <optional>

class QZMyStrategyPlanModel;
class QZStackArea;

// What the screener page decides apart from its widgets: which tab a saved
// view or an edited plan opens, the view state a tab writes, and how a
// warrant ranking code becomes the warrant screener's sort.
class QZStrategyTabLogic
{
public:
    static constexpr qint64 kWarrantTab = 0;
    static constexpr qint64 kStockPickerTab = 1;
    static constexpr qint64 kMyStrategyTab = 2;

    struct WarrantSortJump
    {
        QString sortKey;
        QString dc, dp, bu, be;
        qint64 orderDirection = 1;
        bool operator==(const WarrantSortJump &) const = default;
    };

    // The module's view state: {"module": "strategy", "firstMenu", "secondMenu", "thirdMenu": "", "extraDict": ""}.
    static QVariantMap viewState(const QString &firstMenu, const QString &secondMenu);
    // Tabs 0 and 1 write their state; My screens writes none.
    static std::optional<QVariantMap> viewStateOfTab(qint64 index);
    static qint64 tabOfFirstMenu(qint64 firstMenu) { return firstMenu != 0 ? kStockPickerTab : kWarrantTab; }
    // Where an edited plan opens: warrant plans in the warrant screener.
    static qint64 tabOfPlan(const QZMyStrategyPlanModel &plan);
    // 'Wrnt', 'Wrnu', 'Wrnv', 'Wrnw' (call, put, bull, bear); nothing for other codes.
    static std::optional<WarrantSortJump> warrantSortJump(qint64 listCode);

    qint64 currentIndex() const { return m_currentIndex; }
    // False when the tab shows already (nothing to do). Otherwise the tab
    // becomes current and its view state, if any, goes to the stack.
    bool selectIndex(qint64 index, QZStackArea *stack);
    // The state the page stands for when the module is entered: its tab's,
    // the stock picker with its market; on My screens, that of the last tab
    // that wrote one.
    QVariantMap shownViewState(qint64 pickerMarket) const;

private:
    qint64 m_currentIndex = kWarrantTab;
    qint64 m_stateTab = kWarrantTab;
};
