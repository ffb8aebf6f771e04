/*
 * Builds one notice as a small window and turns the user's clicks into signals. The constructor
 * keeps a copy of the notice, lays out its texts and buttons, colours them and fits the height.
 * From then on a click on the body, a button or a menu choice emits activated() or dismissed()
 * with the notice's identifier. Nothing here closes or hides the window after a click; that is
 * left to whoever receives the signals.
 */
#include "shell/notices/QZUserNoticeWindow.h"

#include "common/QZSkinThemeManager.h"
#include "common/QZThemeKeys.h"
#include "uikit/popups/QZPopupPalette.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

namespace qz {

// The order of the steps matters: applyTheme() colours whichever buttons and menu exist by then,
// and adjustSize() comes last because the height depends on the fonts and on which labels are
// shown.
QZUserNoticeWindow::QZUserNoticeWindow(const QZUserNotification &notification, QWidget *parent)
    : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint
                          | Qt::WindowDoesNotAcceptFocus)
    , m_notification(notification)
{
    setObjectName(QStringLiteral("userNoticeWindow"));
    // Together with the flag against focus, this keeps a notice that pops up from taking the
    // keyboard away from the window in use.
    setAttribute(Qt::WA_ShowWithoutActivating);
    // With margins of 16 on both sides the texts wrap at 360 - 32 = 328 pixels, which leaves only
    // the height for adjustSize() to find.
    setFixedWidth(kWidth);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(16, 12, 16, 12);
    layout->setSpacing(4);
    const auto addLabel = [this, layout](const QString &text, const char *name, int pixelSize,
                                         bool bold) {
        auto *label = new QLabel(text, this);
        label->setObjectName(QLatin1String(name));
        label->setWordWrap(true);
        // Left to itself, QLabel guesses the format and would render text that looks like HTML as
        // markup.
        label->setTextFormat(Qt::PlainText);
        QFont font = label->font();
        font.setPixelSize(pixelSize);
        font.setBold(bold);
        label->setFont(font);
        // Clicks on the texts are clicks on the body.
        label->setAttribute(Qt::WA_TransparentForMouseEvents);
        // A hidden label takes no room in the layout, so a notice without a subtitle leaves no
        // gap.
        label->setVisible(!text.isEmpty());
        layout->addWidget(label);
        return label;
    };
    m_titleLabel = addLabel(notification.title, "noticeTitle", 14, true);
    m_subtitleLabel = addLabel(notification.subtitle, "noticeSubtitle", 12, false);
    m_textLabel = addLabel(notification.informativeText, "noticeText", 12, false);

    auto *buttons = new QHBoxLayout();
    buttons->setContentsMargins(0, 8, 0, 0);
    buttons->setSpacing(8);
    buttons->addStretch(1);
    const QString otherTitle = notification.otherButtonTitle.isEmpty()
                                   ? QStringLiteral("关闭")
                                   : notification.otherButtonTitle;
    m_otherButton = new QPushButton(otherTitle, this);
    m_otherButton->setObjectName(QStringLiteral("noticeOtherButton"));
    m_otherButton->setFocusPolicy(Qt::NoFocus);
    buttons->addWidget(m_otherButton);
    // The identifier is read from the stored copy, since the constructor's argument may be gone by
    // the time of the click.
    connect(m_otherButton, &QPushButton::clicked, this,
            [this] { Q_EMIT dismissed(m_notification.identifier); });
    // Both the flag and a title are needed. Otherwise m_actionButton and m_actionMenu stay null
    // and the alternate titles are not offered.
    if (notification.hasActionButton && !notification.actionButtonTitle.isEmpty()) {
        m_actionButton = new QPushButton(notification.actionButtonTitle, this);
        m_actionButton->setObjectName(QStringLiteral("noticeActionButton"));
        m_actionButton->setFocusPolicy(Qt::NoFocus);
        buttons->addWidget(m_actionButton);
        if (!notification.alternateActionButtonTitles.isEmpty()) {
            m_actionMenu = new QMenu(this);
            m_actionMenu->setObjectName(QStringLiteral("noticeActionMenu"));
            for (int i = 0; i < notification.alternateActionButtonTitles.size(); ++i) {
                QAction *choice = m_actionMenu->addAction(notification.alternateActionButtonTitles.at(i));
                choice->setObjectName(QStringLiteral("noticeMenuItem%1").arg(i));
                // i is captured by value and is the position in alternateActionButtonTitles, so
                // the second choice reports 1.
                connect(choice, &QAction::triggered, this, [this, i] {
                    Q_EMIT activated(m_notification.identifier,
                                     QZUserNotification::ActivationType::AdditionalActionClicked, i);
                });
            }
        }
        connect(m_actionButton, &QPushButton::clicked, this, [this] { actionClicked(); });
    }
    layout->addLayout(buttons);
    applyTheme();
    adjustSize();
}

// With a menu, the button only opens it at its own lower left corner: popup() returns at once and
// the chosen item's handler emits later. Without one, the click itself is the answer, with -1 for
// no alternate choice.
void QZUserNoticeWindow::actionClicked()
{
    if (m_actionMenu) {
        m_actionMenu->popup(m_actionButton->mapToGlobal(QPoint(0, m_actionButton->height())));
        return;
    }
    Q_EMIT activated(m_notification.identifier,
                     QZUserNotification::ActivationType::ActionButtonClicked, -1);
}

void QZUserNoticeWindow::mouseReleaseEvent(QMouseEvent *event)
{
    // Qt sends the release to the widget that got the press, so letting go outside cancels the
    // click: x = 370 is beyond the 360 wide rect.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
        Q_EMIT activated(m_notification.identifier,
                         QZUserNotification::ActivationType::ContentsClicked, -1);
        return;
    }
    QWidget::mouseReleaseEvent(event);
}

void QZUserNoticeWindow::paintEvent(QPaintEvent *)
{
    QZSkinThemeManager *skin = QZSkinThemeManager::shareSkinManager();
    QPainter painter(this);
    painter.fillRect(rect(), skin->colorForName(qz::kTheme_pop_bg));
    painter.setPen(skin->colorForName(qz::kTheme_f_main));
    // The 1 wide pen is centred on its path, so the half pixel inset keeps the border inside the
    // window: at width 360 the path runs from 0.5 to 359.5.
    painter.drawRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5));
}

void QZUserNoticeWindow::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::StyleChange)
        update();
    QWidget::changeEvent(event);
}

void QZUserNoticeWindow::applyTheme()
{
    QZSkinThemeManager *skin = QZSkinThemeManager::shareSkinManager();
    const auto tint = [](QWidget *widget, const QColor &colour) {
        QPalette palette = widget->palette();
        palette.setColor(QPalette::WindowText, colour);
        palette.setColor(QPalette::ButtonText, colour);
        widget->setPalette(palette);
    };
    tint(m_titleLabel, skin->colorForName(qz::kTheme_t_main));
    tint(m_subtitleLabel, skin->colorForName(qz::kTheme_t_secondary));
    tint(m_textLabel, skin->colorForName(qz::kTheme_t_main));
    // m_actionButton is null for a notice without an action.
    for (QPushButton *button : {m_otherButton, m_actionButton}) {
        if (!button)
            continue;
        QPalette palette = button->palette();
        palette.setColor(QPalette::Button, skin->colorForName(qz::kTheme_kmain_bg));
        palette.setColor(QPalette::ButtonText, skin->colorForName(qz::kTheme_t_main));
        button->setPalette(palette);
    }
    if (m_actionMenu) {
        // The menu is a window of its own: every role it may paint with.
        m_actionMenu->setPalette(skinPopupPalette(m_actionMenu->palette(), kTheme_pop_bg));
    }
}

} // namespace qz
