/*
 * Stores three theme keys and resolves them to colours in paintEvent, so a changed skin shows at
 * the next repaint with no setter called. The setters only store a key and ask for a repaint.
 * applyContentLook picks the background and text keys by whether the field holds text.
 */
#include "screener/conditions/QZConditionRangeField.h"

#include "common/QZSkinThemeManager.h"
#include "common/QZThemeKeys.h"

#include <QPainter>

QZConditionRangeField::QZConditionRangeField(QWidget *parent)
    : TextFiledCursorSet(parent)
    , m_borderColorKey(QString::fromLatin1(qz::kTheme_trade_borderColor))
    , m_backgroundColorKey(QString::fromLatin1(qz::kTheme_trade_txt_bg))
    , m_textColorKey(QString::fromLatin1(qz::kTheme_t_main))
{
    // The line edit's own frame is off because paintEvent draws the border.
    setFrame(false);
    setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    setFocusPolicy(Qt::ClickFocus);
    setTextMargins(3, 0, 3, 0);
    QFont font = this->font();
    font.setPixelSize(12);
    setFont(font);
}

void QZConditionRangeField::setBorderColorKey(const QString &key)
{
    m_borderColorKey = key;
    update();
}

void QZConditionRangeField::setBackgroundColorKey(const QString &key)
{
    m_backgroundColorKey = key;
    update();
}

void QZConditionRangeField::setTextColorKey(const QString &key)
{
    m_textColorKey = key;
    update();
}

void QZConditionRangeField::applyContentLook(bool resetBorder)
{
    const bool filled = !text().isEmpty();
    setBackgroundColorKey(QString::fromLatin1(filled ? qz::kTheme_f_focus : qz::kTheme_trade_txt_bg));
    setTextColorKey(QString::fromLatin1(filled ? qz::kTheme_t_inverse : qz::kTheme_t_main));
    if (resetBorder)
        setBorderColorKey(QString::fromLatin1(qz::kTheme_trade_borderColor));
}

void QZConditionRangeField::paintEvent(QPaintEvent *event)
{
    auto *skin = QZSkinThemeManager::shareSkinManager();
    const QColor background = skin->colorForName(m_backgroundColorKey);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Base, background);
    palette.setColor(QPalette::Text, skin->colorForName(m_textColorKey));
    // setPalette asks for another repaint, so it runs only when a colour differs; without the test
    // each paint would cause the next.
    if (palette != this->palette())
        setPalette(palette);
    {
        // This painter has to end before the base class opens its own on the same widget, hence
        // the block.
        QPainter painter(this);
        painter.fillRect(rect(), background);
    }
    TextFiledCursorSet::paintEvent(event);
    QPainter painter(this);
    painter.setPen(QPen(skin->colorForName(m_borderColorKey), 1.0));
    painter.setBrush(Qt::NoBrush);
    // The half-pixel inset centres the 1-wide pen on the outermost pixels; on the edge itself half
    // the line would be cut off.
    painter.drawRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5));
}
