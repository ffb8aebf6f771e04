/*
 * Maps a layout number from 0 to 4 to the card's modules, their options, a preferred size and
 * their rectangles. The functions keep no state and depend on their arguments alone. frames does
 * the geometry, with bookHeight supplying the order book's height; any other layout number gives
 * an empty or default result. In the rectangles y counts from the edge opposite the bar, so
 * BaseInfo lies against the bar and the rest fills the space towards 0.
 */
#include "quote/card/QZQuoteCardLayouts.h"

namespace qz {

using CardModule = QZQuoteCardLayouts::Module;

// The cases set just what differs from a default Making, so layouts 2 and 3 and unknown numbers
// get the defaults unchanged.
QZQuoteCardLayouts::Making QZQuoteCardLayouts::making(qint64 layout)
{
    Making m;
    switch (layout) {
    case 0:
        m.baseVertical = true;
        break;
    case 1:
        m.simpleBook = true;
        m.ticksHKEdition = true;
        m.ticksZoomShown = false;
        m.ticksTipsShown = false;
        m.barInFront = true;
        m.takesMarketAgain = true;
        break;
    case 4:
        m.ticksOneCol = false;
        m.takesMarketAgain = true;
        break;
    default:
        break;
    }
    return m;
}

// Keep these lists in step with frames, which places the same modules for each layout. Layout 4
// has no divider, and layouts 2 and 3 use FiveLev in place of FiveLecel.
QList<CardModule> QZQuoteCardLayouts::modules(qint64 layout)
{
    switch (layout) {
    case 0:
        return {Module::BaseInfo, Module::PerTrade, Module::FiveLecel, Module::Broker, Module::Divider};
    case 1:
        return {Module::BaseInfo, Module::Broker, Module::Divider, Module::FiveLecel, Module::PerTrade};
    case 2:
        return {Module::BaseInfo, Module::FiveLev, Module::Broke, Module::Divider};
    case 3:
        return {Module::BaseInfo, Module::FiveLev, Module::PerTrade, Module::Divider};
    case 4:
        return {Module::BaseInfo, Module::PerTrade, Module::FiveLecel, Module::Broker};
    default:
        return {};
    }
}

double QZQuoteCardLayouts::bookHeight(qint64 layout, Levels levels)
{
    switch (layout) {
    case 0:
    case 4:
        return levels.ten ? 240 : 140;
    case 1:
        return levels.ten ? 270 : 170;
    case 2:
    case 3:
        // 424 until the member switches, whatever the levels.
        return levels.switched && !levels.ten ? 224 : 424;
    default:
        return 0;
    }
}

QSizeF QZQuoteCardLayouts::preferredSize(qint64 layout, bool tenLevels)
{
    switch (layout) {
    case 0:
    case 1:
        return {540, 430};
    case 2:
    case 3:
        // The 120 covers the 90 of BaseInfo and 30 more. With ten levels and a bar of 30, the
        // height of 548 puts BaseInfo at 428, exactly the neighbour's height before a switch.
        return {360, (tenLevels ? 428.0 : 228.0) + 120};
    case 4:
        return {360, 600};
    default:
        return {};
    }
}

QList<QZQuoteCardLayouts::Placement> QZQuoteCardLayouts::frames(qint64 layout, Levels levels,
                                                                 const QSizeF &cardSize, double barHeight)
{
    const double w = cardSize.width();
    const double h = cardSize.height();
    const double barBottom = h - barHeight;
    const double book = bookHeight(layout, levels);
    switch (layout) {
    case 0: {
        // For a 540 by 430 card with a bar of 30, BaseInfo starts at y 235 and PerTrade fills 0 to
        // 235. A ten-level book of 240 takes 161 to 401, and Broker gets the 161 left.
        const QRectF base(0, barBottom - 165, 180, 165);
        const double bookTop = h - 29;
        return {{Module::BaseInfo, base},
                {Module::PerTrade, QRectF(0, 0, base.width(), base.y())},
                {Module::FiveLecel, QRectF(base.right(), bookTop - book, w + 1 - base.right(), book)},
                {Module::Broker, QRectF(base.right(), 0, w - base.right(), bookTop - book)},
                {Module::Divider, QRectF(base.right() - 1, 0, 1, barBottom)}};
    }
    case 1: {
        const QRectF base(0, barBottom - 90, 360, 90);
        // The book reaches 1 px past the card's width: at 540 it runs from 364 to 541, while
        // PerTrade runs from 364 to 540.
        const QRectF bookFrame(w + 1 - 177, 0, 177, book);
        return {{Module::BaseInfo, base},
                {Module::Broker, QRectF(0, 0, base.right(), base.y())},
                {Module::Divider, QRectF(base.right() - 1, 0, 1, barBottom)},
                {Module::FiveLecel, bookFrame},
                {Module::PerTrade, QRectF(w - 176, book, 176, h - 6 - book)}};
    }
    case 2:
    case 3: {
        // At 360 by 548 with a bar of 30, BaseInfo starts at 428. Before a switch with ten levels
        // the book starts at 4 and its neighbour at 0; after a switch to five both are 224 high
        // and start at 204.
        const QRectF base(0, barBottom - 90, w, 90);
        const double half = base.width() / 2;
        // The neighbour is 428 or 228 until a switch, then the book's height.
        const double side = levels.switched ? book : (levels.ten ? 428.0 : 228.0);
        return {{Module::BaseInfo, base},
                {Module::FiveLev, QRectF(0, base.y() - book, half, book)},
                {layout == 2 ? Module::Broke : Module::PerTrade, QRectF(half, base.y() - side, base.right() - half, side)},
                {Module::Divider, QRectF(half, 0, 1, base.y())}};
    }
    case 4: {
        // The modules stack without gaps. At 360 by 600 with a bar of 30 and ten levels, BaseInfo
        // starts at 480, the ticks at 355 and the book at 115, leaving 115 for Broker.
        const QRectF base(0, barBottom - 90, w, 90);
        const QRectF ticks(0, base.y() - 125, w, 125);
        const double bookTop = base.y() - 125;
        return {{Module::BaseInfo, base},
                {Module::PerTrade, ticks},
                {Module::FiveLecel, QRectF(0, bookTop - book, w + 1, book)},
                {Module::Broker, QRectF(0, 0, w, bookTop - book)}};
    }
    default:
        return {};
    }
}

} // namespace qz
