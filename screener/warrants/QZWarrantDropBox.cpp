#include "screener/warrants/QZWarrantDropBox.h"

#include "common/QZSkinThemeManager.h"

#include <QMouseEvent>
#include <QPainter>

#include <string_view>

QZWarrantDropBox::QZWarrantDropBox(int tag, QWidget *parent) : QWidget(parent), m_tag(tag)
{
    setCursor(Qt::PointingHandCursor);
    QFont font = this->font();
    font.setPixelSize(12);
    setFont(font);
}

void QZWarrantDropBox::setCaption(const QString &caption)
{
    if (caption == m_caption)
        return;
    m_caption = caption;
    setToolTip(caption);
    update();
}

void QZWarrantDropBox::setLook(const qz::QZWarrantFormRules::BoxLook &look)
{
    if (look == m_look)
        return;
    m_look = look;
    update();
}

void QZWarrantDropBox::paintEvent(QPaintEvent *)
{
    QZSkinThemeManager *skin = QZSkinThemeManager::shareSkinManager();
    QPainter painter(this);
    painter.fillRect(rect(), skin->colorForName(m_look.background));
    painter.setPen(QPen(skin->colorForName(m_look.border), 1.0));
    painter.drawRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5));
    const QRect arrow(width() - 20, (height() - 20) / 2, 20, 20);
    const QString arrowName = QString::fromLatin1(m_look.arrow);
    // The narrowed box's tick is drawn in its caption colour: in the skin's
    // own colour it would vanish on the narrowed ground.
    const QPixmap image =
        std::string_view(m_look.arrow) == "QZStock_fold_down"
            ? skin->imageForName(arrowName)
            : skin->tintedImageForName(arrowName, skin->colorForName(m_look.text));
    if (!image.isNull()) {
        const QPixmap scaled =
            image.scaled(QSize(12, 12), Qt::KeepAspectRatio, Qt::SmoothTransformation);
        painter.drawPixmap(arrow.center() - QPoint(scaled.width() / 2, scaled.height() / 2), scaled);
    }
    painter.setPen(skin->colorForName(m_look.text));
    painter.setFont(font());
    const QRect text(4, 0, arrow.left() - 4, height());
    painter.drawText(text, Qt::AlignLeft | Qt::AlignVCenter,
                     fontMetrics().elidedText(m_caption, Qt::ElideRight, text.width()));
}

void QZWarrantDropBox::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton && clicked) {
        clicked(this);
        event->accept();
        return;
    }
    QWidget::mousePressEvent(event);
}
