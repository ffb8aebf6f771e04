/*
 * Hosts one of three content widgets under a tab bar and opens the drop-down grids in pop windows,
 * while the logic object decides what is shown. A tab click goes from the bar to the logic, whose
 * signals come back to swap the content, move the bar or retitle a tab. Visibility of the page is
 * tracked apart from the choice of content, so a content widget gets its appear and disappear
 * calls only while the page itself is shown. Drop-down frames are worked out in y-up screen
 * coordinates and turned back into Qt's just before the window is placed.
 */
#include "market/lists/QZListPageVC.h"

#include "market/hot/QZHotMarketContainer.h"
#include "market/lists/QZSectionListGridVC.h"
#include "market/lists/QZStockListGridVC.h"
#include "market/widgets/QZMarketTabView.h"
#include "market/widgets/QZShowView.h"
#include "platform/QZNotificationCenter.h"
#include "uikit/popups/QZPopWindow.h"

#include "common/QZSkinThemeManager.h"

#include <QAbstractButton>
#include <QPainter>
#include <QCursor>
#include <QScreen>
#include <QVBoxLayout>

QZListPageVC::QZListPageVC(QZListPageLogic *logic, qz::QZHotMarketContainer *hot, QZStockListGridVC *stock,
                           QZSectionListGridVC *section, const QString &name, QWidget *parent)
    : QWidget(parent), m_pageLogic(logic), m_hot(hot), m_stock(stock), m_section(section)
{
    setObjectName(name);
    // The widget becomes the logic's parent, so Qt deletes the logic with the page.
    logic->setParent(this);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_topMenu = new QWidget(this);
    m_topMenu->setFixedHeight(kTopMenuHeight);
    auto *topLayout = new QVBoxLayout(m_topMenu);
    topLayout->setContentsMargins(0, 1, 0, 1);
    QFont font;
    font.setPointSizeF(12);
    const bool us = logic->params().usBar;
    m_bar = new QZMarketTabView(logic->params().titles, font, "kTheme_t_main", "kTheme_btnc_h", "kTheme_kmain_bg",
                                "kTheme_trade_bg", this, true, us, !us, m_topMenu);
    m_bar->setObjectName(name + QStringLiteral("TabView"));
    topLayout->addWidget(m_bar);
    layout->addWidget(m_topMenu);
    m_contentView = new QWidget(this);
    m_contentView->setObjectName(name + QStringLiteral("ContentView"));
    auto *contentLayout = new QVBoxLayout(m_contentView);
    contentLayout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_contentView, 1);
    // Reparenting hands the three widgets to the content area. They stay hidden and outside its
    // layout until showChild picks one.
    for (QWidget *child : {static_cast<QWidget *>(m_hot), static_cast<QWidget *>(m_stock),
                           static_cast<QWidget *>(m_section)}) {
        child->setParent(m_contentView);
        child->hide();
    }

    // The factories hand out the logic objects of widgets that already exist, so the page logic
    // and the widgets work on the same objects. They must be installed before the hotVc, stockVc
    // and sectionVc calls below.
    QZListPageLogic::Services services;
    services.makeHot = [this] { return m_hot->logic(); };
    services.makeStock = [this] { return m_stock->gridLogic(); };
    services.makeSection = [this] { return m_section->sectionLogic(); };
    logic->setServices(services);
    connect(logic, &QZListPageLogic::contentShown, this, &QZListPageVC::showChild);
    connect(logic, &QZListPageLogic::tabSelected, this, [this](qint64 index) {
        if (m_bar->currentIndex() != index)
            m_bar->selectSeg(index, false);
    });
    connect(logic, &QZListPageLogic::tabTitleChanged, this,
            [this](qint64 index) { m_bar->updateTitle(m_pageLogic->tabBar().title(index), index); });
    connect(logic, &QZListPageLogic::popDownWindow, this, &QZListPageVC::closeShowViews);
    // The slot is empty until a grid has been kept, so a page that does not keep its grids ignores
    // this signal.
    connect(logic, &QZListPageLogic::showViewSelectedItemChanged, this,
            [this](QZListPageLogic::Kind kind, const QString &code, const QString &name) {
                if (QZShowView *grid = m_keptGrids[kind == QZListPageLogic::Industry ? 0 : 1])
                    grid->updateSelectedItemColor(code, name);
            });
    logic->hotVc();
    logic->stockVc();
    logic->sectionVc();
    // The page does not count as shown yet, so the dashboard becomes the content without
    // viewDidAppear; that call waits for pageDidAppear.
    showChild(QZListPageLogic::Child::Hot, false);
    // For the page's whole life: every ready quote connection loads the
    // shown list again.
    QZNotificationCenter::defaultCenter()->addObserver(
        this, QStringLiteral("KQZNotificationHqInitSuccess"), QVariant(),
        [this](const QZNotification &) { m_pageLogic->hqInitSuccess(); });
}

// The observer and the delegates hold plain pointers to this page and must be cleared here. Pop
// windows are children of the top-level window, so they can outlive the page, or be gone already,
// hence the null check.
QZListPageVC::~QZListPageVC()
{
    QZNotificationCenter::defaultCenter()->removeObserver(this);
    m_bar->setDelegate(nullptr);
    for (const QPointer<QZPopWindow> &window : m_popWindows)
        if (window)
            window->setPopDelegate(nullptr);
}

void QZListPageVC::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    // The colour is looked up at each paint, so after a theme change a repaint is enough.
    painter.fillRect(rect(), QZSkinThemeManager::shareSkinManager()->colorForName("kTheme_kmain_bg"));
}

QObject *QZListPageVC::popWindowObject() const
{
    return m_popWindow.data();
}

QWidget *QZListPageVC::viewOf(QZListPageLogic::Child child) const
{
    switch (child) {
    case QZListPageLogic::Child::Hot:
        return m_hot;
    case QZListPageLogic::Child::Stock:
        return m_stock;
    case QZListPageLogic::Child::Section:
        return m_section;
    case QZListPageLogic::Child::None:
        break;
    }
    return nullptr;
}

// The old child is told it disappears before it is hidden, and the new one that it appears after
// it is shown. Going from Hot to Stock on a visible page calls viewWillDisappear on the dashboard,
// swaps the layout item, then calls viewDidAppear on the stock grid. Passing the current child
// again only updates the margins and shows it; None leaves the area empty.
void QZListPageVC::showChild(QZListPageLogic::Child child, bool upOnePixel)
{
    QWidget *next = viewOf(child);
    if (m_shown && m_shown != next) {
        if (m_shownNow)
            disappearShown();
        m_shown->hide();
        m_contentView->layout()->removeWidget(m_shown);
    }
    // Must be taken before m_shown is overwritten, or every call would look unchanged.
    const bool changed = m_shown != next;
    m_shown = next;
    if (!next)
        return;
    m_contentView->layout()->setContentsMargins(0, upOnePixel ? -1 : 0, 0, 0);
    if (changed)
        m_contentView->layout()->addWidget(next);
    next->show();
    if (m_shownNow && changed)
        appearShown();
}

void QZListPageVC::appearShown()
{
    if (m_shown == m_hot) {
        m_hot->viewDidAppear();
    } else if (m_shown == m_stock || m_shown == m_section) {
        // The cast relies on both grids deriving from QZBaseMarketListVC; the comparisons above
        // keep the dashboard out of it.
        static_cast<QZBaseMarketListVC *>(m_shown.data())->viewDidAppear();
        // A list shows the module's right-hand panel again.
        Q_EMIT m_pageLogic->refreshLayoutRightView(true);
    }
}

void QZListPageVC::disappearShown()
{
    if (m_shown == m_hot)
        m_hot->viewWillDisappear();
    else if (m_shown == m_stock || m_shown == m_section)
        static_cast<QZBaseMarketListVC *>(m_shown.data())->viewWillDisappear();
}

void QZListPageVC::pageDidAppear()
{
    // Repeated calls are dropped, which keeps the child's appear and disappear calls in pairs.
    if (m_shownNow)
        return;
    m_shownNow = true;
    appearShown();
}

void QZListPageVC::pageWillDisappear()
{
    if (!m_shownNow)
        return;
    m_shownNow = false;
    closePopWindows();
    disappearShown();
}

void QZListPageVC::closeShowViews()
{
    // Windows are reused after closing, so a slot may hold a hidden one, which is skipped.
    for (const QPointer<QZPopWindow> &window : m_popWindows)
        if (window && window->isVisible())
            window->popDownWindow();
}

void QZListPageVC::closePopWindows()
{
    closeShowViews();
}

void QZListPageVC::marketTabViewDidSelectIndex(QZMarketTabView *bar, qint64 index)
{
    (void)bar;
    // The bar's own click: keep the logic's bar in step, then switch.
    m_pageLogic->selectSeg(index);
}

// QRect::bottom() is the last row inside the rectangle, hence the extra 1. With the desktop bottom
// at 1080, a button at y 100 and 30 high has bottom() 129 and gets y 950; fromYUp gives 1080 - 950
// - 30 = 100 again.
QRectF QZListPageVC::toYUp(const QRect &qtRect, double bottom)
{
    return {double(qtRect.x()), bottom - qtRect.bottom() - 1.0, double(qtRect.width()), double(qtRect.height())};
}

QRect QZListPageVC::fromYUp(const QRectF &rect, double bottom)
{
    return QRectF(rect.x(), bottom - rect.y() - rect.height(), rect.width(), rect.height()).toRect();
}

// Without a screen the origin is 0, which still cancels out when toYUp and fromYUp both use it.
double QZListPageVC::desktopBottom(const QWidget *widget)
{
    const QScreen *screen = widget->screen();
    return screen ? double(screen->virtualGeometry().bottom() + 1) : 0.0;
}

QRectF QZListPageVC::buttonOnScreen(const QAbstractButton *button)
{
    if (!button || !button->window())
        return {};
    return toYUp(QRect(button->mapToGlobal(QPoint(0, 0)), button->size()), desktopBottom(button));
}

QRectF QZListPageVC::availableArea(const QWidget *widget)
{
    const QScreen *screen = widget->screen();
    // With no screen to ask, the area is made far larger than a real desktop.
    return screen ? toYUp(screen->availableGeometry(), desktopBottom(widget)) : QRectF(0, 0, 1e6, 1e6);
}

QZShowView *QZListPageVC::gridFor(QZListPageLogic::Kind kind, const QVariantList &data, const QSizeF &size)
{
    const qint64 viewType = m_pageLogic->viewTypeOf(kind);
    const QString selected = m_pageLogic->showViewSelCode(kind);
    const auto make = [&]() -> QZShowView * {
        // The A-share concept grid scrolls in six columns; every other one is fixed.
        if (!m_pageLogic->params().conceptFixedSize.isEmpty() && kind == QZListPageLogic::Concept)
            return new QZShowView(QRectF(QPointF(0, 0), size), data, selected);
        // The cast cuts a fraction off the row count: 18.0 gives 18, and 18.5 would too.
        return new QZShowView(QRectF(QPointF(0, 0), size), data, qint64(m_pageLogic->rowsOf(kind)), true, selected,
                              viewType);
    };
    QPointer<QZShowView> &kept = m_keptGrids[kind == QZListPageLogic::Industry ? 0 : 1];
    if (!keepsShowViews()) {
        QZShowView *grid = make();
        QZShowView *old = m_showView;
        m_showView = grid;
        // The old grid can still be the pop window's content here. deleteLater keeps it alive
        // until control is back in the event loop, after openShowView has set the new content.
        if (old && old != grid && old != m_keptGrids[0] && old != m_keptGrids[1])
            old->deleteLater();
        return grid;
    }
    // A kept grid is made again when its list changed since.
    if (m_pageLogic->dropDownGridStale(kind, data) || !kept) {
        if (kept)
            kept->deleteLater();
        kept = make();
    }
    m_showView = kept;
    return kept;
}

// The list is read before the frame, because the frame depends on the number of entries. A false
// toggle means this click closed the drop-down, so nothing more is done.
void QZListPageVC::openShowView(QZListPageLogic::Kind kind, QAbstractButton *foldButton)
{
    if (!m_pageLogic->toggleShowView(kind))
        return;
    const QVariantList data = m_pageLogic->showViewData(kind);
    const QRectF frame =
        m_pageLogic->showViewFrame(kind, buttonOnScreen(foldButton), data.size(), availableArea(foldButton));
    // A kept grid keeps a window of its own, since a window drops the
    // content it replaces.
    QPointer<QZPopWindow> &host = m_popWindows[keepsShowViews() && kind == QZListPageLogic::Concept ? 1 : 0];
    // Made at the first opening and then reused. Pages that do not keep grids use slot 0 for both
    // drop-downs.
    if (!host) {
        host = new QZPopWindow(QRectF(QPointF(0, 0), frame.size()), window());
        host->setObjectName(objectName() + QStringLiteral("PopWindow"));
        host->setPopDelegate(this);
    }
    // Set before the window pops up, since qzPopWindowWillClosed acts fully only for this window.
    m_popWindow = host;
    QZShowView *grid = gridFor(kind, data, frame.size());
    grid->setObjectName(objectName() + (kind == QZListPageLogic::Industry ? QStringLiteral("IndustryShowView")
                                                                           : QStringLiteral("ConceptShowView")));
    grid->setDidSelectItem([this](const qz::QZShowViewModel::Entry &entry) {
        m_pageLogic->showViewDidSelectItem(entry.securityCode, entry.name, entry.dataType);
    });
    // A kept grid was built with the selection of an earlier opening, so its mark is brought up to
    // date.
    if (keepsShowViews() && m_pageLogic->showViewSelectedItem())
        grid->updateSelectedItemColor(m_pageLogic->showViewSelCode(kind), m_pageLogic->showViewSelectedItem()->name);
    m_popWindow->setContentView(grid);
    m_popWindow->setGeometry(fromYUp(frame, desktopBottom(foldButton)));
    m_foldButtons[kind == QZListPageLogic::Industry ? 0 : 1] = foldButton;
    m_popWindow->popUpWindow();
}

// Fold images are reset whichever window closes, but only the window opened last reports to the
// logic. The logic's view type picks the fold button to test against the pointer; if neither type
// matches, the pointer counts as elsewhere.
void QZListPageVC::qzPopWindowWillClosed(QZPopWindow *window)
{
    m_bar->resetFoldImages();
    if (window != m_popWindow)
        return;
    const qint64 type = m_pageLogic->showViewType();
    QAbstractButton *button = nullptr;
    if (type == m_pageLogic->viewTypeOf(QZListPageLogic::Industry))
        button = m_foldButtons[0];
    else if (type == m_pageLogic->viewTypeOf(QZListPageLogic::Concept))
        button = m_foldButtons[1];
    // The cursor is mapped into the button's own coordinates, because rect() starts at 0, 0.
    const bool over = button && button->rect().contains(button->mapFromGlobal(QCursor::pos()));
    m_pageLogic->popWindowWillClose(over);
}
