/*
 * Lays out a row of buttons as wide as their titles and keeps one of them selected, telling a
 * delegate when the selection moves. The frames are computed once in the constructor and only
 * applied again by place, while colours are looked up from the skin keys at each painting. Clicks
 * and selectTab both end in buttonDidClick, which gets the index from the button's tag and is the
 * one place that changes the current and previous index.
 */
#include "market/hot/QZHotMarketTabView.h"

#include "common/QZSkinThemeManager.h"
#include "uikit/views/QZButton.h"

#include <QEvent>
#include <QFontMetricsF>

#include <cmath>

// The colour keys are kept as bare pointers, not copied, so the strings must outlive the strip;
// string literals do.
QZHotMarketTabView::QZHotMarketTabView(const QStringList &titles, const std::optional<QFont> &font,
                                       const char *fontColorKey, const char *selectColorKey,
                                       const char *backgroundKey, const char *selectBgKey,
                                       QZHotMarketTabViewDelegate *delegate, double superViewHeight,
                                       double selfHeight, QWidget *parent)
    : QZBaseView(parent), m_selfHeight(selfHeight), m_fontColorKey(fontColorKey), m_selectColorKey(selectColorKey),
      m_backgroundKey(backgroundKey), m_selectBgKey(selectBgKey), m_delegate(delegate)
{
    if (font) {
        m_font = *font;
    } else {
        m_font = QFont();
        m_font.setPointSizeF(14);
    }
    QList<double> widths;
    for (const QString &title : titles)
        widths.append(titleWidth(title, m_font));
    const QList<QRectF> frames = tabFrames(widths, superViewHeight, selfHeight);
    for (qint64 i = 0; i < titles.size(); ++i) {
        auto *button = new QZButton(titles.at(i), QPixmap(), false, this);
        button->setObjectName(QStringLiteral("hotMarketTab%1").arg(i));
        button->addTarget(this, [this](QZButton *b) { buttonDidClick(b, true); });
        button->setTitleFont(m_font);
        button->setDelegate(this);
        button->setTag(kTagBase + i);
        button->setState(0);
        m_buttons.append(button);
    }
    // Must be set before place, which reads one frame for each button by the same index.
    m_frames = frames;
    place();
    applyColors();
}

QZHotMarketTabView::~QZHotMarketTabView() = default;

// For titles 24 and 36 wide, a top of 24 and tabs of 16, y is 4. The first tab starts at 4 and is
// 24 + 16 = 40 wide; the next starts at 4 + 40 + 10 = 54 and is 52 wide.
QList<QRectF> QZHotMarketTabView::tabFrames(const QList<double> &titleWidths, double superViewHeight,
                                            double selfHeight)
{
    // std::round takes halves away from zero.
    const double y = std::round((superViewHeight - selfHeight) * 0.5);
    QList<QRectF> frames;
    double x = kFirstX;
    for (double width : titleWidths) {
        const QRectF frame(std::round(x), y, std::round(width + kTitlePadding), selfHeight);
        frames.append(frame);
        // Continues from the rounded frame, not the raw width, so rounding errors do not add up
        // and the gap between tabs stays exactly kGap.
        x = frame.x() + frame.width() + kGap;
    }
    return frames;
}

double QZHotMarketTabView::titleWidth(const QString &title, const QFont &font)
{
    const QFontMetricsF metrics(font);
    // A title too long for the box wraps at word breaks and is measured by its widest line. The
    // height of 1e7 leaves room for the wrapped lines.
    return metrics.boundingRect(QRectF(0, 0, kMeasureWidth, 1e7), Qt::TextWordWrap, title).width();
}

// Searches by tag and gives null for an index without a tab; selectTab and updateTitle rely on
// that to ignore such an index.
QZButton *QZHotMarketTabView::buttonAt(qint64 index) const
{
    for (QZButton *button : m_buttons)
        if (button->tag() == kTagBase + index)
            return button;
    return nullptr;
}

double QZHotMarketTabView::cornerRadiusAt(qint64 index) const
{
    const QZButton *button = buttonAt(index);
    return button && button->state() == 1 ? 2.0 : 0.0;
}

QColor QZHotMarketTabView::colorOf(const char *key, const QColor &fallback) const
{
    // The fallback serves a null key only; for any other key the skin manager's answer is taken as
    // it is.
    return key ? QZSkinThemeManager::shareSkinManager()->colorForName(key) : fallback;
}

QColor QZHotMarketTabView::background() const
{
    return colorOf(m_backgroundKey, QColor::fromRgbF(0.1607843137254902, 0.1607843137254902, 0.19215686274509805, 1.0));
}

QColor QZHotMarketTabView::defaultColor() const
{
    return colorOf(m_fontColorKey, Qt::white);
}

QColor QZHotMarketTabView::selectColor() const
{
    return colorOf(m_selectColorKey, Qt::yellow);
}

QColor QZHotMarketTabView::selectBgColor() const
{
    // Without a key for it, the selected tab takes the strip's own background and stands out by
    // its title colour.
    return m_selectBgKey ? colorOf(m_selectBgKey, {}) : background();
}

void QZHotMarketTabView::paintTab(QZButton *button, bool selected)
{
    button->setTitleColor(selected ? selectColor() : defaultColor());
    button->setDefaultBgColor(background());
    button->setBackgroundColor(selected ? selectBgColor() : background());
    // State 1 marks the selected tab, and cornerRadiusAt reads it back from the button.
    button->setState(selected ? 1 : 0);
}

void QZHotMarketTabView::applyColors()
{
    setBackgroundColor(background());
    for (qint64 i = 0; i < m_buttons.size(); ++i)
        paintTab(m_buttons.at(i), i == m_currentIndex);
}

void QZHotMarketTabView::buttonDidClick(QZButton *button, bool trigger)
{
    if (!button)
        return;
    const qint64 index = button->tag() - kTagBase;
    if (index == m_currentIndex) {
        // The press flipped the button's state; the selected tab stays selected.
        button->setState(1);
        return;
    }
    // Both indexes change before the delegate is called, so a delegate that asks currentIndex gets
    // the new tab. Going from tab 0 to tab 2 it sees preIndex 0 and currentIndex 2.
    m_preIndex = m_currentIndex;
    m_currentIndex = index;
    // Told before the repaint: the old selection still shows during the call.
    if (trigger && m_delegate)
        m_delegate->widthSelfFitTabViewDidSelectIndex(this, index);
    paintTab(button, true);
    if (QZButton *previous = buttonAt(m_preIndex))
        paintTab(previous, false);
}

// With trigger false the selection moves and is repainted, but the delegate is not told.
void QZHotMarketTabView::selectTab(qint64 index, bool trigger)
{
    if (QZButton *button = buttonAt(index))
        buttonDidClick(button, trigger);
}

void QZHotMarketTabView::updateTitle(const QString &title, qint64 index)
{
    QZButton *button = buttonAt(index);
    if (!button)
        return;
    // The title only: the tab keeps its frame and no tab moves.
    button->setTitle(title);
    place();
}

void QZHotMarketTabView::place()
{
    // The frames measure from the bottom, so they follow the height.
    for (qint64 i = 0; i < m_buttons.size(); ++i)
        setSubviewFrame(m_buttons.at(i), m_frames.at(i));
}

void QZHotMarketTabView::resizeEvent(QResizeEvent *event)
{
    QZBaseView::resizeEvent(event);
    place();
}

void QZHotMarketTabView::changeEvent(QEvent *event)
{
    QZBaseView::changeEvent(event);
    // Repaints every tab from the keys and the current index, so the selection survives a change
    // of colours.
    if (event->type() == QEvent::StyleChange || event->type() == QEvent::PaletteChange)
        applyColors();
}
