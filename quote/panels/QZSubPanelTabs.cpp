/*
 * Keeps the tab bookkeeping of a sub-panel as two parallel lists, titles and controller numbers,
 * plus a flag for each controller that has content. Entry lists are filtered by showListsFrom(),
 * setTabs() stores the result, and createMissing() then reports which contents have to be built.
 * The position set as current is checked against the lists on each read, not when it is stored.
 */
#include "quote/panels/QZSubPanelTabs.h"

namespace qz {

namespace {

// The row's position in the table must equal its controller number, because defaultTabList()
// indexes the table by controller.
struct PanelTabRow
{
    const char16_t *title;
    qint64 controller;
};

// Controller order.
constexpr PanelTabRow kPanelTabRows[] = {
    {u"分时", 0}, {u"五日", 1}, {u"日K", 2}, {u"周K", 3}, {u"月K", 4}, {u"1分", 5}, {u"5分", 6},
    {u"15分", 7}, {u"30分", 8}, {u"60分", 9}, {u"120分", 10}, {u"报价1", 11}, {u"报价2", 12},
};

} // namespace

QVariantMap QZPanelTabEntry::toMap() const
{
    return {{QStringLiteral("title"), title},
            {QStringLiteral("controller"), controller},
            {QStringLiteral("isShow"), isShow}};
}

QZPanelTabEntry QZPanelTabEntry::fromMap(const QVariantMap &map)
{
    QZPanelTabEntry entry;
    entry.title = map.value(QStringLiteral("title")).toString();
    bool ok = false;
    entry.controller = map.value(QStringLiteral("controller")).toLongLong(&ok);
    // A missing or unreadable number would convert to 0, which is the valid tab 分时; -1 is rejected
    // by isValidController() instead.
    if (!ok)
        entry.controller = -1;
    entry.isShow = map.value(QStringLiteral("isShow")).toBool();
    return entry;
}

QList<QZPanelTabEntry> QZSubPanelTabs::defaultTabList()
{
    static const qint64 order[] = {0, 1, 2, 3, 4, 11, 12, 5, 6, 7, 8, 9, 10};
    QList<QZPanelTabEntry> list;
    for (qint64 n : order) {
        const PanelTabRow &row = kPanelTabRows[n];
        // Controllers 0 to 4, 11 and 12 start shown, seven in all; 5, for example, gives 1分 with
        // isShow false.
        list.append({QString::fromUtf16(row.title), row.controller, n <= 4 || isQuoteTab(n)});
    }
    return list;
}

QStringList QZSubPanelTabs::defaultShowTitles()
{
    QStringList titles;
    for (const PanelTabRow &row : kPanelTabRows)
        titles.append(QString::fromUtf16(row.title));
    return titles;
}

QList<qint64> QZSubPanelTabs::defaultShowControllers()
{
    QList<qint64> controllers;
    for (const PanelTabRow &row : kPanelTabRows)
        controllers.append(row.controller);
    return controllers;
}

void QZSubPanelTabs::showListsFrom(const QList<QZPanelTabEntry> &list, QStringList &titles,
                                   QList<qint64> &controllers)
{
    titles.clear();
    controllers.clear();
    for (const QZPanelTabEntry &entry : list) {
        // The first shown entry of a controller wins; a hidden one does not block a later shown
        // one.
        if (!entry.isShow || !isValidController(entry.controller) || controllers.contains(entry.controller))
            continue;
        titles.append(entry.title);
        controllers.append(entry.controller);
    }
}

void QZSubPanelTabs::setTabs(const QStringList &titles, const QList<qint64> &controllers)
{
    m_titles.clear();
    m_controllers.clear();
    // Surplus entries of the longer list are ignored: three titles with two controllers give at
    // most two tabs.
    const qsizetype count = std::min(titles.size(), controllers.size());
    for (qsizetype i = 0; i < count; ++i) {
        const qint64 n = controllers.at(i);
        if (!isValidController(n) || m_controllers.contains(n))
            continue;
        m_titles.append(titles.at(i));
        m_controllers.append(n);
    }
}

QList<qint64> QZSubPanelTabs::createMissing()
{
    QList<qint64> made;
    for (qint64 n : std::as_const(m_controllers)) {
        // The index fits the array because setTabs() lets only valid controllers in. setTabs()
        // leaves the flags alone, so a tab that goes and comes back is not reported as missing
        // again.
        bool &slot = m_made[static_cast<size_t>(n)];
        if (slot)
            continue;
        slot = true;
        made.append(n);
    }
    return made;
}

void QZSubPanelTabs::dropContents()
{
    m_made.fill(false);
}

qint64 QZSubPanelTabs::currentIndex() const
{
    // The stored index is not corrected: 5 reads as 0 while there are three tabs and as 5 again
    // once there are six.
    if (m_currentIndex < 0 || m_currentIndex >= m_controllers.size())
        return 0;
    return m_currentIndex;
}

qint64 QZSubPanelTabs::currentController() const
{
    // An empty list also has currentIndex() 0, so hasTabs() must be asked before at().
    return hasTabs() ? m_controllers.at(currentIndex()) : -1;
}

QString QZSubPanelTabs::currentTitle() const
{
    return hasTabs() ? m_titles.at(currentIndex()) : QString();
}

QList<QZSubPanelTabs::MenuItem> QZSubPanelTabs::menu() const
{
    QList<MenuItem> items;
    const qint64 shown = currentIndex();
    // The tag is the position in the list, as setCurrentIndex() takes it, not the controller
    // number.
    for (qsizetype i = 0; i < m_titles.size(); ++i)
        items.append({m_titles.at(i), i, i == shown});
    return items;
}

} // namespace qz
