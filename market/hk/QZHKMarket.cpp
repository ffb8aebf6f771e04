/*
 * Builds the Hong Kong page and turns the decisions of QZHKMarketLogic into visible widgets. The
 * four child views are created up front and hidden, and their logic objects are handed to the page
 * logic as services, so both sides share the same instances. A tab click goes from the bar to the
 * logic's selectSeg, comes back as contentShown, and showChild swaps the view. Drop-downs follow a
 * similar loop: the logic keeps the open flags and works out the frame, while this class owns the
 * windows and reports when one closes. Appear and disappear hooks reach the child in m_shown.
 */
#include "market/hk/QZHKMarket.h"

#include "common/QZSkinThemeManager.h"
#include "market/hk/QZAHMarketVC.h"
#include "market/hk/QZHKSectionList.h"
#include "market/hk/QZSubHKStockVC.h"
#include "market/hot/QZHKMarketHot.h"
#include "market/widgets/QZMarketTabView.h"
#include "market/widgets/QZShowView.h"
#include "uikit/popups/QZPopWindow.h"

#include <QAbstractButton>
#include <QActionGroup>
#include <QCursor>
#include <QGuiApplication>
#include <QMenu>
#include <QResizeEvent>
#include <QScreen>
#include <QVBoxLayout>

namespace {

// Screen rectangles with y up, measured from the bottom of the virtual desktop.
QRectF hkToYUp(const QRect &qtRect, double desktopBottom)
{
    // QRect::bottom() is y + height - 1, hence the extra 1. With a desktop bottom of 1080, a
    // rectangle at y 100 and height 30 has bottom() 129 and lands at 1080 - 129 - 1 = 950, its
    // lower edge in y-up terms.
    return {double(qtRect.x()), desktopBottom - qtRect.bottom() - 1.0, double(qtRect.width()),
            double(qtRect.height())};
}

QRect hkFromYUp(const QRectF &rect, double desktopBottom)
{
    // Undoes hkToYUp: 1080 - 950 - 30 gives back y 100. toRect() rounds any fraction.
    return QRectF(rect.x(), desktopBottom - rect.y() - rect.height(), rect.width(), rect.height()).toRect();
}

double hkDesktopBottom(QScreen *screen)
{
    // The added 1 turns the last pixel row into the edge below it, so a desktop of rows 0 to 1079
    // gives 1080. Both conversions of one rectangle must use the same value.
    return screen ? double(screen->virtualGeometry().bottom() + 1) : 0.0;
}

} // namespace

QZHKMarket::QZHKMarket(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("hkMarketView"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_topMenu = new QWidget(this);
    m_topMenu->setFixedHeight(kTopMenuHeight);
    auto *topLayout = new QVBoxLayout(m_topMenu);
    topLayout->setContentsMargins(0, 1, 0, 1);
    QFont font;
    font.setPointSizeF(12);
    m_bar = new QZMarketTabView(QZHKMarketLogic::tabTitles(), font, "kTheme_t_main", "kTheme_btnc_h",
                                "kTheme_kmain_bg", "kTheme_trade_bg", this, true, false, false, m_topMenu);
    m_bar->setObjectName(QStringLiteral("hkMarketTabView"));
    topLayout->addWidget(m_bar);
    layout->addWidget(m_topMenu);
    m_contentView = new QWidget(this);
    m_contentView->setObjectName(QStringLiteral("hkContentView"));
    auto *contentLayout = new QVBoxLayout(m_contentView);
    contentLayout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_contentView, 1);

    // The views must exist before the services below are used, because each service just returns
    // the logic its view already holds. They stay children of m_contentView even while they are
    // out of its layout.
    m_board = new QZSubHKStockVC(m_contentView);
    m_board->hide();
    m_section = new QZHKSectionList(nullptr, m_contentView);
    m_section->hide();
    m_ah = new QZAHMarketVC(m_contentView);
    m_ah->hide();
    m_hotView = new QZHKMarketHot(m_contentView);
    m_hotView->hide();
    QZHKMarketLogic::Services services;
    services.makeHot = [this] { return m_hotView->logic(); };
    services.makeBoard = [this] { return m_board->hkLogic(); };
    services.makeSection = [this] { return m_section->sectionLogic(); };
    services.makeAH = [this] { return m_ah->ahLogic(); };
    // Has to come before the first hotVc(), hkStockVc(), marketAHVc() or sectionListVc() call.
    // Those create a child once and keep it, so a later change of services would leave the page
    // logic on objects no view shows.
    m_logic.setServices(services);
    connect(&m_logic, &QZHKMarketLogic::contentShown, this, &QZHKMarket::showChild);
    connect(&m_logic, &QZHKMarketLogic::tabSelected, this, [this](qint64 index) {
        if (m_bar->currentIndex() != index)
            m_bar->selectSeg(index, false);
    });
    // The signal carries just the index; the text is read back from the logic's own bar, which
    // setTitle updates before it emits.
    connect(&m_logic, &QZHKMarketLogic::tabTitleChanged, this,
            [this](qint64 index) { m_bar->updateTitle(m_logic.tabBar().title(index), index); });
    connect(&m_logic, &QZHKMarketLogic::popDownWindow, this, [this] {
        if (m_popWindow)
            m_popWindow->popDownWindow();
    });
    // Called for its side effect: the first call adopts the board's logic and wires its signals to
    // the page logic.
    m_logic.hkStockVc();
    // A security double-clicked in the dashboard's index chart.
    m_logic.hotVc()->hotBlock = [this](const QZStockItem &stock) {
        if (hkMarkBlock)
            hkMarkBlock(stock);
    };
    // A stock opened from the index, industry or concept lists.
    QZHKSectionListLogic *section = m_logic.sectionListVc();
    // hkMarkBlock is looked up when a stock is opened, not now, so the owner may set it after
    // construction or leave it empty.
    const auto openStock = [this](const QZStockItem &stock) {
        if (hkMarkBlock)
            hkMarkBlock(stock);
    };
    section->hkMarketIndexListBlock = openStock;
    section->hkMarketIndustryBlock = openStock;
    section->hkMarketConceptBlock = openStock;

    using Fold = qz::QZMarketTabLayout::Fold;
    m_bar->setFoldBlock(Fold::IndexList, [this](QAbstractButton *b) { openIndexMenu(b); });
    m_bar->setFoldBlock(Fold::Industry, [this](QAbstractButton *b) { openShowView(0, b); });
    m_bar->setFoldBlock(Fold::Concept, [this](QAbstractButton *b) { openShowView(1, b); });

    // load() decides whether tab 6 is hidden, and the next line copies that answer to the visible
    // bar. It emits no contentShown, so the first view is shown by hand.
    m_logic.load();
    m_bar->updateAHTabViewDisplayStatus(6, m_logic.tabBar().isTabHidden(6));
    showChild(QZHKMarketLogic::Child::Hot, false);
}

QZHKMarket::~QZHKMarket()
{
    // The bar is destroyed later, by the QWidget base, and the pop window belongs to window() and
    // can outlive the page. Both hold this object as delegate, so they are detached while it is
    // still whole.
    m_bar->setDelegate(nullptr);
    if (m_popWindow)
        m_popWindow->setPopDelegate(nullptr);
}

QObject *QZHKMarket::popWindowObject() const
{
    return m_popWindow.data();
}

QWidget *QZHKMarket::viewOf(QZHKMarketLogic::Child child)
{
    switch (child) {
    case QZHKMarketLogic::Child::Hot:
        return m_hotView;
    case QZHKMarketLogic::Child::Board:
        return m_board;
    case QZHKMarketLogic::Child::AH:
        return m_ah;
    case QZHKMarketLogic::Child::Section:
        return m_section;
    case QZHKMarketLogic::Child::None:
        break;
    }
    return nullptr;
}

// Replaces the view in the content area. The old one gets its disappear hook before it is hidden
// and taken out of the layout, and it is kept for the next visit. A null view, from Child::None,
// leaves the area empty. The new one gets its appear hook here just when the page itself is on
// screen; otherwise pageDidAppear sends it later.
void QZHKMarket::showChild(QZHKMarketLogic::Child child, bool upOnePixel)
{
    QWidget *next = viewOf(child);
    if (m_shown && m_shown != next) {
        disappearShown();
        m_shown->hide();
        m_contentView->layout()->removeWidget(m_shown);
    }
    m_shown = next;
    if (!next)
        return;
    m_contentView->layout()->setContentsMargins(0, upOnePixel ? -1 : 0, 0, 0);
    m_contentView->layout()->addWidget(next);
    next->show();
    if (m_shownNow)
        appearShown();
}

void QZHKMarket::appearShown()
{
    // The dashboard hides the module's right-hand panel; a list shows it.
    if (m_shown == m_hotView) {
        m_hotView->viewDidAppear();
        return;
    }
    // Emits the page logic's own signal, the same one the dashboard's logic is relayed into, so
    // the module listens in one place.
    if (m_shown)
        Q_EMIT m_logic.refreshLayoutRightView(true);
    if (m_shown == m_board)
        m_board->viewDidAppear();
    else if (m_shown == m_section)
        m_section->viewDidAppear();
    else if (m_shown == m_ah)
        m_ah->viewDidAppear();
}

void QZHKMarket::disappearShown()
{
    if (m_shown == m_hotView)
        m_hotView->viewWillDisappear();
    else if (m_shown == m_board)
        m_board->viewWillDisappear();
    else if (m_shown == m_section)
        m_section->viewWillDisappear();
    else if (m_shown == m_ah)
        m_ah->viewWillDisappear();
}

void QZHKMarket::pageDidAppear()
{
    m_shownNow = true;
    appearShown();
}

void QZHKMarket::pageWillDisappear()
{
    m_shownNow = false;
    // Closed while the child still counts as shown, before its disappear hook runs.
    closePopWindow();
    disappearShown();
}

void QZHKMarket::closePopWindow()
{
    if (m_popWindow && m_popWindow->isVisible())
        m_popWindow->popDownWindow();
}

void QZHKMarket::marketTabViewDidSelectIndex(QZMarketTabView *bar, qint64 index)
{
    (void)bar;
    // The bar's own click: keep the logic's bar in step, then switch.
    m_logic.selectSeg(index);
}

void QZHKMarket::openIndexMenu(QAbstractButton *button)
{
    if (!m_indexListMenu) {
        m_indexListMenu = new QMenu(this);
        m_indexListMenu->setObjectName(QStringLiteral("hkIndexListMenu"));
        auto *group = new QActionGroup(m_indexListMenu);
        // The tag is the index list type from 0 (all indexes) to 3, and it is what indexListClick
        // and the tick below work with.
        for (qint64 tag = 0; tag <= 3; ++tag) {
            QAction *item = m_indexListMenu->addAction(QZHKMarketLogic::indexMenuTitle(tag));
            item->setCheckable(true);
            item->setData(tag);
            group->addAction(item);
            connect(item, &QAction::triggered, this,
                    [this, tag, item] { m_logic.indexListClick(tag, item->text()); });
        }
    }
    // Ticks are refreshed at each opening because the tag also changes without this menu, through
    // a double click in the section list or jumpSecondMenu. setChecked() emits toggled but not
    // triggered, so this does not run indexListClick.
    for (QAction *item : m_indexListMenu->actions())
        item->setChecked(item->data().toLongLong() == m_logic.indexMenuTag());
    QScreen *screen = button->screen();
    const double bottom = hkDesktopBottom(screen);
    const QRect buttonOnScreen(button->mapToGlobal(QPoint(0, 0)), button->size());
    // The button's origin is its bottom left with y up.
    const QPointF origin = QZHKMarketLogic::indexMenuOrigin(hkToYUp(buttonOnScreen, bottom));
    // popup() wants y down again, so the origin is subtracted from the same desktop bottom.
    m_indexListMenu->popup(QPoint(int(origin.x()), int(bottom - origin.y())));
}

void QZHKMarket::openShowView(qint64 type, QAbstractButton *foldButton)
{
    // False means the drop-down was already open: the logic has cleared its flag and asked for the
    // window to close, so there is nothing to build.
    if (!m_logic.toggleShowView(type))
        return;
    const QVariantList data = m_logic.showViewData(type);
    const double c = QZHKMarketLogic::kCountsPerColumn;
    QScreen *screen = foldButton->screen();
    const double bottom = hkDesktopBottom(screen);
    const QRect buttonOnScreen(foldButton->mapToGlobal(QPoint(0, 0)), foldButton->size());
    const QRectF available = screen ? hkToYUp(screen->availableGeometry(), bottom) : QRectF(0, 0, 1e6, 1e6);
    const QRectF frame = QZHKMarketLogic::showViewFrame(hkToYUp(buttonOnScreen, bottom), data.size(), c, available);
    if (!m_popWindow) {
        // Created at the first opening and reused, with window() as parent so that it is not
        // confined to the page's area.
        m_popWindow = new QZPopWindow(QRectF(QPointF(0, 0), frame.size()), window());
        m_popWindow->setObjectName(QStringLiteral("hkShowViewPopWindow"));
        m_popWindow->setPopDelegate(this);
    }
    // The grid is rebuilt at each opening, so it picks up the current block list and the code last
    // chosen.
    auto *grid = new QZShowView(QRectF(QPointF(0, 0), frame.size()), data, qint64(c), true,
                                m_logic.showViewSelCode(type), type == 0 ? 3 : 4);
    grid->setObjectName(QStringLiteral("hkShowView"));
    grid->setDidSelectItem([this](const qz::QZShowViewModel::Entry &entry) {
        m_logic.showViewDidSelectItem(entry.securityCode, entry.name, entry.dataType);
    });
    QZShowView *old = m_showView;
    m_showView = grid;
    m_popWindow->setContentView(grid);
    // The old grid goes after the new one has taken its place, and its deletion waits for the
    // event loop.
    if (old && old != grid)
        old->deleteLater();
    m_popWindow->setGeometry(hkFromYUp(frame, bottom));
    // type indexes a two-element array, so it must be 0 or 1. The button is stored before the
    // window opens because the closing handler needs it.
    m_foldButtons[type] = foldButton;
    m_popWindow->popUpWindow();
}

void QZHKMarket::qzPopWindowWillClosed(QZPopWindow *window)
{
    m_bar->resetFoldImages();
    if (window != m_popWindow)
        return;
    const qint64 type = m_logic.showViewType();
    QAbstractButton *button = (type == 0 || type == 1) ? m_foldButtons[type].data() : nullptr;
    // Tells the logic whether the pointer is on the button that opened the window. Say the
    // industry list is open and its button is pressed: the window closes with over true, the flag
    // stays set, and the click that follows finds it set and does not reopen the list. A button
    // that has been destroyed reads as null and counts as not over.
    const bool over = button && button->rect().contains(button->mapFromGlobal(QCursor::pos()));
    m_logic.popWindowWillClose(over);
}
