/*
 * Gives the all-aspects page its US name and size; the layout comes from the paneLayout()
 * override.
 */
#include "screener/conditions/QZUSStockPickerAllAspectsVC.h"

#include "screener/conditions/QZStockPickerFundamentalVC.h"
#include "screener/conditions/QZStockPickerTechnicalVC.h"

QZUSStockPickerAllAspectsVC::QZUSStockPickerAllAspectsVC(QZStockPickerFundamentalVC *fundVC,
                                                         QZStockPickerTechnicalVC *techVC, QWidget *parent)
    : QZStockPickerAllAspectsVC(fundVC, techVC, parent)
{
    setObjectName(QStringLiteral("QZUSStockPickerAllAspectsVC"));
    // Virtual calls in a base constructor don't reach this override, so the US size, 270 by 1201,
    // is set here.
    resize(int(qz::QZStockPickerPaneLayout::kDocumentWidth), int(paneLayout().allHeight));
}

QZUSStockPickerAllAspectsVC::~QZUSStockPickerAllAspectsVC() = default;
