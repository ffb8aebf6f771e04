/*
 * Fixed-size notice about delayed quotes, with a title, a wrapped text and a button that closes
 * the window around it. setupUI creates the children without placing them. resizeEvent gives them
 * their places, measured from the same two band heights that paintEvent uses for the background,
 * so a change to either height moves both.
 */
#include "quote/detail/QZDelayMarketTipLabelVC.h"

#include "session/config/QZClientConfig.h"

#include <QLabel>
#include <QPainter>
#include <QPushButton>

namespace {

constexpr int kDelayTopHeight = 40;
constexpr int kDelayBottomHeight = 50;

} // namespace

QZDelayMarketTipLabelVC::QZDelayMarketTipLabelVC(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("delayMarketTipLabelVC"));
    // The children do not exist yet. Qt holds back the resize event of a widget that is not shown,
    // so resizeEvent, which uses them unchecked, runs after setupUI.
    setFixedSize(500, 200);
    setupUI();
}

void QZDelayMarketTipLabelVC::setupUI()
{
    // Read once, so a later change of the configured colour does not reach the labels.
    const QColor text(QZClientConfig::shareClientConfig()->colorConfiger().txtMainColor());
    const auto dress = [text](QLabel *label, int pixelSize) {
        QFont font = label->font();
        font.setPixelSize(pixelSize);
        label->setFont(font);
        QPalette palette = label->palette();
        palette.setColor(QPalette::WindowText, text);
        label->setPalette(palette);
    };
    m_tipLabel = new QLabel(QStringLiteral("延时行情提示"), this);
    m_tipLabel->setObjectName(QStringLiteral("tipLabel"));
    dress(m_tipLabel, 14);
    m_contentLabel = new QLabel(QStringLiteral("您当前查看的是延时行情，报价至少延时15分钟。如需实时行情，请开通相应的行情权限。"),
                                this);
    m_contentLabel->setObjectName(QStringLiteral("contentLabel"));
    m_contentLabel->setWordWrap(true);
    dress(m_contentLabel, 13);
    m_okBtn = new QPushButton(QStringLiteral("确定"), this);
    m_okBtn->setObjectName(QStringLiteral("okBtn"));
    // Most styles leave the background of a flat button unpainted, so setAutoFillBackground below
    // fills it with the palette's Button colour.
    m_okBtn->setFlat(true);
    QPalette palette = m_okBtn->palette();
    palette.setColor(QPalette::Button, QColor(0x64, 0xb5, 0xf6));
    palette.setColor(QPalette::ButtonText, QColor(0x0d, 0x11, 0x1a));
    m_okBtn->setPalette(palette);
    m_okBtn->setAutoFillBackground(true);
    connect(m_okBtn, &QPushButton::clicked, this, [this] { okBtnClick(); });
}

void QZDelayMarketTipLabelVC::okBtnClick()
{
    // window() is the nearest ancestor that is a window, or this widget itself. The notice
    // therefore needs a window of its own, as inside a larger one the button would close all of
    // that.
    if (QWidget *holder = window())
        holder->close();
}

void QZDelayMarketTipLabelVC::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(QRect(0, 0, width(), kDelayTopHeight), QColor(0x24, 0x2e, 0x3d));
    painter.fillRect(QRect(0, kDelayTopHeight, width(), height() - kDelayTopHeight - kDelayBottomHeight),
                     QColor(0x24, 0x2e, 0x3d));
    // Lies on the last row of the middle band, 149 at a height of 200, so it has to be painted
    // after that band.
    painter.fillRect(QRect(0, height() - kDelayBottomHeight - 1, width(), 1), QColor(0, 0, 0));
    painter.fillRect(QRect(0, height() - kDelayBottomHeight, width(), kDelayBottomHeight), QColor(0x15, 0x1a, 0x24));
}

void QZDelayMarketTipLabelVC::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    m_tipLabel->setGeometry(20, 0, width() - 40, kDelayTopHeight);
    // At 500 by 200 the text gets 460 by 90 from y 50 and ends 10 above the bottom band.
    m_contentLabel->setGeometry(20, kDelayTopHeight + 10, width() - 40, height() - kDelayTopHeight - kDelayBottomHeight - 20);
    // A height of 28 set 11 down in the band of 50 leaves 11 below as well.
    m_okBtn->setGeometry(width() - 100, height() - kDelayBottomHeight + 11, 80, 28);
}
