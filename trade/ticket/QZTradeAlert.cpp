/*
 * Builds the trading screens' alerts and places them on screen in two separate steps. Both public
 * makers feed one builder, which gives the parts fixed object names; the caller finds the buttons
 * and the check box by these names and connects to them before calling show. The buttons merely
 * close the window, so the answer is known only through the caller's own connections.
 */
#include "trade/ticket/QZTradeAlert.h"

#include "common/QZSkinThemeManager.h"
#include "common/QZThemeKeys.h"
#include "uikit/views/QZAlertWindow.h"

#include <QApplication>
#include <QBoxLayout>
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QScreen>

QZAlertWindow *QZTradeAlert::make(QWidget *host, const QString &objectName, const QString &icon,
                                  const QString &message, const QString &informative,
                                  const QString &windowTitle)
{
    return build(host, objectName, icon, message, informative, windowTitle, false, QString());
}

QZAlertWindow *QZTradeAlert::makeChoice(QWidget *host, const QString &objectName,
                                        const QString &icon, const QString &message,
                                        const QString &informative, const QString &windowTitle,
                                        const QString &checkTitle)
{
    return build(host, objectName, icon, message, informative, windowTitle, true, checkTitle);
}

QZAlertWindow *QZTradeAlert::build(QWidget *host, const QString &objectName, const QString &icon,
                                   const QString &message, const QString &informative,
                                   const QString &windowTitle, bool choice,
                                   const QString &checkTitle)
{
    auto *alert = new QZAlertWindow(host);
    alert->setObjectName(objectName);
    // Closing schedules the deletion through the event loop instead of deleting at once. A
    // caller's slot connected directly to a button's click runs after the close connected here,
    // yet can still read the check box. Nobody should keep a plain pointer to the alert beyond
    // that.
    alert->setAttribute(Qt::WA_DeleteOnClose);
    alert->setWindowModality(Qt::ApplicationModal);
    if (!windowTitle.isEmpty())
        alert->setWindowTitle(windowTitle);

    auto *content = new QWidget;
    auto *iconLabel = new QLabel(content);
    iconLabel->setObjectName(QStringLiteral("alertIcon"));
    iconLabel->setPixmap(QZSkinThemeManager::shareSkinManager()->imageForName(icon));
    // The label holds only the pixmap, so the name it was loaded by is kept beside it as a
    // property.
    iconLabel->setProperty("imageName", icon);
    auto *messageLabel = new QLabel(message, content);
    messageLabel->setObjectName(QStringLiteral("alertMessage"));
    QFont bold = messageLabel->font();
    bold.setBold(true);
    messageLabel->setFont(bold);
    auto *informativeLabel = new QLabel(informative, content);
    informativeLabel->setObjectName(QStringLiteral("alertInformative"));
    informativeLabel->setWordWrap(true);
    // Without this the label would guess the format and could render a message containing tags as
    // rich text instead of showing it literally.
    informativeLabel->setTextFormat(Qt::PlainText);
    // Texts in the skin's colours: the window's own background follows it.
    QZSkinThemeManager *skin = QZSkinThemeManager::shareSkinManager();
    QPalette main = messageLabel->palette();
    main.setColor(QPalette::WindowText, skin->colorForName(qz::kTheme_t_main));
    messageLabel->setPalette(main);
    QPalette second = informativeLabel->palette();
    second.setColor(QPalette::WindowText, skin->colorForName(qz::kTheme_t_explain));
    informativeLabel->setPalette(second);
    auto *confirm = new QPushButton(QStringLiteral("确认"), content);
    confirm->setObjectName(QStringLiteral("alertConfirm"));
    confirm->setDefault(true);

    auto *texts = new QVBoxLayout;
    texts->addWidget(messageLabel);
    texts->addWidget(informativeLabel);
    auto *row = new QHBoxLayout;
    row->addWidget(iconLabel, 0, Qt::AlignTop);
    row->addLayout(texts, 1);
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(20, 16, 20, 16);
    column->addLayout(row);
    // Depends on the title alone, not on the choice flag; make passes an empty title, so its
    // alerts have no check box.
    if (!checkTitle.isEmpty()) {
        auto *check = new QCheckBox(checkTitle, content);
        check->setObjectName(QStringLiteral("alertCheck"));
        QPalette checkText = check->palette();
        checkText.setColor(QPalette::WindowText, skin->colorForName(qz::kTheme_t_explain));
        check->setPalette(checkText);
        column->addWidget(check, 0, Qt::AlignLeft);
    }
    if (choice) {
        auto *cancel = new QPushButton(QStringLiteral("取消"), content);
        cancel->setObjectName(QStringLiteral("alertCancel"));
        auto *buttons = new QHBoxLayout;
        buttons->addStretch(1);
        buttons->addWidget(cancel);
        buttons->addWidget(confirm);
        column->addLayout(buttons);
        QObject::connect(cancel, &QPushButton::clicked, alert, &QWidget::close);
    } else {
        column->addWidget(confirm, 0, Qt::AlignRight);
    }
    alert->setAlertContentView(content);
    QObject::connect(confirm, &QPushButton::clicked, alert, &QWidget::close);
    return alert;
}

void QZTradeAlert::show(QZAlertWindow *alert, QWidget *host)
{
    QRect frame(QPoint(), QSize(360, 170));
    // Without its host (a window closed before the answer came) it goes
    // over the window the member is using, not to the screen's corner.
    const QWidget *over = host ? host : QApplication::activeWindow();
    // The host counts even while hidden, but the active window must be visible and must not be the
    // alert itself, which would centre it on its own old place. For a frame of 1200 x 800 at (100,
    // 50) the centre is (699, 449), which puts the alert's top left corner at (520, 365).
    if (over && over != alert && (over == host || over->isVisible()))
        frame.moveCenter(over->frameGeometry().center());
    else if (const QScreen *screen = QGuiApplication::primaryScreen())
        frame.moveCenter(screen->availableGeometry().center());
    alert->setWindowFrame(frame);
    alert->show();
    alert->raise();
    // Found by the name given in build; an alert without such a button is still shown, with the
    // focus left alone.
    if (auto *confirm = alert->findChild<QPushButton *>(QStringLiteral("alertConfirm")))
        confirm->setFocus();
}
