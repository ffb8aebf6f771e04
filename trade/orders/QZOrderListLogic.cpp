#include "trade/orders/QZOrderListLogic.h"

#include "common/QZCommonLog.h"

#include <cmath>

namespace {

using OrderColumnRule = QZTradeListGrid::ColumnRule;
constexpr Qt::Alignment kOrderLeft = QZTradeListGrid::kLeft;
constexpr Qt::Alignment kOrderCentre = QZTradeListGrid::kCentre;
constexpr Qt::Alignment kOrderRight = QZTradeListGrid::kRight;

} // namespace

const QString QZOrderListLogic::kSingleRemindKey = QStringLiteral("CancellationsToRemind");
const QString QZOrderListLogic::kAllRemindKey = QStringLiteral("AllCancellationsToRemind");

QZOrderListLogic::QZOrderListLogic(QZOrderListSender *sender, QZTradeListPrompts *prompts,
                                   QObject *parent)
    : QObject(parent), m_sender(sender), m_prompts(prompts)
{
}

const QList<OrderColumnRule> &QZOrderListLogic::orderColumnRules()
{
    static const QList<OrderColumnRule> rules = {
        {"code", "代码", 60, 40, 160, kOrderLeft},
        {"name", "名称", 110, 90, 210, kOrderLeft},
        {"tradeState", "状态", 60, 40, 160, kOrderLeft},
        {"tradeDirection", "方向", 45, 25, 145, kOrderCentre},
        {"handle", "操作", 52, 32, 152, kOrderCentre},
        {"count", "委托数量", 70, 50, 170, kOrderRight},
        {"tradePrice", "委托价格", 70, 50, 170, kOrderRight},
        {"alredyTradeNum", "成交数量", 70, 50, 170, kOrderRight},
        {"alredyTradePrice", "成交均价", 70, 50, 170, kOrderRight},
        {"buyTime", "下单时间", 70, 50, 170, kOrderCentre},
        {"buyType", "订单类型", 90, 70, 190, kOrderCentre},
    };
    return rules;
}

const QList<OrderColumnRule> &QZOrderListLogic::dealColumnRules()
{
    // "rivalBroker" is known though not in the default set.
    static const QList<OrderColumnRule> rules = {
        {"code", "代码", 60, 40, 160, kOrderLeft},
        {"name", "名称", 110, 90, 210, kOrderLeft},
        {"tradeDirection", "方向", 45, 25, 145, kOrderCentre},
        {"chengJiaoNum", "成交数量", 70, 50, 170, kOrderRight},
        {"chengJiaoPrice", "成交价格", 70, 50, 170, kOrderRight},
        // As wide as the history's: 70 cut a deal of a million.
        {"chengJiaoAmount", "成交金额", 110, 60, 180, kOrderRight},
        {"chengJiaoTime", "成交时间", 134, 114, 234, kOrderCentre},
    };
    return rules;
}

QList<QZTradeListGrid::Column> QZOrderListLogic::orderColumns(const QVariant &configuration,
                                                              bool fastDeal)
{
    if (fastDeal)
        return QZTradeListGrid::chooseColumns(orderColumnRules(), configuration, false);
    return QZTradeListGrid::chooseColumns(orderColumnRules(), configuration.toList().value(0));
}

QList<QZTradeListGrid::Column> QZOrderListLogic::dealColumns(const QVariant &configuration)
{
    return QZTradeListGrid::chooseColumns(dealColumnRules(), configuration.toList().value(1));
}

QPair<int, int> QZOrderListLogic::gridHeights(double viewHeight, bool fastDeal)
{
    const int height = int(std::floor(viewHeight)) - 24;
    if (fastDeal)
        return {height, 0};
    return {height / 2, height / 2};
}

bool QZOrderListLogic::isFilledStatus(const QString &status)
{
    return status == QLatin1String("5") || status == QLatin1String("8");
}

bool QZOrderListLogic::isPendingStatus(const QString &status)
{
    static const QStringList pending = {"0", "1", "2", "3", "4", "7", "A", "E", "H"};
    return pending.contains(status);
}

bool QZOrderListLogic::hasRemarkTip(const OrderVo &order)
{
    return order.status() == "9" && order.remarktype() == "1";
}

bool QZOrderListLogic::canCancel(const OrderVo &order) { return order.canbecanceled() == 1; }

bool QZOrderListLogic::canModify(const OrderVo &order)
{
    // Type 6 offers no modification, from the icon and the menu alike.
    return canCancel(order) && order.entrusttypenum() != "6";
}

namespace {

QZOrderListLogic::Cell orderSideCell(const OrderVo &row)
{
    using Tint = QZOrderListLogic::Tint;
    if (row.entrustbs().empty())
        return {};
    if (QZTradeListGrid::text(row.entrustbs()).trimmed().toInt() == 1)
        return {QStringLiteral("买入"), Tint::Buy};
    return {QStringLiteral("卖出"), Tint::Sell};
}

QString orderThousandsOrBlank(const std::string &field)
{
    return field.empty() ? QString() : QZTradeListGrid::thousandsFromString(QZTradeListGrid::text(field));
}

QString orderTypeText(const OrderVo &order, int marketType)
{
    const QString type = QZTradeListGrid::text(order.entrusttype());
    if (marketType == 0) {
        if (order.entrusttypenum() == "2")
            return QStringLiteral("增强限价单");
        if (!order.entrusttypenum().empty())
            return QZTradeListGrid::unemptyString(type);
        return QStringLiteral("--");
    }
    if (marketType == 2) {
        if (!order.entrusttypenum().empty())
            return QZTradeListGrid::unemptyString(type);
        return QStringLiteral("限价单");
    }
    return QStringLiteral("--");
}

} // namespace

QZOrderListLogic::Cell QZOrderListLogic::orderCell(const OrderVo &order, const QString &identifier,
                                                   int marketType)
{
    if (identifier == QLatin1String("code"))
        return {QZTradeListGrid::rangeOfString(QZTradeListGrid::text(order.stockcode()))};
    if (identifier == QLatin1String("name"))
        return {QZTradeListGrid::text(order.stockname())};
    if (identifier == QLatin1String("tradeState"))
        return {QZTradeListGrid::text(order.statusdesc())};
    if (identifier == QLatin1String("tradeDirection"))
        return orderSideCell(order);
    if (identifier == QLatin1String("count"))
        return {orderThousandsOrBlank(order.entrustamount())};
    if (identifier == QLatin1String("tradePrice"))
        return {QZTradeListGrid::text(order.entrustprice())};
    if (identifier == QLatin1String("alredyTradeNum"))
        return {orderThousandsOrBlank(order.businessamount())};
    if (identifier == QLatin1String("alredyTradePrice"))
        return {QZTradeListGrid::text(order.businessprice())};
    if (identifier == QLatin1String("buyTime"))
        return {QZTradeListGrid::text(order.entrusttime())};
    if (identifier == QLatin1String("buyType"))
        return {orderTypeText(order, marketType)};
    return {};
}

QZOrderListLogic::Cell QZOrderListLogic::dealCell(const OrderVo &deal, const QString &identifier,
                                                  int marketType)
{
    if (identifier == QLatin1String("code"))
        return {QZTradeListGrid::rangeOfString(QZTradeListGrid::text(deal.stockcode()))};
    if (identifier == QLatin1String("name"))
        return {QZTradeListGrid::text(deal.stockname())};
    if (identifier == QLatin1String("tradeDirection"))
        return orderSideCell(deal);
    if (identifier == QLatin1String("chengJiaoNum"))
        return {orderThousandsOrBlank(deal.businessamount())};
    if (identifier == QLatin1String("chengJiaoPrice"))
        return {QZTradeListGrid::text(deal.businessprice())};
    if (identifier == QLatin1String("chengJiaoAmount"))
        return {orderThousandsOrBlank(deal.businessbalance())};
    if (identifier == QLatin1String("chengJiaoTime"))
        return {QZTradeListGrid::text(deal.businesstime())};
    if (identifier == QLatin1String("rivalBroker") && marketType == 0)
        return {QZTradeListGrid::text(deal.opponentseat())};
    return {};
}

void QZOrderListLogic::setMarkType(int markType, bool fetch)
{
    m_markType = markType;
    if (!fetch)
        return;
    m_isLock = true;
    requestData();
}

void QZOrderListLogic::setAccount(const QString &account)
{
    m_account = account;
    m_isLock = true;
    requestData();
}

void QZOrderListLogic::setIsLock(bool isLock)
{
    m_isLock = isLock;
    m_sender->endChannels();
    m_entrustList.clear();
    m_deliverList.clear();
    m_hasBeenDeal.clear();
    m_waitDeal.clear();
    m_cancellList.clear();
    Q_EMIT ordersChanged();
    Q_EMIT dealsChanged();
}

void QZOrderListLogic::requestData()
{
    const QString exchange = exchangeType();
    if (exchange.isEmpty())
        return;
    m_sender->requestOrders(exchange);
    m_sender->requestDeals(exchange);
}

void QZOrderListLogic::setFilter(Filter filter)
{
    m_filter = filter;
    applyFilter();
}

void QZOrderListLogic::applyFilter()
{
    switch (m_filter) {
    case kAll: m_entrustList = m_reqList; break;
    case kFilled: m_entrustList = m_hasBeenDeal; break;
    case kPending: m_entrustList = m_waitDeal; break;
    }
    Q_EMIT ordersChanged();
}

void QZOrderListLogic::regroup()
{
    m_hasBeenDeal.clear();
    m_waitDeal.clear();
    for (const OrderVo &order : std::as_const(m_reqList)) {
        const QString status = QZTradeListGrid::text(order.status());
        if (isFilledStatus(status))
            m_hasBeenDeal.append(order);
        else if (isPendingStatus(status))
            m_waitDeal.append(order);
    }
}

void QZOrderListLogic::ordersAnswered(const QString &exchangeType, const QList<OrderVo> &orders)
{
    // An answer for the market shown before a switch.
    if (exchangeType != this->exchangeType())
        return;
    m_reqList = orders;
    if (!m_isLock)
        return;
    regroup();
    applyFilter();
}

void QZOrderListLogic::dealsAnswered(const QString &exchangeType, const QList<OrderVo> &deals)
{
    if (exchangeType != this->exchangeType() || !m_isLock)
        return;
    m_deliverList = deals;
    Q_EMIT dealsChanged();
}

void QZOrderListLogic::chilckAction(int row)
{
    if (row < 0 || row >= m_entrustList.size())
        return;
    // The order is fixed now, by its number: a refresh before the answer
    // cannot move the cancel onto another row.
    const QString entrustId = QZTradeListGrid::text(m_entrustList.at(row).entrustid());
    const QString exchange = exchangeType();
    if (entrustId.isEmpty() || exchange.isEmpty())
        return;
    if (!m_prompts->isSuppressed(kSingleRemindKey)) {
        bool suppress = false;
        const bool confirmed = m_prompts->confirm(QStringLiteral("撤单确认"),
                                                  QStringLiteral("你确定要撤销此单吗？？"), &suppress);
        if (suppress)
            m_prompts->setSuppressed(kSingleRemindKey);
        if (!confirmed)
            return;
    }
    m_sender->requestCancelList(exchange, {false, entrustId});
}

void QZOrderListLogic::allCancel()
{
    const QString exchange = exchangeType();
    if (exchange.isEmpty())
        return;
    m_isNotAllCancel = true;
    m_sender->requestCancelList(exchange, {true, QString()});
}

void QZOrderListLogic::cancelListAnswered(const QZCancelPurpose &purpose,
                                          const QList<OrderVo> &entries)
{
    m_cancellList = entries;
    const QString exchange = exchangeType();
    if (!purpose.all) {
        for (const OrderVo &entry : entries) {
            if (QZTradeListGrid::text(entry.entrustid()) == purpose.entrustId)
                m_sender->requestCancel(entry, exchange);
        }
        return;
    }
    m_isNotAllCancel = false;
    if (entries.isEmpty())
        return;
    QList<BatchCancelEntrustVo> batch;
    for (const OrderVo &entry : entries) {
        BatchCancelEntrustVo vo;
        vo.set_entrustid(entry.entrustid());
        vo.set_entrustprice(entry.entrustprice());
        vo.set_entrustamount(entry.entrustamount());
        vo.set_stockcode(entry.stockcode());
        vo.set_exchangetype(exchange.toStdString());
        batch.append(vo);
    }
    if (!m_prompts->isSuppressed(kAllRemindKey)) {
        bool suppress = false;
        const bool confirmed = m_prompts->confirm(QStringLiteral("全部撤单确认"),
                                                  QStringLiteral("你确定要全部撤单吗?"), &suppress);
        if (suppress)
            m_prompts->setSuppressed(kAllRemindKey);
        if (!confirmed)
            return;
    }
    m_batchList = entries;
    m_sender->requestBatchCancel(batch);
}

void QZOrderListLogic::cancelListRefused(const QZCancelPurpose &purpose, const QString &shownText)
{
    // A refused list ends only the cancel it served.
    if (purpose.all)
        m_isNotAllCancel = false;
    if (!shownText.isEmpty())
        m_prompts->fail(QStringLiteral("撤单失败"), shownText);
}

void QZOrderListLogic::cancelAnswered(qint32 code, const QString &message)
{
    if (code != 0) {
        m_prompts->fail(QStringLiteral("撤单失败"), message);
        return;
    }
    m_hasBeenDeal.clear();
    m_waitDeal.clear();
    for (const OrderVo &order : std::as_const(m_entrustList)) {
        if (order.statusdesc() == "已成交")
            m_hasBeenDeal.append(order);
        else if (canCancel(order))
            m_waitDeal.append(order);
    }
    Q_EMIT ordersChanged();
    requestData();
}

QString QZOrderListLogic::batchFailureText(const QList<ErrorEntrustVo> &errors,
                                           const QList<OrderVo> &cancellList)
{
    const auto line = [](const OrderVo &entry) {
        return QStringLiteral("%1 %2 %3股 %4,当前时间不能进行撤销操作.\n")
            .arg(QZTradeListGrid::text(entry.businesstime()),
                 entry.entrustbs() == "1" ? QStringLiteral("买入") : QStringLiteral("卖出"),
                 QZTradeListGrid::text(entry.entrustamount()), QZTradeListGrid::text(entry.stockname()));
    };
    QString result;
    if (errors.size() < 6) {
        for (const ErrorEntrustVo &error : errors) {
            for (const OrderVo &entry : cancellList) {
                if (entry.entrustid() == error.entrustid())
                    result += line(entry);
            }
        }
        return result;
    }
    for (qsizetype i = 0; i < 5; ++i) {
        const OrderVo *match = nullptr;
        for (const OrderVo &entry : cancellList) {
            if (entry.entrustid() == errors.at(i).entrustid())
                match = &entry;
        }
        if (match)
            result += line(*match);
    }
    result += QStringLiteral("共 %1 个订单无法撤销，具体查看订单列表").arg(errors.size());
    return result;
}

void QZOrderListLogic::batchCancelAnswered(qint32 code, const QString &message,
                                           const QList<ErrorEntrustVo> &errors)
{
    if (code == 0) {
        requestData();
        return;
    }
    if (code == kBatchPartlyFailedCode) {
        if (errors.isEmpty())
            return;
        const QString failure = batchFailureText(errors, m_batchList);
        qCInfo(lcCommon).noquote() << failure;
        m_prompts->fail(QStringLiteral("撤单失败"), failure);
        return;
    }
    // Any other code: the batch failed as a whole; say so.
    m_prompts->fail(QStringLiteral("撤单失败"), message);
}
