/*
 * Builds the main window and ties its side bar, module pages, search box and status strip
 * together. The constructor makes the lasting frame and installs the handlers through which other
 * code reaches the controller; setUpMainWindow() then fills the frame with content. A skin change
 * runs the rebuild hook, which notes the current place, drops the content with deallocContent(),
 * calls setUpMainWindow() again and returns to that place. Pages are made by m_modules only where
 * none exists, so a page must be reset before it can be built anew.
 */
#include "shell/mainwindow/QZMainWindowCtr.h"

#include "common/QZMainWindowHook.h"
#include "common/QZSkinThemeManager.h"
#include "common/QZThemeKeys.h"
#include "market/hk/QZSpecifiedSectionVC.h"
#include "market/module/QZMarketTool.h"
#include "market/module/QZMarketVC.h"
#include "platform/QZDispatch.h"
#include "protocol/QZSocketManager.h"
#include "quote/QZStockPanelsVC.h"
#include "quote/detail/QZStockDetailVC.h"
#include "screener/QZStrategyVC.h"
#include "session/codetable/QZStockList.h"
#include "session/config/QZReferenceData.h"
#include "session/member/UserModel.h"
#include "shell/QZKeyboardElf.h"
#include "shell/QZMessageWC.h"
#include "shell/QZShortcutKeyWC.h"
#include "shell/QZSideBarVC.h"
#include "shell/QZStatusBarView.h"
#include "trade/page/QZTradeVC.h"
#include "uikit/QZEventFilter.h"
#include "uikit/QZStackArea.h"
#include "uikit/QZStaleQuotes.h"
#include "uikit/QZStaleVeil.h"
#include "uikit/popups/QZPopupPalette.h"
#include "uikit/search/QZSearViewController.h"
#include "uikit/views/QZAlertView.h"
#include "uikit/views/QZSureAlertVC.h"
#include "uikit/views/QZWindowClosing.h"

#include <QDialog>
#include <QEvent>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QMessageBox>
#include <QPainter>
#include <QScreen>
#include <QVBoxLayout>
#include <QWindow>

namespace {

// Keeps the top line on the top edge of the area below the top bar.
class TopLineFollower : public QObject
{
public:
    // The area is the parent, so the follower goes when the area does and needs no other owner.
    TopLineFollower(QWidget *area, QWidget *line) : QObject(area), m_area(area), m_line(line) {}

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // The line is in no layout, so each move or resize of the area has to place it again. The
        // event is only observed: returning false lets it go on to the area.
        if (qz::isEventFor(watched, event, {QEvent::Move, QEvent::Resize}, m_area))
            place();
        return false;
    }

    void place()
    {
        if (!m_area || !m_line || !m_line->parentWidget())
            return;
        // mapTo() needs the line's parent to be an ancestor of the area. For an area that starts
        // at y 40 the line covers y 39, the last pixel row above it, across the parent's whole
        // width; raise() keeps it above the siblings it overlaps there.
        const QPoint topLeft = m_area->mapTo(m_line->parentWidget(), QPoint(0, 0));
        m_line->setGeometry(0, topLeft.y() - 1, m_line->parentWidget()->width(), 1);
        m_line->raise();
    }

private:
    // Both pointers turn null when their widget is deleted, which place() tests before it maps
    // anything.
    QPointer<QWidget> m_area;
    QPointer<QWidget> m_line;
};

// A layout the father already has is kept with its margins, as the bottom strip's inset needs; a
// bare father gets one without margins. Views are added, not exchanged, so an earlier view must be
// gone first or the two share the space.
void fillWith(QWidget *father, QWidget *view)
{
    auto *layout = father->layout();
    if (!layout) {
        layout = new QVBoxLayout(father);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(0);
    }
    view->setParent(father);
    layout->addWidget(view);
    view->show();
}

} // namespace

// Null for the sockets makes the other constructor take the shared manager.
QZMainWindowCtr::QZMainWindowCtr(QObject *parent)
    : QZMainWindowCtr(qz::QZMainWindowModules(), nullptr, parent)
{
}

QZMainWindowCtr::QZMainWindowCtr(qz::QZMainWindowModules modules, QZSocketManager *sockets,
                                 QObject *parent)
    : QObject(parent)
    , m_modules(modules.withDefaults())
    , m_sockets(sockets ? sockets : QZSocketManager::shareSocketManager())
    , m_keyboardElf(std::make_unique<QZKeyboardElf>())
{
    m_lifetime.appear();
    // Drops before this window are no concern of its pages.
    qz::StaleQuotes::of(m_sockets)->restart();
    // The order counts: buildWindow() makes the widgets the next calls use, such as m_winBgView,
    // on which _initTitleBar() hangs its follower. No page exists yet; setUpMainWindow() makes
    // them.
    buildWindow();
    m_keyboardElf->setMainWindow(m_window);
    _initTitleBar();
    _initMainMenu();
    addNecessaryNotify();
    observeStockPickerRight();
    installHook();
}

QZMainWindowCtr::~QZMainWindowCtr()
{
    // Every handler this clears is one this controller installed (the
    // composition root's plain alert gave way to its own), and it lives as
    // long as the program. First, so the pages going below reach no half-gone
    // controller through the hook: self is not yet null here.
    QZMainWindowHook::clearHandlers();
    // The set of hooks is read, changed and written back whole, so an entry other than the two
    // cleared here stays as it was.
    QZSkinThemeManager::RebuildHooks hooks = QZSkinThemeManager::shareSkinManager()->rebuildHooks();
    hooks.rebuildMainWindow = nullptr;
    hooks.raiseMainWindow = nullptr;
    QZSkinThemeManager::shareSkinManager()->setRebuildHooks(hooks);
    m_keyboardElf->setDelegate(nullptr);
    m_keyboardElf->endMonitor();
    reqUnorderOrderFunInfo();
    reqUnorderCondiOrderFunInfo();
    deallocFloatingWindows();
    // The screens' views live in the window; drop the screens first so each
    // takes its own view along.
    m_marketVc.reset();
    m_stockDetailVc.reset();
    m_stockPanelsVC.reset();
    m_qzTradeVC.reset();
    m_strategyVC.reset();
    m_sideBarVc.reset();
    m_qzStatusBar.reset();
    m_messageWC.reset();
    // Deleting null does nothing, so a window that was never made or is already gone needs no
    // test. The main window goes last, because it takes the frame's remaining widgets along as its
    // children.
    delete m_popWindow.data();
    delete m_SearchViewVc.data();
    delete m_bmpAlertWc.data();
    delete m_window.data();
}

QWidget *QZMainWindowCtr::window() const
{
    return m_window;
}

void QZMainWindowCtr::markStalePrices(QWidget *view)
{
    qz::StaleVeil::mark(view, qz::StaleQuotes::of(socketManager()));
}

QZSocketManager *QZMainWindowCtr::socketManager() const
{
    return m_sockets;
}

void QZMainWindowCtr::buildWindow()
{
    m_window = new QMSimpleWindow();
    m_window->setObjectName(QStringLiteral("mainWindow"));
    m_window->setWindowTitle(QStringLiteral("岚舟"));
    m_window->setMinimumSize(1000, 640);
    m_window->resize(1280, 800);

    auto *rootLayout = new QVBoxLayout(m_window);
    rootLayout->setContentsMargins(0, 0, 0, 0);
    rootLayout->setSpacing(0);

    // Top bar: logo, title, search box, and the tool buttons at its right end.
    m_topBar = new QWidget(m_window);
    m_topBar->setObjectName(QStringLiteral("topBar"));
    m_topBar->setFixedHeight(kTopBarHeight);
    auto *topLayout = new QHBoxLayout(m_topBar);
    topLayout->setContentsMargins(12, 7, 12, 7);
    topLayout->setSpacing(10);
    m_imgLogo = new qz::QZImageView(m_topBar);
    m_imgLogo->setObjectName(QStringLiteral("imgLogo"));
    m_imgLogo->setFixedSize(24, 24);
    topLayout->addWidget(m_imgLogo);
    m_lblTitle = new QLabel(QStringLiteral("岚舟"), m_topBar);
    m_lblTitle->setObjectName(QStringLiteral("lblTitle"));
    QFont titleFont = m_lblTitle->font();
    titleFont.setPixelSize(15);
    titleFont.setBold(true);
    m_lblTitle->setFont(titleFont);
    topLayout->addWidget(m_lblTitle);
    topLayout->addSpacing(20);
    auto *searchFrame = new QZBaseView(m_topBar);
    searchFrame->setObjectName(QStringLiteral("searchBgView"));
    searchFrame->setFixedSize(kSearchBoxWidth, kSearchBoxHeight);
    m_searchBgView = searchFrame;
    topLayout->addWidget(searchFrame);
    topLayout->addStretch(1);
    m_stockPnaelsBtn = makeToolButton("stockPnaelsBtn");
    m_listWinBtn = makeToolButton("listWinBtn");
    m_changeThemeBtn = makeToolButton("changeThemeBtn");
    m_msgCenterBtn = makeToolButton("msgCenterBtn");
    for (QZTipsButton *button : {m_stockPnaelsBtn.data(), m_listWinBtn.data(),
                                 m_changeThemeBtn.data(), m_msgCenterBtn.data()})
        topLayout->addWidget(button);
    rootLayout->addWidget(m_topBar);

    // Below it: the side bar, the module area and the bottom strip.
    m_winBgView = new QWidget(m_window);
    m_winBgView->setObjectName(QStringLiteral("winBgView"));
    auto *winLayout = new QVBoxLayout(m_winBgView);
    winLayout->setContentsMargins(0, 0, 0, 0);
    winLayout->setSpacing(0);
    auto *middle = new QHBoxLayout();
    middle->setContentsMargins(0, 0, 0, 0);
    middle->setSpacing(0);
    m_sideBarBgView = new QZBaseView(m_winBgView);
    m_sideBarBgView->setObjectName(QStringLiteral("sideBarBgView"));
    m_sideBarBgView->setFixedWidth(kSideBarWidth);
    middle->addWidget(m_sideBarBgView);
    m_contentBgView = new QWidget(m_winBgView);
    m_contentBgView->setObjectName(QStringLiteral("contentBgView"));
    middle->addWidget(m_contentBgView, 1);
    // Every module page lies in here: one veil marks all their figures.
    markStalePrices(m_contentBgView);
    winLayout->addLayout(middle, 1);
    m_bottomBgView = new QZWinBottomView(m_winBgView);
    m_bottomBgView->setObjectName(QStringLiteral("bottomBgView"));
    m_bottomBgView->setFixedHeight(kBottomBarHeight);
    auto *bottomLayout = new QVBoxLayout(m_bottomBgView);
    // The status bar ends 5 pt above the strip's bottom.
    bottomLayout->setContentsMargins(0, 0, 0, kStatusBarBottomInset);
    bottomLayout->setSpacing(0);
    winLayout->addWidget(m_bottomBgView);
    rootLayout->addWidget(m_winBgView, 1);
}

QZTipsButton *QZMainWindowCtr::makeToolButton(const char *objectName)
{
    auto *button = new QZTipsButton(m_topBar);
    button->setObjectName(QLatin1String(objectName));
    button->setFixedSize(22, 22);
    return button;
}

void QZMainWindowCtr::installHook()
{
    // The handlers are kept outside this object, so each holds a guarded pointer and does nothing
    // once the controller is gone.
    QPointer<QZMainWindowCtr> self(this);
    QZMainWindowHook::setCurrentTabType(m_currentTabType);
    QZMainWindowHook::setShowBMPAlertWindowHandler([self](const QString &text) {
        if (self)
            self->showBMPAlertWindow(text);
    });
    QZMainWindowHook::setSwithToModuleHandler([self](qint64 module, const QZStockItem *stock) {
        if (self)
            self->swithToModule(module, stock ? std::optional<QZStockItem>(*stock) : std::nullopt);
    });
    QZMainWindowHook::setStocksInterfaceJumpHandler([self](const QZStockItem &stock) {
        if (self)
            self->stocksInterfaceJump(stock);
    });
    QZMainWindowHook::setCurrentSelectedStockItemHandlers(
        [self]() -> const QZStockItem * {
            // The pointer handed out aims into m_currentSelectedStockItem. It is good only until
            // the selection is next set or cleared, so a caller that needs the stock for longer
            // has to copy it.
            if (!self || !self->m_currentSelectedStockItem)
                return nullptr;
            return &*self->m_currentSelectedStockItem;
        },
        [self](const QZStockItem *stock) {
            if (self)
                self->setCurrentSelectedStockItem(stock ? std::optional<QZStockItem>(*stock)
                                                        : std::nullopt);
        });
    // Turns a function that returns an optional stock into the handler's form, a bool with an out
    // parameter. When there is no neighbour the result is false and *item keeps its old value.
    const auto step = [](std::optional<QZStockItem> (*next)()) {
        return [next](QZStockItem *item) {
            const std::optional<QZStockItem> found = next();
            if (!found)
                return false;
            *item = *found;
            return true;
        };
    };
    QZMainWindowHook::setMarketListNavigationHandlers(step(&QZMarketTool::getLastItemFromMarketList),
                                                      step(&QZMarketTool::getNextItemFromMarketList));

    // A skin or rise/fall colour change builds the content again.
    QZSkinThemeManager *skin = QZSkinThemeManager::shareSkinManager();
    QZSkinThemeManager::RebuildHooks hooks = skin->rebuildHooks();
    hooks.rebuildMainWindow = [self] {
        if (!self)
            return;
        // The place is read while the pages still exist, since deallocContent() drops them. It is
        // restored only after setUpMainWindow(), which by itself selects the market module.
        const Place place = self->currentPlace();
        // What the pages hold unsaved (a chart's new drawings) is stored
        // before they go, as when the program quits.
        self->saveContent();
        QZWindowClosing::closeKeepingProgram(self->m_window);
        self->deallocContent();
        // The new detail page holds the stock the page held, also behind
        // another module, not the one saved at the last quit.
        self->m_rebuildStock = place.stock;
        // Both values are meant for this one run of setUpMainWindow(): _initContent() reads them
        // when it makes the detail page. They are cleared before restorePlace(), so that a page
        // made later is not taken for part of the rebuild.
        self->m_rebuilding = true;
        self->setUpMainWindow();
        self->m_rebuilding = false;
        self->m_rebuildStock.reset();
        self->restorePlace(place);
    };
    hooks.raiseMainWindow = [self] {
        if (!self)
            return;
        self->m_window->show();
        self->m_window->raise();
        self->m_window->activateWindow();
    };
    skin->setRebuildHooks(hooks);

    installFloatingHooks();
    installNoticeHooks();
    installKeyHooks();
}

void QZMainWindowCtr::setCurrentTabType(qint64 tabType)
{
    // The member and the hook's copy have to change together, as code outside reads the hook. Set
    // the tab through this method rather than through the member.
    m_currentTabType = tabType;
    QZMainWindowHook::setCurrentTabType(tabType);
}

void QZMainWindowCtr::setCurrentSelectedStockItem(const std::optional<QZStockItem> &stock)
{
    // Stored first, so that whoever asks through the hook during the request below gets the new
    // stock. An empty or invalid stock is stored as well, but the pop-up is left as it is then.
    m_currentSelectedStockItem = stock;
    // The blocks pop-up follows the selection while its window shows.
    QZShortcutKeyWC *sections = specWindow();
    if (stock && QZStockItem::isValid(*stock) && sections && sections->window()->isVisible())
        specVC()->requestSpecifiedSectionWithItem(*stock);
}

QZStrategyVC *QZMainWindowCtr::strategyVC()
{
    // Unlike the pages of _initContent(), this one is made at first use. deallocContent() drops
    // it, so the first call after a rebuild makes a new one; a pointer from before must not be
    // kept.
    if (!m_strategyVC)
        m_strategyVC = m_modules.makeStrategyVC();
    return m_strategyVC.get();
}

QZStackArea *QZMainWindowCtr::stack()
{
    // The shared stack area is looked up once and remembered; deallocContent() leaves it alone.
    if (!m_stack)
        m_stack = QZStackArea::shareStackManager();
    return m_stack;
}

// ---- Content build -------------------------------------------------------------------

void QZMainWindowCtr::setUpMainWindow()
{
    // This method runs at the start and again in each rebuild. m_firstLoad limits the geometry and
    // the jump to the saved module to the first run, so a rebuild does not set the window back to
    // the full screen area.
    if (m_firstLoad) {
        const QScreen *screen = QGuiApplication::primaryScreen();
        m_window->setGeometry(screen ? screen->availableGeometry() : QRect());
    }
    _setUpColor();
    m_window->redrawHeaderView();
    updateTopMenuState();
    if (m_topLine)
        m_topLine->setBackgroundColor(
            QZSkinThemeManager::shareSkinManager()->colorForName(qz::kTheme_f_main));
    _setUpSearchView();
    PopWindow();
    _initSideBar();
    _initContent();
    _timerRefresh();
    m_keyboardElf->setDelegate(this);
    m_keyboardElf->beginMonitor();
    if (m_firstLoad)
        jumpToSavedModule();
    m_firstLoad = false;
}

void QZMainWindowCtr::updateTopMenuState()
{
    if (!m_winMenuMain)
        return;
    const bool signedIn = UserModel::currentUser()->hasLogin();
    for (QAction *action : m_winMenuMain->actions()) {
        // An action without data reads as 0 and so stays as it is; just the tags 2 and 3 follow
        // the login.
        const int tag = action->data().toInt();
        if (tag == 2 || tag == 3)
            action->setEnabled(signedIn);
    }
}

void QZMainWindowCtr::_setUpColor()
{
    QZSkinThemeManager *skin = QZSkinThemeManager::shareSkinManager();
    const QColor background = skin->colorForName(qz::kTheme_kmain_bg2);
    m_window->setBackgroundColor(background);
    QPalette titlePalette = m_lblTitle->palette();
    titlePalette.setColor(QPalette::WindowText, skin->colorForName(qz::kTheme_t_kpop_title));
    m_lblTitle->setPalette(titlePalette);
    m_imgLogo->setImage(skin->imageForName(QStringLiteral("QZMain_toplogoIcon")));
    m_bottomBgView->setBackgroundColor(background);
    // The platform's menus, the row menus of every list among them.
    qz::applySkinToMenus();
    const QColor edge = skin->colorForName(qz::kTheme_f_edit);
    if (auto *frame = qobject_cast<QZBaseView *>(m_searchBgView.data())) {
        // The colour is captured by value, so the frame shows a new skin only after _setUpColor()
        // has set a new block. The half pixel centres the 1 wide pen on the outer pixels: in a box
        // 200 wide the lines run at 0.5 and 199.5 and none is cut off.
        frame->setDrawBlock([frame, edge](QPainter &painter) {
            painter.setPen(QPen(edge, 1.0));
            painter.setBrush(Qt::NoBrush);
            painter.drawRect(QRectF(frame->rect()).adjusted(0.5, 0.5, -0.5, -0.5));
        });
    }
    // The bar is made once for each content build, as deallocContent() resets it. It becomes a
    // child of the strip but stays owned by m_qzStatusBar, so it has to be reset before the strip
    // is deleted with the window.
    if (!m_qzStatusBar) {
        m_qzStatusBar = m_modules.makeStatusBarView(m_sockets);
        m_qzStatusBar->setObjectName(QStringLiteral("qzStatusBar"));
        m_qzStatusBar->setQzZMDDelegate(this);
        fillWith(m_bottomBgView, m_qzStatusBar.get());
    }
}

void QZMainWindowCtr::_initTitleBar()
{
    // The line is a child of the whole window because it lies just above m_winBgView, outside that
    // area. The follower's place() is called once by hand, to set the line before a first move or
    // resize arrives.
    m_topLine = new QZBaseView(m_window);
    m_topLine->setObjectName(QStringLiteral("topLine"));
    m_topLine->setBackgroundColor(
        QZSkinThemeManager::shareSkinManager()->colorForName(qz::kTheme_f_main));
    auto *follower = new TopLineFollower(m_winBgView, m_topLine);
    m_winBgView->installEventFilter(follower);
    follower->place();
}

void QZMainWindowCtr::_initSideBar()
{
    // After deallocContent() the side bar is missing and is made anew; if it is still there, only
    // its user icon is refreshed.
    if (!m_sideBarVc) {
        m_sideBarVc = m_modules.makeSideBarVC();
        m_sideBarVc->setDelegate(this);
        _addSubView(m_sideBarVc->view(), m_sideBarBgView);
    } else {
        m_sideBarVc->refresUserIcon();
    }
    // In setUpMainWindow() this comes before _initContent(), so whatever the selection sets off
    // must cope with pages that do not exist yet. _initContent() then sets the same module as the
    // current tab.
    m_sideBarVc->selectTabAtIndex(kMarketModule);
}

void QZMainWindowCtr::_initContent()
{
    QZSkinThemeManager *skin = QZSkinThemeManager::shareSkinManager();
    QPointer<QZMainWindowCtr> self(this);
    struct ToolButton
    {
        QZTipsButton *button;
        const char *image;
        const char *tip;
        QSizeF tipSize;
        void (QZMainWindowCtr::*click)(QObject *);
    };
    const ToolButton buttons[] = {
        {m_stockPnaelsBtn, "QZStock_Panels", "切换多股同列", {75, 18},
         &QZMainWindowCtr::stockPanelsAction},
        {m_changeThemeBtn, "QZMain_themeIcon", "更换皮肤", {52, 18},
         &QZMainWindowCtr::changeThemeBtnClick},
        {m_listWinBtn, "QZCommon_Enlarge_win", "打开小窗", {52, 18}, &QZMainWindowCtr::listWinAction},
        {m_msgCenterBtn, "QZCommon_MsgIcon", "消息中心", {52, 18},
         &QZMainWindowCtr::openMessageCenterWindow},
    };
    for (const ToolButton &entry : buttons) {
        entry.button->setImageName(skin->imageStringForName(QLatin1String(entry.image)));
        entry.button->setText(QString::fromUtf8(entry.tip));
        entry.button->setNeedHover(true);
        entry.button->setTipViewSize(entry.tipSize);
        // Copied out of the row because the table ends with this method, while the click block
        // lives on in the button.
        const auto click = entry.click;
        entry.button->setClickBlock([self, click](QZTipsButton *button) {
            if (self && click)
                (self.data()->*click)(button);
        });
    }
    m_stockPnaelsBtn->hide();

    // The stock kept for a rebuild wins over the default one. value_or() evaluates its argument in
    // either case, so _getDefaultStockItem() runs even when its result is not used.
    const QZStockItem stock = m_rebuildStock.value_or(_getDefaultStockItem());
    setCurrentTabType(kMarketModule);

    // Each page has its own test, so a second call without deallocContent() before it keeps the
    // pages and their state.
    if (!m_qzTradeVC) {
        m_qzTradeVC = m_modules.makeTradeVC();
        m_qzTradeVC->setDelegate(this);
        reqForOrderFundInfo();
        // The code table is read off the main thread; only the newest read
        // is kept.
        const quint64 generation = ++m_stockCodeGeneration;
        // If read 1 is still running when a rebuild starts read 2, the counter stands at 2 and the
        // rows of read 1 are thrown away on arrival. The worker only passes self on; it is tested
        // and used on the main thread, where the controller may have gone in the meantime.
        QZDispatch::globalAsync([self, generation] {
            QList<QZSearchStockData> rows = QZStockList::getStcokData();
            QZDispatch::mainAsync([self, generation, rows = std::move(rows)]() mutable {
                if (self && self->m_stockCodeGeneration == generation)
                    self->m_stockCodeArray = std::move(rows);
            });
        });
    }
    if (!m_stockDetailVc) {
        m_stockDetailVc = m_modules.makeStockDetailVC(stock);
        // Asked for only in a rebuild, and before the delegates are set; the page of the first
        // build is made without it.
        if (m_rebuilding)
            m_stockDetailVc->keepChosenInfoBarTab();
        m_stockDetailVc->setDelegate(this);
        m_stockDetailVc->setDetailDelegate(this);
    }
    if (!m_stockPanelsVC) {
        m_stockPanelsVC = m_modules.makeStockPanelsVC();
        m_isPnaels = false;
        m_stockPanelsVC->setDelegate(this);
    }
    if (!m_marketVc) {
        m_marketVc = m_modules.makeMarketVC();
        // Only the market page is put on show here, to match the tab set above. The other pages
        // are made but not yet placed in the content area.
        showModuleView(m_marketVc.get(), m_marketVc->view());
        m_marketVc->setMarkBlock([self](const QZStockItem &item) {
            if (self)
                self->swithToModule(kStockModule, item);
        });
        m_marketVc->setMarkDealBlock([self](const std::optional<QZStockItem> &item) {
            // The detail page is tested apart from self, since deallocContent() can drop it while
            // the controller lives on.
            if (self && self->m_stockDetailVc)
                self->m_stockDetailVc->hotKeyForF12(item);
        });
    }
}

void QZMainWindowCtr::_addSubView(QWidget *view, QWidget *fatherView)
{
    if (!view || !fatherView)
        return;
    fillWith(fatherView, view);
}

// ---- Teardown --------------------------------------------------------------------------

void QZMainWindowCtr::deallocContent()
{
    // The message centre or a floating window may be the last one still
    // shown: closing it here is not the member ending the program.
    const QZWindowClosing::KeepProgram keep;
    m_firstCheckBMPState = true;
    if (m_contentBgView) {
        // findChildren() returns a list of its own, so children can be taken out during the loop.
        // Only direct children are listed: a page's inner widgets stay with it.
        for (QWidget *child : m_contentBgView->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
            // The veil belongs to the area, not to the pages that go.
            if (qobject_cast<qz::StaleVeil *>(child))
                continue;
            // Without a parent the view counts as a window of its own, so it is hidden first.
            // Detached, it no longer belongs to the area and is left to its screen, which is reset
            // below.
            child->hide();
            child->setParent(nullptr);
        }
    }
    m_marketVc.reset();
    m_stockDetailVc.reset();
    m_stockPanelsVC.reset();
    m_qzTradeVC.reset();
    m_strategyVC.reset();
    deallocFloatingWindows();
    if (m_messageWC) {
        // A centre that is not on screen is dropped without a close.
        if (m_messageWC->isWindowVisible())
            m_messageWC->close();
        m_messageWC.reset();
    }
    if (m_popWindow) {
        // The delegate is taken away first, so that the pop-up cannot call back into the
        // controller while it is being deleted.
        m_popWindow->setPopDelegate(nullptr);
        delete m_popWindow.data();
    }
    // One of these may take another along; the guarded pointer then reads null and its delete does
    // nothing.
    delete m_searchView.data();
    delete m_SearchViewVc.data();
    delete m_searchImgView.data();
    // These two must be empty at the end, because _initSideBar() and _setUpColor() make new ones
    // only when they find none.
    m_sideBarVc.reset();
    m_qzStatusBar.reset();
}

// ---- Child windows ---------------------------------------------------------------------

void QZMainWindowCtr::addChildWindow(QWidget *childWindow)
{
    if (!childWindow || !m_window || childWindow == m_window)
        return;
    // Transient for the main window: the window manager keeps it above.
    m_window->winId();
    // winId() forces the native window into being. Before that windowHandle() can be null, and
    // there would be nothing to link.
    childWindow->winId();
    if (QWindow *handle = childWindow->windowHandle())
        handle->setTransientParent(m_window->windowHandle());
    // The link above is set even for a window already listed, so adding it again renews a lost
    // link without a second entry.
    for (const QPointer<QWidget> &known : m_childWindows) {
        if (known == childWindow)
            return;
    }
    m_childWindows.append(childWindow);
}

void QZMainWindowCtr::removeChildWindow(QWidget *childWindow)
{
    if (!childWindow)
        return;
    if (QWindow *handle = childWindow->windowHandle()) {
        // A window that has since been tied to another parent keeps that tie; only a link to this
        // main window is undone.
        if (m_window && handle->transientParent() == m_window->windowHandle())
            handle->setTransientParent(nullptr);
    }
    // Entries whose window has been deleted are swept out here too, so the list does not fill up
    // with null pointers.
    m_childWindows.removeIf([childWindow](const QPointer<QWidget> &known) {
        return !known || known == childWindow;
    });
}

QList<QWidget *> QZMainWindowCtr::childWindows() const
{
    QList<QWidget *> alive;
    // Deleted windows are skipped but stay listed until the next removal; the others come in the
    // order they were added.
    for (const QPointer<QWidget> &known : m_childWindows) {
        if (known)
            alive.append(known);
    }
    return alive;
}
