#pragma once

#include "uikit/calendar/QZCalendarMonth.h"

#include <QColor>
#include <QDateTime>
#include <QList>
#include <QLocale>
#include <QWidget>

class QLabel;
class QPushButton;
class QZCalendarBackground;
class QZCalendarViewDelegate;
class QZCalenderCell;

// The month calendar: a header with the month and year and their step
// buttons, the weekday names, a 6 x 7 grid of day cells and, for the
// history, the this-week and this-month buttons. Days are the UTC midnights
// of calendar days; dates handed in are first taken as their local day in
// the clock's zone. Built in code at 250 points wide; the height follows
// from needDesArea (256 with it, 240 without).
class QZCalenderView : public QWidget
{

public:
    static constexpr int kWidth = 250;
    static constexpr int kHeightWithDesArea = 256;
    static constexpr int kHeight = 240;

    explicit QZCalenderView(QWidget *parent = nullptr, const QLocale &locale = QLocale());
    ~QZCalenderView() override;

    QZCalendarViewDelegate *delegate() const { return m_delegate; }
    void setDelegate(QZCalendarViewDelegate *delegate) { m_delegate = delegate; }

    bool needDesArea() const { return m_needDesArea; }
    // Shows or hides the two buttons and places the grid for them.
    void setNeedDesArea(bool flag);

    QDateTime date() const { return m_date; }
    // Shows the month of the date's local day.
    void setDate(const QDateTime &date);
    QDateTime selectedDate() const { return m_selectedDate; }
    // Marks the date's local day.
    void setSelectedDate(const QDateTime &date);

    QColor backgroundColor() const { return m_backgroundColor; }
    QColor textColor() const { return m_textColor; }
    QColor selectionColor() const { return m_selectionColor; }
    QColor todayMarkerColor() const { return m_todayMarkerColor; }
    QColor dayMarkerColor() const { return m_dayMarkerColor; }

    // The UTC midnight of the date's calendar day in the clock's zone.
    static QDateTime toUTC(const QDateTime &date);
    static bool isSameDate(const QDateTime &a, const QDateTime &b)
    {
        return qz::CalendarMonth::isSameDate(a, b);
    }
    QDateTime monthDay(int day) const;
    int lastDayOfTheMonth() const;
    // Column of a weekday number (1 Sunday ... 7 Saturday) for the locale.
    int colForDay(int weekday) const;
    void layoutCalendar();
    void stepMonth(int step);
    void stepYear(int step);
    void cellClicked(QZCalenderCell *cell);
    void queryThisWeek();
    void queryThisMonth();

    QZCalenderCell *cellAt(int row, int column) const;
    QLabel *dayLabel(int column) const { return m_dayLabels.value(column); }
    QString calendarTitleText() const;
    QString yearTitleText() const;

protected:
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void applySkin();
    void placeViews();
    void fillTitles();
    void markSelection();
    void report(const QDateTime &date, const QString &identifier);

    QLocale m_locale;
    QZCalendarViewDelegate *m_delegate = nullptr;
    bool m_needDesArea = false;
    QDateTime m_date;
    QDateTime m_selectedDate;
    QColor m_backgroundColor;
    QColor m_textColor;
    QColor m_selectionColor;
    QColor m_todayMarkerColor;
    QColor m_dayMarkerColor;
    QZCalendarBackground *m_background;
    QList<QLabel *> m_dayLabels;
    QList<QList<QZCalenderCell *>> m_dayCells;
    QLabel *m_calendarTitle;
    QLabel *m_yearTitle;
    QPushButton *m_yearMinBtn;
    QPushButton *m_yearAddBtn;
    QPushButton *m_monthMinBtn;
    QPushButton *m_monthAddBtn;
    QPushButton *m_weekButton;
    QPushButton *m_monthButton;
};
