/*
 * Builds the modal password dialog in its constructor: an icon at the left, and at the right a
 * column of texts, password row and buttons. Confirm takes the typed text out of the field, closes
 * the dialog and only then emits confirmed; cancel clears the field and closes without emitting
 * it. The dialog deletes itself on closing, so it has to be created on the heap and its pointers
 * held weakly.
 */
#include "trade/page/QZUSOpenPasswordAlert.h"

#include "common/QZSkinThemeManager.h"
#include "common/QZThemeKeys.h"
#include "trade/page/QZUSAccountOpenLogic.h"

#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace qz {

namespace {

// A frame of the accessory given from its bottom left, as the alert's
// accessory is measured.
QRect usOpenAccessoryFrame(int x, int y, int w, int h)
{
    // Turns a bottom-left origin into Qt's top-left one. In the 30 high accessory the password
    // field (y 0, height 22) gets top 30 - 0 - 22 = 8 and the error line (height 20) gets top 10,
    // so both rest on the bottom edge.
    return {x, USOpenPasswordAlert::kAccessoryHeight - y - h, w, h};
}

} // namespace

USOpenPasswordAlert::USOpenPasswordAlert(const QString &errorText, bool showError, QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("openUSAlert"));
    setWindowTitle(USAccountOpenLogic::kAlertTitle);
    setWindowModality(Qt::ApplicationModal);
    setAttribute(Qt::WA_DeleteOnClose);

    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(20, 18, 20, 16);
    layout->setSpacing(16);
    auto *icon = new QLabel(this);
    icon->setObjectName(QStringLiteral("openUSAlertIcon"));
    const QPixmap logo = QZSkinThemeManager::shareSkinManager()->imageForName(QStringLiteral("QZMain_toplogoIcon"));
    // Without an image the label stays empty, but its fixed size still keeps the text column in
    // place.
    if (!logo.isNull())
        icon->setPixmap(logo.scaled(48, 48, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    icon->setFixedSize(48, 48);
    icon->setAlignment(Qt::AlignTop);
    layout->addWidget(icon, 0, Qt::AlignTop);

    auto *column = new QVBoxLayout;
    column->setSpacing(8);
    layout->addLayout(column, 1);
    auto *message = new QLabel(USAccountOpenLogic::kAlertTitle, this);
    message->setObjectName(QStringLiteral("openUSAlertMessage"));
    QFont bold = message->font();
    bold.setPixelSize(14);
    bold.setBold(true);
    message->setFont(bold);
    column->addWidget(message);
    auto *informative = new QLabel(USAccountOpenLogic::kAlertInformative, this);
    informative->setObjectName(QStringLiteral("openUSAlertInformative"));
    QFont small = informative->font();
    small.setPixelSize(12);
    informative->setFont(small);
    column->addWidget(informative);

    auto *accessory = new QWidget(this);
    accessory->setFixedSize(kAccessoryWidth, kAccessoryHeight);
    m_password = new QLineEdit(accessory);
    m_password->setObjectName(QStringLiteral("openUSPassword"));
    m_password->setEchoMode(QLineEdit::Password);
    m_password->setGeometry(usOpenAccessoryFrame(0, 0, 150, 22));
    m_loginErrorTitle = new QLabel(accessory);
    m_loginErrorTitle->setObjectName(QStringLiteral("loginErrorTitle"));
    QFont errorFont = m_loginErrorTitle->font();
    errorFont.setPixelSize(10);
    m_loginErrorTitle->setFont(errorFont);
    QPalette errorPalette = m_loginErrorTitle->palette();
    errorPalette.setColor(QPalette::WindowText,
                          QZSkinThemeManager::shareSkinManager()->colorForName(kTheme_t_err));
    m_loginErrorTitle->setPalette(errorPalette);
    // Comes before the text is set, because the eliding measures against this width of 120. The
    // line starts 5 right of the 150 wide field and ends at 275, inside the accessory's 280.
    m_loginErrorTitle->setGeometry(usOpenAccessoryFrame(155, 0, 120, 20));
    // A server text longer than the line is cut with an ellipsis and told whole on hover.
    m_loginErrorTitle->setText(
        QFontMetrics(errorFont).elidedText(errorText, Qt::ElideRight, m_loginErrorTitle->width()));
    m_loginErrorTitle->setToolTip(errorText);
    m_loginErrorTitle->setVisible(showError);
    column->addWidget(accessory);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    m_cancel = new QPushButton(QStringLiteral("取消"), this);
    m_cancel->setObjectName(QStringLiteral("openUSCancel"));
    // Keeps Enter on the confirm button: an auto-default button would become the default one while
    // it has the focus.
    m_cancel->setAutoDefault(false);
    m_confirm = new QPushButton(QStringLiteral("确认"), this);
    m_confirm->setObjectName(QStringLiteral("openUSConfirm"));
    m_confirm->setDefault(true);
    buttons->addWidget(m_cancel);
    buttons->addWidget(m_confirm);
    column->addLayout(buttons);

    connect(m_confirm, &QPushButton::clicked, this, [this] {
        // The order matters. The text is copied before the field is cleared, and accept() hides
        // the dialog before the signal goes out, so a receiver that wants a new alert at once
        // finds this one no longer visible. The deletion accept() brings is deferred to the event
        // loop, so the object still exists when it emits.
        const QString typed = m_password->text();
        m_password->clear();
        accept();
        Q_EMIT confirmed(typed);
    });
    connect(m_cancel, &QPushButton::clicked, this, [this] {
        m_password->clear();
        reject();
    });
    // However the alert ends (Esc too), the typed text goes with it.
    connect(this, &QDialog::finished, m_password, &QLineEdit::clear);
    m_password->setFocus();
}

} // namespace qz
