#include "charts/timeshare/QZKLineTimeTipsLabel.h"

#include "uikit/QZLabel.h"

#include <QResizeEvent>

#include <algorithm>

QZKLineTimeTipsLabel::QZKLineTimeTipsLabel(QWidget *parent)
    : QZBaseView(parent)
    , m_lblText(new QZLabel(this))
{
}

QRectF QZKLineTimeTipsLabel::labelFrame(const QSizeF &size, double leftGap, double rightGap)
{
    return {leftGap, 0.0, std::max(0.0, size.width() - leftGap - rightGap), size.height()};
}

void QZKLineTimeTipsLabel::resizeEvent(QResizeEvent *event)
{
    QZBaseView::resizeEvent(event);
    // A move alone, or a new frame of the same size, leaves the label where it is.
    if (size() == m_currentSize)
        return;
    m_currentSize = size();
    layoutUI();
}

void QZKLineTimeTipsLabel::layoutUI()
{
    setSubviewFrame(m_lblText, labelFrame(QSizeF(m_currentSize), m_leftGap, m_rightGap));
}
