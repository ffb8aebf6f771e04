/*
 * Shows a market clock as a text button with a menu for choosing the time on display. A timer
 * calls upDateWithTimer(), which hands both timestamps to m_rule and copies the texts it returns
 * to the button and the menu items. A menu choice goes through additem() to m_rule and moves the
 * tick, but does not touch the button, whose text follows at the next refresh.
 */
#include "shell/statusbar/ClockView.h"

#include "common/QZSkinThemeManager.h"
#include "common/QZThemeKeys.h"
#include "platform/QZScheduler.h"
#include "shell/statusbar/StatusBarTextButton.h"
#include "uikit/views/DrawViewBgColor.h"

#include <QAction>
#include <QFontMetrics>
#include <QMenu>

// m_env is declared before m_rule, so its query function is ready when m_rule is built from it.
ClockView::ClockView(const QRect &frame, const qz::StatusBarEnvironment &environment,
                     QWidget *parent)
    : QWidget(parent)
    , m_env(environment.withDefaults())
    , m_rule(m_env.queryBlockInfoList)
{
    setObjectName(QStringLiteral("clockView"));
    // The view is still hidden, so Qt holds the resize event back until it is shown; resizeEvent()
    // needs m_underline, which is created further down.
    setGeometry(frame);
    // A secondary click opens nothing: one menu, the button's.
    setContextMenuPolicy(Qt::PreventContextMenu);
    m_clockBtn = new qz::StatusBarTextButton(this);
    m_clockBtn->setObjectName(QStringLiteral("clockButton"));
    m_clockBtn->setGeometry(QRect(QPoint(0, 0), frame.size()));
    m_clockBtn->setCursor(Qt::PointingHandCursor);
    connect(m_clockBtn, &QAbstractButton::clicked, this,
            [this] { chilkButtonAction(m_clockBtn); });
    setButton(m_clockBtn, QLatin1String(qz::MarketClockRule::kPlaceholder));
    m_typeDataMenu = menu();
    // Comes after the button and the menu, because the timer's action writes to both without
    // checking for null.
    turnOnTimer();
    m_underline = new DrawViewBgColor(
        QZSkinThemeManager::shareSkinManager()->colorForName(qz::kTheme_t_main), this);
    m_underline->setObjectName(QStringLiteral("clockUnderline"));
    // The line is stacked above the button, so without this it would swallow clicks that land on
    // it.
    m_underline->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_underline->hide();
}

ClockView::~ClockView()
{
    turnOffTimer();
}

void ClockView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // 12 in from both ends, 4 above the bottom, 1 high.
    m_underline->setGeometry(12, height() - 4 - 1, qMax(0, width() - 24), 1);
}

int ClockView::fittingWidth() const
{
    const QFontMetrics metrics(m_clockBtn->font());
    // The sample has the same three leading spaces that setButton() adds; change one and the other
    // must follow. If it measures 112, 112 + 6 = 118 gives 125; if it measures 130, the result is
    // 136.
    const int needed = metrics.horizontalAdvance(QStringLiteral("   CN 00/00 00:00:00")) + 6;
    return qMax(125, needed);
}

void ClockView::setButton(qz::StatusBarTextButton *button, const QString &title)
{
    // Runs at each refresh as well as at construction, so it must stay repeatable.
    QFont font = button->font();
    font.setPixelSize(12);
    button->setFont(font);
    // Three spaces leave room for the bar's clock icon.
    button->setText(QStringLiteral("   %1").arg(title));
    button->setToolTip(QStringLiteral("点击切换时间"));
    button->setTitleColor(QZSkinThemeManager::shareSkinManager()->colorForName(qz::kTheme_t_main));
}

QMenu *ClockView::menu()
{
    auto *built = new QMenu(this);
    built->setObjectName(QStringLiteral("clockMenu"));
    const auto add = [this, built](int tag, const QString &title) {
        QAction *action = built->addAction(title);
        action->setCheckable(true);
        action->setData(tag);
        connect(action, &QAction::triggered, this, [this, action] { additem(action); });
        return action;
    };
    m_item = add(qz::MarketClockRule::kBeijing, QString());
    m_item2 = add(qz::MarketClockRule::kUSEastern, QString());
    m_item3 = add(qz::MarketClockRule::kSmart, QStringLiteral("智能时间"));
    if (m_tempItem)
        m_tempItem->setChecked(false);
    // Only the tick is set here; additem() is what passes a choice to m_rule.
    m_item->setChecked(true);
    m_tempItem = m_item;
    return built;
}

void ClockView::upDateWithTimer()
{
    const qz::MarketClockRule::Texts texts =
        m_rule.refresh(m_env.beijingTimestamp(), m_env.usTimestamp());
    m_item2->setText(texts.usItem);
    m_item->setText(texts.beijingItem);
    setButton(m_clockBtn, texts.button);
}

void ClockView::chilkButtonAction(QWidget *sender)
{
    QPoint location(-10, 90);
    QWidget *from = this;
    if (sender) {
        // The sender's bottom left, 10 to the left and 90 up.
        location = QPoint(sender->x() - 10, sender->y() + sender->height() - 90);
        // x() and y() count from the sender's parent, so the point must be mapped from there. A
        // button 24 high at the origin gives (-10, -66).
        from = sender->parentWidget() ? sender->parentWidget() : sender;
    }
    m_env.popUpMenu(m_typeDataMenu, from->mapToGlobal(location));
}

void ClockView::additem(QAction *item)
{
    if (!item)
        return;
    const int tag = item->data().toInt();
    if (tag != qz::MarketClockRule::kBeijing && tag != qz::MarketClockRule::kUSEastern
        && tag != qz::MarketClockRule::kSmart)
        return;
    m_rule.additem(tag);
    // Unticking the old item before ticking the new one also covers choosing the current item
    // again: Qt has just toggled it off, and the last step puts the tick back.
    if (m_tempItem)
        m_tempItem->setChecked(false);
    item->setChecked(true);
    m_tempItem = item;
}

void ClockView::underlineAction(bool hide)
{
    m_underline->setVisible(!hide);
}

void ClockView::turnOnTimer()
{
    // A second call while the timer runs changes nothing, so there is never more than one refresh
    // timer per view.
    if (m_timer && m_timer->isValid())
        return;
    // The callback holds a guarded pointer, so a call that arrives after the view is gone does
    // nothing.
    QPointer<ClockView> self(this);
    m_timer = QZScheduler::shared()->scheduleTimer(kRefreshMs, true, [self] {
        if (self)
            self->upDateWithTimer();
    });
}

void ClockView::turnOffTimer()
{
    // Can be called again, or without a timer; the destructor relies on that after an earlier
    // turnOffTimer().
    if (m_timer) {
        m_timer->invalidate();
        m_timer.reset();
    }
}
