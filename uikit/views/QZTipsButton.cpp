#include "uikit/views/QZTipsButton.h"

#include "platform/QZScheduler.h"
#include "uikit/QZLabel.h"
#include "uikit/views/QZMobileImgView.h"
#include "uikit/views/QZTipPlacement.h"
#include "uikit/views/TipsWindow.h"

#include <QApplication>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QScreen>

QZTipsButton::QZTipsButton(QWidget *parent)
    : QZBaseView(parent)
{
}

QZTipsButton::QZTipsButton(const QRect &frame, const QString &imageName, const QString &tipViewTxt,
                           const QSizeF &tipViewSize, QWidget *parent)
    : QZBaseView(parent)
    , m_imageName(imageName)
    , m_text(tipViewTxt)
    , m_tipViewSize(tipViewSize)
{
    setGeometry(frame);
    updateUI();
}

QZTipsButton::QZTipsButton(const QRect &frame, const QString &labelTitle, double labelFontSize,
                           const QString &tipViewTxt, const QSizeF &tipViewSize, bool displayLabel,
                           const QColor &titleColor, QWidget *parent)
    : QZBaseView(parent)
    , m_labelTitle(labelTitle)
    , m_titleColor(titleColor)
    , m_labelFontSize(labelFontSize)
    , m_shouldDisplayLabel(displayLabel)
    , m_text(tipViewTxt)
    , m_tipViewSize(tipViewSize)
{
    setGeometry(frame);
    updateUI();
}

QZTipsButton::QZTipsButton(const QRect &frame, const QString &labelTitle, const QString &tipViewTxt,
                           const QSizeF &tipViewSize, bool displayLabel, const QColor &titleColor,
                           QWidget *parent)
    : QZTipsButton(frame, labelTitle, 10.0, tipViewTxt, tipViewSize, displayLabel, titleColor, parent)
{
}

QZTipsButton::~QZTipsButton()
{
    if (m_timer)
        m_timer->invalidate();
    if (m_tipWindow) {
        m_tipWindow->close();
        delete m_tipWindow;
    }
}

void QZTipsButton::setImageName(const QString &path)
{
    m_imageName = path;
    if (m_imageView)
        m_imageView->setImage(QPixmap(path));
}

void QZTipsButton::setText(const QString &text)
{
    m_text = text;
    if (m_tipWindow)
        m_tipWindow->setTipText(text);
}

TipsWindow *QZTipsButton::tipWindow()
{
    if (!m_tipWindow)
        m_tipWindow = new TipsWindow(m_tipViewSize, m_text);
    return m_tipWindow;
}

void QZTipsButton::closeWindow()
{
    if (m_timer) {
        m_timer->invalidate();
        m_timer.reset();
    }
    tipWindow()->close();
}

void QZTipsButton::updateUI()
{
    const QSizeF size = QSizeF(this->size());
    if (m_shouldDisplayLabel) {
        if (!m_displayLabel) {
            m_displayLabel = new QZLabel(m_labelTitle, this);
            m_displayLabel->setObjectName(QStringLiteral("displayLabel"));
            QFont font = QApplication::font();
            font.setPixelSize(qMax(1, qRound(m_labelFontSize)));
            m_displayLabel->setFont(font);
            m_displayLabel->setTextColor(m_titleColor);
            m_displayLabel->setAttribute(Qt::WA_TransparentForMouseEvents);
            m_displayLabel->show();
        }
        setSubviewFrame(m_displayLabel, qz::QZTipPlacement::labelFrame(size));
        return;
    }
    if (!m_imageView) {
        m_imageView = new QZMobileImgView(this);
        m_imageView->setObjectName(QStringLiteral("imageView"));
        if (!m_imageName.isEmpty())
            m_imageView->setImage(QPixmap(m_imageName));
        m_imageView->show();
    }
    m_imageView->setGeometry(rect());
}

void QZTipsButton::resizeEvent(QResizeEvent *event)
{
    QZBaseView::resizeEvent(event);
    const QSizeF size = QSizeF(this->size());
    if (size == m_currentSize)
        return;
    updateUI();
    m_currentSize = size;
}

void QZTipsButton::enterEvent(QEnterEvent *event)
{
    QZBaseView::enterEvent(event);
    showTip();
}

void QZTipsButton::showTip()
{
    TipsWindow *tip = tipWindow();
    const QRectF button(QRectF(mapToGlobal(QPointF(0, 0)), QSizeF(size())));
    QPointF topLeft;
    if (m_isPMD) {
        const double w = TipsWindow::getHeightLineWithString(m_text, 0, TipsWindow::tipFont(), false);
        topLeft = qz::QZTipPlacement::statusBarTopLeft(button, w);
    } else {
        const QScreen *screen = QGuiApplication::primaryScreen();
        const double screenRight = screen ? screen->geometry().x() + screen->geometry().width() : 0;
        topLeft = qz::QZTipPlacement::normalTopLeft(button, tip->width(), screenRight);
    }
    tip->move(topLeft.toPoint());
    if (m_needHover && !m_hoverImageName.isEmpty() && m_imageView)
        m_imageView->setImage(QPixmap(m_hoverImageName));
    tip->showWindow();
    armAutoClose();
}

void QZTipsButton::armAutoClose()
{
    // Every entry gets its own full time: an earlier entry's close must not
    // take away the tip the pointer just asked for.
    if (m_timer)
        m_timer->invalidate();
    QPointer<QZTipsButton> guard(this);
    m_timer = QZScheduler::shared()->scheduleTimer(kAutoCloseMs, false, [guard] {
        if (guard)
            guard->closeWindow();
    });
}

void QZTipsButton::closeTip()
{
    if (m_tipWindow)
        m_tipWindow->close();
}

void QZTipsButton::leaveEvent(QEvent *event)
{
    QZBaseView::leaveEvent(event);
    if (m_needHover && m_imageView)
        m_imageView->setImage(m_imageName.isEmpty() ? QPixmap() : QPixmap(m_imageName));
    tipWindow()->close();
}

void QZTipsButton::mousePressEvent(QMouseEvent *event)
{
    QZBaseView::mousePressEvent(event);
    event->accept();
    closeTip();
    if (m_clickBlock)
        m_clickBlock(this);
}

void QZTipsButton::mouseReleaseEvent(QMouseEvent *event)
{
    QZBaseView::mouseReleaseEvent(event);
    event->accept();
    closeTip();
}
