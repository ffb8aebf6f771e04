/*
 * Runs the trading page: a strip of card names on top, one card at a time in the content area, a
 * quote strip below, and the lock pane over the card. The widgets are built on first use, the
 * cards only for a member whose status is "6". A selection travels through the strip and comes
 * back as a report that picks the current view, saves the choice and hides the rest. Refreshes and
 * jumps meet in one method, where account status and unlock state decide. Cards, names and stored
 * layout share one index and must change together.
 */
#include "trade/page/QZTradeVC.h"

#include "common/CommonTools.h"
#include "common/QZMainWindowHook.h"
#include "common/QZPreferenceManager.h"
#include "common/QZSkinThemeManager.h"
#include "common/QZThemeKeys.h"
#include "platform/QZNotificationCenter.h"
#include "platform/QZUserDefaults.h"
#include "session/member/QZBMPSwitchHandle.h"
#include "session/member/UserModel.h"
#include "trade/cards/QZTradeCardPanel.h"
#include "trade/cards/QZTradeCardVC.h"
#include "trade/cards/QZTradeLayoutStore.h"
#include "trade/cards/QZTradeTabView.h"
#include "trade/orders/QZOrderListVC.h"
#include "trade/page/QZTradeAccountStatus.h"
#include "trade/page/QZUSAccountOpenView.h"
#include "trade/page/QZUSAccountOpening.h"
#include "trade/signin/QZTradePwdVC.h"
#include "uikit/QZBMPSwithVC.h"
#include "uikit/QZEventFilter.h"
#include "uikit/QZStackArea.h"

#include "PBEnvelope.pb.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {

// Posted after a successful unlock and observed by this same page, so an unlock comes back here as
// quitTradeLockAction().
const QString kTradePageLockAction = QStringLiteral("lockAction");

QColor tradePageColor(const char *key)
{
    return QZSkinThemeManager::shareSkinManager()->colorForName(QString::fromLatin1(key));
}

} // namespace

QZTradeVC::QZTradeVC(QObject *parent)
    : QObject(parent), m_usAccountOpening(new qz::USAccountOpening(this))
{
    m_lifetime.setAppearHandler([this] {
        // First, because on the first appearance it builds the widgets the rest works on.
        view();
        changeBMPViewBottomConstant();
        m_lifetime.observe(QZBMPSwitchHandle::lev2SwitchNotification(),
                           [this](const QZNotification &) { changeBMPViewBottomConstant(); });
        m_lifetime.observe(QStringLiteral("dealOrderBuySell"),
                           [this](const QZNotification &) { refreshJumpTradeData(std::nullopt); });
        // The current view may also be the US opening view or nothing; the cast lets just a card
        // through.
        if (QZTradeCardVC *card = qobject_cast<QZTradeCardVC *>(m_currentView.data()))
            card->lifetime().appear();
        // A pane opened by the refresh above may have appeared already, and the check keeps it
        // from being told twice.
        if (m_tradePwdVC && !m_tradePwdVC->lifetime().isShown())
            m_tradePwdVC->lifetime().appear();
    });
    m_lifetime.setDisappearHandler([this] {
        // Esc comes back to the trade module.
        if (m_view)
            QZStackArea::shareStackManager()->push(
                qz::QZStackEntry::forModule(m_view, QZMainWindowHook::kTradeTab));
        if (m_tradeTabView)
            m_tradeTabView->viewWillDisappear();
        if (QZTradeCardVC *card = qobject_cast<QZTradeCardVC *>(m_currentView.data()))
            card->lifetime().disappear();
        if (m_tradePwdVC)
            m_tradePwdVC->lifetime().disappear();
    });
}

QZTradeVC::~QZTradeVC()
{
    // The observers and delegates are cut before the view is deleted, so that no child calls back
    // into a page that is half gone. The page widget was made without a parent and is released
    // here.
    QZNotificationCenter::defaultCenter()->removeObserver(this);
    if (m_tradeTabView)
        m_tradeTabView->setDelegate(nullptr);
    for (QZTradeCardVC *card : std::as_const(m_tradeVCArray))
        card->setTradeDelegate(nullptr);
    if (m_tradePwdVC)
        m_tradePwdVC->setPwdDelegate(nullptr);
    qz::deleteWatched(m_view.data(), this);
}

void QZTradeVC::setSockets(QZSocketManager *sockets)
{
    // Call this before the first level switch: bmpSwitchHandle() takes m_sockets once, when it
    // makes its handle.
    m_sockets = sockets;
    m_usAccountOpening->logic()->setSockets(sockets);
}

QWidget *QZTradeVC::view()
{
    if (!m_view)
        viewDidLoad();
    return m_view;
}

QZTradePwdVC *QZTradeVC::tradePwdVC() const
{
    return m_tradePwdVC;
}

QZTradeTabView *QZTradeVC::tradeTabView() const
{
    return m_tradeTabView;
}

QZTradeAccountStatus *QZTradeVC::openStatus() const
{
    return m_openStatus;
}

QZBMPSwithVC *QZTradeVC::bmpSwithVC() const
{
    return m_bmpSwithVC;
}

QZHkTradeVC *QZTradeVC::HKTradeVC() const
{
    // The cast rests on reloadUI() putting the Hong Kong card at 0 and the US card at 1, and on
    // removeTabView() refusing both. Null until the cards are built.
    return m_tradeVCArray.isEmpty() ? nullptr : static_cast<QZHkTradeVC *>(m_tradeVCArray.at(0));
}

QZUsTradeVC *QZTradeVC::USATradeVC() const
{
    return m_tradeVCArray.size() < 2 ? nullptr : static_cast<QZUsTradeVC *>(m_tradeVCArray.at(1));
}

void QZTradeVC::viewDidLoad()
{
    auto *page = new QWidget();
    page->setObjectName(QStringLiteral("tradeView"));
    page->setAutoFillBackground(true);
    QPalette palette = page->palette();
    palette.setColor(QPalette::Window, tradePageColor("kTheme_kmain_bg"));
    page->setPalette(palette);
    page->installEventFilter(this);
    // Set before the steps below, since a refresh during loading can open the lock pane, which
    // calls view() again; with m_view still null that would build a second page.
    m_view = page;
    m_clipboard.viewDidLoad();
    QZNotificationCenter::defaultCenter()->addObserver(
        this, qz::QZPanelClipboard::kNotificationName, QVariant(),
        [this](const QZNotification &n) { pasteBoardAction(n.userInfo); });
    auto *layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_tabBand = new QWidget(page);
    m_tabBand->setObjectName(QStringLiteral("tradeTabBand"));
    m_tabBand->setFixedHeight(kTabBandHeight);
    m_contentBgView = new QWidget(page);
    m_contentBgView->setObjectName(QStringLiteral("contentBgView"));
    m_contentBgView->installEventFilter(this);
    m_BMPBgView = new QWidget(page);
    m_BMPBgView->setObjectName(QStringLiteral("BMPBgView"));
    layout->addWidget(m_tabBand);
    // The stretch gives the content area the height that the fixed tab band and the quote strip
    // leave, so it grows when the strip is hidden.
    layout->addWidget(m_contentBgView, 1);
    layout->addWidget(m_BMPBgView);

    // A pane of a changed verification way is the pane's business; an
    // unlocked page redraws, a locked one gets its pane.
    m_pageLogic.reqForDoubleFactors([this] {
        if (!m_tradePwdVC)
            quitTradeLockAction();
    });
    // Set before UpdateUI(), because reloadUI() hands the value to the cards it makes.
    m_hasAdsorb = true;
    m_bmpSwithVC = QZBMPSwithVC::BMPSwitchViewWithType(0, m_BMPBgView);
    auto *bmpLayout = new QVBoxLayout(m_BMPBgView);
    bmpLayout->setContentsMargins(0, 0, 0, 0);
    bmpLayout->addWidget(m_bmpSwithVC);
    QPointer<QZTradeVC> self(this);
    m_bmpSwithVC->setBmpBlock([self](QZBMPSwithVC *) {
        if (self)
            self->refreshJumpTradeData(std::nullopt);
    });
    if (UserModel::currentUser()->status() == QLatin1String("6")) {
        UpdateUI();
    } else {
        // The member has no trading account: no cards, ever, for this page.
        m_openStatus = new QZTradeAccountStatus(false, page);
        placeOpenStatus();
        m_openStatus->show();
    }
    // Last, because for a member who can read level 2 it refreshes the selected card, which has to
    // exist by then.
    changeBMPViewBottomConstant();
}

void QZTradeVC::UpdateUI()
{
    // The order counts: the strip and the cards are made from the names read here, and a selection
    // reported before the cards exist would be dropped as out of range.
    const QZTradePageLogic::Cards cards = QZTradePageLogic::cardsFrom(
        QZPreferenceManager::getPreferenceValueByKey(QZTradePageLogic::kTabCardsKey).toMap());
    m_tabCardsArray = cards.names;
    m_curentIndex = cards.selectIndex;
    buildTabBand();
    reloadUI();
    selectTabCard(m_curentIndex);
    QZNotificationCenter::defaultCenter()->addObserver(
        this, kTradePageLockAction, QVariant(), [this](const QZNotification &) { quitTradeLockAction(); });
}

void QZTradeVC::buildTabBand()
{
    if (m_tradeTabView)
        return;
    m_tradeTabView = QZTradeTabView::tradePageStrip(m_tabCardsArray, this, m_tabBand);
    auto *row = new QHBoxLayout(m_tabBand);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(m_tradeTabView);
}

void QZTradeVC::reloadUI()
{
    if (m_cardsBuilt)
        return;
    // Also tells orderPushJumpTab() that there are cards to jump to.
    m_cardsBuilt = true;
    // Tags equal positions: 0 and 1 for the fixed cards here, then 2 and up for the added ones
    // below. With four names the added cards get 2 and 3.
    auto *hk = QZHkTradeVC::initWithIdentifTag(0);
    auto *us = QZUsTradeVC::initWithIdentifTag(1);
    for (QZTradeCardVC *card : {static_cast<QZTradeCardVC *>(hk), static_cast<QZTradeCardVC *>(us)}) {
        card->setIsHasAdsorb(m_hasAdsorb);
        card->setTradeDelegate(this);
        m_tradeVCArray.append(card);
    }
    for (int i = 2; i < m_tabCardsArray.size(); ++i) {
        auto *card = QZAddTradeCardVC::initWithIdentifTag(i);
        card->setIsHasAdsorb(m_hasAdsorb);
        m_tradeVCArray.append(card);
    }
    for (QZTradeCardVC *card : std::as_const(m_tradeVCArray)) {
        // The content area becomes the cards' Qt parent and owner. They stay hidden until
        // removeContentBgView() shows the current one.
        card->setParent(m_contentBgView);
        card->hide();
    }
}

void QZTradeVC::selectTabCard(qint64 index)
{
    // The strip answers with the selection report, which shows the card.
    if (m_tradeTabView)
        m_tradeTabView->selectTabCard(index);
    else
        tradeTabViewDidSelectIndex(index);
}

void QZTradeVC::tradeTabViewDidSelectIndex(qint64 index)
{
    // An index without a card is dropped here, before it can become the current or the stored
    // selection.
    if (index < 0 || index >= m_tradeVCArray.size())
        return;
    m_curentIndex = index;
    if (index == 1) {
        // Raised but not lowered here, so once US trading has been seen open, later selections go
        // on showing the card.
        if (QZTradePageLogic::usTradingOpen(UserModel::currentUser()->usStockStatus()))
            m_isOpenUSA = true;
        if (m_isOpenUSA) {
            m_currentView = USATradeVC();
            USATradeVC()->setMarketType(2);
            USATradeVC()->refreshUSJumpTradeData(std::nullopt);
        } else {
            // The US account opening takes the card's place until it is open.
            delete m_openUSAView;
            // Takes the card's place in m_currentView while m_curentIndex stays 1; copyPasteKey()
            // tells the two apart by comparing m_currentView with the US card.
            m_openUSAView = m_usAccountOpening->openUSATrade(m_contentBgView);
            m_currentView = m_openUSAView;
        }
    } else if (index == 0) {
        m_currentView = HKTradeVC();
        HKTradeVC()->setMarketType(0);
        HKTradeVC()->refreshHKJumpTradeData(std::nullopt);
    } else {
        addCardView(index);
    }
    saveData();
    removeContentBgView();
}

// An index equal to the number of cards appends one, a smaller one selects a card that exists:
// with three cards, 3 makes a fourth and 2 shows the third. Callers keep the index between 2 and
// the number of cards, as the fixed cards are not of the type cast to below.
void QZTradeVC::addCardView(qint64 index)
{
    if (index == m_tradeVCArray.size()) {
        auto *card = QZAddTradeCardVC::initWithIdentifTag(index);
        card->setIsHasAdsorb(m_hasAdsorb);
        card->setParent(m_contentBgView);
        m_tradeVCArray.append(card);
        m_currentView = card;
        return;
    }
    auto *card = static_cast<QZAddTradeCardVC *>(m_tradeVCArray.at(index));
    m_currentView = card;
    card->refreshPublicTradeData(std::nullopt);
}

void QZTradeVC::saveData()
{
    // Writes m_curentIndex and m_tabCardsArray as they stand, so callers update them first.
    const QVariantMap stored =
        QZPreferenceManager::getPreferenceValueByKey(QZTradePageLogic::kTabCardsKey).toMap();
    QZPreferenceManager::setPreferenceValue(
        QZTradePageLogic::saveData(stored, int(m_curentIndex), m_tabCardsArray),
        QZTradePageLogic::kTabCardsKey);
}

// Leaves m_currentView as the one visible child of the content area. A card going out is told to
// disappear before it is hidden; the one coming in is told to appear after it is shown, and only
// while the page itself is shown. Otherwise the page's own appear handler tells it later.
void QZTradeVC::removeContentBgView()
{
    const bool shown = m_lifetime.isShown();
    for (QWidget *child : m_contentBgView->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly)) {
        // isVisibleTo() asks whether the child would show if the content area did, so the old card
        // is found and hidden even while the page is off screen.
        if (child == m_currentView || !child->isVisibleTo(m_contentBgView))
            continue;
        if (auto *card = qobject_cast<QZTradeCardVC *>(child))
            card->lifetime().disappear();
        child->hide();
    }
    if (!m_currentView)
        return;
    // The content area has no layout, so the size is set by hand here and again by eventFilter()
    // when the area changes.
    m_currentView->setGeometry(m_contentBgView->rect());
    m_currentView->show();
    if (auto *card = qobject_cast<QZTradeCardVC *>(m_currentView.data()); card && shown)
        card->lifetime().appear();
    if (m_tradePwdVC)
        m_tradePwdVC->raise();
}

QZTradeCardVC *QZTradeVC::selectedCard() const
{
    return m_curentIndex >= 0 && m_curentIndex < m_tradeVCArray.size() ? m_tradeVCArray.at(m_curentIndex)
                                                                      : nullptr;
}

void QZTradeVC::createDesignationModuleView(qint64 module, qint64 currentSelectCard)
{
    if (currentSelectCard >= 0 && currentSelectCard < m_tradeVCArray.size())
        m_tradeVCArray.at(currentSelectCard)->createDesignationModuleView(module);
}

void QZTradeVC::addCardTabView(const QStringList &cardsNameArray, qint64 didAddIndex)
{
    // For a new card didAddIndex equals the present number of cards, which is what makes
    // addCardView() append: with just the two fixed cards it is 2.
    m_curentIndex = didAddIndex;
    m_tabCardsArray = cardsNameArray;
    QZTradeLayoutStore().addNewCurrentView(true);
    addCardView(didAddIndex);
    removeContentBgView();
}

void QZTradeVC::removeTabView(const QStringList &cardsNameArray, qint64 didSelectIndex,
                              qint64 didRemoveIndex)
{
    // The two fixed cards are never closed.
    if (didRemoveIndex < 2 || didRemoveIndex >= m_tradeVCArray.size())
        return;
    m_curentIndex = didSelectIndex;
    // The store, the names and the card list each lose the same entry, so that a position goes on
    // meaning one card in all three. With cards 0 to 4, closing 2 moves the old 3 and 4 to 2 and
    // 3, and the loop at the end gives them those tags.
    QZTradeLayoutStore().removeCard(didRemoveIndex);
    m_tabCardsArray = cardsNameArray;
    QZTradeCardVC *closed = m_tradeVCArray.takeAt(didRemoveIndex);
    // With no current view removeContentBgView() hides what is visible and shows nothing until a
    // selection names a new one.
    if (m_currentView == closed)
        m_currentView = nullptr;
    closed->lifetime().disappear();
    // Deferred, so that a call still running inside the card can finish.
    closed->deleteLater();
    removeContentBgView();
    // The later cards move down with their store entries.
    for (int p = 2; p < m_tradeVCArray.size(); ++p)
        m_tradeVCArray.at(p)->setIdentifTag(p);
}

void QZTradeVC::changeCardTabView(const QStringList &cardsNameArray, qint64 didChangeIndex)
{
    (void)didChangeIndex;
    m_tabCardsArray = cardsNameArray;
    saveData();
}

void QZTradeVC::setHasAdsorb()
{
    // Flips the setting, so two calls cancel out. Cards made later read m_hasAdsorb when they are
    // created.
    m_hasAdsorb = !m_hasAdsorb;
    for (QZTradeCardVC *card : std::as_const(m_tradeVCArray))
        card->setIsHasAdsorb(m_hasAdsorb);
}

// ---- Panel copy and paste ------------------------------------------------------------

void QZTradeVC::pasteBoardAction(const QVariantMap &userInfo)
{
    if (const std::optional<QVariantList> paste = m_clipboard.pasteBoardAction(userInfo))
        createPasteContent(*paste);
}

void QZTradeVC::createPasteContent(const QVariantList &control)
{
    const qz::QZPanelClipboard::Paste p = qz::QZPanelClipboard::pasteContent(control);
    // With nothing on the clipboard no panel is added, but the refresh at the end still runs.
    if (!m_clipboard.pasteBoardArr().isEmpty()) {
        // No market check: a US ticket pasted into the Hong Kong card stays one.
        if (m_curentIndex == 0 || m_curentIndex == 1) {
            if (QZTradeCardVC *card = selectedCard())
                card->addSubVCFunction(p.className, p.frame, true, p.marketType, false, p.stockItem,
                                       p.panelStyle, {});
        } else {
            addSubVC(p.className, p.frame, true, p.marketType, false, p.stockItem, p.panelStyle);
        }
    }
    refreshJumpTradeData(std::nullopt);
}

void QZTradeVC::copyAddControlAction(int tag)
{
    if (QZTradeCardVC *card = selectedCard())
        card->copySelectControl(tag);
}

void QZTradeVC::addSubVC(const QString &className, const QRectF &addViewRect, bool supportDrag,
                         qint64 marketType, bool isInitialize, const QZStockItem &stockItem,
                         qint64 panelStyle)
{
    if (QZTradeCardVC *card = selectedCard())
        card->addSubVCFunction(className, addViewRect, supportDrag, marketType, isInitialize, stockItem,
                               panelStyle, {});
}

void QZTradeVC::borderAtion()
{
    // The keyboard's way to a paste; the notification's way is pasteBoardAction(). Both end in
    // createPasteContent().
    if (const std::optional<QVariantList> stored = m_clipboard.borderAtion())
        createPasteContent(*stored);
}

void QZTradeVC::copyPasteKey(QChar key)
{
    // The keys work only while the page is shown and trading is unlocked.
    if (!m_lifetime.isShown() || !UserModel::currentUser()->hasLoginStockAccount())
        return;
    // The US opening pane takes the US card's place until US trading opens.
    if (m_curentIndex == 1 && m_currentView != USATradeVC())
        return;
    // Only lower-case letters match, so the caller has to pass the key in that form.
    if (key == QLatin1Char('v'))
        borderAtion();
    else if (key == QLatin1Char('c'))
        copyAddControlAction(0);
}

// ---- Refresh and jumps ----------------------------------------------------------

void QZTradeVC::refreshJumpTradeData(const std::optional<QZStockItem> &stock)
{
    UserModel *member = UserModel::currentUser();
    // Without a stock the selected card is refreshed or the lock pane brought up; with one the
    // page jumps to its card. A stock that arrives while locked is not remembered, so it has to be
    // offered again after the unlock.
    switch (QZTradePageLogic::refreshBranch(member->status(), stock.has_value(),
                                            member->hasLoginStockAccount())) {
    case QZTradePageLogic::Branch::RefreshCard:
        passWordVCRemoveAction();
        if (m_curentIndex == 0 && HKTradeVC())
            HKTradeVC()->refreshHKJumpTradeData(std::nullopt);
        else if (m_curentIndex == 1 && USATradeVC()) {
            // The index has already been matched by the outer test, so with US trading closed the
            // US card is left alone and does not fall through to the general refresh below.
            if (QZTradePageLogic::usTradingOpen(member->usStockStatus()))
                USATradeVC()->refreshUSJumpTradeData(std::nullopt);
        } else if (QZTradeCardVC *card = selectedCard())
            card->refreshTradeData(std::nullopt);
        break;
    case QZTradePageLogic::Branch::LockedReload:
        // A pane already up is kept with what was typed; the card is redrawn as locked either way.
        if (!m_tradePwdVC)
            passWordViewTanKuang();
        exitTradeLockScreenReloadData();
        break;
    case QZTradePageLogic::Branch::Jump:
        // The stock is present here, since Jump is returned only when there is one.
        reloadJempData(*stock);
        break;
    case QZTradePageLogic::Branch::DropStock:
    case QZTradePageLogic::Branch::Nothing:
        break;
    }
}

// Needs the cards to be built. A data type that belongs to neither card changes nothing, not even
// the selection.
void QZTradeVC::reloadJempData(const QZStockItem &stock)
{
    switch (QZTradePageLogic::cardForDataType(stock.dataType())) {
    case 0:
        // Selecting comes first because its report refreshes the card without a stock; the refresh
        // with the stock has to be the last one to stand.
        selectTabCard(0);
        HKTradeVC()->setIsJumpDeal(true);
        HKTradeVC()->refreshHKJumpTradeData(stock);
        break;
    case 1:
        selectTabCard(1);
        // With US trading closed the jump stops at the selection and the stock is not handed on.
        if (QZTradePageLogic::usTradingOpen(UserModel::currentUser()->usStockStatus())) {
            USATradeVC()->setIsJumpDeal(true);
            USATradeVC()->refreshUSJumpTradeData(stock);
        }
        break;
    default:
        break;
    }
}

void QZTradeVC::orderPushJumpTab(qint64 marketType, const QString &orderType)
{
    if (!m_cardsBuilt)
        return;
    // Market type 0 means the Hong Kong card; each other value goes to the US card.
    selectTabCard(marketType == 0 ? 0 : 1);
    QZMarketTradeCardVC *card = marketType == 0 ? static_cast<QZMarketTradeCardVC *>(HKTradeVC())
                                                : static_cast<QZMarketTradeCardVC *>(USATradeVC());
    // Today's orders for a fill, the condition orders otherwise.
    if (card)
        card->jumpTradePanel(orderType == QLatin1String("0") ? 0 : 1);
}

// ---- The lock ----------------------------------------------------------------------

void QZTradeVC::clickLoginTrade()
{
    view();
    UserModel *member = UserModel::currentUser();
    // Unlocked, both fixed cards get their market type again before the refresh. Locked, a pane is
    // brought up only for a member with status "6" and only if none is there, so a half-typed
    // password is not disturbed.
    if (member->hasLoginStockAccount()) {
        if (HKTradeVC())
            HKTradeVC()->setMarketType(0);
        if (USATradeVC())
            USATradeVC()->setMarketType(2);
        passWordVCRemoveAction();
        refreshJumpTradeData(std::nullopt);
    } else if (!m_tradePwdVC && member->status() == QLatin1String("6")) {
        quitTradeLockAction();
    }
}

// Keeps to one pane at most. While unlocked it makes none and just raises and places one that is
// still up; while locked an existing pane is left alone. To get a fresh pane, call
// passWordVCRemoveAction() first.
void QZTradeVC::passWordViewTanKuang()
{
    if (UserModel::currentUser()->hasLoginStockAccount()) {
        if (m_tradePwdVC) {
            m_tradePwdVC->raise();
            placePane();
        }
        return;
    }
    if (m_tradePwdVC)
        return;
    auto *pane = new QZTradePwdVC(false, false, view());
    // Stored before placePane(), which works on the member and would otherwise find no pane to
    // place.
    m_tradePwdVC = pane;
    pane->setPwdDelegate(this);
    const QString account = UserModel::currentUser()->stockAccount();
    pane->userName()->setText(account.isEmpty() ? QStringLiteral("--") : account);
    placePane();
    pane->show();
    pane->raise();
    // On a page that is not shown this is left to the page's appear handler.
    if (m_lifetime.isShown())
        pane->lifetime().appear();
}

// The pane and the content area are both children of the page, so geometry(), which is in the
// page's coordinates, fits and rect() would put the pane over the tab band.
void QZTradeVC::placePane()
{
    // Over the card only: the names above and the quote strip below stay usable.
    if (m_tradePwdVC && m_contentBgView)
        m_tradePwdVC->setGeometry(m_contentBgView->geometry());
}

// QRect's bottom() is the last row inside, hence the + 1: a content area at y 40 and 500 high has
// its bottom at 539 and gives a height of 540.
void QZTradeVC::placeOpenStatus()
{
    // Over the band and the content area; the quote strip below stays.
    if (m_openStatus && m_contentBgView)
        m_openStatus->setGeometry(0, 0, m_view->width(), m_contentBgView->geometry().bottom() + 1);
}

void QZTradeVC::passWordVCRemoveAction()
{
    if (!m_tradePwdVC)
        return;
    QZTradePwdVC *pane = m_tradePwdVC;
    // Cleared before the pane is told to disappear, so a call that comes back to the page from
    // there already finds no pane and cannot remove it twice.
    m_tradePwdVC = nullptr;
    pane->lifetime().disappear();
    pane->setPwdDelegate(nullptr);
    pane->hide();
    // Its own answer may be on the stack.
    pane->deleteLater();
}

void QZTradeVC::exitTradeLockScreenReloadData()
{
    if (QZTradeCardVC *card = selectedCard())
        card->exitTradeLockScreenReloadData();
}

void QZTradeVC::exitTradeLockScreen()
{
    exitTradeLockScreenReloadData();
}

void QZTradeVC::quitTradeLockAction()
{
    view();
    exitTradeLockScreenReloadData();
    // Still locked with a pane up (a refused query of the card, say): that
    // pane stays with the digits already typed into it.
    if (m_tradePwdVC && !UserModel::currentUser()->hasLoginStockAccount()) {
        passWordViewTanKuang();
        return;
    }
    // Reached when unlocked or when no pane is up. In the first case the removal acts and the
    // showing makes nothing; in the second there is nothing to remove and a pane is shown.
    passWordVCRemoveAction();
    passWordViewTanKuang();
}

void QZTradeVC::UnlockTheTransactionCallbackFunction()
{
    if (UserModel::currentUser()->hasLoginStockAccount())
        return;
    // One pane at a time: a pane already up keeps what was typed.
    passWordViewTanKuang();
}

void QZTradeVC::loginPwdIsNotCorrect(const PBResponse &response, const QString &callBackMsg)
{
    (void)callBackMsg;
    UserModel *member = UserModel::currentUser();
    // Handles the successful answer too, whatever the name says: code 0 unlocks, and each other
    // code marks the member locked and leaves the pane up for another try.
    if (response.responsecode() != 0) {
        member->setHasLoginStockAccount(false);
        return;
    }
    // The pane is gone and the member unlocked before the lock action is posted, because this page
    // observes it: quitTradeLockAction() then redraws the card and adds no pane. Posted while
    // still locked, it would bring up a new one.
    passWordVCRemoveAction();
    member->setHasLoginStockAccount(true);
    QZNotificationCenter::defaultCenter()->post(kTradePageLockAction);
    // A member who can already read level 2 has this announced at once; for another the switch is
    // requested first, and its outcome comes back through the blocks set in bmpSwitchHandle().
    if (member->canReadLv2())
        QZNotificationCenter::defaultCenter()->post(QStringLiteral("ClinchaDealNotification"));
    else
        bmpSwitchHandle()->reqSwitchBMPToLv2();
}

void QZTradeVC::loginPwdTimeout(bool timedOut)
{
    if (!timedOut)
        return;
    // The timed-out pane is spent: a fresh one replaces it.
    view();
    exitTradeLockScreenReloadData();
    // Unlike quitTradeLockAction(), this drops a locked pane with its digits. The new one comes up
    // only if the member is marked locked by now.
    passWordVCRemoveAction();
    passWordViewTanKuang();
}

QZBMPSwitchHandle *QZTradeVC::bmpSwitchHandle()
{
    if (!m_bmpSwitchHandle) {
        m_bmpSwitchHandle = new QZBMPSwitchHandle(m_sockets, this);
        QPointer<QZTradeVC> self(this);
        const auto adjust = [self] {
            if (self)
                self->changeBMPViewBottomConstant();
        };
        // Success and failure share one block, which reads the member's rights again, so the quote
        // strip follows canReadLv2() and not the reported outcome.
        m_bmpSwitchHandle->setSwitchSuccessBlock(adjust);
        m_bmpSwitchHandle->setSwitchFailedBlock(adjust);
    }
    return m_bmpSwitchHandle;
}

void QZTradeVC::changeBMPViewBottomConstant()
{
    if (!m_BMPBgView)
        return;
    if (UserModel::currentUser()->canReadLv2()) {
        // Runs at each call while level 2 is readable, the one at each appearance included, so
        // showing a locked page also brings up its pane.
        refreshJumpTradeData(std::nullopt);
        m_BMPBgView->setFixedHeight(0);
        m_BMPBgView->hide();
    } else {
        m_BMPBgView->setFixedHeight(kBMPBandHeight);
        m_BMPBgView->show();
    }
}

void QZTradeVC::leaveTradeUITimeDetermineWhetherLock()
{
    QZUserDefaults *defaults = QZUserDefaults::standardUserDefaults();
    const QString node = defaults->objectForKey(QStringLiteral("leaveTimeNode")).toString();
    const QString now = CommonTools::GetCurrentTimeNode();
    // A difference of up to 300 renews the stored time and changes nothing else, so the next gap
    // is measured from this call. From 301 on the lock action runs and the stored time stays as it
    // was.
    if (CommonTools::compareDateTimeDifference(node, now) < 301) {
        defaults->setObject(now, QStringLiteral("leaveTimeNode"));
        defaults->synchronize();
        return;
    }
    quitTradeLockAction();
}

void QZTradeVC::reqForExitDeal()
{
    m_pageLogic.reqForExitDeal(m_sockets);
}

bool QZTradeVC::eventFilter(QObject *watched, QEvent *event)
{
    // Both the page and its content area are watched. A change of the content area refits the
    // current view and the open-account pane; a change of either also moves the lock pane, which
    // is placed by the content area's position in the page.
    if (event->type() == QEvent::Resize || event->type() == QEvent::Move) {
        if (qz::isEventFor(watched, event, {QEvent::Resize, QEvent::Move}, m_contentBgView)) {
            if (m_currentView)
                m_currentView->setGeometry(m_contentBgView->rect());
            placeOpenStatus();
        }
        placePane();
    }
    return QObject::eventFilter(watched, event);
}
