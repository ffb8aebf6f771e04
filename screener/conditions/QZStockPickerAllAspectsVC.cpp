/*
 * Takes the pane's two existing pages in as children and places them by the frames of the layout.
 * The pane moves the pages out again for their own tabs, so setupUI has to run each time this page
 * is to be shown. The pages are held by QPointer, and one that has been deleted is skipped.
 */
#include "screener/conditions/QZStockPickerAllAspectsVC.h"

#include "screener/conditions/QZStockPickerFundamentalVC.h"
#include "screener/conditions/QZStockPickerTechnicalVC.h"
#include "uikit/QZFlipGeometry.h"

QZStockPickerAllAspectsVC::QZStockPickerAllAspectsVC(QZStockPickerFundamentalVC *fundVC,
                                                     QZStockPickerTechnicalVC *techVC, QWidget *parent)
    : QWidget(parent)
    , m_fundamentalVC(fundVC)
    , m_technicalVC(techVC)
{
    setObjectName(QStringLiteral("QZStockPickerAllAspectsVC"));
    // A first size only: an override of paneLayout is not in force inside the constructor, so
    // setupUI sets the size again from it.
    resize(int(qz::QZStockPickerPaneLayout::kDocumentWidth), int(qz::QZStockPickerPaneLayout::hongKong().allHeight));
}

QZStockPickerAllAspectsVC::~QZStockPickerAllAspectsVC() = default;

QZStockPickerFundamentalVC *QZStockPickerAllAspectsVC::fundamentalVC() const
{
    return m_fundamentalVC;
}

QZStockPickerTechnicalVC *QZStockPickerAllAspectsVC::technicalVC() const
{
    return m_technicalVC;
}

void QZStockPickerAllAspectsVC::setupUI()
{
    const qz::QZStockPickerPaneLayout layout = paneLayout();
    resize(int(qz::QZStockPickerPaneLayout::kDocumentWidth), int(layout.allHeight));
    if (m_technicalVC) {
        // setParent hides the page, hence the show once its frame is set.
        m_technicalVC->setParent(this);
        QZFlipGeometry::setFrame(m_technicalVC, layout.technicalFrameInAllAspects(), false);
        m_technicalVC->show();
    }
    if (m_fundamentalVC) {
        m_fundamentalVC->setParent(this);
        QZFlipGeometry::setFrame(m_fundamentalVC, layout.fundamentalFrameInAllAspects(), false);
        m_fundamentalVC->show();
        m_fundamentalVC->raise();
    }
}
