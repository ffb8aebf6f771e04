#pragma once

#include "platform/QZUserNotificationPresenter.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

#include <memory>

class QSystemTrayIcon;
class QZUserNotificationCenter;

namespace qz {

class QZUserNoticeWindow;

// Puts the notice centre's notices on screen as notice windows stacked at
// the top right of the primary screen's free area, newest on top, and
// mirrors each to the system tray where there is one (a click on the tray
// message counts as a click on the newest notice's body). Installs itself on
// the centre and takes itself off when it goes. Main thread only.
class QZUserNoticePresenter : public QObject, public QZUserNotificationPresenter
{
    Q_OBJECT

public:
    static constexpr int kMargin = 12;
    static constexpr int kSpacing = 8;

    // center: the default centre when null.
    explicit QZUserNoticePresenter(QZUserNotificationCenter *center = nullptr,
                                   QObject *parent = nullptr);
    ~QZUserNoticePresenter() override;

    void presentNotification(const QZUserNotification &notification) override;
    void withdrawNotification(const QString &identifier) override;
    void withdrawAllNotifications() override;
    void playDefaultSound() override;

    // The notice windows on screen, oldest first.
    QList<QZUserNoticeWindow *> windows() const;
    QSystemTrayIcon *trayIcon() const { return m_tray.get(); }

private:
    void restack();
    void trayMessageClicked();

    QZUserNotificationCenter *m_center;
    QList<QPointer<QZUserNoticeWindow>> m_windows;
    std::unique_ptr<QSystemTrayIcon> m_tray;
};

} // namespace qz
