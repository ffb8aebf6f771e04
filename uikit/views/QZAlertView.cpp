#include "uikit/views/QZAlertView.h"

#include "platform/QZDispatch.h"
#include "uikit/QZLabel.h"
#include "uikit/views/QZAlertLayout.h"

#include <QKeyEvent>
#include <QPushButton>

namespace {

constexpr double kAlertButtonWidth = 80;
constexpr double kAlertButtonHeight = 30;
constexpr double kAlertButtonBottom = 10;
constexpr double kAlertButtonGap = 20;

} // namespace

QZAlertView::QZAlertView(QWidget *parent)
    : QZBaseView(parent)
{
    setObjectName(QStringLiteral("QZAlertView"));
    resize(300, 160);

    m_lblContent = qz::QZAlertLayout::makeMessageLabel(this);

    m_btnCancel = new QPushButton(QStringLiteral("取消"), this);
    m_btnCancel->setObjectName(QStringLiteral("btnCancel"));
    m_btnOK = new QPushButton(QStringLiteral("确定"), this);
    m_btnOK->setObjectName(QStringLiteral("btnOK"));
    for (QPushButton *button : {m_btnOK, m_btnCancel}) {
        button->setAutoDefault(false);
        qz::QZAlertLayout::styleButton(button);
        button->installEventFilter(this);
    }
    connect(m_btnOK, &QPushButton::clicked, this, &QZAlertView::okAction);
    connect(m_btnCancel, &QPushButton::clicked, this, &QZAlertView::cancelAction);
    layoutViews();

    // OK starts as the default; it takes the focus once the view is shown.
    m_btnOK->setDefault(true);
    QZDispatch::mainAsync(this, [this] { makeDefault(m_btnOK, m_btnCancel); });
}

void QZAlertView::setTips(const QString &text)
{
    if (!text.isNull())
        m_lblContent->setText(text);
}

void QZAlertView::setBtnOKTitle(const QString &title)
{
    if (!title.isEmpty())
        m_btnOK->setText(title);
}

void QZAlertView::setBtnCancelTitle(const QString &title)
{
    if (!title.isEmpty())
        m_btnCancel->setText(title);
}

void QZAlertView::okAction()
{
    // The closure may tear the view down; keep a copy.
    const Block block = m_okBlock;
    qz::QZAlertLayout::closeWindowShowing(this);
    if (block)
        block();
}

void QZAlertView::cancelAction()
{
    const Block block = m_cancelBlock;
    qz::QZAlertLayout::closeWindowShowing(this);
    if (block)
        block();
}

void QZAlertView::makeDefault(QPushButton *on, QPushButton *off)
{
    off->setDefault(false);
    on->setDefault(true);
    on->setFocus(Qt::TabFocusReason);
}

void QZAlertView::toggleDefault()
{
    if (!m_btnOK->isDefault())
        makeDefault(m_btnOK, m_btnCancel);
    else
        makeDefault(m_btnCancel, m_btnOK);
}

bool QZAlertView::handleKey(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        toggleDefault();
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Outside a dialog Qt gives Return to no default button; press it here.
        (m_btnOK->isDefault() ? m_btnOK : m_btnCancel)->click();
        return true;
    default:
        return false;
    }
}

bool QZAlertView::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress && (watched == m_btnOK || watched == m_btnCancel))
        return handleKey(static_cast<QKeyEvent *>(event));
    return QZBaseView::eventFilter(watched, event);
}

bool QZAlertView::event(QEvent *event)
{
    // Tab would otherwise move the focus before keyPressEvent sees it.
    if (event->type() == QEvent::KeyPress && handleKey(static_cast<QKeyEvent *>(event)))
        return true;
    return QZBaseView::event(event);
}

void QZAlertView::resizeEvent(QResizeEvent *event)
{
    QZBaseView::resizeEvent(event);
    layoutViews();
}

void QZAlertView::layoutViews()
{
    if (width() == 0 || height() == 0)
        return;
    const double left = (width() - 2 * kAlertButtonWidth - kAlertButtonGap) / 2;
    setSubviewFrame(m_btnCancel, QRectF(left, kAlertButtonBottom, kAlertButtonWidth, kAlertButtonHeight));
    const QRectF ok(left + kAlertButtonWidth + kAlertButtonGap, kAlertButtonBottom, kAlertButtonWidth,
                    kAlertButtonHeight);
    setSubviewFrame(m_btnOK, ok);
    setSubviewFrame(m_lblContent, qz::QZAlertLayout::messageFrame(QSizeF(size()), ok.bottom()));
}
