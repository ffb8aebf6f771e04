/*
 * Shows user notifications as its own windows, stacked at the top right of the primary screen, and
 * also as tray messages where a tray exists. It registers itself with the notification centre and
 * passes clicks and dismissals back by identifier. The window list is in order of arrival and
 * holds guarded pointers, so a window deleted elsewhere turns null and must be skipped.
 */
#include "shell/notices/QZUserNoticePresenter.h"

#include "platform/QZUserNotificationCenter.h"
#include "shell/notices/QZUserNoticeWindow.h"

#include <QApplication>
#include <QGuiApplication>
#include <QIcon>
#include <QMenu>
#include <QPixmap>
#include <QScreen>
#include <QSystemTrayIcon>

namespace qz {

QZUserNoticePresenter::QZUserNoticePresenter(QZUserNotificationCenter *center, QObject *parent)
    : QObject(parent)
    , m_center(center ? center : QZUserNotificationCenter::defaultUserNotificationCenter())
{
    m_center->setPresenter(this);
}

QZUserNoticePresenter::~QZUserNoticePresenter()
{
    // Another presenter may have been registered since; that one must stay.
    if (m_center->presenter() == this)
        m_center->setPresenter(nullptr);
    // The windows are made without a parent, so nothing else here deletes them. Deleting a null
    // pointer is harmless.
    for (const QPointer<QZUserNoticeWindow> &window : m_windows)
        delete window.data();
}

// Oldest first, which trayMessageClicked relies on to find the newest.
QList<QZUserNoticeWindow *> QZUserNoticePresenter::windows() const
{
    QList<QZUserNoticeWindow *> alive;
    for (const QPointer<QZUserNoticeWindow> &window : m_windows) {
        if (window)
            alive.append(window);
    }
    return alive;
}

void QZUserNoticePresenter::presentNotification(const QZUserNotification &notification)
{
    auto *window = new QZUserNoticeWindow(notification);
    QZUserNotificationCenter *center = m_center;
    connect(window, &QZUserNoticeWindow::activated, this,
            [center](const QString &identifier, QZUserNotification::ActivationType type, int index) {
                center->activateNotification(identifier, type, index);
            });
    connect(window, &QZUserNoticeWindow::dismissed, this,
            [center](const QString &identifier) { center->dismissNotification(identifier); });
    m_windows.append(window);
    // Before show, so that the window appears sized and in place, with the older ones already
    // moved down.
    restack();
    window->show();

    if (QSystemTrayIcon::isSystemTrayAvailable()) {
        // The tray icon is made for the first notification and then reused. The plain square
        // stands in when the application has no icon.
        if (!m_tray) {
            m_tray = std::make_unique<QSystemTrayIcon>();
            QIcon icon = QApplication::windowIcon();
            if (icon.isNull()) {
                QPixmap dot(16, 16);
                dot.fill(Qt::darkCyan);
                icon = QIcon(dot);
            }
            m_tray->setIcon(icon);
            connect(m_tray.get(), &QSystemTrayIcon::messageClicked, this,
                    &QZUserNoticePresenter::trayMessageClicked);
            m_tray->show();
        }
        const QString text = notification.subtitle.isEmpty()
                                 ? notification.informativeText
                                 : notification.subtitle + QLatin1Char('\n')
                                       + notification.informativeText;
        m_tray->showMessage(notification.title, text, QSystemTrayIcon::Information);
    }
}

// The tray's signal does not tell which message was clicked, so the newest notice still alive is
// activated.
void QZUserNoticePresenter::trayMessageClicked()
{
    const QList<QZUserNoticeWindow *> alive = windows();
    if (alive.isEmpty())
        return;
    m_center->activateNotification(alive.last()->notification().identifier,
                                   QZUserNotification::ActivationType::ContentsClicked);
}

void QZUserNoticePresenter::withdrawNotification(const QString &identifier)
{
    for (const QPointer<QZUserNoticeWindow> &window : m_windows) {
        // Later: the click that withdraws it may still be on its stack.
        if (window && window->notification().identifier == identifier) {
            window->hide();
            window->deleteLater();
        }
    }
    // A window waiting for deleteLater is not null yet. Left in the list, it would still take up
    // room in the stack though hidden.
    m_windows.removeIf([&identifier](const QPointer<QZUserNoticeWindow> &window) {
        return !window || window->notification().identifier == identifier;
    });
    restack();
}

void QZUserNoticePresenter::withdrawAllNotifications()
{
    for (const QPointer<QZUserNoticeWindow> &window : m_windows) {
        if (window) {
            window->hide();
            window->deleteLater();
        }
    }
    m_windows.clear();
}

void QZUserNoticePresenter::playDefaultSound()
{
    QApplication::beep();
}

void QZUserNoticePresenter::restack()
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    // A fixed area replaces the screen's when there is none, so placing still works.
    const QRect area = screen ? screen->availableGeometry() : QRect(0, 0, 1280, 800);
    int top = area.top() + kMargin;
    // Newest on top, the older ones below it.
    for (qsizetype i = m_windows.size() - 1; i >= 0; --i) {
        QZUserNoticeWindow *window = m_windows.at(i);
        if (!window)
            continue;
        window->adjustSize();
        // QRect::right() is left + width - 1, hence the + 1: on an area 1920 wide from 0 it is
        // 1919, and the window's right edge lies kMargin before 1920.
        window->move(area.right() + 1 - kMargin - window->width(), top);
        top += window->height() + kSpacing;
    }
}

} // namespace qz
