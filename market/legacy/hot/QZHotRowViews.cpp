/*
 * Gives row views their colours and marks the chosen one. dress sets up a single view as the table
 * hands it out, and moveChoice changes the two views affected when the choice moves. Both set the
 * background and the chosen flag together, so the two must stay in step.
 */
#include "market/legacy/hot/QZHotRowViews.h"

#include "common/QZSkinThemeManager.h"
#include "uikit/views/QZTableRowView.h"
#include "uikit/views/QZTableView.h"

namespace qz::hotrowviews {

namespace {

QColor hotRowColor(const char *key)
{
    return QZSkinThemeManager::shareSkinManager()->colorForName(QString::fromLatin1(key));
}

} // namespace

void dress(QWidget *rowView, int row, qint64 selectRow)
{
    auto *view = qobject_cast<QZTableRowView *>(rowView);
    // The cast also yields null for a null pointer, so a missing view or one of another class is
    // left alone.
    if (!view)
        return;
    view->setSelColor(hotRowColor("kTheme_grid_selected"));
    view->setHoverColor(hotRowColor("kTheme_grid_over"));
    // A reused row shows its own state, not the last one's.
    const bool chosen = row == selectRow;
    const QColor background = chosen ? hotRowColor("kTheme_grid_selected") : QColor(Qt::transparent);
    // The setters run just when something differs, so dressing a row again in the same state
    // changes nothing. A selectRow of -1 matches no row.
    if (view->backgroundColor() != background)
        view->setBackgroundColor(background);
    if (view->isChoosed() != chosen)
        view->setIsChoosed(chosen);
}

void moveChoice(QZTableView *tableView, qint64 from, qint64 to)
{
    // The old row is cleared before the new one is set, so when both are the same row it ends up
    // chosen.
    if (auto *old = qobject_cast<QZTableRowView *>(tableView->rowViewAtRow(int(from), false))) {
        old->setBackgroundColor(Qt::transparent);
        old->setIsChoosed(false);
    }
    if (auto *now = qobject_cast<QZTableRowView *>(tableView->rowViewAtRow(int(to), false))) {
        now->setBackgroundColor(hotRowColor("kTheme_grid_selected"));
        now->setIsChoosed(true);
    }
}

} // namespace qz::hotrowviews
