/*
 * Joins Qt's scroll area to the tracker and the delegate. A bar's value change reaches
 * originDidChange, which hands the tracker the new origin, and the tracker's callbacks call
 * whichever delegate is set at that moment. setContentOffset moves both bars behind
 * m_settingOffset so that together they make one report. A change of scroller style goes through
 * relayoutScrollers for the bars, then setUpScrollBarCorner for the square between them.
 */
#include "uikit/views/QZScrollView.h"

#include "common/QZSkinThemeManager.h"
#include "common/QZThemeKeys.h"
#include "platform/QZScheduler.h"
#include "uikit/QZScrollViewContent.h"
#include "uikit/views/QZBaseView.h"
#include "uikit/views/QZScrollViewDelegate.h"
#include "uikit/views/QZScrollerProxyStyle.h"

#include <QCoreApplication>
#include <QResizeEvent>
#include <QScrollBar>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

QZScrollView::QZScrollView(QWidget *parent)
    : QScrollArea(parent)
{
    setFrameShape(QFrame::NoFrame);
    // The document keeps the size its owner gives it instead of being stretched to the viewport.
    setWidgetResizable(false);
    m_tracker.setCallbacks({
        [this] {
            if (m_delegate)
                m_delegate->scrollViewBeginScroll(this);
        },
        [this] {
            if (m_delegate)
                m_delegate->scrollViewDidScroll(this);
        },
        [this] {
            if (m_delegate)
                m_delegate->scrollViewScrollDidEnd(this);
        },
        [this] {
            if (m_delegate)
                m_delegate->scrollViewDidScrollToTriggerReload(this);
        },
    });
    // The kit's scrollers wear the skin, as the platform's do not; an owner
    // may still install its own.
    setHorizontalScrollBar(new QZScroller(Qt::Horizontal));
    setVerticalScrollBar(new QZScroller(Qt::Vertical));
    setUpScrollBarCorner();
}

QZScrollView::~QZScrollView()
{
    // No reports while the children go: the bars may still move as the
    // document is deleted, after this object's members are gone.
    horizontalScrollBar()->disconnect(this);
    verticalScrollBar()->disconnect(this);
    m_tracker.setEnabled(false);
    m_delegate = nullptr;
}

void QZScrollView::setDocumentView(QWidget *documentView)
{
    if (documentView == widget())
        return;
    // setWidget would delete the current document. Taking it out first hands its ownership back,
    // and the reparenting below gives it to this view, which deletes it at the end unless it has
    // been moved elsewhere.
    if (QWidget *old = takeWidget()) {
        old->hide();
        old->setParent(this);
    }
    m_documentView = documentView;
    if (documentView) {
        setWidget(documentView);
        // Qt leaves a widget added to a shown area hidden.
        documentView->show();
    }
}

QPointF QZScrollView::contentOffset() const
{
    return QPointF(horizontalScrollBar()->value(), verticalScrollBar()->value());
}

QPointF QZScrollView::setContentOffset(const QPointF &offset)
{
    const QSizeF document = QZScrollViewContent::documentSize(this);
    const QSizeF bounds = viewport()->size();
    double x = offset.x();
    double y = offset.y();
    // Worked for a 300-high viewport: with a 1000-high document, y = 900 becomes 700 and y = -50
    // stays -50, which the bar itself holds at 0; with a 200-high document, y = 10 becomes 0, not
    // -100.
    if (document.width() <= bounds.width() + x)
        x = std::max(document.width() - bounds.width(), 0.0);
    if (document.height() <= bounds.height() + y)
        y = std::max(document.height() - bounds.height(), 0.0);

    // One report for the move, not one per bar.
    const QPointF before = contentOffset();
    m_settingOffset = true;
    horizontalScrollBar()->setValue(int(std::lround(x)));
    verticalScrollBar()->setValue(int(std::lround(y)));
    m_settingOffset = false;
    // No report when the bars were already there, for example when the same offset is asked for
    // twice.
    if (contentOffset() != before)
        originDidChange();
    return QPointF(x, y);
}

void QZScrollView::setScrollEnabled(bool enabled)
{
    // Without this return a second disable would save ScrollBarAlwaysOff as the policy to restore.
    if (enabled == m_scrollEnabled)
        return;
    m_scrollEnabled = enabled;
    // setContentOffset still moves the bars while disabled, but unreported. An end timer already
    // running is left to fire.
    m_tracker.setEnabled(enabled);
    if (!enabled) {
        m_horizontalPolicy = horizontalScrollBarPolicy();
        m_verticalPolicy = verticalScrollBarPolicy();
        setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    } else {
        setHorizontalScrollBarPolicy(m_horizontalPolicy);
        setVerticalScrollBarPolicy(m_verticalPolicy);
    }
    setUpScrollBarCorner();
}

void QZScrollView::setAlwaysAutoHideScrollBar(bool flag)
{
    // Clearing the flag does not bring the legacy style back; that takes a call to
    // setScrollerStyle.
    m_alwaysAutoHideScrollBar = flag;
    if (flag)
        setScrollerStyle(QZScrollerStyle::Overlay);
}

void QZScrollView::setScrollerStyle(QZScrollerStyle style)
{
    if (style != QZScrollerStyle::Overlay && m_alwaysAutoHideScrollBar)
        style = QZScrollerStyle::Overlay;
    const bool changed = style != m_scrollerStyle;
    // Stored before the relayout, in which the scrollers ask again whether they are overlay ones.
    m_scrollerStyle = style;
    if (changed)
        relayoutScrollers();
    setUpScrollBarCorner();
}

void QZScrollView::setScrollerSlotBgColor(const QColor &color)
{
    m_scrollerSlotBgColor = color;
    if (m_cornerView)
        setUpScrollBarCorner();
}

// Hides the base class's non-virtual setter, so a call through a QScrollArea pointer installs a
// bar that is not watched. The area owns the new bar and deletes the old one, whose connection
// goes with it.
void QZScrollView::setHorizontalScrollBar(QScrollBar *scrollBar)
{
    QScrollArea::setHorizontalScrollBar(scrollBar);
    watchScrollBar(scrollBar);
}

void QZScrollView::setVerticalScrollBar(QScrollBar *scrollBar)
{
    QScrollArea::setVerticalScrollBar(scrollBar);
    watchScrollBar(scrollBar);
}

void QZScrollView::awakeFromNib()
{
    QZScheduler::shared()->after(kOverlayAfterLoadMs, this,
                                 [this] { setScrollerStyle(QZScrollerStyle::Overlay); });
}

void QZScrollView::setUpScrollBarCorner()
{
    m_cornerLayoutSize = size();
    if (m_scrollerStyle == QZScrollerStyle::Overlay) {
        if (m_cornerView) {
            // Detached before deletion so the area keeps no pointer to it. m_cornerView, a
            // QPointer, then turns null by itself, and a return to the legacy style builds a new
            // square.
            setCornerWidget(nullptr);
            delete m_cornerView;
        }
        return;
    }
    if (!m_cornerView) {
        m_cornerView = new QZBaseView;
        m_cornerView->setObjectName(QStringLiteral("scrollerCorner"));
        // The area places it between the bars and shows it only when both are.
        setCornerWidget(m_cornerView);
    }
    m_cornerView->setBackgroundColor(m_scrollerSlotBgColor.isValid()
                                         ? m_scrollerSlotBgColor
                                         : QZSkinThemeManager::shareSkinManager()->colorForName(qz::kTheme_src_over));
    m_cornerView->raise();
}

void QZScrollView::wheelEvent(QWheelEvent *event)
{
    if (!m_scrollEnabled) {
        // Unhandled, so Qt offers it to the enclosing view.
        event->ignore();
        return;
    }
    const QScrollBar *across = horizontalScrollBar();
    const QScrollBar *down = verticalScrollBar();
    const bool onlySideways = across && across->maximum() > across->minimum() &&
                              (!down || down->maximum() <= down->minimum());
    // An angle delta of (0, 120) becomes (120, 0). A wheel event that already has a sideways part
    // goes through unchanged.
    if (onlySideways && event->angleDelta().x() == 0 && event->angleDelta().y() != 0) {
        // A document that scrolls only sideways takes the vertical wheel
        // sideways, as the desktop's own scroll views do.
        const QPoint angle(event->angleDelta().y(), 0);
        const QPoint pixels(event->pixelDelta().y(), 0);
        QWheelEvent sideways(event->position(), event->globalPosition(), pixels, angle,
                             event->buttons(), event->modifiers(), event->phase(),
                             event->inverted(), event->source());
        QScrollArea::wheelEvent(&sideways);
        // Qt looks at the original event to decide whether to offer it to the parent, so the
        // copy's answer is carried over.
        event->setAccepted(sideways.isAccepted());
        return;
    }
    QScrollArea::wheelEvent(event);
}

void QZScrollView::resizeEvent(QResizeEvent *event)
{
    QScrollArea::resizeEvent(event);
    if (event->size() != m_cornerLayoutSize || !m_cornerView || m_cornerView->width() == 0
        || m_cornerView->height() == 0)
        setUpScrollBarCorner();
}

void QZScrollView::watchScrollBar(QScrollBar *scrollBar)
{
    if (!scrollBar)
        return;
    scrollBar->setStyle(qz::QZScrollerProxyStyle::shared());
    connect(scrollBar, &QScrollBar::valueChanged, this, [this] {
        if (!m_settingOffset)
            originDidChange();
    });
    relayoutScrollers();
}

void QZScrollView::originDidChange()
{
    m_tracker.originDidChange(contentOffset(), QZScrollViewContent::documentSize(this).height(), height());
}

void QZScrollView::relayoutScrollers()
{
    for (QScrollBar *bar : {horizontalScrollBar(), verticalScrollBar()}) {
        QEvent styleChange(QEvent::StyleChange);
        // Sent, not posted: the bars handle it before the viewport is laid out below, and the
        // event may live on the stack.
        QCoreApplication::sendEvent(bar, &styleChange);
        // While the constructor installs the first bar, the other is still Qt's plain one; the
        // cast skips it.
        if (auto *scroller = qobject_cast<QZScroller *>(bar))
            scroller->scrollerStyleDidChange();
    }
    // Lays the bars and the viewport out again for the new overlap.
    setViewportMargins(viewportMargins());
}
