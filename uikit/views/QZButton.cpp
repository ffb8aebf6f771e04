#include "uikit/views/QZButton.h"

#include "uikit/QZLabel.h"
#include "uikit/views/QZButtonLayout.h"
#include "uikit/views/QZButtonProtocol.h"
#include "uikit/views/QZImageView.h"
#include "uikit/views/QZTextAlignment.h"

#include <QApplication>
#include <QFontMetricsF>
#include <QMouseEvent>

namespace {

QFont defaultButtonFont()
{
    QFont font = QApplication::font();
    font.setPixelSize(13);
    return font;
}

} // namespace

QZButton::QZButton(const QString &title, const QPixmap &image, bool supportHover, QWidget *parent)
    : QZBaseView(parent)
    , m_supportHover(supportHover)
    , m_title(title)
{
    setGeometry(0, 0, 0, 0);
    if (!image.isNull()) {
        m_image = image;
        createImageView();
    }
    m_lblTitle = new QZLabel(m_title, this);
    m_lblTitle->setObjectName(QStringLiteral("lblTitle"));
    m_lblTitle->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_lblTitle->setAlignment(Qt::AlignCenter);
    m_lblTitle->setElideMode(Qt::ElideRight);
    m_lblTitle->setFont(m_font.value_or(defaultButtonFont()));
    m_lblTitle->setTextColor(Qt::white);
    m_lblTitle->setGeometry(0, 0, 0, 0);
    setSupportHover(supportHover);
}

QZButton::~QZButton() = default;

void QZButton::createImageView()
{
    m_imgView = new qz::QZImageView(this);
    m_imgView->setObjectName(QStringLiteral("imgView"));
    m_imgView->setGeometry(0, 0, 0, 0);
    m_imgView->setImage(m_image);
    m_imgView->show();
}

void QZButton::addTarget(Action action)
{
    m_action = std::move(action);
    m_target = nullptr;
    m_hasTarget = false;
}

void QZButton::addTarget(QObject *target, Action action)
{
    m_action = std::move(action);
    m_target = target;
    m_hasTarget = target != nullptr;
}

void QZButton::setTitle(const QString &title)
{
    m_title = title;
    m_lblTitle->setText(title);
    frameLayout();
}

void QZButton::setTitleColor(const QColor &color)
{
    if (!color.isValid())
        return;
    m_titleColor = color;
    m_lblTitle->setTextColor(color);
}

void QZButton::setTitleFont(const std::optional<QFont> &font)
{
    if (!font)
        return;
    m_font = font;
    m_lblTitle->setFont(*font);
    layoutIfNeeded();
}

void QZButton::setImage(const QPixmap &image)
{
    if (image.isNull())
        return;
    m_image = image;
    if (!m_imgView)
        createImageView();
    else
        m_imgView->setImage(image);
}

void QZButton::setAlignMent(unsigned alignment)
{
    m_alignMent = alignment;
    m_lblTitle->setAlignment(qz::alignmentFlags(alignment) | Qt::AlignVCenter);
}

void QZButton::setSupportHover(bool supportHover)
{
    m_supportHover = supportHover;
    if (supportHover)
        setCursor(Qt::PointingHandCursor);
    else
        unsetCursor();
}

void QZButton::layoutIfNeeded()
{
    if (QSizeF(size()) == m_currentSize)
        return;
    m_currentSize = QSizeF(size());
    frameLayout();
}

void QZButton::frameLayout()
{
    const QFontMetricsF metrics(m_lblTitle->font());
    qz::QZButtonLayout::Input input;
    input.size = QSizeF(size());
    input.textSize = metrics.size(Qt::TextSingleLine, m_title);
    input.hasImage = m_imgView != nullptr;
    input.imageWidth = m_imgView ? m_image.deviceIndependentSize().width() : 0;
    input.vertical = m_isVertical;
    input.customMargin = m_customMargin;
    input.currentWidth = m_currentSize.width();
    const qz::QZButtonLayout::Frames frames = qz::QZButtonLayout::frames(input);
    if (m_imgView)
        setSubviewFrame(m_imgView, frames.image);
    setSubviewFrame(m_lblTitle, frames.title);
}

void QZButton::applyTitleColor(const QColor &color)
{
    if (color.isValid()) {
        m_lblTitle->setTextColor(color);
        return;
    }
    // No colour of its own: the label goes back to the default text colour.
    m_lblTitle->clearTextColor();
}

void QZButton::resizeEvent(QResizeEvent *event)
{
    QZBaseView::resizeEvent(event);
    layoutIfNeeded();
}

void QZButton::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton) {
        QZBaseView::mousePressEvent(event);
        return;
    }
    // Accepted even when disabled, so the release still comes here.
    event->accept();
    if (!m_enable)
        return;
    // The delegate or the action may delete the button.
    const QPointer<QZButton> alive(this);
    if (m_delegate)
        m_delegate->qzButtonMouseDown(this, event);
    if (!alive)
        return;
    m_state = m_state == 0 ? 1 : 0;
    if (m_action && (!m_hasTarget || m_target)) {
        const Action action = m_action;
        action(this);
    }
}

void QZButton::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton) {
        QZBaseView::mouseReleaseEvent(event);
        return;
    }
    event->accept();
    if (m_delegate)
        m_delegate->qzButtonMouseUp(this, event);
}

void QZButton::enterEvent(QEnterEvent *event)
{
    QZBaseView::enterEvent(event);
    if (!m_supportHover)
        return;
    if (m_imgView && !m_hoverImage.isNull())
        m_imgView->setImage(m_hoverImage);
    if (m_hoverTitleColor.isValid())
        m_lblTitle->setTextColor(m_hoverTitleColor);
    if (m_hoverBgColor.isValid())
        setBackgroundColor(m_hoverBgColor);
    if (m_delegate)
        m_delegate->qzButtonMouseEntered(this, event);
}

void QZButton::leaveEvent(QEvent *event)
{
    QZBaseView::leaveEvent(event);
    if (!m_supportHover)
        return;
    if (m_imgView && !m_image.isNull())
        m_imgView->setImage(m_image);
    if (m_defaultBgColor.isValid())
        setBackgroundColor(m_defaultBgColor);
    applyTitleColor(m_titleColor);
    if (m_delegate)
        m_delegate->qzButtonMouseExited(this, event);
}
