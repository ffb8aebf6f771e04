#pragma once

#include <QDateTime>
#include <QPointer>
#include <QPushButton>

class QZCalenderView;

// One day button of the month calendar; draws itself in its owner's colours.
// A cell without a date is blank and draws only the background.
class QZCalenderCell : public QPushButton
{
public:
    explicit QZCalenderCell(QWidget *parent = nullptr);

    QDateTime representedDate() const { return m_representedDate; }
    // Stores the day (its UTC midnight) and titles the cell with its day of
    // the month; an invalid date blanks the cell.
    void setRepresentedDate(const QDateTime &date);

    bool isSelected() const { return m_selected; }
    void setSelected(bool selected);

    QZCalenderView *owner() const;
    void setOwner(QZCalenderView *owner);

    // The cell shows the local day of the clock's zone.
    bool isToday() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QDateTime m_representedDate;
    bool m_selected = false;
    QPointer<QZCalenderView> m_owner;
};
