#include "uikit/popups/QZMenuEditLineCell.h"

#include "uikit/popups/QZMenuDefaultCell.h"
#include "uikit/views/QZLineTypeView.h"

#include <QPainter>

QZMenuEditLineCell::QZMenuEditLineCell(QWidget *parent)
    : QWidget(parent)
    , m_editLineView(new QZLineTypeView(this))
{
    setMouseTracking(true);
    m_editLineView->setObjectName(QStringLiteral("menuCellLine"));
    m_editLineView->setAttribute(Qt::WA_TransparentForMouseEvents);
}

void QZMenuEditLineCell::setHighLight(bool highlighted)
{
    m_highLight = highlighted;
    update();
}

void QZMenuEditLineCell::setBgColor(const QColor &color)
{
    m_bgColor = color;
    update();
}

void QZMenuEditLineCell::setHighLightBgColor(const QColor &color)
{
    m_highLightBgColor = color;
    update();
}

void QZMenuEditLineCell::paintEvent(QPaintEvent *event)
{
    Q_UNUSED(event);
    QPainter painter(this);
    painter.fillRect(QZMenuDefaultCell::fillRect(QRectF(rect()), m_highLight),
                     QZMenuDefaultCell::fillColor(m_highLight, m_bgColor, m_highLightBgColor));
}

void QZMenuEditLineCell::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    m_editLineView->setGeometry(10, 0, std::max(0, width() - 20), height());
}
