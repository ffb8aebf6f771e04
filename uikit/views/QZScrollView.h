#pragma once

#include "uikit/views/QZBaseView.h"
#include "uikit/views/QZScrollTracker.h"
#include "uikit/views/QZScroller.h"

#include <QColor>
#include <QPointer>
#include <QScrollArea>

class QScrollBar;
class QZBaseView;
class QZScrollViewDelegate;

// The scroll view of the kit's lists and grids. Its document is the widget set
// by setDocumentView; the visible origin is the two scroll-bar values (y
// down). It reports when scrolling begins, moves and ends and when a downward
// step nears the document's end, can switch scrolling off while passing the
// wheel on, and shows a themed corner square between legacy scrollers.
class QZScrollView : public QScrollArea
{
    Q_OBJECT

public:
    static constexpr qint64 kOverlayAfterLoadMs = 100;

    explicit QZScrollView(QWidget *parent = nullptr);
    ~QZScrollView() override;

    QZScrollViewDelegate *delegate() const { return m_delegate; }
    void setDelegate(QZScrollViewDelegate *delegate) { m_delegate = delegate; }

    // Sets the document; a previous one is kept as a hidden child of the view
    // (not deleted), so owners may swap documents back.
    void setDocumentView(QWidget *documentView);
    QWidget *documentView() const { return m_documentView; }

    QPointF contentOffset() const;
    // Clamps the far end so the last screenful shows; an origin before the
    // start is left as asked (the start is shown). Answers the origin asked for
    // after clamping.
    QPointF setContentOffset(const QPointF &offset);

    bool scrollEnabled() const { return m_scrollEnabled; }
    void setScrollEnabled(bool enabled);

    bool isScrolling() const { return m_tracker.isScrolling(); }

    bool alwaysAutoHideScrollBar() const { return m_alwaysAutoHideScrollBar; }
    void setAlwaysAutoHideScrollBar(bool flag);

    QZScrollerStyle scrollerStyle() const { return m_scrollerStyle; }
    void setScrollerStyle(QZScrollerStyle style);

    // Invalid (the default) uses the theme's slot colour.
    QColor scrollerSlotBgColor() const { return m_scrollerSlotBgColor; }
    void setScrollerSlotBgColor(const QColor &color);

    qint64 scrollViewTag() const { return m_scrollViewTag; }
    void setScrollViewTag(qint64 tag) { m_scrollViewTag = tag; }

    virtual bool isFlipped() const { return false; }

    // Installs the owner's scrollers (usually QZScrollers); use these rather
    // than the base class's so the view follows their values.
    void setHorizontalScrollBar(QScrollBar *scrollBar);
    void setVerticalScrollBar(QScrollBar *scrollBar);

    // For views set up by a loaded layout: the overlay style, 0.1 s later.
    void awakeFromNib();

    // The square between two legacy scrollers; none in the overlay style.
    QZBaseView *cornerView() const { return m_cornerView; }
    void setUpScrollBarCorner();

protected:
    void wheelEvent(QWheelEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void watchScrollBar(QScrollBar *scrollBar);
    void originDidChange();
    void relayoutScrollers();

    QZScrollViewDelegate *m_delegate = nullptr;
    QPointer<QWidget> m_documentView;
    bool m_scrollEnabled = true;
    bool m_alwaysAutoHideScrollBar = false;
    QZScrollerStyle m_scrollerStyle = QZScrollerStyle::Legacy;
    QColor m_scrollerSlotBgColor;
    qint64 m_scrollViewTag = 0;
    Qt::ScrollBarPolicy m_horizontalPolicy = Qt::ScrollBarAsNeeded;
    Qt::ScrollBarPolicy m_verticalPolicy = Qt::ScrollBarAsNeeded;
    bool m_settingOffset = false;
    QPointer<QZBaseView> m_cornerView;
    QSize m_cornerLayoutSize;
    qz::QZScrollTracker m_tracker;
};
