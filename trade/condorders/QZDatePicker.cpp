/*
 * Builds a small time picker from three flat buttons, two colon labels, two step buttons and a
 * one-pixel line edit that takes the keystrokes. The button texts are the real state: timeStr,
 * stepping and the report all read them back, and m_timeStr is only a copy. Typing and stepping
 * both go through setSegmentValue and then restart a single-shot timer, whose timeout hands the
 * joined digits to the delegate and to timeReported. Filling the picker through setTimeStr starts
 * no timer, so a time loaded by code is not reported.
 */
#include "trade/condorders/QZDatePicker.h"

#include "common/QZSkinThemeManager.h"
#include "trade/condorders/DatePickerDelegate.h"

#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QTimer>

namespace {

QColor pickerColor(const char *key)
{
    return QZSkinThemeManager::shareSkinManager()->colorForName(key);
}

// Typing rejects a value above this limit and stepping wraps at it: 23 for segment 0, 59 for the
// other two.
int pickerMaximum(int segment) { return segment == 0 ? 23 : 59; }

// Pads to two characters, so 7 becomes "07"; the report joins the segments without separators and
// relies on that width.
QString pickerTwoDigits(int value) { return QString::number(value).rightJustified(2, QLatin1Char('0')); }

} // namespace

QZDatePicker::QZDatePicker(qint64 marketType, QWidget *parent)
    : QWidget(parent), m_marketType(marketType)
{
    setObjectName(QStringLiteral("QZDatePicker"));
    static const char *const names[] = {"hourBtn", "minBtn", "secsBtn"};
    for (int i = 0; i < 3; ++i) {
        auto *button = new QPushButton(this);
        button->setObjectName(QLatin1String(names[i]));
        button->setFlat(true);
        // Without a focus policy the button leaves the keyboard with m_txtField when it is
        // clicked.
        button->setFocusPolicy(Qt::NoFocus);
        button->setCursor(Qt::PointingHandCursor);
        connect(button, &QPushButton::clicked, this, [this, i] { timeSelectChangeBgAction(i); });
        m_segments[i] = button;
    }
    for (int i = 0; i < 2; ++i) {
        auto *separator = new QLabel(QStringLiteral(":"), this);
        separator->setObjectName(i == 0 ? QStringLiteral("hourFg") : QStringLiteral("secsFg"));
        separator->setAlignment(Qt::AlignCenter);
        m_separators[i] = separator;
    }
    m_upBtn = new QPushButton(this);
    m_upBtn->setObjectName(QStringLiteral("upBtn"));
    m_downBtn = new QPushButton(this);
    m_downBtn->setObjectName(QStringLiteral("downBtn"));
    for (QPushButton *step : {m_upBtn, m_downBtn}) {
        step->setFlat(true);
        step->setFocusPolicy(Qt::NoFocus);
        step->setIconSize(QSize(8, 6));
    }
    connect(m_upBtn, &QPushButton::clicked, this, [this] { upAndDownAction(true); });
    connect(m_downBtn, &QPushButton::clicked, this, [this] { upAndDownAction(false); });
    // The digits land in a field the member does not see.
    m_txtField = new QLineEdit(this);
    m_txtField->setObjectName(QStringLiteral("txtField"));
    m_txtField->setGeometry(0, 0, 1, 1);
    m_txtField->setFrame(false);
    m_txtField->setStyleSheet(QStringLiteral("background:transparent;color:transparent;border:none;"));
    // textEdited fires for user input only, not for setText or clear, so controlTextDidChange can
    // rewrite the field without calling itself again.
    connect(m_txtField, &QLineEdit::textEdited, this, &QZDatePicker::controlTextDidChange);

    m_timer = new QTimer(this);
    m_timer->setSingleShot(true);
    m_timer->setTimerType(Qt::PreciseTimer);
    m_timer->setInterval(kReportDelayMs);
    connect(m_timer, &QTimer::timeout, this, &QZDatePicker::dealTimeJudge);

    // setTimeStr also styles the labels and step buttons, so they must exist by now. It raises
    // m_hasTime, which is lowered again because the default does not count as a chosen time.
    setTimeStr(QLatin1String(kDefaultTime));
    m_hasTime = false;
    resize(kWidth, kHeight);
    applyColours();
    changeBgColor(-1);
}

QZDatePicker::~QZDatePicker() = default;

QZDatePicker *QZDatePicker::initDatePickerWithMarketType(qint64 marketType, QWidget *parent)
{
    return new QZDatePicker(marketType, parent);
}

// Rebuilds the text from the buttons on each call, so it still gives the shown time after
// setTimeStr has stored an empty text.
QString QZDatePicker::timeStr()
{
    m_timeStr = QStringLiteral("%1:%2:%3").arg(m_segments[0]->text(), m_segments[1]->text(),
                                               m_segments[2]->text());
    return m_timeStr;
}

void QZDatePicker::setTimeStr(const QString &text)
{
    m_timeStr = text;
    if (text.isEmpty())
        return;
    // The fixed offsets need two-digit fields with one character between them: "09:30:15" gives
    // 09, 30 and 15.
    m_segments[0]->setText(text.mid(0, 2));
    m_segments[1]->setText(text.mid(3, 2));
    m_segments[2]->setText(text.mid(6, 2));
    m_hasTime = true;
    applyColours();
}

void QZDatePicker::timeSelectChangeBgAction(int segment)
{
    if (segment < 0 || segment > 2)
        return;
    changeBgColor(segment);
}

// m_selected is the highlighted segment, m_currentIndex the one that typing and stepping change.
// Passing -1 removes the highlight but keeps m_currentIndex. Clearing the field stops a digit
// typed for one segment from joining the first digit of the next.
void QZDatePicker::changeBgColor(int segment)
{
    m_txtField->clear();
    if (segment >= 0)
        m_txtField->setFocus(Qt::OtherFocusReason);
    m_selected = segment;
    if (segment >= 0)
        m_currentIndex = segment;
    update();
}

// For minutes, 4 shows 04 and stays in the field; a following 5 makes 45, which is stored, and the
// field is emptied. 7 then 5 makes 75, above 59, so the field is emptied and the segment stays at
// 07. The report timer restarts in each case.
void QZDatePicker::controlTextDidChange(const QString &text)
{
    QString digits;
    for (const QChar c : text)
        if (c.isDigit() && c.unicode() < 128)
            digits.append(c);
    if (digits != text)
        m_txtField->setText(digits);
    const int segment = int(m_currentIndex);
    // Nine digits fit an int, so a long paste cannot overflow. An emptied field reads as 0 and
    // sets the segment to 00.
    const int value = digits.left(9).toInt();
    if (value > pickerMaximum(segment)) {
        // The next digit starts anew; the segment keeps its value.
        m_txtField->clear();
    } else if (value < 10) {
        // One digit so far: the next one completes the number.
        setSegmentValue(segment, value);
    } else {
        setSegmentValue(segment, value);
        m_txtField->clear();
    }
    timeDelayReloadDate();
}

void QZDatePicker::upAndDownAction(bool up)
{
    // Before any click nothing is highlighted and m_currentIndex is 0, so the first step acts on
    // the hour and highlights it.
    if (m_currentIndex == 0)
        changeBgColor(0);
    const int segment = int(m_currentIndex);
    const int value = m_segments[segment]->text().toInt();
    const int maximum = pickerMaximum(segment);
    // Wraps inside the segment: for minutes, 59 up gives 0 and 0 down gives 59, and the hour stays
    // as it is.
    const int next = up ? (value < maximum ? value + 1 : 0) : (value >= 1 ? value - 1 : maximum);
    setSegmentValue(segment, next);
    timeDelayReloadDate();
}

void QZDatePicker::setSegmentValue(int segment, int value)
{
    m_segments[segment]->setText(pickerTwoDigits(value));
    m_hasTime = true;
    applyColours();
}

void QZDatePicker::timeDelayReloadDate()
{
    // A burst of changes gives one report, half a second after the last.
    m_timer->start();
}

void QZDatePicker::dealTimeJudge()
{
    // The colons are left out, so 15:59:00 is sent as "155900". The delegate is optional and hears
    // it before the signal does.
    const QString text = m_segments[0]->text() + m_segments[1]->text() + m_segments[2]->text();
    if (m_delegate)
        m_delegate->datePickerTimeStr(text);
    Q_EMIT timeReported(text);
}

// Reads the theme afresh on each call, so changed theme colours reach the children at the next
// value change.
void QZDatePicker::applyColours()
{
    const QString main = pickerColor("kTheme_t_main").name();
    for (QPushButton *button : m_segments)
        button->setStyleSheet(QStringLiteral("QPushButton{color:%1;border:none;background:transparent;padding:0;}")
                                  .arg(main));
    for (QLabel *separator : m_separators)
        separator->setStyleSheet(QStringLiteral("color:%1;background:transparent;").arg(main));
    QZSkinThemeManager *skin = QZSkinThemeManager::shareSkinManager();
    m_upBtn->setIcon(QIcon(skin->imageForName(QStringLiteral("QZTrade_Time_up"))));
    m_downBtn->setIcon(QIcon(skin->imageForName(QStringLiteral("QZTrade_Time_down"))));
    for (QPushButton *step : {m_upBtn, m_downBtn})
        step->setStyleSheet(QStringLiteral("QPushButton{border:none;background:transparent;}"));
}

void QZDatePicker::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // A time set before (an order being modified) stays.
    if (!m_hasTime) {
        // Lowering the flag afterwards keeps the next show from taking the default for a chosen
        // time.
        setTimeStr(QLatin1String(kDefaultTime));
        m_hasTime = false;
    }
}

void QZDatePicker::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    layoutViews();
}

void QZDatePicker::layoutViews()
{
    const int h = height();
    const int stepWidth = 12;
    const int room = std::max(0, width() - stepWidth);
    const int separator = 4;
    // At the default width of 64, room is 52 and each segment gets (52 - 8) / 3 = 14 pixels; the
    // two left over lie before the step buttons.
    const int segment = std::max(0, (room - 2 * separator) / 3);
    int x = 0;
    for (int i = 0; i < 3; ++i) {
        m_segments[i]->setGeometry(x, 0, segment, h);
        x += segment;
        if (i < 2) {
            m_separators[i]->setGeometry(x, 0, separator, h);
            x += separator;
        }
    }
    m_upBtn->setGeometry(width() - stepWidth, 0, stepWidth, h / 2);
    m_downBtn->setGeometry(width() - stepWidth, h / 2, stepWidth, h - h / 2);
}

void QZDatePicker::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), pickerColor("kTheme_trade_txt_bg"));
    // Painted beneath the child buttons, whose transparent background lets the highlight show
    // through.
    if (m_selected >= 0)
        painter.fillRect(m_segments[m_selected]->geometry().adjusted(1, 2, -1, -2),
                         pickerColor("kTheme_trade_borderColor"));
    painter.setPen(pickerColor("kTheme_trade_borderColor"));
    // A one-pixel outline reaches one pixel past the rectangle's width and height, so it is shrunk
    // to keep the right and bottom edges visible.
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}
