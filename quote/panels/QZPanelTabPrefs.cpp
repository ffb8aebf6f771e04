#include "quote/panels/QZPanelTabPrefs.h"

namespace qz {

QZPanelTabPrefs::QZPanelTabPrefs(const QList<QZPanelTabEntry> &list)
    : m_list(list)
{
    rebuildShown();
}

void QZPanelTabPrefs::rebuildShown()
{
    m_shown.clear();
    for (const QZPanelTabEntry &entry : std::as_const(m_list)) {
        if (entry.isShow)
            m_shown.append(entry.title);
    }
}

QZPanelTabPrefs::Check QZPanelTabPrefs::leftCheck(qsizetype row) const
{
    if (row < 0 || row >= m_list.size() || !m_list.at(row).isShow)
        return Check::Hidden;
    return row < kFixedRows ? Check::Fixed : Check::Shown;
}

QString QZPanelTabPrefs::checkImage(Check check)
{
    switch (check) {
    case Check::Fixed:
        return QStringLiteral("QZStock_InfoConfig_NoSel");
    case Check::Shown:
        return QStringLiteral("QZStock_InfoConfig_sel");
    case Check::Hidden:
        break;
    }
    return QStringLiteral("QZStock_InfoConfig");
}

bool QZPanelTabPrefs::clickLeft(qsizetype row)
{
    if (!canSelectLeft(row))
        return false;
    QZPanelTabEntry &entry = m_list[row];
    if (!entry.isShow && m_shown.size() >= kMaxShown)
        return false;
    entry.isShow = !entry.isShow;
    rebuildShown();
    return true;
}

bool QZPanelTabPrefs::removeRight(qsizetype rightRow)
{
    if (!hasRemoveButton(rightRow) || rightRow >= m_shown.size())
        return false;
    const QString title = m_shown.at(rightRow);
    for (QZPanelTabEntry &entry : m_list) {
        if (entry.title == title)
            entry.isShow = false;
    }
    rebuildShown();
    return true;
}

} // namespace qz
