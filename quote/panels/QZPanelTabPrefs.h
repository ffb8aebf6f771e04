#pragma once

#include "quote/panels/QZSubPanelTabs.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace qz {

// The tab editor without its widgets: the whole list on the left with a
// check each, the shown titles on the right, at most seven shown and the
// first two fixed. It only shows and hides; the order stays the board's.
class QZPanelTabPrefs
{
public:
    static constexpr qsizetype kMaxShown = 7;
    static constexpr qsizetype kFixedRows = 2;

    enum class Check { Fixed, Shown, Hidden };

    explicit QZPanelTabPrefs(const QList<QZPanelTabEntry> &list = {});

    const QList<QZPanelTabEntry> &titleArr() const { return m_list; }
    // The shown titles in list order.
    const QStringList &showArray() const { return m_shown; }

    // The left row's check mark; Fixed for a shown entry of the first two.
    Check leftCheck(qsizetype row) const;
    static QString checkImage(Check check);
    bool canSelectLeft(qsizetype row) const { return row >= kFixedRows && row < m_list.size(); }
    // Right rows from the third on carry a remove button.
    static bool hasRemoveButton(qsizetype rightRow) { return rightRow >= kFixedRows; }

    // A click on a left row flips its entry; the first two rows, rows past
    // the end and an eighth tab change nothing. True when it changed.
    bool clickLeft(qsizetype row);
    // Remove on the right: every entry of that title is hidden.
    bool removeRight(qsizetype rightRow);

    // What confirm hands the board.
    QList<QZPanelTabEntry> confirmed() const { return m_list; }

private:
    void rebuildShown();

    QList<QZPanelTabEntry> m_list;
    QStringList m_shown;
};

} // namespace qz
