/*
 * Builds a backdrop, an image and a line of text once, then places them by hand. Creation order
 * matters, because later siblings are stacked above earlier ones and the backdrop must stay
 * lowest. layoutViews() uses all three without null checks, so it may run only after they exist.
 */
#include "uikit/views/QZDataTimeOutView.h"

#include "common/QZSkinThemeManager.h"
#include "uikit/QZLabel.h"
#include "uikit/views/QZImageView.h"

#include <QApplication>
#include <QPainter>
#include <QPainterPath>

namespace {

constexpr double kTimeOutCornerRadius = 20;
constexpr int kTimeOutImageSide = 32;

} // namespace

QZDataTimeOutView::QZDataTimeOutView(QWidget *parent)
    : QZBaseView(parent)
{
    setObjectName(QStringLiteral("QZDataTimeOutView"));
    resize(200, 120);

    // The panel fades alone, so the image and the text above it stay crisp.
    m_bgView = new QZBaseView(this);
    m_bgView->setObjectName(QStringLiteral("bgView"));
    // Painted by the block alone, so the corners stay clear.
    QZBaseView *bg = m_bgView;
    // The rectangle is read at paint time, so the rounded panel follows later size changes without
    // a new block.
    m_bgView->setDrawBlock([bg](QPainter &painter) {
        painter.setRenderHint(QPainter::Antialiasing);
        QPainterPath path;
        path.addRoundedRect(QRectF(bg->rect()), kTimeOutCornerRadius, kTimeOutCornerRadius);
        painter.fillPath(path, QColor(Qt::black));
    });
    m_bgView->setAlpha(0.5);

    m_timeoutImgView = new qz::QZImageView(this);
    m_timeoutImgView->setObjectName(QStringLiteral("timeoutImgView"));
    m_timeoutImgView->setImage(
        QZSkinThemeManager::shareSkinManager()->imageForName(QStringLiteral("QZCommon_dataTimeOut")));

    m_tipLabel = new QZLabel(QStringLiteral("加载数据超时"), this);
    m_tipLabel->setObjectName(QStringLiteral("tipLabel"));
    m_tipLabel->setAlignment(Qt::AlignCenter);
    QFont font = QApplication::font();
    font.setPixelSize(13);
    m_tipLabel->setFont(font);
    m_tipLabel->setTextColor(QColor(QStringLiteral("#bcc8db")));
    // A hidden widget gets its resize event only when it is shown, so the first layout is done
    // here.
    layoutViews();
}

QZDataTimeOutView *QZDataTimeOutView::dataTimeOutView()
{
    return new QZDataTimeOutView;
}

void QZDataTimeOutView::resizeEvent(QResizeEvent *event)
{
    QZBaseView::resizeEvent(event);
    layoutViews();
}

void QZDataTimeOutView::layoutViews()
{
    m_bgView->setGeometry(rect());
    // At 200x120 the image takes x 84 and y 28, ending at the middle line, and the text starts 8
    // below it at y 68.
    const int imageTop = height() / 2 - kTimeOutImageSide;
    m_timeoutImgView->setGeometry((width() - kTimeOutImageSide) / 2, imageTop, kTimeOutImageSide,
                                  kTimeOutImageSide);
    m_tipLabel->setGeometry(0, imageTop + kTimeOutImageSide + 8, width(), 20);
}
