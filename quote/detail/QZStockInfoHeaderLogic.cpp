/*
 * Turns a security's snapshot into what the detail header shows: price line, time and status
 * texts, which buttons appear, the flag chips with their frames and tips, and the rows of the
 * watchlist pop-up. The functions keep no state of their own; results go back by value, except
 * that the chips live in an array the caller holds and passes in again for each update. Most
 * decisions start by splitting the entity's data type into a market and a stock type, then branch
 * on those two numbers.
 */
#include "quote/detail/QZStockInfoHeaderLogic.h"

#include "charts/data/KLineCommon.h"
#include "common/CommonTools.h"
#include "session/records/QZStockInfoEntity.h"
#include "session/records/QZTradingStatus.h"

#include <QVariantList>

#include <cmath>

namespace qz {

namespace {

// Text that holds no number reads as 0, so a missing previous close and a literal zero are handled
// alike by priceLine.
double headerFloat(const QString &text)
{
    return text.trimmed().toDouble();
}

// The whole number a futures price line shows: a reading past qint64 (or
// no number at all) shows 0, as a price without a previous close does.
QString headerWholeNumber(double value)
{
    // Rounds towards positive infinity, so 17.2 gives 18 and -17.2 gives -17.
    const double whole = std::ceil(value);
    // As a double this literal becomes 2^63, one past the largest qint64. The comparison must
    // therefore stay strict, or the cast below could overflow.
    constexpr double kLimit = 9223372036854775807.0;
    return std::isfinite(whole) && whole > -kLimit && whole < kLimit
               ? QString::number(qint64(whole))
               : QStringLiteral("0");
}

bool headerNonEmpty(const QString &text)
{
    return !text.isEmpty();
}

const char *const kChipOrange = "#FFA300";
const char *const kChipBlue = "#60B4F9";
const char *const kChipRed = "#E6162D";

} // namespace

// Example for stock type 8 with a non-zero previous close: price 17850.2, zd 120.4 and zdf "0.68%"
// give the price "17851↑ ", the change "+121  +0.68%" and direction 1.
QZStockInfoHeaderLogic::PriceLine QZStockInfoHeaderLogic::priceLine(const QZStockInfoEntity &entity)
{
    PriceLine line;
    qint64 market = 0;
    qint64 stockType = 0;
    CommonTools::judgeMarket(&market, &stockType, entity.dataType());
    const double yClose = headerFloat(entity.yClose());
    double zd = headerFloat(entity.zd);
    double price = headerFloat(entity.price);
    // Without a previous close there is nothing to measure a change against, so both numbers are
    // zeroed before formatting. The line then has direction 0 and no arrow, and value is 0 as
    // well.
    if (yClose == 0) {
        zd = 0;
        price = 0;
    }
    QString priceText;
    QString zdText;
    if (stockType == 8) {
        priceText = headerWholeNumber(price);
        zdText = headerWholeNumber(zd);
    } else {
        const bool isIndex = CommonTools::isIndexType(entity.stockType);
        priceText = KLineCommon::floatPriceToString(price, market, isIndex);
        zdText = KLineCommon::floatPriceToString(zd, market, isIndex);
    }
    QString zdf = entity.zdf;
    // Only a rise gets a sign added here. For a fall, the minus in zdText comes from formatting
    // the negative number, and zdf is passed on as received.
    if (zd > 0) {
        zdText = QStringLiteral("+") + zdText;
        zdf = QStringLiteral("+") + zdf;
        priceText += QStringLiteral("↑");
        line.direction = 1;
    } else if (zd < 0) {
        priceText += QStringLiteral("↓");
        line.direction = -1;
    } else {
        // An unchanged price shows this fixed text whatever the market's decimals, replacing the
        // formatted zero, for stock type 8 too.
        zdText = QStringLiteral("0.000");
    }
    line.price = priceText + QLatin1Char(' ');
    // The two-argument form of arg fills both places in one pass, so a percent sign inside the
    // first text is not taken for a place marker.
    line.change = QStringLiteral("%1  %2").arg(zdText, zdf);
    // Grey depends on the trading status alone; direction is still filled in, so the caller has to
    // weigh the two.
    line.grey = !qz::isTradingStatus(entity.status());
    line.value = price;
    line.yClose = yClose;
    return line;
}

QString QZStockInfoHeaderLogic::timeText(const QZStockInfoEntity &entity)
{
    if (entity.time.isEmpty())
        return QStringLiteral("-- --");
    // The suffix only names the time zone; the time itself is not converted.
    return entity.time + (entity.marketType == 2 ? QStringLiteral(" 美东") : QStringLiteral(" 北京"));
}

QString QZStockInfoHeaderLogic::statusText(const QZStockInfoEntity &entity)
{
    const QString text = qz::isTradingStatus(entity.status()) ? entity.tradeStatusDescr : entity.statusDescription;
    return text.isEmpty() ? QString("") : text;
}

QZStockInfoHeaderLogic::Buttons QZStockInfoHeaderLogic::buttons(const QZStockInfoEntity &entity)
{
    qint64 market = 0;
    qint64 stockType = 0;
    CommonTools::judgeMarket(&market, &stockType, entity.dataType());
    Buttons b;
    b.fastTrade = !CommonTools::isIndexType(stockType) && market != 1 && stockType != 8;
    b.alert = stockType != 6 && stockType != 7;
    // The alert sign's margin is 48 smaller when the fast-trade buttons are absent. A market 1
    // security of a type other than 6 or 7, for instance, has the alert but no fast trade, and
    // gets -44.
    b.alertRightMargin = b.fastTrade ? 4 : -44;
    return b;
}

bool QZStockInfoHeaderLogic::hasUnderlyingLine(const QZStockInfoEntity &entity)
{
    qint64 market = 0;
    qint64 stockType = 0;
    CommonTools::judgeMarket(&market, &stockType, entity.dataType());
    return stockType == 2 || stockType == 3;
}

// The match is exact, suffix and letter case included; a code outside these three gets the general
// type.
QString QZStockInfoHeaderLogic::underlyingDataType(const QString &code)
{
    if (code == QLatin1String("HSI.HK") || code == QLatin1String("HSCCI.HK") || code == QLatin1String("HSCEI.HK"))
        return QStringLiteral("10001");
    return QStringLiteral("10000");
}

// The member status is a precondition for both markets. After that, market 0 needs only the Hong
// Kong margin flag, while market 2 needs the US stock status and the US margin flag together.
bool QZStockInfoHeaderLogic::needsMarginQuery(const QZStockInfoEntity &entity, const Member &member)
{
    qint64 market = 0;
    qint64 stockType = 0;
    CommonTools::judgeMarket(&market, &stockType, entity.dataType());
    if (member.status != QLatin1String("6"))
        return false;
    if (market == 0 && !CommonTools::isIndexType(stockType) && member.hkMarginStatus == QLatin1String("1"))
        return true;
    return market == 2 && stockType != 1 && member.usStockStatus == QLatin1String("2")
           && member.usMarginStatus == QLatin1String("1");
}

// The chips start hidden and without a frame; configTipsBtnHidden places them once the label's
// frame is known.
std::array<QZStockInfoHeaderLogic::ChipState, 4> QZStockInfoHeaderLogic::initialChips()
{
    std::array<ChipState, 4> chips;
    chips[Finance] = {false, {}, QStringLiteral("融"), kChipOrange, QString(""), {155, 18}};
    chips[ShortSell] = {false, {}, QStringLiteral("沽"), kChipOrange, QString(""), {85, 18}};
    chips[Tong] = {false, {}, QStringLiteral("通"), kChipBlue, QString(""), {110, 18}};
    chips[Jing] = {false, {}, QStringLiteral("竞"), kChipRed, QString(""), {140, 18}};
    return chips;
}

// False means the entity carried no flags for its market. The first chip's frame, and its tip if a
// ratio was given, have changed by then, but every shown flag keeps its earlier value. The same
// holds for markets other than 0 and 1, which return true.
bool QZStockInfoHeaderLogic::configTipsBtnHidden(const QZStockInfoEntity &entity, bool hideMargin,
                                                 const QRectF &label, std::array<ChipState, 4> &chips,
                                                 const QString &marginRatio)
{
    qint64 market = 0;
    qint64 stockType = 0;
    CommonTools::judgeMarket(&market, &stockType, entity.dataType());
    // Frames in the header's measure from its bottom left, as the label's.
    const double x = label.x(), y = label.y(), w = label.width(), h = label.height();
    ChipState &finance = chips[Finance];
    // Starts 8 to the right of the label, centred on its height and then lowered by 2. A label at
    // (10, 30) sized 100 by 20 gives x 118 and y 30. A hidden margin chip has width 0 but still
    // marks where the next chip starts.
    finance.frame = QRectF(x + w + 8, y - 2 + h / 2 - 8, hideMargin ? 0 : 16, 16);
    // A null ratio, the default, leaves the tip from an earlier call in place.
    if (!marginRatio.isNull())
        finance.tip = QStringLiteral("支持融资，融资抵押率%1").arg(marginRatio);
    if (market == 1) {
        const QString flag = entity.hsgtFlag;
        if (flag.isEmpty())
            return false;
        finance.tip = flag == QLatin1String("1")   ? QStringLiteral("沪股通标的股票")
                      : flag == QLatin1String("3") ? QStringLiteral("深股通标的股票")
                      : flag == QLatin1String("4") ? QStringLiteral("沪深股通标的股票")
                                                   : QString("");
        // A non-empty flag other than "0" shows the chip, even one without a tip text of its own
        // above.
        finance.shown = flag != QLatin1String("0");
        finance.label = QStringLiteral("通");
        finance.colour = kChipBlue;
        finance.tipSize = {90, 18};
        return true;
    }
    if (market != 0)
        return true;
    if (!headerNonEmpty(entity.emptyFlag) && !headerNonEmpty(entity.huFlag) && !headerNonEmpty(entity.shenFlag)
        && !headerNonEmpty(entity.casFlag))
        return false;
    // The market 1 branch reuses this same chip with another label, colour and tip size, so these
    // are set again when the header moves back to a market 0 security.
    finance.tipSize = {155, 18};
    finance.label = QStringLiteral("融");
    finance.colour = kChipOrange;
    finance.shown = !hideMargin;
    const QString hu = entity.huFlag;
    const QString shen = entity.shenFlag;
    chips[ShortSell].shown = entity.emptyFlag == QLatin1String("Y");
    // The chip hides only when both flags are "N" or both are empty; a single "Y" is enough to
    // show it.
    const bool bothNo = hu == QLatin1String("N") && shen == QLatin1String("N");
    const bool bothMissing = hu.isEmpty() && shen.isEmpty();
    chips[Tong].shown = !(bothNo || bothMissing);
    chips[Jing].shown = entity.casFlag == QLatin1String("Y");
    // Each chip is placed from the one before it, so the shown flags must be settled before this
    // loop. Hidden chips take no width and add no gap: with the first chip shown at 118 and the
    // second hidden, the second gets left 138 and width 0, and the third also starts at 138.
    const ChipState *previous = &finance;
    for (int i = ShortSell; i <= Jing; ++i) {
        ChipState &chip = chips[size_t(i)];
        const double left = previous->frame.x() + previous->frame.width() + (previous->shown ? 4 : 0);
        chip.frame = QRectF(left, y - 2, chip.shown ? 16 : 0, h);
        previous = &chip;
    }
    chips[ShortSell].tip = QStringLiteral("可沽空的股票");
    chips[Jing].tip = QStringLiteral("参与收市竞价交易的股票");
    const bool huY = hu == QLatin1String("Y"), huN = hu == QLatin1String("N");
    const bool shenY = shen == QLatin1String("Y"), shenN = shen == QLatin1String("N");
    chips[Tong].tip = huY && shenY   ? QStringLiteral("沪深港通标的股票")
                      : huY && shenN ? QStringLiteral("沪港通标的股票")
                      : huN && shenY ? QStringLiteral("深港通标的股票")
                                     : QString("");
    return true;
}

// Type 0 lists every group with the last field false; type 1 lists only the groups holding the
// code, with it true. Other types give an empty list.
QList<QZStockInfoHeaderLogic::GroupRow>
QZStockInfoHeaderLogic::configCustomGroups(int type, const QVariantMap &groupStocks, const QString &code)
{
    if (type != 0 && type != 1)
        return {};
    QList<GroupRow> rows;
    const QVariantList groups = groupStocks.value(QStringLiteral("OptionalStock_Custom")).toList();
    for (const QVariant &g : groups) {
        const QVariantMap group = g.toMap();
        GroupRow row{group.value(QStringLiteral("OptionalStock_GroupName")).toString(),
                     group.value(QStringLiteral("OptionalStock_GroupId")).toString(),
                     group.value(QStringLiteral("OptionalStock_GroupOrderNum")).toString(), type == 1};
        if (type == 1) {
            bool holds = false;
            for (const QVariant &entry : group.value(QStringLiteral("OptionalStock_GroupArr")).toList()) {
                const QVariantMap stock = entry.toMap();
                if (stock.value(QStringLiteral("securityCode")).toString() == code) {
                    holds = true;
                    // One match settles it, so a code stored twice in a group still yields one
                    // row.
                    break;
                }
            }
            if (!holds)
                continue;
        }
        rows.append(row);
    }
    // Added after the filtering, so types 0 and 1 always return at least this row, even when no
    // group holds the code. Its id "-1" sets it apart from the custom groups.
    rows.prepend(GroupRow{type == 0 ? QStringLiteral("添加自选") : QStringLiteral("删除自选"), QStringLiteral("-1"),
                          QString(), true});
    return rows;
}

QPointF QZStockInfoHeaderLogic::popupOrigin(const QPointF &buttonBottomLeft, double popupHeight)
{
    // The y of the result plus the height is always the button's y plus 280, so the pop-up's far
    // edge stays put as rows are added: height 200 gives an offset of 80, height 300 gives -20.
    return {buttonBottomLeft.x() - 276, buttonBottomLeft.y() + 280 - popupHeight};
}

} // namespace qz
