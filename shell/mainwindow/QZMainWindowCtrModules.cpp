/*
 * Switches the main window between its modules, and saves and restores the view each one shows.
 * Requests enter through swithToModule(), switchModule() or restorePlace(), which select a side
 * bar tab; sideBarDidClickMenuAtIndex() then swaps the content and updates the state slot held by
 * the stack area. m_currentTabType and m_isPnaels together decide which screen counts as current,
 * so a view has to be taken down before either of them changes. View states are maps with a
 * "module" key, and an empty map counts as no state.
 */
#include "shell/mainwindow/QZMainWindowCtr.h"

#include "common/CommonTools.h"
#include "common/QZPreferenceManager.h"
#include "common/QZSkinThemeManager.h"
#include "market/module/QZMarketVC.h"
#include "platform/QZNotificationCenter.h"
#include "quote/QZStockPanelsVC.h"
#include "quote/detail/QZStockDetailVC.h"
#include "screener/QZStrategyVC.h"
#include "session/member/QZOptionalStocksManager.h"
#include "session/member/UserModel.h"
#include "shell/QZSideBarVC.h"
#include "trade/cards/QZTradeCardVC.h"
#include "trade/page/QZTradeVC.h"
#include "uikit/QZStackArea.h"

#include <QApplication>

namespace {

const QString kModuleKey = QStringLiteral("module");

// The module name a view state carries for a module number.
QString moduleNameOf(qint64 tabType)
{
    switch (tabType) {
    case QZMainWindowCtr::kMarketModule:
        return QStringLiteral("market");
    case QZMainWindowCtr::kStockModule:
        return QStringLiteral("stock");
    case QZMainWindowCtr::kTradeModule:
        return QStringLiteral("trade");
    case QZMainWindowCtr::kMessageModule:
        return QStringLiteral("message");
    default:
        return QString();
    }
}

QVariantMap savedViewBeforeQuit()
{
    return QZPreferenceManager::getPreferenceValueByKey(
               QLatin1String(QZMainWindowCtr::kCurrentViewKey))
        .toMap();
}

// Hands out the raw variant, so that isValidViewState() can still tell an unset or wrongly typed
// preference from a map; savedViewBeforeQuit() turns both into an empty map.
QVariant savedViewVariant()
{
    return QZPreferenceManager::getPreferenceValueByKey(
        QLatin1String(QZMainWindowCtr::kCurrentViewKey));
}

// A stock from {"code", "name", "dataType"}.
QZStockItem stockFromSelModel(const QVariantMap &model)
{
    return QZStockItem::itemWithCode(model.value(QStringLiteral("code")).toString(),
                                     model.value(QStringLiteral("name")).toString(),
                                     model.value(QStringLiteral("dataType")).toString());
}

// The state pushed when the stock module opens with no remembered state of its own. It has the
// same shape as a saved one, so switchModule() can read the stock back from
// "optionalListSelModel".
QVariantMap defaultStockState()
{
    return {{QStringLiteral("module"), QStringLiteral("stock")},
            {QStringLiteral("bottomFastViewSelTab"), QStringLiteral("0")},
            {QStringLiteral("mainStockChartSelTab"), QStringLiteral("0")},
            {QStringLiteral("optionalListSelModel"),
             QVariantMap{{QStringLiteral("code"), QLatin1String(QZMainWindowCtr::kDefaultStockCode)},
                         {QStringLiteral("name"), QString::fromUtf8(QZMainWindowCtr::kDefaultStockName)},
                         {QStringLiteral("dataType"),
                          QLatin1String(QZMainWindowCtr::kDefaultStockDataType)}}}};
}

// Menu numbers are read through their text form: "7" gives 7, while a missing key or text that is
// no number gives 0, the first menu.
qint64 menuNumber(const QVariantMap &state, const char *key)
{
    return state.value(QLatin1String(key)).toString().toLongLong();
}

// An empty "thirdMenuDic", as in the default market state, comes back as nullopt, so the market is
// opened without a third menu.
std::optional<QVariantMap> thirdMenuOf(const QVariantMap &state)
{
    const QVariant third = state.value(QStringLiteral("thirdMenuDic"));
    if (!QZMainWindowCtr::isValidViewState(third))
        return std::nullopt;
    return third.toMap();
}

} // namespace

QZStockItem QZMainWindowCtr::defaultStockItem()
{
    return QZStockItem::itemWithCode(QLatin1String(kDefaultStockCode),
                                     QString::fromUtf8(kDefaultStockName),
                                     QLatin1String(kDefaultStockDataType));
}

// Accepts a non-empty map or hash and nothing else. A null variant, a string and an empty map all
// fail, which lets callers use an empty map to mean that nothing was saved.
bool QZMainWindowCtr::isValidViewState(const QVariant &state)
{
    const int type = state.metaType().id();
    if (type != QMetaType::QVariantMap && type != QMetaType::QVariantHash)
        return false;
    return !state.toMap().isEmpty();
}

// ---- Switching ---------------------------------------------------------------------

void QZMainWindowCtr::swithToModule(qint64 module, const std::optional<QZStockItem> &stock)
{
    // These start values are the ones the stock case rejects. If judgeMarket() leaves them as they
    // are, the switch returns before the side bar moves and the current module stays.
    qint64 marketType = 3;
    qint64 stockType = -1;
    CommonTools::judgeMarket(&marketType, &stockType, stock ? stock->dataType() : QString());
    switch (module) {
    case kMarketModule:
        if (m_sideBarVc)
            m_sideBarVc->selectTabAtIndex(kMarketModule);
        if (m_marketVc)
            m_marketVc->refreshStock();
        break;
    case kStockModule: {
        if (!stock || stockType == -1 || marketType == 3)
            return;
        if (m_sideBarVc)
            m_sideBarVc->selectTabAtIndex(kStockModule);
        // Leaves the board for the single-stock view. Both flags are cleared here, so the test of
        // m_isPnaels below falls through to the detail screen and loads the stock there. Without
        // the broker flag the board stays and takes the stock itself.
        if (m_isBroMonitor && m_isPnaels) {
            // The broker monitor opens a stock while the panel board shows.
            if (m_stockPanelsVC)
                removeModuleView(m_stockPanelsVC.get(), m_stockPanelsVC->view());
            m_isBroMonitor = false;
            m_isPnaels = false;
            m_stockPnaelsBtn->setImageName(QZSkinThemeManager::shareSkinManager()->imageStringForName(
                QStringLiteral("QZStock_Panels")));
            m_stockPnaelsBtn->setText(QStringLiteral("切换多股同列"));
            if (m_stockDetailVc)
                showModuleView(m_stockDetailVc.get(), m_stockDetailVc->view());
        }
        if (m_isPnaels) {
            if (m_stockPanelsVC)
                m_stockPanelsVC->jumpStockPanelsRefreshData(*stock);
        } else if (m_stockDetailVc) {
            m_stockDetailVc->refreshDataWithStock(*stock);
            m_stockDetailVc->selectFastOptionalList(*stock);
            m_stockDetailVc->makeKlineTimeChartFristResp();
        }
        break;
    }
    case kStrategyModule:
        if (m_sideBarVc)
            m_sideBarVc->selectTabAtIndex(kStrategyModule);
        break;
    case kTradeModule:
        if (m_sideBarVc)
            m_sideBarVc->selectTabAtIndex(kTradeModule);
        if (m_qzTradeVC)
            m_qzTradeVC->refreshJumpTradeData(stock);
        break;
    case kMessageModule:
        // The side bar has no fifth tab.
        if (m_sideBarVc)
            m_sideBarVc->selectTabAtIndex(kMessageModule);
        break;
    case kFastTradeModule:
        // Opens the fast trade window and leaves the side bar and the current module untouched.
        showFastTradeWin(stock, false, 0, false, QVariantMap());
        break;
    default:
        break;
    }
}

void QZMainWindowCtr::sideBarDidClickUser(QZSideBarVC *sideBar)
{
    (void)sideBar;
}

// Swaps the content for a newly selected tab. The order matters: the old view is removed and the
// old state stored while m_currentTabType still names the module being left, and only the last
// line moves it on. Selecting the current module again does nothing, so callers that need fresh
// data have to refresh the screen themselves.
void QZMainWindowCtr::sideBarDidClickMenuAtIndex(QZSideBarVC *sideBar, qint64 index)
{
    (void)sideBar;
    if (m_currentTabType == index)
        return;
    // A screener menu still waiting for its right is dropped on a change of module, so a late
    // answer does not reopen it.
    m_heldStrategyView.reset();
    removeModuleView(_currentContentScreen(), _currentContentView());
    m_stockPnaelsBtn->setVisible(index == kStockModule);

    // Read before the switch below, whose pushes replace the slot with the state of the module
    // being entered.
    const std::optional<QVariantMap> slot = stack()->getPreViewInstance();
    if (slot && isValidViewState(*slot)) {
        m_lastDict = *slot;
        const QString module = slot->value(kModuleKey).toString();
        // The slot is kept for the old module only if it really describes that module. Leaving the
        // market with a slot of "market" fills m_saveLastMarketDic; with a slot of "stock" the
        // earlier market state stays as it was.
        if (module == moduleNameOf(m_currentTabType)) {
            switch (m_currentTabType) {
            case kMarketModule:
                m_saveLastMarketDic = *slot;
                break;
            case kStockModule:
                m_saveLastStockDic = *slot;
                break;
            case kTradeModule:
                m_saveLastTradeDic = *slot;
                break;
            case kMessageModule:
                m_saveLastMessageDic = *slot;
                break;
            default:
                break;
            }
        }
    }

    switch (index) {
    case kMarketModule:
        if (m_marketVc) {
            showModuleView(m_marketVc.get(), m_marketVc->view());
            m_marketVc->requsetScoktList();
        }
        pushMarketStateOnSwitch();
        break;
    case kStockModule:
        if (m_isPnaels) {
            if (m_stockPanelsVC) {
                showModuleView(m_stockPanelsVC.get(), m_stockPanelsVC->view());
                m_stockPanelsVC->refreshStockPanels(std::nullopt);
            }
        } else if (m_stockDetailVc) {
            showModuleView(m_stockDetailVc.get(), m_stockDetailVc->view());
            m_stockDetailVc->refreshDataWithStock(std::nullopt);
        }
        // Puts back the state the stock module was last left with, so that the slot names "stock"
        // from here on; the first visit uses the default stock.
        stack()->pushPreView(isValidViewState(m_saveLastStockDic) ? m_saveLastStockDic
                                                                 : defaultStockState());
        break;
    case kStrategyModule:
        // The screener's tabs write their state only when they change, so
        // its entry writes the one it shows: else the slot keeps the module
        // left and a quit saves that.
        showModuleView(strategyVC(), strategyVC()->view());
        stack()->pushPreView(strategyVC()->viewState());
        break;
    case kTradeModule:
        if (m_qzTradeVC) {
            showModuleView(m_qzTradeVC.get(), m_qzTradeVC->view());
            m_qzTradeVC->clickLoginTrade();
        }
        // The trade state carries no page or stock, just its module name. Given such a state,
        // switchModule() opens the market instead.
        stack()->pushPreView({{kModuleKey, QStringLiteral("trade")}});
        break;
    default:
        break;
    }
    setCurrentTabType(index);
}

// Chooses the market state to write on entry: first the one remembered in this window, then the
// saved preference if it describes the market, and last the first menu with its first entry. A
// saved "stock" view therefore leads to menus "0" and "0".
void QZMainWindowCtr::pushMarketStateOnSwitch()
{
    const std::optional<QVariantMap> slot = stack()->getPreViewInstance();
    // An empty slot, or one already on the market, is left alone.
    if (!slot || !isValidViewState(*slot)
        || slot->value(kModuleKey).toString() == QLatin1String("market"))
        return;
    if (isValidViewState(m_saveLastMarketDic)) {
        stack()->pushPreView(m_saveLastMarketDic);
        return;
    }
    const QVariant saved = savedViewVariant();
    if (!isValidViewState(saved))
        return;
    const QVariantMap state = saved.toMap();
    if (state.value(kModuleKey).toString() == QLatin1String("market")) {
        stack()->pushPreView(state);
        return;
    }
    stack()->pushPreView({{kModuleKey, QStringLiteral("market")},
                          {QStringLiteral("firstMenu"), QStringLiteral("0")},
                          {QStringLiteral("secondMenu"), QStringLiteral("0")},
                          {QStringLiteral("thirdMenuDic"), QVariantMap()}});
}

// Toggles between the single-stock view and the board of several stocks, carrying the shown stock
// across in both directions. The button names the view a click leads to, not the one on screen.
void QZMainWindowCtr::stockPanelsAction(QObject *sender)
{
    (void)sender;
    // Has to come before the flag is flipped: both lookups use m_isPnaels, and afterwards they
    // would return the view about to be shown and leave the old one in place.
    removeModuleView(_currentContentScreen(), _currentContentView());
    m_isPnaels = !m_isPnaels;
    QZSkinThemeManager *skin = QZSkinThemeManager::shareSkinManager();
    if (!m_isPnaels) {
        m_stockPnaelsBtn->setImageName(skin->imageStringForName(QStringLiteral("QZStock_Panels")));
        m_stockPnaelsBtn->setText(QStringLiteral("切换多股同列"));
        if (m_stockDetailVc) {
            showModuleView(m_stockDetailVc.get(), m_stockDetailVc->view());
            m_stockDetailVc->refreshDataWithStock(
                m_stockPanelsVC ? std::optional<QZStockItem>(m_stockPanelsVC->stockItem())
                                : std::nullopt);
        }
    } else {
        m_stockPnaelsBtn->setImageName(skin->imageStringForName(QStringLiteral("QZStock_Panel")));
        m_stockPnaelsBtn->setText(QStringLiteral("切换个股详情"));
        if (m_stockPanelsVC) {
            showModuleView(m_stockPanelsVC.get(), m_stockPanelsVC->view());
            // The board is refreshed first and given the detail screen's stock after that, so the
            // carried stock is the last thing applied.
            m_stockPanelsVC->refreshStockPanels(std::nullopt);
            if (m_stockDetailVc)
                m_stockPanelsVC->jumpStockPanelsRefreshData(m_stockDetailVc->stockItem());
        }
    }
}

// Flips between board and detail, then opens the stock in whichever of the two is now showing.
// Without a stock the default one is used, as swithToModule() ignores a stock request that has
// none.
void QZMainWindowCtr::didMouseDoubleClick(const std::optional<QZStockItem> &stock)
{
    const QZStockItem item = stock ? *stock : defaultStockItem();
    stockPanelsAction(nullptr);
    swithToModule(kStockModule, item);
}

// Opens a stock in the view already in use, board or detail. Unlike swithToModule(), it does not
// check the market and does not leave the board for the broker monitor.
void QZMainWindowCtr::stocksInterfaceJump(const QZStockItem &stock)
{
    if (m_sideBarVc)
        m_sideBarVc->selectTabAtIndex(kStockModule);
    if (m_isPnaels) {
        if (m_stockPanelsVC)
            m_stockPanelsVC->jumpStockPanelsRefreshData(stock);
    } else if (m_stockDetailVc) {
        m_stockDetailVc->refreshDataWithStock(stock);
        m_stockDetailVc->selectFastOptionalList(stock);
    }
}

// Has to pick by the same rules as _currentContentView(), since the two results are passed on as a
// pair. The message module has no screen here, and a screen not yet created also gives null.
QObject *QZMainWindowCtr::_currentContentScreen()
{
    switch (m_currentTabType) {
    case kMarketModule:
        return m_marketVc.get();
    case kStockModule:
        if (m_isPnaels)
            return m_stockPanelsVC.get();
        return m_stockDetailVc.get();
    case kStrategyModule:
        return m_strategyVC.get();
    case kTradeModule:
        return m_qzTradeVC.get();
    default:
        return nullptr;
    }
}

void QZMainWindowCtr::showModuleView(QObject *screen, QWidget *view)
{
    // The view is placed in the content area before its screen is told that it appears, and focus
    // is restored last, once the view is in place.
    _addSubView(view, m_contentBgView);
    if (qz::ScreenLifetime *lifetime = qz::ScreenLifetime::of(screen))
        lifetime->appear();
    // take() removes the entry, so a remembered focus is used once. The QPointer turns null if the
    // widget was deleted meanwhile, and the tests below skip one that has moved out of the view or
    // been hidden inside it.
    const QPointer<QWidget> focus = m_moduleFocus.take(view);
    if (focus && view && view->isAncestorOf(focus) && focus->isVisibleTo(view))
        focus->setFocus(Qt::OtherFocusReason);
}

void QZMainWindowCtr::removeModuleView(QObject *screen, QWidget *view)
{
    // Only a view that sits in the content area is detached. It is kept without a parent for the
    // next visit, so whoever holds the screen remains responsible for it.
    if (view && view->parentWidget() == m_contentBgView) {
        // Hiding passes the keys on to the next widget (the search field).
        if (QWidget *focus = QApplication::focusWidget(); focus && view->isAncestorOf(focus))
            m_moduleFocus.insert(view, focus);
        view->hide();
        view->setParent(nullptr);
    }
    if (qz::ScreenLifetime *lifetime = qz::ScreenLifetime::of(screen))
        lifetime->disappear();
}

QWidget *QZMainWindowCtr::_currentContentView()
{
    switch (m_currentTabType) {
    case kMarketModule:
        return m_marketVc ? m_marketVc->view() : nullptr;
    case kStockModule:
        if (m_isPnaels)
            return m_stockPanelsVC ? m_stockPanelsVC->view() : nullptr;
        return m_stockDetailVc ? m_stockDetailVc->view() : nullptr;
    case kStrategyModule:
        return m_strategyVC ? m_strategyVC->view() : nullptr;
    case kTradeModule:
        return m_qzTradeVC ? m_qzTradeVC->view() : nullptr;
    default:
        return nullptr;
    }
}

// Takes the stock from the view saved at the last quit. A saved state without
// "optionalListSelModel", such as a market one, falls back to the default stock.
QZStockItem QZMainWindowCtr::_getDefaultStockItem() const
{
    const QVariant model = savedViewBeforeQuit().value(QStringLiteral("optionalListSelModel"));
    if (isValidViewState(model))
        return stockFromSelModel(model.toMap());
    return defaultStockItem();
}

// ---- The saved view -----------------------------------------------------------------

void QZMainWindowCtr::saveContent()
{
    if (m_stockDetailVc)
        m_stockDetailVc->saveData();
    // The trading grids' columns are written when a card goes off screen,
    // which a quit never reaches.
    if (m_qzTradeVC)
        for (QZTradeCardVC *card : m_qzTradeVC->tradeVCArray())
            if (card->isViewLoaded())
                card->saveColumns();
    if (QZOptionalStocksManager *watchlist = UserModel::currentUser()->optionalStocksManager())
        watchlist->archiveOptionalStocks();
}

void QZMainWindowCtr::jumpToSavedModule()
{
    // Unset counts as the default, a first sign-in.
    const QVariant firstLogin =
        QZPreferenceManager::getPreferenceValueByKey(QLatin1String(kIsFirstLoginKey));
    if (!firstLogin.isValid() || firstLogin.toBool())
        return;
    // The group tags have to be set before switchModule() runs: it compares the saved second menu
    // with the 沪深 tag and opens the 全部 group by its tag.
    const QVariantMap groups = m_modules.systemGroupDict();
    m_optionalSystemGroupAllTag = groups.value(QStringLiteral("全部")).toString();
    m_optionalSystemGroupHSTag = groups.value(QStringLiteral("沪深")).toString();
    switchModule(savedViewVariant());
}

// Records what restorePlace() needs to return here: module, board or detail, stock and view state.
// With the board on, the stock comes from the board, otherwise from the detail screen.
QZMainWindowCtr::Place QZMainWindowCtr::currentPlace() const
{
    Place place;
    place.module = m_currentTabType;
    place.panels = m_isPnaels;
    if (m_isPnaels && m_stockPanelsVC)
        place.stock = m_stockPanelsVC->stockItem();
    else if (m_stockDetailVc)
        place.stock = m_stockDetailVc->stockItem();
    // An invalid stock is dropped, so that restorePlace() skips the stock switch instead of asking
    // for something that cannot be opened.
    if (place.stock && !QZStockItem::isValid(*place.stock))
        place.stock.reset();
    if (const std::optional<QVariantMap> slot = QZStackArea::shareStackManager()->getPreViewInstance())
        place.view = *slot;
    return place;
}

void QZMainWindowCtr::restorePlace(const Place &place)
{
    const QString viewModule = place.view.value(kModuleKey).toString();
    switch (place.module) {
    case kMarketModule:
        // The rebuilt content shows the market; its page comes back.
        if (viewModule == QLatin1String("market"))
            switchModule(place.view);
        break;
    case kStockModule:
        // The stock is opened first and the board switched on after it, because
        // stockPanelsAction() hands the detail screen's stock over to the board.
        if (place.stock)
            swithToModule(kStockModule, place.stock);
        if (place.panels && !m_isPnaels)
            stockPanelsAction(nullptr);
        break;
    case kStrategyModule:
        // The slot may describe another module; then the screener is opened without a particular
        // menu.
        if (viewModule == QLatin1String("strategy"))
            switchModule(place.view);
        else
            swithToModule(kStrategyModule, std::nullopt);
        break;
    case kTradeModule:
        // Here trade does come back, unlike in switchModule(), which turns a saved trade view into
        // the market.
        swithToModule(kTradeModule, std::nullopt);
        break;
    default:
        break;
    }
}

void QZMainWindowCtr::jumpToAllGroup()
{
    if (m_marketVc)
        m_marketVc->jumpToFirstMenu(0, m_optionalSystemGroupAllTag.toLongLong(), std::nullopt);
}

// Links the stock picker's right to the held menu: switchModule() stores the menu when the right
// is missing, and this notification triggers the second try.
void QZMainWindowCtr::observeStockPickerRight()
{
    QZNotificationCenter::defaultCenter()->addObserver(
        this, QLatin1String(UserModel::kWhiteListQueryStockPicerNotification), QVariant(),
        [this](const QZNotification &) { openHeldStrategyMenu(); });
}

void QZMainWindowCtr::openHeldStrategyMenu()
{
    if (!m_heldStrategyView)
        return;
    // Copied and cleared before the checks, so a held menu gets one try. An answer that brings no
    // right uses it up as well.
    const QVariantMap state = *m_heldStrategyView;
    m_heldStrategyView.reset();
    // Only while the member is still where the restore left the screener.
    if (m_currentTabType != kStrategyModule || !m_strategyVC ||
        m_strategyVC->currentIndex() != QZStrategyTabLogic::kWarrantTab ||
        !m_modules.supportStockpicker())
        return;
    m_strategyVC->jumpToFirstMenu(menuNumber(state, "firstMenu"), menuNumber(state, "secondMenu"),
                                  menuNumber(state, "thirdMenu"),
                                  state.value(QStringLiteral("extraDict")));
}

// Opens a saved view state, from the last quit or from a place being restored. An invalid state or
// an unknown module name changes nothing. Market menus that need A-share support fall back to the
// "all" group when it is absent.
void QZMainWindowCtr::switchModule(const QVariant &savedState)
{
    if (!isValidViewState(savedState))
        return;
    const QVariantMap state = savedState.toMap();
    const QString module = state.value(kModuleKey).toString();
    if (module == QLatin1String("market")) {
        if (m_sideBarVc)
            m_sideBarVc->selectTabAtIndex(kMarketModule);
        if (!m_marketVc)
            return;
        const QString first = state.value(QStringLiteral("firstMenu")).toString();
        const QString second = state.value(QStringLiteral("secondMenu")).toString();
        const qint64 secondMenu = second.toLongLong();
        const bool aShares = m_modules.supportAStock();
        // These three entries of menu 1 are not reopened: "1" with "8" leads to the "all" group,
        // while "1" with "5" reaches the last branch and opens as saved.
        if (first == QLatin1String("1") && (secondMenu == 7 || secondMenu == 8 || secondMenu == 9)) {
            jumpToAllGroup();
        } else if (first == QLatin1String("0") && !m_optionalSystemGroupHSTag.isEmpty()
                   && second == m_optionalSystemGroupHSTag) {
            if (aShares)
                m_marketVc->jumpToFirstMenu(0, m_optionalSystemGroupHSTag.toLongLong(), std::nullopt);
            else
                jumpToAllGroup();
        } else if (first == QLatin1String("3")) {
            if (aShares)
                m_marketVc->jumpToFirstMenu(3, secondMenu, thirdMenuOf(state));
            else
                jumpToAllGroup();
        } else {
            m_marketVc->jumpToFirstMenu(first.toLongLong(), secondMenu, thirdMenuOf(state));
        }
    } else if (module == QLatin1String("stock")) {
        const QVariant model = state.value(QStringLiteral("optionalListSelModel"));
        const QZStockItem stock =
            isValidViewState(model) ? stockFromSelModel(model.toMap()) : defaultStockItem();
        if (m_sideBarVc)
            m_sideBarVc->selectTabAtIndex(kStockModule);
        if (m_stockDetailVc) {
            // The flag is on only while this one refresh runs; later stock changes must not be
            // handled as a first login.
            m_stockDetailVc->setFastViewFromFirstLogin(true);
            m_stockDetailVc->refreshDataWithStock(stock);
            m_stockDetailVc->setFastViewFromFirstLogin(false);
        }
    } else if (module == QLatin1String("strategy")) {
        if (m_sideBarVc)
            m_sideBarVc->selectTabAtIndex(kStrategyModule);
        const bool picker = m_modules.supportStockpicker();
        // Without the right the first menu is forced to 0. A saved "2" opens menu 0 now and is
        // held below, so that openHeldStrategyMenu() can open 2 once the right arrives.
        const qint64 first = picker ? menuNumber(state, "firstMenu") : 0;
        strategyVC()->jumpToFirstMenu(first, menuNumber(state, "secondMenu"),
                                      menuNumber(state, "thirdMenu"),
                                      state.value(QStringLiteral("extraDict")));
        // At sign-in the right is asked after this restore: a stock tab
        // waits for the answer instead of being lost.
        m_heldStrategyView.reset();
        // Set after the tab selection above, since a change of module clears the hold. A saved
        // first menu of 0 needs no right and is not held.
        if (!picker && menuNumber(state, "firstMenu") != 0)
            m_heldStrategyView = state;
    } else if (module == QLatin1String("trade")) {
        // The trade module is never restored: the market's "all" group opens.
        if (m_sideBarVc)
            m_sideBarVc->selectTabAtIndex(kMarketModule);
        jumpToAllGroup();
    }
}
