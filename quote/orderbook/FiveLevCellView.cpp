/*
 * Keeps the texts and colour keys of one order book row and draws them on request. The panel fills
 * the texts through refreshData(), and hovering, up or down marks and a timed reset change the
 * background keys. While the mouse is over the row, m_isMoving holds back the marks and the reset,
 * so that they do not overwrite the hover colours. The column rectangles are worked out from
 * m_width and the layout, and both painting and hit testing use them.
 */
#include "quote/orderbook/FiveLevCellView.h"

#include "quote/orderbook/BuyOrSellFiveLevDelegate.h"

#include "charts/data/KLineCommon.h"
#include "common/CommonTools.h"
#include "common/QZSkinThemeManager.h"
#include "platform/QZClock.h"
#include "platform/QZScheduler.h"

#include <QPainter>

namespace {

QColor fiveLevCellColor(const QString &key)
{
    return key.isEmpty() ? QColor(Qt::transparent)
                         : QZSkinThemeManager::shareSkinManager()->colorForName(key);
}

const QString kFiveLevRiseHighlight = QStringLiteral("kTheme_rise_highlight");
const QString kFiveLevFallHighlight = QStringLiteral("kTheme_fall_highlight");

} // namespace

FiveLevCellView::~FiveLevCellView()
{
    if (m_resetTimer)
        m_resetTimer->invalidate();
}

// A null level leaves the row as it was. The style passed in is not stored: hover and painting
// read m_isSimpleStyle, so setIsSimpleStyle() has to be called with the same value.
void FiveLevCellView::refreshData(const FiveLevModel *level, qint64 marketType, qint64 stockType,
                                  bool isSimpleStyle)
{
    if (!level)
        return;
    // An empty price hides the labels; the old texts stay in place but are not painted.
    labelsHidden = level->price.isEmpty();
    if (labelsHidden)
        return;
    if (!isSimpleStyle) {
        tagText = level->priceLevel;
        if (stockType == 8)
            priceText = level->price;
        else
            priceText = KLineCommon::floatPriceToString(level->price.toFloat(), marketType,
                                                        CommonTools::isIndexType(stockType));
    }
    // A quantity that already carries the ten-thousands sign is shown as it stands, since it is no
    // longer a plain number to convert.
    const QString quantity =
        level->aggregateQuantity.contains(QStringLiteral("万"))
            ? level->aggregateQuantity
            : CommonTools::convertUnitNumberToString(CommonTools::convertNumber(level->aggregateQuantity));
    countText = quantity;
    // Market 1 outside the simple style matches neither branch and keeps its earlier text. The
    // empty brackets are also what showsPlaceholder() looks for in the simple style; elsewhere 12
    // orders give "(12)".
    if (marketType == 2 || (marketType == 1 && isSimpleStyle))
        volumeText = QStringLiteral("()");
    else if (marketType != 1)
        volumeText = QStringLiteral("(%1)").arg(level->numberOfOrders);
}

QString FiveLevCellView::upDownColor(qint64 upDown) const
{
    if (upDown == 0)
        return m_defBgColor;
    // Any value other than 0 and -1 counts as a fall.
    return upDown == -1 ? kFiveLevRiseHighlight : kFiveLevFallHighlight;
}

void FiveLevCellView::setQuantityUpDown(qint64 upDown)
{
    // A mark that arrives during hover is dropped, not kept for later.
    if (!m_isMoving)
        m_quantityBg = upDownColor(upDown);
}

void FiveLevCellView::setNumberUpDown(qint64 upDown)
{
    if (!m_isMoving)
        m_numberBg = upDownColor(upDown);
}

void FiveLevCellView::setQuantityBgColor(const QString &colorKey)
{
    if (!m_isMoving)
        m_quantityBg = colorKey;
}

void FiveLevCellView::setNumberBgColor(const QString &colorKey)
{
    if (!m_isMoving)
        m_numberBg = colorKey;
}

bool FiveLevCellView::hasPendingReset() const
{
    return m_resetTimer && m_resetTimer->isValid();
}

// A later call moves the pending timer instead of adding one: calls at 0 and 600 ms give a single
// reset at 1600 ms. setFireDate() takes a point in time, while scheduleTimer() takes a delay.
void FiveLevCellView::changeBgLater()
{
    const qint64 delay = qint64(kResetSeconds * 1000);
    if (hasPendingReset()) {
        m_resetTimer->setFireDate(QZClock::shared()->currentMSecsSinceEpoch() + delay);
        return;
    }
    // The destructor invalidates the timer, so it never outlives the cell.
    m_resetTimer = QZScheduler::shared()->scheduleTimer(delay, false, [this] {
        // Released first, so hasPendingReset() is already false when the panel is told.
        m_resetTimer.reset();
        // With no default colour set, the marks stay and no repaint is asked for.
        if (m_defBgColor.isEmpty())
            return;
        setQuantityUpDown(0);
        setNumberUpDown(0);
        if (m_lookChanged)
            m_lookChanged();
    });
}

// The values follow the order of Look's fields. Many neighbours are strings, so a swap would still
// compile, and a value that paint() reads but this leaves out would miss its repaint.
FiveLevCellView::Look FiveLevCellView::look() const
{
    return Look{tagText,      priceText,     countText,      volumeText, tagBgKey,   tagTxtKey,
                priceColorKey, countColorKey, volumeColorKey, rowBgKey,   m_quantityBg, m_numberBg,
                m_cellBg,     m_priceBg,     m_volumeBg,     labelsHidden, volumeRightAligned,
                m_isSimpleStyle, m_layout,   m_width};
}

QRectF FiveLevCellView::tagRect() const
{
    return QRectF(3, 2, 19, kRowHeight - 4);
}

QRectF FiveLevCellView::priceRect() const
{
    // At a width of 200 this is 176 * 0.38 = 66.88 wide and ends at 90.88.
    return QRectF(24, 0, std::max(0.0, (m_width - 24) * 0.38), kRowHeight);
}

QRectF FiveLevCellView::volumeRect() const
{
    // Without a price column the order count takes a wider share.
    const double share = m_layout == Layout::Simple ? 0.34 : 0.24;
    // At a width of 200 the 0.24 share is 48 and is cut to 44, so the column starts at 152. In the
    // Us layout it has no width, but its left edge still bounds the quantity.
    const double w = m_layout == Layout::Us ? 0 : std::min(44.0, m_width * share);
    return QRectF(m_width - 4 - w, 0, w, kRowHeight);
}

QRectF FiveLevCellView::countRect() const
{
    // The simple rows have no price: the quantity starts after the tag.
    const double left = (m_layout == Layout::Simple ? tagRect().right() : priceRect().right()) + 2;
    const double right = volumeRect().left() - 2;
    return QRectF(left, 0, std::max(0.0, right - left), kRowHeight);
}

QRectF FiveLevCellView::hotRect() const
{
    const QRectF label = m_isSimpleStyle ? volumeRect() : priceRect();
    return QRectF(label.left(), 0, label.width(), kRowHeight);
}

// A row with a placeholder answers neither hover colours nor clicks.
bool FiveLevCellView::showsPlaceholder() const
{
    return m_isSimpleStyle ? volumeText == QLatin1String("()") : priceText == QLatin1String("--");
}

void FiveLevCellView::hover(const QPointF &pos)
{
    // Set before the placeholder test, so marks are held back on such a row too.
    m_isMoving = true;
    if (showsPlaceholder())
        return;
    const QString hoverKey = m_isBuyLev ? QStringLiteral("kTheme_levelHoverBg_buy")
                                        : QStringLiteral("kTheme_levelHoverBg_sell");
    // The height is fixed at mid-row, so only x decides which column is hit.
    const bool inHot = hotRect().contains(QPointF(pos.x(), kRowHeight / 2));
    if (!m_isSimpleStyle) {
        // Either the price alone is lit or the rest of the row is; each branch undoes the other's
        // colours.
        if (inHot) {
            m_priceBg = hoverKey;
            m_cellBg = m_defBgColor;
            m_quantityBg = m_defBgColor;
            m_numberBg = m_defBgColor;
        } else {
            m_priceBg.clear();
            m_cellBg = hoverKey;
            m_quantityBg = hoverKey;
            m_numberBg = hoverKey;
        }
        return;
    }
    if (inHot && !volumeText.isEmpty()) {
        m_volumeBg = hoverKey;
        m_cellBg = m_defBgColor;
    } else {
        m_volumeBg.clear();
        m_cellBg = hoverKey;
    }
}

void FiveLevCellView::mouseExited()
{
    m_cellBg.clear();
    m_priceBg.clear();
    m_volumeBg.clear();
    // The boxes return to the default colour, not to the mark they had before the hover.
    m_quantityBg = m_defBgColor;
    m_numberBg = m_defBgColor;
    m_isMoving = false;
}

void FiveLevCellView::mouseDown(const QPointF &pos)
{
    if (showsPlaceholder())
        return;
    const bool inHot = hotRect().contains(QPointF(pos.x(), kRowHeight / 2));
    // In the simple style the last argument tells of a click on the order count, as that is the
    // hot column there.
    if (m_delegate)
        m_delegate->fiveLevClick(this, m_isBuyLev, inHot);
}

// The background fills the given rectangle but the columns follow m_width, so setWidth() must
// match it. Later fills cover earlier ones: row, hover, boxes, then text.
void FiveLevCellView::paint(QPainter &painter, const QRectF &rect) const
{
    painter.save();
    painter.translate(rect.topLeft());
    const QRectF bounds(0, 0, rect.width(), rect.height());
    painter.fillRect(bounds, fiveLevCellColor(rowBgKey));
    if (!m_cellBg.isEmpty())
        painter.fillRect(bounds, fiveLevCellColor(m_cellBg));
    if (!labelsHidden) {
        const QRectF tag = tagRect();
        if (!m_isSimpleStyle || !tagText.isEmpty()) {
            painter.fillRect(tag, fiveLevCellColor(tagBgKey));
            painter.setPen(fiveLevCellColor(tagTxtKey));
            painter.drawText(tag, Qt::AlignCenter, tagText);
        }
        // The simple layout has no price column: its panel shows the best prices apart.
        if (m_layout != Layout::Simple) {
            if (!m_priceBg.isEmpty())
                painter.fillRect(priceRect(), fiveLevCellColor(m_priceBg));
            painter.setPen(fiveLevCellColor(priceColorKey));
            painter.drawText(priceRect().adjusted(2, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter, priceText);
        }
        const QRectF count = countRect();
        if (!m_quantityBg.isEmpty()) {
            // The box hugs the right-aligned quantity.
            const QRectF box(std::max(count.left(), count.right() - 52), 2, std::min(count.width(), 52.0), kRowHeight - 4);
            painter.fillRect(box, fiveLevCellColor(m_quantityBg));
        }
        painter.setPen(fiveLevCellColor(countColorKey));
        painter.drawText(count.adjusted(0, 0, -2, 0), Qt::AlignRight | Qt::AlignVCenter, countText);
        const QRectF volume = volumeRect();
        if (volume.width() > 0) {
            if (!m_numberBg.isEmpty())
                painter.fillRect(volume.adjusted(0, 2, 0, -2), fiveLevCellColor(m_numberBg));
            if (!m_volumeBg.isEmpty())
                painter.fillRect(volume, fiveLevCellColor(m_volumeBg));
            painter.setPen(fiveLevCellColor(volumeColorKey));
            painter.drawText(volume.adjusted(1, 0, -1, 0),
                             (volumeRightAligned ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter,
                             volumeText);
        }
    }
    painter.restore();
}
