/*
 * Draws one order book row and turns mouse positions into hover colours and click reports. m_isXib
 * chooses between two layouts: a logo, price and two number fields, or a level text, price and
 * quantity bar. The owner fills in texts, colour keys and width and passes positions relative to
 * the row; the same column rectangles then serve painting and clicks. Nothing here asks for a
 * repaint, so the owner has to do so after a change.
 */
#include "quote/orderbook/QZFiveLevelCell.h"

#include "quote/orderbook/BuyOrSellFiveLevDelegate.h"

#include "common/QZSkinThemeManager.h"
#include "platform/QZClock.h"
#include "platform/QZScheduler.h"

#include <QPainter>

namespace {

// An empty key stands for no colour and is not looked up in the theme.
QColor fiveLevelCellColor(const QString &key)
{
    return key.isEmpty() ? QColor(Qt::transparent)
                         : QZSkinThemeManager::shareSkinManager()->colorForName(key);
}

} // namespace

std::unique_ptr<QZFiveLevelCell> QZFiveLevelCell::initWithStyleXib(bool isXib)
{
    auto cell = std::make_unique<QZFiveLevelCell>();
    cell->setIsXib(isXib);
    return cell;
}

QZFiveLevelCell::~QZFiveLevelCell()
{
    if (m_resetTimer)
        m_resetTimer->invalidate();
}

// The second argument is ignored. The colour does not expire by itself; it stays until the timer
// of changeBgLater clears it.
void QZFiveLevelCell::setCountBtnBgColor(const QString &colorKey, const QString &)
{
    m_countBg = colorKey;
}

void QZFiveLevelCell::setVolumeTxtBgColor(const QString &colorKey, const QString &)
{
    m_volumeBg = colorKey;
}

bool QZFiveLevelCell::hasPendingReset() const
{
    return m_resetTimer && m_resetTimer->isValid();
}

// Ends the number highlights after a delay with a single timer. A call while it is pending moves
// its end to kRearmSeconds from now instead of starting a second one.
void QZFiveLevelCell::changeBgLater()
{
    if (hasPendingReset()) {
        m_resetTimer->setFireDate(QZClock::shared()->currentMSecsSinceEpoch() + qint64(kRearmSeconds * 1000));
        return;
    }
    // The destructor invalidates the timer, so it never outlives the cell.
    m_resetTimer = QZScheduler::shared()->scheduleTimer(qint64(kHighlightSeconds * 1000), false, [this] {
        // Dropped first, so that hasPendingReset is false and the next call starts a new timer.
        // Without a default background the highlight colours are then kept.
        m_resetTimer.reset();
        if (m_defBgColor.isEmpty())
            return;
        m_countBg.clear();
        m_volumeBg.clear();
    });
}

QRectF QZFiveLevelCell::levLogoRect() const
{
    return QRectF(10, (kRowHeight - 15) / 2, 16, 15);
}

QRectF QZFiveLevelCell::priceBtnRect() const
{
    return QRectF(levLogoRect().right() + 5, 0, 55, kRowHeight);
}

// Placed from the right edge: at width 240 it spans 143 to 193, and volumeTxtRect follows from 193
// to 238.
QRectF QZFiveLevelCell::countBtnRect() const
{
    return QRectF(m_width - 47 - 50, 0, 50, kRowHeight);
}

QRectF QZFiveLevelCell::volumeTxtRect() const
{
    return QRectF(m_width - 2 - 45, 0, 45, kRowHeight);
}

QRectF QZFiveLevelCell::levTxtRect() const
{
    return QRectF(6, 0, 28, kRowHeight);
}

QRectF QZFiveLevelCell::priceTxtRect() const
{
    return QRectF(36, 0, 60, kRowHeight);
}

// The track takes what the fixed columns leave: 82 at width 240. Below a width of 158 it is 0
// rather than negative.
QRectF QZFiveLevelCell::bgViewRect() const
{
    return QRectF(100, 5, std::max(0.0, m_width - 100 - 58), kRowHeight - 10);
}

QRectF QZFiveLevelCell::countTxtRect() const
{
    return QRectF(m_width - 56, 0, 52, kRowHeight);
}

void QZFiveLevelCell::hover(const QPointF &pos)
{
    if (priceViewText() == QLatin1String("--"))
        return;
    const QString hoverKey = m_isBuyLev ? QStringLiteral("kTheme_levelHoverBg_buy")
                                        : QStringLiteral("kTheme_levelHoverBg_sell");
    const QRectF column = priceViewRect();
    // Over the price only that column is highlighted, elsewhere the whole row, as a click on the
    // price is reported differently.
    if (pos.x() >= column.left() && pos.x() < column.right()) {
        m_priceBg = hoverKey;
        m_cellBg = m_defBgColor;
    } else {
        m_priceBg.clear();
        m_cellBg = hoverKey;
    }
}

void QZFiveLevelCell::mouseExited()
{
    m_priceBg.clear();
    m_cellBg = m_defBgColor;
}

void QZFiveLevelCell::report(bool isClickprice)
{
    if (m_delegate)
        m_delegate->fiveLevClickAction(this, m_isBuyLev, isClickprice);
}

void QZFiveLevelCell::mouseDown(const QPointF &pos)
{
    if (m_isXib) {
        // Every button reports, also on an empty row; the book ignores rows
        // without data.
        const QRectF buttons[] = {levLogoRect(), priceBtnRect(), countBtnHidden ? QRectF() : countBtnRect(),
                                  volumeTxtRect()};
        // Index 1 is the price button, the one that reports a price click. A hidden count button
        // is an empty rectangle, which contains no point, so a click there falls through to the
        // whole cell.
        for (int i = 0; i < 4; ++i) {
            if (buttons[i].contains(pos)) {
                report(i == 1);
                return;
            }
        }
        // The cell itself: a code-built cell has no price field.
        report(false);
        return;
    }
    // Unlike the layout above, a row without data reports nothing here.
    if (priceTxt == QLatin1String("--"))
        return;
    const QRectF column = priceTxtRect();
    // The column is half open: x 36 is a price click, x 96 is not.
    report(pos.x() >= column.left() && pos.x() < column.right());
}

void QZFiveLevelCell::paint(QPainter &painter, const QRectF &rect) const
{
    // Saved because the translation and the pens set below would otherwise carry over to the next
    // row the owner paints.
    painter.save();
    painter.translate(rect.topLeft());
    const QRectF bounds(0, 0, rect.width(), rect.height());
    if (!m_cellBg.isEmpty())
        painter.fillRect(bounds, fiveLevelCellColor(m_cellBg));
    // Painted after the row's background, which would hide it otherwise, and before the texts.
    if (!m_priceBg.isEmpty())
        painter.fillRect(priceViewRect(), fiveLevelCellColor(m_priceBg));
    if (m_isXib) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(fiveLevelCellColor(levLogoBgKey));
        // Smoothing is needed for the logo's round corners alone and is switched off again for the
        // plain rectangles.
        painter.setRenderHint(QPainter::Antialiasing, true);
        painter.drawRoundedRect(levLogoRect(), 2, 2);
        painter.setRenderHint(QPainter::Antialiasing, false);
        painter.setPen(fiveLevelCellColor(levLogoTitleKey));
        painter.drawText(levLogoRect(), Qt::AlignCenter, levLogoTitle);
        painter.setPen(fiveLevelCellColor(priceBtnTitleKey));
        painter.drawText(priceBtnRect().adjusted(2, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter, priceBtnTitle);
        if (!countBtnHidden) {
            if (!m_countBg.isEmpty())
                painter.fillRect(countBtnRect().adjusted(0, 2, 0, -2), fiveLevelCellColor(m_countBg));
            painter.setPen(fiveLevelCellColor(countBtnTitleKey));
            painter.drawText(countBtnRect().adjusted(0, 0, -2, 0), Qt::AlignRight | Qt::AlignVCenter, countBtnTitle);
        }
        if (!m_volumeBg.isEmpty())
            painter.fillRect(volumeTxtRect().adjusted(0, 2, 0, -2), fiveLevelCellColor(m_volumeBg));
        painter.setPen(fiveLevelCellColor(volumeTxtTitleKey));
        painter.drawText(volumeTxtRect().adjusted(0, 0, -2, 0), Qt::AlignRight | Qt::AlignVCenter, volumeTxtTitle);
    } else {
        painter.setPen(fiveLevelCellColor(levTxtColorKey));
        painter.drawText(levTxtRect(), Qt::AlignLeft | Qt::AlignVCenter, levTxt);
        painter.setPen(fiveLevelCellColor(priceTxtColorKey));
        painter.drawText(priceTxtRect(), Qt::AlignLeft | Qt::AlignVCenter, priceTxt);
        const QRectF track = bgViewRect();
        // Clamped because postWidth is set from outside and could exceed the track, running into
        // the count text.
        painter.fillRect(QRectF(track.left(), track.top(), std::min(postWidth, track.width()), track.height()),
                         fiveLevelCellColor(postColorKey));
        painter.setPen(fiveLevelCellColor(countTxtColorKey));
        painter.drawText(countTxtRect(), Qt::AlignRight | Qt::AlignVCenter, countTxt);
    }
    painter.restore();
}
