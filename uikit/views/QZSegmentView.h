#pragma once

#include "uikit/views/QZBaseView.h"
#include "uikit/views/QZButtonProtocol.h"

#include <QFont>
#include <QList>
#include <QRectF>
#include <QSizeF>
#include <QStringList>

#include <optional>

class QZButton;
class QZSegmentViewDelegate;

// A row of QZButton segments with one selected at a time and a delegate
// that may refuse a selection. The segments share the width equally, or in
// adaptive mode are as wide as their titles. Segment i carries the view tag
// kSegmentTagBase + i; the row finds its segments only by that tag.
class QZSegmentView : public QZBaseView, public QZButtonProtocol
{
    Q_OBJECT

public:
    // "sBtn" read as a big-endian integer.
    static constexpr qint64 kSegmentTagBase = 0x7342746e;

    // Equal segments. Invalid colours, an unset font and a border width of 0
    // take the defaults: background "#090c10", 14-px application font, white,
    // black, the fixed colour set's yellow and main text colour, 0.5.
    // images and selectedImages are skin image names.
    QZSegmentView(const QStringList &titles, const std::optional<QFont> &font, const QColor &fontColor,
                  const QColor &selectColor, const QColor &backgroundColor, const QColor &selectBackgroundColor,
                  const QStringList &images, const QStringList &selectedImages, double borderWidth,
                  const QColor &borderColor, QZSegmentViewDelegate *delegate, QWidget *parent = nullptr);
    // Adaptive mode when isAdaptiveSize: each segment its title's width plus
    // marginWidth (plus its image), superViewSize.height high.
    QZSegmentView(const QStringList &titles, const std::optional<QFont> &font, const QColor &fontColor,
                  const QColor &selectColor, const QColor &backgroundColor, const QColor &selectBackgroundColor,
                  const QStringList &images, const QStringList &selectedImages, double borderWidth,
                  const QColor &borderColor, QZSegmentViewDelegate *delegate, bool isAdaptiveSize,
                  const QSizeF &superViewSize, double marginWidth, QWidget *parent = nullptr);

    qint64 currentIndex() const { return m_currentIndex; }
    qint64 preIndex() const { return m_preIndex; }
    QZSegmentViewDelegate *delegate() const { return m_delegate; }
    // Not owned; it must outlive the row or be cleared first.
    void setDelegate(QZSegmentViewDelegate *delegate) { m_delegate = delegate; }
    // Kept, not drawn: segments show no border.
    double borderWidth() const { return m_borderWidth; }
    bool isAdaptiveSize() const { return m_isAdaptiveSize; }

    void selectSegment(qint64 index, bool trigger);
    // Runs that segment's click: another segment is selected as by a click;
    // the current one only has its state flag flipped.
    void selectSeg(qint64 index);
    // Null when there is no such segment.
    QZButton *buttonWithIndex(qint64 index) const;
    // Marks the segment's state as 1, retitles it and lays adaptive rows out again.
    void updateTitle(const QString &title, qint64 atIndex);

    // The action of every segment.
    void buttonDidClick(QZButton *button);

    void qzButtonMouseEntered(QZButton *button, QEvent *event) override;
    void qzButtonMouseExited(QZButton *button, QEvent *event) override;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void build(const QStringList &titles);
    void adaptiveFrameLayout();
    void placeSegments();

    qint64 m_preIndex = 0;
    QFont m_font;
    QColor m_defaultColor;
    QColor m_selectColor;
    QColor m_selectBgColor;
    QStringList m_images;
    QStringList m_selImgs;
    QColor m_borderColor;
    double m_borderWidth = 0.5;
    bool m_isAdaptiveSize = false;
    QSizeF m_superViewSize;
    double m_marginWidth = 0;
    QZSegmentViewDelegate *m_delegate = nullptr;
    qint64 m_currentIndex = 0;
    qint64 m_count = 0;
    // Adaptive frames, kept in the row's own measure so a resize re-maps them.
    QList<QRectF> m_adaptiveFrames;
};
