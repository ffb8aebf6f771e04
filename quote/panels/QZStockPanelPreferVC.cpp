/*
 * Shows a window with two lists over one m_prefs object, which holds all the edited state; the
 * widgets only mirror it. A left click or a remove button asks m_prefs for the change by row
 * number, and when that returns true reload() rebuilds both lists from scratch. The confirm button
 * emits the edited list and closes the window.
 */
#include "quote/panels/QZStockPanelPreferVC.h"

#include "common/QZSkinThemeManager.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

QString preferCheckMark(qz::QZPanelTabPrefs::Check check)
{
    switch (check) {
    case qz::QZPanelTabPrefs::Check::Fixed:
        return QStringLiteral("☑ ");
    case qz::QZPanelTabPrefs::Check::Shown:
        return QStringLiteral("✔ ");
    // Hidden shares the return after the switch, so a value without a case of its own also gets
    // the empty box.
    case qz::QZPanelTabPrefs::Check::Hidden:
        break;
    }
    return QStringLiteral("☐ ");
}

} // namespace

// Qt::Window makes this a top-level window even with a parent, which still owns it.
QZStockPanelPreferVC::QZStockPanelPreferVC(const QList<qz::QZPanelTabEntry> &titleArr, QWidget *parent)
    : QWidget(parent, Qt::Window), m_prefs(titleArr)
{
    setObjectName(QStringLiteral("stockPanelPreferVC"));
    setWindowTitle(QStringLiteral("面板标签"));
    resize(420, 380);
    m_left = new QListWidget(this);
    m_left->setObjectName(QStringLiteral("stockPanelPreferLeft"));
    m_right = new QListWidget(this);
    m_right->setObjectName(QStringLiteral("stockPanelPreferRight"));
    m_confirm = new QPushButton(QStringLiteral("确定"), this);
    m_confirm->setObjectName(QStringLiteral("stockPanelPreferConfirm"));
    m_confirm->setStyleSheet(QStringLiteral("QPushButton { color: #ffffff; background: #2686f7; border-radius: 2px;"
                                            " padding: 4px 18px; }"));
    QZSkinThemeManager *skin = QZSkinThemeManager::shareSkinManager();
    const QString text = skin->colorForName("kTheme_t_main").name();
    setStyleSheet(QStringLiteral("QZStockPanelPreferVC { background: %1; } QLabel { color: %2; }")
                      .arg(skin->colorForName("kTheme_kmain_bg").name(), text));
    // A QWidget subclass paints its style sheet background only with this attribute; without it
    // the kTheme_kmain_bg colour set above would not show.
    setAttribute(Qt::WA_StyledBackground, true);
    for (QListWidget *list : {m_left, m_right})
        list->setStyleSheet(QStringLiteral("QListWidget { border: 1px solid #c1c1c1; background: %1; color: %2; }")
                                .arg(skin->colorForName("kTheme_kmain_bg").name(), text));
    auto *lists = new QHBoxLayout;
    auto *leftColumn = new QVBoxLayout;
    leftColumn->addWidget(new QLabel(QStringLiteral("全部标签"), this));
    leftColumn->addWidget(m_left);
    auto *rightColumn = new QVBoxLayout;
    // The 7 is label text only; this class counts no rows and leaves it to m_prefs whether a click
    // changes the list.
    rightColumn->addWidget(new QLabel(QStringLiteral("已显示（最多 7 个）"), this));
    rightColumn->addWidget(m_right);
    lists->addLayout(leftColumn);
    lists->addLayout(rightColumn);
    auto *root = new QVBoxLayout(this);
    root->addLayout(lists);
    root->addWidget(m_confirm, 0, Qt::AlignRight);
    // The item is turned into a row number first, because reload() deletes the items of the list.
    connect(m_left, &QListWidget::itemClicked, this, [this](QListWidgetItem *item) { clickLeftRow(m_left->row(item)); });
    connect(m_confirm, &QPushButton::clicked, this, [this] { panelPreferAction(); });
    // Comes last, since reload() fills m_left and m_right, which must exist by then.
    reload();
}

void QZStockPanelPreferVC::reload()
{
    m_left->clear();
    const QList<qz::QZPanelTabEntry> &list = m_prefs.titleArr();
    for (qsizetype i = 0; i < list.size(); ++i) {
        // Passing m_left appends the item, so list row i is entry i of titleArr(); clickLeftRow()
        // relies on that match.
        auto *item = new QListWidgetItem(preferCheckMark(m_prefs.leftCheck(i)) + list.at(i).title, m_left);
        // The row stays enabled and can still be clicked; it just takes no selection highlight.
        if (!m_prefs.canSelectLeft(i))
            item->setFlags(item->flags() & ~Qt::ItemIsSelectable);
    }
    m_right->clear();
    const QStringList &shown = m_prefs.showArray();
    for (qsizetype i = 0; i < shown.size(); ++i) {
        auto *item = new QListWidgetItem(m_right);
        item->setFlags(item->flags() & ~Qt::ItemIsSelectable);
        auto *row = new QWidget;
        auto *layout = new QHBoxLayout(row);
        layout->setContentsMargins(4, 0, 4, 0);
        layout->addWidget(new QLabel(shown.at(i)));
        layout->addStretch();
        if (qz::QZPanelTabPrefs::hasRemoveButton(i)) {
            auto *remove = new QPushButton(QStringLiteral("×"));
            remove->setObjectName(QStringLiteral("stockPanelPreferRemove%1").arg(i));
            remove->setFlat(true);
            remove->setFixedSize(18, 18);
            remove->setStyleSheet(QStringLiteral("QPushButton { color: %1; border: none; }")
                                      .arg(QZSkinThemeManager::shareSkinManager()->colorForName("kTheme_t_main").name()));
            // The captured index holds until the next reload(), which creates new buttons with new
            // numbers: after row 3 is removed, the former row 4 answers as 3.
            const int index = int(i);
            connect(remove, &QPushButton::clicked, this, [this, index] { removeRightRow(index); });
            layout->addWidget(remove);
        }
        // The item has no text and does not take its size from the row widget, so the height is
        // given here, enough for the 18 pixel button.
        item->setSizeHint(QSize(0, 24));
        m_right->setItemWidget(item, row);
    }
}

void QZStockPanelPreferVC::clickLeftRow(int row)
{
    if (m_prefs.clickLeft(row))
        reload();
}

void QZStockPanelPreferVC::removeRightRow(int row)
{
    // Deferred: the button that asked is inside the row being rebuilt.
    QMetaObject::invokeMethod(
        this, [this, row] {
            // The window is also the context object of the queued call, so the call is dropped if
            // the window is destroyed first.
            if (m_prefs.removeRight(row))
                reload();
        },
        Qt::QueuedConnection);
}

void QZStockPanelPreferVC::panelPreferAction()
{
    // Emitted before close(), so directly connected receivers have the list while the window is
    // still open. Closing the window in another way emits nothing.
    Q_EMIT confirmed(m_prefs.confirmed());
    close();
}
