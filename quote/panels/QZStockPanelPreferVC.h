#pragma once

#include "quote/panels/QZPanelTabPrefs.h"

#include <QWidget>

class QListWidget;
class QPushButton;

// The board's tab editor: every tab with a check on the left, the shown
// ones on the right with a remove button from the third on; confirm hands
// the edited list over and closes the window.
class QZStockPanelPreferVC : public QWidget
{
    Q_OBJECT

public:
    explicit QZStockPanelPreferVC(const QList<qz::QZPanelTabEntry> &titleArr, QWidget *parent = nullptr);

    const qz::QZPanelTabPrefs &prefs() const { return m_prefs; }
    QListWidget *leftTableView() const { return m_left; }
    QListWidget *ringhtTableView() const { return m_right; }
    QPushButton *panelPreferBtn() const { return m_confirm; }

    // A click on a left row, a remove on the right, the confirm button.
    void clickLeftRow(int row);
    void removeRightRow(int row);
    void panelPreferAction();

Q_SIGNALS:
    void confirmed(const QList<qz::QZPanelTabEntry> &list);

private:
    void reload();

    qz::QZPanelTabPrefs m_prefs;
    QListWidget *m_left = nullptr;
    QListWidget *m_right = nullptr;
    QPushButton *m_confirm = nullptr;
};
