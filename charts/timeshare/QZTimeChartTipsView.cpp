#include "charts/timeshare/QZTimeChartTipsView.h"

#include "common/QZSkinThemeManager.h"
#include "uikit/QZChartLabelFactory.h"
#include "uikit/QZLabel.h"

#include <QFont>
#include <QPaintEvent>
#include <QPainter>
#include <QResizeEvent>

using qz::QZTimeChartTipsModel;

namespace {

QFont rowFont(QFont font)
{
    font.setPixelSize(qRound(QZTimeChartTipsModel::kFontSize));
    return font;
}

} // namespace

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
    const QColor main = QZSkinThemeManager::shareSkinManager()->colorForName("kTheme_t_main");
    for (int i = 0; i < QZTimeChartTipsModel::RowCount; ++i)
        m_titles[i] = qz::QZChartLabelFactory::addLabelWithTitle(
            m_model.row(i).title, this, main, QZTimeChartTipsModel::kFontSize, Qt::AlignLeft | Qt::AlignVCenter);
    for (int i = 0; i < QZTimeChartTipsModel::RowCount; ++i)
        m_values[i] = qz::QZChartLabelFactory::addLabelWithTitle(
            QString(), this, main, QZTimeChartTipsModel::kFontSize, Qt::AlignRight | Qt::AlignVCenter);
    // Our chart texts measure their size in pixels, as the rows' 15-point
    // height and 52-point value column assume.
    for (QZLabel *label : m_titles)
        label->setFont(rowFont(label->font()));
    for (QZLabel *label : m_values)
        label->setFont(rowFont(label->font()));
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
    if (size() == m_currentSize)
        return;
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
    QZSkinThemeManager *skin = QZSkinThemeManager::shareSkinManager();
    QPainter painter(this);
    QColor background = skin->colorForName("kTheme_kmain_bg");
    background.setAlphaF(0.8f);
    painter.fillRect(rect(), background);
    // A 1-point border inside the bounds.
    painter.setPen(QPen(skin->colorForName("kTheme_f_main"), 1.0));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5));
}
