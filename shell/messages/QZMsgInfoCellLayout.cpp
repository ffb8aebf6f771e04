/*
 * Starts from the defaults of an ordinary message and overrides them for personal messages and for
 * price alerts that offer buy and sell.
 */
#include "shell/messages/QZMsgInfoCellLayout.h"

#include "common/CommonTools.h"

namespace qz {

namespace {
constexpr qint64 kMsgCellAShareMarket = 1;
constexpr qint64 kMsgCellIndexFutures = 8;
} // namespace

QZMsgInfoCellLayout QZMsgInfoCellLayout::forMessage(qint64 category, const QString &dataType)
{
    QZMsgInfoCellLayout layout;
    // Runs first and for every category, as the hover rule below needs the market, the stock type
    // and the index flag it leads to.
    CommonTools::judgeMarket(&layout.marketType, &layout.stockType, dataType);
    layout.isIndex = CommonTools::isIndexType(layout.stockType);
    if (category == kPersonalCategory) {
        layout.showsTitle = false;
        layout.showsTopDate = false;
        layout.contentTop = kPersonalContentTop;
        layout.showsBottomDate = true;
    }
    // Only what the fast trade can take: no index, no A-share, no index future.
    if (category == kPriceAlertCategory && !layout.isIndex &&
        layout.marketType != kMsgCellAShareMarket && layout.stockType != kMsgCellIndexFutures) {
        // Narrowing the content from 610 to 550 makes the room for the buttons.
        layout.supportHover = true;
        layout.contentWidth = kHoverContentWidth;
    }
    return layout;
}

} // namespace qz
