/*
 * Builds a small fixed-size dialog around one name field, filters what is typed there and hands
 * the text to a delegate. Construction lays out the widgets and wires the signals; showModal()
 * puts the window on the shared stack and opens it. Both outcomes, accept() and reject(), run
 * through done(), which takes the stack entry off again. The text reported is what stands in the
 * field at that moment, while m_title keeps the last name set from code.
 */
#include "trade/cards/QZTradeCardRenameWC.h"

#include "common/QZSkinThemeManager.h"
#include "common/QZThemeKeys.h"
#include "trade/cards/QZCardNameFilter.h"
#include "trade/cards/QZRenameCardDelegate.h"
#include "uikit/QZStackArea.h"
#include "uikit/views/QZTitleMeasure.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

namespace {

QColor renameSkinColor(const char *key)
{
    return QZSkinThemeManager::shareSkinManager()->colorForName(key);
}

} // namespace

QZTradeCardRenameWC::QZTradeCardRenameWC(const QString &reNameStr, QWidget *parent)
    : QDialog(parent), m_title(reNameStr)
{
    setObjectName(QStringLiteral("QZTradeCardRenameWC"));
    setWindowTitle(QStringLiteral("重命名"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFixedSize(kWindowWidth, kWindowHeight);
    windowDidLoad();
}

QZTradeCardRenameWC::~QZTradeCardRenameWC()
{
    // A dialog destroyed while open does not pass through done(), so its stack entry is taken off
    // here. After an ordinary close this is a second pop of the same window.
    QZStackArea::shareStackManager()->popWindow(this);
}

void QZTradeCardRenameWC::windowDidLoad()
{
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, renameSkinColor(qz::kTheme_pop_bg));
    palette.setColor(QPalette::WindowText, renameSkinColor(qz::kTheme_t_main));
    setPalette(palette);

    auto *prompt = new QLabel(QStringLiteral("标签页名称"), this);
    prompt->setFont(qz::QZTitleMeasure::systemFont(12));

    m_renameTxt = new QLineEdit(this);
    m_renameTxt->setObjectName(QStringLiteral("renameTxt"));
    m_renameTxt->setFont(qz::QZTitleMeasure::systemFont(13));
    m_renameTxt->setPlaceholderText(QStringLiteral("最多12个字符"));
    QPalette field = m_renameTxt->palette();
    field.setColor(QPalette::Base, renameSkinColor(qz::kTheme_edit_bg));
    field.setColor(QPalette::Text, renameSkinColor(qz::kTheme_t_main));
    field.setColor(QPalette::PlaceholderText, renameSkinColor(qz::kTheme_t_edit_def));
    m_renameTxt->setPalette(field);
    m_renameTxt->setText(m_title);
    // Only the member's own edits are filtered; a name set from here is not
    // seen again.
    connect(m_renameTxt, &QLineEdit::textEdited, this, [this] { controlTextDidChange(); });
    connect(m_renameTxt, &QLineEdit::returnPressed, this, [this] { ensureRename(); });

    m_ensureBtn = new QPushButton(QStringLiteral("确定"), this);
    m_ensureBtn->setObjectName(QStringLiteral("ensureRename"));
    // Push buttons in a dialog are auto-default unless told otherwise, and Return in the field
    // could then press one as well. Return is already handled through returnPressed.
    m_ensureBtn->setAutoDefault(false);
    connect(m_ensureBtn, &QPushButton::clicked, this, [this] { ensureRename(); });
    m_cancelBtn = new QPushButton(QStringLiteral("取消"), this);
    m_cancelBtn->setObjectName(QStringLiteral("cancelRename"));
    m_cancelBtn->setAutoDefault(false);
    connect(m_cancelBtn, &QPushButton::clicked, this, [this] { cancelAction(); });

    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_cancelBtn);
    buttons->addWidget(m_ensureBtn);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(20, 16, 20, 16);
    layout->setSpacing(8);
    layout->addWidget(prompt);
    layout->addWidget(m_renameTxt);
    layout->addStretch(1);
    layout->addLayout(buttons);
}

void QZTradeCardRenameWC::setTitle(const QString &title)
{
    m_title = title;
    m_renameTxt->setText(title);
}

void QZTradeCardRenameWC::showModal()
{
    // A second call while the window is open must not push a second stack entry, so it just brings
    // the window forward.
    if (isVisible()) {
        raise();
        activateWindow();
        return;
    }
    QZStackArea::shareStackManager()->pushWindow(this);
    // On a 1440 x 900 area at the origin the centres are (719, 449) and, for the 300 x 130 window,
    // (149, 64), which puts the top-left corner at (570, 385).
    if (QScreen *screen = parentWidget() ? parentWidget()->screen() : this->screen())
        move(screen->availableGeometry().center() - rect().center());
    open();
    m_renameTxt->setFocus();
    m_renameTxt->selectAll();
}

void QZTradeCardRenameWC::controlTextDidChange()
{
    const QString text = m_renameTxt->text();
    const QString kept = qz::CardNameFilter::filterName(text);
    if (kept == text)
        return;
    // setText() moves the cursor to the end, so its place is read first and put back, cut to the
    // new length: a cursor at 13 in a text cut to 12 characters goes to 12.
    const int cursor = m_renameTxt->cursorPosition();
    m_renameTxt->setText(kept);
    m_renameTxt->setCursorPosition(qMin(cursor, int(kept.size())));
}

void QZTradeCardRenameWC::ensureRename()
{
    // The callback may delete this dialog; the guarded pointer then turns null and accept() is not
    // called on a dead object.
    const QPointer<QZTradeCardRenameWC> self(this);
    // The delegate is a plain pointer that is not owned here: whoever sets it must clear it before
    // the delegate dies.
    if (m_delegate)
        m_delegate->renameCardCallBack(m_renameTxt->text());
    if (self)
        accept();
}

void QZTradeCardRenameWC::cancelAction()
{
    reject();
}

void QZTradeCardRenameWC::done(int result)
{
    // Return, both buttons, Esc and the close box end up here, so the stack entry needs no
    // handling in each of them.
    QDialog::done(result);
    QZStackArea::shareStackManager()->popWindow(this);
}
