/*
 * Maps a column identifier and an order record to the text and tint of one cell, and defines the
 * column sets of both grids. orderCell and dealCell first try the columns common to both grids and
 * then compare the identifier with their own, so a column added to a set also needs a branch here
 * or it stays blank. Most empty server fields become a blank cell, while the executed price and
 * the fees show "--" instead.
 */
#include "trade/history/QZHistoryOrderCells.h"

namespace {

using Spec = QZTradeListGrid::ColumnRule;
using Cell = QZHistoryOrderCells::Cell;
using Tint = QZHistoryOrderCells::Tint;

constexpr Qt::Alignment kHistoryLeft = QZTradeListGrid::kLeft;
constexpr Qt::Alignment kHistoryCentre = QZTradeListGrid::kCentre;
constexpr Qt::Alignment kHistoryRight = QZTradeListGrid::kRight;

QString historyText(const std::string &value) { return QZTradeListGrid::text(value); }

// The null text, not merely an empty one, is what marks a cell as having no value.
Cell historyBlank() { return {QString(), Tint::Text}; }

Cell historyPlain(const std::string &value)
{
    return value.empty() ? historyBlank() : Cell{historyText(value), Tint::Text};
}

Cell historyThousands(const std::string &value)
{
    // Empty text is caught before formatting, so a missing quantity does not turn into a number.
    return value.empty() ? historyBlank()
                         : Cell{QZTradeListGrid::thousandsFromString(historyText(value)), Tint::Text};
}

// Shared by both grids: the security and the side.
bool historyCommonCell(const QString &identifier, const OrderVo &row, Cell *cell)
{
    if (identifier == QLatin1String("code")) {
        *cell = row.stockcode().empty()
                    ? historyBlank()
                    : Cell{QZTradeListGrid::rangeOfString(historyText(row.stockcode())), Tint::Text};
        return true;
    }
    if (identifier == QLatin1String("name")) {
        *cell = historyPlain(row.stockname());
        return true;
    }
    if (identifier == QLatin1String("tradeDirection")) {
        // The side is compared as a number, so "1" and "1.0" both read as a buy; any other text
        // that is not empty reads as a sell.
        if (row.entrustbs().empty())
            *cell = historyBlank();
        else if (historyText(row.entrustbs()).toFloat() == 1.0f)
            *cell = {QStringLiteral("买入"), Tint::Buy};
        else
            *cell = {QStringLiteral("卖出"), Tint::Sell};
        return true;
    }
    return false;
}

} // namespace

const QList<QZTradeListGrid::ColumnRule> &QZHistoryOrderCells::orderColumns()
{
    // Each entry gives identifier, title, width, least width, greatest width and alignment. The
    // list is built once and returned by reference.
    static const QList<Spec> columns = {
        {"code", "代码", 60, 40, 160, kHistoryLeft},
        {"name", "名称", 110, 90, 210, kHistoryLeft},
        {"tradeState", "状态", 60, 40, 160, kHistoryLeft},
        {"tradeDirection", "方向", 45, 25, 145, kHistoryCentre},
        // Wider than 58: that cut "10,000.00", a common order.
        {"count", "委托数量", 70, 50, 170, kHistoryRight},
        {"tradePrice", "委托价格", 70, 50, 170, kHistoryRight},
        {"alredyTradeNum", "成交数量", 70, 50, 170, kHistoryRight},
        {"alredyTradePrice", "成交价格", 70, 50, 170, kHistoryRight},
        {"buyTime", "下单时间", 140, 60, 180, kHistoryCentre},
        {"buyType", "订单类型", 80, 70, 190, kHistoryCentre},
    };
    return columns;
}

QList<QZTradeListGrid::ColumnRule> QZHistoryOrderCells::dealColumns(int markType)
{
    if (markType != 0 && markType != 2)
        return {};
    // The two markets share the identifiers and differ in titles, so dealCell needs no market: the
    // StampDuty column shows fare1 under either title.
    const bool us = markType == 2;
    QList<Spec> columns = {
        {"code", "代码", 60, 40, 160, kHistoryLeft},
        {"name", "名称", 110, 90, 210, kHistoryLeft},
        {"tradeDirection", "方向", 45, 25, 145, kHistoryCentre},
        {"chengJiaoNum", "成交数量", 70, 50, 170, kHistoryRight},
        {"chengJiaoPrice", us ? "成交价格" : "平均价格", 70, 50, 170, kHistoryRight},
        {"chengJiaoAmount", "成交金额", 110, 60, 180, kHistoryRight},
        {"chengJiaoTime", "成交时间", 140, 114, 234, kHistoryCentre},
        {"Commission", "佣金", 80, 50, 170, kHistoryRight},
        {"StampDuty", us ? "证监会费" : "印花税", 80, 50, 170, kHistoryRight},
        {"TradingFee", us ? "交易活动费" : "交易费", 80, 50, 170, kHistoryRight},
    };
    // This column makes the difference in length: ten and this one and three more are fourteen for
    // Hong Kong, thirteen for the US.
    if (!us)
        columns.append({"TransactionLevy", "交易征费", 80, 50, 170, kHistoryRight});
    // The identifier ends in a blank, as saved configurations carry it.
    columns.append({"PlatformLicensing ", "平台使用费", 80, 50, 170, kHistoryRight});
    columns.append({"PayMoney", "交收费", 80, 50, 170, kHistoryRight});
    columns.append({"TotalTransactionFee", "总成交费用", 80, 50, 170, kHistoryRight});
    return columns;
}

QZTradeListGrid::ColumnRule QZHistoryOrderCells::specFor(const QString &identifier, int width)
{
    // The Hong Kong deal set holds every identifier of the US set with the same limits, so
    // searching it covers both markets. The title returned is then the Hong Kong one. Identifiers
    // found in both grids have equal limits, so the order of the search does not change them.
    for (const QList<Spec> &set : {orderColumns(), dealColumns(0)})
        for (const Spec &spec : set)
            if (spec.identifier == identifier)
                return {spec.identifier, spec.title, width, spec.minWidth, spec.maxWidth,
                        spec.alignment};
    // An identifier in neither set gets whatever rule the list helper gives without a column set.
    return QZTradeListGrid::ruleFor({}, identifier, width);
}

QZHistoryOrderCells::Cell QZHistoryOrderCells::orderCell(const QString &identifier,
                                                         const OrderVo &row, int markType,
                                                         const QString &today)
{
    Cell cell;
    if (historyCommonCell(identifier, row, &cell))
        return cell;
    if (identifier == QLatin1String("tradeState"))
        return historyPlain(row.statusdesc());
    if (identifier == QLatin1String("tradePrice"))
        return historyPlain(row.entrustprice());
    // An empty quantity stays blank, as in the deal grid and today's orders.
    if (identifier == QLatin1String("count"))
        return historyThousands(row.entrustamount());
    // An order without an executed price shows "--", unlike the entrusted price, which stays blank
    // when empty.
    if (identifier == QLatin1String("alredyTradePrice"))
        return {row.businessprice().empty() ? QStringLiteral("--") : historyText(row.businessprice()),
                Tint::Text};
    if (identifier == QLatin1String("alredyTradeNum"))
        return historyThousands(row.businessamount());
    if (identifier == QLatin1String("buyTime")) {
        // Both parts are required; a time without its date would look like one of today.
        if (row.entrusttime().empty() || row.date().empty())
            return historyBlank();
        const QString time = historyText(row.entrusttime());
        const QString date = historyText(row.date());
        // The dates are compared as text, so today must be written just as the server writes the
        // row's date. On a match "10:15:30" stands alone, otherwise the date and a space come
        // before it.
        return {date == today ? time : date + QLatin1Char(' ') + time, Tint::Text};
    }
    if (identifier == QLatin1String("buyType")) {
        if (row.entrusttype().empty())
            return historyBlank();
        // Only the Hong Kong market shows the server's type, with one name reworded. The US market
        // shows a fixed text for any type, and other markets show "--".
        if (markType == 0) {
            const QString type = historyText(row.entrusttype());
            return {type == QStringLiteral("增强限价盘") ? QStringLiteral("增强限价单") : type,
                    Tint::Text};
        }
        if (markType == 2)
            return {QStringLiteral("限价单"), Tint::Text};
        return {QStringLiteral("--"), Tint::Text};
    }
    return historyBlank();
}

QZHistoryOrderCells::Cell QZHistoryOrderCells::dealCell(const QString &identifier,
                                                        const OrderVo &row)
{
    Cell cell;
    if (historyCommonCell(identifier, row, &cell))
        return cell;
    if (identifier == QLatin1String("chengJiaoNum"))
        return historyThousands(row.businessamount());
    if (identifier == QLatin1String("chengJiaoPrice"))
        return historyPlain(row.businessprice());
    if (identifier == QLatin1String("chengJiaoAmount"))
        return historyThousands(row.businessbalance());
    if (identifier == QLatin1String("chengJiaoTime")) {
        if (row.date().empty() || row.businesstime().empty())
            return historyBlank();
        const QString date = historyText(row.date());
        // The server's placeholder for an unknown time is left out, so the cell shows the date
        // alone.
        if (row.businesstime() == "--:--:--")
            return {date, Tint::Text};
        return {date + QLatin1Char(' ') + historyText(row.businesstime()), Tint::Text};
    }
    // Fees as the server computed them, "--" when empty.
    const FareVo &fare = row.farevo();
    const auto fee = [](const std::string &value) {
        return Cell{QZTradeListGrid::unemptyString(QString::fromStdString(value)), Tint::Text};
    };
    if (identifier == QLatin1String("Commission"))
        return fee(fare.fare0());
    if (identifier == QLatin1String("StampDuty"))
        return fee(fare.fare1());
    if (identifier == QLatin1String("TradingFee"))
        return fee(fare.fare2());
    if (identifier == QLatin1String("TransactionLevy"))
        return fee(fare.fare3());
    // The trailing blank is part of the identifier and must match the one in dealColumns; without
    // it the column would fall through to a blank cell.
    if (identifier == QLatin1String("PlatformLicensing "))
        return fee(fare.fare6());
    if (identifier == QLatin1String("PayMoney"))
        return fee(fare.farex());
    if (identifier == QLatin1String("TotalTransactionFee"))
        return fee(fare.faret());
    // An identifier this grid does not know, such as one of the order grid's own, gives a blank
    // cell.
    return historyBlank();
}
