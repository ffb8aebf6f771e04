#pragma once

#include <QSizeF>
#include <QVariantList>

class QZTradeCardPanel;

namespace qz {

// The card's copy of its selected panel (the "c" key): the panel's class
// with the market and style slots its kind gives, its own stock for a
// chart, quote card or ticket (the default stock otherwise), the frame's
// size centred on the visible area. A frame without a panel copies as "".
class QZTradeCardCopy
{
public:
    QZTradeCardCopy() = delete;

    static QVariantList describe(QZTradeCardPanel *panel, const QSizeF &frameSize,
                                 const QSizeF &visibleSize);
};

} // namespace qz
