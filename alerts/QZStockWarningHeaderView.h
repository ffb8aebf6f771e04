#pragma once

#include <QWidget>

class QCheckBox;
class QFrame;

// The alert list's column header: the select-all box over the rows' boxes,
// the column titles and their separators.
class QZStockWarningHeaderView : public QWidget
{
    Q_OBJECT

public:
    // The widths the rows' columns follow.
    static constexpr int kStockWidth = 150;
    static constexpr int kStatusWidth = 50;
    static constexpr int kOperationsWidth = 70;

    explicit QZStockWarningHeaderView(QWidget *parent = nullptr);

    QCheckBox *warningTypeBtn() const { return m_warningTypeBtn; }
    // Sets the box without reporting it.
    void setAllSelected(bool on);

Q_SIGNALS:
    // The member clicked the box.
    void selectedAll(bool on);

private:
    QFrame *separator(const char *name);

    QCheckBox *m_warningTypeBtn = nullptr;
};
