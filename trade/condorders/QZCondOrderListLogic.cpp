/*
 * Keeps the list of condition orders: a query fills m_dataArray, rowsChanged announces it, and the
 * functions at the end turn one order into cell texts and icon rectangles. A switch or a delete
 * first passes confirmed(), then leaves as a request carrying the order's own exchange type and
 * id. Rows are never edited in place. A successful answer, or a timeout, runs the query again, and
 * its answer replaces the whole array. The text and area functions read only their arguments, so
 * they need no loaded list.
 */
#include "trade/condorders/QZCondOrderListLogic.h"

#include "protocol/Request.h"
#include "trade/condorders/QZCondOrderCodes.h"
#include "trade/orders/QZOrderListLogic.h"

#include "ConnectionAndPushMessages.pb.h"
#include "PBEnvelope.pb.h"

namespace {

using QZCondListRule = QZTradeListGrid::ColumnRule;

// For fields that may arrive empty, so the cell shows a mark instead of nothing. The "handle" cell
// bypasses it because it must stay blank.
QString condListDash(const QString &text) { return text.isEmpty() ? QStringLiteral("--") : text; }

} // namespace

// Sends nothing; the array stays empty until refreshCondiOrder() is called and answered. The
// prompts and sockets pointers in the services are used later, so what they point to must still
// exist then.
QZCondOrderListLogic::QZCondOrderListLogic(qint64 marketType, Services services, QObject *parent)
    : QObject(parent), m_marketType(marketType), m_services(services)
{
}

// Null for a row outside the array, which callers must check. The pointer leads into m_dataArray,
// so it is good only until the next answer or setIsLock() replaces the contents.
const CondOrder *QZCondOrderListLogic::rowAt(int row) const
{
    return row >= 0 && row < m_dataArray.size() ? &m_dataArray.at(row) : nullptr;
}

void QZCondOrderListLogic::refreshCondiOrder()
{
    StockCondOrderGetRequest request;
    // Market type 0 asks for "K", every other value for "P". The switch and delete requests take
    // the exchange type from the order instead.
    request.set_exchangetype(m_marketType != 0 ? "P" : "K");
    request.set_securitycode("");
    // The single page this list asks for. Since the answer replaces the array rather than adding
    // to it, fetching a further page through the same callback would drop the rows of this one.
    request.set_pageno("0");
    request.set_pagesize(kPageSize);
    qz::Request::Options options;
    options.channel = QLatin1String(kQueryChannel);
    options.sockets = m_services.sockets;
    // The answer comes later, perhaps after this object is gone; the QPointer is then null and the
    // answer is ignored.
    const QPointer<QZCondOrderListLogic> self(this);
    qz::Request::send<StockCondOrderPageResponse>(
        m_lifetime.owner(), qz::Request::Connection::Platform, StockCondOrderPageGetRequestMsgType, &request,
        [self](const StockCondOrderPageResponse &answer) {
            if (self)
                self->condOrderGetCallback(answer);
        },
        std::move(options));
}

// The argument is ignored: locking and unlocking both empty the list, and rows return only with
// the next answer to a query.
void QZCondOrderListLogic::setIsLock(bool)
{
    m_dataArray.clear();
    Q_EMIT rowsChanged();
}

void QZCondOrderListLogic::condOrderGetCallback(const StockCondOrderPageResponse &answer)
{
    m_dataArray = QList<CondOrder>(answer.data().begin(), answer.data().end());
    Q_EMIT rowsChanged();
}

// True when the action may go ahead. Without prompts nothing can be asked, so the answer is no and
// nothing is sent; a suppressed key answers yes without showing the alert.
bool QZCondOrderListLogic::confirmed(const QString &key, const QString &title, const QString &text)
{
    QZTradeListPrompts *prompts = m_services.prompts;
    if (!prompts)
        return false;
    if (prompts->isSuppressed(key))
        return true;
    bool suppress = false;
    const bool yes = prompts->confirm(title, text, &suppress);
    // "不再提示" counts only with "确认": a cancelled alert keeps asking.
    if (yes && suppress)
        prompts->setSuppressed(key);
    return yes;
}

void QZCondOrderListLogic::pauseOrderAction(int row)
{
    const CondOrder *found = rowAt(row);
    if (!found || !canSwitch(found->status()))
        return;
    // A copy, because an answer handled while the confirmation is open would replace m_dataArray
    // and leave the pointer dangling.
    const CondOrder order = *found;
    // Chooses both the wording and the value sent: status 3 asks about "生效" and sends 1, any other
    // switchable status asks about "失效" and sends 0.
    const bool restart = order.status() == 3;
    // Both directions share kPauseKey, so suppressing the alert for one silences it for the other
    // too.
    if (!confirmed(QLatin1String(kPauseKey), restart ? QStringLiteral("订单生效") : QStringLiteral("订单失效"),
                   restart ? QStringLiteral("您确认要将该订单置为生效?") : QStringLiteral("您确认要将该订单置为失效?")))
        return;
    sendSwitch(order, restart ? 1 : 0);
}

// Unlike the switch, this has no status check: any existing row can be deleted.
void QZCondOrderListLogic::delOrderAction(int row)
{
    const CondOrder *found = rowAt(row);
    if (!found)
        return;
    // Copied before the prompt for the same reason as in pauseOrderAction().
    const CondOrder order = *found;
    if (!confirmed(QLatin1String(kDeleteKey), QStringLiteral("订单删除"), QStringLiteral("您确定要将该订单删除吗?")))
        return;
    sendDelete(order);
}

// restartOrPause is 1 to put the order back into effect and 0 to pause it.
void QZCondOrderListLogic::sendSwitch(const CondOrder &order, int restartOrPause)
{
    StockCondOrderSwitchRequest request;
    request.set_exchangetype(order.exchangetype());
    request.set_id(order.id());
    request.set_restartorpause(restartOrPause);
    qz::Request::Options options;
    options.channel = QLatin1String(kSwitchChannel);
    options.context = QString::fromStdString(order.id());
    options.sockets = m_services.sockets;
    // Goes when the member chose it, or not at all.
    options.waitsForConnection = false;
    const QPointer<QZCondOrderListLogic> self(this);
    options.onFailure = [self](const qz::RequestFailure &failure) {
        if (self && self->m_services.prompts)
            self->m_services.prompts->fail(
                QStringLiteral("启动/暂停条件单"),
                failure.shownText(QStringLiteral("请求失败,请稍后再试")));
        // After a timeout the server may or may not have carried out the switch, so the list is
        // fetched to show the real state. Other failures only show the message.
        if (self && failure.kind == qz::RequestFailure::Kind::TimedOut)
            self->refreshCondiOrder();
    };
    qz::Request::send<CommonBoolResponse>(
        m_lifetime.owner(), qz::Request::Connection::Platform, StockCondOrderSwitchRequestMsgType, &request,
        [self](const CommonBoolResponse &answer, const QVariant &) {
            if (self)
                self->switchAnswered(answer.success());
        },
        std::move(options));
}

void QZCondOrderListLogic::sendDelete(const CondOrder &order)
{
    StockCondOrderDelRequest request;
    request.set_exchangetype(order.exchangetype());
    request.set_id(order.id());
    qz::Request::Options options;
    options.channel = QLatin1String(kDeleteChannel);
    options.context = QString::fromStdString(order.id());
    options.sockets = m_services.sockets;
    // Goes when the member chose it, or not at all.
    options.waitsForConnection = false;
    const QPointer<QZCondOrderListLogic> self(this);
    options.onFailure = [self](const qz::RequestFailure &failure) {
        if (self && self->m_services.prompts)
            self->m_services.prompts->fail(
                QStringLiteral("删除条件单"),
                failure.shownText(QStringLiteral("请求失败,请稍后再试")));
        // As with the switch, a timeout leaves open whether the order still exists; the new query
        // settles it.
        if (self && failure.kind == qz::RequestFailure::Kind::TimedOut)
            self->refreshCondiOrder();
    };
    qz::Request::send<CommonBoolResponse>(
        m_lifetime.owner(), qz::Request::Connection::Platform, StockCondOrderDelRequestMsgType, &request,
        [self](const CommonBoolResponse &answer, const QVariant &) {
            // Shares the switch's handler, since a deleted row also disappears only through the
            // new query.
            if (self)
                self->switchAnswered(answer.success());
        },
        std::move(options));
}

// A false answer leaves the rows as they are and shows no message.
void QZCondOrderListLogic::switchAnswered(bool success)
{
    // The row changes when the list's new answer comes.
    if (success)
        refreshCondiOrder();
}

// ---- Texts and areas --------------------------------------------------------------------------

QList<QZTradeListGrid::ColumnRule> QZCondOrderListLogic::columnRules()
{
    const Qt::Alignment left = QZTradeListGrid::kLeft;
    const Qt::Alignment centre = QZTradeListGrid::kCentre;
    const Qt::Alignment right = QZTradeListGrid::kRight;
    // The first string of each rule is the identifier cellText() compares against. Renaming one
    // here alone would turn its whole column into "--".
    return {
        QZCondListRule{QStringLiteral("code"), QStringLiteral("代码"), 62, 42, 162, left},
        QZCondListRule{QStringLiteral("name"), QStringLiteral("名称"), 116, 96, 216, left},
        QZCondListRule{QStringLiteral("tradeState"), QStringLiteral("状态"), 84, 54, 174, left},
        QZCondListRule{QStringLiteral("tradeDirection"), QStringLiteral("方向"), 45, 25, 145, centre},
        QZCondListRule{QStringLiteral("triggerCondi"), QStringLiteral("触发条件"), 201, 181, 301, left},
        QZCondListRule{QStringLiteral("handle"), QStringLiteral("操作"), 68, 48, 168, centre},
        QZCondListRule{QStringLiteral("entrustNum"), QStringLiteral("委托数量"), 73, 53, 173, right},
        QZCondListRule{QStringLiteral("entrustPrice"), QStringLiteral("委托价格"), 73, 53, 173, right},
        QZCondListRule{QStringLiteral("triggerTime"), QStringLiteral("触发时间"), 110, 90, 210, centre},
        QZCondListRule{QStringLiteral("upDateTime"), QStringLiteral("更新时间"), 110, 90, 210, centre},
        QZCondListRule{QStringLiteral("validity"), QStringLiteral("有效期"), 120, 100, 220, left},
    };
}

QList<QZTradeListGrid::Column> QZCondOrderListLogic::columns(const QVariant &saved)
{
    return QZTradeListGrid::chooseColumns(columnRules(), saved, false);
}

// Price triggers give a single comparison, such as "最新价≤9.8" for the value 9.8. A time trigger
// gives its moment and perhaps a price condition after it.
QString QZCondOrderListLogic::triggerText(const CondOrder &order)
{
    const QString type = QZCondOrderCodes::wire(order.cond1type());
    const QString value = QZCondOrderCodes::wire(order.cond1value());
    if (type == QLatin1String(QZCondOrderCodes::kPriceAtLeast))
        return QStringLiteral("最新价≥%1").arg(value);
    if (type == QLatin1String(QZCondOrderCodes::kPriceAtMost))
        return QStringLiteral("最新价≤%1").arg(value);
    if (type != QLatin1String(QZCondOrderCodes::kTimeReached))
        return QStringLiteral("--");
    // The stored value is an instant; it is read in the exchange's zone so that the text does not
    // depend on the computer's zone.
    const QTimeZone &zone = QZCondOrderCodes::zoneForExchange(QZCondOrderCodes::wire(order.exchangetype()));
    QString text = QStringLiteral("时间到达") + QZCondOrderCodes::dateTimeOfInstant(value, zone);
    // The second condition counts only when joined by "and". With type "1" and value 10.5 it adds
    // " 且 价格≥10.5"; a type other than "1" or "2" adds nothing.
    if (QZCondOrderCodes::wire(order.condandor()) == QLatin1String(QZCondOrderCodes::kJoinAnd)) {
        const QString second = QZCondOrderCodes::wire(order.cond2type());
        const QString price = QZCondOrderCodes::wire(order.cond2value());
        if (second == QLatin1String("1"))
            text += QStringLiteral(" 且 价格≥%1").arg(price);
        else if (second == QLatin1String("2"))
            text += QStringLiteral(" 且 价格≤%1").arg(price);
    }
    return text;
}

// The market type is not used; everything comes from the order. An unknown identifier gives "--".
QString QZCondOrderListLogic::cellText(const CondOrder &order, const QString &identifier, qint64)
{
    using Codes = QZCondOrderCodes;
    if (identifier == QLatin1String("code"))
        return condListDash(QZTradeListGrid::rangeOfString(Codes::wire(order.securitycode())));
    if (identifier == QLatin1String("name"))
        return condListDash(Codes::wire(order.stockname()));
    if (identifier == QLatin1String("tradeState"))
        return condListDash(Codes::stateText(order.status()));
    if (identifier == QLatin1String("tradeDirection"))
        return isBuy(order) ? QStringLiteral("买入") : QStringLiteral("卖出");
    if (identifier == QLatin1String("triggerCondi"))
        return condListDash(triggerText(order));
    // Blank on purpose: the actions of this cell are the rectangles from actionAreas().
    if (identifier == QLatin1String("handle"))
        return QString();
    if (identifier == QLatin1String("entrustNum"))
        return QZTradeListGrid::thousandsFromString(QString::number(order.volume()));
    // Only price type 1 shows the order's own price; the others show the name of their type.
    if (identifier == QLatin1String("entrustPrice"))
        return condListDash(order.condpricetype() == 1 ? Codes::wire(order.condprice())
                                                       : Codes::priceTypeLabel(order.condpricetype()));
    // This column shows entrusttime; the moment set as the condition appears in triggerText().
    if (identifier == QLatin1String("triggerTime"))
        return condListDash(Codes::withoutYear(Codes::wire(order.entrusttime())));
    if (identifier == QLatin1String("upDateTime"))
        return condListDash(Codes::withoutYear(Codes::wire(order.updatetime())));
    if (identifier == QLatin1String("validity"))
        return condListDash(Codes::withoutYear(Codes::wire(order.endtime())));
    return QStringLiteral("--");
}

// Market 0 gets three decimals and market 2 four, so "10.5" becomes "10.500" or "10.5000"; other
// markets keep the text as received. Empty or unreadable text counts as zero in the first two,
// giving "0.000" or "0.0000".
QString QZCondOrderListLogic::realPriceText(const CondOrder &order, qint64 marketType)
{
    const QString text = QZCondOrderCodes::wire(order.realentrustprice());
    if (marketType == 0 || marketType == 2) {
        const float value = text.toFloat();
        return QString::asprintf(marketType == 0 ? "%.3f" : "%.4f", double(value));
    }
    return text.isEmpty() ? QStringLiteral("0.0000") : text;
}

// Drawing and clicking share this layout, with clicks getting squares of 14 instead of 12. In a
// cell at x 0 and 68 wide, the drawn icons start at 3, 28 and 53, the click squares at 3, 27 and
// 51.
QList<QZCondOrderListLogic::Area> QZCondOrderListLogic::actionAreas(int status, const QRectF &cell, bool forClick)
{
    const double side = forClick ? 14 : 12;
    const double y = cell.y() + 4;
    const double middle = cell.x() + cell.width() / 2 - side / 2;
    // An order that cannot be switched cannot be modified either: delete stands alone, in the
    // middle.
    if (!canSwitch(status))
        return {Area{Area::Action::Delete, QRectF(middle, y, side, side), QStringLiteral("删除")}};
    return {
        Area{Area::Action::Modify, QRectF(cell.x() + 3, y, side, side), QStringLiteral("改单")},
        Area{Area::Action::Switch, QRectF(middle, y, side, side),
             status == 1 ? QStringLiteral("暂停") : QStringLiteral("启动")},
        Area{Area::Action::Delete, QRectF(cell.x() + cell.width() - side - 3, y, side, side), QStringLiteral("删除")},
    };
}

// Only status 6 has this area; its tip is the order's error text.
std::optional<QZCondOrderListLogic::Area> QZCondOrderListLogic::failureArea(const CondOrder &order, const QRectF &cell)
{
    if (order.status() != 6)
        return std::nullopt;
    // A square of 18 ending 4 before the right edge: in a cell 100 wide it spans 78 to 96.
    return Area{Area::Action::Tip, QRectF(cell.x() + cell.width() - 22, cell.y() + 5, 18, 18),
                QZCondOrderCodes::wire(order.errortype())};
}

std::optional<QZCondOrderListLogic::Area> QZCondOrderListLogic::realPriceArea(const CondOrder &order,
                                                                              const QRectF &cell, qint64 marketType)
{
    // Price type 1 already shows its price in the cell, so the tip is for the other types, and
    // only in status 2 or 6. The rectangle is placed as in failureArea(), and an order in status 6
    // can have both, so the two need different cells.
    if (order.condpricetype() == 1 || (order.status() != 2 && order.status() != 6))
        return std::nullopt;
    return Area{Area::Action::Tip, QRectF(cell.x() + cell.width() - 22, cell.y() + 5, 18, 18),
                realPriceText(order, marketType)};
}
