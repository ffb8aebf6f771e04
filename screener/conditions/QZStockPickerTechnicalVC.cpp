#include "screener/conditions/QZStockPickerTechnicalVC.h"

#include "common/QZSkinThemeManager.h"
#include "common/QZThemeKeys.h"
#include "screener/QZMyStrategyPlanModel.h"
#include "screener/conditions/QZConditionRangeField.h"
#include "uikit/QZLabel.h"
#include "uikit/views/QZTipsButton.h"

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
    const int row = logic().rangeIndexOfKey(QString::fromLatin1(qz::QZConditionKeyTables::kUSDisabledTechnicalKey));
    if (row < 0)
        return;
    for (QZConditionRangeField *field : {fromField(row), toField(row)}) {
        field->setBackgroundColorKey(QString::fromLatin1(qz::kTheme_kmain_inenable));
        if (backgroundOnly)
            continue;
        field->setEnabled(false);
        field->setBorderColorKey(QString::fromLatin1(qz::kTheme_f_inenable));
    }
    if (backgroundOnly)
        return;
    const QColor disabledText = QZSkinThemeManager::shareSkinManager()->colorForName(qz::kTheme_t_inenable);
    if (QLabel *to = toLabel(row)) {
        QPalette palette = to->palette();
        palette.setColor(QPalette::WindowText, disabledText);
        to->setPalette(palette);
    }
    if (QZTipsButton *title = titleButton(row)) {
        title->setTitleColor(disabledText);
        if (QZLabel *label = title->displayLabel())
            label->setTextColor(disabledText);
    }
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
    logic().runCountBlock();
}
