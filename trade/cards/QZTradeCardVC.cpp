/*
 * Lays the panels of a trade card on a scrolling canvas and keeps the frames, the panels in them
 * and the logic's slots in the same order; that position also numbers the panel's entry in the
 * layout store. The first appearance loads the view, starts the code table read and rebuilds the
 * panels from the store. A click moves a panel to the end of the lists. Stocks chosen in tickets,
 * watchlists and position lists come in as callbacks or notifications, and refreshTradeData()
 * spreads them to the linked panels. All list changes must keep the three orders and the store in
 * step.
 */
#include "trade/cards/QZTradeCardVC.h"

#include "common/QZKeyValueConversion.h"
#include "common/QZSkinThemeManager.h"
#include "platform/QZDispatch.h"
#include "platform/QZNotificationCenter.h"
#include "platform/QZScheduler.h"
#include "quote/card/QZQuoteVC.h"
#include "session/codetable/QZStockList.h"
#include "session/config/QZClientConfig.h"
#include "session/member/UserModel.h"
#include "trade/cards/QZDragView.h"
#include "trade/cards/QZPanelClipboard.h"
#include "trade/cards/QZPanelMenu.h"
#include "trade/cards/QZTradeCardCopy.h"
#include "trade/cards/QZTradeCardPanel.h"
#include "trade/cards/QZTradeCardTicket.h"
#include "trade/cards/QZTradePanelFactory.h"
#include "trade/cards/TradeVCDelegate.h"
#include "trade/chartpanel/QZTradeChartsVC.h"
#include "trade/condorders/QZCondiOrderListVC.h"
#include "trade/history/QZHistoryOrderListVC.h"
#include "trade/orders/QZOrderListVC.h"
#include "trade/orders/QZOrderListView.h"
#include "trade/orders/QZTradeListGridView.h"
#include "trade/positions/QZAccountsListView.h"
#include "uikit/QZEventFilter.h"
#include "uikit/QZScrollViewContent.h"
#include "uikit/grid/QZTableGrid.h"
#include "uikit/views/QZFlippedView.h"
#include "uikit/views/QZScroller.h"

#include <QEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QScreen>
#include <QScrollArea>
#include <QVBoxLayout>

#include <algorithm>

using CardKindsVC = QZTradePanelKinds;

namespace {

constexpr int kCardBgImageSide = 150;

QColor cardColor(const char *key)
{
    return QZSkinThemeManager::shareSkinManager()->colorForName(QString::fromLatin1(key));
}

} // namespace

QZTradeCardVC::QZTradeCardVC(qint64 identifTag, QWidget *parent, const QZTradeLayoutStore &store)
    : QWidget(parent), m_logic(identifTag), m_store(store)
{
    m_bgScrollView = new QScrollArea(this);
    m_bgScrollView->setObjectName(QStringLiteral("tradeCardScroll"));
    m_bgScrollView->setFrameShape(QFrame::NoFrame);
    // The canvas keeps the size reSetViewFrame() gives it; with a resizable widget the scroll area
    // would stretch it to the window instead.
    m_bgScrollView->setWidgetResizable(false);
    QZScroller::install(m_bgScrollView);
    m_bgView = new QZFlippedView();
    m_bgView->setObjectName(QStringLiteral("tradeCardCanvas"));
    m_bgScrollView->setWidget(m_bgView);
    // Two filters for two purposes: the viewport's is for resizes, the scroll area's own for keys.
    m_bgScrollView->viewport()->installEventFilter(this);
    m_bgScrollView->installEventFilter(this);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_bgScrollView);

    m_lifetime.setAppearHandler([this] {
        // Loading comes first, so that the stored panels exist when the loop at the end tells them
        // that they are on screen.
        loadViewIfNeeded();
        trackScreen();
        m_lifetime.observe(QStringLiteral("tradeRemoveSubViewNotification"),
                           [this](const QZNotification &n) { removeSubViewAction(n.object.toString()); });
        m_lifetime.observe(QStringLiteral("KQZNotificaitonLev2Switch"),
                           [this](const QZNotification &) { lev2SwitchAction(); });
        // Only the card on screen takes a position click.
        m_lifetime.observe(QStringLiteral("PositionListKey"),
                           [this](const QZNotification &n) { positionListAction(n.userInfo); });
        m_lifetime.observe(QStringLiteral("ClinchaDealNotification"),
                           [this](const QZNotification &) { clinchaDealNotification(); });
        // Each appearance starts the pass counter from zero again; stepRefRate() moves it on at
        // the end of a refresh pass.
        m_logic.setRefRate(0);
        showCanvasTop();
        for (QZTradeCardPanel *panel : std::as_const(m_subViewArray)) {
            if (panel)
                panel->panelAppear();
        }
    });
    m_lifetime.setDisappearHandler([this] {
        // Only the card on screen takes a position.
        m_logic.takeHeldPosition();
        // Column layouts are collected here, as the card leaves the screen, and not while the
        // member drags them.
        saveColumns();
        for (QZTradeCardPanel *panel : std::as_const(m_subViewArray)) {
            if (panel)
                panel->panelDisappear();
        }
    });
}

QZTradeCardVC::~QZTradeCardVC()
{
    if (m_watchedWindow)
        m_watchedWindow->removeEventFilter(this);
    // The canvas is deleted by the base class's child cleanup, after this class's part of the
    // object is gone. Without this it would still hold a delegate pointer to the card.
    m_bgView->setDelegate(nullptr);
}

void QZTradeCardVC::loadViewIfNeeded()
{
    // The flag is set before viewDidLoad() runs because InitializeUI() adds panels through
    // addSubVCFunction(), which calls this method again. Set afterwards, the two would call each
    // other without end.
    if (m_loaded)
        return;
    m_loaded = true;
    viewDidLoad();
}

void QZTradeCardVC::viewDidLoad()
{
    const bool custom = m_logic.card() == CardKindsVC::Card::Custom;
    m_bgImage = new QLabel(m_bgView);
    m_bgImage->setObjectName(QStringLiteral("tradeCardBgImage"));
    m_bgImage->setAlignment(Qt::AlignCenter);
    // Presses on the picture go through to the canvas, so a click there still clears the selection
    // and a right click still opens the menu.
    m_bgImage->setAttribute(Qt::WA_TransparentForMouseEvents);
    const QPixmap image = QZSkinThemeManager::shareSkinManager()->imageForName(
        QStringLiteral("QZCommon_stockPanelBgImage"));
    if (!image.isNull())
        m_bgImage->setPixmap(image.scaled(kCardBgImageSide, kCardBgImageSide, Qt::KeepAspectRatio,
                                          Qt::SmoothTransformation));
    m_bgImage->resize(kCardBgImageSide, kCardBgImageSide);
    // The canvas may show already: a child made now shows only when told.
    m_bgImage->show();
    m_bgView->setBgColor(cardColor("kTheme_trade_bg"));
    m_bgView->setDelegate(this);
    // This needs the background label to exist, because it also centres it, and it comes before
    // the panels are built on the canvas.
    reSetViewFrame();
    if (m_tradeDelegate && m_logic.card() == CardKindsVC::Card::HongKong)
        m_tradeDelegate->UnlockTheTransactionCallbackFunction();
    // A custom card keeps the margin states it was loaded with, and createDesignationModuleView()
    // sizes later modules by them. The other cards read the member's current state each time.
    if (custom) {
        UserModel *member = UserModel::currentUser();
        m_loadedMargins = {CardKindsVC::isMargin(member->hkMarginStatus()),
                           CardKindsVC::isMargin(member->usMarginStatus())};
    }
    // This starts the read and does not wait for it. Position clicks that come in before the table
    // is there are held by positionListAction().
    loadStockData();
    InitializeUI();
}

void QZTradeCardVC::loadStockData()
{
    // The code table is large: read on the pool, handed over whole on the
    // main thread, so a lookup sees the empty table or the complete one.
    QPointer<QZTradeCardVC> card(this);
    QZDispatch::globalAsync([card] {
        QList<QZSearchStockData> rows = QZStockList::getStcokData();
        QZDispatch::mainAsync([card, rows = std::move(rows)] {
            // The card may have been deleted while the pool was reading; the guarded pointer is
            // tested here, on the main thread, before it is used.
            if (!card)
                return;
            card->m_logic.setStockData(rows);
            // A position click that came before the table was held back and is replayed now that
            // its stock can be looked up. The disappear handler drops a held click, so none is
            // replayed for a card that has left the screen since.
            if (const std::optional<QVariantMap> held = card->m_logic.takeHeldPosition())
                card->positionListAction(*held);
        });
    });
}

void QZTradeCardVC::trackScreen()
{
    QScreen *screen = QGuiApplication::primaryScreen();
    // This runs on each appearance, so connections are changed only when the primary screen is
    // another one. Otherwise the handlers would pile up and each geometry change would lay out the
    // canvas several times.
    if (screen != m_screen) {
        if (m_screen)
            disconnect(m_screen, nullptr, this, nullptr);
        m_screen = screen;
        if (screen) {
            connect(screen, &QScreen::availableGeometryChanged, this, [this] { reSetViewFrame(); });
            connect(screen, &QScreen::geometryChanged, this, [this] { reSetViewFrame(); });
        }
        reSetViewFrame();
    }
    QWidget *w = window();
    // Until the card is placed in a window, window() returns the card itself, which is not
    // watched. When it has moved to another window, the filter moves along.
    if (w != this && w != m_watchedWindow) {
        if (m_watchedWindow)
            m_watchedWindow->removeEventFilter(this);
        m_watchedWindow = w;
        w->installEventFilter(this);
    }
}

void QZTradeCardVC::reSetViewFrame()
{
    // The canvas follows the screen, not the window: a smaller window scrolls.
    QRect visible, full;
    if (QScreen *screen = QGuiApplication::primaryScreen()) {
        visible = screen->availableGeometry();
        full = screen->geometry();
    }
    // With a 1440 x 900 screen and a 25-point menu bar the visible area is 1440 x 875, and the
    // canvas becomes 1380 x 775. With nothing at the top and a 70-point bar at the bottom, the
    // full height counts: 900 - 100 = 800, although 830 are visible.
    const int w = visible.width() - 60;
    // No menu bar above the visible area: the whole height counts.
    const bool reachesTop = visible.top() == full.top();
    const int h = (reachesTop ? full.height() : visible.height()) - 100;
    // Without a screen both rectangles are empty and the sums give -60 and -100; the clamp turns
    // them into an empty canvas.
    m_bgView->resize(std::max(0, w), std::max(0, h));
    if (m_bgImage)
        m_bgImage->move((m_bgView->width() - kCardBgImageSide) / 2,
                        (m_bgView->height() - kCardBgImageSide) / 2);
}

bool QZTradeCardVC::eventFilter(QObject *watched, QEvent *event)
{
    if (qz::isEventFor(watched, event, QEvent::KeyPress, m_bgScrollView)) {
        // A key a field or a list left unused climbs to the scroll view,
        // which would move the whole card under the pointer: it goes on to
        // the card unhandled. The member scrolls with the wheel and the bars.
        event->ignore();
        // Both halves are needed: returning true keeps the key from the scroll area, and the
        // ignored state lets Qt carry it on to the parent widget. Returning false would scroll; an
        // accepted event would be swallowed.
        return true;
    }
    if (qz::isEventFor(watched, event, QEvent::Resize,
                       [this] { return m_bgScrollView->viewport(); }))
        showCanvasTop();
    else if (qz::isEventFor(watched, event, QEvent::WindowStateChange, m_watchedWindow))
        reSetViewFrame();
    return QWidget::eventFilter(watched, event);
}

void QZTradeCardVC::showCanvasTop()
{
    // The panels hang from the canvas's top edge, where their title strips
    // (the handles that move them) lie: a window shorter than the canvas
    // shows that edge, not the empty bottom.
    QZScrollViewContent::scrollToTop(m_bgScrollView);
}

QSizeF QZTradeCardVC::referenceArea() const
{
    // New modules are placed against this area. It is the whole canvas for cards with the trait,
    // otherwise the card's own size, which a small window can make smaller than the canvas.
    return m_logic.traits().referenceIsCanvas ? QSizeF(m_bgView->size()) : QSizeF(size());
}

void QZTradeCardVC::setIsHasAdsorb(bool hasAdsorb)
{
    // The value is kept as well as passed on, since addSubVCFunction() gives it to frames added
    // later.
    m_isHasAdsorb = hasAdsorb;
    for (QZDragView *frame : std::as_const(m_dragViewArray))
        frame->setIsHasAdsorb(hasAdsorb);
}

void QZTradeCardVC::InitializeUI()
{
    // A card without a store entry stays an empty canvas.
    if (!m_store.hasCard(identifTag()))
        return;
    const QVariantMap entry = m_store.cardEntry(identifTag());
    UserModel *member = UserModel::currentUser();
    const bool anyMargin = CardKindsVC::isMargin(member->hkMarginStatus()) ||
                           CardKindsVC::isMargin(member->usMarginStatus());
    // The isInitialize argument is true here, so the panels are rebuilt without being written to
    // the store, selected or refreshed one by one.
    for (const QZTradeCardLogic::Placement &p : QZTradeCardLogic::buildPlan(entry, anyMargin))
        addSubVCFunction(p.className, p.frame, true, p.marketType, true, p.stock, p.panelStyle,
                         p.columns);
    m_logic.setHasSelect(false);
    // A negative result means that no panel was selected; highlight() then leaves all frames
    // plain.
    const int selected = QZTradeCardLogic::storedSelection(entry, int(m_dragViewArray.size()));
    if (selected >= 0)
        m_logic.setHasSelect(true);
    highlight(selected);
}

void QZTradeCardVC::highlight(int selected)
{
    // All frames are painted plain first, so at most one is marked afterwards. An index outside
    // the list, such as -1, marks none. The logic's hasSelect flag is not changed here; that is up
    // to the callers.
    const QColor main = cardColor("kTheme_f_main");
    for (QZDragView *frame : std::as_const(m_dragViewArray))
        frame->setBgColor(main);
    if (selected >= 0 && selected < m_dragViewArray.size()) {
        m_dragViewArray.at(selected)->setBgColor(cardColor("kTheme_f_high"));
        m_dragViewArray.at(selected)->raise();
    }
}

void QZTradeCardVC::renumber()
{
    // An identifier is the position written as text, and close requests, chart reports and frame
    // saves find their panel by it. It must therefore be renewed after each move or removal: when
    // position 1 of four is closed, the old 2 and 3 become 1 and 2.
    for (int j = 0; j < m_dragViewArray.size(); ++j) {
        m_dragViewArray.at(j)->setIdentifier(QZTradeCardLogic::identifier(j));
        if (QZTradeCardPanel *panel = m_subViewArray.at(j))
            panel->setIdentifier(QZTradeCardLogic::identifier(j));
    }
}

void QZTradeCardVC::addSubVCFunction(const QString &className, const QRectF &addViewRect,
                                     bool supportDrag, qint64 marketType, bool isInitialize,
                                     const QZStockItem &stockItem, qint64 panelStyle,
                                     const QVariantList &colmnArray)
{
    // Adds a frame, a slot and a panel at the end of their lists. With isInitialize set the panel
    // comes from the store and the method stops before it saves, selects or refreshes; otherwise
    // the panel is new and gets all three.
    loadViewIfNeeded();
    auto *frame = new QZDragView(addViewRect, m_bgView);
    frame->setIsHasAdsorb(m_isHasAdsorb);
    frame->setIsCanDrag(supportDrag);
    // The size is read before the append, so it is the new frame's own position: with three frames
    // present the fourth gets 3.
    frame->setIdentifier(QZTradeCardLogic::identifier(int(m_dragViewArray.size())));
    frame->setDelegate(this);
    frame->setNeighbourSource([this](const QZDragView *dv) {
        // The frames as drawn: a quote card or ticket resized by its style
        // keeps its stored frame until it is next clicked, and a frame must
        // snap to the edge the member sees.
        QList<QRectF> frames;
        for (const QZDragView *other : std::as_const(m_dragViewArray))
            if (other != dv)
                frames.append(other->frameRect());
        return frames;
    });
    m_dragViewArray.append(frame);
    m_logic.append(className, marketType);
    QPointer<QZTradeCardVC> card(this);
    // The identifier is read when the mouse is released and not captured now, because clicks and
    // removals renumber the frames in between.
    frame->setMouseUpBlock([card](QZDragView *dv) {
        if (!card)
            return;
        card->refreshTradeData(std::nullopt);
        card->m_store.saveSubViewFrame(card->identifTag(), dv->identifier().toLongLong(),
                                       dv->frameRect(), true);
    });
    QZTradePanelFactory::Request request{className, marketType, stockItem, panelStyle, isInitialize,
                                         colmnArray};
    request.ticketDelegate = this;
    request.quoteDelegate = this;
    request.chartDelegate = this;
    request.onWatchlistClick = [card](const QString &id) {
        if (card)
            card->reloadUI(id);
    };
    request.onWatchlistSelect = [card](QWidget *w, const QZStockItem &stock) {
        if (card)
            card->watchlistSelected(w, stock);
    };
    request.onWatchlistDeal = [card](const QZStockItem &stock) {
        if (card)
            card->watchlistDeal(stock);
    };
    // A panel that reports back while it is being built is not in m_subViewArray yet, so
    // indexOfView() does not find it and the report has no effect.
    QZTradeCardPanel *panel = QZTradePanelFactory::build(m_logic.card(), request, frame);
    if (panel)
        panel->setIdentifier(frame->identifier());
    // A null panel is appended too: leaving it out would shift the positions of the panels against
    // their frames and slots. This is why the loops over this list test for null.
    m_subViewArray.append(panel);
    // The US card's new chart follows the next pass, wherever it sits.
    if (className == CardKindsVC::kChart && m_logic.traits().newChartIsSource)
        m_logic.setSourceKey(m_logic.slots().constLast().key);
    frame->show();
    // A panel added later has missed the loop in the appear handler, so it is told here.
    if (panel && m_lifetime.isShown())
        panel->panelAppear();
    if (isInitialize)
        return;
    // The entry must exist before the steps below, which write the chart's stock and the frame
    // into it.
    m_store.saveAddSubViewAction(identifTag(), className, addViewRect, marketType, panelStyle);
    // A chart reported its stock before its entry existed: record it now.
    if (auto *chart = qobject_cast<QZTradeChartsVC *>(panel ? panel->panelView() : nullptr))
        tradeChartsViewDidSelectType(chart, chart->selectIndex(), chart->stockItem());
    clickSelectDragView(frame);
    m_logic.setRefRate(0);
    refreshTradeData(std::nullopt);
    if (window())
        window()->activateWindow();
}

void QZTradeCardVC::createDesignationModuleView(qint64 module)
{
    loadViewIfNeeded();
    UserModel *member = UserModel::currentUser();
    // The custom card uses the margins read when it was loaded, the other cards the member's state
    // now.
    const CardKindsVC::Margins margins =
        m_logic.card() == CardKindsVC::Card::Custom
            ? m_loadedMargins
            : CardKindsVC::Margins{CardKindsVC::isMargin(member->hkMarginStatus()),
                                   CardKindsVC::isMargin(member->usMarginStatus())};
    const double fundHeight = CardKindsVC::moduleFundHeight(m_logic.card(), module, margins);
    const auto m = CardKindsVC::module(module, referenceArea(), fundHeight);
    // When there is no such module nothing is added. Callers that want the new panel must look it
    // up again and be ready to find none.
    if (!m)
        return;
    addSubVCFunction(m->className, m->frame, true, m->marketType, false,
                     QZTradeLayoutStore::defaultStock(), 0, {});
}

int QZTradeCardVC::saveFrameClicked(QZDragView *dragView)
{
    const int i = int(m_dragViewArray.indexOf(dragView));
    // A frame that is not in this card's list changes nothing, and the caller gets -1.
    if (i < 0)
        return -1;
    // The store is addressed by the old position, so this comes before the lists are reordered.
    // Clicking B in A, B, C, D saves entry 1, then gives A, C, D, B, and the method returns 3.
    // Frames, panels and slots must all make the same move.
    m_store.saveSubViewFrame(identifTag(), i, dragView->frameRect(), true);
    m_dragViewArray.append(m_dragViewArray.takeAt(i));
    m_subViewArray.append(m_subViewArray.takeAt(i));
    m_logic.select(i);
    renumber();
    return int(m_dragViewArray.size()) - 1;
}

void QZTradeCardVC::clickSelectDragView(QZDragView *dragView)
{
    if (saveFrameClicked(dragView) < 0)
        return;
    highlight(int(m_dragViewArray.size()) - 1);
    // The linked panels show their own stock again.
    for (QZTradeCardPanel *panel : std::as_const(m_subViewArray)) {
        // An empty place gives a null view, for which both casts fail.
        QWidget *view = panel ? panel->panelView() : nullptr;
        if (auto *chart = qobject_cast<QZTradeChartsVC *>(view))
            chart->searchResultReload(chart->stockItem());
        else if (auto *quote = qobject_cast<QZQuoteVC *>(view))
            quote->mouseSelectReloadTxt(quote->stockItem());
    }
}

void QZTradeCardVC::clickDragViewChangeSize(QZDragView *dragView)
{
    // The frame keeps every panel 2 pt inside it; nothing more to lay out.
    (void)dragView;
}

void QZTradeCardVC::DrawViewClick(QZFlippedView *view, QMouseEvent *event)
{
    (void)view;
    (void)event;
    // The selection is dropped in three places: the store gets false with an empty rectangle, the
    // logic's flag is cleared, and -1 takes the colour off the frames. From then on
    // copySelectControl() does nothing until a panel is selected again.
    m_store.saveSubViewFrame(identifTag(), 0, QRectF(), false);
    m_logic.setHasSelect(false);
    highlight(-1);
    // A click beside the panels leaves any field, so c and v reach the page.
    setFocus(Qt::MouseFocusReason);
}

void QZTradeCardVC::flippedViewClickRightMouseUp(QZFlippedView *view, QMouseEvent *event)
{
    if (!event)
        return;
    QMenu *menu = minutesKMenu();
    setFocus(Qt::MouseFocusReason);
    menu->popup(view->mapToGlobal(event->position().toPoint()));
}

QMenu *QZTradeCardVC::minutesKMenu()
{
    return qz::QZPanelMenu::refill(m_minutesKMenu, this, qz::QZPanelClipboard::canvasPasteEnabled(),
                                   [this](int tag) { minutesItemClick(tag); });
}

void QZTradeCardVC::minutesItemClick(int tag)
{
    // The bare canvas has no panel to describe, so an empty list goes out with the tag.
    qz::QZPanelClipboard::post(tag, QVariantList());
}

void QZTradeCardVC::copySelectControl(int tag)
{
    if (!m_logic.hasSelect() || m_dragViewArray.isEmpty())
        return;
    // Selecting a panel by a click moves it to the end of the lists, so the last frame and the
    // last panel are the ones described.
    QZDragView *frame = m_dragViewArray.last();
    // The scroll view's visible area, which holds the canvas.
    const QWidget *visible = m_bgScrollView->viewport();
    qz::QZPanelClipboard::post(tag, qz::QZTradeCardCopy::describe(m_subViewArray.last(),
                                                                  frame->frameRect().size(),
                                                                  QSizeF(visible->size())));
}

void QZTradeCardVC::tradeChartsViewDidSelectType(QZTradeChartsVC *view, qint64 didSelectType,
                                                 const QZStockItem &currentStockItem)
{
    // A null view, or an identifier that is not a number, leaves ok false and nothing is saved.
    // For a newly added chart addSubVCFunction() makes this call itself once the store entry
    // exists.
    bool ok = false;
    const qint64 index = view ? view->identifier().toLongLong(&ok) : -1;
    if (!ok)
        return;
    m_store.saveSubViewSelectIndex(identifTag(), index, didSelectType, currentStockItem,
                                   !m_logic.traits().keepsNegativeStyle);
}

void QZTradeCardVC::removeSubViewAction(const QString &identifier)
{
    bool ok = false;
    const int i = identifier.toInt(&ok);
    // A close request names a position of this card; anything else is not ours.
    if (!ok || i < 0 || i >= m_dragViewArray.size())
        return;
    // Both lists give up the same position before anything else runs, so that they stay in step if
    // the panel reacts to being told that it disappears.
    QZDragView *frame = m_dragViewArray.takeAt(i);
    QZTradeCardPanel *panel = m_subViewArray.takeAt(i);
    if (panel)
        panel->panelDisappear();
    // The frame goes from view at once but lives until control is back in the event loop; without
    // its delegate it can no longer call the card in that time.
    frame->hide();
    frame->setDelegate(nullptr);
    // Its close button may be on the stack.
    frame->deleteLater();
    m_logic.remove(i);
    renumber();
    // The store still holds the old order here, so the removed position i is right although the
    // remaining frames are renumbered already. When it returns true and panels remain, the last of
    // them becomes the selected one.
    if (m_store.removeSubViewPerAction(identifTag(), i) && !m_dragViewArray.isEmpty()) {
        m_logic.setHasSelect(true);
        highlight(int(m_dragViewArray.size()) - 1);
    }
}

void QZTradeCardVC::refreshTradeData(const std::optional<QZStockItem> &stockItem)
{
    // The method has two uses. With a stock it hands that stock to the panels that follow the
    // source and returns; without one it makes a general pass in which each panel gets its own set
    // of reload actions.
    if (stockItem) {
        // A panel may report back while it takes the stock; the steps name
        // positions fixed before any of them runs.
        const QZStockItem stock = *stockItem;
        for (const QZTradeCardLogic::FollowStep &step : m_logic.followPass()) {
            // value() gives null for a position that no longer exists, so a step made out of date
            // by an earlier one is skipped.
            QZTradeCardPanel *panel = m_subViewArray.value(step.index);
            if (!panel)
                continue;
            if (step.kind == QZTradeCardLogic::FollowStep::TicketBuy)
                panel->takeSide(0, stock);
            else
                panel->showStock(stock);
        }
        return;
    }
    const qint64 interval =
        QZKeyValueConversion::int64FromText(QZClientConfig::shareClientConfig()->holdingsRefreshInterval());
    const bool unlocked = UserModel::currentUser()->hasLoginStockAccount();
    const QList<QZTradeCardLogic::Slot> &slots = m_logic.slots();
    // Both lengths are checked because addSubVCFunction() appends the slot before the panel, and
    // for that time the lists differ by one.
    for (int i = 0; i < m_subViewArray.size() && i < slots.size(); ++i) {
        if (QZTradeCardPanel *panel = m_subViewArray.at(i))
            panel->reloadPanelData(m_logic.reloadActions(slots.at(i).className,
                                                         slots.at(i).marketType, interval, unlocked));
    }
    // The counter moves on once per pass, after the loop, so the panels of one pass are handled at
    // the same count.
    m_logic.stepRefRate(interval);
}

void QZTradeCardVC::exitTradeLockScreenReloadData()
{
    const bool unlocked = UserModel::currentUser()->hasLoginStockAccount();
    for (QZTradeCardPanel *panel : std::as_const(m_subViewArray)) {
        if (panel)
            panel->lockStateChanged(unlocked);
    }
}

void QZTradeCardVC::lev2SwitchAction()
{
    // Cards with this trait stay where they are when the member can read level 2 data; the others
    // scroll back to the top in either case.
    if (m_logic.traits().lev2ScrollOnlyWithoutRight && UserModel::currentUser()->canReadLv2())
        return;
    QZScheduler::shared()->after(10, this,
                                 [this] { QZScrollViewContent::scrollToTop(m_bgScrollView); });
}

void QZTradeCardVC::clinchaDealNotification()
{
    // A deal changes holdings and orders, so the counter is reset and a pass runs at once.
    m_logic.setRefRate(0);
    refreshTradeData(std::nullopt);
}

// ---- Links between the panels ---------------------------------------------------

int QZTradeCardVC::indexOfView(const void *view) const
{
    // The pointer is compared by address and not followed. For a ticket it must be the address of
    // the ticket widget itself. A null or unknown view gives -1.
    if (!view)
        return -1;
    for (int i = 0; i < m_subViewArray.size(); ++i) {
        QZTradeCardPanel *panel = m_subViewArray.at(i);
        if (!panel)
            continue;
        // A ticket names its widget, the other kinds themselves.
        if (auto *ticket = dynamic_cast<QZTradeCardTicket *>(panel)) {
            if (static_cast<const void *>(ticket->ticket()) == view)
                return i;
        } else if (static_cast<const void *>(panel->panelView()) == view) {
            return i;
        }
    }
    return -1;
}

QZDragView *QZTradeCardVC::dragViewOf(const void *view) const
{
    // For an unknown view the index is -1, and value() turns that into a null frame.
    return m_dragViewArray.value(indexOfView(view));
}

void QZTradeCardVC::positionListAction(const QVariantMap &userInfo)
{
    // Without the code table the click cannot be resolved yet. It is held, and loadStockData()
    // passes it in again when the table has arrived.
    if (!m_logic.stockDataLoaded()) {
        m_logic.holdPosition(userInfo);
        return;
    }
    const QZTradeCardLogic::PositionIntent intent = m_logic.positionIntent(userInfo);
    if (!intent.createsTicket && !intent.follows)
        return;
    if (intent.createsTicket) {
        // A ticket is created when the market has none, and the list is then asked for again,
        // since the new ticket was not in the first answer. All tickets of that market take the
        // side, not just the first.
        if (m_logic.ticketsOf(intent.market).isEmpty())
            createDesignationModuleView(QZTradeCardLogic::ticketModule(intent.market));
        for (int i : m_logic.ticketsOf(intent.market)) {
            if (QZTradeCardPanel *panel = m_subViewArray.value(i))
                panel->takeSide(intent.dire, intent.stock);
        }
    }
    if (intent.follows)
        refreshTradeData(intent.stock);
}

void QZTradeCardVC::qZQuoteFiveLevelConvenientlyTrade(const QVariantMap &level)
{
    const qint64 market =
        QZTradeCardLogic::marketOf(level.value(QStringLiteral("stockItem")).value<QZStockItem>());
    int i = m_logic.firstOf(CardKindsVC::kTicket, market);
    if (i < 0) {
        createDesignationModuleView(QZTradeCardLogic::ticketModule(market));
        // The search is repeated because adding a panel changes the slots. If no ticket could be
        // made, the index stays -1 and the level is dropped.
        i = m_logic.firstOf(CardKindsVC::kTicket, market);
    }
    if (QZTradeCardPanel *panel = m_subViewArray.value(i))
        panel->takeOrderBookLevel(level);
}

void QZTradeCardVC::comboBoxEditVC(void *ticket, const QZStockItem &stockItem)
{
    const int i = indexOfView(ticket);
    if (i < 0)
        return;
    // The source is remembered by the slot's key and not by its position, which changes with each
    // click. It has to be set before the refresh, whose follow pass starts from it.
    m_logic.setSourceKey(m_logic.slots().at(i).key);
    refreshTradeData(stockItem);
}

void QZTradeCardVC::placeOrderDealVC(void *ticket, qint64 selectType, const QZStockItem &stockItem)
{
    QZDragView *frame = dragViewOf(ticket);
    if (!frame)
        return;
    m_logic.setSourceKey(m_logic.slots().at(indexOfView(ticket)).key);
    frame->setFrameRect(QZTradeCardLogic::rightAnchored(
        frame->frameRect(), QZTradeCardLogic::ticketLayoutSize(selectType, std::nullopt)));
    // The ticket moves to the end here, so the style below must be saved under the returned
    // position. The old index would by then belong to another panel.
    const int i = saveFrameClicked(frame);
    // An empty ticket keeps the stock stored for it.
    m_store.saveSubViewSelectIndex(identifTag(), i, selectType,
                                   QZStockItem::isValid(stockItem) ? std::optional(stockItem)
                                                                   : std::nullopt,
                                   !m_logic.traits().keepsNegativeStyle);
    // Style 1 also highlights the ticket and reloads the linked charts and quotes. The second save
    // inside finds the frame already last, so the order does not change again.
    if (selectType == 1)
        clickSelectDragView(frame);
}

void QZTradeCardVC::dealOrderDealVC(void *ticket, qint64 conditionOrderReloadUISize,
                                    qint64 currentSelectType)
{
    QZDragView *frame = dragViewOf(ticket);
    if (!frame)
        return;
    // A non-zero size value stands for the open form, and zero brings the ticket back to its
    // closed size.
    frame->setFrameRect(QZTradeCardLogic::rightAnchored(
        frame->frameRect(),
        QZTradeCardLogic::ticketLayoutSize(currentSelectType, conditionOrderReloadUISize != 0)));
    // Grown over its neighbours, the ticket is drawn above them: its fields
    // and the form stay whole while the form is open. Nothing is saved.
    if (conditionOrderReloadUISize != 0)
        frame->raise();
}

void QZTradeCardVC::quoteView(QZQuoteVC *quote, qint64 style, const QSizeF &size,
                              const QZStockItem &stockItem)
{
    (void)stockItem;
    QZDragView *frame = dragViewOf(quote);
    if (!frame)
        return;
    // Its current height is what the member sees, whatever the store says.
    QRectF current = frame->frameRect();
    current.setHeight(frame->height());
    const QZTradeCardLogic::QuoteFrame r = m_logic.quoteResize(current, style, size);
    // This changes the frame as drawn; the style is written separately by quoteSaveView().
    frame->setFrameRect(r.frame);
    frame->setAllowZoom(r.allowZoom);
}

void QZTradeCardVC::quoteSaveView(QZQuoteVC *quote, qint64 style, const QZStockItem &stockItem)
{
    const int i = indexOfView(quote);
    // A quote that is not in the list yet, as while it is being built, has no entry to write to
    // and is skipped.
    if (i >= 0)
        m_store.saveSubViewSelectIndex(identifTag(), i, style, stockItem,
                                       !m_logic.traits().keepsNegativeStyle);
}

void QZTradeCardVC::reloadUI(const QString &identifier)
{
    // Unlike clickSelectDragView(), this marks and raises the clicked watchlist without moving it
    // in the lists, so positions, identifiers and the store stay as they are.
    const QColor main = cardColor("kTheme_f_main");
    const QList<QZTradeCardLogic::Slot> &slots = m_logic.slots();
    for (int i = 0; i < m_dragViewArray.size(); ++i) {
        QZDragView *frame = m_dragViewArray.at(i);
        frame->setBgColor(main);
        QZTradeCardPanel *panel = m_subViewArray.value(i);
        if (panel && i < slots.size() && slots.at(i).className == CardKindsVC::kWatchlist &&
            panel->identifier() == identifier) {
            frame->setBgColor(cardColor("kTheme_f_high"));
            frame->raise();
        }
    }
}

void QZTradeCardVC::watchlistSelected(QWidget *watchlist, const QZStockItem &stock)
{
    // A card can refuse the stock, as the custom card does for a repeated click; then nothing is
    // refreshed or saved.
    if (!takeWatchlistStock(stock))
        return;
    const int i = indexOfView(watchlist);
    // A watchlist that is not found leaves 0 as the source key, and the stock is still passed on.
    m_logic.setSourceKey(i >= 0 ? m_logic.slots().at(i).key : 0);
    refreshTradeData(stock);
    // This comes after the refresh, so that the stocks the panels have just taken are the ones
    // stored.
    saveFasteOptionalSelectItem();
}

void QZTradeCardVC::watchlistDeal(const QZStockItem &stock)
{
    // The deal goes out as a notification and returns through the observer of the card on screen.
    // It so takes the same path as a click in a position list, including the wait for the code
    // table.
    QZNotificationCenter::defaultCenter()->post(QStringLiteral("PositionListKey"), QVariant(),
                                                m_logic.watchlistDealInfo(stock, cardMarket()));
}

void QZTradeCardVC::saveFasteOptionalSelectItem()
{
    for (int i = 0; i < m_subViewArray.size(); ++i) {
        QZTradeCardPanel *panel = m_subViewArray.at(i);
        if (!panel)
            continue;
        // Panels without a selection, such as a ticket panel whose widget is gone, keep their
        // stored entry.
        if (const auto sel = panel->selection())
            m_store.saveSubViewSelectIndex(identifTag(), i, sel->style, sel->stock,
                                           !m_logic.traits().keepsNegativeStyle);
    }
}

void QZTradeCardVC::saveColumns()
{
    // The store's panel entries stand at the card's positions, so panel i
    // writes entry i. A grid not built yet gives an empty list, which keeps
    // what the store holds for it.
    const auto records = [](QZTableGrid *grid) {
        return grid ? qz::tradelist::columnRecords(grid->gridColumns()) : QVariantList();
    };
    const bool cut = m_logic.traits().cutsColumnsToSix;
    for (int i = 0; i < m_subViewArray.size(); ++i) {
        // Columns are written for position lists and order lists. Other views match neither cast,
        // and nor does the null view of an empty place.
        QWidget *view = m_subViewArray.at(i) ? m_subViewArray.at(i)->panelView() : nullptr;
        if (auto *positions = qobject_cast<QZAccountsListView *>(view)) {
            m_store.savePositionsColumns(identifTag(), i, records(positions->tableGrid()), cut);
        } else if (auto *orders = qobject_cast<QZOrderListVC *>(view)) {
            QZTradeLayoutStore::OrderColumns columns;
            if (QZOrderListView *today = orders->orderListView()) {
                columns.todayOrders = records(today->orderTableGrid());
                columns.todayDeals = records(today->transactionTableGrid());
            }
            if (QZCondiOrderListVC *condition = orders->condiOrderList())
                columns.condition = condition->columnConfiguration();
            if (QZHistoryOrderListVC *history = orders->historyOrderList()) {
                columns.historyOrders = records(history->orderTableGrid());
                columns.historyDeals = records(history->transactionTableGrid());
            }
            m_store.saveOrderColumns(identifTag(), i, columns, cut);
        }
    }
}

// ---- The three cards ------------------------------------------------------------

QZMarketTradeCardVC::QZMarketTradeCardVC(qint64 identifTag, qint64 marketType, QWidget *parent,
                                         const QZTradeLayoutStore &store)
    : QZTradeCardVC(identifTag, parent, store), m_marketType(marketType)
{
}

void QZMarketTradeCardVC::jumpTradePanel(qint64 tab)
{
    const int i = logic().firstOf(QZTradePanelKinds::kOrders, m_marketType);
    // When no orders panel exists, firstOf() gives a position outside the list and value() returns
    // null, which leads to the creation below.
    if (QZTradeCardPanel *panel = subViewArray().value(i)) {
        panel->showOrdersTab(tab);
        return;
    }
    createDesignationModuleView(QZTradeCardLogic::ordersModule(m_marketType));
    const QList<QZTradeCardLogic::Slot> &slots = logic().slots();
    // The new panel is found by kind and market and not taken as the last one, so nothing happens
    // if none was added.
    for (int j = 0; j < slots.size(); ++j) {
        if (slots.at(j).className == QZTradePanelKinds::kOrders && slots.at(j).marketType == m_marketType)
            if (QZTradeCardPanel *panel = subViewArray().value(j))
                panel->showOrdersTab(tab);
    }
}

QZHkTradeVC::QZHkTradeVC(QWidget *parent, const QZTradeLayoutStore &store)
    : QZMarketTradeCardVC(0, 0, parent, store)
{
    setObjectName(QStringLiteral("QZHkTradeVC"));
}

QZHkTradeVC *QZHkTradeVC::initWithIdentifTag(qint64 identifTag)
{
    (void)identifTag; // always 0
    // The card is created without a parent, so the caller must give it one or delete it.
    return new QZHkTradeVC();
}

// Tag 1 names this card in the store, while 2 is the market by which its orders panel is found.
// The two numbers differ here, whereas the Hong Kong card uses 0 for both.
QZUsTradeVC::QZUsTradeVC(QWidget *parent, const QZTradeLayoutStore &store)
    : QZMarketTradeCardVC(1, 2, parent, store)
{
    setObjectName(QStringLiteral("QZUsTradeVC"));
}

QZUsTradeVC *QZUsTradeVC::initWithIdentifTag(qint64 identifTag)
{
    (void)identifTag; // always 1
    return new QZUsTradeVC();
}

QZAddTradeCardVC::QZAddTradeCardVC(qint64 identifTag, QWidget *parent, const QZTradeLayoutStore &store)
    : QZTradeCardVC(identifTag, parent, store)
{
    setObjectName(QStringLiteral("QZAddTradeCardVC"));
}

QZAddTradeCardVC *QZAddTradeCardVC::initWithIdentifTag(qint64 identifTag)
{
    // Here the given tag is used, so it decides which stored card is loaded. The object has no
    // parent and belongs to the caller.
    return new QZAddTradeCardVC(identifTag);
}

bool QZAddTradeCardVC::takeWatchlistStock(const QZStockItem &stock)
{
    // A second click on the same security is refused, which spares the panels a reload and the
    // store a write. The code alone is compared, so an item that differs in other fields still
    // counts as the same.
    if (stock.securityCode() == m_stockItem.securityCode())
        return false;
    m_stockItem = stock;
    return true;
}
