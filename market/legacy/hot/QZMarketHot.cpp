/*
 * Builds the hot page from three index boxes and a grid of ranking tables, and carries events
 * between them and QZMarketHotLogic. Quotes reported by the charts and rows chosen in the tables
 * go into the logic; its signals come back through upStcokData and reloadRanking, which copy its
 * state into the widgets. A box or table is known by its position in the member arrays, which
 * equals the logic's slot or ranking number. Geometry is computed by hand on resize, and the
 * frames are painted by the page itself.
 */
#include "market/legacy/hot/QZMarketHot.h"

#include "charts/data/KLineChartEntity.h"
#include "charts/panel/KlineTimeChartSwitchView.h"
#include "common/QZMainWindowHook.h"
#include "common/QZSkinThemeManager.h"
#include "market/module/MarketSendDataDelegate.h"
#include "session/member/QZMemberWatchlist.h"
#include "uikit/QZLabel.h"
#include "uikit/views/QZBaseView.h"
#include "uikit/views/QZButton.h"

#include <QPainter>
#include <QResizeEvent>

namespace {

// The strip's height includes the gap above the boxes, so a box is 230 high.
constexpr int kMarketHotStripHeight = 240;
constexpr int kMarketHotBoxTitle = 26;
constexpr int kMarketHotGap = 10;

QColor marketHotColor(const char *key)
{
    return QZSkinThemeManager::shareSkinManager()->colorForName(QString::fromLatin1(key));
}

// Goes through the whole watchlist on each call and compares exactly, by name or by code as byName
// says. Logic and tables are given this same function, so they agree on what is watched.
bool marketHotWatched(const QString &code, const QString &name, bool byName)
{
    for (const QZStockItem &item : qz::memberwatchlist::allStocks()) {
        if (byName ? item.name() == name : item.securityCode() == code)
            return true;
    }
    return false;
}

} // namespace

QZMarketHot::QZMarketHot(QWidget *parent, QZSocketManager *sockets)
    : QWidget(parent),
      m_logic(new QZMarketHotLogic(
          sockets, [](const QZStockItem &item) { QZMainWindowHook::setCurrentSelectedStockItem(&item); },
          marketHotWatched, this))
{
    setObjectName(QStringLiteral("marketHot"));
    for (int i = 0; i < 3; ++i) {
        const QZMarketHotLogic::IndexSlot &slot = m_logic->indexSlot(i);
        auto *box = new QZBaseView(this);
        box->setObjectName(QStringLiteral("indexBox%1").arg(i));
        m_boxes[size_t(i)] = box;
        auto *chart = new KlineTimeChartSwitchView(slot.item.securityCode(), false, true, 0, false, box);
        chart->setObjectName(QStringLiteral("indexChart%1").arg(i));
        chart->updateTipsLine(true);
        // Without sockets the chart is left with whatever it uses by default, rather than being
        // handed a null.
        if (sockets)
            chart->setSockets(sockets);
        chart->setStockItem(slot.item);
        chart->setDelegate(this);
        m_charts[size_t(i)] = chart;
        auto *name = new QZLabel(slot.name, box);
        name->setObjectName(QStringLiteral("indexName%1").arg(i));
        name->setTextColor(marketHotColor("kTheme_t_main"));
        m_names[size_t(i)] = name;
        auto *button = new QZButton(slot.title, QPixmap(), false, box);
        button->setObjectName(QStringLiteral("indexButton%1").arg(i));
        button->setTitleColor(marketHotColor(slot.color));
        // The position is captured by value, since the loop variable is gone by the time the
        // button is pressed.
        button->addTarget(this, [this, i](QZButton *) { m_logic->didBtnwithTag(i); });
        m_buttons[size_t(i)] = button;
        // Loading starts last, when the chart has its sockets, item and delegate, so that the
        // first quote can already be reported to this page.
        chart->reloadData();
    }
    m_mainStcokView = new QWidget(this);
    m_mainStcokView->setObjectName(QStringLiteral("mainStcokView"));
    for (int r = 0; r < QZMarketHotLogic::RankingCount; ++r) {
        const auto ranking = QZMarketHotLogic::Ranking(r);
        auto *t = new QZMarketHotStcokView(QRectF(), {}, QZMarketHotLogic::identifiers(ranking),
                                           QZMarketHotLogic::headerTitles(ranking), QZMarketHotLogic::widths(),
                                           m_mainStcokView);
        t->setObjectName(QStringLiteral("rankingTable%1").arg(r));
        t->toppedFiled()->setText(QString::fromUtf8(QZMarketHotLogic::rankings().at(size_t(r)).title));
        t->setDelegate(this);
        t->watched = marketHotWatched;
        // The block is looked up at the moment of the call, so the host may set or change it after
        // construction. The QPointer turns a call made after the page is gone into nothing.
        t->hkMarketHotBlock = [self = QPointer<QZMarketHot>(this)](const QZStockItem &item) {
            if (self && self->m_logic->hkHotBlock)
                self->m_logic->hkHotBlock(item);
        };
        t->hkMarketHotDealBlock = [self = QPointer<QZMarketHot>(this)](const QVariant &v) {
            if (self && self->hkHotDealBlock)
                self->hkHotDealBlock(v);
        };
        m_tables[size_t(r)] = t;
    }
    // Connected after both loops because the slots use the names, buttons, charts and tables
    // without null checks. The refresh follows the connections, so a signal it causes is not
    // missed.
    connect(m_logic, &QZMarketHotLogic::indexesChanged, this, &QZMarketHot::upStcokData);
    connect(m_logic, &QZMarketHotLogic::rankingChanged, this, &QZMarketHot::reloadRanking);
    m_logic->refreshHKHoteStcok();
}

QZMarketHot::~QZMarketHot()
{
    // The children are deleted by the QWidget base, after this class's own part has been
    // destroyed. Clearing the delegates first keeps them from calling back into it.
    for (KlineTimeChartSwitchView *chart : m_charts)
        chart->setDelegate(nullptr);
    for (QZMarketHotStcokView *t : m_tables)
        t->setDelegate(nullptr);
}

void QZMarketHot::upStcokData()
{
    for (int i = 0; i < 3; ++i) {
        const QZMarketHotLogic::IndexSlot &slot = m_logic->indexSlot(i);
        m_names[size_t(i)]->setText(slot.name);
        m_buttons[size_t(i)]->setTitle(slot.title);
        m_buttons[size_t(i)]->setTitleColor(marketHotColor(slot.color));
        KlineTimeChartSwitchView *chart = m_charts[size_t(i)];
        const std::optional<QZStockItem> &shown = chart->model().stockItem();
        // Texts and colours are renewed each time, but a chart reloads just when its slot holds
        // another code. Reloading on every quote would fetch the same chart again and again.
        if (!shown || shown->securityCode() != slot.item.securityCode()) {
            chart->setStockItem(slot.item);
            chart->reloadData();
        }
    }
}

void QZMarketHot::reloadRanking(int ranking)
{
    QZMarketHotStcokView *t = m_tables.at(size_t(ranking));
    const auto r = QZMarketHotLogic::Ranking(ranking);
    // The selected row goes in before the rows, so the table already knows it when the new data
    // arrives.
    t->setSelectRow(m_logic->selectRow(r));
    t->setDataArray(m_logic->rows(r).rows());
}

void QZMarketHot::viewWillAppear()
{
    if (m_delegate)
        m_delegate->refreshLayoutRightView(false);
    m_logic->lifetime().appear();
    for (KlineTimeChartSwitchView *chart : m_charts)
        chart->kineTimechartViewWillAppear();
}

void QZMarketHot::viewWillDisappear()
{
    // The logic is told first, while its lifetime still counts as on screen; then the lifetime
    // ends and the charts stop.
    m_logic->viewWillDisappear();
    m_logic->lifetime().disappear();
    for (KlineTimeChartSwitchView *chart : m_charts)
        chart->kineTimechartViewWillDisappear();
}

void QZMarketHot::klineTimeChartSwitchViewDidRefreshEntity(KlineTimeChartSwitchView *view,
                                                           const KLineChartEntity &entity)
{
    // The sender's position is found by comparing pointers, and that position tells the logic
    // which index slot the quote belongs to. A view that is not one of the three is ignored.
    for (int i = 0; i < 3; ++i) {
        if (m_charts[size_t(i)] == view) {
            m_logic->takePanelQuote(i, entity.stockcode(), entity.stockname, entity.zd, entity.zdf, entity.price);
            return;
        }
    }
}

void QZMarketHot::klineTimeChartSwitchViewDidDoubleClick(KlineTimeChartSwitchView *view)
{
    // Opens the stock the chart shows at that moment, which may differ from the one it was built
    // with. Both the block and the item can be missing.
    if (m_logic->hkHotBlock && view->model().stockItem())
        m_logic->hkHotBlock(*view->model().stockItem());
}

void QZMarketHot::marketHotStockView(QZMarketHotStcokView *view, qint64 row)
{
    for (int r = 0; r < QZMarketHotLogic::RankingCount; ++r) {
        if (m_tables.at(size_t(r)) == view) {
            // The page passes the choice on and keeps no copy; reloadRanking later reads the
            // selected row back from the logic.
            m_logic->selectRowIn(QZMarketHotLogic::Ranking(r), row);
            return;
        }
    }
}

void QZMarketHot::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    layoutViews();
}

void QZMarketHot::layoutViews()
{
    const int w = width();
    // Three boxes need four gaps: a width of 1000 leaves (1000 - 40) / 3 = 320 for each, at x 10,
    // 340 and 670. Names, buttons and charts are placed relative to their box, not to the page.
    const int boxW = (w - 4 * kMarketHotGap) / 3;
    for (int i = 0; i < 3; ++i) {
        QZBaseView *box = m_boxes[size_t(i)];
        box->setGeometry(kMarketHotGap + i * (boxW + kMarketHotGap), kMarketHotGap, boxW, kMarketHotStripHeight - kMarketHotGap);
        m_names[size_t(i)]->setGeometry(6, 2, boxW / 3, kMarketHotBoxTitle - 4);
        m_buttons[size_t(i)]->setGeometry(boxW / 3, 2, boxW - boxW / 3 - 6, kMarketHotBoxTitle - 4);
        m_charts[size_t(i)]->setGeometry(2, kMarketHotBoxTitle, boxW - 4, box->height() - kMarketHotBoxTitle - 2);
    }
    m_mainStcokView->setGeometry(0, kMarketHotStripHeight, w, std::max(0, height() - kMarketHotStripHeight));
    const int cellW = (w - 4 * kMarketHotGap) / 3;
    // Two rows of tables need three gaps: a page 760 high leaves 520 below the strip, so a table
    // gets (520 - 30) / 2 = 245. Table 4 then lands in column 1, row 1, at x 340, y 265. On a page
    // no higher than the strip the result is -15, which is why the height is clamped to 0 below.
    const int cellH = (m_mainStcokView->height() - 3 * kMarketHotGap) / 2;
    for (int r = 0; r < QZMarketHotLogic::RankingCount; ++r)
        m_tables[size_t(r)]->setGeometry(kMarketHotGap + (r % 3) * (cellW + kMarketHotGap), kMarketHotGap + (r / 3) * (cellH + kMarketHotGap), cellW,
                                         std::max(0, cellH));
}

void QZMarketHot::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), marketHotColor("kTheme_kmain_bg"));
    p.setPen(marketHotColor("kTheme_f_main"));
    // The frame runs one pixel outside the child, which would otherwise paint over it: a box 320
    // wide at x 10 gets its lines at x 9 and x 330.
    for (QZBaseView *box : m_boxes)
        p.drawRect(box->geometry().adjusted(-1, -1, 0, 0));
    // Tables are placed relative to m_mainStcokView, so their rectangles are moved into page
    // coordinates first. The lines show through because a plain QWidget paints no background by
    // default.
    for (QZMarketHotStcokView *t : m_tables)
        p.drawRect(t->geometry().translated(m_mainStcokView->pos()).adjusted(-1, -1, 0, 0));
}
