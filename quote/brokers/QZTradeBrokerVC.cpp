/*
 * Keeps the two sides of the queue as row arrays and shows them in two stacked tables. Rows arrive
 * through loadSide, which shapes them for the current layout, stores them and reloads one table;
 * the table then has configCell fill its cells from the array. The buy members belong to the upper
 * table and hold asks, the sell members to the lower one and hold bids. m_isOnlyShowCode is the
 * shared layout flag, and changing it asks the feed for a new snapshot once a security is set.
 */
#include "quote/brokers/QZTradeBrokerVC.h"

#include "quote/brokers/BrokerQueueTableView.h"
#include "quote/brokers/QZBrokerRuleNames.h"

#include "common/QZPreferenceManager.h"
#include "uikit/views/HoverButton.h"

using qz::QZBrokerQueueScreen;

#include <QPainter>

using qz::brokerQueueColor;
using qz::brokerQueueImage;

QZTradeBrokerVC *QZTradeBrokerVC::initWithIsVertical(bool isVertical, const qz::QZBrokerQueueServices &services,
                                                     QWidget *parent)
{
    return new QZTradeBrokerVC(isVertical, services, parent);
}

QZTradeBrokerVC::QZTradeBrokerVC(bool isVertical, const qz::QZBrokerQueueServices &services, QWidget *parent)
    : QZBrokerQueueScreen(services, {.ignoreSameCode = false, .clearBeforeRequest = false}, parent),
      m_isVertical(isVertical)
{
    setObjectName(QStringLiteral("QZTradeBrokerVC"));
    m_verBrokerBtn = makeButton("verBrokerBtn", QStringLiteral("按档位"), [this] { clickChangeTypeAction(0); });
    m_verBrokerBtn->setProperty("tag", 0);
    m_verGridBtn = makeButton("verGridBtn", QStringLiteral("按席位"), [this] { clickChangeTypeAction(1); });
    m_verGridBtn->setProperty("tag", 1);

    // The closures outlive the loop, so they capture upper by value. The first pass makes the
    // upper table, which is aligned to the bottom to keep the best ask next to the bids.
    for (bool upper : {true, false}) {
        auto *table = new qz::BrokerQueueTableView(this);
        table->setObjectName(QLatin1String(upper ? "buyTableView" : "sellTableView"));
        table->setCellDelegate(this);
        table->setAlignBottom(upper);
        table->setConfigure([this, upper](DealBrokerCell &cell, int row) { configCell(cell, upper, row); });
        table->onClick = [this] {
            if (m_brokerBlock)
                m_brokerBlock(this);
        };
        (upper ? m_buyTableView : m_sellTableView) = table;
    }
    const QVariant byLevel = QZPreferenceManager::getPreferenceValueByKey(QStringLiteral("QZStockSellBuyBrokerType"));
    // Without a stored preference the rows go by level, as with a stored true; a stored false
    // gives the grid. This comes before the two reloads because they pass the flag it sets to the
    // tables.
    clickChangeTypeAction(!byLevel.isValid() || byLevel.toBool() ? 0 : 1);
    reloadUpper();
    reloadLower();
    resize(260, 424);
}

QZTradeBrokerVC::~QZTradeBrokerVC() = default;

void QZTradeBrokerVC::clickChangeTypeAction(int tag)
{
    const bool grid = tag != 0;
    brokerQueueImage(m_verBrokerBtn, grid ? "QZStock_broker" : "QZStock_broker_sel");
    brokerQueueImage(m_verGridBtn, grid ? "QZStock_grid_sel" : "QZStock_grid");
    m_isOnlyShowCode = grid;
    // The arrays were shaped for the previous layout, so they are not reloaded here; the
    // snapshot's rows go through loadSide with the new flag. The choice is not written to the
    // preference.
    if (!m_feed.stockItem().securityCode().isEmpty())
        m_feed.requestSnapshot();
}

void QZTradeBrokerVC::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    const double w = width();
    // At the initial height of 424 each half is 200: the asks take 24 to 224, the separator drawn
    // in paintEvent takes the pixel at 224, and the bids take 225 to 424.
    const float h = float((height() - kTitleHeight) * 0.5);
    m_buyTableView->setGeometry(QRectF(0, kTitleHeight, w, h).toRect());
    m_sellTableView->setGeometry(QRectF(0, kTitleHeight + h + 1, w, h - 1).toRect());
    const int y = int((kTitleHeight - 18) / 2);
    m_broMonBtn->move(int(w) - 24, y);
    m_verGridBtn->move(int(w) - 46, y);
    m_verBrokerBtn->move(int(w) - 68, y);
    // A new height would otherwise leave the view away from the last row, where the best ask
    // stands.
    m_buyTableView->scrollToBottom();
}

void QZTradeBrokerVC::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), brokerQueueColor("kTheme_kmain_bg"));
    painter.fillRect(QRectF(0, 0, width(), kTitleHeight), brokerQueueColor("kTheme_kline_subtitle_bg"));
    painter.setPen(brokerQueueColor("kTheme_t_main"));
    QFont font = this->font();
    font.setPixelSize(12);
    painter.setFont(font);
    // The title ends at width - 70, just short of the leftmost button at width - 68.
    painter.drawText(QRectF(10, 0, width() - 80, kTitleHeight), Qt::AlignLeft | Qt::AlignVCenter,
                     QStringLiteral("经纪队列"));
    const QColor line = brokerQueueColor("kTheme_f_main");
    painter.fillRect(QRectF(0, kTitleHeight - 1, width(), 1), line);
    // The separator line between the tables.
    const double h = (height() - kTitleHeight) * 0.5;
    painter.fillRect(QRectF(0, kTitleHeight + h, width(), 1), line);
}

// ---- Rows ------------------------------------------------------------------------

void QZTradeBrokerVC::loadSide(Side side, const Rows &rows)
{
    // Bids go to the sell array and the lower table; asks take the other branch and are shaped by
    // verticalAskSide for the upper one.
    if (side == Side::Bid) {
        m_sellArray = qz::QZBrokerQueueModel::loadSide(rows, Side::Bid, m_isOnlyShowCode, true);
        reloadLower();
    } else {
        m_buyArray = qz::QZBrokerQueueModel::verticalAskSide(rows, m_isOnlyShowCode);
        reloadUpper();
    }
}

void QZTradeBrokerVC::reloadUpper()
{
    m_buyTableView->setGrid(m_isOnlyShowCode);
    m_buyTableView->reloadData(int(m_buyArray.size()));
    m_buyTableView->scrollToBottom();
}

void QZTradeBrokerVC::reloadLower()
{
    m_sellTableView->setGrid(m_isOnlyShowCode);
    m_sellTableView->reloadData(int(m_sellArray.size()));
}

void QZTradeBrokerVC::configCell(DealBrokerCell &cell, bool upper, int row)
{
    const Rows &rows = upper ? m_buyArray : m_sellArray;
    if (row < 0 || row >= rows.size())
        return;
    DealBrokerCell::Filling filling;
    filling.bid = !upper;
    filling.padCodes = false;
    filling.padRuleCode = false;
    // The last upper row is the best ask, so with five rows it is row 4 that has its level forced
    // to show.
    filling.forceLevelShown = upper && row == rows.size() - 1;
    filling.txtColor = brokerQueueColor("kTheme_t_main");
    filling.levelColor = brokerQueueColor(upper ? "kTheme_Deal_sellBg" : "kTheme_Deal_buyBg");
    filling.rules = m_feed.rules();
    cell.fill(rows.at(row), filling);
}

// configCell takes the rules from the feed at every fill, so reloading the tables is enough to
// apply changed rules; the rows stay as they are.
void QZTradeBrokerVC::brokerMonitorNoti()
{
    reloadUpper();
    reloadLower();
}

// ---- The broker monitor ------------------------------------------------------------

void QZTradeBrokerVC::brokerMonitorAction()
{
    // The rows handed over are the bids of the lower table, with the flag that tells whether they
    // are grid rows.
    m_feed.showBroMonitorForFirstRow(m_sellArray, m_isOnlyShowCode);
}

