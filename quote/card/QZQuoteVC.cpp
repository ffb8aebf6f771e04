/*
 * Runs one quote card: a top bar with search box, name and buttons, above a set of modules chosen
 * by m_selectIndex. The bar is built once, on first show or appearance, while initViewLoad deletes
 * and remakes the modules for each layout. A security enters through setStockItem, which stores it
 * and hands it to whichever modules exist; searches and picks end there too. Frames come from the
 * layout table and depend on m_levels and the card's size, so a change of either must be followed
 * by placeModules. Size changes, picked stocks and order book clicks go out through m_delegate,
 * closing and copying through notifications.
 */
#include "quote/card/QZQuoteVC.h"

#include "common/CommonTools.h"
#include "common/QZPreferenceManager.h"
#include "common/QZSkinThemeManager.h"
#include "platform/QZNamedClipboard.h"
#include "platform/QZNotificationCenter.h"
#include "quote/baseinfo/QZBaseInfoVC.h"
#include "quote/brokers/QZTradeBrokerVC.h"
#include "quote/brokers/TradingBrokersVC.h"
#include "quote/card/QZQuoteCardLogic.h"
#include "quote/card/QZQuoteDelegate.h"
#include "quote/card/QZQuteStyleVC.h"
#include "quote/orderbook/QZFiveLevelVC.h"
#include "quote/orderbook/QZStockFiveLevView.h"
#include "quote/ticks/PerTradeVC.h"
#include "session/member/QZOptionalStocksManager.h"
#include "session/member/UserModel.h"
#include "uikit/QZFlipGeometry.h"
#include "uikit/QZStackArea.h"
#include "uikit/popups/QZPopWindow.h"
#include "uikit/search/QZSearViewController.h"
#include "uikit/search/SearchView.h"
#include "uikit/views/DrawViewBgColor.h"
#include "uikit/views/QZTableView.h"
#include "uikit/views/QZTipsButton.h"
#include "uikit/views/TextFiledCursorSet.h"

#include <QGuiApplication>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QToolButton>

using CardLayouts = qz::QZQuoteCardLayouts;
using CardLogic = qz::QZQuoteCardLogic;

namespace {

constexpr int kQuoteBar = int(CardLayouts::kBarHeight);
constexpr int kQuoteButtonSide = 30;
constexpr int kQuoteSearchLeft = 10;
// 10 pt wider than the layout asks, as on the chart panel beside it: this
// font's digits are wider, and five must show beside the clear button.
constexpr int kQuoteSearchWidth = 75;
constexpr int kQuoteSearchHeight = 20;
// The order book's second hand-over after a stock change.
constexpr qint64 kQuoteBookAgainMs = 100;

QColor quoteColor(const char *key)
{
    return QZSkinThemeManager::shareSkinManager()->colorForName(QString::fromLatin1(key));
}

} // namespace

QZQuoteVC::QZQuoteVC(const qz::QZBrokerQueueServices &services, QWidget *parent)
    : QWidget(parent), m_services(services)
{
    setObjectName(QStringLiteral("QZQuoteVC"));
    // Loading comes first because appearModules can only reach modules that have been made.
    m_lifetime.setAppearHandler([this] {
        loadViewIfNeeded();
        m_lifetime.observe(QStringLiteral("KQZNotificaitonLev2Switch"),
                           [this](const QZNotification &n) { lev2SwitchAction(n.userInfo); });
        appearModules();
    });
    // Passes the end of the card's appearance on to the modules of the current layout. A module
    // that was not made, or a view without a ScreenLifetime, is skipped.
    m_lifetime.setDisappearHandler([this] {
        for (Module module : CardLayouts::modules(m_selectIndex)) {
            if (QWidget *view = moduleView(module))
                if (qz::ScreenLifetime *lifetime = qz::ScreenLifetime::of(view))
                    lifetime->disappear();
        }
    });
}

// The search view and pop-ups are children of the card, so Qt deletes them only after this body,
// when the card's own members are gone. Clearing their delegates here keeps them from calling back
// into a half-destroyed card. The picker's window also leaves the shared stack, which would
// otherwise keep an entry for a deleted window.
QZQuoteVC::~QZQuoteVC()
{
    if (m_searchView)
        m_searchView->setDelegate(nullptr);
    if (m_popWindow)
        m_popWindow->setPopDelegate(nullptr);
    if (m_qutePopWindow) {
        m_qutePopWindow->setPopDelegate(nullptr);
        QZStackArea::shareStackManager()->popWindow(m_qutePopWindow);
    }
}

QZQuoteVC *QZQuoteVC::initWithQuoteStockItem(const QZStockItem &stockItem, qint64 panelStyle,
                                             const qz::QZBrokerQueueServices &services)
{
    auto *card = new QZQuoteVC(services);
    // The view is not loaded yet, so this stores the security without filling the bar or any
    // module; viewDidLoad hands it on later. An item with an empty code is not stored.
    card->setStockItem(stockItem);
    card->m_selectIndex = panelStyle;
    return card;
}

// Gives a shared empty item when the card has no security, so callers can test its code instead of
// a null. Otherwise the reference points into m_stockItem and shows another security after the
// next change; copy it to keep it.
const QZStockItem &QZQuoteVC::stockItem() const
{
    static const QZStockItem none;
    return m_stockItem ? *m_stockItem : none;
}

void QZQuoteVC::loadViewIfNeeded()
{
    if (m_loaded)
        return;
    // Set before viewDidLoad runs, so a nested call during loading returns at once and does not
    // build the bar twice.
    m_loaded = true;
    viewDidLoad();
}

void QZQuoteVC::showEvent(QShowEvent *event)
{
    loadViewIfNeeded();
    QWidget::showEvent(event);
}

void QZQuoteVC::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), quoteColor("kTheme_kmain_bg"));
}

// Builds the bar, then the modules, then hands over the stored security. The order matters:
// m_topView is the parent of the bar's other widgets, and the market type has to be known before
// the modules are made.
void QZQuoteVC::viewDidLoad()
{
    QZSkinThemeManager *skin = QZSkinThemeManager::shareSkinManager();
    m_topView = new DrawViewBgColor(QRect(0, 0, width(), kQuoteBar), quoteColor("kTheme_entrust_tit"), this);
    m_topView->setObjectName(QStringLiteral("topView"));
    m_topView->setDelegate(this);
    m_topLineView = new DrawViewBgColor(quoteColor("kTheme_l_main"), m_topView);
    m_topLineView->setObjectName(QStringLiteral("topLineView"));
    // The line lies over the bar's bottom row; letting the mouse through means a click there still
    // reaches m_topView.
    m_topLineView->setAttribute(Qt::WA_TransparentForMouseEvents);

    loadSearchView();

    m_delBtn = new QToolButton(m_topView);
    m_delBtn->setObjectName(QStringLiteral("delBtn"));
    m_delBtn->setAutoRaise(true);
    m_delBtn->setIcon(QIcon(skin->imageForName(QStringLiteral("QZPanel_closed"))));
    connect(m_delBtn, &QToolButton::clicked, this, &QZQuoteVC::removeSelfAction);
    // Follows m_isShowDelBtn, which is why this button is not in the loop below that shows the
    // other children.
    m_delBtn->setVisible(m_isShowDelBtn);

    m_stockName = new QLabel(m_topView);
    m_stockName->setObjectName(QStringLiteral("stockName"));
    m_stockName->setAutoFillBackground(true);
    QPalette name = m_stockName->palette();
    name.setColor(QPalette::Window, quoteColor("kTheme_entrust_tit"));
    name.setColor(QPalette::WindowText, quoteColor("kTheme_t_main"));
    m_stockName->setPalette(name);
    QFont nameFont = m_stockName->font();
    nameFont.setPixelSize(12);
    m_stockName->setFont(nameFont);

    // makeModule passes m_marketType to the order books and the ticks as they are made, so it is
    // worked out before initViewLoad.
    if (m_stockItem) {
        qint64 stockType = 0;
        CommonTools::judgeMarket(&m_marketType, &stockType, m_stockItem->dataType());
    }
    initViewLoad(m_selectIndex);

    m_setStyleBtn = new QZTipsButton(QRect(), skin->imageStringForName(QStringLiteral("QZStock_Panel_setter")),
                                     QStringLiteral("切换样式"), QSizeF(55, 20), m_topView);
    m_setStyleBtn->setObjectName(QStringLiteral("setStyleBtn"));
    // The button keeps the block, so the block holds the card by QPointer and does nothing once
    // the card is gone.
    QPointer<QZQuoteVC> self(this);
    m_setStyleBtn->setClickBlock([self](QZTipsButton *button) {
        if (self)
            self->SelectChangeStyleAction(button);
    });
    if (m_stockItem) {
        // The bar is filled directly because setStockItem does that only when the code differs
        // from the stored one, and here they are the same.
        setSearchViewData(*m_stockItem);
        // A security stored before the view loaded reaches the new modules.
        setStockItem(*m_stockItem);
    }
    // Made while the card may already show: children made now show only when told.
    for (QWidget *child : {static_cast<QWidget *>(m_topView), static_cast<QWidget *>(m_topLineView),
                           static_cast<QWidget *>(m_stockName), static_cast<QWidget *>(m_setStyleBtn),
                           static_cast<QWidget *>(m_searchHolder), static_cast<QWidget *>(m_searchView)})
        child->show();
    layOutBar();
}

void QZQuoteVC::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // A resize can come before loading, when there is no bar to lay out.
    if (!m_loaded)
        return;
    layOutBar();
    // The frames are measured from the card's bottom-left and from its size, so they are worked
    // out again at every resize.
    placeModules();
}

// Places the bar's children from both ends. At a width of 400 the close button takes 370 to 400,
// the picker button 340 to 370 and the search box 10 to 85, at y (29 - 20) / 2 = 4 in whole
// numbers.
void QZQuoteVC::layOutBar()
{
    const int w = width();
    m_topView->setGeometry(0, 0, w, kQuoteBar);
    m_topLineView->setGeometry(0, kQuoteBar - 1, w, 1);
    m_delBtn->setGeometry(w - kQuoteButtonSide, 0, kQuoteButtonSide, kQuoteBar);
    // Its right edge on the close button's left edge.
    m_setStyleBtn->setGeometry(w - 2 * kQuoteButtonSide, 0, kQuoteButtonSide, kQuoteBar);
    m_searchHolder->setGeometry(kQuoteSearchLeft, (kQuoteBar - kQuoteSearchHeight) / 2, kQuoteSearchWidth,
                                kQuoteSearchHeight);
    // The name starts at 10 + 75 + 8 = 93 and ends 4 before the picker button: 243 wide on a
    // 400-wide card, and 0 rather than negative at 157 or less. Its height of 27 from y 1 leaves
    // the bar's bottom line uncovered.
    const int nameLeft = kQuoteSearchLeft + kQuoteSearchWidth + 8;
    m_stockName->setGeometry(nameLeft, 1, std::max(0, w - 2 * kQuoteButtonSide - nameLeft - 4), kQuoteBar - 2);
}

// ---- Layouts ------------------------------------------------------------------------------

QZBaseInfoVC *QZQuoteVC::baseInfoVC() const
{
    return m_baseInfoVC;
}

QZStockFiveLevView *QZQuoteVC::fiveLecelVC() const
{
    return m_fiveLecelVC;
}

QZFiveLevelVC *QZQuoteVC::fiveLevVC() const
{
    return m_fiveLevVC;
}

PerTradeVC *QZQuoteVC::perTradeVC() const
{
    return m_perTradeVC;
}

TradingBrokersVC *QZQuoteVC::brokerVC() const
{
    return m_brokerVC;
}

QZTradeBrokerVC *QZQuoteVC::brokeVC() const
{
    return m_brokeVC;
}

DrawViewBgColor *QZQuoteVC::styleOneLine() const
{
    return m_styleOneLine;
}

QZPopWindow *QZQuoteVC::popWindow() const
{
    return m_popWindow;
}

QZPopWindow *QZQuoteVC::qutePopWindow() const
{
    return m_qutePopWindow;
}


// Finds the widget made for a module, or null when the current layout has not made it; callers
// test for null. A new Module value needs a case here and in makeModule, and its pointer in
// removeModules.
QWidget *QZQuoteVC::moduleView(Module module) const
{
    switch (module) {
    case Module::BaseInfo:
        return m_baseInfoVC;
    case Module::FiveLecel:
        return m_fiveLecelVC;
    case Module::FiveLev:
        return m_fiveLevVC;
    case Module::PerTrade:
        return m_perTradeVC;
    case Module::Broker:
        return m_brokerVC;
    case Module::Broke:
        return m_brokeVC;
    case Module::Divider:
        return m_styleOneLine;
    }
    return nullptr;
}

// Deletes whatever modules exist; deleting a null pointer does nothing, so the list can cover the
// modules of all layouts. Because the deletion is immediate, this must not be reached from inside
// a module's own callback, or that module would go while its code is still running.
void QZQuoteVC::removeModules()
{
    for (QWidget *view : {static_cast<QWidget *>(m_baseInfoVC.data()), static_cast<QWidget *>(m_fiveLecelVC.data()),
                          static_cast<QWidget *>(m_fiveLevVC.data()), static_cast<QWidget *>(m_perTradeVC.data()),
                          static_cast<QWidget *>(m_brokerVC.data()), static_cast<QWidget *>(m_brokeVC.data()),
                          static_cast<QWidget *>(m_styleOneLine.data())}) {
        // Gone at once: a dropped module's requests and pushes end with it.
        delete view;
    }
}

// Replaces the modules with those of the given layout. Set m_selectIndex to the same index first:
// placeModules and appearModules read that field, not the argument. An index outside the table
// leaves the card with its bar and no modules.
void QZQuoteVC::initViewLoad(qint64 index)
{
    removeModules();
    if (!CardLayouts::isLayout(index))
        return;
    const CardLayouts::Making making = CardLayouts::making(index);
    if (making.takesMarketAgain && m_stockItem) {
        qint64 stockType = 0;
        CommonTools::judgeMarket(&m_marketType, &stockType, m_stockItem->dataType());
    }
    const QVariant pref = QZPreferenceManager::getPreferenceValueByKey(
        QLatin1String(QZStockFiveLevView::kFiveLevPreference));
    // Ten levels only when the preference is stored and false; a missing or true value gives five.
    // The switched flag starts again at false with every build.
    m_levels = {pref.isValid() && !pref.toBool(), false};
    for (Module module : CardLayouts::modules(index)) {
        QWidget *view = makeModule(module, making);
        // The card may already be on screen, and Qt does not show a child added to a visible
        // parent by itself.
        view->show();
    }
    // Modules made after the bar are stacked above it, so layouts that need the bar in front raise
    // it once the modules exist.
    if (making.barInFront && m_topView)
        m_topView->raise();
    // Kept for InitializeStyleTypeKline, which reports it to the delegate after this returns.
    m_size = CardLayouts::preferredSize(index, m_levels.ten);
    placeModules();
    appearModules();
}

// Makes one module as a child of the card and stores it in its own member, where moduleView and
// setStockItem find it. The clicks of the order books, ticks and broker lists all lead to
// clicked(), through blocks that hold the card weakly. initViewLoad uses the result without a null
// check, so each Module value must have a case.
QWidget *QZQuoteVC::makeModule(Module module, const CardLayouts::Making &making)
{
    QPointer<QZQuoteVC> self(this);
    switch (module) {
    case Module::BaseInfo:
        m_baseInfoVC = QZBaseInfoVC::initWithIsVertical(making.baseVertical, true, m_services, this);
        return m_baseInfoVC;
    case Module::FiveLecel:
        m_fiveLecelVC = QZStockFiveLevView::tradeLevVCMarketType(m_marketType, making.simpleBook, m_services, this);
        m_fiveLecelVC->setDelegate(this);
        m_fiveLecelVC->setIsDealPage(true);
        m_fiveLecelVC->setStockFivBlock([self](QZStockFiveLevView *) {
            if (self)
                self->clicked();
        });
        return m_fiveLecelVC;
    case Module::FiveLev:
        m_fiveLevVC = QZFiveLevelVC::initWithIsVertical(true, m_marketType, m_services, this);
        m_fiveLevVC->setDelegate(this);
        m_fiveLevVC->setIsDealPage(true);
        m_fiveLevVC->setFiveBlock([self] {
            if (self)
                self->clicked();
        });
        return m_fiveLevVC;
    case Module::PerTrade:
        makeTicks(making);
        return m_perTradeVC;
    case Module::Broker:
        m_brokerVC = TradingBrokersVC::initWithIsVertical(false, m_services, this);
        m_brokerVC->setTradVCBlock([self](TradingBrokersVC *) {
            if (self)
                self->clicked();
        });
        return m_brokerVC;
    case Module::Broke:
        m_brokeVC = QZTradeBrokerVC::initWithIsVertical(true, m_services, this);
        m_brokeVC->setBrokerBlock([self](QZTradeBrokerVC *) {
            if (self)
                self->clicked();
        });
        return m_brokeVC;
    case Module::Divider:
        m_styleOneLine = new DrawViewBgColor(quoteColor("kTheme_f_main"), this);
        m_styleOneLine->setObjectName(QStringLiteral("styleOneLine"));
        return m_styleOneLine;
    }
    return nullptr;
}

// Makes the ticks for the current m_marketType. It stands apart from makeModule because
// setStockItem also remakes the ticks alone in layout 4. It overwrites m_perTradeVC, so delete an
// old one first; showing and placing the new one is left to the caller.
void QZQuoteVC::makeTicks(const CardLayouts::Making &making)
{
    m_perTradeVC = PerTradeVC::initWithMarketType(m_marketType, making.ticksOneCol, making.ticksHKEdition,
                                                  m_services, this);
    if (QZTipsButton *zoom = m_perTradeVC->zoomBtn())
        zoom->setVisible(making.ticksZoomShown);
    if (QZTipsButton *tips = m_perTradeVC->tipsButton())
        tips->setVisible(making.ticksTipsShown);
    QPointer<QZQuoteVC> self(this);
    m_perTradeVC->setPerVCBlock([self](PerTradeVC *) {
        if (self)
            self->clicked();
    });
}

// Gives each existing module its frame for the current layout, levels and size. The frames count
// from the bottom-left while Qt counts from the top-left, so they go through QZFlipGeometry and
// not straight into setGeometry.
void QZQuoteVC::placeModules()
{
    for (const CardLayouts::Placement &p : CardLayouts::frames(m_selectIndex, m_levels, QSizeF(size()))) {
        if (QWidget *view = moduleView(p.module))
            QZFlipGeometry::setFrame(view, p.frame, false);
    }
}

void QZQuoteVC::appearModules()
{
    // Modules built while the card is not shown are told nothing here; the appear handler calls
    // this again when the card comes up.
    if (!m_lifetime.isShown())
        return;
    for (Module module : CardLayouts::modules(m_selectIndex)) {
        if (QWidget *view = moduleView(module))
            if (qz::ScreenLifetime *lifetime = qz::ScreenLifetime::of(view))
                lifetime->appear();
    }
}

void QZQuoteVC::clicked()
{
    if (m_quoteVCBlock)
        m_quoteVCBlock(this);
}

// Rebuilds the card in a layout even if it is the current one, and tells the delegate the size it
// now prefers. The new modules have no security until setStockItem runs, which selectChangeStyle
// does next.
void QZQuoteVC::InitializeStyleTypeKline(qint64 style)
{
    loadViewIfNeeded();
    // Before initViewLoad, which places the modules by this field.
    m_selectIndex = style;
    initViewLoad(style);
    if (m_delegate)
        m_delegate->quoteView(this, style, m_size, stockItem());
}

// Changes the layout only when it differs, then gives the held security to the new modules. Its
// code equals the stored one, so setStockItem skips the storing and just hands it out.
void QZQuoteVC::selectChangeStyle(qint64 style)
{
    if (style == m_selectIndex)
        return;
    InitializeStyleTypeKline(style);
    if (m_stockItem)
        setStockItem(*m_stockItem);
}

// ---- The security ---------------------------------------------------------------------------

void QZQuoteVC::setStockItem(const QZStockItem &stockItem)
{
    // An empty code never replaces the stored security, yet the modules below still receive the
    // empty item. The same code again is not stored either but is handed out once more, which is
    // how a layout change and the level 2 switch refresh the modules.
    const bool given = !stockItem.securityCode().isEmpty();
    if (given && (!m_stockItem || m_stockItem->securityCode() != stockItem.securityCode())) {
        m_stockItem = stockItem;
        if (m_loaded) {
            setSearchViewData(stockItem);
            // The ticks take their market type when they are made, so in layout 4 a new security
            // gets new ticks. judgeMarket must run before makeTicks, which reads m_marketType.
            if (m_selectIndex == 4 && m_perTradeVC) {
                delete m_perTradeVC.data();
                qint64 stockType = 0;
                CommonTools::judgeMarket(&m_marketType, &stockType, stockItem.dataType());
                makeTicks(CardLayouts::making(4));
                m_perTradeVC->show();
                placeModules();
                // A card that is not shown leaves this to its appear handler.
                if (m_lifetime.isShown())
                    m_perTradeVC->lifetime().appear();
            }
        }
    }
    if (m_perTradeVC)
        m_perTradeVC->setItem(stockItem);
    if (m_baseInfoVC)
        m_baseInfoVC->setStockItem(stockItem);
    if (m_brokerVC)
        m_brokerVC->setStockItem(stockItem);
    if (m_fiveLecelVC) {
        resetBook(stockItem);
    }
    // Again a moment later, whatever book the card has by then.
    QPointer<QZQuoteVC> self(this);
    // The item is captured by value, because the caller's reference may be gone when this runs.
    // resetBook looks at m_fiveLecelVC afresh, so a layout without that book by then is left
    // alone.
    m_lifetime.after(kQuoteBookAgainMs, [self, stockItem] {
        if (self)
            self->resetBook(stockItem);
    });
    if (m_fiveLevVC)
        m_fiveLevVC->setStockItem(stockItem);
    if (m_brokeVC)
        m_brokeVC->setStockItem(stockItem);
}

// Points the book of layouts 0, 1 and 4 at a security, or ends its subscription when the code is
// empty. Without that book it does nothing.
void QZQuoteVC::resetBook(const QZStockItem &stockItem)
{
    if (m_fiveLecelVC && !stockItem.securityCode().isEmpty())
        m_fiveLecelVC->resetWithStock(stockItem);
    else if (m_fiveLecelVC)
        m_fiveLecelVC->unSubscribeDealLvlData();
}

void QZQuoteVC::searchResultReload(const QZStockItem &stockItem)
{
    setStockItem(stockItem);
    report();
}

// Stores the security and updates the bar without passing it to the modules, unlike
// searchResultReload. An empty item changes nothing, and the security already held is reported
// again.
void QZQuoteVC::mouseSelectReloadTxt(const QZStockItem &stockItem)
{
    if (!stockItem.securityCode().isEmpty()) {
        m_stockItem = stockItem;
        if (m_loaded)
            setSearchViewData(stockItem);
    }
    report();
}

// Sends the stored security, not the one a caller was given, and stays silent while the card has
// none.
void QZQuoteVC::report()
{
    if (m_delegate && m_stockItem)
        m_delegate->quoteSaveView(this, m_selectIndex, *m_stockItem);
}

// Writes the code and name into the bar. The search view must exist, so callers outside
// viewDidLoad check m_loaded first.
void QZQuoteVC::setSearchViewData(const QZStockItem &stockItem)
{
    TextFiledCursorSet *field = m_searchView->searchFiled();
    field->setText(stockItem.codeShowed());
    // The narrow box shows the code from its first digit.
    field->setCursorPosition(0);
    m_searchView->clearBtn()->show();
    m_stockName->setText(stockItem.name());
}

// Hands the held security out again when level 2 becomes readable. A missing key reads as false,
// so such a notice does nothing, like one that switches level 2 off.
void QZQuoteVC::lev2SwitchAction(const QVariantMap &userInfo)
{
    if (userInfo.value(QStringLiteral("canReadLv2")).toBool() && m_stockItem)
        setStockItem(*m_stockItem);
}

// ---- Order book -------------------------------------------------------------------------------

void QZQuoteVC::fiveLevView(QZStockFiveLevView *view, qint64 didSelectType)
{
    (void)view;
    // Type 1 means ten levels. This book only shares out the card's present space anew: the
    // preferred size stays and the delegate is not told.
    m_levels.ten = didSelectType == 1;
    placeModules();
}

void QZQuoteVC::fiveLevelView(QZFiveLevelVC *view, qint64 didSelectType)
{
    (void)view;
    // This book also marks the levels as switched, which the layout table takes into account for
    // layouts 2 and 3. The delegate then gets the new preferred size; if it resizes the card,
    // resizeEvent places the modules again with these levels.
    m_levels = {didSelectType == 1, true};
    placeModules();
    m_size = CardLayouts::preferredSize(m_selectIndex, m_levels.ten);
    if (m_delegate)
        m_delegate->quoteView(this, m_selectIndex, m_size, stockItem());
}

void QZQuoteVC::fiveLevelConvenientlyTrade(const QVariantMap &info)
{
    if (m_delegate)
        m_delegate->qZQuoteFiveLevelConvenientlyTrade(info);
}

// Both kinds of order book end in the same delegate call.
void QZQuoteVC::fiveLevConvenientlyTrade(const QVariantMap &info)
{
    fiveLevelConvenientlyTrade(info);
}

// ---- Search --------------------------------------------------------------------------------------

void QZQuoteVC::loadSearchView()
{
    if (m_searchView)
        return;
    // The holder in the edit frame's colour shows as the box's 1-pt border.
    m_searchHolder = new DrawViewBgColor(QRect(), quoteColor("kTheme_f_edit"), m_topView);
    m_searchHolder->setObjectName(QStringLiteral("searchHolder"));
    m_searchView = new SearchView(m_searchHolder);
    m_searchView->setObjectName(QStringLiteral("searchView"));
    m_searchView->searchFiled()->setResponDelegate(this);
    m_searchView->setUpPanelBox(QStringLiteral("输入股票代码/名称/拼音"), quoteColor("kTheme_t_edit_def"),
                                quoteColor("kTheme_t_main"), quoteColor("kTheme_kmain_bg"), this);
    // The holder is 75 x 20, so 73 x 18 at (1, 1) leaves one point of it visible on every side.
    m_searchView->setGeometry(1, 1, kQuoteSearchWidth - 2, kQuoteSearchHeight - 2);
}

QZSearViewController *QZQuoteVC::searchVC()
{
    if (!m_searchVC)
        m_searchVC = QZSearViewController::makeHidden(this, this);
    return m_searchVC;
}

// Opens the result list under the search box, or closes it when there are no rows. The window is
// made once and kept, but moved on every call because the card may have moved since.
void QZQuoteVC::searchViewPopUpWindow(SearchView *view, const QList<QZSearchStockData> &rows)
{
    (void)view;
    QZSearViewController *list = searchVC();
    const QRectF content(0, 0, CardLogic::kSearchPopWidth, CardLogic::kSearchPopHeight);
    if (!m_popWindow) {
        auto *pop = new QZPopWindow(content, this);
        pop->setObjectName(QStringLiteral("quoteSearchPopWindow"));
        pop->setPopDelegate(this);
        pop->setContentView(list);
        m_popWindow = pop;
    }
    const QRectF field(m_searchView->mapToGlobal(QPoint(0, 0)), QSizeF(m_searchView->size()));
    m_popWindow->move(CardLogic::searchPopOrigin(field).toPoint());
    list->setGeometry(content.toRect());
    if (rows.isEmpty()) {
        // Nothing matches what was typed: Return picks nothing.
        list->setData({});
        // Without this, a row remembered from an earlier search would outlive its list.
        m_enertItem.reset();
        m_popWindow->popDownWindow();
        return;
    }
    // Back to the first row for new results. m_enertItem may still hold a row of the previous
    // list, but enterPick ignores it while the highlight is at 0.
    list->setSelectRow(0);
    list->setData(rows);
    m_popWindow->popUpWindow();
}

void QZQuoteVC::searchViewPopDownWindow(SearchView *view)
{
    (void)view;
    QZSearViewController::dropPopWindow(m_popWindow, m_searchVC, this);
}

void QZQuoteVC::selectResultRow(int row)
{
    QZSearViewController *list = searchVC();
    // The row is remembered only if the list accepts the highlight, so m_enertItem and the
    // highlighted row stay together. The row must lie inside the data, as those from moveUp and
    // moveDown do.
    if (list->highlightRow(row))
        m_enertItem = list->data().at(row);
}

void QZQuoteVC::searchViewMoveUpItem(SearchView *view)
{
    (void)view;
    QZSearViewController *list = searchVC();
    if (const auto row = CardLogic::moveUp(list->selectRow(), int(list->data().size())))
        selectResultRow(*row);
}

void QZQuoteVC::searchViewMoveDownItem(SearchView *view)
{
    (void)view;
    QZSearViewController *list = searchVC();
    if (const auto row = CardLogic::moveDown(list->selectRow(), int(list->data().size())))
        selectResultRow(*row);
}

void QZQuoteVC::searchViewEnterItem(SearchView *view)
{
    (void)view;
    QZSearViewController *list = searchVC();
    // An empty list gives no pick, so Return then leaves the card and its window as they are.
    if (const auto stock = CardLogic::enterPick(list->data(), m_enertItem, list->selectRow()))
        pick(*stock);
}

void QZQuoteVC::searchVcDidSelectedItem(QZSearViewController *list, const QZSearchStockData &row)
{
    (void)list;
    pick(CardLogic::clickPick(row));
}

// The common end of Return and a click. The card takes the stock and reports it to its delegate
// before m_quotecallBack runs, so that callback finds the card already changed; the list closes
// last.
void QZQuoteVC::pick(const QZStockItem &stock)
{
    searchResultReload(stock);
    if (m_quotecallBack)
        m_quotecallBack(stock);
    if (m_popWindow)
        m_popWindow->popDownWindow();
}

void QZQuoteVC::searchVcAddSelectedItem(QZSearViewController *list, const QZStockItem &item)
{
    (void)list;
    QZSearViewController::addToWatchlist(item);
}

void QZQuoteVC::searchVcRemoveSelectedItem(QZSearViewController *list, const QZStockItem &item)
{
    (void)list;
    QZSearViewController::removeFromWatchlist(item);
}

// ---- Layout picker -----------------------------------------------------------------------------

QZQuteStyleVC *QZQuoteVC::quteStyleVC()
{
    if (!m_quteStyleVC) {
        auto *picker = new QZQuteStyleVC(this);
        picker->setDelegate(this);
        picker->hide();
        m_quteStyleVC = picker;
    }
    return m_quteStyleVC;
}

// Opens the layout picker at the given button, or at the card's own button when called with null;
// that one exists because the view is loaded first. The window and picker are made once, then
// moved and marked with the current layout at each opening.
void QZQuoteVC::SelectChangeStyleAction(QZTipsButton *button)
{
    loadViewIfNeeded();
    QWidget *anchor = button ? static_cast<QWidget *>(button) : m_setStyleBtn;
    const QRectF onScreen(anchor->mapToGlobal(QPoint(0, 0)), QSizeF(anchor->size()));
    const QRectF content(0, 0, CardLogic::kStylePopWidth, CardLogic::kStylePopHeight);
    if (!m_qutePopWindow) {
        auto *pop = new QZPopWindow(content, this);
        pop->setObjectName(QStringLiteral("qutePopWindow"));
        pop->setHasShadow(true);
        pop->setNeedBorderLine(true);
        pop->setPopDelegate(this);
        m_qutePopWindow = pop;
    }
    // Esc closes it.
    QZStackArea::shareStackManager()->pushWindow(m_qutePopWindow);
    const QScreen *screen = QGuiApplication::primaryScreen();
    // QRect::right() is one less than the true edge: a screen 1920 wide starting at 0 gives 1919,
    // so 1 is added.
    const double screenRight = screen ? screen->geometry().right() + 1 : 0;
    m_qutePopWindow->move(CardLogic::stylePopOrigin(onScreen, screenRight).toPoint());
    QZQuteStyleVC *picker = quteStyleVC();
    if (m_qutePopWindow->contentView() != picker)
        m_qutePopWindow->setContentView(picker);
    picker->setGeometry(content.toRect());
    picker->show();
    picker->setSelectIndex(m_selectIndex);
    m_qutePopWindow->popUpWindow();
}

void QZQuoteVC::qzPopWindowWillClosed(QZPopWindow *window)
{
    // The search list's window has the same delegate but is never pushed on the stack, so only the
    // picker's window is taken off.
    if (window && window == m_qutePopWindow)
        QZStackArea::shareStackManager()->popWindow(window);
}

// ---- Close, copy and paste -----------------------------------------------------------------------

void QZQuoteVC::removeSelfAction()
{
    // The card does not delete itself; it posts its identifier and leaves the removal to whoever
    // listens.
    QZNotificationCenter::defaultCenter()->post(CardLogic::kRemoveNotice, m_identifier);
}

QMenu *QZQuoteVC::minutesKMenu()
{
    if (!m_minutesKMenu) {
        m_minutesKMenu = new QMenu(this);
        m_minutesKMenu->setObjectName(QStringLiteral("minutesKMenu"));
    }
    // Filled anew each time, since whether paste is offered depends on what the clipboard holds
    // now. clear() also deletes the old actions, and their connections go with them.
    m_minutesKMenu->clear();
    QAction *copy = m_minutesKMenu->addAction(QStringLiteral("复制"));
    connect(copy, &QAction::triggered, this, [this] { minutesItemClick(0); });
    QAction *paste = m_minutesKMenu->addAction(QStringLiteral("粘贴"));
    const QString held = QZNamedClipboard::pasteboardWithName(CardLogic::kPasteboardName)->string();
    paste->setEnabled(CardLogic::pasteEnabled(held));
    connect(paste, &QAction::triggered, this, [this] { minutesItemClick(1); });
    return m_minutesKMenu;
}

void QZQuoteVC::DrawViewClick(DrawViewBgColor *view, QMouseEvent *event)
{
    (void)event;
    // Takes the keyboard focus to the card, and so away from the search field.
    if (view == m_topView)
        setFocus(Qt::MouseFocusReason);
}

void QZQuoteVC::drawViewActionRightMouseUp(DrawViewBgColor *view, QMouseEvent *event)
{
    if (view != m_topView || !event)
        return;
    QMenu *menu = minutesKMenu();
    setFocus(Qt::MouseFocusReason);
    // popup() returns at once; the choice arrives later through the actions' triggered signals.
    menu->popup(m_topView->mapToGlobal(event->position().toPoint()));
}

// Tag 0 is copy and 1 is paste. Both post the same entry, describing this card as it is now, and
// the listener tells them apart by the tag. The host, two levels up, is what panelEntry centres
// the entry on.
void QZQuoteVC::minutesItemClick(int tag)
{
    const QWidget *host = parentWidget() ? parentWidget()->parentWidget() : nullptr;
    const QVariantList entry = CardLogic::panelEntry(QSizeF(size()), host ? QSizeF(host->size()) : QSizeF(),
                                                     m_stockItem, m_marketType, m_selectIndex);
    QZNotificationCenter::defaultCenter()->post(
        CardLogic::kClipboardNotice, QVariant(),
        QVariantMap{{QStringLiteral("tag"), tag}, {QStringLiteral("control"), entry}});
}
