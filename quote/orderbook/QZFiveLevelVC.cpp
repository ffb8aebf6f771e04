/*
 * Keeps a two-sided price ladder in step with a snapshot and the pushes after it, and draws it as
 * rows of cells. A new stock, the screen appearing or the level-2 switch leads to subscribe, whose
 * snapshot answer fills m_book; until then pushCallback drops what arrives. Pushes go into m_book
 * at once, while the level's DelayTimeModel holds back the redraw. drawRow builds a new cell from
 * m_book and, when m_isPush is set, compares with m_previous to colour the change. Mouse input
 * runs from the widget into a cell and back to fiveLevClickAction, which hands the record to the
 * delegate.
 */
#include "quote/orderbook/QZFiveLevelVC.h"

#include "quote/orderbook/FiveLevelDelegate.h"

#include "common/CommonTools.h"
#include "common/QZPreferenceManager.h"
#include "common/QZSkinThemeManager.h"
#include "platform/QZClock.h"
#include "protocol/Push.h"
#include "protocol/Request.h"
#include "session/member/QZBMPSwitchHandle.h"
#include "uikit/views/HoverButton.h"

#include "ChartTickBrokerMessages.pb.h"
#include "ConnectionAndPushMessages.pb.h"
#include "PBEnvelope.pb.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPointer>

namespace {

const QString kFiveLevelTopic = QStringLiteral("17");
const char *const kFiveLevelPreference = "QZStockIsFiveSellBuyType";

QColor fiveLevelColor(const char *key)
{
    return QZSkinThemeManager::shareSkinManager()->colorForName(key);
}

// The change colour of a value that moved from a known, non-zero one.
QString fiveLevelChangeKey(std::optional<double> before, double now, const QString &rowKey)
{
    // No earlier value, an earlier zero and an unchanged value all keep the row's own colour. For
    // example 300 to 500 gives the rise key, 500 to 300 the fall key, and 0 to 500 the row key.
    if (!before || *before == 0 || *before == now)
        return rowKey;
    return now > *before ? QStringLiteral("kTheme_rise_highlight") : QStringLiteral("kTheme_fall_highlight");
}

} // namespace

QZFiveLevelVC *QZFiveLevelVC::initWithIsVertical(bool isVertical, qint64 marketType,
                                                 const qz::QZOrderBookServices &services, QWidget *parent)
{
    return new QZFiveLevelVC(isVertical, marketType, services, parent);
}

// m_markeType starts from the argument, but setStockItem sets it again from the stock's data type.
// The buttons must exist before updateButtons, and both reloadTable calls fill all ten cells of a
// side, which cell() relies on because it dereferences without a check.
QZFiveLevelVC::QZFiveLevelVC(bool isVertical, qint64 marketType, const qz::QZOrderBookServices &services,
                             QWidget *parent)
    : QWidget(parent),
      m_services(services.resolved()),
      m_lifetime(this, services.subscriptions),
      m_markeType(marketType),
      m_isVertical(isVertical)
{
    setObjectName(QStringLiteral("QZFiveLevelVC"));
    // Without tracking, Qt sends move events only while a button is held, and rows would not react
    // to plain hovering.
    setMouseTracking(true);
    const QVariant pref = QZPreferenceManager::getPreferenceValueByKey(QLatin1String(kFiveLevelPreference));
    // With no stored choice the book opens with five levels.
    m_isFiveLev = pref.isValid() ? pref.toBool() : true;
    auto makeButton = [this](const char *name, int tag) {
        auto *button = new HoverButton(this);
        button->setObjectName(QLatin1String(name));
        button->setProperty("tag", tag);
        button->setFixedSize(22, 16);
        connect(button, &QAbstractButton::clicked, this, [this, tag] { selectLevTypeAction(tag); });
        return button;
    };
    m_verFivBtn = makeButton("verFivBtn", 0);
    m_verTenBtn = makeButton("verTenBtn", 1);
    m_lifetime.setAppearHandler([this] { onAppear(); });
    m_lifetime.setDisappearHandler([this] { onDisappear(); });
    updateButtons();
    reloadTable(Side::Ask);
    reloadTable(Side::Bid);
    // With five levels the height is 24 + 2 * 5 * 20 = 224; with ten it is 424.
    resize(260, int(kTitleHeight + 2 * numberOfRows() * QZFiveLevelCell::kRowHeight));
}

QZFiveLevelVC::~QZFiveLevelVC() = default;

// The level-2 right is not needed for a pre-IPO stock or for market 2. m_isPreIpo and m_markeType
// must therefore be current before this is asked.
bool QZFiveLevelVC::gatePasses() const
{
    return m_services.canReadLv2() || m_isPreIpo || m_markeType == 2;
}

// ---- The stock ------------------------------------------------------------------

void QZFiveLevelVC::setStockItem(const QZStockItem &stock)
{
    // Setting the same code again is a no-op, so the ladder and its subscription survive repeated
    // calls.
    if (stock.securityCode() == m_stockItem.securityCode())
        return;
    CommonTools::judgeMarket(&m_markeType, nullptr, stock.dataType());
    m_isPreIpo = !stock.securityCode().isEmpty() && m_services.isGreyMarketStock(stock.securityCode());
    m_stockItem = stock;
    // Works from m_orderedItem, so it still drops the old stock although m_stockItem already holds
    // the new one.
    cancelSubscription();
    // The old stock's ladder goes at once: a click on it would hand its
    // price over with the new stock.
    emptyLists();
    reloadTable(Side::Ask);
    reloadTable(Side::Bid);
    if (!m_stockItem.securityCode().isEmpty() && gatePasses())
        subscribe();
    updateButtons();
}

// Drops both sides, the copy used for change colours and the throttles together. The throttle
// count has to match the book, since pushCallback checks levels against it. The callers redraw
// afterwards.
void QZFiveLevelVC::emptyLists()
{
    m_book.clear();
    m_previous.clear();
    m_throttles[0].clear();
    m_throttles[1].clear();
}

void QZFiveLevelVC::subscribe()
{
    const QString code = m_stockItem.securityCode();
    const QString dataType = m_stockItem.dataType();
    // Without a data type nothing is observed or requested, and m_orderedItem stays empty.
    if (code.isEmpty() || dataType.isEmpty())
        return;
    QObject *owner = m_lifetime.owner();
    qz::Push::observe<OrderBookFullNotify>(owner, OrderBookerFullMsgType,
                                           [this](const OrderBookFullNotify &push) { pushCallback(push); });
    if (m_services.isGreyMarketStock(code))
        qz::Push::observe<OrderBookFullNotify>(owner, OrderBookerPreIpoFullMsgType, [this](const OrderBookFullNotify &push) {
            // Read when the push arrives, so after a change to a stock that is not pre-IPO a
            // handler still registered here does nothing.
            if (m_isPreIpo)
                pushCallback(push);
        });
    m_lifetime.subscribe(code, dataType, {{0, kFiveLevelTopic}});
    // Cleared before the request goes out, so that an answer delivered during the call can still
    // set it to true.
    m_reqBaseDataSuccess = false;
    requestSnapshot();
    // Remembers what was subscribed, because cancelSubscription needs that code and data type
    // after m_stockItem has moved on.
    m_orderedItem = m_stockItem;
}

void QZFiveLevelVC::requestSnapshot()
{
    // The current code is passed as a function, so it gives the stock shown when it is called
    // rather than the one shown when the request was made.
    m_services.requestLevels(
        m_lifetime.owner(), m_stockItem, [this] { return m_stockItem.securityCode(); },
        [this](const HqLevelListDataResponse &answer) { levDataCallBack(answer); });
}

void QZFiveLevelVC::levDataCallBack(const HqLevelListDataResponse &answer)
{
    // Taken before the tables are redrawn, because drawRow colours each price against this close.
    m_yClosePrice = QString::fromStdString(answer.precloseprice());
    m_book.applySnapshot(answer);
    // A date far in the past makes the interval count as long over, so the first push after a
    // snapshot need not wait in the single-level branch of pushCallback.
    rebuildThrottles(Side::Ask, DelayTimeModel::kDistantPast);
    rebuildThrottles(Side::Bid, DelayTimeModel::kDistantPast);
    reloadTable(Side::Ask);
    reloadTable(Side::Bid);
    // From here on pushes are accepted; they change single levels and need the complete ladder
    // beneath them.
    m_reqBaseDataSuccess = true;
}

// Makes one throttle for each level the side holds, with level n at index n - 1. It has to run
// after the book has changed, since the count is read from it.
void QZFiveLevelVC::rebuildThrottles(Side side, qint64 date)
{
    auto &throttles = m_throttles[int(side)];
    throttles.clear();
    for (int i = 0; i < m_book.count(side); ++i) {
        auto throttle = std::make_unique<DelayTimeModel>();
        throttle->setDate(date);
        throttles.push_back(std::move(throttle));
    }
}

void QZFiveLevelVC::cancelSubscription()
{
    if (m_orderedItem.securityCode().isEmpty())
        return;
    const QString code = m_orderedItem.securityCode();
    const QString dataType = m_orderedItem.dataType();
    // Cleared before the cancel call, so a second call returns at the top.
    m_orderedItem = QZStockItem();
    if (!dataType.isEmpty())
        m_lifetime.cancel({{code, dataType}}, {{0, kFiveLevelTopic}});
}

// ---- Pushes ---------------------------------------------------------------------

void QZFiveLevelVC::pushCallback(const OrderBookFullNotify &push)
{
    // A push counts only for the stock shown, with at least one level in it, and after the
    // snapshot has been applied.
    if (m_stockItem.securityCode().isEmpty() ||
        QString::fromStdString(push.stockcode()) != m_stockItem.securityCode() ||
        push.orderbookitemnotifylist().empty() || !m_reqBaseDataSuccess)
        return;
    const Side side = qz::QZOrderBookModel::sideOf(push.side());
    // Copies the book before this push touches it; changeHighlight compares against this copy.
    m_previous = m_book;
    // An empty side takes its levels from the push as a whole. m_isPush is not set here, so this
    // redraw does not flash, and the throttles start from now.
    if (m_book.fillEmptySide(push)) {
        rebuildThrottles(side, QZClock::shared()->currentMSecsSinceEpoch());
        reloadTable(side);
        return;
    }
    const double interval =
        DelayTimeModel::pushInterval(m_services.pushFrequencyNum(), DelayTimeModel::ScreenKind::QuoteView);
    auto &throttles = m_throttles[int(side)];
    QPointer<QZFiveLevelVC> self(this);
    for (const OrderBookItemNotify &item : push.orderbookitemnotifylist()) {
        const int level = qz::QZOrderBookModel::levelOf(item);
        // Levels count from 1. Testing against the throttles keeps the index below in range, for
        // example when a side with one level gets a push for level 3.
        if (level < 1 || level > int(throttles.size()))
            continue;
        const std::optional<FiveLevModel> record = m_book.merged(side, item);
        if (!record)
            continue;
        DelayTimeModel &throttle = *throttles[level - 1];
        // A side of ten levels redraws row by row, while a single level in market 2 redraws its
        // whole table.
        if (m_book.count(side) == 10) {
            // A level below the rows shown is neither drawn nor stored.
            if (level > numberOfRows())
                continue;
            // The record is stored at once and only the drawing waits, so a delayed redraw shows
            // the newest values and not those of the push that started the delay.
            m_book.replace(side, level - 1, *record);
            throttle.pushArrived(interval, [self, side, level](const QVariant &) {
                // The widget may be gone, the book emptied or the view switched to five rows by
                // the time this runs, so all three are tested again.
                if (!self || level > self->m_book.count(side) || level > self->numberOfRows())
                    return;
                self->m_isPush = true;
                // Asks are listed with level 1 at the bottom: with five rows level 1 is row 4 and
                // level 5 is row 0. The row is worked out when the callback runs, so a 5/10 switch
                // during the wait still hits the right one.
                self->reloadRow(side, side == Side::Ask ? self->numberOfRows() - level : level - 1);
            });
        } else if (m_markeType == 2 && m_book.count(side) == 1) {
            const qint64 now = QZClock::shared()->currentMSecsSinceEpoch();
            const qint64 elapsed = now - throttle.date();
            m_book.replace(side, level - 1, *record);
            // The interval is in seconds and the clock in milliseconds. With an interval of 0.5
            // and 200 ms elapsed, 200 is below 500, so the redraw is delayed by 0.5 - 0.2 = 0.3
            // seconds.
            if (elapsed >= qRound64(interval * 1000.0)) {
                throttle.setDate(now);
                m_isPush = true;
                reloadTable(side);
            } else {
                throttle.setBackBlock([self, side](const QVariant &) {
                    if (!self || self->m_book.isEmpty(side))
                        return;
                    self->m_isPush = true;
                    self->reloadTable(side);
                });
                throttle.beginDelayAction(interval - double(elapsed) / 1000.0);
            }
        }
    }
}

// ---- Lifecycle ------------------------------------------------------------------

void QZFiveLevelVC::onAppear()
{
    const bool passes = !m_stockItem.securityCode().isEmpty() && gatePasses();
    if (passes)
        subscribe();
    // Asks for the gate but not for a stock; the handler requests whatever stock is held when the
    // message comes.
    if (gatePasses())
        qz::Push::observe(m_lifetime.owner(), ToQueryBasicMsgType, [this] { requestSnapshot(); });
    m_lifetime.observe(QZBMPSwitchHandle::lev2SwitchNotification(),
                       [this](const QZNotification &) { lev2SwitchAction(); });
}

// Sends no cancel itself. Forgetting m_orderedItem makes a later cancelSubscription do nothing for
// it, and stopping the throttles keeps delayed redraws from running on a screen that is not shown.
void QZFiveLevelVC::onDisappear()
{
    m_orderedItem = QZStockItem();
    for (auto &throttles : m_throttles)
        for (auto &throttle : throttles)
            throttle->cancelDelayAction();
}

// Starts over under the new right. If the gate no longer passes, the emptied ladder stays and its
// rows show dashes.
void QZFiveLevelVC::lev2SwitchAction()
{
    cancelSubscription();
    emptyLists();
    reloadTable(Side::Ask);
    reloadTable(Side::Bid);
    // Its own gate, so a US ladder comes back whatever the right.
    if (!m_stockItem.securityCode().isEmpty() && gatePasses())
        subscribe();
}

// ---- Rows -----------------------------------------------------------------------

void QZFiveLevelVC::reloadTable(Side side)
{
    // Draws all ten rows even in the five-level view, so every slot holds a cell. With five rows,
    // ask rows 5 to 9 work out to levels 0 to -4 and get dashes.
    for (int row = 0; row < 10; ++row)
        drawRow(side, row);
    update(tableRect(side).toAlignedRect());
}

void QZFiveLevelVC::reloadRow(Side side, int row)
{
    if (row < 0 || row >= numberOfRows())
        return;
    drawRow(side, row);
    update(rowRect(side, row).toAlignedRect());
}

void QZFiveLevelVC::drawRow(Side side, int row)
{
    ++m_rowDraws[int(side)];
    const int rows = numberOfRows();
    const bool ask = side == Side::Ask;
    const bool us = m_markeType == 2;
    // Every row is drawn on a new cell, so a highlight lives on the row drawn for its push.
    std::unique_ptr<QZFiveLevelCell> &slot = m_cells[int(side)][row];
    // The cell in this slot is about to be destroyed, and the next mouse event would otherwise use
    // a dangling pointer.
    if (slot && m_hovered == slot.get())
        m_hovered = nullptr;
    slot = QZFiveLevelCell::initWithStyleXib(true);
    QZFiveLevelCell &c = *slot;
    c.setDelegate(this);
    // fiveLevClickAction reads the row back from this text.
    c.setIdentifier(QString::number(row));
    c.setWidth(width());
    c.setIsBuyLev(ask);
    // With five rows the ask badges run 5, 4, 3, 2, 1 downwards and the bid badges 1 to 5, so the
    // two best prices meet in the middle.
    const int badge = ask ? rows - row : row + 1;
    c.levLogoTitle = QString::number(badge);
    c.levLogoBgKey = QLatin1String(ask ? "kTheme_Deal_sellBg" : "kTheme_Deal_buyBg");
    c.levLogoTitleKey = QLatin1String(ask ? "kTheme_t_buy" : "kTheme_t_sell");
    // A US ask table shows its one level in the bottom row only.
    int level = badge;
    if (ask && us)
        level = row == rows - 1 ? 1 : 0;
    const bool held = level >= 1 && level <= m_book.count(side);
    if (held) {
        const FiveLevModel &cur = m_book.levels(side).at(level - 1);
        const double price = cur.price.toDouble();
        const double yClose = m_yClosePrice.toDouble();
        c.priceBtnTitle = cur.price;
        c.priceBtnTitleKey = QLatin1String(price > yClose   ? "kTheme_main_rise"
                                           : price < yClose ? "kTheme_main_fall"
                                                            : "kTheme_main_stop");
        // A quantity already written with the unit is shown as it is; any other is parsed to a
        // number and then formatted.
        const QString quantity =
            cur.aggregateQuantity.contains(QStringLiteral("万"))
                ? cur.aggregateQuantity
                : CommonTools::convertUnitNumberToString(CommonTools::convertNumber(cur.aggregateQuantity));
        // Market 2 shows no order count, so the quantity moves to the last column. Elsewhere the
        // quantity has its own column and, say, 12 orders appear as "(12)".
        if (us) {
            c.countBtnHidden = true;
            c.volumeTxtTitle = quantity;
        } else {
            c.countBtnHidden = false;
            c.countBtnTitle = quantity;
            c.volumeTxtTitle = QStringLiteral("(%1)").arg(cur.numberOfOrders);
        }
        if (m_isPush) {
            // Cleared at the first held row, so when a whole table is redrawn one row at most
            // flashes for the push.
            m_isPush = false;
            changeHighlight(side, row, level);
        }
    } else {
        c.priceBtnTitle = QStringLiteral("--");
        c.priceBtnTitleKey = QStringLiteral("kTheme_t_main");
        c.countBtnHidden = us;
        c.countBtnTitle = QStringLiteral("--");
        c.volumeTxtTitle = QStringLiteral("( )");
    }
    c.countBtnTitleKey = c.volumeTxtTitleKey = QStringLiteral("kTheme_t_main");
}

// Must run after drawRow has put the new cell in its slot, and with a level the book holds.
// Quantity and order count are judged separately, so one can flash while the other keeps the row
// colour.
void QZFiveLevelVC::changeHighlight(Side side, int row, int level)
{
    const bool ask = side == Side::Ask;
    const QString rowKey = QLatin1String(ask ? (row == numberOfRows() - 1 ? "kTheme_level_buy1_bg" : "kTheme_level_buy_bg")
                                             : (row == 0 ? "kTheme_level_sell1_bg" : "kTheme_level_sell_bg"));
    const FiveLevModel &cur = m_book.levels(side).at(level - 1);
    const QList<FiveLevModel> &previous = m_previous.levels(side);
    // The side may have been shorter before the push; a level it did not have has no earlier value
    // and gets the row colour.
    const FiveLevModel *prev = level <= previous.size() ? &previous.at(level - 1) : nullptr;
    const QString ordersKey = fiveLevelChangeKey(prev ? std::optional<double>(prev->numberOfOrders.toDouble()) : std::nullopt,
                                                 cur.numberOfOrders.toDouble(), rowKey);
    // Compares parsed numbers rather than text, so the same amount written differently does not
    // count as a change.
    const QString quantityKey = fiveLevelChangeKey(
        prev ? std::optional<double>(double(CommonTools::convertNumber(prev->aggregateQuantity))) : std::nullopt,
        double(CommonTools::convertNumber(cur.aggregateQuantity)), rowKey);
    QZFiveLevelCell &c = cell(side, row);
    if (m_markeType == 2) {
        c.setVolumeTxtBgColor(quantityKey, quantityKey);
    } else {
        c.setCountBtnBgColor(quantityKey, quantityKey);
        c.setVolumeTxtBgColor(ordersKey, ordersKey);
    }
    c.setDefBgColor(rowKey);
    c.changeBgLater();
}

// ---- The 5/10 switch ----------------------------------------------------------

void QZFiveLevelVC::selectLevTypeAction(int tag)
{
    const bool five = tag == 0;
    // The delegate is told first, while isFiveLev() still returns the old choice.
    if (m_delegate)
        m_delegate->fiveLevelView(this, five ? 0 : 1);
    m_isFiveLev = five;
    updateButtons();
    QZPreferenceManager::setPreferenceValue(m_isFiveLev, QLatin1String(kFiveLevelPreference));
    reloadTable(Side::Ask);
    reloadTable(Side::Bid);
    update();
}

bool QZFiveLevelVC::buttonsShown() const
{
    // isHidden tells whether the button itself was hidden; isVisible would also be false while the
    // parent is not on screen.
    return !m_verFivBtn->isHidden();
}

void QZFiveLevelVC::updateButtons()
{
    QZSkinThemeManager *skin = QZSkinThemeManager::shareSkinManager();
    // The casts hold because the constructor creates both buttons as HoverButton.
    auto *five = static_cast<HoverButton *>(m_verFivBtn);
    auto *ten = static_cast<HoverButton *>(m_verTenBtn);
    const QPixmap fiveImage = skin->imageForName(m_isFiveLev ? QStringLiteral("QZStock_lev5_sel") : QStringLiteral("QZStock_lev5"));
    const QPixmap tenImage = skin->imageForName(m_isFiveLev ? QStringLiteral("QZStock_lev10") : QStringLiteral("QZStock_lev10_sel"));
    five->setImage(fiveImage);
    five->setAlternateImage(fiveImage);
    ten->setImage(tenImage);
    ten->setAlternateImage(tenImage);
    five->setText(QStringLiteral("5"));
    ten->setText(QStringLiteral("10"));
    const bool hidden = m_markeType == 1 || m_markeType == 2;
    m_verFivBtn->setHidden(hidden);
    m_verTenBtn->setHidden(hidden);
}

// ---- Clicks ---------------------------------------------------------------------

void QZFiveLevelVC::fiveLevClickAction(QZFiveLevelCell *cell, bool isBuyLev, bool isClickprice)
{
    qint64 market = 3;
    qint64 stockType = -1;
    CommonTools::judgeMarket(&market, &stockType, m_stockItem.dataType());
    m_markeType = market;
    // Clicks go on only for market 2, and for market 0 unless the stock type is 8.
    if (!(market == 2 || (market == 0 && stockType != 8)))
        return;
    const int row = cell->identifier().toInt();
    // Cells of the ask table carry isBuyLev: a click there buys.
    const bool bidRow = !isBuyLev;
    const Side side = bidRow ? Side::Bid : Side::Ask;
    const int level = bidRow ? row + 1 : (market == 2 ? 1 : numberOfRows() - row);
    if (level < 1 || level > m_book.count(side))
        return;
    const FiveLevModel &record = m_book.levels(side).at(level - 1);
    // Only a click away from the price passes a quantity, as plain digits; a price click leaves
    // the number empty.
    const QString number = (!isClickprice && !record.aggregateQuantity.isEmpty())
                               ? QString::number(CommonTools::convertNumber(record.aggregateQuantity))
                               : QString(QLatin1String(""));
    // Under the isBuyLev key the map says whether the row is a bid, the reverse of the flag
    // carried by the cell.
    const QVariantMap info{
        {QStringLiteral("stockItem"), QVariant::fromValue(m_stockItem)},
        {QStringLiteral("price"), record.price},
        {QStringLiteral("number"), number},
        {QStringLiteral("isBuyLev"), bidRow},
        {QStringLiteral("isClickPrice"), isClickprice},
    };
    if (m_isDealPage && m_delegate)
        m_delegate->fiveLevConvenientlyTrade(info);
}

// ---- Geometry, painting and input -------------------------------------------------

QRectF QZFiveLevelVC::tableRect(Side side) const
{
    // With five rows a table is 100 high: asks cover 24 to 124 and bids 124 to 224.
    const double h = numberOfRows() * QZFiveLevelCell::kRowHeight;
    return QRectF(0, kTitleHeight + (side == Side::Ask ? 0 : h), width(), h);
}

QRectF QZFiveLevelVC::rowRect(Side side, int row) const
{
    const QRectF table = tableRect(side);
    return QRectF(0, table.top() + row * QZFiveLevelCell::kRowHeight, width(), QZFiveLevelCell::kRowHeight);
}

void QZFiveLevelVC::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // The buttons are 22 wide, which leaves 6 pixels to the right edge and 4 between them. At
    // width 260 they start at 232 and 206.
    m_verTenBtn->move(width() - 28, 4);
    m_verFivBtn->move(width() - 54, 4);
    for (auto &side : m_cells)
        for (auto &c : side)
            if (c)
                c->setWidth(width());
}

void QZFiveLevelVC::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), fiveLevelColor("kTheme_kmain_bg"));
    painter.fillRect(QRectF(0, 0, width(), kTitleHeight), fiveLevelColor("kTheme_module_tit"));
    painter.setPen(fiveLevelColor("kTheme_t_main"));
    // The text area ends 60 pixels before the right edge, clear of the buttons.
    painter.drawText(QRectF(10, 0, width() - 70, kTitleHeight), Qt::AlignLeft | Qt::AlignVCenter,
                     QStringLiteral("买卖盘"));
    QFont rowFont = font();
    rowFont.setPixelSize(12);
    painter.setFont(rowFont);
    const int rows = numberOfRows();
    for (int s = 0; s < 2; ++s) {
        const Side side = Side(s);
        for (int row = 0; row < rows; ++row) {
            // Alternating bands: the level-1 row in its own colour.
            const bool ask = side == Side::Ask;
            const bool first = ask ? row == rows - 1 : row == 0;
            const char *key = ask ? (first ? "kTheme_level_buy1_bg" : "kTheme_level_buy_bg")
                                  : (first ? "kTheme_level_sell1_bg" : "kTheme_level_sell_bg");
            // The band goes down before the cell, because a cell with an empty background key lets
            // it show through.
            painter.fillRect(rowRect(side, row), fiveLevelColor(key));
            cell(side, row).paint(painter, rowRect(side, row));
        }
    }
    // The separators come last, or the row bands would cover them.
    painter.fillRect(QRectF(0, kTitleHeight - 1, width(), 1), fiveLevelColor("kTheme_f_main"));
    painter.fillRect(QRectF(0, tableRect(Side::Bid).top() - 0.5, width(), 1), fiveLevelColor("kTheme_f_main"));
}

// Returns null over the title strip and leaves local untouched. QRectF::contains includes the
// edges, so a point on a shared border belongs to the upper row: y = 44 is ask row 0.
QZFiveLevelCell *QZFiveLevelVC::cellAt(const QPointF &pos, QPointF *local)
{
    for (int s = 0; s < 2; ++s)
        for (int row = 0; row < numberOfRows(); ++row)
            if (rowRect(Side(s), row).contains(pos)) {
                *local = pos - rowRect(Side(s), row).topLeft();
                return &cell(Side(s), row);
            }
    return nullptr;
}

void QZFiveLevelVC::mouseMoveEvent(QMouseEvent *event)
{
    QPointF local;
    QZFiveLevelCell *c = cellAt(event->position(), &local);
    // The old cell is left before the new one is entered, so two rows never keep the hover colour
    // at once.
    if (m_hovered && m_hovered != c)
        m_hovered->mouseExited();
    if (c)
        c->mouseMoved(local);
    m_hovered = c;
    update();
}

void QZFiveLevelVC::leaveEvent(QEvent *)
{
    if (m_hovered)
        m_hovered->mouseExited();
    m_hovered = nullptr;
    update();
}

void QZFiveLevelVC::mousePressEvent(QMouseEvent *event)
{
    QPointF local;
    if (QZFiveLevelCell *c = cellAt(event->position(), &local))
        c->mouseDown(local);
}
