#include "uikit/popups/QZMenuItemView.h"

#include "platform/QZNotificationCenter.h"
#include "platform/QZScheduler.h"
#include "uikit/popups/MenuDelegate.h"
#include "uikit/popups/QZSimulatedMenuNotifications.h"

#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QPalette>

QZMenuItemView::QZMenuItemView(QWidget *parent)
    : QZBaseView(parent)
{
    setObjectName(QStringLiteral("simulatedMenuItem"));
    resize(width(), kHeight);
    setBackgroundColor(QColor(0x34, 0x42, 0x57));
    observe();
}

QZMenuItemView::QZMenuItemView(const QString &title, QObject *target, QWidget *parent)
    : QZMenuItemView(parent)
{
    m_title = title;
    m_target = target;
    m_enabled = true;
}

QZMenuItemView::~QZMenuItemView()
{
    QZNotificationCenter::defaultCenter()->removeObserver(this);
}

QZMenuItemView *QZMenuItemView::menuItemViewWithTitle(const QString &title, QObject *target)
{
    return new QZMenuItemView(title, target);
}

void QZMenuItemView::observe()
{
    QZNotificationCenter *center = QZNotificationCenter::defaultCenter();
    center->removeObserver(this, QString::fromLatin1(qz::kSimulatedMenuItemHighlighted));
    center->addObserver(this, QString::fromLatin1(qz::kSimulatedMenuItemHighlighted), {},
                        [this](const QZNotification &n) { redrawIfNeeded(n); });
}

void QZMenuItemView::setTitle(const QString &title)
{
    m_title = title;
    update();
}

void QZMenuItemView::setShortcut(const QString &shortcut)
{
    m_shortcut = shortcut;
    update();
}

void QZMenuItemView::setEnabled(bool enabled)
{
    m_enabled = enabled;
    update();
}

void QZMenuItemView::setHighlighted(bool highlighted)
{
    m_highlighted = highlighted;
    update();
}

MenuDelegate *QZMenuItemView::delegate() const
{
    return m_delegateGuard ? m_delegate : nullptr;
}

void QZMenuItemView::setDelegate(MenuDelegate *delegate)
{
    m_delegate = delegate;
    m_delegateGuard = dynamic_cast<QObject *>(delegate);
    if (!m_delegateGuard)
        m_delegate = nullptr;
}

void QZMenuItemView::redrawIfNeeded(const QZNotification &notification)
{
    if (notification.object.value<QObject *>() != this && parentWidget())
        setHighlighted(false);
}

void QZMenuItemView::fire(bool animated)
{
    Q_UNUSED(animated);
    setHighlighted(false);
    QZScheduler::shared()->after(kBlinkStepMs, this, [this] {
        setHighlighted(true);
        QZScheduler::shared()->after(kBlinkStepMs, this, [this] {
            setHighlighted(false);
            if (MenuDelegate *d = delegate())
                d->didSelectedMenuItem(this);
        });
    });
}

void QZMenuItemView::mouseEntered()
{
    QZNotificationCenter *center = QZNotificationCenter::defaultCenter();
    center->post(QString::fromLatin1(qz::kSimulatedMenuItemHighlighted), QVariant::fromValue<QObject *>(this));
    center->post(QString::fromLatin1(qz::kSimulatedMenuMouseHoverNotification));
    setHighlighted(true);
    if (m_mouseHover)
        m_mouseHover(this);
}

void QZMenuItemView::mouseExited()
{
    setHighlighted(false);
    if (m_mouseOut)
        m_mouseOut(this);
}

void QZMenuItemView::enterEvent(QEnterEvent *event)
{
    QZBaseView::enterEvent(event);
    mouseEntered();
}

void QZMenuItemView::leaveEvent(QEvent *event)
{
    QZBaseView::leaveEvent(event);
    mouseExited();
}

void QZMenuItemView::mousePressEvent(QMouseEvent *event)
{
    // Taken so the release comes here.
    event->accept();
}

void QZMenuItemView::mouseReleaseEvent(QMouseEvent *event)
{
    event->accept();
    fire(true);
    if (m_mouseUp)
        m_mouseUp(this);
}

bool QZMenuItemView::usesAlternate() const
{
    return m_altEnabled && (QGuiApplication::queryKeyboardModifiers() & Qt::AltModifier);
}

void QZMenuItemView::paintEvent(QPaintEvent *event)
{
    QZBaseView::paintEvent(event);
    QPainter painter(this);
    const QPalette pal = palette();
    if (m_highlighted && m_enabled)
        painter.fillRect(rect(), pal.color(QPalette::Active, QPalette::Highlight));
    QFont font = painter.font();
    font.setPixelSize(14);
    painter.setFont(font);
    QColor text = pal.color(QPalette::Disabled, QPalette::WindowText);
    if (m_enabled)
        text = m_highlighted ? kTextColor.lighter(170) : kTextColor;
    painter.setPen(text);
    const bool alt = usesAlternate();
    const QString title = alt ? m_altTitle : m_title;
    const QString shortcut = alt ? m_altShortcut : m_shortcut;
    const QRect line(0, 1, width(), height() - 1);
    painter.drawText(line.adjusted(21, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter, title);
    if (!shortcut.isEmpty()) {
        const int w = painter.fontMetrics().horizontalAdvance(shortcut);
        painter.drawText(QRect(width() - w - 12, 1, w, height() - 1), Qt::AlignLeft | Qt::AlignVCenter, shortcut);
    }
}
