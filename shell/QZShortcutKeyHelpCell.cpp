#include "shell/QZShortcutKeyHelpCell.h"

#include "uikit/QZLabel.h"

#include <QFontMetricsF>

#include <algorithm>
#include <cmath>

namespace {

constexpr int kHelpCellInset = 6;
constexpr int kHelpCellFontPixels = 12;
// Between the key column's widest key and the description.
constexpr int kHelpCellColumnGap = 10;

double widestHelpText(const QStringList &texts)
{
    const QFontMetricsF metrics(QZShortcutKeyHelpCell::textFont());
    double widest = 0;
    for (const QString &text : texts)
        widest = std::max(widest, metrics.horizontalAdvance(text));
    return std::ceil(widest);
}

QZLabel *makeHelpCellLabel(const QString &name, QWidget *parent)
{
    auto *label = new QZLabel(parent);
    label->setObjectName(name);
    label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    label->setElideMode(Qt::ElideRight);
    label->setTextColor(Qt::black);
    label->setFont(QZShortcutKeyHelpCell::textFont());
    return label;
}

} // namespace

QFont QZShortcutKeyHelpCell::textFont()
{
    QFont font;
    font.setPixelSize(kHelpCellFontPixels);
    return font;
}

double QZShortcutKeyHelpCell::keyWidthFor(const QStringList &keys)
{
    return kHelpCellInset + widestHelpText(keys) + kHelpCellColumnGap;
}

double QZShortcutKeyHelpCell::rowWidthFor(double keyWidth, const QStringList &infos)
{
    // A pixel to spare so rounding never cuts the last character.
    return keyWidth + widestHelpText(infos) + kHelpCellInset + 1;
}

QZShortcutKeyHelpCell::QZShortcutKeyHelpCell(double keyWidth, QWidget *parent)
    : QWidget(parent),
      m_keyWidth(keyWidth),
      m_leftLabel(makeHelpCellLabel(QStringLiteral("leftLabel"), this)),
      m_rightLabel(makeHelpCellLabel(QStringLiteral("rightLabel"), this))
{
    // Clicks select the row of the table underneath.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    layOut();
}

void QZShortcutKeyHelpCell::setObjDict(const QVariantMap &dict)
{
    m_objDict = dict;
    const QString key = dict.value(QStringLiteral("shortkey")).toString();
    if (!key.isEmpty())
        m_leftLabel->setText(key);
    const QString info = dict.value(QStringLiteral("info")).toString();
    if (!info.isEmpty())
        m_rightLabel->setText(info);
}

void QZShortcutKeyHelpCell::setTextColor(const QColor &color)
{
    m_leftLabel->setTextColor(color);
    m_rightLabel->setTextColor(color);
}

void QZShortcutKeyHelpCell::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    layOut();
}

void QZShortcutKeyHelpCell::layOut()
{
    const int keyWidth = int(m_keyWidth);
    m_leftLabel->setGeometry(kHelpCellInset, 0, std::max(0, keyWidth - kHelpCellInset), height());
    m_rightLabel->setGeometry(keyWidth, 0, std::max(0, width() - keyWidth - kHelpCellInset), height());
}
