#pragma once

#include <QtGlobal>

// The quote card behind its layout picker.
class QZQuteStyleDelegate
{
public:
    virtual ~QZQuteStyleDelegate() = default;
    // The member clicked layout 0 to 4 (also the one already marked).
    virtual void selectChangeStyle(qint64 style) { (void)style; }
};
