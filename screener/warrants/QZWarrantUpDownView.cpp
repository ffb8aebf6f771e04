/*
 * Draws two shares, given as text, as adjoining coloured rectangles with a percentage at each end.
 * setModel() only stores the shares and asks for a repaint; paintEvent() works out the layout from
 * the current size, so a resize needs no extra handling.
 */
#include "screener/warrants/QZWarrantUpDownView.h"

#include "common/QZSkinThemeManager.h"

#include <QPainter>

#include <cstdlib>

namespace {

float warrantUpDownFloat(const QString &text)
{
    // strtof reads the leading number and ignores what follows; text that does not start with a
    // number gives 0.
    const QByteArray bytes = text.trimmed().toUtf8();
    return std::strtof(bytes.constData(), nullptr);
}

} // namespace

QString QZWarrantUpDownView::percentText(const QString &share)
{
    if (share.isEmpty())
        return QStringLiteral("0%");
    // Rounded to a whole number: "0.356" gives "36%".
    return QString::asprintf("%.0lf%%", double(warrantUpDownFloat(share) * 100.0f));
}

QZWarrantUpDownView::Layout QZWarrantUpDownView::layoutFor(const qz::QZWarrantFilter::Shares &shares,
                                                           const QSizeF &size)
{
    const qreal w = size.width();
    const qreal h = size.height();
    Layout layout;
    if (!shares.up.isEmpty() && !shares.down.isEmpty()) {
        const float u = warrantUpDownFloat(shares.up);
        const float d = warrantUpDownFloat(shares.down);
        // Shares that add to nothing (or below) cannot be drawn in proportion.
        if (u >= 0 && d >= 0 && u + d > 0) {
            // Widths are relative to the sum, texts are not: "0.3" and "0.1" in a bar 200 wide
            // give 150 and 50, labelled "30%" and "10%".
            const qreal upWidth = w * u / (u + d);
            layout.up = QRectF(0, 0, upWidth, h);
            layout.down = QRectF(upWidth, 0, w * d / (u + d), h);
            layout.upText = percentText(shares.up);
            layout.downText = percentText(shares.down);
            return layout;
        }
    }
    layout.up = QRectF(0, 0, w / 2, h);
    layout.down = QRectF(w / 2, 0, w / 2, h);
    layout.upText = QStringLiteral("0%");
    layout.downText = QStringLiteral("0%");
    return layout;
}

QZWarrantUpDownView::QZWarrantUpDownView(QWidget *parent)
    : QWidget(parent),
      m_upColor(QZSkinThemeManager::shareSkinManager()->colorForName("kTheme_Deal_buyBg")),
      m_downColor(QZSkinThemeManager::shareSkinManager()->colorForName("kTheme_Deal_sellBg"))
{
    setObjectName(QStringLiteral("warrantUpDownView"));
}

void QZWarrantUpDownView::setModel(const qz::QZWarrantFilter::Shares &shares)
{
    m_shares = shares;
    update();
}

void QZWarrantUpDownView::paintEvent(QPaintEvent *)
{
    const Layout layout = currentLayout();
    QPainter painter(this);
    painter.fillRect(layout.up, m_upColor);
    painter.fillRect(layout.down, m_downColor);
    QFont font = painter.font();
    font.setPixelSize(12);
    painter.setFont(font);
    painter.setPen(Qt::white);
    // Both texts are laid out over the whole bar, so a very narrow share still shows its full
    // percentage.
    const QRectF text = QRectF(rect()).adjusted(3, 0, -3, 0);
    painter.drawText(text, Qt::AlignLeft | Qt::AlignVCenter, layout.upText);
    painter.drawText(text, Qt::AlignRight | Qt::AlignVCenter, layout.downText);
}
