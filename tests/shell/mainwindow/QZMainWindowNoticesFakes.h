/*
 * The screen fakes write to the test's MainWindowLog, while the presenter keeps what it receives
 * in its own public members. A notice travels from the controller through the notification centre
 * to the presenter; a simulated click goes back through the centre to whoever handles activations.
 * The centre is a process-wide object, so the presenter clears it both when it is installed and
 * when it goes, and one presenter is installed at a time.
 */
#pragma once

// Recording stand-ins for the notices: the trading page's tab jump, the
// alert dialog's content, the message centre, and a notice presenter that
// keeps what it was asked to show.

#include "alerts/QZStockEarlyWarningVC.h"
#include "platform/QZUserNotification.h"
#include "platform/QZUserNotificationCenter.h"
#include "platform/QZUserNotificationPresenter.h"
#include "shell/QZMessageWC.h"
#include "tests/shell/mainwindow/QZMainWindowCtrTestFixture.h"

#include <QList>
#include <QStringList>

namespace qz::test {

class NoticeTradeVC : public RecordingTradeVC
{
public:
    explicit NoticeTradeVC(MainWindowLog *log) : RecordingTradeVC(log), m_log(log) {}
    // The tab is not really switched; market 0 with order type "1" gives "trade.jumpTab(0,1)".
    void orderPushJumpTab(qint64 marketType, const QString &orderType) override
    {
        m_log->add(QStringLiteral("trade.jumpTab(%1,%2)").arg(marketType).arg(orderType));
    }

private:
    MainWindowLog *m_log;
};

class RecordingWarningVC : public QZStockEarlyWarningVC
{
public:
    explicit RecordingWarningVC(MainWindowLog *log) : m_log(log) {}
    void setStockWarningRequest(const QZStockItem &stock) override
    {
        QZStockEarlyWarningVC::setStockWarningRequest(stock);
        m_log->add(QStringLiteral("warning.settings(%1)").arg(stock.securityCode()));
    }
    void myWarningListRequest(const QVariant &object) override
    {
        QZStockEarlyWarningVC::myWarningListRequest(object);
        // The object is logged in its string form, so a value that has none shows as empty
        // brackets.
        m_log->add(QStringLiteral("warning.list(%1)").arg(object.toString()));
    }

private:
    MainWindowLog *m_log;
};

// An open message centre, so a refresh shows as a call.
class NoticeMessageWC : public QZMessageWC
{
public:
    explicit NoticeMessageWC(MainWindowLog *log) : m_log(log) {}
    bool isWindowVisible() const override { return true; }
    // Only recorded, the base refresh does not run; true prints as "message.refresh(1)".
    void refreshCurrentTabMessageInfo(bool callBlock) override
    {
        m_log->add(QStringLiteral("message.refresh(%1)").arg(callBlock));
    }

private:
    MainWindowLog *m_log;
};

// Installed on the default centre while it lives.
class RecordingNoticePresenter : public QZUserNotificationPresenter
{
public:
    RecordingNoticePresenter()
    {
        // Cleared before this object is installed, so removing notices left by an earlier test
        // does not count as a withdrawal here.
        center()->removeAllDeliveredNotifications();
        center()->setPresenter(this);
    }
    ~RecordingNoticePresenter() override
    {
        // If another presenter has been installed since, it is left in place.
        if (center()->presenter() == this)
            center()->setPresenter(nullptr);
        center()->removeAllDeliveredNotifications();
    }
    static QZUserNotificationCenter *center()
    {
        return QZUserNotificationCenter::defaultUserNotificationCenter();
    }

    void presentNotification(const QZUserNotification &notification) override
    {
        // Notices are added and not taken out again on withdrawal; ask the centre's
        // deliveredNotifications() for those still standing.
        presented.append(notification);
    }
    void withdrawNotification(const QString &identifier) override { withdrawn << identifier; }
    void withdrawAllNotifications() override { ++withdrawAll; }
    void playDefaultSound() override { ++sounds; }

    // Clicks as the notice window reports them.
    void clickBody(const QZUserNotification &notification)
    {
        center()->activateNotification(notification.identifier,
                                       QZUserNotification::ActivationType::ContentsClicked);
    }
    void clickAction(const QZUserNotification &notification)
    {
        center()->activateNotification(notification.identifier,
                                       QZUserNotification::ActivationType::ActionButtonClicked);
    }
    // The index is the position in the notice's menu, 0 for buy and 1 for sell on a price alert;
    // it is passed on unchecked, so a test can send one past the end.
    void chooseMenu(const QZUserNotification &notification, int index)
    {
        center()->activateNotification(notification.identifier,
                                       QZUserNotification::ActivationType::AdditionalActionClicked,
                                       index);
    }

    QList<QZUserNotification> presented;
    QStringList withdrawn;
    // Counts withdraw-all requests, so tests compare it before and after a push.
    int withdrawAll = 0;
    int sounds = 0;
};

} // namespace qz::test
