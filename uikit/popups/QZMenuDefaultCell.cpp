#include "uikit/popups/QZMenuDefaultCell.h"

#include "uikit/popups/QZMenuItem.h"

#include <QLabel>
#include <QPainter>

QZMenuDefaultCell::QZMenuDefaultCell(QWidget *parent)
    : QWidget(parent)
    , m_imgView(new QLabel(this))
    , m_lblTitle(new QLabel(this))
    , m_subImgView(new QLabel(this))
{
    setMouseTracking(true);
    m_imgView->setObjectName(QStringLiteral("menuCellIcon"));
    m_lblTitle->setObjectName(QStringLiteral("menuCellTitle"));
    m_subImgView->setObjectName(QStringLiteral("menuCellDetailIcon"));
    for (QLabel *label : {m_imgView, m_lblTitle, m_subImgView}) {
        label->setMouseTracking(true);
        label->setAttribute(Qt::WA_TransparentForMouseEvents);
    }
    m_imgView->setAlignment(Qt::AlignCenter);
    m_subImgView->setAlignment(Qt::AlignCenter);
    m_lblTitle->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    QFont font = m_lblTitle->font();
    font.setPixelSize(13);
    m_lblTitle->setFont(font);
    m_imgView->hide();
    m_subImgView->hide();
    paintLabel(m_lblTitle, enabledRuleColor());
}

void QZMenuDefaultCell::setDataItem(const std::shared_ptr<QZMenuItem> &item)
{
    m_dataItem = item;
    if (!item)
        return;
    m_lblTitle->setText(item->title);
    setEnable(item->enabled);
    setShowIcon(true);
    setShowIcon(item->showIcon);
    setShowDetailIcon(item->showDetailIcon);
    m_imgView->setPixmap(item->image);
    m_subImgView->setPixmap(item->detailImage);
    m_img = item->image;
    m_highlightedImg = item->highlightedImage;
    m_subDetailImg = item->detailImage;
    m_subHighlightedImg = item->highlightedDetailImage;
}

void QZMenuDefaultCell::setShowIcon(bool show)
{
    m_showIcon = show;
    m_imgView->setVisible(show);
    m_titleLeading = show ? 30.0 : 10.0;
    layOut();
}

void QZMenuDefaultCell::setShowDetailIcon(bool show)
{
    m_showDetailIcon = show;
    m_subImgView->setVisible(show);
}

QColor QZMenuDefaultCell::enabledRuleColor() const
{
    if (!m_enable)
        return lightGrey();
    return m_txtColor.isValid() ? m_txtColor : QColor(Qt::black);
}

void QZMenuDefaultCell::setEnable(bool enabled)
{
    m_enable = enabled;
    paintLabel(m_lblTitle, enabledRuleColor());
}

void QZMenuDefaultCell::setTxtColor(const QColor &color)
{
    m_txtColor = color;
    setEnable(m_enable);
}

void QZMenuDefaultCell::setBgColor(const QColor &color)
{
    m_bgColor = color;
    update();
}

void QZMenuDefaultCell::setHighLightBgColor(const QColor &color)
{
    m_highLightBgColor = color;
    update();
}

void QZMenuDefaultCell::setHighLight(bool highlighted)
{
    m_highLight = highlighted;
    const bool variant = m_isUSETF || m_isLoginAreaCode;
    QColor title;
    if (highlighted)
        title = m_highLightTxtColor.isValid() ? m_highLightTxtColor : QColor(variant ? Qt::black : Qt::white);
    else
        title = enabledRuleColor();
    paintLabel(m_lblTitle, title);
    if (variant) {
        m_subImgView->setPixmap(highlighted ? m_subHighlightedImg : m_subDetailImg);
    } else {
        if (!m_subHighlightedImg.isNull())
            m_subImgView->setPixmap(highlighted ? m_subHighlightedImg : m_subDetailImg);
        if (!m_highlightedImg.isNull())
            m_imgView->setPixmap(highlighted ? m_highlightedImg : m_img);
    }
    update();
}

QColor QZMenuDefaultCell::titleColor() const
{
    return m_lblTitle->palette().color(QPalette::Active, QPalette::WindowText);
}

QRectF QZMenuDefaultCell::fillRect(const QRectF &bounds, bool highlighted)
{
    return highlighted ? bounds.adjusted(0, 0.5, 0, -0.5) : bounds;
}

QColor QZMenuDefaultCell::fillColor(bool highlighted, const QColor &bgColor, const QColor &highLightBgColor)
{
    if (highlighted)
        return highLightBgColor.isValid() ? highLightBgColor : QColor(Qt::blue);
    return bgColor.isValid() ? bgColor : QColor(Qt::white);
}

void QZMenuDefaultCell::paintLabel(QLabel *label, const QColor &color)
{
    QPalette palette = label->palette();
    for (auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        palette.setColor(group, QPalette::WindowText, color);
    label->setPalette(palette);
}

void QZMenuDefaultCell::paintEvent(QPaintEvent *event)
{
    Q_UNUSED(event);
    QPainter painter(this);
    painter.fillRect(fillRect(QRectF(rect()), m_highLight), fillColor(m_highLight, m_bgColor, m_highLightBgColor));
}

void QZMenuDefaultCell::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    layOut();
}

void QZMenuDefaultCell::layOut()
{
    const int icon = int(kIconSize);
    const int top = (height() - icon) / 2;
    m_imgView->setGeometry(8, top, icon, icon);
    m_subImgView->setGeometry(width() - 8 - icon, top, icon, icon);
    const int leading = int(m_titleLeading);
    const int trailing = m_showDetailIcon ? 8 + icon + 4 : 8;
    m_lblTitle->setGeometry(leading, 0, std::max(0, width() - leading - trailing), height());
}
