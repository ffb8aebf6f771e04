/*
 * Builds the month calendar and keeps its grid, titles and selection in step with two dates: the
 * one whose month is shown and the one selected. setDate and the step methods change the first,
 * then refill cells and titles; setSelectedDate changes only the second and marks the cells again.
 * A click on a day stores it as the selection and reports it to the delegate, while the week and
 * month buttons report the current instant and leave the selection alone.
 */
#include "uikit/calendar/QZCalenderView.h"

#include "common/QZSkinThemeManager.h"
#include "common/QZThemeKeys.h"
#include "platform/QZClock.h"
#include "uikit/QZFlipGeometry.h"
#include "uikit/calendar/QZCalendarBackground.h"
#include "uikit/calendar/QZCalendarViewDelegate.h"
#include "uikit/calendar/QZCalenderCell.h"

#include <QLabel>
#include <QPushButton>

using qz::CalendarMonth;

namespace {

constexpr int kCalendarCellHeight = 30;
constexpr int kCalendarLabelHeight = 20;
constexpr int kCalendarHeaderButton = 20;

// The parent owns the button. With no focus policy, a click leaves the keyboard focus where it
// was.
QPushButton *makeCalendarStepButton(QWidget *parent, const QString &name)
{
    auto *button = new QPushButton(parent);
    button->setObjectName(name);
    button->setFlat(true);
    button->setFocusPolicy(Qt::NoFocus);
    button->setCursor(Qt::PointingHandCursor);
    return button;
}

} // namespace

// Creation order matters: the calls at the end reach into the labels, the buttons and all 42
// cells, so these must exist first.
QZCalenderView::QZCalenderView(QWidget *parent, const QLocale &locale)
    : QWidget(parent), m_locale(locale), m_date(QZClock::shared()->now()),
      m_background(new QZCalendarBackground(this))
{
    setObjectName(QStringLiteral("QZCalenderView"));
    resize(kWidth, kHeight);
    m_calendarTitle = new QLabel(m_background);
    m_calendarTitle->setObjectName(QStringLiteral("calendarTitle"));
    m_calendarTitle->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_yearTitle = new QLabel(m_background);
    m_yearTitle->setObjectName(QStringLiteral("yearTitle"));
    m_yearTitle->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_yearMinBtn = makeCalendarStepButton(m_background, QStringLiteral("yearMinBtn"));
    m_monthMinBtn = makeCalendarStepButton(m_background, QStringLiteral("monthMinBtn"));
    m_monthAddBtn = makeCalendarStepButton(m_background, QStringLiteral("monthAddBtn"));
    m_yearAddBtn = makeCalendarStepButton(m_background, QStringLiteral("yearAddBtn"));
    connect(m_yearMinBtn, &QPushButton::clicked, this, [this] { stepYear(-1); });
    connect(m_yearAddBtn, &QPushButton::clicked, this, [this] { stepYear(1); });
    connect(m_monthMinBtn, &QPushButton::clicked, this, [this] { stepMonth(-1); });
    connect(m_monthAddBtn, &QPushButton::clicked, this, [this] { stepMonth(1); });
    m_weekButton = makeCalendarStepButton(m_background, QStringLiteral("weekButton"));
    m_weekButton->setText(QStringLiteral("本周"));
    m_monthButton = makeCalendarStepButton(m_background, QStringLiteral("monthButton"));
    m_monthButton->setText(QStringLiteral("本月"));
    // Hidden to match m_needDesArea, which starts false; setNeedDesArea changes both together.
    m_weekButton->hide();
    m_monthButton->hide();
    connect(m_weekButton, &QPushButton::clicked, this, &QZCalenderView::queryThisWeek);
    connect(m_monthButton, &QPushButton::clicked, this, &QZCalenderView::queryThisMonth);

    for (int i = 0; i < CalendarMonth::kColumns; ++i) {
        auto *label = new QLabel(m_background);
        label->setObjectName(QStringLiteral("week%1").arg(i));
        label->setAlignment(Qt::AlignCenter);
        m_dayLabels.append(label);
    }
    for (int r = 0; r < CalendarMonth::kRows; ++r) {
        QList<QZCalenderCell *> row;
        for (int c = 0; c < CalendarMonth::kColumns; ++c) {
            auto *cell = new QZCalenderCell(m_background);
            // The name counts positions from 1 to 42, not days: row 2, column 3 is "day18"
            // whatever date it shows.
            cell->setObjectName(QStringLiteral("day%1").arg(7 * r + c + 1));
            cell->setOwner(this);
            connect(cell, &QPushButton::clicked, this, [this, cell] { cellClicked(cell); });
            row.append(cell);
        }
        m_dayCells.append(row);
    }
    // Weekday names by weekday number, each in the column of its day.
    for (int weekday = 1; weekday <= 7; ++weekday) {
        const QString name = m_locale.standaloneDayName(
            CalendarMonth::qtDayOfWeekFromWeekdayNumber(weekday), QLocale::ShortFormat);
        // Where the week starts on Monday (number 2), Sunday (1) gives 1 - 2 = -1, plus 7, so its
        // name goes to column 6.
        m_dayLabels[colForDay(weekday)]->setText(name.toUpper());
    }
    applySkin();
    placeViews();
    layoutCalendar();
    fillTitles();
}

// The widgets are Qt children of this view or of m_background, so Qt deletes them; the delegate is
// not owned.
QZCalenderView::~QZCalenderView() = default;

// Runs at construction and again at each showing. Palettes and icons are pushed into the child
// widgets, but the day cells fetch their colours through the getters, so the colour members must
// be set here for a new skin to reach them.
void QZCalenderView::applySkin()
{
    QZSkinThemeManager *skin = QZSkinThemeManager::shareSkinManager();
    m_backgroundColor = skin->colorForName(qz::kTheme_pop_bg);
    m_textColor = skin->colorForName(qz::kTheme_t_main);
    m_selectionColor = skin->colorForName(qz::kTheme_calender_SelBg);
    m_todayMarkerColor = skin->colorForName(qz::kTheme_Notes_Btn);
    m_dayMarkerColor = skin->colorForName(qz::kTheme_Notes_line);
    m_background->setBackgroundColor(m_backgroundColor);
    // Labels draw their text with WindowText and buttons with ButtonText, so setting both lets one
    // helper serve either kind.
    const auto paletteWith = [](QWidget *widget, const QColor &color) {
        QPalette palette = widget->palette();
        palette.setColor(QPalette::WindowText, color);
        palette.setColor(QPalette::ButtonText, color);
        widget->setPalette(palette);
    };
    paletteWith(m_calendarTitle, m_textColor);
    paletteWith(m_yearTitle, m_textColor);
    paletteWith(m_weekButton, m_todayMarkerColor);
    paletteWith(m_monthButton, m_todayMarkerColor);
    const QColor weekText = skin->colorForName(qz::kTheme_calender_WeekTxt);
    for (QLabel *label : std::as_const(m_dayLabels))
        paletteWith(label, weekText);
    const auto iconWith = [skin](QPushButton *button, const char *normal, const char *pressed) {
        QIcon icon(skin->imageForName(QString::fromLatin1(normal)));
        icon.addPixmap(skin->imageForName(QString::fromLatin1(pressed)), QIcon::Active, QIcon::On);
        button->setIcon(icon);
    };
    iconWith(m_yearMinBtn, "QZTrade_calendar_leftNormal", "QZTrade_calendar_leftSelected");
    iconWith(m_monthMinBtn, "QZTrade_calendar_leftNormal", "QZTrade_calendar_leftSelected");
    iconWith(m_monthAddBtn, "QZTrade_calendar_rightNormal", "QZTrade_calendar_rightSelected");
    iconWith(m_yearAddBtn, "QZTrade_calendar_rightNormal", "QZTrade_calendar_rightSelected");
    update();
}

void QZCalenderView::setNeedDesArea(bool flag)
{
    // Set before resize, because on a visible widget resize runs resizeEvent, and with it
    // placeViews, at once.
    m_needDesArea = flag;
    m_weekButton->setVisible(flag);
    m_monthButton->setVisible(flag);
    resize(kWidth, flag ? kHeightWithDesArea : kHeight);
    // Called directly as well: a hidden widget gets its resize event only when it is shown, and an
    // unchanged size brings none.
    placeViews();
}

void QZCalenderView::placeViews()
{
    m_background->setGeometry(rect());
    // Measured from the bottom edge, y up, as the calendar is drawn.
    const double height = this->height();
    // Cut to whole pixels: 250 / 7 gives 35, so the seven columns take 245 and 5 stay free at the
    // right.
    const int columnWidth = static_cast<int>(width() / 7.0);
    // Bottom edge of the first week row. The six rows step down from it by 30, so the last one
    // starts at 30 above the button strip, or at 0 without it.
    const int rowTop = m_needDesArea ? 180 : 150;
    const int labelY = m_needDesArea ? 210 : 180;
    const auto place = [height](QWidget *view, const QRectF &frame) {
        view->setGeometry(QZFlipGeometry::toQt(frame, height, false).toRect());
    };
    for (int i = 0; i < m_dayLabels.size(); ++i)
        place(m_dayLabels[i], QRectF(3 + i * columnWidth, labelY, columnWidth, kCalendarLabelHeight));
    for (int r = 0; r < m_dayCells.size(); ++r)
        for (int c = 0; c < m_dayCells[r].size(); ++c)
            place(m_dayCells[r][c],
                  QRectF(c * columnWidth, rowTop - kCalendarCellHeight * r, columnWidth, kCalendarCellHeight));
    // The header fills the strip above the weekday names.
    const double headerY = labelY + kCalendarLabelHeight + 3;
    // At the default sizes this is 256 - 233 - 3 = 20 with the button strip, exactly a button's
    // height, and 240 - 203 - 3 = 34 without it, which puts the buttons at 210. The minimum holds
    // the header at button height in a lower view.
    const double headerHeight = std::max(kCalendarHeaderButton * 1.0, height - headerY - 3);
    const double buttonY = headerY + (headerHeight - kCalendarHeaderButton) / 2.0;
    place(m_yearMinBtn, QRectF(8, buttonY, kCalendarHeaderButton, kCalendarHeaderButton));
    place(m_monthMinBtn, QRectF(30, buttonY, kCalendarHeaderButton, kCalendarHeaderButton));
    place(m_monthAddBtn,
          QRectF(width() - 30 - kCalendarHeaderButton, buttonY, kCalendarHeaderButton, kCalendarHeaderButton));
    place(m_yearAddBtn,
          QRectF(width() - 8 - kCalendarHeaderButton, buttonY, kCalendarHeaderButton, kCalendarHeaderButton));
    // The titles meet around the middle: at width 250 the month ends at 125, aligned right, and
    // the year starts at 131, aligned left.
    place(m_calendarTitle, QRectF(55, headerY, width() / 2.0 - 55, headerHeight));
    place(m_yearTitle, QRectF(width() / 2.0 + 6, headerY, width() / 2.0 - 61, headerHeight));
    // The two buttons share the strip the grid leaves along the bottom.
    place(m_weekButton, QRectF(width() / 2.0 - 90, 4, 80, 22));
    place(m_monthButton, QRectF(width() / 2.0 + 10, 4, 80, 22));
}

void QZCalenderView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    placeViews();
}

void QZCalenderView::showEvent(QShowEvent *event)
{
    // The skin may have changed since the last showing.
    applySkin();
    QWidget::showEvent(event);
}

// The clock's zone decides the day: 20:00 UTC on the 1st is already 04:00 on the 2nd at UTC+8, so
// the result is 00:00 UTC on the 2nd. An invalid date stays invalid.
QDateTime QZCalenderView::toUTC(const QDateTime &date)
{
    if (!date.isValid())
        return QDateTime();
    return CalendarMonth::toUTC(date, QZClock::shared()->timeZone());
}

void QZCalenderView::setDate(const QDateTime &date)
{
    // A date that is no date leaves the month shown.
    if (!date.isValid())
        return;
    m_date = toUTC(date);
    layoutCalendar();
    fillTitles();
}

void QZCalenderView::setSelectedDate(const QDateTime &date)
{
    // An invalid date clears the selection, since isSameDate then matches no cell. The shown month
    // stays, so a day of another month is remembered but not yet marked.
    m_selectedDate = toUTC(date);
    markSelection();
}

void QZCalenderView::fillTitles()
{
    const QDate shown = m_date.toUTC().date();
    QString month = m_locale.standaloneMonthName(shown.month(), QLocale::LongFormat);
    // Some locales write month names in lower case. The empty check guards the access to the first
    // character.
    if (!month.isEmpty())
        month[0] = month[0].toUpper();
    m_calendarTitle->setText(month);
    m_yearTitle->setText(QString::number(shown.year()));
}

QString QZCalenderView::calendarTitleText() const { return m_calendarTitle->text(); }
QString QZCalenderView::yearTitleText() const { return m_yearTitle->text(); }

// A day number the shown month lacks gives an invalid date.
QDateTime QZCalenderView::monthDay(int day) const
{
    const QDate shown = m_date.toUTC().date();
    return CalendarMonth::utcMidnight(QDate(shown.year(), shown.month(), day));
}

int QZCalenderView::lastDayOfTheMonth() const { return m_date.toUTC().date().daysInMonth(); }

int QZCalenderView::colForDay(int weekday) const
{
    return CalendarMonth::colForDay(weekday, CalendarMonth::firstWeekday(m_locale));
}

void QZCalenderView::layoutCalendar()
{
    const CalendarMonth::Grid grid =
        CalendarMonth::layout(m_date.toUTC().date(), CalendarMonth::firstWeekday(m_locale));
    for (int r = 0; r < CalendarMonth::kRows; ++r) {
        for (int c = 0; c < CalendarMonth::kColumns; ++c) {
            QZCalenderCell *cell = m_dayCells[r][c];
            const QDateTime day = grid[r][c] ? monthDay(grid[r][c]) : QDateTime();
            cell->setRepresentedDate(day);
            // Compared anew at each refill, so the selected day gets its mark back when its month
            // is shown again.
            cell->setSelected(day.isValid() && isSameDate(day, m_selectedDate));
        }
    }
}

// Changes the flags only, not the dates in the cells. Blank cells hold an invalid date and so
// never match.
void QZCalenderView::markSelection()
{
    for (const QList<QZCalenderCell *> &row : std::as_const(m_dayCells))
        for (QZCalenderCell *cell : row)
            cell->setSelected(isSameDate(cell->representedDate(), m_selectedDate));
}

// The clamped day is what gets stored: from January 31 two single steps give March 28, or 29 in a
// leap year, because the second starts from February's last day. The selection does not move.
void QZCalenderView::stepMonth(int step)
{
    m_date = CalendarMonth::utcMidnight(CalendarMonth::stepMonth(m_date.toUTC().date(), step));
    layoutCalendar();
    fillTitles();
}

void QZCalenderView::stepYear(int step)
{
    m_date = CalendarMonth::utcMidnight(CalendarMonth::stepYear(m_date.toUTC().date(), step));
    layoutCalendar();
    fillTitles();
}

void QZCalenderView::cellClicked(QZCalenderCell *cell)
{
    // Blank cells are still clickable buttons, so the empty title ends the click before the
    // selection is touched.
    if (!cell || cell->text().isEmpty())
        return;
    for (const QList<QZCalenderCell *> &row : std::as_const(m_dayCells))
        for (QZCalenderCell *other : row)
            other->setSelected(false);
    cell->setSelected(true);
    m_selectedDate = cell->representedDate();
    // Reported last, so a delegate that reads selectedDate() already sees the new day.
    report(m_selectedDate, QString(""));
}

// Passes the instant itself, not a UTC midnight or the bounds of the week; the identifier tells
// the delegate which button was pressed.
void QZCalenderView::queryThisWeek() { report(QZClock::shared()->now(), QStringLiteral("week")); }

void QZCalenderView::queryThisMonth()
{
    report(QZClock::shared()->now(), QStringLiteral("month"));
}

void QZCalenderView::report(const QDateTime &date, const QString &identifier)
{
    // Without a delegate the report is dropped, though a clicked day stays selected. The pointer
    // is raw, so it must be reset before the delegate is destroyed.
    if (m_delegate)
        m_delegate->didSelectDate(date, identifier);
}

QZCalenderCell *QZCalenderView::cellAt(int row, int column) const
{
    // The row is checked first because the column check indexes m_dayCells with it.
    if (row < 0 || row >= m_dayCells.size() || column < 0 || column >= m_dayCells[row].size())
        return nullptr;
    return m_dayCells[row][column];
}
