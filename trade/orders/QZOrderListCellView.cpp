#include "trade/orders/QZOrderListCellView.h"

#include <QLabel>

QZOrderListCellView::QZOrderListCellView(QWidget *parent)
    : QWidget(parent), m_title(new QLabel(this)), m_textField(new QLabel(this))
{
    setObjectName(QLatin1String(kIdentifier));
    m_textField->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
}

void QZOrderListCellView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    const int half = width() / 2;
    m_title->setGeometry(0, 0, half, height());
    m_textField->setGeometry(half, 0, width() - half, height());
}
