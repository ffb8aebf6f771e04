/*
 * Sets up the technical page on the shared range-row base, which keeps the rows while logic()
 * keeps their values. Filling the page from a plan and resetting it both change the logic first
 * and then redraw the texts from it. The US market type additionally gets one row disabled, at
 * construction and again on each reset.
 */
#include "screener/conditions/QZStockPickerTechnicalVC.h"

#include "common/QZThemeKeys.h"
#include "screener/QZMyStrategyPlanModel.h"
#include "screener/conditions/QZConditionRangeField.h"

#include <QLabel>

namespace {
// The fundamental page lies over the top 11 points of this one on the
// all-aspects page.
constexpr int kTechnicalTop = 14;
} // namespace

QZStockPickerTechnicalVC::QZStockPickerTechnicalVC(qint64 marketType, QWidget *parent)
    : qz::QZConditionPageView(qz::QZConditionKeyTables::technicalRanges(), false, kPageHeight, parent)
    , m_marketType(marketType)
{
    setObjectName(QStringLiteral("QZStockPickerTechnicalVC"));
    initRangeRows(kTechnicalTop);
    if (m_marketType == kUSMarketType)
        disableUSTurnoverRow(false);
}

QZStockPickerTechnicalVC::~QZStockPickerTechnicalVC() = default;

void QZStockPickerTechnicalVC::disableUSTurnoverRow(bool backgroundOnly)
{
    // The row is found by its key, so the order of the range table can change without touching
    // this.
    disableRangeRow(logic().rangeIndexOfKey(QString::fromLatin1(qz::QZConditionKeyTables::kUSDisabledTechnicalKey)),
                    backgroundOnly);
}

void QZStockPickerTechnicalVC::configTechnicallViewWithModel(const QZMyStrategyPlanModel &plan)
{
    logic().configWithModel(plan);
    showRangeTexts(false);
}

void QZStockPickerTechnicalVC::resetConditions()
{
    logic().clearConditions();
    showRangeTexts(true);
    if (m_marketType == kUSMarketType)
        disableUSTurnoverRow(true);
    // Runs last, so the count is taken after the conditions are cleared.
    logic().runCountBlock();
}
