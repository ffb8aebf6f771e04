/*
 * Creates the labels once, in the constructor, so updateData and layoutUI can use the value labels
 * without a null check. A new bar passes through the model first and is then copied row by row
 * into the labels. Frames depend only on the row and the box's size, so new data moves nothing and
 * only a resize lays out again.
 */
#include "charts/kline/QZKLineTipsView.h"

#include "charts/timeshare/QZChartTipsLook.h"
#include "uikit/QZLabel.h"

#include <QPaintEvent>
#include <QPainter>
#include <QResizeEvent>

using qz::QZKLineTipsModel;

QZKLineTipsView::QZKLineTipsView(QWidget *parent)
    : QZBaseView(parent)
{
    initUI();
}

void QZKLineTipsView::initUI()
{
    constexpr double size = QZKLineTipsModel::kFontSize;
    // Starts at 1 because the date has no title: m_titles[0] stays null, which layoutUI tests for.
    for (int i = 1; i < QZKLineTipsModel::RowCount; ++i)
        m_titles[size_t(i)] =
            qz::addChartTipsLabel(m_model.row(i).title, this, size, Qt::AlignLeft | Qt::AlignVCenter);
    m_values[QZKLineTipsModel::Time] = qz::addChartTipsLabel(m_model.row(QZKLineTipsModel::Time).value, this,
                                                             size, Qt::AlignLeft | Qt::AlignVCenter);
    for (int i = 1; i < QZKLineTipsModel::RowCount; ++i)
        m_values[size_t(i)] = qz::addChartTipsLabel(QString(), this, size, Qt::AlignRight | Qt::AlignVCenter);
}

void QZKLineTipsView::updateData(const KLineChartRecordEntity &record, qint64 marketType, qint64 stockType)
{
    m_model.update(record, marketType, stockType);
    for (int i = 0; i < QZKLineTipsModel::RowCount; ++i) {
        m_values[size_t(i)]->setText(m_model.row(i).value);
        m_values[size_t(i)]->setTextColor(m_model.valueColor(i));
    }
    // The other titles keep the text set in initUI.
    m_titles[QZKLineTipsModel::Volume]->setText(m_model.row(QZKLineTipsModel::Volume).title);
}

void QZKLineTipsView::resizeEvent(QResizeEvent *event)
{
    QZBaseView::resizeEvent(event);
    // m_currentSize starts as an invalid QSize (-1 by -1), so the first real size gets through.
    if (size() == m_currentSize)
        return;
    m_currentSize = size();
    layoutUI();
}

void QZKLineTipsView::layoutUI()
{
    const QSizeF box(m_currentSize);
    for (int i = 0; i < QZKLineTipsModel::RowCount; ++i) {
        if (m_titles[size_t(i)])
            setSubviewFrame(m_titles[size_t(i)], QZKLineTipsModel::titleFrame(i, box));
        setSubviewFrame(m_values[size_t(i)], QZKLineTipsModel::valueFrame(i, box));
    }
}

void QZKLineTipsView::paintEvent(QPaintEvent *event)
{
    Q_UNUSED(event);
    QPainter painter(this);
    // Qt paints child widgets after their parent, so the labels' texts lie on top.
    qz::paintChartTipsLook(painter, QRectF(rect()));
}
