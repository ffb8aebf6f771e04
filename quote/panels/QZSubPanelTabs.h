#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantMap>

#include <array>

namespace qz {

// One tab of a sub-panel as the board and the tab editor keep it.
struct QZPanelTabEntry
{
    QString title;
    qint64 controller = 0;
    bool isShow = false;

    // The dictionary form {"title", "controller", "isShow"}.
    QVariantMap toMap() const;
    static QZPanelTabEntry fromMap(const QVariantMap &map);
    bool operator==(const QZPanelTabEntry &) const = default;
};

// A sub-panel's tabs without their widgets: the parallel title and
// controller lists, the shown tab, which content slots exist, the menu, and
// what each refresh touches. Controllers 0 to 10 are chart types, 11 and 12
// the two quote-tab layouts.
class QZSubPanelTabs
{
public:
    static constexpr qint64 kSlotCount = 13;
    static constexpr qint64 kFirstQuoteTab = 11;

    // The board's tab list: 分时, 五日, 日K, 周K, 月K, 报价1, 报价2, then the
    // minute K-lines hidden.
    static QList<QZPanelTabEntry> defaultTabList();
    // The board's first shown lists: all 13 in controller order.
    static QStringList defaultShowTitles();
    static QList<qint64> defaultShowControllers();
    // The shown entries of a list, in its order.
    static void showListsFrom(const QList<QZPanelTabEntry> &list, QStringList &titles, QList<qint64> &controllers);

    static bool isValidController(qint64 n) { return n >= 0 && n < kSlotCount; }
    static bool isQuoteTab(qint64 n) { return n == 11 || n == 12; }
    static bool isChart(qint64 n) { return n >= 0 && n < kFirstQuoteTab; }
    // The board's 3-second refresh re-requests only the time-share charts.
    static bool refreshesOnTimer(qint64 n) { return n == 0 || n == 1; }
    // Shown or re-pointed through the panel's own refresh (time-share and
    // quote tabs); the K-lines are reset on the stock instead.
    static bool refreshesInPlace(qint64 n) { return n == 0 || n == 1 || isQuoteTab(n); }
    // K-lines are market K-lines only in the dashboards' panel.
    static bool isMarketKline(qint64 n, bool isHotMarket) { return isHotMarket && n >= 2 && n < kFirstQuoteTab; }
    // The quote layout of a quote tab (0 or 1), -1 for a chart.
    static qint64 quoteLayout(qint64 n) { return isQuoteTab(n) ? n - kFirstQuoteTab : -1; }

    // Takes copies of the lists; invalid and repeated controllers are dropped
    // with their titles so the lists stay parallel.
    void setTabs(const QStringList &titles, const QList<qint64> &controllers);
    const QStringList &titles() const { return m_titles; }
    const QList<qint64> &controllers() const { return m_controllers; }
    bool hasTabs() const { return !m_controllers.isEmpty(); }

    // Marks the slots of the current controllers that are still empty and
    // returns their numbers in creation order.
    QList<qint64> createMissing();
    bool hasContent(qint64 n) const { return isValidController(n) && m_made[static_cast<size_t>(n)]; }
    // Every content goes; the shown index stays.
    void dropContents();

    // The shown tab; a list shorter than the index shows its first tab.
    qint64 currentIndex() const;
    void setCurrentIndex(qint64 i) { m_currentIndex = i; }
    // The shown tab's controller, -1 without tabs.
    qint64 currentController() const;
    QString currentTitle() const;

    struct MenuItem
    {
        QString title;
        qint64 tag = 0;
        bool checked = false;
    };
    QList<MenuItem> menu() const;

private:
    QStringList m_titles;
    QList<qint64> m_controllers;
    qint64 m_currentIndex = 0;
    std::array<bool, kSlotCount> m_made{};
};

} // namespace qz
