#pragma once

#include <QList>
#include <QRectF>
#include <QSizeF>

namespace qz {

// The five layouts of the quote card as a plain table: which modules each
// builds, how it makes them, their frames (in the card's own bottom-left
// measure, from the card's size and its bar's height) and the size the
// layout prefers.
class QZQuoteCardLayouts
{
public:
    QZQuoteCardLayouts() = delete;

    static constexpr int kLayoutCount = 5;
    // The top bar's height (the layout's own choice; layout 0 puts its
    // order book 29 below the top whatever the bar).
    static constexpr double kBarHeight = 29;

    enum class Module {
        BaseInfo,  // QZBaseInfoVC
        FiveLecel, // QZStockFiveLevView, layouts 0, 1, 4
        FiveLev,   // QZFiveLevelVC, layouts 2, 3
        PerTrade,  // PerTradeVC
        Broker,    // TradingBrokersVC, layouts 0, 1, 4
        Broke,     // QZTradeBrokerVC, layout 2
        Divider,
    };

    // How a layout makes its modules.
    struct Making
    {
        bool baseVertical = false;
        bool simpleBook = false;     // QZStockFiveLevView's simple style
        bool ticksOneCol = true;
        bool ticksHKEdition = false;
        bool ticksZoomShown = true;
        bool ticksTipsShown = true;
        bool barInFront = false;     // the bar goes in front of the ticks
        bool takesMarketAgain = false; // market type taken again at build
    };

    struct Placement
    {
        Module module;
        QRectF frame;
    };

    // The order book's state: its levels, and for layouts 2 and 3 whether
    // the member switched it since the layout was built.
    struct Levels
    {
        bool ten = false;
        bool switched = false;
    };

    static bool isLayout(qint64 layout) { return layout >= 0 && layout < kLayoutCount; }
    static Making making(qint64 layout);
    // The modules of a layout in the order they are made; none outside 0-4.
    static QList<Module> modules(qint64 layout);
    static QList<Placement> frames(qint64 layout, Levels levels, const QSizeF &cardSize,
                                   double barHeight = kBarHeight);
    static QSizeF preferredSize(qint64 layout, bool tenLevels);
    // The order book's height for a level count in a layout.
    static double bookHeight(qint64 layout, Levels levels);
};

} // namespace qz
