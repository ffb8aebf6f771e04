#include "market/legacy/hot/QZMarketHot.h"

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

constexpr int kStripHeight = 240;
constexpr int kBoxTitleHeight = 26;
constexpr int kGap = 10;

QColor skinColor(const char *key)
{
    return QZSkinThemeManager::shareSkinManager()->colorForName(QString::fromLatin1(key));
}

bool inMemberWatchlist(const QString &code, const QString &name, bool byName)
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
          inMemberWatchlist, this))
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
        chart->setStockItem(slot.item);
        chart->setDelegate(this);
        m_charts[size_t(i)] = chart;
        auto *name = new QZLabel(slot.name, box);
        name->setObjectName(QStringLiteral("indexName%1").arg(i));
        name->setTextColor(skinColor("kTheme_t_main"));
        m_names[size_t(i)] = name;
        auto *button = new QZButton(slot.title, QPixmap(), false, box);
        button->setObjectName(QStringLiteral("indexButton%1").arg(i));
        button->setTitleColor(skinColor(slot.color));
        button->addTarget(this, [this, i](QZButton *) { m_logic->didBtnwithTag(i); });
        m_buttons[size_t(i)] = button;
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
        t->watched = inMemberWatchlist;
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
    connect(m_logic, &QZMarketHotLogic::indexesChanged, this, &QZMarketHot::upStcokData);
    connect(m_logic, &QZMarketHotLogic::rankingChanged, this, &QZMarketHot::reloadRanking);
    m_logic->refreshHKHoteStcok();
}

QZMarketHot::~QZMarketHot()
{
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
        m_buttons[size_t(i)]->setTitleColor(skinColor(slot.color));
        KlineTimeChartSwitchView *chart = m_charts[size_t(i)];
        const std::optional<QZStockItem> &shown = chart->model().stockItem();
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
    m_logic->viewWillDisappear();
    m_logic->lifetime().disappear();
    for (KlineTimeChartSwitchView *chart : m_charts)
        chart->kineTimechartViewWillDisappear();
}

void QZMarketHot::klineTimeChartSwitchViewDidDoubleClick(KlineTimeChartSwitchView *view)
{
    if (m_logic->hkHotBlock && view->model().stockItem())
        m_logic->hkHotBlock(*view->model().stockItem());
}

void QZMarketHot::marketHotStockView(QZMarketHotStcokView *view, qint64 row)
{
    for (int r = 0; r < QZMarketHotLogic::RankingCount; ++r) {
        if (m_tables.at(size_t(r)) == view) {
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
    const int boxW = (w - 4 * kGap) / 3;
    for (int i = 0; i < 3; ++i) {
        QZBaseView *box = m_boxes[size_t(i)];
        box->setGeometry(kGap + i * (boxW + kGap), kGap, boxW, kStripHeight - kGap);
        m_names[size_t(i)]->setGeometry(6, 2, boxW / 3, kBoxTitleHeight - 4);
        m_buttons[size_t(i)]->setGeometry(boxW / 3, 2, boxW - boxW / 3 - 6, kBoxTitleHeight - 4);
        m_charts[size_t(i)]->setGeometry(2, kBoxTitleHeight, boxW - 4, box->height() - kBoxTitleHeight - 2);
    }
    m_mainStcokView->setGeometry(0, kStripHeight, w, std::max(0, height() - kStripHeight));
    const int cellW = (w - 4 * kGap) / 3;
    const int cellH = (m_mainStcokView->height() - 3 * kGap) / 2;
    for (int r = 0; r < QZMarketHotLogic::RankingCount; ++r)
        m_tables[size_t(r)]->setGeometry(kGap + (r % 3) * (cellW + kGap), kGap + (r / 3) * (cellH + kGap), cellW,
                                         std::max(0, cellH));
}

void QZMarketHot::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), skinColor("kTheme_kmain_bg"));
    p.setPen(skinColor("kTheme_f_main"));
    for (QZBaseView *box : m_boxes)
        p.drawRect(box->geometry().adjusted(-1, -1, 0, 0));
    for (QZMarketHotStcokView *t : m_tables)
        p.drawRect(t->geometry().translated(m_mainStcokView->pos()).adjusted(-1, -1, 0, 0));
}
