#include "trade/signin/QZLoginAccountListCellView.h"

#include "trade/signin/QZLoginImages.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QToolButton>

QZLoginAccountListCellView::QZLoginAccountListCellView(QWidget *parent)
    : QWidget(parent), m_label(new QLabel(this)), m_deleteBtn(new QToolButton(this))
{
    setObjectName(QStringLiteral("QZLoginAccountListCellView"));
    m_label->setObjectName(QStringLiteral("label"));
    m_deleteBtn->setObjectName(QStringLiteral("deleteBtn"));
    m_deleteBtn->setAutoRaise(true);
    m_deleteBtn->setCursor(Qt::PointingHandCursor);
    m_deleteBtn->setIconSize(QSize(12, 12));
    m_deleteBtn->setStyleSheet(QStringLiteral("QToolButton { border: none; background: transparent; }"));
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(12, 0, 10, 0);
    layout->addWidget(m_label, 1);
    layout->addWidget(m_deleteBtn);
    setMouseTracking(true);
    setHighlighted(false);
}

void QZLoginAccountListCellView::setHighlighted(bool highlighted)
{
    m_highlighted = highlighted;
    QPalette palette = m_label->palette();
    palette.setColor(QPalette::WindowText, QColor(0x18, 0x18, 0x18));
    m_label->setPalette(palette);
    m_deleteBtn->setIcon(qz::QZLoginImages::image(
        highlighted ? QStringLiteral("QZLogin_highlightedClosed") : QStringLiteral("QZLogin_Del")));
    update();
}

void QZLoginAccountListCellView::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    if (m_highlighted)
        painter.fillRect(QRectF(event->rect()).adjusted(0, 0.5, 0, -0.5),
                         m_highLightBgColor.isValid() ? m_highLightBgColor : QColor(Qt::blue));
    else
        painter.fillRect(event->rect(), m_bgColor.isValid() ? m_bgColor : QColor(Qt::white));
}

void QZLoginAccountListCellView::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        Q_EMIT clicked();
    QWidget::mouseReleaseEvent(event);
}

void QZLoginAccountListCellView::enterEvent(QEnterEvent *event)
{
    Q_EMIT hovered();
    QWidget::enterEvent(event);
}
