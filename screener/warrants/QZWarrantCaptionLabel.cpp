#include "screener/warrants/QZWarrantCaptionLabel.h"

#include "common/QZSkinThemeManager.h"

QZWarrantCaptionLabel::QZWarrantCaptionLabel(const QString &text, QWidget *parent) : QLabel(text, parent)
{
    QFont font = this->font();
    font.setPixelSize(12);
    setFont(font);
}

void QZWarrantCaptionLabel::setColorKey(const QString &key)
{
    if (key == m_colorKey)
        return;
    m_colorKey = key;
    update();
}

void QZWarrantCaptionLabel::paintEvent(QPaintEvent *event)
{
    QPalette palette = this->palette();
    const QColor color = QZSkinThemeManager::shareSkinManager()->colorForName(m_colorKey);
    if (palette.color(QPalette::WindowText) != color) {
        palette.setColor(QPalette::WindowText, color);
        setPalette(palette);
    }
    QLabel::paintEvent(event);
}
