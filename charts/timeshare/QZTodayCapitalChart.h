#pragma once

#include "charts/timeshare/QZTodayCapitalChartModel.h"
#include "uikit/views/QZBaseView.h"

#include <QColor>

// One trading day of a security as two lines over one minute axis: the price
// around the previous close and the net capital flow around zero, with the
// capital tags down the left edge, the price tags down the right and three
// time labels under the plot. No cross-hair, no live updates: its controller
// hands it each answer. A click recomputes and redraws it. The numbers live in
// the model; this view paints them.
class QZTodayCapitalChart : public QZBaseView
{
    Q_OBJECT

public:
    explicit QZTodayCapitalChart(QWidget *parent = nullptr);

    void setUp();
    void drawTimeChart(const KLineChartEntity &entity);
    void reloadData();

    const qz::QZTodayCapitalChartModel &model() const { return m_model; }
    const std::optional<KLineChartEntity> &chartEntity() const { return m_model.chartEntity(); }

    // Colours: the skin's until set.
    QColor lineColor() const;
    void setLineColor(const QColor &color) { m_lineColor = color; }
    QColor textColor() const;
    void setTextColor(const QColor &color) { m_textColor = color; }
    QColor priceLineColor() const;
    void setPriceLineColor(const QColor &color) { m_priceLineColor = color; }
    QColor capitalLineColor() const;
    void setCapitalLineColor(const QColor &color) { m_capitalLineColor = color; }
    QColor increaseColor() const;
    void setIncreaseColor(const QColor &color) { m_increaseColor = color; }
    QColor decreaseColor() const;
    void setDecreaseColor(const QColor &color) { m_decreaseColor = color; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    void paintGrid(QPainter &painter);
    void paintLines(QPainter &painter);
    void paintTags(QPainter &painter);

    qz::QZTodayCapitalChartModel m_model;
    double m_lineWidth = 1.0;
    QColor m_lineColor;
    QColor m_textColor;
    QColor m_priceLineColor;
    QColor m_capitalLineColor;
    QColor m_increaseColor;
    QColor m_decreaseColor;
};
