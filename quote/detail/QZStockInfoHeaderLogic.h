#pragma once

#include "session/member/QZOptionalGroupOperateModel.h"

#include <QList>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QVariantMap>


#include <array>

class QZStockInfoEntity;

namespace qz {

// What the detail page header shows for a snapshot, and how its flag chips
// and watchlist rows are decided; no widgets.
class QZStockInfoHeaderLogic
{
public:
    // ---- Texts ----------------------------------------------------------------------

    struct PriceLine
    {
        QString price;  // with arrow and a trailing blank
        QString change; // change, two blanks, percent
        int direction = 0; // 1 rise, -1 fall, 0 unchanged
        bool grey = false; // suspended and the like
        double value = 0;
        double yClose = 0;
    };
    static PriceLine priceLine(const QZStockInfoEntity &entity);
    // "--" "--" without a time.
    static QString timeText(const QZStockInfoEntity &entity);
    static QString statusText(const QZStockInfoEntity &entity);
    // Only status 0 and 3 trade.

    struct Buttons
    {
        bool fastTrade = false;
        bool alert = false;
        double alertRightMargin = -44;
    };
    static Buttons buttons(const QZStockInfoEntity &entity);
    // The underlying of a warrant or CBBC: code and data type; empty otherwise.
    static bool hasUnderlyingLine(const QZStockInfoEntity &entity);
    static QString underlyingDataType(const QString &code);

    // ---- Flag chips ------------------------------------------------------------------

    enum Chip { Finance = 0, ShortSell = 1, Tong = 2, Jing = 3 };
    struct ChipState
    {
        bool shown = false;
        QRectF frame; // in the header, from its top left
        QString label;
        QString colour;
        QString tip;
        QSizeF tipSize;
    };
    struct Member
    {
        QString status;
        QString hkMarginStatus;
        QString usStockStatus;
        QString usMarginStatus;
    };
    // Whether the chips wait for request 78.
    static bool needsMarginQuery(const QZStockInfoEntity &entity, const Member &member);
    // Lays the chips after the code-name label and decides them by market.
    // Returns false when the snapshot lacks the flags to decide (the next
    // refresh tries again). marginRatio fills the margin tip.
    static bool configTipsBtnHidden(const QZStockInfoEntity &entity, bool hideMargin, const QRectF &codeNameFrame,
                                    std::array<ChipState, 4> &chips, const QString &marginRatio = QString());
    static std::array<ChipState, 4> initialChips();

    // ---- Watchlist pop-up --------------------------------------------------------------

    // A row of the group dialog: the pop-up hands its rows to the dialog's logic.
    using GroupRow = QZOptionalGroupOperateModel;
    // Type 0 (add): "添加自选" ticked, then every user group unticked; type
    // 1 (delete): "删除自选" ticked, then the groups holding the code, ticked.
    static QList<GroupRow> configCustomGroups(int type, const QVariantMap &groupStocks, const QString &code);
    // The pop-up's top left on screen for a button whose lower-left corner
    // is at `buttonBottomLeft` (screen, y down): 276 left and 280 below,
    // measured to the window's lower-left corner as the platform does.
    static QPointF popupOrigin(const QPointF &buttonBottomLeft, double popupHeight);
};

} // namespace qz
