#pragma once

#include "screener/conditions/QZStockPickerPaneLayout.h"

#include <QPointer>
#include <QWidget>

class QZStockPickerFundamentalVC;
class QZStockPickerTechnicalVC;

// The 全部 page of the Hong Kong pane: the pane's own two pages, the
// fundamental page over the technical page. It never makes pages.
class QZStockPickerAllAspectsVC : public QWidget
{
    Q_OBJECT

public:
    QZStockPickerAllAspectsVC(QZStockPickerFundamentalVC *fundVC, QZStockPickerTechnicalVC *techVC,
                              QWidget *parent = nullptr);
    ~QZStockPickerAllAspectsVC() override;

    QWidget *view() { return this; }
    QZStockPickerFundamentalVC *fundamentalVC() const;
    QZStockPickerTechnicalVC *technicalVC() const;

    // Moves both page views in: the technical page first, then the
    // fundamental page above it.
    void setupUI();

protected:
    virtual qz::QZStockPickerPaneLayout paneLayout() const { return qz::QZStockPickerPaneLayout::hongKong(); }

private:
    QPointer<QZStockPickerFundamentalVC> m_fundamentalVC;
    QPointer<QZStockPickerTechnicalVC> m_technicalVC;
};
