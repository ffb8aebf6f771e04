/*
 * Creates one title and one value label per model row at construction, and from then on only
 * refreshes, moves and paints around them. An update runs the record through the model first, then
 * copies each row's text and colour to its value label. The row index ties the model and both
 * label arrays together.
 */
#include "charts/timeshare/QZTimeChartTipsView.h"

#include "charts/timeshare/QZChartTipsLook.h"
#include "uikit/QZLabel.h"

#include <QPaintEvent>
#include <QPainter>
#include <QResizeEvent>

using qz::QZTimeChartTipsModel;

QZTimeChartTipsView::QZTimeChartTipsView(QWidget *parent)
    : QZTimeChartTipsView(0, 0, parent)
{
}

QZTimeChartTipsView::QZTimeChartTipsView(qint64 marketType, qint64 stockType, QWidget *parent)
    : QZBaseView(parent)
    , m_model(marketType, stockType)
{
    initUI();
}

void QZTimeChartTipsView::initUI()
{
    constexpr double size = QZTimeChartTipsModel::kFontSize;
    for (int i = 0; i < QZTimeChartTipsModel::RowCount; ++i)
        m_titles[i] = qz::addChartTipsLabel(m_model.row(i).title, this, size, Qt::AlignLeft | Qt::AlignVCenter);
    for (int i = 0; i < QZTimeChartTipsModel::RowCount; ++i)
        m_values[i] = qz::addChartTipsLabel(QString(), this, size, Qt::AlignRight | Qt::AlignVCenter);
    // Titles and visibility are read only here; updateData leaves both as they are.
    for (int i = 0; i < QZTimeChartTipsModel::RowCount; ++i) {
        if (!m_model.row(i).visible) {
            m_titles[i]->hide();
            m_values[i]->hide();
        }
    }
}

void QZTimeChartTipsView::updateData(const TimeChartRecordEntity &record, double yClose)
{
    m_model.update(record, yClose);
    for (int i = 0; i < QZTimeChartTipsModel::RowCount; ++i) {
        m_values[i]->setText(m_model.row(i).value);
        m_values[i]->setTextColor(m_model.valueColor(i));
    }
}

void QZTimeChartTipsView::resizeEvent(QResizeEvent *event)
{
    QZBaseView::resizeEvent(event);
    // The stored size starts as QSize's invalid (-1, -1), so the first resize event gets past this
    // check.
    if (size() == m_currentSize)
        return;
    // Stored before layoutUI, which takes its box from this member.
    m_currentSize = size();
    layoutUI();
}

void QZTimeChartTipsView::layoutUI()
{
    const QSizeF box(m_currentSize);
    for (int i = 0; i < QZTimeChartTipsModel::RowCount; ++i) {
        setSubviewFrame(m_titles[i], QZTimeChartTipsModel::titleFrame(i, box));
        setSubviewFrame(m_values[i], QZTimeChartTipsModel::valueFrame(i, box));
    }
}

void QZTimeChartTipsView::paintEvent(QPaintEvent *event)
{
    Q_UNUSED(event);
    QPainter painter(this);
    // Qt paints child widgets after their parent, so the labels appear over this.
    qz::paintChartTipsLook(painter, QRectF(rect()));
}
