#pragma once

#include <QtGlobal>

// The module bar's request for a panel of a module number (0 to 10).
class QZToolBarVCDelegate
{
public:
    virtual ~QZToolBarVCDelegate() = default;

    virtual void createDesignationVC(qint64 module) { (void)module; }
};
