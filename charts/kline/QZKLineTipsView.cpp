#include "charts/kline/QZKLineTipsView.h"

#include "common/QZSkinThemeManager.h"
#include "uikit/QZChartLabelFactory.h"
#include "uikit/QZLabel.h"

#include <QFont>
#include <QPaintEvent>
#include <QPainter>
#include <QResizeEvent>

using qz::QZKLineTipsModel;

namespace {

QFont rowFont(QFont font)
{
    font.setPixelSize(qRound(QZKLineTipsModel::kFontSize));
    return font;
}

} // namespace

QZKLineTipsView::QZKLineTipsView(QWidget *parent)
    : QZBaseView(parent)
{
    initUI();
}

void QZKLineTipsView::initUI()
{
    const QColor main = QZSkinThemeManager::shareSkinManager()->colorForName("kTheme_t_main");
    for (int i = 1; i < QZKLineTipsModel::RowCount; ++i)
        m_titles[size_t(i)] = qz::QZChartLabelFactory::addLabelWithTitle(
            m_model.row(i).title, this, main, QZKLineTipsModel::kFontSize, Qt::AlignLeft | Qt::AlignVCenter);
    m_values[QZKLineTipsModel::Time] = qz::QZChartLabelFactory::addLabelWithTitle(
        m_model.row(QZKLineTipsModel::Time).value, this, main, QZKLineTipsModel::kFontSize,
        Qt::AlignLeft | Qt::AlignVCenter);
    for (int i = 1; i < QZKLineTipsModel::RowCount; ++i)
        m_values[size_t(i)] = qz::QZChartLabelFactory::addLabelWithTitle(
            QString(), this, main, QZKLineTipsModel::kFontSize, Qt::AlignRight | Qt::AlignVCenter);
    // Chart texts measure in pixels, as the 15-point rows assume.
    for (QZLabel *label : m_titles)
        if (label)
            label->setFont(rowFont(label->font()));
    for (QZLabel *label : m_values)
        label->setFont(rowFont(label->font()));
}

void QZKLineTipsView::updateData(const KLineChartRecordEntity &record, qint64 marketType, qint64 stockType)
{
    m_model.update(record, marketType, stockType);
    for (int i = 0; i < QZKLineTipsModel::RowCount; ++i) {
        m_values[size_t(i)]->setText(m_model.row(i).value);
        m_values[size_t(i)]->setTextColor(m_model.valueColor(i));
    }
    m_titles[QZKLineTipsModel::Volume]->setText(m_model.row(QZKLineTipsModel::Volume).title);
}

void QZKLineTipsView::resizeEvent(QResizeEvent *event)
{
    QZBaseView::resizeEvent(event);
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
