/*
 * Shows the US hot page: three index boxes, each with name, quote button and chart panel, above a
 * grid of six block cards. The page keeps no market data itself; QZUSHotMarketLogic holds it and
 * signals changes, which the page copies into its widgets. The other way round, panels and cards
 * report quotes, clicks and double clicks to the page as their delegate, and it passes them to the
 * logic. The panel quotes close a circle: they go into the logic and can return as new button
 * texts.
 */
#include "market/legacy/hot/USHotMarketVC.h"

#include "charts/data/KLineChartEntity.h"
#include "charts/panel/KlineTimeChartSwitchView.h"
#include "common/QZMainWindowHook.h"
#include "common/QZSkinThemeManager.h"
#include "market/module/MarketSendDataDelegate.h"
#include "uikit/QZLabel.h"
#include "uikit/views/QZBaseView.h"
#include "uikit/views/QZButton.h"

#include <QPainter>
#include <QPointer>
#include <QResizeEvent>

namespace {

constexpr int kUSHotTitleBar = 26;
// Counts the gap under the title bar as well, so the boxes themselves are 230 - 10 = 220 high.
constexpr int kUSHotIndexArea = 230;
constexpr int kUSHotBoxTitle = 26;
constexpr int kUSHotGap = 10;

QColor usHotPageColor(const char *key)
{
    return QZSkinThemeManager::shareSkinManager()->colorForName(QString::fromLatin1(key));
}

QZLabel *usHotTitle(const QString &text, QWidget *parent)
{
    auto *label = new QZLabel(text, parent);
    label->setTextColor(usHotPageColor("kTheme_t_main"));
    QFont font;
    font.setPixelSize(13);
    label->setFont(font);
    return label;
}

} // namespace

// Builds each widget from the logic's built-in slots and items, so the page has content before any
// answer. The logic is created first because the loops below read from it.
USHotMarketVC::USHotMarketVC(QWidget *parent, QZSocketManager *sockets)
    : QWidget(parent),
      m_logic(new QZUSHotMarketLogic(
          sockets, [](const QZStockItem &item) { QZMainWindowHook::setCurrentSelectedStockItem(&item); }, this))
{
    setObjectName(QStringLiteral("USHotMarketVC"));
    m_indexTopBar = new QZBaseView(this);
    m_indexTopBar->setBackgroundColor(usHotPageColor("kTheme_kmain_bg2"));
    m_txtIndexListName = usHotTitle(QStringLiteral("美股指数"), m_indexTopBar);
    m_moduleListTopBar = new QZBaseView(this);
    m_moduleListTopBar->setBackgroundColor(usHotPageColor("kTheme_kmain_bg2"));
    m_txtmodulesListName = usHotTitle(QStringLiteral("领涨板块"), m_moduleListTopBar);
    for (int i = 0; i < QZUSHotMarketLogic::kSlots; ++i) {
        const QZUSHotMarketLogic::IndexSlot &slot = m_logic->indexSlot(i);
        auto *box = new QZBaseView(this);
        box->setObjectName(QStringLiteral("usIndexBox%1").arg(i));
        m_boxes[size_t(i)] = box;
        auto *name = usHotTitle(slot.name, box);
        name->setObjectName(QStringLiteral("usIndexName%1").arg(i));
        m_names[size_t(i)] = name;
        auto *button = new QZButton(slot.title, QPixmap(), false, box);
        button->setObjectName(QStringLiteral("usIndexButton%1").arg(i));
        button->setTitleColor(usHotPageColor(slot.color));
        button->addTarget(this, [this, i](QZButton *) { m_logic->buttonClicked(i); });
        m_buttons[size_t(i)] = button;
        const QZStockItem item = m_logic->indexDataArray().at(i);
        auto *panel = new KlineTimeChartSwitchView(item.securityCode(), false, true, 2, false, box);
        panel->setObjectName(QStringLiteral("usIndexPanel%1").arg(i));
        // With null sockets the panel is left with what it has by default.
        if (sockets)
            panel->setSockets(sockets);
        panel->setStockItem(item);
        panel->setDelegate(this);
        // Stored before the reload, because the refresh callback finds its slot by looking the
        // panel up in m_indexList.
        m_indexList[size_t(i)] = panel;
        panel->reloadData();
    }
    m_moduleListBgView = new QWidget(this);
    m_moduleListBgView->setObjectName(QStringLiteral("moduleListBgView"));
    for (int c = 0; c < QZUSHotMarketLogic::kCards; ++c) {
        QZUSHotStcokView *card = QZUSHotStcokView::usHotStcokView(m_moduleListBgView);
        card->setObjectName(QStringLiteral("usHotCard%1").arg(c));
        card->setSockets(sockets);
        card->setDelegate(this);
        // The logic's usHotMarketBlock is read at the moment of the double click, so it may be set
        // or replaced after the page is built; while unset, the double click does nothing.
        card->usMarkeHotBlock = [self = QPointer<USHotMarketVC>(this)](const QZStockItem &item) {
            if (self && self->m_logic->usHotMarketBlock)
                self->m_logic->usHotMarketBlock(item);
        };
        // The position in the list is the card number that blockChanged carries.
        m_modulesList.append(card);
    }
    connect(m_logic, &QZUSHotMarketLogic::slotChanged, this, &USHotMarketVC::updateSlot);
    connect(m_logic, &QZUSHotMarketLogic::indexesChanged, this, &USHotMarketVC::updateIndexTimeChartView);
    connect(m_logic, &QZUSHotMarketLogic::blockChanged, this, [this](int card) {
        // A card whose block is not there keeps what it shows.
        if (const std::optional<QZMraketSocketModel> &block = m_logic->block(card))
            m_modulesList.at(card)->setModel(*block);
    });
    // Asked for only after the connections are made; a signal emitted earlier would find no
    // receiver and its change would not reach the widgets.
    m_logic->refreshUSHoteStcokList();
}

// Panels and cards are children and are deleted by the QWidget base, after this class's part is
// gone. Clearing the delegate first keeps them from calling into a half-destroyed page.
USHotMarketVC::~USHotMarketVC()
{
    for (KlineTimeChartSwitchView *panel : m_indexList)
        panel->setDelegate(nullptr);
    for (QZUSHotStcokView *card : std::as_const(m_modulesList))
        card->setDelegate(nullptr);
}

// Beyond the lists, the panels are matched to the items held now and each card asks quotes for its
// present rows. New lists arrive separately, through the logic's signals.
void USHotMarketVC::updateStockListData()
{
    m_logic->updateStockListData();
    updateIndexTimeChartView();
    for (QZUSHotStcokView *card : std::as_const(m_modulesList))
        card->refreshStockDetail();
}

void USHotMarketVC::updateIndexTimeChartView()
{
    const QList<QZStockItem> &items = m_logic->indexDataArray();
    // The second bound covers an item list shorter than the slots; the panels left over keep their
    // stock.
    for (int i = 0; i < QZUSHotMarketLogic::kSlots && i < items.size(); ++i) {
        KlineTimeChartSwitchView *panel = m_indexList[size_t(i)];
        // A panel already on its index keeps its chart and its live updates.
        const std::optional<QZStockItem> &shown = panel->model().stockItem();
        // Only the code is compared: an item with the same code but another name does not restart
        // the chart. Names and buttons are not set here but in updateSlot().
        if (!shown || shown->securityCode() != items.at(i).securityCode()) {
            panel->setStockItem(items.at(i));
            panel->reloadData();
        }
    }
}

// The slot has to be 0 to 2. indexSlot() checks it with at(), before the unchecked array accesses
// below.
void USHotMarketVC::updateSlot(int slot)
{
    const QZUSHotMarketLogic::IndexSlot &s = m_logic->indexSlot(slot);
    m_names[size_t(slot)]->setText(s.name);
    m_buttons[size_t(slot)]->setTitle(s.title);
    m_buttons[size_t(slot)]->setTitleColor(usHotPageColor(s.color));
}

void USHotMarketVC::viewWillAppear()
{
    if (m_delegate)
        m_delegate->refreshLayoutRightView(false);
    // The logic's lifetime starts before the panels are told, and viewWillDisappear() likewise
    // ends it before telling them. The cards get no call in either method; their quote requests
    // hang on lifetimes of their own.
    m_logic->lifetime().appear();
    for (KlineTimeChartSwitchView *panel : m_indexList)
        panel->kineTimechartViewWillAppear();
}

void USHotMarketVC::viewWillDisappear()
{
    m_logic->viewWillDisappear();
    m_logic->lifetime().disappear();
    for (KlineTimeChartSwitchView *panel : m_indexList)
        panel->kineTimechartViewWillDisappear();
}

void USHotMarketVC::klineTimeChartSwitchViewDidRefreshEntity(KlineTimeChartSwitchView *view,
                                                             const KLineChartEntity &entity)
{
    // The slot is found by the panel's address, not by its stock, since a panel can change stock.
    // A view that is not in the list is ignored.
    for (int i = 0; i < QZUSHotMarketLogic::kSlots; ++i) {
        if (m_indexList[size_t(i)] == view) {
            m_logic->takePanelQuote(i, entity.stockcode(), entity.stockname, entity.zd, entity.zdf, entity.price);
            return;
        }
    }
}

void USHotMarketVC::klineTimeChartSwitchViewDidDoubleClick(KlineTimeChartSwitchView *view)
{
    // The stock comes from the panel itself, so no slot is looked up; a panel without one does
    // nothing.
    if (const std::optional<QZStockItem> &item = view->model().stockItem())
        m_logic->panelDoubleClicked(*item);
}

// Keeps a single selection across all cards: the one clicked keeps its row, the others lose
// theirs.
void USHotMarketVC::usMarketHotStockView(QZUSHotStcokView *view, const QZMraketSocketModel &row)
{
    if (m_modulesList.isEmpty())
        return;
    m_logic->cardRowClicked(row);
    for (QZUSHotStcokView *card : std::as_const(m_modulesList)) {
        if (card == view)
            continue;
        // Comes before the reload, which reads the row number: -1 makes it deselect, while the old
        // number would be marked again.
        card->setSelectRow(-1);
        card->reloadData();
    }
}

void USHotMarketVC::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    layoutViews();
}

void USHotMarketVC::layoutViews()
{
    const int w = width();
    m_indexTopBar->setGeometry(0, 1, w, kUSHotTitleBar);
    m_txtIndexListName->setGeometry(kUSHotGap, 0, w / 2, kUSHotTitleBar);
    // Three boxes with four gaps. A page 1000 wide gives (1000 - 40) / 3 = 320, with boxes at x
    // 10, 340 and 670, the last ending 10 before the edge.
    const int boxW = (w - 4 * kUSHotGap) / 3;
    const int boxTop = 1 + kUSHotTitleBar + kUSHotGap;
    const int boxH = kUSHotIndexArea - kUSHotGap;
    for (int i = 0; i < QZUSHotMarketLogic::kSlots; ++i) {
        QZBaseView *box = m_boxes[size_t(i)];
        box->setGeometry(kUSHotGap + i * (boxW + kUSHotGap), boxTop, boxW, boxH);
        m_names[size_t(i)]->setGeometry(6, 2, boxW / 3, kUSHotBoxTitle - 4);
        m_buttons[size_t(i)]->setGeometry(boxW / 3, 2, boxW - boxW / 3 - 6, kUSHotBoxTitle - 4);
        m_indexList[size_t(i)]->setGeometry(1, kUSHotBoxTitle, boxW - 2, boxH - kUSHotBoxTitle - 1);
    }
    // With the fixed heights the boxes run from 37 to 257, so the second title bar starts at 267
    // and the card area at 293, whatever the page height. Only the cards grow and shrink with the
    // page.
    const int blocksTop = boxTop + boxH + kUSHotGap;
    m_moduleListTopBar->setGeometry(0, blocksTop, w, kUSHotTitleBar);
    m_txtmodulesListName->setGeometry(kUSHotGap, 0, w / 2, kUSHotTitleBar);
    const int areaTop = blocksTop + kUSHotTitleBar;
    m_moduleListBgView->setGeometry(0, areaTop, w, std::max(0, height() - areaTop));
    // Three columns, two rows, 10 between and around.
    const int cellW = (w - 4 * kUSHotGap) / 3;
    // A page 800 high leaves an area of 507 and cards of (507 - 30) / 2 = 238. Card 4 is then in
    // column 1, row 1, at y 10 + 248 = 258. On a very short page the result turns negative, hence
    // the clamp to 0 below.
    const int cellH = (m_moduleListBgView->height() - 3 * kUSHotGap) / 2;
    for (int c = 0; c < m_modulesList.size(); ++c)
        m_modulesList.at(c)->setGeometry(kUSHotGap + (c % 3) * (cellW + kUSHotGap),
                                         kUSHotGap + (c / 3) * (cellH + kUSHotGap), cellW, std::max(0, cellH));
}

void USHotMarketVC::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), usHotPageColor("kTheme_kmain_bg"));
    p.fillRect(QRect(0, 0, width(), 1), usHotPageColor("kTheme_f_main"));
    p.setPen(usHotPageColor("kTheme_l_grid"));
    // The page draws the frames one pixel outside the boxes, because a child would cover anything
    // drawn beneath it. A box at 10, 37 of 320 by 220 gets lines at x 9 and 330 and at y 36 and
    // 257.
    for (QZBaseView *box : m_boxes)
        p.drawRect(box->geometry().adjusted(-1, -1, 0, 0));
}
