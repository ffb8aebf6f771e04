/*
 * Base widget that keeps a security, holds what is known of its counterpart in m_display and
 * paints that on two lines. keep has to run first: it refreshes the market and stock types that
 * beginQuery and applyCaptions go by, and sendQuery reads the kept security without checking that
 * there is one. linkRect serves painting, clicks and the cursor alike, so the three agree on where
 * the link is. Subclasses supply the click action and the notice that there is no counterpart.
 */
#include "quote/detail/QZCounterpartBoxView.h"

#include "common/CommonTools.h"
#include "common/QZMainWindowHook.h"
#include "common/QZSkinThemeManager.h"
#include "common/QZThemeKeys.h"

#include <QFontMetricsF>
#include <QMouseEvent>
#include <QPainter>

namespace qz {

namespace {

// Two lines of 17 at y 2 and 20 end at 37, which leaves the last of the 39 pixel rows free for the
// separator.
constexpr double kCounterpartBoxLeft = 10;
constexpr double kCounterpartBoxLine1 = 2;
constexpr double kCounterpartBoxLine2 = 20;
constexpr double kCounterpartBoxLineHeight = 17;

QFont counterpartBoxFont()
{
    QFont font;
    font.setPixelSize(12);
    return font;
}

} // namespace

QZCounterpartBoxView::QZCounterpartBoxView(QZCounterpartBoxServices services, QWidget *parent)
    : QWidget(parent), m_services(services.resolved())
{
    // Without tracking, move events come only while a button is held, and the cursor would not
    // change over the link.
    setMouseTracking(true);
    resize(360, int(kHeight));
}

void QZCounterpartBoxView::setLineHidden(bool hidden)
{
    m_display.lineHidden = hidden;
    update();
}

void QZCounterpartBoxView::keep(const QZStockItem &stock)
{
    // Worked out before m_stockItem is replaced. The first security counts as no change, and only
    // the code is compared, so a new data type under the same code clears nothing.
    const bool changed = m_stockItem && m_stockItem->securityCode() != stock.securityCode();
    m_stockItem = stock;
    CommonTools::judgeMarket(&m_marketType, &m_stockType, stock.dataType());
    // Not the premium of the security before under the new one's name while
    // the new answer is on the way, or if none comes.
    if (changed)
        forgetCounterpart();
}

// The three captions stay, as they go by the market and not by the answer. The empty link also
// turns off the click and the hand cursor, and a null key paints in the main text colour.
void QZCounterpartBoxView::forgetCounterpart()
{
    m_display.link.clear();
    m_display.quoteLine.clear();
    m_display.quoteKey = nullptr;
    m_display.conversion.clear();
    m_display.conversionKey = nullptr;
    m_display.compare.clear();
    m_display.compareKey = nullptr;
    update();
}

bool QZCounterpartBoxView::beginQuery(QZCounterpartBoxText::Box box, bool isAutoRefresh)
{
    // m_stockType starts at -1, so a refresh before the first keep stops here too.
    if (m_stockType != 0) {
        if (isAutoRefresh)
            return false;
        tellNoCounterpart();
    }
    applyCaptions(box);
    return true;
}

void QZCounterpartBoxView::applyCaptions(QZCounterpartBoxText::Box box)
{
    if (const auto captions = QZCounterpartBoxText::captions(box, m_marketType)) {
        m_display.desc = captions->desc;
        m_display.conversionCaption = captions->conversion;
        m_display.compareCaption = captions->compare;
        update();
    }
}

void QZCounterpartBoxView::openCounterpart(const QString &code, const QString &name, const QString &dataType)
{
    if (code.isEmpty())
        return;
    const QZStockItem item = QZStockItem::itemWithCode(code, name, dataType);
    // item is a local, so the pointer handed over is good only for the length of this call.
    QZMainWindowHook::swithToModuleWithStock(QZMainWindowHook::kStockTab, &item);
}

QRectF QZCounterpartBoxView::linkRect() const
{
    const QFontMetricsF metrics(counterpartBoxFont());
    // With a caption 24 wide the link starts at 10 + 24 + 8 = 42. The rectangle is 2 wide even for
    // an empty link, so the mouse handlers test for that themselves.
    const double left = kCounterpartBoxLeft + metrics.horizontalAdvance(m_display.desc) + 8;
    return QRectF(left, kCounterpartBoxLine1, metrics.horizontalAdvance(m_display.link) + 2,
                  kCounterpartBoxLineHeight);
}

void QZCounterpartBoxView::paintEvent(QPaintEvent *)
{
    QZSkinThemeManager *skin = QZSkinThemeManager::shareSkinManager();
    QPainter painter(this);
    painter.fillRect(rect(), skin->colorForName(kTheme_kmain_bg));
    painter.setFont(counterpartBoxFont());
    const QFontMetricsF metrics(counterpartBoxFont());
    const QColor caption = skin->colorForName(kTheme_t_explain);
    const auto colour = [skin](const char *key) { return skin->colorForName(key ? key : kTheme_t_main); };
    // Returns the x where the text ends, so that a value can follow its caption: a caption 60 wide
    // at 10 ends at 70, and with the gap of 6 the value starts at 76.
    const auto text = [&](double x, double y, const QString &s, const QColor &c) {
        painter.setPen(c);
        painter.drawText(QRectF(x, y, width() - x, kCounterpartBoxLineHeight), Qt::AlignVCenter | Qt::AlignLeft, s);
        return x + metrics.horizontalAdvance(s);
    };
    text(kCounterpartBoxLeft, kCounterpartBoxLine1, m_display.desc, caption);
    text(linkRect().left(), kCounterpartBoxLine1, m_display.link, skin->colorForName(kTheme_t_link));
    painter.setPen(colour(m_display.quoteKey));
    // Aligned to the right and ending 34 before the edge, so its place does not depend on the
    // width of the link.
    painter.drawText(QRectF(0, kCounterpartBoxLine1, width() - 34, kCounterpartBoxLineHeight),
                     Qt::AlignVCenter | Qt::AlignRight, m_display.quoteLine);
    double x = text(kCounterpartBoxLeft, kCounterpartBoxLine2, m_display.conversionCaption, caption) + 6;
    text(x, kCounterpartBoxLine2, m_display.conversion, colour(m_display.conversionKey));
    x = text(width() / 2.0, kCounterpartBoxLine2, m_display.compareCaption, caption) + 6;
    text(x, kCounterpartBoxLine2, m_display.compare, colour(m_display.compareKey));
    if (!m_display.lineHidden)
        painter.fillRect(QRectF(0, height() - 1, width(), 1), skin->colorForName(kTheme_f_main));
}

void QZCounterpartBoxView::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton && !m_display.link.isEmpty() && linkRect().contains(event->position()))
        clickStockName();
    // The base class ignores the press, so it travels on to the parent widget even after a click
    // on the link.
    QWidget::mousePressEvent(event);
}

void QZCounterpartBoxView::mouseMoveEvent(QMouseEvent *event)
{
    // Worked out afresh at each move, since the link's place and width change with the texts.
    setCursor(!m_display.link.isEmpty() && linkRect().contains(event->position()) ? Qt::PointingHandCursor
                                                                                   : Qt::ArrowCursor);
    QWidget::mouseMoveEvent(event);
}

} // namespace qz
