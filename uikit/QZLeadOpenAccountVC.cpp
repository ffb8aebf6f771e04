/*
 * Shows one skin picture at a fixed size and lets a left-button drag on it move the window it sits
 * in: a press stores the pointer's offset from the window frame, and each move applies it.
 */
#include "uikit/QZLeadOpenAccountVC.h"

#include "common/QZSkinThemeManager.h"
#include "uikit/views/QZImageView.h"

#include <QImageReader>
#include <QMouseEvent>
#include <QPixmap>

QZLeadOpenAccountVC::QZLeadOpenAccountVC(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("QZLeadOpenAccountVC"));
    setFixedSize(kImageWidth, kImageHeight);
    m_QRCodeImageView = new qz::QZImageView(this);
    m_QRCodeImageView->setObjectName(QStringLiteral("QRCodeImageView"));
    m_QRCodeImageView->setGeometry(0, 0, kImageWidth, kImageHeight);

    // The picture is drawn at the view's size, not at its file's own size.
    QImageReader reader(
        QZSkinThemeManager::shareSkinManager()->imageStringForName(QStringLiteral("QZBmp_leadOpenAccount")));
    const QSize native = reader.size();
    // If the size can't be told beforehand, the picture is read unscaled. A 720 x 720 file is
    // decoded at 354 x 354.
    if (native.isValid())
        reader.setScaledSize(native.scaled(QSize(kImageWidth, kImageHeight), Qt::KeepAspectRatio));
    m_QRCodeImageView->setImage(QPixmap::fromImage(reader.read()));
}

void QZLeadOpenAccountVC::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton) {
        QWidget::mousePressEvent(event);
        return;
    }
    // Measured from the frame's corner because move() places the frame: a press at (500, 300) with
    // the frame at (400, 200) stores (100, 100), and the pointer at (520, 310) then puts the
    // window at (420, 210).
    m_dragOffset = event->globalPosition().toPoint() - window()->frameGeometry().topLeft();
    event->accept();
}

void QZLeadOpenAccountVC::mouseMoveEvent(QMouseEvent *event)
{
    if (!(event->buttons() & Qt::LeftButton) || window() == this) {
        QWidget::mouseMoveEvent(event);
        return;
    }
    window()->move(event->globalPosition().toPoint() - m_dragOffset);
    event->accept();
}
