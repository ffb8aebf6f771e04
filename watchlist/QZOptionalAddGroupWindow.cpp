/*
 * Runs the dialog that takes a group name and either asks the server to create the group or hands
 * the new name to the delegate. The widgets are built on first use and then kept, so the accessors
 * go through window() first. Each edit passes the name rule, which also switches OK on or off, and
 * okBtnClick relies on that state. When a created group comes back, it goes to the member's
 * manager, then the delegate, then a notification, and the dialog closes last.
 */
#include "watchlist/QZOptionalAddGroupWindow.h"

#include "common/QZSkinThemeManager.h"
#include "platform/QZNotificationCenter.h"
#include "protocol/Request.h"
#include "session/member/QZOptionalStocksManager.h"
#include "session/member/UserModel.h"
#include "uikit/QZViewGeometry.h"
#include "watchlist/QZOptionalGroupNameRule.h"
#include "watchlist/QZOptionalSubWindow.h"

#include "MemberDataMessages.pb.h"
#include "PBEnvelope.pb.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

QZOptionalAddGroupWindow::QZOptionalAddGroupWindow(const QString &windowNibName, qint64 windowType,
                                                   QObject *parent)
    : QObject(parent), m_windowNibName(windowNibName), m_windowType(windowType)
{}

QZOptionalAddGroupWindow::~QZOptionalAddGroupWindow()
{
    // The dialog may have an opener as parent or none, so it is deleted here; the QPointer is
    // already null when a dying opener took the dialog with it.
    delete m_window.data();
}

QZOptionalSubWindow *QZOptionalAddGroupWindow::window(QWidget *opener)
{
    if (!m_window) {
        m_window = new QZOptionalSubWindow(opener);
        windowDidLoad();
    } else if (opener && m_window->parentWidget() != opener) {
        // Passing the flags keeps it a separate dialog; setParent with the parent alone would
        // embed it in the opener. Changing the parent also hides the widget, so showModal calls
        // show() afterwards.
        m_window->setParent(opener, m_window->windowFlags());
    }
    return m_window;
}

QLineEdit *QZOptionalAddGroupWindow::textField()
{
    window();
    return m_textField;
}

QLabel *QZOptionalAddGroupWindow::errorTextField()
{
    window();
    return m_errorTextField;
}

QPushButton *QZOptionalAddGroupWindow::okBtn()
{
    window();
    return m_okBtn;
}

// Runs once for each dialog made, from window(). Any type other than kRename gets the new-group
// wording.
void QZOptionalAddGroupWindow::windowDidLoad()
{
    QZSkinThemeManager *skin = QZSkinThemeManager::shareSkinManager();
    m_window->setObjectName(m_windowNibName);
    m_window->setWindowTitle(m_windowType == kRename ? QStringLiteral("重命名分组") : QStringLiteral("新建分组"));
    m_window->setFixedSize(360, 150);
    m_window->setModal(true);
    auto *layout = new QVBoxLayout(m_window);
    layout->setContentsMargins(20, 16, 20, 12);
    layout->setSpacing(8);
    auto *top = new QHBoxLayout;
    m_iconImgView = new QLabel(m_window);
    m_iconImgView->setObjectName(QStringLiteral("iconImgView"));
    m_iconImgView->setPixmap(skin->imageForName(QStringLiteral("QZTrade_answer2")));
    top->addWidget(m_iconImgView, 0, Qt::AlignTop);
    auto *fields = new QVBoxLayout;
    m_descLabel = new QLabel(m_windowType == kRename ? QStringLiteral("请输入分组新名称：")
                                                     : QStringLiteral("请输入新建分组名称："),
                             m_window);
    m_descLabel->setObjectName(QStringLiteral("descLabel"));
    fields->addWidget(m_descLabel);
    m_textField = new QLineEdit(m_window);
    m_textField->setObjectName(QStringLiteral("textField"));
    m_textField->setPlaceholderText(m_windowType == kRename ? QString() : QString::fromUtf8(kPlaceholder));
    fields->addWidget(m_textField);
    m_errorTextField = new QLabel(m_window);
    m_errorTextField->setObjectName(QStringLiteral("errorTextField"));
    QPalette error = m_errorTextField->palette();
    error.setColor(QPalette::WindowText, skin->colorForName("kTheme_t_err"));
    m_errorTextField->setPalette(error);
    fields->addWidget(m_errorTextField);
    top->addLayout(fields, 1);
    layout->addLayout(top);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    m_cancelBtn = new QPushButton(QStringLiteral("取消"), m_window);
    m_cancelBtn->setObjectName(QStringLiteral("cancelBtn"));
    // A focused auto-default button in a dialog takes over Return, which would then cancel instead
    // of pressing OK.
    m_cancelBtn->setAutoDefault(false);
    m_okBtn = new QPushButton(QStringLiteral("确定"), m_window);
    m_okBtn->setObjectName(QStringLiteral("okBtn"));
    // Return presses OK.
    m_okBtn->setDefault(true);
    buttons->addWidget(m_cancelBtn);
    buttons->addWidget(m_okBtn);
    layout->addLayout(buttons);
    connect(m_okBtn, &QPushButton::clicked, this, [this] { okBtnClick(); });
    connect(m_cancelBtn, &QPushButton::clicked, this, [this] { cancelBtnClick(); });
    // textEdited fires for the member's typing but not for setText or clear, so code that changes
    // the field itself must also reset the error and OK.
    connect(m_textField, &QLineEdit::textEdited, this, [this] { controlTextDidChange(); });
}

void QZOptionalAddGroupWindow::showModal(QWidget *opener)
{
    QZOptionalSubWindow *dialog = window(opener);
    if (m_windowType == kNewGroup)
        m_textField->setPlaceholderText(QString::fromUtf8(kPlaceholder));
    dialog->show();
    // A top-level window's geometry is in screen coordinates, as move() needs for the dialog. With
    // the opener's window centred at (800, 500), the 360 x 150 dialog goes to (800 - 180, 500 -
    // 75) = (620, 425).
    if (opener)
        dialog->move(opener->window()->geometry().center() - QPoint(dialog->width() / 2, dialog->height() / 2));
    else
        QZViewGeometry::centerOnScreen(dialog);
    dialog->raise();
    dialog->activateWindow();
    m_textField->setFocus(Qt::OtherFocusReason);
}

void QZOptionalAddGroupWindow::controlTextDidChange()
{
    // The field is null until the dialog is built, and this method can be called from outside
    // before that.
    if (m_applying || !m_textField)
        return;
    m_applying = true;
    const qz::groupname::Edit edit = qz::groupname::applyNameRule(m_textField->text());
    // The text is written back only when the rule changed it, because setText moves the cursor to
    // the end and would disturb typing in the middle of a name.
    if (edit.text != m_textField->text())
        m_textField->setText(edit.text);
    // An empty field counts as short enough and leaves OK enabled; okBtnClick turns the empty name
    // away itself.
    if (edit.tooLong) {
        m_errorTextField->setText(QString::fromUtf8(qz::groupname::kTooLongText));
        m_okBtn->setEnabled(false);
    } else {
        m_errorTextField->clear();
        m_okBtn->setEnabled(true);
    }
    m_applying = false;
}

void QZOptionalAddGroupWindow::okBtnClick()
{
    // Builds the widgets if there was no showing yet, so the pointers used below are set.
    window();
    const QString name = m_textField->text();
    if (name.isEmpty() || !m_okBtn->isEnabled())
        return;
    // A new group keeps the dialog open until the server answers, so that a refusal can be shown
    // in it. A rename closes at once, and its outcome is left to the delegate.
    if (m_windowType == kNewGroup) {
        requestAddGroupName(name);
    } else if (m_windowType == kRename) {
        if (m_delegate)
            m_delegate->optionalAddGroupWindowRename(this, name);
        close();
    }
}

void QZOptionalAddGroupWindow::cancelBtnClick()
{
    if (!m_window || !m_window->isVisible())
        return;
    // The next showing reuses these widgets, so the abandoned name and its error are removed and
    // OK is enabled again.
    m_textField->clear();
    m_errorTextField->clear();
    m_okBtn->setEnabled(true);
    close();
}

void QZOptionalAddGroupWindow::close()
{
    if (m_window)
        m_window->close();
}

void QZOptionalAddGroupWindow::requestAddGroupName(const QString &name)
{
    OptStockGroupAddRequest request;
    request.set_name(name.toStdString());
    request.set_addstocks("");
    qz::Request::Options options;
    options.sockets = m_sockets;
    options.channel = QStringLiteral("addGroup");
    // The failure handler can run after this object is gone, so it holds a guarded pointer.
    // Failures other than the two codes below change nothing in the dialog.
    QPointer<QZOptionalAddGroupWindow> self(this);
    options.onFailure = [self](const qz::RequestFailure &failure) {
        // The server's own text for a full list of groups or a taken name.
        if (self && failure.kind == qz::RequestFailure::Kind::Refused &&
            (failure.code == 10000 || failure.code == 20031))
            self->errorTextField()->setText(failure.message);
    };
    qz::Request::send<OptStockGroupAddResponse>(
        this, qz::Request::Connection::Platform, OptStockGroupAddRequestMsgType, &request,
        [this](const OptStockGroupAddResponse &answer) { pbAddGroupCallBack(answer.group(), answer.has_group()); },
        options);
}

// An answer without a group only clears the error: the typed name stays and the dialog remains
// open.
void QZOptionalAddGroupWindow::pbAddGroupCallBack(const MemberOptStockGroup &group, bool hasGroup)
{
    errorTextField()->clear();
    if (!hasGroup)
        return;
    // The manager gets the group before the delegate and the observers are told, so they can
    // already find it there. The delegate must not delete this object during its call, since the
    // steps after it still use it.
    if (QZOptionalStocksManager *manager = UserModel::currentUser()->optionalStocksManager())
        manager->addNewGroup(group);
    m_textField->clear();
    if (m_delegate)
        m_delegate->optionalAddGroupWindow(this, group);
    QZNotificationCenter::defaultCenter()->post(
        QLatin1String(QZOptionalStocksManager::kUpdateGroupCountSuccess));
    close();
}
