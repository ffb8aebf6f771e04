#pragma once

#include "uikit/views/QZBaseView.h"

#include <QRectF>
#include <QSize>
#include <QSizeF>

class QZLabel;

// The tag riding on a chart's value axis at the cross-hair's height. It holds
// one label, kept clear of the side that touches the chart by a gap; the owner
// sets the label's text, font, colour and cell through lblText().
class QZKLineTimeTipsLabel : public QZBaseView
{
    Q_OBJECT

public:
    explicit QZKLineTimeTipsLabel(QWidget *parent = nullptr);

    QZLabel *lblText() const { return m_lblText; }

    // New gaps take effect at the next size change; owners set them before
    // the first frame.
    double leftGap() const { return m_leftGap; }
    void setLeftGap(double gap) { m_leftGap = gap; }
    double rightGap() const { return m_rightGap; }
    void setRightGap(double gap) { m_rightGap = gap; }

    // The label's frame in a tag of that size, from its bottom left; never
    // narrower than nothing.
    static QRectF labelFrame(const QSizeF &size, double leftGap, double rightGap);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void layoutUI();

    QZLabel *m_lblText = nullptr;
    double m_leftGap = 0.0;
    double m_rightGap = 0.0;
    QSize m_currentSize;
};
