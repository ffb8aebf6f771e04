/*
 * Builds a small alert from a message label and a confirm button, and places both again on each
 * resize. A click closes the showing window first and runs the stored closure last.
 */
#include "uikit/views/QZSureAlertVC.h"

#include "uikit/QZLabel.h"
#include "uikit/views/QZAlertLayout.h"

#include <QPushButton>

QZSureAlertVC::QZSureAlertVC(QWidget *parent)
    : QZBaseView(parent)
{
    setObjectName(QStringLiteral("QZSureAlertVC"));
    resize(300, 160);
    m_lblContent = qz::QZAlertLayout::makeMessageLabel(this);
    m_btnOK = new QPushButton(QStringLiteral("确定"), this);
    m_btnOK->setObjectName(QStringLiteral("btnOK"));
    m_btnOK->setDefault(true);
    qz::QZAlertLayout::styleButton(m_btnOK);
    connect(m_btnOK, &QPushButton::clicked, this, &QZSureAlertVC::okAction);
    layoutViews();
}

QZSureAlertVC *QZSureAlertVC::suerAlertWithTips(const QString &tips)
{
    auto *alert = new QZSureAlertVC;
    alert->setTips(tips);
    return alert;
}

void QZSureAlertVC::setTips(const QString &text)
{
    if (!text.isNull())
        m_lblContent->setText(text);
}

void QZSureAlertVC::okAction()
{
    // Copied to the stack first, so the closure can still run if closing the window destroys this
    // view.
    const Block block = m_okBlock;
    qz::QZAlertLayout::closeWindowShowing(this);
    if (block)
        block();
}

void QZSureAlertVC::resizeEvent(QResizeEvent *event)
{
    QZBaseView::resizeEvent(event);
    layoutViews();
}

void QZSureAlertVC::layoutViews()
{
    if (width() == 0 || height() == 0)
        return;
    // At the initial width of 300 the button starts at (300 - 80) / 2 = 110 and its frame ends at
    // y 40, which is handed on for placing the message.
    const QRectF ok((width() - 80) / 2.0, 10, 80, 30);
    setSubviewFrame(m_btnOK, ok);
    setSubviewFrame(m_lblContent, qz::QZAlertLayout::messageFrame(QSizeF(size()), ok.bottom()));
}
