/*
 * Draws a floating text tip as a frameless tool-tip window with a word-wrapped label inside a
 * one-pixel border. The constructor, and a setTipText that changes the size, end in applySize,
 * which turns the fractional m_tipViewSize into whole pixels for window and label. A self-sizing
 * tip measures each new text here and leaves the choice of size to qz::QZTipPlacement. The tip is
 * made hidden, and showWindow brings it up.
 */
#include "uikit/views/TipsWindow.h"

#include "common/QZSkinThemeManager.h"
#include "common/QZThemeKeys.h"
#include "uikit/QZLabel.h"
#include "uikit/views/QZTipPlacement.h"

#include <QApplication>
#include <QFontMetricsF>
#include <QPainter>

#include <cmath>

namespace {

constexpr double kTipTextInset = 3;

QColor tipSkinColor(const char *key)
{
    return QZSkinThemeManager::shareSkinManager()->colorForName(key);
}

} // namespace

TipsWindow::TipsWindow(const QSizeF &contentTipViewSize, const QString &tipText, bool anewLayout)
    : QWidget(nullptr, Qt::ToolTip | Qt::FramelessWindowHint)
    , m_tipText(tipText)
    , m_tipViewSize(contentTipViewSize)
    , m_anewLayout(anewLayout)
{
    setObjectName(QStringLiteral("TipsWindow"));
    setAttribute(Qt::WA_ShowWithoutActivating);
    setFocusPolicy(Qt::NoFocus);
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, tipSkinColor(qz::kTheme_pop_bg));
    setPalette(palette);

    m_tipsTxt = new QZLabel(tipText, this);
    m_tipsTxt->setObjectName(QStringLiteral("tipsTxt"));
    m_tipsTxt->setFont(tipFont());
    m_tipsTxt->setTextColor(tipSkinColor(qz::kTheme_t_main));
    m_tipsTxt->setWordWrap(true);
    m_tipsTxt->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_tipsTxt->setAttribute(Qt::WA_TransparentForMouseEvents);
    // Even a self-sizing tip starts at the size passed in; text is measured only in setTipText.
    applySize();
}

QFont TipsWindow::tipFont()
{
    QFont font = QApplication::font();
    font.setPixelSize(11);
    return font;
}

double TipsWindow::getHeightLineWithString(const QString &text, double length, const QFont &font,
                                           bool isHeight)
{
    if (text.isNull())
        return 0;
    const QFontMetricsF metrics(font);
    // Wrapping needs a fixed width but an open height, hence 1e6; the single-line width ignores
    // length.
    if (isHeight)
        return metrics.boundingRect(QRectF(0, 0, length, 1e6), Qt::TextWordWrap, text).height();
    return metrics.boundingRect(QRectF(0, 0, 2000, 20), Qt::TextSingleLine, text).width();
}

void TipsWindow::setTipText(const QString &text)
{
    m_tipText = text;
    m_tipsTxt->setText(text);
    if (!m_anewLayout)
        return;
    const QFont font = tipFont();
    const double lineWidth = getHeightLineWithString(text, 0, font, false);
    double wrapped = 0;
    double fit = 0;
    if (lineWidth > qz::QZTipPlacement::kWrapWidth) {
        wrapped = getHeightLineWithString(text, qz::QZTipPlacement::kWrapWidth, font, true);
        // The label wraps 6 narrower than the measure; show all its lines.
        fit = getHeightLineWithString(text, qz::QZTipPlacement::kWrapWidth - 2 * kTipTextInset, font,
                                      true)
              + 6;
    }
    const QSizeF size = qz::QZTipPlacement::selfSizedSize(lineWidth, wrapped, fit);
    // With the same size the label's geometry still fits, and it already has the new text.
    if (size == m_tipViewSize)
        return;
    m_tipViewSize = size;
    applySize();
}

void TipsWindow::applySize()
{
    const int w = std::max(0, static_cast<int>(std::ceil(m_tipViewSize.width())));
    const int h = std::max(0, static_cast<int>(std::ceil(m_tipViewSize.height())));
    setFixedSize(w, h);
    // A width of 100.2 gives a 101 px window and a label from 3 to 98 (94.2 rounded up to 95), so
    // 3 px stay free on the right.
    m_tipsTxt->setGeometry(static_cast<int>(kTipTextInset), 0,
                           std::max(0, static_cast<int>(std::ceil(tipsTxtConstWidth()))), h);
    update();
}

void TipsWindow::showWindow()
{
    show();
    raise();
}

void TipsWindow::paintEvent(QPaintEvent *event)
{
    QWidget::paintEvent(event);
    QPainter painter(this);
    painter.setPen(QPen(tipSkinColor(qz::kTheme_f_main), 1));
    painter.setBrush(Qt::NoBrush);
    // A 1 px pen is centred on its path, so the half-pixel inset keeps the whole border inside: in
    // a 100 px wide tip it fills columns 0 and 99.
    painter.drawRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5));
}
