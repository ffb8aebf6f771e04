#pragma once

#include "platform/QZUserNotification.h"

#include <QMenu>
#include <QPointer>
#include <QWidget>

class QLabel;
class QPushButton;

namespace qz {

// One notice on screen: a frameless window above the others with the title,
// subtitle and text, the other button and, when the notice has one, the
// action button (a menu of choices for the alert's "交易"). A click on the
// body reports activation 1; a button or menu choice reports its own.
class QZUserNoticeWindow : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kWidth = 360;

    explicit QZUserNoticeWindow(const QZUserNotification &notification, QWidget *parent = nullptr);

    const QZUserNotification &notification() const { return m_notification; }
    QPushButton *actionButton() const { return m_actionButton; }
    QPushButton *otherButton() const { return m_otherButton; }
    // The action button's menu; null without choices.
    QMenu *actionMenu() const { return m_actionMenu; }

Q_SIGNALS:
    void activated(const QString &identifier, QZUserNotification::ActivationType type,
                   int alternateActionIndex);
    void dismissed(const QString &identifier);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void applyTheme();
    void actionClicked();

    QZUserNotification m_notification;
    QLabel *m_titleLabel = nullptr;
    QLabel *m_subtitleLabel = nullptr;
    QLabel *m_textLabel = nullptr;
    QPushButton *m_actionButton = nullptr;
    QPushButton *m_otherButton = nullptr;
    QPointer<QMenu> m_actionMenu;
};

} // namespace qz
