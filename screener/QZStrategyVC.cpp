/*
 * Hosts three pages under a tab strip, with the current one placed in the content area. A tab
 * change reaches tabViewDidSelectIndex, which takes the old page out, records the new index in
 * m_tabs and puts the new page in. Appear and disappear calls are passed on only while the module
 * itself is shown. The view and the pages are created on first use, and a page taken out has no
 * parent, so this class owns the pages. Jumps and plan edits go through the tab strip before they
 * address a page.
 */
#include "screener/QZStrategyVC.h"

#include "common/QZSkinThemeManager.h"
#include "platform/QZNotificationCenter.h"
#include "screener/QZMyStrategyVC.h"
#include "screener/QZStockPickerVC.h"
#include "screener/warrants/QZWarrantStrategy.h"
#include "session/member/UserModel.h"
#include "uikit/QZEventFilter.h"
#include "uikit/QZStackArea.h"
#include "uikit/views/QZTabView.h"

#include <QEvent>
#include <QPainter>

namespace {

QColor strategyColor(const char *key)
{
    return QZSkinThemeManager::shareSkinManager()->colorForName(key);
}

} // namespace

QZStrategyVC::QZStrategyVC(QObject *parent) : QObject(parent)
{
    // The notification may come before the view exists; hiddenStockPicker then returns at once,
    // and initUI applies the white list itself.
    QZNotificationCenter::defaultCenter()->addObserver(this, QLatin1String(UserModel::kWhiteListQueryStockPicerNotification),
                                                       QVariant(), [this](const QZNotification &) { hiddenStockPicker(); });
    // The index is read when the handler runs, so the page current at that moment is the one told.
    m_lifetime.setAppearHandler([this] { childAppear(m_tabs.currentIndex()); });
    m_lifetime.setDisappearHandler([this] { childDisappear(m_tabs.currentIndex()); });
}

// The pages are deleted before m_view. The current page is a child of the content area, and
// deleting it first detaches it there; the other way round, m_view would destroy it and the later
// delete would hit freed memory.
QZStrategyVC::~QZStrategyVC()
{
    QZNotificationCenter::defaultCenter()->removeObserver(this);
    // The pages not shown have no parent: they go with the page.
    delete m_warrantStrategyVc;
    delete m_stockPickerVc;
    delete m_myStrategyVc;
    delete m_view.data();
}

QZStackArea *QZStrategyVC::stack() const
{
    return m_stack ? m_stack : QZStackArea::shareStackManager();
}

// initUI assigns m_view first, so a call to view() made while it is still running returns the view
// under construction instead of building a second one.
QWidget *QZStrategyVC::view()
{
    if (!m_view)
        initUI();
    return m_view;
}

QZTabView *QZStrategyVC::tabMenu()
{
    // Called for its side effect: m_tabMenu is null until initUI has run.
    view();
    return m_tabMenu;
}

void QZStrategyVC::initUI()
{
    m_view = new QWidget;
    m_view->setObjectName(QStringLiteral("strategyView"));
    // The root is watched for resizing, the top strip and the line for painting, so these plain
    // widgets need no subclasses of their own.
    m_view->installEventFilter(this);
    m_topView = new QWidget(m_view);
    m_topView->setObjectName(QStringLiteral("topView"));
    m_topView->installEventFilter(this);
    m_lineView = new QWidget(m_view);
    m_lineView->setObjectName(QStringLiteral("lineView"));
    m_lineView->installEventFilter(this);
    m_contentView = new QWidget(m_view);
    m_contentView->setObjectName(QStringLiteral("contentView"));
    QFont font;
    font.setPixelSize(12);
    m_tabMenu = new QZTabView({QStringLiteral("窝轮筛选"), QStringLiteral("选股器"), QStringLiteral("我的筛选")}, font,
                              strategyColor("kTheme_t_main"), strategyColor("kTheme_t_focus1"),
                              strategyColor("kTheme_kmain_bg2"), strategyColor("kTheme_btnc_down2"), {}, {}, false,
                              this, 0, m_topView);
    m_tabMenu->setObjectName(QStringLiteral("strategyTabMenu"));
    // m_tabs starts on the warrant tab, so its page is inserted directly. tabViewDidSelectIndex
    // would return early for this index, as it is already current.
    QWidget *warrant = childView(QZStrategyTabLogic::kWarrantTab);
    warrant->setParent(m_contentView);
    warrant->show();
    hiddenStockPicker();
    layoutUI();
}

// The strip takes rows 0 to 31, the line row 32 and the content the rest: a view 600 high leaves
// 567 from row 33. Pages taken out are no longer children of the content area, so they are sized
// when they are put back.
void QZStrategyVC::layoutUI()
{
    if (!m_view)
        return;
    const int w = m_view->width();
    const int h = m_view->height();
    m_topView->setGeometry(0, 0, w, kTopHeight);
    m_tabMenu->setGeometry(0, 0, kTabStripWidth, kTopHeight);
    m_lineView->setGeometry(0, kTopHeight, w, 1);
    m_contentView->setGeometry(0, kTopHeight + 1, w, qMax(0, h - kTopHeight - 1));
    for (QObject *child : m_contentView->children()) {
        if (auto *widget = qobject_cast<QWidget *>(child))
            widget->setGeometry(m_contentView->rect());
    }
}

// A handled paint returns true, so the widget's own paint handling does not run. A resize falls
// through to the base class, and the view still receives it.
bool QZStrategyVC::eventFilter(QObject *watched, QEvent *event)
{
    if (qz::isEventFor(watched, event, QEvent::Resize, m_view)) {
        layoutUI();
    } else if (qz::isEventFor(watched, event, QEvent::Paint, m_topView) ||
               qz::isEventFor(watched, event, QEvent::Paint, m_lineView)) {
        auto *widget = static_cast<QWidget *>(watched);
        QPainter painter(widget);
        painter.fillRect(widget->rect(),
                         strategyColor(watched == m_lineView ? "kTheme_l_main" : "kTheme_kmain_bg2"));
        return true;
    }
    return QObject::eventFilter(watched, event);
}

// Applies the white list's present value to the two stock tabs, so a change in either direction
// takes effect when the notification arrives.
void QZStrategyVC::hiddenStockPicker()
{
    if (!m_tabMenu)
        return;
    m_tabMenu->hiddenTabViewWithIndexArr({QZStrategyTabLogic::kStockPickerTab, QZStrategyTabLogic::kMyStrategyTab},
                                         UserModel::currentUser()->whiteList().supportStockpicker());
}

QZWarrantStrategy *QZStrategyVC::warrantStrategyVc()
{
    if (!m_warrantStrategyVc) {
        // Created without a parent; initUI or tabViewDidSelectIndex places it in the content area.
        // The QPointer in the block turns a late call into nothing once this object is gone.
        m_warrantStrategyVc = new QZWarrantStrategy;
        m_warrantStrategyVc->setJumpMyStrategyPlanBlock([self = QPointer<QZStrategyVC>(this)](bool edited) {
            if (self)
                self->jumpMyStrategyPlanVC(edited);
        });
    }
    return m_warrantStrategyVc;
}

QZStockPickerVC *QZStrategyVC::stockPickerVc()
{
    if (!m_stockPickerVc) {
        m_stockPickerVc = new QZStockPickerVC;
        // m_sockets is read once, as the page is made, so a manager set afterwards does not reach
        // it.
        m_stockPickerVc->setSockets(m_sockets);
        m_stockPickerVc->setJumpMyStrategyPlanBlock([self = QPointer<QZStrategyVC>(this)](bool edited) {
            if (self)
                self->jumpMyStrategyPlanVC(edited);
        });
    }
    return m_stockPickerVc;
}

QZMyStrategyVC *QZStrategyVC::myStrategyVc()
{
    if (!m_myStrategyVc) {
        m_myStrategyVc = new QZMyStrategyVC;
        m_myStrategyVc->setSockets(m_sockets);
        m_myStrategyVc->setClickCellBtnBlock([self = QPointer<QZStrategyVC>(this)](const QZMyStrategyPlanModel &plan) {
            if (self)
                self->editPlan(plan);
        });
    }
    return m_myStrategyVc;
}

// Creates the page if needed and never returns null: an index other than the two stock tabs falls
// back to the warrant page.
QWidget *QZStrategyVC::childView(qint64 index)
{
    switch (index) {
    case QZStrategyTabLogic::kStockPickerTab:
        return stockPickerVc();
    case QZStrategyTabLogic::kMyStrategyTab:
        return myStrategyVc();
    default:
        return warrantStrategyVc();
    }
}

void QZStrategyVC::childAppear(qint64 index)
{
    if (index == QZStrategyTabLogic::kWarrantTab)
        warrantStrategyVc()->viewWillAppear();
    else if (index == QZStrategyTabLogic::kStockPickerTab)
        stockPickerVc()->viewDidAppear();
    else if (index == QZStrategyTabLogic::kMyStrategyTab)
        myStrategyVc()->viewDidAppear();
}

// Tests the pointers instead of calling the accessors, so that leaving a tab cannot create its
// page. childAppear does the opposite and builds the page it announces.
void QZStrategyVC::childDisappear(qint64 index)
{
    if (index == QZStrategyTabLogic::kWarrantTab && m_warrantStrategyVc) {
        m_warrantStrategyVc->viewWillDisappear();
        m_warrantStrategyVc->viewDidDisappear();
    } else if (index == QZStrategyTabLogic::kStockPickerTab && m_stockPickerVc)
        m_stockPickerVc->viewWillDisappear();
    else if (index == QZStrategyTabLogic::kMyStrategyTab && m_myStrategyVc)
        m_myStrategyVc->viewWillDisappear();
}

// The old page hears of its disappearance while it is still in place and the new one of its
// appearance only once it is parented, sized and visible. Choosing the current tab again does
// nothing, so the page gets no second appear call.
void QZStrategyVC::tabViewDidSelectIndex(QZTabView *tabView, qint64 index)
{
    (void)tabView;
    view();
    const qint64 old = m_tabs.currentIndex();
    if (index == old)
        return;
    QWidget *oldView = childView(old);
    if (m_lifetime.isShown())
        childDisappear(old);
    oldView->hide();
    // Without a parent the page drops out of layoutUI's loop over the content area's children.
    oldView->setParent(nullptr);
    // The view state is pushed before the new page appears and perhaps starts its queries.
    m_tabs.selectIndex(index, stack());
    QWidget *child = childView(index);
    child->setParent(m_contentView);
    child->setGeometry(m_contentView->rect());
    child->show();
    // If the module is not shown, the appear handler set in the constructor tells the page later.
    if (m_lifetime.isShown())
        childAppear(index);
}

QVariantMap QZStrategyVC::viewState() const
{
    // Reads the pointer rather than the accessor, so asking for the state does not create a stock
    // picker. Without one the market counts as 0.
    return m_tabs.shownViewState(m_stockPickerVc ? m_stockPickerVc->logic()->currentIndex() : 0);
}

void QZStrategyVC::strategyRefresh()
{
    switch (m_tabs.currentIndex()) {
    case QZStrategyTabLogic::kWarrantTab:
        warrantStrategyVc()->refreshWarrantStrategy();
        break;
    case QZStrategyTabLogic::kStockPickerTab:
        stockPickerVc()->refreshStockPicker();
        break;
    case QZStrategyTabLogic::kMyStrategyTab:
        myStrategyVc()->refreshMyStrategy();
        break;
    default:
        break;
    }
}

void QZStrategyVC::jumpToFirstMenu(qint64 firstMenu, qint64 secondMenu, qint64 thirdMenu, const QVariant &extraDict)
{
    (void)secondMenu;
    (void)thirdMenu;
    (void)extraDict;
    // tabMenu() builds the view when a jump comes before the module was first opened.
    tabMenu()->selectTab(QZStrategyTabLogic::tabOfFirstMenu(firstMenu));
}

void QZStrategyVC::editPlan(const QZMyStrategyPlanModel &plan)
{
    const qint64 tab = QZStrategyTabLogic::tabOfPlan(plan);
    // Selecting the tab must come before handing over the plan: the stock picker's first
    // viewDidAppear clicks the Hong Kong market, which after the plan would switch away from a US
    // one.
    tabMenu()->selectTab(tab);
    if (tab == QZStrategyTabLogic::kWarrantTab)
        warrantStrategyVc()->setupWarrantStrategyPlanWithModel(plan);
    else
        stockPickerVc()->configStockPickerViewWithPlanModel(plan);
}

// New and edited plans are treated alike. The first-in flag is set before the request, so it is in
// place when the request starts.
void QZStrategyVC::jumpMyStrategyPlanVC(bool edited)
{
    (void)edited;
    tabMenu()->selectTab(QZStrategyTabLogic::kMyStrategyTab);
    myStrategyVc()->setIsFirstIn(true);
    myStrategyVc()->requestMyStrategyData();
}

void QZStrategyVC::reloadTableData(qint64 listCode, const QString &sortKey, qint64 orderDirection)
{
    (void)sortKey;
    (void)orderDirection;
    // The sort key and direction come from the code, not from the arguments. Code 0x57726E75, for
    // example, sorts by highAndLowLimited with dp set to "1". The tab itself is not switched.
    if (const std::optional<QZStrategyTabLogic::WarrantSortJump> jump = QZStrategyTabLogic::warrantSortJump(listCode))
        warrantStrategyVc()->reloadDataSortedBy(jump->sortKey, jump->dc, jump->dp, jump->bu, jump->be,
                                                jump->orderDirection);
}
