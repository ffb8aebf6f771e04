/*
 * Shows bids and asks side by side, with a row array and a table for each side. The layout comes
 * from a stored preference, which updateSellBuyBrokerType copies into m_isOnlyShowCode and onto
 * the button images. Rows enter through loadSide, are shaped for that layout and stored, and the
 * side's table is reloaded; configCell then fills cells from the array. A layout button stores the
 * new preference first and then asks the feed for a snapshot, since the held rows suit the
 * previous layout.
 */
#include "quote/brokers/TradingBrokersVC.h"

#include "quote/brokers/BrokerQueueTableView.h"
#include "quote/brokers/QZBrokerRuleNames.h"

#include "common/QZPreferenceManager.h"
#include "uikit/views/HoverButton.h"

using qz::QZBrokerQueueScreen;

#include <QLabel>
#include <QPainter>

using qz::brokerQueueColor;
using qz::brokerQueueImage;

TradingBrokersVC *TradingBrokersVC::initWithIsVertical(bool isVertical, const qz::QZBrokerQueueServices &services,
                                                       QWidget *parent)
{
    // The two sides always stand side by side.
    (void)isVertical;
    return new TradingBrokersVC(services, parent);
}

TradingBrokersVC::TradingBrokersVC(const qz::QZBrokerQueueServices &services, QWidget *parent)
    : QZBrokerQueueScreen(services, {.ignoreSameCode = true, .clearBeforeRequest = true}, parent)
{
    setObjectName(QStringLiteral("TradingBrokersVC"));
    // Re-reading the preference from this hook brings the flag and buttons in line with a choice
    // stored elsewhere before new rows are requested.
    m_feed.onWillRequest = [this] { updateSellBuyBrokerType(); };

    m_buytxt = new QLabel(QStringLiteral("买盘经纪"), this);
    m_buytxt->setObjectName(QStringLiteral("buytxt"));
    m_rightBrokerLabel = new QLabel(QStringLiteral("卖盘经纪"), this);
    m_rightBrokerLabel->setObjectName(QStringLiteral("rightBrokerLabel"));
    m_dangWeiSwitch = makeButton("dangWeiSwitch", QStringLiteral("按档位"), [this] { tradeWudangAction(); });
    m_gridBtn = makeButton("gridBtn", QStringLiteral("按席位"), [this] { gridBtnAction(); });

    // Here buy means bids on the left and sell means asks on the right. The closures keep side by
    // value because they outlive the loop.
    for (Side side : {Side::Bid, Side::Ask}) {
        auto *table = new qz::BrokerQueueTableView(this);
        table->setObjectName(QLatin1String(side == Side::Bid ? "buyTableView" : "sellTableView"));
        table->setCellDelegate(this);
        table->setConfigure([this, side](DealBrokerCell &cell, int row) { configCell(cell, side, row); });
        table->onClick = [this] {
            if (m_tradVCBlock)
                m_tradVCBlock(this);
        };
        (side == Side::Bid ? m_buyTableView : m_sellTableView) = table;
    }
    // The labels and buttons must exist by now, because this sets the label colours and fonts and
    // the button images.
    UpDateUI();
    resize(420, 240);
}

TradingBrokersVC::~TradingBrokersVC() = default;

// ---- Dressing and layout -----------------------------------------------------------

void TradingBrokersVC::UpDateUI()
{
    const QColor text = brokerQueueColor("kTheme_t_main");
    for (QLabel *label : {m_buytxt, m_rightBrokerLabel}) {
        QPalette palette = label->palette();
        palette.setColor(QPalette::WindowText, text);
        label->setPalette(palette);
        QFont font = label->font();
        font.setPixelSize(12);
        label->setFont(font);
    }
    updateSellBuyBrokerType();
}

void TradingBrokersVC::updateSellBuyBrokerType()
{
    const QVariant byLevel = QZPreferenceManager::getPreferenceValueByKey(QLatin1String(kLayoutPreference));
    // A missing preference counts as by level: unset and true both give false here, and a stored
    // false alone gives the grid.
    m_isOnlyShowCode = byLevel.isValid() && !byLevel.toBool();
    brokerQueueImage(m_dangWeiSwitch, m_isOnlyShowCode ? "QZStock_broker" : "QZStock_broker_sel");
    brokerQueueImage(m_gridBtn, m_isOnlyShowCode ? "QZStock_grid_sel" : "QZStock_grid");
}

void TradingBrokersVC::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // m_lastSize starts as an invalid size, so the first resize event passes; later events that
    // repeat the same size skip the layout.
    if (size() != m_lastSize) {
        m_lastSize = size();
        _UILayout();
    }
}

void TradingBrokersVC::_UILayout()
{
    const double w = width();
    const double h = height();
    // At a width of 420 half is 209: the left table takes 0 to 209, the divider 209 to 211, and
    // the right table 211 to 420.
    const double half = w * 0.5 - 1.0;
    m_buyTableView->setGeometry(QRectF(0, kHeaderHeight, half, h - kHeaderHeight).toRect());
    m_sellTableView->setGeometry(QRectF(w * 0.5 + 1.0, kHeaderHeight, half, h - kHeaderHeight).toRect());
    m_buytxt->setGeometry(8, 0, int(half) - 8, int(kHeaderHeight));
    // The 80 px taken off keep the label clear of the buttons: at a width of 420 it runs from 219
    // to 348, and the first button starts at 352.
    m_rightBrokerLabel->setGeometry(int(w * 0.5) + 9, 0, int(half) - 80, int(kHeaderHeight));
    const int y = int((kHeaderHeight - 18) / 2);
    m_broMonBtn->move(int(w) - 24, y);
    m_gridBtn->move(int(w) - 46, y);
    m_dangWeiSwitch->move(int(w) - 68, y);
}

void TradingBrokersVC::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), brokerQueueColor("kTheme_kmain_bg"));
    const double w = width();
    painter.fillRect(QRectF(0, 0, w * 0.5 - 1.0, kHeaderHeight), brokerQueueColor("kTheme_tit"));
    painter.fillRect(QRectF(w * 0.5 + 1.0, 0, w * 0.5 - 1.0, kHeaderHeight), brokerQueueColor("kTheme_tit"));
    const QColor line = brokerQueueColor("kTheme_f_main");
    // The lines come after the header fills because this one lies on the header's last pixel row,
    // at 23, and would be covered by them.
    painter.fillRect(QRectF(0, kHeaderHeight - 1, w, 1), line);
    painter.fillRect(QRectF(w * 0.5 - 1.0, 0, 2, height()), line);
}

// ---- Rows ------------------------------------------------------------------------

void TradingBrokersVC::loadSide(Side side, const Rows &rows)
{
    (side == Side::Bid ? m_buyDataArray : m_sellDataArray) = qz::QZBrokerQueueModel::loadSide(rows, side, m_isOnlyShowCode);
    // The reload takes its row count from the array, so the array must be replaced first. The
    // other side is left alone.
    reloadTable(side);
}

void TradingBrokersVC::reloadTable(Side side)
{
    qz::BrokerQueueTableView *table = tableView(side);
    table->setGrid(m_isOnlyShowCode);
    table->reloadData(int((side == Side::Bid ? m_buyDataArray : m_sellDataArray).size()));
}

void TradingBrokersVC::configCell(DealBrokerCell &cell, Side side, int row)
{
    const Rows &rows = side == Side::Bid ? m_buyDataArray : m_sellDataArray;
    // A row the array does not have leaves the cell unfilled.
    if (row < 0 || row >= rows.size())
        return;
    const bool bid = side == Side::Bid;
    DealBrokerCell::Filling filling;
    filling.bid = bid;
    filling.padCodes = true;
    filling.padRuleCode = bid;
    filling.txtColor = brokerQueueColor("kTheme_t_main");
    filling.levelColor = brokerQueueColor(bid ? "kTheme_Deal_buyBg" : "kTheme_Deal_sellBg");
    filling.rules = m_feed.rules();
    cell.fill(rows.at(row), filling);
}

// The rules are read from the feed in configCell, so a reload of both tables shows changed rules
// without a new request.
void TradingBrokersVC::brokerMonitorNoti()
{
    reloadTable(Side::Bid);
    reloadTable(Side::Ask);
}

// ---- Layout buttons ------------------------------------------------------------

void TradingBrokersVC::tradeWudangAction()
{
    // Nothing happens without a security or when rows already go by level, so repeated clicks send
    // no further requests.
    if (m_feed.stockItem().securityCode().isEmpty() || !m_isOnlyShowCode)
        return;
    m_isOnlyShowCode = false;
    // The preference must be stored before the next call, which reads it back and overwrites
    // m_isOnlyShowCode. It holds the opposite of the flag: true for levels, false for the grid.
    QZPreferenceManager::setPreferenceValue(true, QLatin1String(kLayoutPreference));
    updateSellBuyBrokerType();
    m_feed.requestSnapshot();
}

void TradingBrokersVC::gridBtnAction()
{
    // The mirror of tradeWudangAction: it acts when a security is set and the grid is not yet
    // showing, and stores false.
    if (m_feed.stockItem().securityCode().isEmpty() || m_isOnlyShowCode)
        return;
    m_isOnlyShowCode = true;
    QZPreferenceManager::setPreferenceValue(false, QLatin1String(kLayoutPreference));
    updateSellBuyBrokerType();
    m_feed.requestSnapshot();
}

// ---- The broker monitor ------------------------------------------------------------

void TradingBrokersVC::brokerMonitorAction()
{
    // The first row is taken from the asks, the right-hand table.
    m_feed.showBroMonitorForFirstRow(m_sellDataArray, m_isOnlyShowCode);
}

