#pragma once

#include "screener/conditions/QZHKStockPickerVC.h"

class QZUSStockPickerFundamentalVC;

// The US condition pane: the Hong Kong pane's twin with the US fundamental
// page, the technical page of market type 2 and the US heights.
class QZUSStockPickerVC : public QZHKStockPickerVC
{
    Q_OBJECT

public:
    static constexpr qint64 kTechnicalMarketType = 2;

    explicit QZUSStockPickerVC(QWidget *parent = nullptr);
    ~QZUSStockPickerVC() override;

    QZUSStockPickerFundamentalVC *usFundamentalVC();

private:
    static PaneParts unitedStatesParts();
};
