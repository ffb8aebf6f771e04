/*
 * Builds a row of buttons from titles, keeps one current and restyles the old and new one when the
 * choice moves. Clicks and selectSeg go through buttonDidClick to selectSegment, which asks the
 * delegate, moves the indices, tells the delegate and then changes colours, states and images.
 * Equal frames are worked out from the row's size at each placement, while adaptive frames are
 * measured from the titles, stored and reused until updateTitle measures again. Buttons are found
 * by tag through buttonWithIndex, so m_count and the tags must stay in step.
 */
#include "uikit/views/QZSegmentView.h"

#include "common/QZColorHexString.h"
#include "common/QZSkinThemeManager.h"
#include "session/config/QZClientConfig.h"
#include "uikit/views/QZButton.h"
#include "uikit/views/QZSegmentGeometry.h"
#include "uikit/views/QZSegmentViewDelegate.h"
#include "uikit/views/QZTitleMeasure.h"
#include "uikit/views/QZViewTag.h"

#include <QPointer>

namespace {

QPixmap segmentImageNamed(const QStringList &names, qint64 index)
{
    // An image list may be empty or shorter than the titles; an index past its end gives a null
    // pixmap.
    if (index < 0 || index >= names.size())
        return QPixmap();
    return QZSkinThemeManager::shareSkinManager()->imageForName(names.at(int(index)));
}

bool segmentHasEntry(const QStringList &list, qint64 index)
{
    return index >= 0 && index < list.size();
}

QColor fixedColor(const QString &hex)
{
    return QZColorHexString::colorWithHexString(hex);
}

} // namespace

QZSegmentView::QZSegmentView(const QStringList &titles, const std::optional<QFont> &font, const QColor &fontColor,
                             const QColor &selectColor, const QColor &backgroundColor,
                             const QColor &selectBackgroundColor, const QStringList &images,
                             const QStringList &selectedImages, double borderWidth, const QColor &borderColor,
                             QZSegmentViewDelegate *delegate, QWidget *parent)
    : QZSegmentView(titles, font, fontColor, selectColor, backgroundColor, selectBackgroundColor, images,
                    selectedImages, borderWidth, borderColor, delegate, false, QSizeF(), 0, parent)
{
}

// Both constructors end here. Font, colours and image lists must be settled before build, which
// reads them while making the buttons.
QZSegmentView::QZSegmentView(const QStringList &titles, const std::optional<QFont> &font, const QColor &fontColor,
                             const QColor &selectColor, const QColor &backgroundColor,
                             const QColor &selectBackgroundColor, const QStringList &images,
                             const QStringList &selectedImages, double borderWidth, const QColor &borderColor,
                             QZSegmentViewDelegate *delegate, bool isAdaptiveSize, const QSizeF &superViewSize,
                             double marginWidth, QWidget *parent)
    : QZBaseView(parent)
    , m_font(font.value_or(qz::QZTitleMeasure::systemFont(14)))
    , m_images(images)
    , m_selImgs(selectedImages)
    , m_borderWidth(borderWidth == 0 ? 0.5 : borderWidth)
    , m_isAdaptiveSize(isAdaptiveSize)
    , m_superViewSize(superViewSize)
    , m_marginWidth(marginWidth)
    , m_delegate(delegate)
{
    const QZColorConfiger &colors = QZClientConfig::shareClientConfig()->colorConfiger();
    // The row starts without a size, so equal segments get their widths from a later resizeEvent.
    setGeometry(0, 0, 0, 0);
    setBackgroundColor(backgroundColor.isValid() ? backgroundColor : fixedColor(QStringLiteral("#090c10")));
    m_defaultColor = fontColor.isValid() ? fontColor : QColor(Qt::white);
    m_selectColor = selectColor.isValid() ? selectColor : QColor(Qt::black);
    m_selectBgColor = selectBackgroundColor.isValid() ? selectBackgroundColor : fixedColor(colors.yellowColor());
    m_borderColor = borderColor.isValid() ? borderColor : fixedColor(colors.txtMainColor());
    build(titles);
}

void QZSegmentView::build(const QStringList &titles)
{
    m_count = titles.size();
    for (qint64 i = 0; i < m_count; ++i) {
        QPixmap image = segmentImageNamed(m_images, i);
        // Segment 0 begins as the current one, matching the initial m_currentIndex of 0, so it
        // takes the selected picture if a selected list was given.
        if (i == 0 && !m_selImgs.isEmpty())
            image = segmentImageNamed(m_selImgs, 0);
        auto *segment = new QZButton(titles.at(int(i)), image, true, this);
        segment->setObjectName(QStringLiteral("segment%1").arg(i));
        segment->addTarget(this, [this](QZButton *button) { buttonDidClick(button); });
        segment->setTitleFont(m_font);
        segment->setDelegate(this);
        segment->setTag(kSegmentTagBase + i);
        segment->setState(0);
        // The first segment starts selected in the same colours a later
        // selection gives, also when the caller left them to the defaults.
        if (i == 0) {
            segment->setTitleColor(m_selectColor);
            segment->setState(1);
        } else {
            segment->setTitleColor(m_defaultColor);
        }
        segment->setTitle(titles.at(int(i)));
    }
    // Returns at once for equal segments, so the call after it is what places them.
    adaptiveFrameLayout();
    placeSegments();
}

QZButton *QZSegmentView::buttonWithIndex(qint64 index) const
{
    if (index < 0 || index >= m_count)
        return nullptr;
    return qobject_cast<QZButton *>(qz::viewWithTag(const_cast<QZSegmentView *>(this), kSegmentTagBase + index));
}

void QZSegmentView::adaptiveFrameLayout()
{
    if (!m_isAdaptiveSize)
        return;
    QList<qz::QZSegmentGeometry::AdaptiveItem> items;
    // buttonWithIndex gives null at m_count, which ends the loop. Stopping at the first gap keeps
    // frame i matched to segment i.
    for (qint64 i = 0;; ++i) {
        QZButton *segment = buttonWithIndex(i);
        if (!segment)
            break;
        const QSizeF title = qz::QZTitleMeasure::titleSize(m_font, segment->title());
        // The image view is square, as wide as its image.
        const double imageWidth = segmentHasEntry(m_images, i) && segment->imgView()
                                      ? segment->image().deviceIndependentSize().width()
                                      : -1;
        // A title 40 wide with margin 20 and an image 16 wide gives 76; without an image, -1 adds
        // nothing and the width is 60.
        items.append({qz::QZSegmentGeometry::adaptiveWidth(title.width(), m_marginWidth, imageWidth),
                      title.height()});
    }
    m_adaptiveFrames = qz::QZSegmentGeometry::adaptiveSegments(items, m_superViewSize.height());
    placeSegments();
}

void QZSegmentView::placeSegments()
{
    const QList<QRectF> frames = m_isAdaptiveSize
                                     ? m_adaptiveFrames
                                     : qz::QZSegmentGeometry::equalSegments(int(m_count), QSizeF(size()));
    for (qint64 i = 0; i < frames.size(); ++i)
        if (QZButton *segment = buttonWithIndex(i))
            setSubviewFrame(segment, frames.at(int(i)));
}

void QZSegmentView::resizeEvent(QResizeEvent *event)
{
    QZBaseView::resizeEvent(event);
    placeSegments();
}

// Ignores the current index, or one without a button, before the delegate is asked. With trigger
// false the delegate is neither asked nor told, but the looks change just the same.
void QZSegmentView::selectSegment(qint64 index, bool trigger)
{
    QZButton *chosen = buttonWithIndex(index);
    if (index == m_currentIndex || !chosen)
        return;
    // The delegate's code may delete the row, so this guard is checked after both calls before a
    // member is touched again.
    QPointer<QZSegmentView> alive(this);
    if (trigger && m_delegate && !m_delegate->segmentViewShouldSelectIndex(this, index))
        return;
    if (!alive)
        return;
    // The indices move before the delegate is told, so currentIndex() and preIndex() already give
    // the new pair inside its callback, while the buttons still have their old looks.
    m_preIndex = m_currentIndex;
    m_currentIndex = index;
    if (trigger && m_delegate) {
        m_delegate->segmentViewDidSelectIndex(this, index);
        if (!alive)
            return;
        // Looked up again because the callback may have removed the button found earlier.
        chosen = buttonWithIndex(index);
        if (!chosen)
            return;
    }

    chosen->setTitleColor(m_selectColor);
    chosen->setState(1);
    // Going from 0 to 2, button 0 gets the default title colour, state 0 and its plain image; the
    // row's background replaces a hover colour left on it.
    if (QZButton *previous = buttonWithIndex(m_preIndex)) {
        previous->setTitleColor(m_defaultColor);
        previous->setBackgroundColor(backgroundColor());
        previous->setState(0);
        if (segmentHasEntry(m_images, m_preIndex))
            previous->setImage(segmentImageNamed(m_images, m_preIndex));
    }
    if (segmentHasEntry(m_selImgs, m_currentIndex))
        chosen->setImage(segmentImageNamed(m_selImgs, m_currentIndex));
}

void QZSegmentView::buttonDidClick(QZButton *button)
{
    if (!button)
        return;
    const qint64 index = button->tag() - kSegmentTagBase;
    if (index == m_currentIndex) {
        // The press flipped the flag; the current segment stays selected.
        button->setState(button->state() == 0 ? 1 : 0);
        return;
    }
    selectSegment(index, true);
}

void QZSegmentView::selectSeg(qint64 index)
{
    if (QZButton *segment = buttonWithIndex(index))
        buttonDidClick(segment);
}

void QZSegmentView::updateTitle(const QString &title, qint64 atIndex)
{
    QZButton *segment = buttonWithIndex(atIndex);
    if (!segment)
        return;
    segment->setState(1);
    segment->setTitle(title);
    // A longer title shifts the segments after it, so an adaptive row is measured afresh; in equal
    // mode this does nothing.
    adaptiveFrameLayout();
}

void QZSegmentView::qzButtonMouseEntered(QZButton *button, QEvent *event)
{
    (void)event;
    if (button)
        button->setBackgroundColor(m_borderColor);
}

void QZSegmentView::qzButtonMouseExited(QZButton *button, QEvent *event)
{
    (void)event;
    if (!button)
        return;
    button->setBackgroundColor(QColor());
    // A button in state 1 keeps its title colour when the pointer leaves.
    if (button->state() != 1)
        button->setTitleColor(m_defaultColor);
}
