/*
 * Builds a strip of buttons and separators once, then only moves, recolours and re-images them.
 * Both public ways of making a strip end in one private constructor, and each resize recomputes
 * the frames for the chosen layout. Clicks and selectTab meet in buttonDidClick, which asks the
 * delegate, moves the indexes, tells the delegate and then swaps the looks of the two tabs. Button
 * state 1 marks the selected tab, and the hover callbacks rely on it.
 */
#include "uikit/views/QZTabView.h"

#include "common/QZSkinThemeManager.h"
#include "common/QZThemeKeys.h"
#include "uikit/views/QZButton.h"
#include "uikit/views/QZTabStripGeometry.h"
#include "uikit/views/QZTabViewDelegate.h"
#include "uikit/views/QZTitleMeasure.h"
#include "uikit/views/QZViewTag.h"

#include <QPixmap>
#include <QPointer>

namespace {

// A missing or unreadable file gives a null pixmap, which the button ignores:
// the tab then shows no image.
QPixmap tabImageFromFile(const QStringList &paths, qint64 index)
{
    if (index < 0 || index >= paths.size())
        return QPixmap();
    return QPixmap(paths.at(int(index)));
}

bool hasEntry(const QStringList &list, qint64 index)
{
    return index >= 0 && index < list.size();
}

// The line colour of a tab hidden by hiddenTabViewWithIndexArr.
const QColor kHiddenTabLineColor(19, 26, 37);

} // namespace

QZTabView::QZTabView(const QStringList &titles, const std::optional<QFont> &font, const QColor &fontColor,
                     const QColor &selectColor, const QColor &backgroundColor, const QColor &selectBgColor,
                     const QStringList &images, const QStringList &selectedImages, bool vertical,
                     QZTabViewDelegate *delegate, double midGapMargin, QWidget *parent)
    : QZTabView(Layout::Equal, titles, font, fontColor, selectColor, backgroundColor, selectBgColor, images,
                selectedImages, vertical, delegate, midGapMargin, parent)
{
}

QZTabView *QZTabView::initWidthSelfFitTabWithTitle(const QStringList &titles, const std::optional<QFont> &font,
                                                   const QColor &fontColor, const QColor &selectColor,
                                                   const QColor &backgroundColor, const QColor &selectBgColor,
                                                   const QStringList &images, const QStringList &selectedImages,
                                                   bool vertical, QZTabViewDelegate *delegate,
                                                   double superViewHeight, QWidget *parent)
{
    return new QZTabView(Layout::Fitted, titles, font, fontColor, selectColor, backgroundColor, selectBgColor,
                         images, selectedImages, vertical, delegate, superViewHeight, parent);
}

// Shared by both layouts: gapOrHeight is the gap between equal tabs or the height of fitted ones.
// Tabs are made first, separators second, and the first placement comes last because it needs all
// the lists filled.
QZTabView::QZTabView(Layout layout, const QStringList &titles, const std::optional<QFont> &font,
                     const QColor &fontColor, const QColor &selectColor, const QColor &backgroundColor,
                     const QColor &selectBgColor, const QStringList &images, const QStringList &selectedImages,
                     bool vertical, QZTabViewDelegate *delegate, double gapOrHeight, QWidget *parent)
    : QZBaseView(parent)
    , m_layout(layout)
    , m_isVertical(vertical)
    , m_font(font.value_or(qz::QZTitleMeasure::systemFont(14)))
    , m_defaultColor(fontColor.isValid() ? fontColor : QColor(Qt::white))
    , m_selectColor(selectColor.isValid() ? selectColor : QColor(Qt::yellow))
    , m_bgColor(backgroundColor.isValid() ? backgroundColor : QColor(41, 41, 49))
    , m_images(images)
    , m_selImgs(selectedImages)
    , m_titleCount(titles.size())
    , m_delegate(delegate)
{
    // Set in the body because m_selectBgColor is declared before m_bgColor: in the initialiser
    // list it would be initialised first and read a background that does not exist yet.
    m_selectBgColor = selectBgColor.isValid() ? selectBgColor : m_bgColor;
    if (layout == Layout::Equal)
        m_midGapMargin = gapOrHeight;
    else
        m_superViewHeight = gapOrHeight;
    // The strip starts with no size; the real frames come with the resize event once the owner
    // sizes it.
    setGeometry(0, 0, 0, 0);
    // A fitted row need not fill the strip, so the strip itself carries the background; in the
    // equal layout each tab is given it instead.
    if (layout == Layout::Fitted)
        setBackgroundColor(m_bgColor);

    for (qint64 i = 0; i < m_titleCount; ++i) {
        QPixmap image = tabImageFromFile(images, i);
        // Tab 0 starts selected, matching m_currentIndex = 0, so it takes the selected image from
        // the start. The delegate is not told of this first selection.
        if (i == 0 && !selectedImages.isEmpty())
            image = tabImageFromFile(selectedImages, 0);
        auto *tab = new QZButton(QString(), image, false, this);
        tab->setObjectName(QStringLiteral("tab%1").arg(i));
        tab->setIsVertical(vertical);
        tab->addTarget(this, [this](QZButton *button) { buttonDidClick(button); });
        tab->setTitleFont(m_font);
        tab->setDefaultBgColor(m_bgColor);
        tab->setDelegate(this);
        // The tag is the link between a button and its index: tabAt searches for it and
        // buttonDidClick subtracts the base again. Tab 2 carries kTabTagBase + 2.
        tab->setTag(kTabTagBase + i);
        tab->setState(0);
        if (layout == Layout::Equal)
            tab->setBackgroundColor(m_bgColor);
        if (i == 0)
            applySelectedLook(tab);
        else
            tab->setTitleColor(m_defaultColor);
        tab->setTitle(titles.at(int(i)));

        if (layout == Layout::Fitted) {
            const double titleWidth = qz::QZTitleMeasure::titleSize(m_font, titles.at(int(i))).width();
            // Measured in device-independent pixels, so a high-density image does not widen the
            // tab by its raw pixel count; -1 stands for no image.
            const double imageWidth = tab->imgView() ? tab->image().deviceIndependentSize().width() : -1;
            m_fittedWidths.append(qz::QZTabStripGeometry::fittedTabWidth(titleWidth, imageWidth));
        }
    }

    // Separators lie above the tabs.
    const QColor lineColor = QZSkinThemeManager::shareSkinManager()->colorForName(qz::kTheme_f_main);
    // For three tabs this makes nine lines when every tab is outlined, and otherwise four: three
    // right lines and one left line for tab 0.
    const bool outlineAll = qz::QZTabStripGeometry::outlinesEveryTab(layout == Layout::Equal, m_midGapMargin);
    for (qint64 i = 0; i < m_titleCount; ++i) {
        m_lineViewArrM.append(addSeparator(lineColor));
        if (outlineAll) {
            m_leftLines.append(addSeparator(lineColor));
            m_topLines.append(addSeparator(lineColor));
        } else if (i == 0) {
            m_leftLines.append(addSeparator(lineColor));
        }
    }
    // One null slot per tab must exist before placeChildren runs, since it reads this list by
    // index.
    m_visibilityLines.fill(nullptr, m_titleCount);
    placeChildren();
}

// The strip is the line's parent and so deletes it. Mouse events pass through, so a click on the
// line still reaches the tab below, and show() is needed because a child added to a visible parent
// stays hidden otherwise.
QZBaseView *QZTabView::addSeparator(const QColor &color)
{
    auto *line = new QZBaseView(this);
    line->setObjectName(QStringLiteral("tabLine"));
    line->setAttribute(Qt::WA_TransparentForMouseEvents);
    line->setBackgroundColor(color);
    line->show();
    return line;
}

// The range check turns -1, the index when nothing is selected, into null, so callers can pass
// m_currentIndex or m_preIndex unchecked.
QZButton *QZTabView::tabAt(qint64 index) const
{
    if (index < 0 || index >= m_titleCount)
        return nullptr;
    return qobject_cast<QZButton *>(qz::viewWithTag(const_cast<QZTabView *>(this), kTabTagBase + index));
}

// The vertical flag wins over the layout, so a fitted strip made vertical gets 64-pt rows too.
// Fitted frames do not depend on the strip's size.
QList<QRectF> QZTabView::tabFrames() const
{
    const QSizeF strip(size());
    if (m_isVertical)
        return qz::QZTabStripGeometry::verticalTabs(int(m_titleCount), strip);
    if (m_layout == Layout::Fitted)
        return qz::QZTabStripGeometry::fittedTabs(m_fittedWidths, m_superViewHeight);
    return qz::QZTabStripGeometry::equalTabs(int(m_titleCount), strip, m_midGapMargin);
}

// The line lists differ in length: m_leftLines may hold a line for tab 0 alone and m_topLines may
// be empty, hence the size checks. Hidden tabs are placed too, so they are in position when shown
// again.
void QZTabView::placeChildren()
{
    const QList<QRectF> frames = tabFrames();
    for (qint64 i = 0; i < m_titleCount && i < frames.size(); ++i) {
        const QRectF &frame = frames.at(int(i));
        if (QZButton *tab = tabAt(i))
            setSubviewFrame(tab, frame);
        const QRectF right = qz::QZTabStripGeometry::rightSeparator(frame);
        setSubviewFrame(m_lineViewArrM.at(int(i)), right);
        if (QZBaseView *extra = m_visibilityLines.at(int(i)))
            setSubviewFrame(extra, right);
        if (i < m_leftLines.size())
            setSubviewFrame(m_leftLines.at(int(i)), qz::QZTabStripGeometry::leftSeparator(frame));
        if (i < m_topLines.size())
            setSubviewFrame(m_topLines.at(int(i)), qz::QZTabStripGeometry::topSeparator(frame));
    }
}

void QZTabView::resizeEvent(QResizeEvent *event)
{
    QZBaseView::resizeEvent(event);
    placeChildren();
}

void QZTabView::applySelectedLook(QZButton *tab)
{
    tab->setTitleColor(m_selectColor);
    tab->setBackgroundColor(m_selectBgColor);
    tab->setState(1);
}

void QZTabView::applyNormalLook(QZButton *tab)
{
    tab->setTitleColor(m_defaultColor);
    tab->setBackgroundColor(m_bgColor);
    tab->setState(0);
}

void QZTabView::selectTab(qint64 index)
{
    selectTab(index, true);
}

void QZTabView::selectTab(qint64 index, bool trigger)
{
    if (QZButton *tab = tabAt(index))
        buttonDidClick(tab, trigger);
}

void QZTabView::buttonDidClick(QZButton *button)
{
    buttonDidClick(button, true);
}

// Choosing the current tab again, or passing a button whose tag gives no tab of this strip, ends
// before the delegate is asked.
void QZTabView::buttonDidClick(QZButton *button, bool trigger)
{
    if (!button)
        return;
    const qint64 index = button->tag() - kTabTagBase;
    if (index == m_currentIndex || !tabAt(index))
        return;
    // The delegate may tear the strip down from either callback.
    QPointer<QZTabView> alive(this);
    // The strip and the button are watched separately, as a callback could delete either one.
    QPointer<QZButton> chosen(button);
    if (m_delegate && !m_delegate->tabViewShouldSelectIndex(this, index))
        return;
    // Must come before the members are written: the delegate's answer may have been true although
    // the strip is gone.
    if (!alive)
        return;
    // Going from tab 0 to tab 2 leaves m_preIndex 0 and m_currentIndex 2. After deselectAll the
    // old index is -1, so there is no previous tab to restore.
    m_preIndex = m_currentIndex;
    m_currentIndex = index;
    // Told before any look changes: the delegate sees the new index while
    // the tabs still show the old selection.
    if (trigger && m_delegate)
        m_delegate->tabViewDidSelectIndex(this, index);
    if (!alive || !chosen)
        return;

    applySelectedLook(chosen);
    QZButton *previous = tabAt(m_preIndex);
    if (previous)
        applyNormalLook(previous);
    // Images change only where the matching list has an entry; a tab beyond the end of its list
    // keeps the image it has.
    if (previous && hasEntry(m_images, m_preIndex))
        previous->setImage(tabImageFromFile(m_images, m_preIndex));
    if (hasEntry(m_selImgs, m_currentIndex))
        chosen->setImage(tabImageFromFile(m_selImgs, m_currentIndex));
}

// Clearing m_currentIndex also lets the same tab be selected again, which buttonDidClick would
// otherwise ignore. m_preIndex is left as it was.
void QZTabView::deselectAll()
{
    QZButton *tab = tabAt(m_currentIndex);
    if (!tab)
        return;
    const qint64 index = m_currentIndex;
    m_currentIndex = -1;
    applyNormalLook(tab);
    if (hasEntry(m_images, index))
        tab->setImage(tabImageFromFile(m_images, index));
}

void QZTabView::updateTitle(const QString &title, qint64 atIndex)
{
    if (QZButton *tab = tabAt(atIndex))
        tab->setTitle(title);
}

// Neither the selection nor the other tabs' frames change, and indexes without a tab are skipped.
// Left and top lines stay as they are.
void QZTabView::hiddenTabViewWithIndexArr(const QList<qint64> &indexes, bool isHidden)
{
    // The flag reads the other way from its name: true shows the tabs.
    const bool show = isHidden;
    const QColor lineColor =
        show ? QZSkinThemeManager::shareSkinManager()->colorForName(qz::kTheme_f_main) : kHiddenTabLineColor;
    const QList<QRectF> frames = tabFrames();
    for (qint64 index : indexes) {
        QZButton *tab = tabAt(index);
        if (!tab)
            continue;
        tab->setVisible(show);
        // A reference into the list, so the line made below is stored in the tab's slot and reused
        // by later calls.
        QZBaseView *&extra = m_visibilityLines[int(index)];
        if (!extra) {
            extra = addSeparator(lineColor);
            if (index < frames.size())
                setSubviewFrame(extra, qz::QZTabStripGeometry::rightSeparator(frames.at(int(index))));
        }
        extra->setBackgroundColor(lineColor);
        // Raised on each call so that it lies above its siblings, including the tab's first
        // right-edge line, which has the same frame.
        extra->raise();
        extra->setVisible(show);
        m_lineViewArrM.at(int(index))->setVisible(show);
    }
}

void QZTabView::setHoverBgColor(const QColor &color)
{
    for (qint64 i = 0; i < m_titleCount; ++i)
        if (QZButton *tab = tabAt(i))
            tab->setHoverBgColor(color);
}

// An invalid colour is passed to the buttons but leaves m_selectColor alone. The selected tab is
// not repainted here; it takes the new colour when the pointer next leaves it.
void QZTabView::setHoverFontColor(const QColor &color)
{
    for (qint64 i = 0; i < m_titleCount; ++i)
        if (QZButton *tab = tabAt(i))
            tab->setHoverTitleColor(color);
    if (color.isValid())
        m_selectColor = color;
}

void QZTabView::qzButtonMouseEntered(QZButton *button, QEvent *event)
{
    (void)event;
    if (button && button->state() == 1)
        button->setBackgroundColor(m_selectBgColor);
}

void QZTabView::qzButtonMouseExited(QZButton *button, QEvent *event)
{
    (void)event;
    // Title and background are both restored for the selected tab; tabs in state 0 are left alone.
    if (button && button->state() == 1) {
        button->setBackgroundColor(m_selectBgColor);
        button->setTitleColor(m_selectColor);
    }
}
