#pragma once

#include "market/lists/QZListPageLogic.h"

// The A-share page without its widgets: the eight tabs (dashboard, all
// A-shares, the four boards, industries and concepts) with the drop-downs of
// tabs 6 and 7.
class QZHSMarketLogic : public QZListPageLogic
{
    Q_OBJECT

public:
    explicit QZHSMarketLogic(QObject *parent = nullptr);

    static Params hsParams();
};
