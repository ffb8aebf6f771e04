/*
 * Keeps one market's holdings and re-prices them from quotes. A refresh asks the sender for
 * holdings; their answer rebuilds m_rows, notes in m_pricedAt the price each market value stands
 * at, and asks for quotes. The quote answer then moves the market values by the price difference
 * and works out profit and ratio afresh. The view hears of changes through signals and reads texts
 * back through cell() and markTip(), while the menu actions work on the row stored by
 * setSelectRow.
 */
#include "trade/positions/QZPositionsLogic.h"

#include "common/QZCommonLog.h"
#include "platform/QZNotificationCenter.h"
#include "platform/QZScheduler.h"
#include "session/member/UserModel.h"

#include <cmath>

namespace {

// A figure text as a double; text that is no number counts as 0.
double positionsNumber(const QString &value)
{
    bool ok = false;
    const double result = value.trimmed().toDouble(&ok);
    return ok && std::isfinite(result) ? result : 0.0;
}

bool positionsIsNumber(const QString &value)
{
    bool ok = false;
    const double result = value.trimmed().toDouble(&ok);
    return ok && std::isfinite(result);
}

// The holding's whole cost from the server's market value and profit and
// loss, which carry it unrounded; empty when either is missing.
QString positionsCostBalance(const HoldsVo &hold)
{
    const QString value = QZTradeListGrid::text(hold.marketvalue());
    const QString income = QZTradeListGrid::text(hold.incomebalance());
    // A missing figure must not count as 0 here, as that would give a wrong cost. The empty text
    // makes exactCostPrice fall back to the shown cost price.
    if (!positionsIsNumber(value) || !positionsIsNumber(income))
        return QString();
    // Market value 350250 with a profit of 110 gives a cost of 350140. Seventeen significant
    // digits let the double survive the trip through text unchanged.
    return QString::number(positionsNumber(value) - positionsNumber(income), 'g', 17);
}

} // namespace

QZPositionsLogic::QZPositionsLogic(QZPositionsSender *sender, QObject *parent)
    : QObject(parent), m_sender(sender)
{
}

const QList<QZTradeListGrid::ColumnRule> &QZPositionsLogic::columnRules()
{
    static const QList<QZTradeListGrid::ColumnRule> rules = {
        {"code", "代码", 90, 70, 190, QZTradeListGrid::kLeft},
        {"name", "名称", 110, 90, 210, QZTradeListGrid::kLeft},
        {"chiYouNum", "持有数量", 80, 60, 180, QZTradeListGrid::kRight},
        // As wide as "持有数量": 70 cut "200,000.00", a common holding.
        {"KeMaiNum", "可卖数量", 80, 60, 180, QZTradeListGrid::kRight},
        {"yingKuiAmount", "盈亏", 90, 70, 190, QZTradeListGrid::kRight},
        {"YingKuiScale", "盈亏比例", 70, 50, 170, QZTradeListGrid::kRight},
        {"chengBenPrice", "成本价", 70, 50, 170, QZTradeListGrid::kRight},
        {"lastPrice", "现价", 70, 50, 170, QZTradeListGrid::kRight},
        {"shiZhi", "市值", 100, 80, 200, QZTradeListGrid::kRight},
    };
    return rules;
}

QList<QZTradeListGrid::Column> QZPositionsLogic::columns(const QVariant &saved)
{
    return QZTradeListGrid::chooseColumns(columnRules(), saved);
}

// One tag for each entry of columnRules, in the same order. The run skips 897, so a tag is not 889
// plus the position: position 8 has 898.
QList<int> QZPositionsLogic::columnTags() { return {889, 890, 891, 892, 893, 894, 895, 896, 898}; }

bool QZPositionsLogic::signedIn() const
{
    // A function given through setSignedIn replaces the member's flag entirely and is asked again
    // on each call.
    if (m_signedIn)
        return m_signedIn();
    return UserModel::currentUser()->hasLoginStockAccount();
}

// Sends nothing when the market has no exchange type. Callers check the sign-in first, since this
// method does not.
void QZPositionsLogic::requestHoldings()
{
    const QString exchange = exchangeType();
    if (!exchange.isEmpty())
        m_sender->requestHoldings(exchange);
}

void QZPositionsLogic::setMarkType(int markType)
{
    // Stored before the request, because requestHoldings derives the exchange type from it. Signed
    // out, the market is still kept for a later refresh.
    m_markType = markType;
    if (signedIn())
        requestHoldings();
}

void QZPositionsLogic::setAccount(const QString &account)
{
    m_account = account;
    if (signedIn())
        requestHoldings();
}

void QZPositionsLogic::refreshAccountsListView(bool withHoldings)
{
    if (!signedIn())
        return;
    // Asking for holdings is enough here: holdingsAnswered requests the quotes itself once the
    // rows are in place.
    if (withHoldings)
        requestHoldings();
    else
        refreshAccountsListDataLastPrice();
}

void QZPositionsLogic::lev2SwitchAction()
{
    if (m_markType != 0)
        return;
    // Does nothing when signed out, yet the signal below still goes out, so the prompt follows the
    // right in either case.
    refreshAccountsListView(false);
    Q_EMIT level2PromptChanged();
}

// The rows go whichever value is passed. The m_pricedAt entries stay behind, and the next accepted
// holdings answer rebuilds them.
void QZPositionsLogic::setIsLock(bool isLock)
{
    m_isLock = isLock;
    // Nothing asked before the lock lands after it.
    m_sender->endChannels();
    m_rows.clear();
    Q_EMIT rowsChanged();
}

void QZPositionsLogic::setCodeTable(const QList<CodeRow> &rows) { m_codeTable = rows; }

double QZPositionsLogic::exactCostPrice(const QZPositionModel &row)
{
    // The shown cost price is rounded to three decimals: 1,100 shares bought
    // for 350,140.00 show 318.309, which would be 0.10 off at every price.
    const double amount = positionsNumber(row.currentAmount);
    // A quantity of 0 would divide by zero, and an empty costBalance means the server left out a
    // figure; both cases use the rounded cost price instead.
    if (positionsIsNumber(row.costBalance) && amount != 0)
        return positionsNumber(row.costBalance) / amount;
    return positionsNumber(row.costPrice);
}

QString QZPositionsLogic::incomeText(const QString &lastPrice, double costPrice,
                                     const QString &currentAmount)
{
    // A price of 318.5 against 350140 / 1100 for 1100 shares gives "+210.000000". A loss brings
    // its own minus sign from the format, and exactly 0 gives "0.000000" without a sign.
    const double income = (positionsNumber(lastPrice) - costPrice) * positionsNumber(currentAmount);
    return income > 0 ? QString::asprintf("+%f", income) : QString::asprintf("%f", income);
}

QString QZPositionsLogic::ratioText(const QString &lastPrice, double cost)
{
    // No cost, no ratio: the grid shows "--".
    if (cost == 0)
        return QStringLiteral("0");
    // Price 11 against cost 10 gives "+10.000000%". The text keeps its percent sign, which cell()
    // has to strip before it can read the number again.
    const double ratio = (positionsNumber(lastPrice) - cost) / cost * 100.0;
    if (ratio > 0)
        return QString::asprintf("+%f%%", ratio);
    if (ratio < 0)
        return QString::asprintf("%f%%", ratio);
    return QStringLiteral("0");
}

void QZPositionsLogic::holdingsRefused(qint32 code)
{
    // Other refusals leave the rows and the sign-in as they are.
    if (code != kSessionEndedCode && code != kSignInEndedCode)
        return;
    // The handler stands in for the default below; when it is set, neither the flag is cleared nor
    // the notification posted.
    if (m_onTradeLock) {
        m_onTradeLock();
        return;
    }
    // Cleared before posting, so an observer of "lockAction" that reads the flag finds trading
    // signed out.
    UserModel::currentUser()->setHasLoginStockAccount(false);
    QZNotificationCenter::defaultCenter()->post(QStringLiteral("lockAction"), QString());
}

void QZPositionsLogic::holdingsAnswered(const QString &exchangeType, const QList<HoldsVo> &holds)
{
    // The market may have changed while the request was under way. An answer for the former
    // exchange type is dropped, or its holdings would appear under the new market.
    if (exchangeType != this->exchangeType())
        return;
    QList<QZPositionModel> rows;
    for (const HoldsVo &hold : holds) {
        QZPositionModel row;
        row.setStockCode(QZTradeListGrid::text(hold.stockcode()));
        row.stockName = QZTradeListGrid::text(hold.stockname());
        row.enableAmount = QZTradeListGrid::text(hold.enableamount());
        row.currentAmount = QZTradeListGrid::text(hold.currentamount());
        row.lastPrice = QZTradeListGrid::text(hold.lastprice());
        row.incomeBalance = QZTradeListGrid::text(hold.incomebalance());
        row.costPrice = QZTradeListGrid::text(hold.costprice());
        row.costBalance = positionsCostBalance(hold);
        row.marketValue = QZTradeListGrid::text(hold.marketvalue());
        row.marketValueRate = QZTradeListGrid::text(hold.marketvaluerate());
        row.incomeRatio = QZTradeListGrid::text(hold.incomeratio());
        // A stock already listed keeps its latest quoted price, marks and data type, so the row
        // does not fall back to the answer's price until the next quotes come. Stocks not listed
        // before keep the answer's own figures.
        for (const QZPositionModel &previous : std::as_const(m_rows)) {
            if (previous.stockCode() != row.stockCode())
                continue;
            row.lastPrice = previous.lastPrice;
            row.isRealTime = previous.isRealTime;
            row.status = previous.status;
            row.residualValue = previous.residualValue;
            row.dataType = previous.dataType;
            const double cost = exactCostPrice(previous);
            row.incomeBalance = incomeText(previous.lastPrice, cost, previous.currentAmount);
            row.marketValueRate = ratioText(previous.lastPrice, cost);
        }
        rows.append(row);
    }
    m_rows = rows;
    // The answer's market values stand at its own prices: the next quotes
    // move them from there, whatever price a row shows meanwhile.
    m_pricedAt.clear();
    // With 1000 shares answered at 10.00 and worth 10000.00, while the row still shows 10.20, a
    // next quote of 10.50 must add 500.00, counted from 10.00. Counting from the shown price would
    // add just 300.00.
    for (const HoldsVo &hold : holds)
        m_pricedAt.insert(QZTradeListGrid::text(hold.stockcode()),
                          QZTradeListGrid::text(hold.lastprice()));
    // Listeners can show the new holdings at once, before the quotes asked for on the next line
    // arrive.
    Q_EMIT rowsChanged();
    refreshAccountsListDataLastPrice();
}

void QZPositionsLogic::refreshAccountsListDataLastPrice()
{
    // Without a code table no data type can be looked up, so no request is sent and listeners are
    // just told to read the rows again.
    if (m_codeTable.isEmpty()) {
        Q_EMIT rowsChanged();
        return;
    }
    QStringList elements;
    for (QZPositionModel &row : m_rows) {
        // Looked up once and kept on the row; holdingsAnswered carries it over to the rebuilt row.
        // The first entry with a matching code wins.
        if (row.dataType.isEmpty()) {
            for (const CodeRow &entry : std::as_const(m_codeTable)) {
                if (entry.code == row.stockCode()) {
                    row.dataType = entry.dataType;
                    break;
                }
            }
        }
        // A code absent from the table has no data type and is left out of the request, so its row
        // keeps the figures it has.
        if (!row.dataType.isEmpty())
            elements.append(QStringLiteral("{\"securityCode\":\"%1\",\"dataType\":\"%2\"}")
                                .arg(row.stockCode(), row.dataType));
    }
    // The objects are joined into one JSON array for a single request. With no rows, or none with
    // a data type, nothing is sent.
    if (!elements.isEmpty())
        m_sender->requestQuotes(QStringLiteral("[%1]").arg(elements.join(QLatin1Char(','))));
}

void QZPositionsLogic::quotesAnswered(const QList<SimpleBysecurityCodesVO> &quotes)
{
    // Kept so that hasQuotes and the two profit columns can tell whether quotes have come; an
    // empty answer makes those columns show "--" again.
    m_quotes = quotes;
    double total = 0;
    for (const SimpleBysecurityCodesVO &quote : quotes) {
        const QString code = QZTradeListGrid::text(quote.securitycode());
        const QString lastPrice = QZTradeListGrid::text(quote.lastprice());
        for (QZPositionModel &row : m_rows) {
            if (row.stockCode() != code)
                continue;
            // The market value moves from the price it stands at, which after a new holdings
            // answer can differ from the shown one. The row's own price serves when the code has
            // no entry.
            const QString pricedAt = m_pricedAt.value(code, row.lastPrice);
            // From 10.00 to 10.50 with 1000 shares the change is 500, taking 10000.00 to
            // "10500.00". A fraction of a share is cut off before multiplying.
            const double delta = (positionsNumber(lastPrice) - positionsNumber(pricedAt)) *
                                 std::trunc(positionsNumber(row.currentAmount));
            row.marketValue = QString::asprintf("%.2f", positionsNumber(row.marketValue) + delta);
            // The sum takes the unrounded change, whereas the row's market value is rounded to two
            // decimals at each step.
            total += delta;
            row.lastPrice = lastPrice;
            // Moves the base along with the value. Otherwise the next quote would add this same
            // change a second time.
            m_pricedAt.insert(code, lastPrice);
            row.isRealTime = QZTradeListGrid::text(quote.isrealtime());
            row.status = QZTradeListGrid::text(quote.status());
            row.residualValue = QZTradeListGrid::text(quote.residualvalue());
            const double cost = exactCostPrice(row);
            row.incomeBalance = incomeText(row.lastPrice, cost, row.currentAmount);
            row.marketValueRate = ratioText(row.lastPrice, cost);
        }
    }
    // Sent for each quote answer of this market, even with a total of 0. Receivers get a
    // difference to add, not a new total.
    if (m_markType == 0)
        Q_EMIT incrementalChanges(total);
    Q_EMIT rowsChanged();
}

// A row outside the list or an unknown identifier gives an empty text, so a new column in
// columnRules needs a branch here as well.
QZPositionsLogic::Cell QZPositionsLogic::cell(int index, const QString &identifier) const
{
    if (!hasRow(index))
        return {};
    const QZPositionModel &row = m_rows.at(index);
    if (identifier == QLatin1String("code"))
        return {QZTradeListGrid::unemptyString(row.codeShowed())};
    if (identifier == QLatin1String("name"))
        return {QZTradeListGrid::unemptyString(row.stockName)};
    if (identifier == QLatin1String("chengBenPrice"))
        return {QZTradeListGrid::unemptyString(row.costPrice)};
    if (identifier == QLatin1String("lastPrice"))
        return {QZTradeListGrid::unemptyString(row.lastPrice)};
    if (identifier == QLatin1String("chiYouNum"))
        return {QZTradeListGrid::thousandsFromString(row.currentAmount)};
    if (identifier == QLatin1String("KeMaiNum"))
        return {QZTradeListGrid::thousandsFromString(row.enableAmount)};
    if (identifier == QLatin1String("shiZhi"))
        return {QZTradeListGrid::thousandsFromString(row.marketValue)};
    if (identifier == QLatin1String("yingKuiAmount")) {
        // Profit depends on a current price, so until quotes arrive the cell shows "--" in the
        // plain text tint, although the row may hold the server's figure.
        if (m_quotes.isEmpty())
            return {QStringLiteral("--")};
        const double income = positionsNumber(row.incomeBalance);
        const Tint tint = income > 0 ? Tint::Rise : income < 0 ? Tint::Fall : Tint::Stop;
        return {QZTradeListGrid::thousandsThreeDecimals(income), tint};
    }
    if (identifier == QLatin1String("YingKuiScale")) {
        if (m_quotes.isEmpty())
            return {QStringLiteral("--")};
        // Reads back the form written by ratioText: "+10.000000%" becomes 10 and is shown as
        // "+10.000%". A ratio of 0, which also stands for a missing cost, is shown as "--".
        QString rate = row.marketValueRate;
        rate.remove(QLatin1Char('%'));
        const double ratio = positionsNumber(rate);
        if (ratio > 0)
            return {QString::asprintf("+%.3f%%", ratio), Tint::Rise};
        if (ratio < 0)
            return {QString::asprintf("%.3f%%", ratio), Tint::Fall};
        return {QStringLiteral("--"), Tint::Stop};
    }
    return {};
}

QString QZPositionsLogic::markTip(int index, int area) const
{
    if (!hasRow(index))
        return {};
    const QZPositionModel &row = m_rows.at(index);
    const auto statusTip = [&row]() -> QString {
        if (row.status == QLatin1String("5")) {
            // Residual value text that is missing or no number counts as 0 and reads "0"; 0.0123
            // reads "0.01230".
            const double residual = positionsNumber(row.residualValue);
            return QStringLiteral("已收回,剩余价值为%1")
                .arg(residual == 0 ? QStringLiteral("0") : QString::asprintf("%.5f", residual));
        }
        if (row.status == QLatin1String("1"))
            return QStringLiteral("已停牌");
        return {};
    };
    // A delayed row uses area 0 for the delay mark and moves the status mark to the other area.
    // For other rows the status takes area 0 and the second area has no tip.
    if (row.isRealTime == QLatin1String("0"))
        return area == 0 ? QStringLiteral("延时15分钟行情") : statusTip();
    return area == 0 ? statusTip() : QString();
}

UserTradeModel QZPositionsLogic::tradeRow(int index) const
{
    // Does no range check of its own; callers test hasRow first.
    const QZPositionModel &row = m_rows.at(index);
    return UserTradeModel::itemWithCode(row.stockCode(), row.stockName);
}

void QZPositionsLogic::buyAction()
{
    if (!hasRow(m_selectRow))
        return;
    const UserTradeModel row = tradeRow(m_selectRow);
    // The third argument is the side, 0 to buy and 1 to sell, and must agree between the two
    // calls. The ticket's first flag is true for the whole-quantity actions.
    QZTradeListGrid::postPositionList(row, m_markType, 0);
    QZTradeListGrid::postTicket(row, m_markType, 0, false, false);
}

void QZPositionsLogic::sellAction()
{
    if (!hasRow(m_selectRow))
        return;
    const UserTradeModel row = tradeRow(m_selectRow);
    QZTradeListGrid::postPositionList(row, m_markType, 1);
    QZTradeListGrid::postTicket(row, m_markType, 1, false, false);
}

void QZPositionsLogic::allBuyAction()
{
    if (!hasRow(m_selectRow))
        return;
    // The row taken now goes to the ticket after the delay.
    const UserTradeModel row = tradeRow(m_selectRow);
    QZTradeListGrid::postPositionList(row, m_markType, 0);
    // The row is captured by value, so a selection change or a new holdings answer during the 100
    // ms does not alter the stock sent to the ticket.
    QZScheduler::shared()->after(kTradeAllDelayMs, this, [this, row] {
        QZTradeListGrid::postTicket(row, m_markType, 0, true, false);
    });
}

void QZPositionsLogic::allSellAction()
{
    if (!hasRow(m_selectRow))
        return;
    QZTradeListGrid::postPositionList(tradeRow(m_selectRow), m_markType, 1);
    // The row selected when the delay ends.
    QZScheduler::shared()->after(kTradeAllDelayMs, this, [this] {
        // Checked again because a lock or a shorter holdings answer within the delay can leave the
        // selected index outside the rows.
        if (hasRow(m_selectRow))
            QZTradeListGrid::postTicket(tradeRow(m_selectRow), m_markType, 1, true, false);
    });
}

void QZPositionsLogic::searchPriceAction()
{
    if (!hasRow(m_selectRow))
        return;
    const QZPositionModel &row = m_rows.at(m_selectRow);
    QZTradeListGrid::showQuote(row.stockCode(), row.stockName, m_codeTable);
}
