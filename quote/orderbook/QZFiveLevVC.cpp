/*
 * Keeps one stock's price header and ladder current from two independent streams and paints both.
 * For each stream a request brings the snapshot and pushes then amend it; a ready flag per stream
 * drops the pushes that come before the answer. Pushed data is stored at once, while drawing is
 * throttled by one delay object per stream. The cells are filled from the book only by
 * reloadTable, so a change to the book shows after the next call of it. A click goes through a
 * cell to fiveLevClickAction, which reads the level from the book for the delegate.
 */
#include "quote/orderbook/QZFiveLevVC.h"

#include "quote/orderbook/FiveLevDelegate.h"

#include "charts/data/KLineCommon.h"
#include "common/CommonTools.h"
#include "common/QZSkinThemeManager.h"
#include "platform/QZClock.h"
#include "protocol/Push.h"
#include "protocol/Request.h"
#include "protocol/wire/QZMessageMapper.h"
#include "session/member/QZBMPSwitchHandle.h"

#include "BasicReferenceDataMessages.pb.h"
#include "ChartTickBrokerMessages.pb.h"
#include "ConnectionAndPushMessages.pb.h"
#include "PBEnvelope.pb.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPointer>

namespace {

const QString kFiveLevBaseChannel = QStringLiteral("basic");

QColor fiveLevVCColor(const QString &key)
{
    return QZSkinThemeManager::shareSkinManager()->colorForName(key);
}

// The ladder's row for a level: asks 5 to 1 in rows 0 to 4, bids 1 to 5 in rows 5 to 9.
int fiveLevVCLevel(int row)
{
    return row < 5 ? 5 - row : row - 4;
}

} // namespace

QZFiveLevVC *QZFiveLevVC::init(const qz::QZOrderBookServices &services, QWidget *parent)
{
    return new QZFiveLevVC(services, parent);
}

QZFiveLevVC::QZFiveLevVC(const qz::QZOrderBookServices &services, QWidget *parent)
    : QWidget(parent), m_services(services.resolved()), m_lifetime(this, services.subscriptions)
{
    setObjectName(QStringLiteral("QZFiveLevVC"));
    // Without tracking, Qt sends move events only while a button is held, and the hover colours
    // would not follow the mouse.
    setMouseTracking(true);
    for (auto &c : m_cells) {
        c = QZFiveLevelCell::initWithStyleXib(false);
        c->setDelegate(this);
    }
    m_lifetime.setAppearHandler([this] {
        // The push serves as a cue alone: its content is not read, and both snapshots are
        // requested again for the stock shown.
        qz::Push::observe(m_lifetime.owner(), ToQueryBasicMsgType, [this] {
            if (m_stockItem.securityCode().isEmpty())
                return;
            requestBase();
            requestLevels();
        });
        reloadOnShow();
        m_lifetime.observe(QZBMPSwitchHandle::lev2SwitchNotification(), [this](const QZNotification &) { reloadOnShow(); });
    });
    // Were m_orderedItem left filled, baseCallback would take the header for subscribed and not
    // subscribe it on the next show; were m_levItem left filled, cancelLadder would cancel a
    // second time.
    m_lifetime.setDisappearHandler([this] {
        // The lifetime has cancelled both subscriptions.
        m_orderedItem = QZStockItem();
        m_levItem = QZStockItem();
        m_ladderReady = false;
        m_levDelayObj.cancelDelayAction();
        m_baseDelayObj.cancelDelayAction();
    });
    resize(240, int(kHeaderHeight + kRows * QZFiveLevelCell::kRowHeight));
    reloadTable();
}

QZFiveLevVC::~QZFiveLevVC() = default;

// Only a Hong Kong stock that is not grey market needs the right, on every
// path alike, so a US ladder never empties when the ticket shows again.
bool QZFiveLevVC::isRefused() const
{
    return m_marketType == 0 && !m_services.canReadLv2() &&
           !m_services.isGreyMarketStock(m_stockItem.securityCode());
}

// ---- The stock ------------------------------------------------------------------

void QZFiveLevVC::setStockItem(const QZStockItem &stock)
{
    // A stock with the same code is ignored even if its data type differs. An empty one does not
    // clear the panel; emptyDataReload does that.
    if (stock.securityCode().isEmpty() || stock.securityCode() == m_stockItem.securityCode())
        return;
    // The new stock may be stored before the old one is cancelled, because cancelHeader and
    // cancelLadder go by the items recorded when subscribing, not by m_stockItem.
    m_stockItem = stock;
    cancelHeader();
    // The old stock's ladder and header go at once, so neither a push of
    // the new stock nor a click can meet the old prices, and its price does
    // not stand over the new stock's book while the answer is on the way.
    emptyHeader();
    requestBase();
    cancelLadder();
    emptyLists();
    reloadTable();
    // The header was requested above even for a refused stock, but then reloadPrice leaves its
    // dashes and baseCallback does not subscribe it.
    if (!isRefused())
        subscribeLadder();
}

// Leaves the panel without a stock, so that the same stock can be set again afterwards. A header
// answer still on the way no longer matches the empty code and is dropped.
void QZFiveLevVC::emptyDataReload()
{
    cancelHeader();
    cancelLadder();
    m_stockItem = QZStockItem();
    emptyHeader();
    emptyLists();
    reloadTable();
}

void QZFiveLevVC::emptyHeader()
{
    m_stockEntity.reset();
    // configRow compares the ladder's prices with this too: while it is 0, a price of 12.5 takes
    // the rise colour.
    m_closePrice = 0;
    m_priceText = m_zdText = m_zdfText = QStringLiteral("--");
    m_headerColorKey = QStringLiteral("kTheme_main_stop");
    update();
}

// Clears the data only; the cells keep their old texts until the reloadTable that each caller runs
// next.
void QZFiveLevVC::emptyLists()
{
    m_book.clear();
    m_levDelayObj.cancelDelayAction();
}

// Runs on each appearance and on each switch notification. A refused stock stays in m_stockItem,
// so a later call can subscribe it once it is no longer refused.
void QZFiveLevVC::reloadOnShow()
{
    if (isRefused()) {
        cancelLadder();
        cancelHeader();
        emptyLists();
        reloadTable();
        return;
    }
    if (m_stockItem.securityCode().isEmpty())
        return;
    requestBase();
    subscribeLadder();
}

// ---- The header -----------------------------------------------------------------

void QZFiveLevVC::requestBase()
{
    if (m_stockItem.securityCode().isEmpty())
        return;
    HqBasicDataQueryBasicRequest request;
    request.set_securitycode(m_stockItem.securityCode().toStdString());
    request.set_datatype(m_stockItem.dataType().toStdString());
    // Holds pushes back until the answer is in, as baseCallback replaces the whole entity and
    // would lose whatever was merged meanwhile.
    m_headerReady = false;
    qz::Request::Options options;
    options.channel = kFiveLevBaseChannel;
    // The code travels with the request and comes back with the answer, so an answer for a stock
    // that has since been replaced is recognised and ignored.
    options.context = m_stockItem.securityCode();
    options.sockets = m_services.sockets;
    qz::Request::send<HqQueryBasicResponse>(
        m_lifetime.owner(), qz::Request::Connection::Quote, HqBasicDataQueryBasicRequestMsgType, &request,
        [this](const HqQueryBasicResponse &answer, const QVariant &code) {
            if (code.toString() == m_stockItem.securityCode())
                baseCallback(answer);
        },
        options);
}

void QZFiveLevVC::baseCallback(const HqQueryBasicResponse &answer)
{
    QZStockInfoEntity entity;
    entity.setDataType(m_stockItem.dataType());
    KLineCommon::parseStockInfo(QZMessageMapper::dictionaryFromMessage(answer.data()), &entity);
    KLineCommon::adjustStockInfoEntity(&entity);
    m_stockEntity = entity;
    m_headerReady = true;
    m_closePrice = entity.yClose().isEmpty() ? 0 : entity.yClose().toDouble();
    reloadPrice();
    // The header is subscribed once per stock. While m_orderedItem is filled, a further answer,
    // such as after a repeated requestBase, only refreshes the values.
    if (!answer.has_data() || !m_orderedItem.securityCode().isEmpty() || isRefused())
        return;
    const QString code = entity.stockcode();
    const QString dataType = entity.dataType();
    if (code.isEmpty() || dataType.isEmpty())
        return;
    // Records what is being subscribed: headerPush accepts pushes for this code alone, and
    // cancelHeader cancels by it.
    m_orderedItem = QZStockItem::itemWithCode(code, entity.stockname, dataType);
    const bool grey = m_services.isGreyMarketStock(code);
    qz::Push::observe<StatisticsNotify>(m_lifetime.owner(), grey ? StatisticsPreIpoMsgType : StatisticsMsgType,
                                        [this](const StatisticsNotify &push) { headerPush(push); });
    m_lifetime.subscribe(code, dataType, {{0, QStringLiteral("11")}});
}

void QZFiveLevVC::headerPush(const StatisticsNotify &push)
{
    if (!m_stockEntity || !m_headerReady || m_orderedItem.securityCode().isEmpty() ||
        QString::fromStdString(push.stockcode()) != m_orderedItem.securityCode())
        return;
    // Merged before the throttle is asked, so a push whose drawing is put off still counts in the
    // next one.
    KLineCommon::parsePushStockInfo(&push, &*m_stockEntity);
    const double interval =
        DelayTimeModel::pushInterval(m_services.pushFrequencyNum(), DelayTimeModel::ScreenKind::OrderTicket);
    const qint64 now = QZClock::shared()->currentMSecsSinceEpoch();
    // The interval is in seconds, the clock in milliseconds. With an interval of 0.5, a push 600
    // ms after date() draws at once and drops any pending draw, while one 200 ms after it is left
    // to the delayed action.
    if (now - m_baseDelayObj.date() >= qRound64(interval * 1000.0)) {
        m_baseDelayObj.cancelDelayAction();
        m_baseDelayObj.setDate(now);
        reloadPrice();
        return;
    }
    QPointer<QZFiveLevVC> self(this);
    // The action can fire after the widget is gone, when the QPointer is null. Otherwise it draws
    // the entity as it stands then, with later pushes included.
    m_baseDelayObj.setBackBlock([self](const QVariant &) {
        if (self)
            self->reloadPrice();
    });
    m_baseDelayObj.beginDelayAction(interval);
}

void QZFiveLevVC::reloadPrice()
{
    if (isRefused() || !m_stockEntity)
        return;
    const QZStockInfoEntity &e = *m_stockEntity;
    QString zd = e.zd;
    QString zdf = e.zdf;
    // Both texts take their plus from the sign of zd: "0.35" and "1.20" become "+0.35" and
    // "+1.20", while a negative value already carries its minus.
    if (zd.toDouble() > 0) {
        zd = QStringLiteral("+%1").arg(zd);
        zdf = QStringLiteral("+%1").arg(zdf);
    }
    m_zdText = e.zd.isEmpty() ? QStringLiteral("--") : zd;
    // The entity's own text is tested because an empty zdf next to a positive zd has already
    // become "+" here.
    m_zdfText = e.zdf.isEmpty() ? QStringLiteral("--") : zdf;
    // A price of 10.2 against a close of 10.0 gives "10.2↑" in the rise colour; equal values give
    // no arrow and the stop colour.
    const double price = e.price.toDouble();
    const QString arrow = price > m_closePrice ? QStringLiteral("↑") : price < m_closePrice ? QStringLiteral("↓") : QString();
    m_priceText = e.price.isEmpty() ? QStringLiteral("--") : e.price + arrow;
    const double shown = e.price.isEmpty() ? 0 : price;
    m_headerColorKey = shown > m_closePrice   ? QStringLiteral("kTheme_main_rise")
                       : shown < m_closePrice ? QStringLiteral("kTheme_main_fall")
                                              : QStringLiteral("kTheme_main_stop");
    update(QRect(0, 0, width(), int(kHeaderHeight)));
}

void QZFiveLevVC::cancelHeader()
{
    // m_orderedItem stays empty until baseCallback subscribes, so before that there is nothing to
    // cancel.
    if (m_orderedItem.securityCode().isEmpty())
        return;
    m_lifetime.cancel({{m_orderedItem.securityCode(), m_orderedItem.dataType()}}, {{0, QStringLiteral("11")}});
    m_orderedItem = QZStockItem();
    m_baseDelayObj.cancelDelayAction();
}

// ---- The ladder -----------------------------------------------------------------

void QZFiveLevVC::subscribeLadder()
{
    const QString code = m_stockItem.securityCode();
    const QString dataType = m_stockItem.dataType();
    if (code.isEmpty() || dataType.isEmpty())
        return;
    const bool grey = m_services.isGreyMarketStock(code);
    // Grey market books arrive under a message type of their own but with the same payload, so one
    // handler serves both.
    qz::Push::observe<OrderBookFullNotify>(m_lifetime.owner(), grey ? OrderBookerPreIpoFullMsgType : OrderBookerFullMsgType,
                                           [this](const OrderBookFullNotify &push) { ladderPush(push); });
    m_lifetime.subscribe(code, dataType, {{0, QStringLiteral("17")}});
    // Cleared before the request goes out, since levDataCallBack sets it; clearing it afterwards
    // could undo an answer that was delivered at once.
    m_ladderReady = false;
    requestLevels();
    // Kept apart from m_stockItem because cancelLadder runs after setStockItem has already stored
    // the next stock. While it is empty, ladderPush ignores pushes.
    m_levItem = m_stockItem;
}

void QZFiveLevVC::requestLevels()
{
    // The stock's code is handed over as a function, not a value, so that it can be read again
    // when the answer arrives and m_stockItem may have changed.
    m_services.requestLevels(
        m_lifetime.owner(), m_stockItem, [this] { return m_stockItem.securityCode(); },
        [this](const HqLevelListDataResponse &answer) { levDataCallBack(answer); });
}

// Takes the answer as the shown stock's without a check, so a direct caller must pass that stock's
// levels. Setting the flag last lets pushes amend the book only once the snapshot is in it.
void QZFiveLevVC::levDataCallBack(const HqLevelListDataResponse &answer)
{
    m_book.applySnapshot(answer);
    reloadTable();
    m_ladderReady = true;
}

// Stores the items of one push, which all belong to one side, and then redraws under the same
// throttle as the header.
void QZFiveLevVC::ladderPush(const OrderBookFullNotify &push)
{
    if (m_levItem.securityCode().isEmpty() ||
        QString::fromStdString(push.stockcode()) != m_stockItem.securityCode() ||
        push.orderbookitemnotifylist().empty() || !m_ladderReady)
        return;
    const Side side = qz::QZOrderBookModel::sideOf(push.side());
    bool stored = false;
    for (const OrderBookItemNotify &item : push.orderbookitemnotifylist()) {
        const int level = qz::QZOrderBookModel::levelOf(item);
        // The table has five rows a side, so an item for level 6 is skipped while the rest of the
        // push is still used.
        if (level < 1 || level > 5)
            continue;
        FiveLevModel record = FiveLevModel::fiveLevModelFrom(item);
        // Going through double lets a text such as "12500.0" pass as 12500; a fraction is cut off.
        // An empty quantity is left alone here and filled from the merged record below.
        if (!item.quantity().empty())
            record.aggregateQuantity = CommonTools::convertUnitNumberToString(
                qint64(QString::fromStdString(item.quantity()).toDouble()));
        // A merged record supplies the fields that the push left empty. A level 2 item with only a
        // quantity thus keeps its price and order count, and the result goes to index 1 of its
        // side.
        if (const std::optional<FiveLevModel> merged = m_book.merged(side, item)) {
            if (record.price.isEmpty())
                record.price = merged->price;
            if (record.priceLevel.isEmpty())
                record.priceLevel = merged->priceLevel;
            if (record.numberOfOrders.isEmpty())
                record.numberOfOrders = merged->numberOfOrders;
            if (item.quantity().empty())
                record.aggregateQuantity = merged->aggregateQuantity;
            m_book.replace(side, level - 1, record);
        } else {
            m_book.append(side, record);
        }
        stored = true;
    }
    // When no item had a level from 1 to 5 the book is unchanged, so neither a redraw nor the
    // throttle's date is touched.
    if (!stored)
        return;
    // The records are stored now; the throttle only decides when to draw.
    const double interval =
        DelayTimeModel::pushInterval(m_services.pushFrequencyNum(), DelayTimeModel::ScreenKind::OrderTicket);
    const qint64 now = QZClock::shared()->currentMSecsSinceEpoch();
    if (now - m_levDelayObj.date() >= qRound64(interval * 1000.0)) {
        m_levDelayObj.cancelDelayAction();
        m_levDelayObj.setDate(now);
        reloadTable();
        return;
    }
    QPointer<QZFiveLevVC> self(this);
    // The delayed reload reads the book when it fires, so it also shows what later pushes have
    // stored by then.
    m_levDelayObj.setBackBlock([self](const QVariant &) {
        if (self)
            self->reloadTable();
    });
    m_levDelayObj.beginDelayAction(interval);
}

void QZFiveLevVC::cancelLadder()
{
    // Closed before the early return, so the flag is false after this call even if nothing was
    // subscribed.
    m_ladderReady = false;
    if (m_levItem.securityCode().isEmpty())
        return;
    // The member is emptied before the cancel, so a call that came back here during it would find
    // nothing left to cancel; the copy still names the stock.
    const QZStockItem item = m_levItem;
    m_levItem = QZStockItem();
    m_lifetime.cancel({{item.securityCode(), item.dataType()}}, {{0, QStringLiteral("17")}});
}

// ---- Rows -----------------------------------------------------------------------

void QZFiveLevVC::reloadTable()
{
    ++m_tableReloads;
    // Every row is filled again even if one level changed, because each bar is measured against
    // the largest quantity of the whole book.
    for (int row = 0; row < kRows; ++row)
        configRow(row);
    // The rectangle reaches below the widget by the header's height, and Qt clips it.
    update(QRect(0, int(kHeaderHeight), width(), height()));
}

void QZFiveLevVC::configRow(int row)
{
    QZFiveLevelCell &c = *m_cells[row];
    const bool ask = row < 5;
    const int level = fiveLevVCLevel(row);
    const QString rowKey = QLatin1String(row < 4 ? "kTheme_level_sell_bg" : row == 4 ? "kTheme_level_sell1_bg"
                                         : row == 5 ? "kTheme_level_buy1_bg" : "kTheme_level_buy_bg");
    c.setCellBg(rowKey);
    c.setDefBgColor(rowKey);
    c.setIsBuyLev(row >= 5);
    // fiveLevClickAction turns this text back into the row number, so it must remain the plain
    // index.
    c.setIdentifier(QString::number(row));
    // Must precede the bgViewRect call below, which derives the bar's track from the width.
    c.setWidth(width());
    c.levTxt = (ask ? QStringLiteral("卖%1") : QStringLiteral("买%1")).arg(level);
    c.levTxtColorKey = QLatin1String(ask ? "kTheme_Deal_sellBg" : "kTheme_Deal_buyBg");
    c.postColorKey = QLatin1String(ask ? "kTheme_levelNumBg_sell_special" : "kTheme_levelNumBg_buy_special");
    // One maximum for both sides keeps ask and bid bars comparable.
    qint64 most = 0;
    for (const Side s : {Side::Ask, Side::Bid})
        for (const FiveLevModel &m : m_book.levels(s))
            most = std::max(most, CommonTools::convertNumber(m.aggregateQuantity));
    const Side side = ask ? Side::Ask : Side::Bid;
    // For a market type other than 0 just the best ask and best bid are shown, in rows 4 and 5.
    // Both have level 1, so a non-empty side is enough for the index below.
    const bool shown = m_marketType == 0 ? level <= m_book.count(side) : (row == 4 || row == 5) && !m_book.isEmpty(side);
    if (shown) {
        const FiveLevModel &record = m_book.levels(side).at(level - 1);
        const double price = record.price.toDouble();
        c.priceTxt = record.price;
        c.priceTxtColorKey = price > m_closePrice   ? QStringLiteral("kTheme_main_rise")
                             : price < m_closePrice ? QStringLiteral("kTheme_main_fall")
                                                    : QStringLiteral("kTheme_main_stop");
        c.countTxt = record.aggregateQuantity;
        const double track = c.bgViewRect().width();
        // With a largest quantity of 2000 and a track of 82, a quantity of 500 gets 20.5, and 10
        // gets 0.41, raised to 1 so that the bar stays visible. If every quantity converts to 0,
        // the bars fill the track.
        c.postWidth = most == 0 ? track
                                : std::max(1.0, double(CommonTools::convertNumber(record.aggregateQuantity)) * track / double(most));
    } else {
        // The dashes are also a signal: the cell does not report a click on a row whose price text
        // is "--".
        c.priceTxt = QStringLiteral("--");
        c.priceTxtColorKey = QStringLiteral("kTheme_t_main");
        c.countTxt = QStringLiteral("--");
        c.postWidth = 0;
    }
    c.countTxtColorKey = QStringLiteral("kTheme_t_main");
}

// ---- Clicks ---------------------------------------------------------------------

void QZFiveLevVC::fiveLevClickAction(QZFiveLevelCell *cell, bool isBuyLev, bool isClickprice)
{
    const int row = cell->identifier().toInt();
    const Side side = isBuyLev ? Side::Bid : Side::Ask;
    // The reverse of fiveLevVCLevel: bid row 6 and ask row 3 both give level 2.
    const int level = isBuyLev ? row - 4 : 5 - row;
    // The book is read anew at the click and may be shorter than what the cell still shows.
    if (level < 1 || level > m_book.count(side))
        return;
    const FiveLevModel &record = m_book.levels(side).at(level - 1);
    QString quantity = QStringLiteral("");
    // A click on the price leaves the quantity empty, as does a quantity that converts to 0.
    // Otherwise it is passed as plain digits, without unit or exponent.
    if (!isClickprice) {
        const qint64 number = CommonTools::convertNumber(record.aggregateQuantity);
        if (number != 0)
            quantity = QString::asprintf("%.0f", double(number));
    }
    qint64 stockType = -1;
    // judgeMarket gets the address of m_marketType itself, so a click can change the market that
    // isRefused and configRow go by.
    CommonTools::judgeMarket(&m_marketType, &stockType, m_stockItem.dataType());
    // For this type no level is reported, although mousePressEvent has already sent
    // fiveLevMouseDownClick.
    if (stockType == 8)
        return;
    if (m_delegate)
        m_delegate->fiveLevelClickStockItem(m_stockItem, isBuyLev, record.price, quantity);
}

// ---- Geometry, painting and input -------------------------------------------------

QRectF QZFiveLevVC::rowRect(int row) const
{
    // Painting, hovering and clicking share this rectangle, so a change to the layout here moves
    // all three together.
    return QRectF(0, kHeaderHeight + row * QZFiveLevelCell::kRowHeight, width(), QZFiveLevelCell::kRowHeight);
}

void QZFiveLevVC::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // The cells hold their width and a bar length computed from it, so both must be worked out
    // again.
    reloadTable();
}

void QZFiveLevVC::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), fiveLevVCColor(QStringLiteral("kTheme_kmain_bg")));
    const QColor headerColor = fiveLevVCColor(m_headerColorKey);
    QFont big = font();
    big.setPixelSize(16);
    big.setBold(true);
    painter.setFont(big);
    painter.setPen(headerColor);
    // The three fields meet without overlap: at width 240 the price runs from 8 to 98, the change
    // from 98 to 164 and the rate from 164 to 234.
    const double third = width() / 3.0;
    painter.drawText(QRectF(8, 0, third + 10, kHeaderHeight), Qt::AlignLeft | Qt::AlignVCenter, m_priceText);
    QFont small = font();
    small.setPixelSize(12);
    painter.setFont(small);
    painter.drawText(QRectF(third + 18, 0, third - 14, kHeaderHeight), Qt::AlignRight | Qt::AlignVCenter, m_zdText);
    painter.drawText(QRectF(2 * third + 4, 0, third - 10, kHeaderHeight), Qt::AlignRight | Qt::AlignVCenter, m_zdfText);
    // The cells set no font, so the rows are drawn in the small one chosen above.
    for (int row = 0; row < kRows; ++row) {
        painter.fillRect(rowRect(row), fiveLevVCColor(m_cells[row]->defBgColor()));
        m_cells[row]->paint(painter, rowRect(row));
    }
    // Drawn after the rows, as it straddles the border between asks and bids and a row's
    // background would cover half of it.
    painter.fillRect(QRectF(0, rowRect(5).top() - 0.5, width(), 1), fiveLevVCColor(QStringLiteral("kTheme_f_main")));
}

void QZFiveLevVC::mouseMoveEvent(QMouseEvent *event)
{
    QZFiveLevelCell *hit = nullptr;
    QPointF local;
    for (int row = 0; row < kRows; ++row)
        if (rowRect(row).contains(event->position())) {
            hit = m_cells[row].get();
            local = event->position() - rowRect(row).topLeft();
        }
    // The row being left is restored first, also when the mouse moves up into the header and hits
    // no row.
    if (m_hovered && m_hovered != hit)
        m_hovered->mouseExited();
    if (hit)
        hit->mouseMoved(local);
    m_hovered = hit;
    update();
}

// No move event follows once the mouse is outside, so the last highlighted row has to be restored
// here.
void QZFiveLevVC::leaveEvent(QEvent *)
{
    if (m_hovered)
        m_hovered->mouseExited();
    m_hovered = nullptr;
    update();
}

void QZFiveLevVC::mousePressEvent(QMouseEvent *event)
{
    for (int row = 0; row < kRows; ++row) {
        if (!rowRect(row).contains(event->position()))
            continue;
        // The table hears the click first, then the cell reports its level.
        if (m_delegate)
            m_delegate->fiveLevMouseDownClick();
        // Cells test positions from their own top left corner, so the row's offset is taken off.
        m_cells[row]->mouseDown(event->position() - rowRect(row).topLeft());
        return;
    }
}
