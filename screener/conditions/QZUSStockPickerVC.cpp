/*
 * Turns the Hong Kong pane into the US one by handing its base a layout, a name, a market type and
 * two factories for the pages.
 */
#include "screener/conditions/QZUSStockPickerVC.h"

#include "screener/conditions/QZUSStockPickerAllAspectsVC.h"
#include "screener/conditions/QZConditionRangeField.h"
#include "screener/conditions/QZStockPickerTechnicalVC.h"
#include "screener/conditions/QZUSStockPickerFundamentalVC.h"

QZUSStockPickerVC::QZUSStockPickerVC(QWidget *parent)
    : QZHKStockPickerVC(unitedStatesParts(), parent)
{
}

QZUSStockPickerVC::~QZUSStockPickerVC() = default;

QZHKStockPickerVC::PaneParts QZUSStockPickerVC::unitedStatesParts()
{
    // The factories let the base work with US pages through their base types.
    return {qz::QZStockPickerPaneLayout::unitedStates(), QStringLiteral("QZUSStockPickerVC"), kTechnicalMarketType,
            [](QWidget *parent) { return new QZUSStockPickerFundamentalVC(parent); },
            [](QZStockPickerFundamentalVC *fund, QZStockPickerTechnicalVC *tech, QWidget *parent) {
                return new QZUSStockPickerAllAspectsVC(fund, tech, parent);
            }};
}

QZUSStockPickerFundamentalVC *QZUSStockPickerVC::usFundamentalVC()
{
    // The cast is unchecked: it relies on fundamentalVC() being the page from the factory above.
    return static_cast<QZUSStockPickerFundamentalVC *>(fundamentalVC());
}
