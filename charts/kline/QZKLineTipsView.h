#pragma once

#include "charts/kline/QZKLineTipsModel.h"
#include "uikit/views/QZBaseView.h"

#include <QSize>

#include <array>

class QZLabel;

// The box beside the K-line cross-hair: the hovered bar's date and nine
// titled rows. Its chart creates it hidden, sets its frame and hands it the
// bar with updateData; the texts and colours come from its model, the box
// lays them out and paints the shared tips look.
class QZKLineTipsView : public QZBaseView
{
    Q_OBJECT

public:
    explicit QZKLineTipsView(QWidget *parent = nullptr);

    void updateData(const KLineChartRecordEntity &record, qint64 marketType, qint64 stockType);

    qint64 marketType() const { return m_model.marketType(); }
    qint64 stockType() const { return m_model.stockType(); }
    const qz::QZKLineTipsModel &model() const { return m_model; }

    // Row 0 has no title label.
    QZLabel *titleLabel(int row) const { return m_titles.at(size_t(row)); }
    QZLabel *valueLabel(int row) const { return m_values.at(size_t(row)); }
    QZLabel *lblTime() const { return m_values[qz::QZKLineTipsModel::Time]; }

protected:
    void resizeEvent(QResizeEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void initUI();
    void layoutUI();

    qz::QZKLineTipsModel m_model;
    std::array<QZLabel *, qz::QZKLineTipsModel::RowCount> m_titles {};
    std::array<QZLabel *, qz::QZKLineTipsModel::RowCount> m_values {};
    QSize m_currentSize;
};
