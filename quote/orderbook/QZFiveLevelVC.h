/*
 * Declares a widget that owns the cells it paints and acts as the click delegate of each. The
 * public part takes the stock and the owner's delegate and exposes the state shown; subscribing,
 * merging and drawing stay private and are driven by the lifetime handlers, pushes and input. The
 * book is kept by level, with 1 the best price, while cells are kept by screen row, so code that
 * touches both must convert.
 */
#pragma once

#include "quote/orderbook/BuyOrSellFiveLevDelegate.h"
#include "quote/orderbook/QZFiveLevelCell.h"
#include "quote/orderbook/QZOrderBookModel.h"
#include "quote/orderbook/QZOrderBookServices.h"
#include "session/records/DelayTimeModel.h"
#include "session/records/QZStockItem.h"
#include "uikit/ScreenLifetime.h"

#include <QWidget>

#include <array>
#include <functional>
#include <memory>
#include <vector>

class FiveLevelDelegate;
class HqLevelListDataResponse;
class OrderBookFullNotify;
class QAbstractButton;

// The order book of the trading page's quote card: the ask ladder above the
// bid ladder, five or ten levels a side, under a title strip with a 5/10
// switch. Only the row of a pushed level redraws, at most once per interval
// of each level, and a changed quantity or order count flashes briefly.
class QZFiveLevelVC : public QWidget, public BuyOrSellFiveLevDelegate
{
    Q_OBJECT

public:
    using Side = qz::QZOrderBookModel::Side;

    static constexpr double kTitleHeight = 24.0;

    static QZFiveLevelVC *initWithIsVertical(bool isVertical, qint64 marketType,
                                             const qz::QZOrderBookServices &services = {},
                                             QWidget *parent = nullptr);
    QZFiveLevelVC(bool isVertical, qint64 marketType, const qz::QZOrderBookServices &services = {},
                  QWidget *parent = nullptr);
    ~QZFiveLevelVC() override;

    qz::ScreenLifetime &lifetime() { return m_lifetime; }

    void setStockItem(const QZStockItem &stock);
    const QZStockItem &stockItem() const { return m_stockItem; }
    // Empty while nothing is subscribed, and also after the screen has disappeared, although
    // stockItem() still holds its stock.
    const QZStockItem &orderedItem() const { return m_orderedItem; }
    void setDelegate(FiveLevelDelegate *delegate) { m_delegate = delegate; }
    // Unless this is set, fiveLevClickAction builds its record but tells the delegate nothing.
    void setIsDealPage(bool isDealPage) { m_isDealPage = isDealPage; }
    void setFiveBlock(std::function<void()> block) { m_fiveBlock = std::move(block); }

    // tag 0 five levels, any other ten.
    void selectLevTypeAction(int tag);

    // BuyOrSellFiveLevDelegate
    void fiveLevClickAction(QZFiveLevelCell *cell, bool isBuyLev, bool isClickprice) override;

    // ---- What it shows --------------------------------------------------------
    bool isFiveLev() const { return m_isFiveLev; }
    bool isPreIpo() const { return m_isPreIpo; }
    bool reqBaseDataSuccess() const { return m_reqBaseDataSuccess; }
    qint64 markeType() const { return m_markeType; }
    // Index 0 is level 1, the row at the bottom of the ask table.
    const QList<FiveLevModel> &sellDataArray() const { return m_book.levels(Side::Ask); }
    const QList<FiveLevModel> &buyDataArray() const { return m_book.levels(Side::Bid); }
    // Rows per side on screen; the book may hold more or fewer levels than this.
    int numberOfRows() const { return m_isFiveLev ? 5 : 10; }
    // The upper table lists the asks, the lower one the bids.
    QZFiveLevelCell &cell(Side side, int row) { return *m_cells[int(side)][row]; }
    QRectF rowRect(Side side, int row) const;
    // Rows drawn so far, for each table.
    int rowDraws(Side side) const { return m_rowDraws[int(side)]; }
    bool buttonsShown() const;

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    bool gatePasses() const;
    void subscribe();
    void requestSnapshot();
    void levDataCallBack(const HqLevelListDataResponse &answer);
    void cancelSubscription();
    void pushCallback(const OrderBookFullNotify &push);
    void onAppear();
    void onDisappear();
    void lev2SwitchAction();
    void emptyLists();
    void rebuildThrottles(Side side, qint64 date);
    void reloadTable(Side side);
    // Ignores a row outside the current view, so a level hidden by the five-level view costs no
    // drawing.
    void reloadRow(Side side, int row);
    void drawRow(Side side, int row);
    void changeHighlight(Side side, int row, int level);
    void updateButtons();
    QRectF tableRect(Side side) const;
    QZFiveLevelCell *cellAt(const QPointF &pos, QPointF *local);

    qz::QZOrderBookServices m_services;
    qz::ScreenLifetime m_lifetime;
    QZStockItem m_stockItem;
    QZStockItem m_orderedItem;
    // Compared with 2 for the US layout, while 1 and 2 both hide the 5/10 switch.
    qint64 m_markeType = 0;
    bool m_isVertical = true;
    bool m_isPreIpo = false;
    bool m_isFiveLev = true;
    bool m_isDealPage = false;
    // False from subscribe until the snapshot answer. A repeated request for the same subscription
    // leaves it true, so pushes keep flowing meanwhile.
    bool m_reqBaseDataSuccess = false;
    // Set just before a redraw caused by a push and used up by the first held row drawn.
    bool m_isPush = false;
    QString m_yClosePrice;
    qz::QZOrderBookModel m_book;
    // The book as it was before the latest accepted push.
    qz::QZOrderBookModel m_previous;
    // Indexed by side, then by level - 1.
    std::array<std::vector<std::unique_ptr<DelayTimeModel>>, 2> m_throttles;
    // Indexed by side, then by row. A redraw replaces the cell, so pointers and references to one
    // must not be kept across it.
    std::array<std::array<std::unique_ptr<QZFiveLevelCell>, 10>, 2> m_cells;
    // Grows by ten for a whole table, even when five rows are visible.
    std::array<int, 2> m_rowDraws{0, 0};
    // Not owned, may be null, and must outlive its use here.
    FiveLevelDelegate *m_delegate = nullptr;
    std::function<void()> m_fiveBlock;
    QAbstractButton *m_verFivBtn = nullptr;
    QAbstractButton *m_verTenBtn = nullptr;
    // Points into m_cells without owning; drawRow resets it when that cell is replaced.
    QZFiveLevelCell *m_hovered = nullptr;
};
