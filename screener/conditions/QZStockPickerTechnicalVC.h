#pragma once

#include "screener/conditions/QZConditionPageView.h"

// The technical conditions: seventeen market-data ranges. One page for both
// markets; on the US page (market type 2) the turnover-amount row is
// disabled, and still gathered.
class QZStockPickerTechnicalVC : public qz::QZConditionPageView
{
    Q_OBJECT

public:
    static constexpr int kPageHeight = 555;
    static constexpr qint64 kUSMarketType = 2;

    explicit QZStockPickerTechnicalVC(qint64 marketType, QWidget *parent = nullptr);
    ~QZStockPickerTechnicalVC() override;

    qint64 marketType() const { return m_marketType; }
    qint64 technicallModelConditionsCount() const { return logic().conditionsCount(); }
    void configTechnicallViewWithModel(const QZMyStrategyPlanModel &plan);
    void resetConditions();

private:
    void disableUSTurnoverRow(bool backgroundOnly);

    qint64 m_marketType;
};
