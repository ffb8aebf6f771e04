#pragma once

#include "charts/timeshare/QZTimeChartTipsModel.h"
#include "uikit/views/QZBaseView.h"

#include <QSize>

#include <array>

class QZLabel;

// The box beside the time-share charts' cross-hair: the minute's time, price,
// average, change, change percent, volume and turnover. Its owner creates it
// hidden, sets its frame and calls updateData whenever the cross-hair reaches
// another minute. The rows' texts come from its model; the box lays them out
// and paints the shared tips look.
class QZTimeChartTipsView : public QZBaseView
{
    Q_OBJECT

public:
    explicit QZTimeChartTipsView(QWidget *parent = nullptr);
    QZTimeChartTipsView(qint64 marketType, qint64 stockType, QWidget *parent = nullptr);

    qint64 marketType() const { return m_model.marketType(); }
    void setMarketType(qint64 marketType) { m_model.setMarketType(marketType); }
    qint64 stockType() const { return m_model.stockType(); }
    void setStockType(qint64 stockType) { m_model.setStockType(stockType); }

    void updateData(const TimeChartRecordEntity &record, double yClose);

    const qz::QZTimeChartTipsModel &model() const { return m_model; }
    QZLabel *titleLabel(int row) const { return m_titles.at(row); }
    QZLabel *valueLabel(int row) const { return m_values.at(row); }
    QZLabel *lblTime() const { return m_values[qz::QZTimeChartTipsModel::Time]; }
    QZLabel *lblPrice() const { return m_values[qz::QZTimeChartTipsModel::Price]; }
    QZLabel *lblAvgPrice() const { return m_values[qz::QZTimeChartTipsModel::AvgPrice]; }
    QZLabel *lblZdAmount() const { return m_values[qz::QZTimeChartTipsModel::ZdAmount]; }
    QZLabel *lblZdPercent() const { return m_values[qz::QZTimeChartTipsModel::ZdPercent]; }
    QZLabel *lblVolume() const { return m_values[qz::QZTimeChartTipsModel::Volume]; }
    QZLabel *lblTradeAmount() const { return m_values[qz::QZTimeChartTipsModel::TradeAmount]; }

protected:
    void resizeEvent(QResizeEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void initUI();
    void layoutUI();

    qz::QZTimeChartTipsModel m_model;
    std::array<QZLabel *, qz::QZTimeChartTipsModel::RowCount> m_titles {};
    std::array<QZLabel *, qz::QZTimeChartTipsModel::RowCount> m_values {};
    QSize m_currentSize;
};
