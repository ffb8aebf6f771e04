#pragma once

#include <QColor>
#include <QRegion>
#include <QWidget>

#include <functional>

class QPainter;

// The kit's plain view, measured from the bottom left (y up) like most of our
// views. It paints its own background colour; an alpha below 1 fades the view
// with all its children. Most custom views derive from it.
class QZBaseView : public QWidget
{
    Q_OBJECT

public:
    // Called with the view's painter, after the background. When set, it is
    // all the view draws.
    using DrawBlock = std::function<void(QPainter &painter)>;

    explicit QZBaseView(QWidget *parent = nullptr);

    // Invalid (the default) paints nothing, so what lies behind shows through.
    QColor backgroundColor() const { return m_backgroundColor; }
    void setBackgroundColor(const QColor &color);

    const DrawBlock &drawBlock() const { return m_drawBlock; }
    void setDrawBlock(DrawBlock block);
    // While the draw block runs: the area being painted, in view coordinates.
    const QRegion &paintingRegion() const { return m_paintingRegion; }

    // The kit's view tag (uikit/views/QZViewTag.h); starts at 0.
    qint64 tag() const;
    void setTag(qint64 tag);

    // 1 until set; clamped to 0...1.
    double alphaValue() const;
    void setAlpha(double alpha);

    // Whether the view measures from the top left. The base view does not.
    virtual bool isFlipped() const { return false; }

    // A child's frame in this view's measure, and back.
    void setSubviewFrame(QWidget *child, const QRectF &frame) const;
    QRectF subviewFrame(const QWidget *child) const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QColor m_backgroundColor;
    DrawBlock m_drawBlock;
    QRegion m_paintingRegion;
};
