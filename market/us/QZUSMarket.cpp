#include "market/us/QZUSMarket.h"

#include "common/QZSkinThemeManager.h"
#include "market/hot/QZUSMarketHot.h"
#include "market/legacy/QZUSASections.h"
#include "market/legacy/QZUSIndexListMarket.h"
#include "market/legacy/QZUSLegacyBoards.h"
#include "market/lists/QZSectionListGridVC.h"
#include "market/lists/QZStockListGridVC.h"
#include "market/us/QZUSETFMenuTable.h"
#include "market/widgets/QZMarketTabView.h"
#include "market/widgets/QZShowView.h"
#include "uikit/popups/QZMenuItem.h"
#include "uikit/popups/QZMenuWindowCtr.h"
#include "uikit/popups/QZPopWindow.h"
#include "uikit/views/QZBorderlessWindow.h"
#include "uikit/views/QZButton.h"

#include <QAbstractButton>
#include <QActionGroup>
#include <QApplication>
#include <QCursor>
#include <QMenu>
#include <QMouseEvent>
#include <QWindow>

namespace {

QColor usMarketColor(const char *key)
{
    return QZSkinThemeManager::shareSkinManager()->colorForName(key);
}

} // namespace

QZUSMarket::QZUSMarket(QWidget *parent)
    : QZListPageVC(new QZUSMarketLogic, new QZUSMarketHot, new QZSubUSStockVC, new QZUSSectionList,
                   QStringLiteral("usMarketView"), parent),
      m_logic(static_cast<QZUSMarketLogic *>(pageLogic()))
{
    using Fold = qz::QZMarketTabLayout::Fold;
    QZMarketTabView *bar = marketTabView();
    bar->setFoldBlock(Fold::USAIndexList, [this](QAbstractButton *b) { openIndexMenu(b); });
    bar->setFoldBlock(Fold::USAIndustry, [this](QAbstractButton *b) {
        closeETFWindows();
        openShowView(QZListPageLogic::Industry, b);
    });
    bar->setFoldBlock(Fold::USAConcept, [this](QAbstractButton *b) {
        closeETFWindows();
        openShowView(QZListPageLogic::Concept, b);
    });
    bar->setFoldBlock(Fold::USAETF, [this](QAbstractButton *b) { actionShowMenu(b); });
    connect(m_logic, &QZUSMarketLogic::regionWindowRequested, this, &QZUSMarket::openRegionWindow);
    connect(m_logic, &QZUSMarketLogic::regionWindowClosed, this, [this] {
        if (m_areaPopWindow && m_areaPopWindow->isVisible())
            m_areaPopWindow->popDownWindow();
    });
    connect(m_logic, &QZUSMarketLogic::etfWindowsClosed, this, &QZUSMarket::closeETFWindows);
    m_etfMenu = setupETFMenu();
}

QZUSMarket::~QZUSMarket()
{
    if (m_areaPopWindow)
        m_areaPopWindow->setPopDelegate(nullptr);
    if (m_etfMenu)
        m_etfMenu->setMenuDelegate(nullptr);
}

// ---- The index menu -----------------------------------------------------------------------------

void QZUSMarket::openIndexMenu(QAbstractButton *button)
{
    if (!m_indexListMenu) {
        m_indexListMenu = new QMenu(this);
        m_indexListMenu->setObjectName(QStringLiteral("usIndexListMenu"));
        auto *group = new QActionGroup(m_indexListMenu);
        for (qint64 tag = 0; tag <= 2; ++tag) {
            QAction *item = m_indexListMenu->addAction(QZUSMarketLogic::indexMenuTitle(tag));
            item->setCheckable(true);
            item->setData(tag);
            group->addAction(item);
            connect(item, &QAction::triggered, this, [this, tag, item] { m_logic->indexListClick(tag, item->text()); });
        }
    }
    const qint64 inForce = m_logic->tmpMenuTag().value_or(0);
    for (QAction *item : m_indexListMenu->actions())
        item->setChecked(item->data().toLongLong() == inForce);
    const double bottom = desktopBottom(button);
    const QPointF origin = QZUSMarketLogic::indexMenuOrigin(buttonOnScreen(button));
    m_indexListMenu->popup(QPoint(int(origin.x()), int(bottom - origin.y())));
}

// ---- The ETF menu ------------------------------------------------------------------------------

std::shared_ptr<QZMenuWindowCtr> QZUSMarket::setupETFMenu()
{
    auto menu = std::make_shared<QZMenuWindowCtr>();
    menu->setIsUSETF(true);
    menu->setMenuDelegate(this);
    menu->setTxtColor(usMarketColor("kTheme_t_main"));
    menu->setBgColor(usMarketColor("kTheme_kmain_bg"));
    menu->setHoverColor(usMarketColor("kTheme_grid_over"));
    menu->setHighLightColor(usMarketColor("kTheme_t_main"));
    menu->setFrame(QRectF(0, 0, 120, 193));
    return menu;
}

void QZUSMarket::actionShowMenu(QAbstractButton *button)
{
    m_zhedieETFBtn = button;
    QZSkinThemeManager *skin = QZSkinThemeManager::shareSkinManager();
    // The colours of the skin in force at this opening.
    m_etfMenu->setTxtColor(usMarketColor("kTheme_t_main"));
    m_etfMenu->setBgColor(usMarketColor("kTheme_kmain_bg"));
    m_etfMenu->setHoverColor(usMarketColor("kTheme_grid_over"));
    m_etfMenu->setHighLightColor(usMarketColor("kTheme_t_main"));
    QList<std::shared_ptr<QZMenuItem>> items;
    for (const qz::usetf::Category &category : qz::usetf::categories()) {
        auto item = QZMenuItem::initWithTitle(category.title);
        item->tag = category.tag;
        item->showIcon = false;
        item->detailImage = skin->imageForName(QStringLiteral("QZMarket_rightArrowNormal"));
        item->highlightedDetailImage = skin->imageForName(QStringLiteral("QZMarket_rightArrowSelected"));
        item->showDetailIcon = category.tag != 0;
        if (!category.entries.isEmpty()) {
            auto submenu = setupETFMenu();
            QList<std::shared_ptr<QZMenuItem>> entries;
            qint64 tag = category.tag;
            for (const QString &title : category.entries) {
                auto entry = QZMenuItem::initWithTitle(title);
                entry->tag = ++tag;
                entry->showIcon = false;
                entry->showDetailIcon = false;
                entries.append(entry);
            }
            submenu->setMenuItems(entries);
            item->submenu = submenu;
        }
        items.append(item);
    }
    m_etfMenu->setMenuItems(items);
    const double bottom = desktopBottom(button);
    const QPointF origin = QZUSMarketLogic::etfMenuOrigin(buttonOnScreen(button));
    // The menu's point is its top left in Qt's measure.
    m_etfMenu->popUpContextMenuAtPoint(QPointF(origin.x(), bottom - origin.y()));
}

void QZUSMarket::openRegionWindow()
{
    const QVariantList regions = qz::usetf::regionTable();
    const QRectF frame = QZUSMarketLogic::regionWindowFrame(buttonOnScreen(m_zhedieETFBtn), regions.size());
    if (!m_areaPopWindow) {
        m_areaPopWindow = new QZPopWindow(QRectF(QPointF(0, 0), frame.size()), window());
        m_areaPopWindow->setObjectName(QStringLiteral("usAreaPopWindow"));
        m_areaPopWindow->setPopDelegate(this);
    }
    const QString selected = m_logic->etfSelectedItemDic().value(QStringLiteral("menuCode")).toString();
    auto *grid = new QZShowView(QRectF(QPointF(0, 0), frame.size()), regions,
                                qint64(qz::usetf::kRegionRowsPerColumn), false, selected, 2);
    grid->setObjectName(QStringLiteral("usAreaShowView"));
    grid->setDidSelectItem([this](const qz::QZShowViewModel::Entry &entry) {
        m_logic->showViewDidSelectItem(entry.securityCode, entry.name, entry.dataType);
    });
    m_areaShowView = grid;
    m_showView = grid;
    m_areaPopWindow->setContentView(grid);
    const double bottom = m_zhedieETFBtn ? desktopBottom(m_zhedieETFBtn) : 0.0;
    m_areaPopWindow->setGeometry(fromYUp(frame, bottom));
    m_areaPopWindow->popUpWindow();
    // Over the category menu.
    m_areaPopWindow->raise();
    qApp->installEventFilter(this);
}

bool QZUSMarket::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    if (type != QEvent::MouseButtonPress && type != QEvent::MouseButtonRelease)
        return QZListPageVC::eventFilter(watched, event);
    if (!m_areaPopWindow || !m_areaPopWindow->isVisible() || !m_areaShowView) {
        qApp->removeEventFilter(this);
        return false;
    }
    auto *mouse = static_cast<QMouseEvent *>(event);
    // Only what the grabbing pop-up receives (its window first, then its
    // widget); the region window's own events pass.
    bool toPopup = false;
    if (auto *widget = qobject_cast<QWidget *>(watched))
        toPopup = widget->window()->windowType() == Qt::Popup;
    else if (auto *window = qobject_cast<QWindow *>(watched))
        toPopup = window->type() == Qt::Popup;
    if (!toPopup)
        return false;
    const QPoint global = mouse->globalPosition().toPoint();
    if (!m_areaPopWindow->geometry().contains(global))
        return false;
    if (type == QEvent::MouseButtonPress && mouse->button() == Qt::LeftButton) {
        QPointer<QZShowView> grid = m_areaShowView;
        for (QZButton *button : grid->nameBtnArrM()) {
            if (button->isVisible() && button->rect().contains(button->mapFromGlobal(global))) {
                grid->nameBtnClick(button);
                break;
            }
        }
    }
    // The menu does not close on a press over the window above it.
    return true;
}

void QZUSMarket::closeETFWindows()
{
    if (m_areaPopWindow && m_areaPopWindow->isVisible())
        m_areaPopWindow->popDownWindow();
    m_logic->regionWindowDidClose();
    if (m_etfMenu && m_etfMenu->isOpen())
        m_etfMenu->closeWindow();
}

void QZUSMarket::closePopWindows()
{
    QZListPageVC::closePopWindows();
    closeETFWindows();
}

void QZUSMarket::popMenuWillClose(QZMenuWindowCtr *menu)
{
    if (menu == m_etfMenu.get())
        marketTabView()->resetFoldImages();
}

void QZUSMarket::popMenuDidClickItem(QZMenuWindowCtr *menu, const std::shared_ptr<QZMenuItem> &item, bool atDetailIcon)
{
    (void)menu, (void)atDetailIcon;
    if (item)
        m_logic->etfMenuDidClickItem(item->tag, item->title);
}

void QZUSMarket::popMenuMoveInItem(QZMenuWindowCtr *menu, const std::shared_ptr<QZMenuItem> &item)
{
    if (item)
        m_logic->etfMenuMoveIn(menu == m_etfMenu.get(), item->title);
}

void QZUSMarket::popETFMenuPopDownETFItem(QZMenuWindowCtr *menu, const std::shared_ptr<QZMenuItem> &item)
{
    if (item)
        m_logic->etfMenuMoveOut(menu == m_etfMenu.get(), item->title);
}

void QZUSMarket::qzPopWindowWillClosed(QZPopWindow *window)
{
    if (window != m_areaPopWindow) {
        QZListPageVC::qzPopWindowWillClosed(window);
        return;
    }
    marketTabView()->resetFoldImages();
    m_logic->regionWindowDidClose();
    if (!m_etfMenu || !m_etfMenu->isOpen())
        return;
    // The menu stays while the pointer is over it or back in the window.
    const QWidget *menuWindow = m_etfMenu->window();
    const bool overMenu = menuWindow && menuWindow->geometry().contains(QCursor::pos());
    const bool overRegion = window->geometry().contains(QCursor::pos());
    if (!overMenu && !overRegion)
        m_etfMenu->closeWindow();
}

void QZUSMarket::qzPopWindowMouseDown(QZPopWindow *window, QInputEvent *event)
{
    if (marketTabView()->currentIndex() != QZUSMarketLogic::kETFTab || window != m_areaPopWindow)
        return;
    auto *mouse = dynamic_cast<QMouseEvent *>(event);
    if (!mouse || !m_etfMenu)
        return;
    if (!window->geometry().contains(mouse->globalPosition().toPoint()))
        m_etfMenu->closeWindow();
}

namespace {

// The page stands in as the screen's delegate: what the screen hands the
// right-hand panel reaches the module through the page.
template <typename Logic>
void usLegacyDelegate(Logic *screen, QZUSMarketLogic *page)
{
    QObject::connect(screen, &Logic::sendData, page, &QZUSMarketLogic::sendData);
    QObject::connect(screen, &Logic::threeSecondsRefresh, page, &QZUSMarketLogic::threeSecondsRefresh);
    QObject::connect(screen, &Logic::refreshLayoutRightView, page, &QZUSMarketLogic::refreshLayoutRightView);
}

// The board made hidden under the page, its stocks passed on to the page's
// callback when one is set. The page is its container: what the board tells
// it goes unchanged to the module, as the page's own lists do.
template <typename Board, typename SetBlock>
Board *usLegacyBoard(QZUSMarket *page, QPointer<Board> &kept, SetBlock setBlock, bool *made = nullptr)
{
    if (kept)
        return kept;
    auto *board = new Board({}, page);
    board->setObjectName(QString::fromLatin1(Board::staticMetaObject.className()));
    board->hide();
    usLegacyDelegate(board->logic(), page->logic());
    QPointer<QZUSMarket> guard(page);
    (board->*setBlock)([guard](const QZStockItem &item) {
        if (guard && guard->qzUsMarketBlock)
            guard->qzUsMarketBlock(item);
    });
    kept = board;
    if (made)
        *made = true;
    return board;
}

} // namespace

QZAMEXMarket *QZUSMarket::marketAMEXVc() { return usLegacyBoard(this, m_amexVc, &QZAMEXMarket::setUSJsBlock); }

QZCcsMarket *QZUSMarket::marketCcsVC() { return usLegacyBoard(this, m_ccsVc, &QZCcsMarket::setCcsMarketBlock); }

QZUSAllStocks *QZUSMarket::marketAllStocks()
{
    return usLegacyBoard(this, m_allStocksVc, &QZUSAllStocks::setAllStocksBlock);
}

QZUSIndexListMarket *QZUSMarket::marketUSIndexListVC()
{
    bool made = false;
    QZUSIndexListMarket *screen =
        usLegacyBoard(this, m_indexListVc, &QZUSIndexListMarket::setUsMarketIndexListBlock, &made);
    if (!made)
        return screen;
    QPointer<QZUSMarketLogic> page(m_logic);
    screen->setUsMarketIndexListNameBlock([page](const QZStockItem &item) {
        if (page)
            page->indexListOpened(item);
    });
    screen->setDoubleClickBlock([page](const QZStockItem &item) {
        if (page)
            page->indexListDoubleClicked(item);
    });
    return screen;
}

namespace {

template <typename Screen, typename SetBlock>
Screen *usLegacySection(QZUSMarket *page, QPointer<Screen> &kept, SetBlock setStockBlock, SetBlock setNameBlock,
                        QZListPageLogic::Kind kind)
{
    bool made = false;
    Screen *screen = usLegacyBoard(page, kept, setStockBlock, &made);
    if (!made)
        return screen;
    QObject::connect(screen->logic(), &QZLegacySectionLogic::refreshKLineWithData, page->logic(),
                     &QZUSMarketLogic::refreshKLineWithData);
    QPointer<QZUSMarketLogic> logic(page->logic());
    (screen->*setNameBlock)([logic, kind](const QZStockItem &item) {
        if (logic)
            logic->blockOpened(kind, item);
    });
    screen->setDoubleClickSaveItemBlock([logic, kind](const QZStockItem &item) {
        if (logic)
            logic->blockPicked(kind, item);
    });
    return screen;
}

} // namespace

QZUSAIndustry *QZUSMarket::marketUSAIndustryVC()
{
    return usLegacySection(this, m_industryVc, &QZUSAIndustry::setUsaIndustryMarketBlock,
                           &QZUSAIndustry::setUsaIndustryMarketNameBlock, QZListPageLogic::Industry);
}

QZUSAConcept *QZUSMarket::marketUsaConceptVC()
{
    return usLegacySection(this, m_conceptVc, &QZUSAConcept::setUsaConceptMarketBlock,
                           &QZUSAConcept::setUsaConceptMarketNameBlock, QZListPageLogic::Concept);
}
