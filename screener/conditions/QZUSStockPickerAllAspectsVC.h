#pragma once

#include "screener/conditions/QZStockPickerAllAspectsVC.h"

// The 全部 page of the US pane: the taller US fundamental page over the
// technical page.
class QZUSStockPickerAllAspectsVC : public QZStockPickerAllAspectsVC
{
    Q_OBJECT

public:
    QZUSStockPickerAllAspectsVC(QZStockPickerFundamentalVC *fundVC, QZStockPickerTechnicalVC *techVC,
                                QWidget *parent = nullptr);
    ~QZUSStockPickerAllAspectsVC() override;

protected:
    qz::QZStockPickerPaneLayout paneLayout() const override { return qz::QZStockPickerPaneLayout::unitedStates(); }
};
