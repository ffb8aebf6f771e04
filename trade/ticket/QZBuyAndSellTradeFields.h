#pragma once

#include "session/codetable/QZSearchStockData.h"

#include <QList>
#include <QString>
#include <QtGlobal>

class QZStockItem;

// What the order ticket's logic needs of its widget: the texts of the twin
// fields of both layouts, focus and outlines, the embedded order book, the
// suggestion list and the order button. The widget implements it for its
// real controls; tests use a fake. Main thread only.
//
// Every entry control exists in both layouts; the logic names the layout and
// the role, and writes both twins where both must show the same.
class QZBuyAndSellTradeFields
{
public:
    // showType: 0 layout one (compact), 1 layout two (wide, with order book).
    enum Layout : int {
        kLayoutOne = 0,
        kLayoutTwo = 1,
    };

    enum Role : int {
        kTypeField,      // typeTextBox / secTypeTxt
        kCodeField,      // codeTextBox / secCodeTxt
        kNameLabel,      // codeName / secCodeName
        kPriceField,     // priceTextBox / secPriceTxt
        kQuantityField,  // numberTextBox / secNumTxt
        kAmountLabel,    // orderAmount / orderNum
        kTradableButton, // buyNumber / secTradableBtn: cash-buyable or sellable
        kSellableButton, // soldNumber / (layout two shows it on secTradableBtn)
        kMarginButton,   // marignBtn / secFinCanBuy
    };

    // The boxes that carry an outline.
    enum Box : int {
        kCodeBox,        // the code box (tmpView when focused)
        kPriceBox,       // priceBox / secPriceBox
        kQuantityBox,    // numberBox / secNumBox
        kOrderButtonBox, // buyOrSellBtn / placeOrderBtn
    };

    virtual ~QZBuyAndSellTradeFields() = default;

    // ---- Texts ----------------------------------------------------------------

    virtual QString text(Layout layout, Role role) const = 0;
    virtual void setText(Layout layout, Role role, const QString &text) = 0;
    // Title colour of a readout button, a theme colour name.
    virtual void setTextColorName(Layout layout, Role role, const QString &themeColorName)
    {
        (void)layout;
        (void)role;
        (void)themeColorName;
    }

    // ---- Focus and outlines -----------------------------------------------------

    // Makes the field the keyboard focus (first responder).
    virtual void focus(Layout layout, Role role) = 0;
    // The field gives up the focus.
    virtual void resignFocus(Layout layout, Role role) = 0;
    // A 1 pt outline of the theme colour name (or a "#rrggbb" text; empty
    // clears it).
    virtual void setBoxBorder(Layout layout, Box box, const QString &colorName) = 0;
    // The pointer becomes the crosshair after leaving a field by Enter or Tab.
    virtual void setCrosshairCursor() {}

    // ---- Side -----------------------------------------------------------------------

    // Draws the side chosen (buttons, order button title and colour) in both
    // layouts; the logic has already set isBuy.
    virtual void showSide(bool isBuy) = 0;

    // ---- Margin tip ---------------------------------------------------------------

    // tipBtn ("若买入,会用到融资"), in the layout shown.
    virtual void setMarginTipVisible(bool visible) = 0;
    // The order-type hint icon beside the type box of the layout.
    virtual void setTypeHintVisible(Layout layout, bool visible)
    {
        (void)layout;
        (void)visible;
    }

    // ---- Price entry ---------------------------------------------------------------

    // The cover over the layout's price box: covered hides the price field
    // (its text is the logic's to keep or empty), uncovered shows it again.
    virtual void setPriceCovered(Layout layout, bool covered)
    {
        (void)layout;
        (void)covered;
    }
    // The layout's price-source button ("价格锁").
    virtual void setPriceSourceEnabled(Layout layout, bool enabled)
    {
        (void)layout;
        (void)enabled;
    }
    // The text behind the layout's order-type hint icon.
    virtual void setTypeHintText(Layout layout, const QString &hint)
    {
        (void)layout;
        (void)hint;
    }

    // ---- Embedded order book (layout two) ------------------------------------------

    virtual void orderBookSetStock(qint64 marketType, const QZStockItem &stockItem) = 0;
    // Its subscription ends and its figures read "--".
    virtual void orderBookEmpty() = 0;

    // ---- Suggestion list ---------------------------------------------------------

    // Opens (or refreshes) the list under the code box of the layout shown,
    // also when rows is empty. identifier: "HKcodeTextBox" or "UScodeTextBox".
    virtual void showSearchRows(const QList<QZSearchStockData> &rows,
                                const QString &identifier) = 0;
    virtual void closeSearchList() = 0;

    // ---- Order button and confirmation ------------------------------------------------

    // The order confirmation window is open.
    virtual bool isConfirmationOpen() const = 0;
    // Presses the layout's order button (buyOrSellBtn / placeOrderBtn).
    virtual void pressOrderButton(Layout layout) = 0;
};
