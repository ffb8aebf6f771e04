/*
 * Keeps the fund figures of one market as a fixed list of slots and rebuilds their text from the
 * last answer received. Setting a market clears the kept answers, lays out masked slots, emits
 * changed() and sends a query; the results come back through marginAnswered, cashAnswered or
 * fundsRefused. Answers and holdings changes both end in draw(), which starts from the kept answer
 * and adds m_increment, so a change is not added to text that already contains it. Whoever
 * displays the slots listens to changed() and reads them again.
 */
#include "trade/funds/QZAccountInfoLogic.h"

#include "platform/QZNamedClipboard.h"
#include "platform/QZNotificationCenter.h"
#include "session/member/UserModel.h"

#include "PBEnvelope.pb.h"

#include <QSize>

#include <cmath>

namespace {

// Slot titles of the margin layout; the cash layout renames 5 and 6.
const char *const kAccountInfoTitles[QZAccountInfoLogic::kSlotCount] = {
    "",         "证券市值", "可用资金", "可提资金",   "冻结资金", "可借金额", "已用额度",
    "风险比率", "股票抵押", "追缴保证金", "信用比率", "累计利息", "信用额度"};

} // namespace

QZAccountInfoLogic::QZAccountInfoLogic(QZFundsSender *sender, QObject *parent)
    : QObject(parent), m_sender(sender)
{
    // A sender passed in is not deleted here, so it must outlive this object. Without one, the
    // object makes its own.
    if (!m_sender) {
        m_ownRequests = new QZFundsRequests(this, this);
        m_sender = m_ownRequests;
    }
    // The slots must exist from the start: the net asset getters read slot 0 with at(), even
    // before a market is set.
    layoutSlots();
}

bool QZAccountInfoLogic::signedIn() const
{
    return m_signedIn ? m_signedIn() : UserModel::currentUser()->hasLoginStockAccount();
}

void QZAccountInfoLogic::setMarketType(qint64 marketType)
{
    m_marketType = marketType;
    m_isMargin = QZFundsText::isMarginMarket(marketType);
    // Both answers go, because draw() prefers a kept cash answer and would otherwise show the old
    // market's figures after a switch.
    m_fundInfo.reset();
    m_accountFundInfo.reset();
    m_increment = 0;
    layoutSlots();
    // Emitted before the query goes out, so listeners replace the old figures with the mask while
    // the answer is awaited.
    Q_EMIT changed();
    requestDataAction();
}

void QZAccountInfoLogic::layoutSlots()
{
    m_slots.clear();
    for (int i = 0; i < kSlotCount; ++i)
        m_slots.append({QString::fromUtf8(kAccountInfoTitles[i]), kMask, false});
    // Market 0 is titled in Hong Kong dollars; any other value gets the US dollar title, including
    // the initial -1.
    m_slots[0].title = m_marketType == 0 ? QStringLiteral("资产净值(港币)") : QStringLiteral("资产净值(美元)");
    m_risk.reset();
    if (m_isMargin)
        return;
    // These eight are hidden rather than removed, which leaves 0, 1, 2, 5 and 6 and keeps the slot
    // numbers equal in both layouts.
    for (int slot : {3, 4, 7, 8, 9, 10, 11, 12})
        m_slots[slot].hidden = true;
    m_slots[2].title = QStringLiteral("现金可用");
    m_slots[5].title = QStringLiteral("现金可取");
    m_slots[6].title = QStringLiteral("冻结资金");
}

QString QZAccountInfoLogic::accountTitle() const
{
    return QZFundsText::accountTitle(m_marketType, UserModel::currentUser()->stockAccount());
}

QSize QZAccountInfoLogic::contentSize() const
{
    return m_isMargin ? QSize(700, 108) : QSize(530, 58);
}

void QZAccountInfoLogic::requestDataAction()
{
    const QString exchangeType = QZFundsText::exchangeType(m_marketType);
    // A market without an exchange type sends nothing, and its slots keep their present text.
    if (exchangeType.isEmpty())
        return;
    m_sender->requestFunds(m_isMargin, exchangeType);
}

void QZAccountInfoLogic::refreshData()
{
    if (signedIn()) {
        requestDataAction();
        return;
    }
    mask();
    Q_EMIT changed();
}

void QZAccountInfoLogic::mask()
{
    for (Slot &slot : m_slots)
        slot.value = kMask;
    m_risk.reset();
}

bool QZAccountInfoLogic::lockScreenAction()
{
    if (!signedIn())
        return false;
    QZFundsText::lockTrading(QString());
    return true;
}

void QZAccountInfoLogic::incrementalChangesInHoldings(double change)
{
    // A single NaN would stay in the running sum and spoil each later total, so values that are
    // not finite are dropped.
    if (m_marketType != 0 || !std::isfinite(change))
        return;
    m_increment += change;
    draw();
}

// A null answer forgets the kept one and the increment but draws nothing, so the text already in
// the slots stays.
void QZAccountInfoLogic::marginAnswered(const FundInfoVo *info)
{
    m_fundInfo = info ? std::optional<FundInfoVo>(*info) : std::nullopt;
    // Zeroed before draw(), or the changes summed since the previous answer would be added to the
    // new figures.
    m_increment = 0;
    if (info)
        draw();
}

void QZAccountInfoLogic::cashAnswered(const AccountFundInfoVo *info)
{
    m_accountFundInfo = info ? std::optional<AccountFundInfoVo>(*info) : std::nullopt;
    m_increment = 0;
    if (info)
        draw();
}

void QZAccountInfoLogic::fundsRefused(bool margin, qint32 code, const QString &message)
{
    // The cash query ends the session on 20003 only.
    const bool locks = code == QZFundsText::kSessionEndedCode
                       || (margin && code == QZFundsText::kSignInEndedCode);
    QZFundsText::logRefusal(margin, code, message);
    if (locks)
        QZFundsText::lockTrading(code);
}

void QZAccountInfoLogic::draw()
{
    // The figures stay masked while trading is locked; the answer is kept
    // for the next refresh after an unlock.
    if (!signedIn())
        return;
    if (m_accountFundInfo)
        drawCash(*m_accountFundInfo);
    else if (m_fundInfo)
        drawMargin(*m_fundInfo);
    else
        return;
    Q_EMIT changed();
}

// Amounts get thousands separators; the ratios pass grouped as false and keep their text as
// received.
void QZAccountInfoLogic::setValue(int slot, const std::string &text, bool grouped)
{
    const QString value = QString::fromStdString(text);
    m_slots[slot].value = grouped ? QZFundsText::thousandsFromString(value) : value;
}

bool QZAccountInfoLogic::drawTotals(const std::string &assetBalance, const std::string &marketValue)
{
    QString asset = QString::fromStdString(assetBalance);
    QString market = QString::fromStdString(marketValue);
    // With 12345.60 received and an increment of 100.50, the text before grouping is 12446.10. At
    // zero the received text is used directly and is not reformatted to two decimals.
    if (m_increment != 0) {
        asset = QString::asprintf("%.2f", QZFundsText::leadingNumber(asset) + m_increment);
        market = QString::asprintf("%.2f", QZFundsText::leadingNumber(market) + m_increment);
    }
    m_slots[1].value = QZFundsText::thousandsFromString(market);
    m_slots[0].value = QZFundsText::thousandsFromString(asset);
    return m_slots[0].value.contains(QLatin1Char('.'));
}

void QZAccountInfoLogic::drawCash(const AccountFundInfoVo &info)
{
    if (!drawTotals(info.assetbalance(), info.marketvalue()))
        return;
    setValue(2, info.enablebalance());
    setValue(5, info.fetchbalance());
    setValue(6, info.frozenbalance());
}

std::string QZAccountInfoLogic::movedCollateral(const FundInfoVo &info) const
{
    // The stock collateral is a share of the market value of the same answer:
    // when the holdings' prices move that value, it moves in step, so no
    // figure of the summary mixes the answer with later prices.
    const double market = QZFundsText::leadingNumber(QString::fromStdString(info.marketvalue()));
    // The market value is the divisor below, so zero, a negative value or NaN returns the
    // collateral as received.
    if (m_increment == 0 || !(market > 0))
        return info.marginvalue();
    const double collateral =
        QZFundsText::leadingNumber(QString::fromStdString(info.marginvalue()));
    // Collateral 600 on a market value of 1000 with an increment of 50 gives 600 * 1050 / 1000 =
    // 630.00.
    return QString::asprintf("%.2f", collateral * (market + m_increment) / market).toStdString();
}

void QZAccountInfoLogic::drawMargin(const FundInfoVo &info)
{
    if (drawTotals(info.assetbalance(), info.marketvalue())) {
        setValue(2, info.enablebalance());
        setValue(3, info.gffetchbalancet());
        setValue(4, info.frozenbalance());
        if (m_isMargin) {
            setValue(5, info.loanlimit());
            setValue(6, info.loanvalue());
            setValue(8, movedCollateral(info));
            setValue(9, info.margincall());
            setValue(10, info.credit_ratio(), false);
            setValue(11, info.fineintegral());
            setValue(12, info.maxexposure());
        }
    }
    // Set even when drawTotals() returned false, since the ratio does not depend on the net
    // assets' text. In the cash layout this slot is hidden.
    setValue(kRiskSlot, info.marginratio(), false);
    m_risk = QZFundsText::riskLevel(QString::fromStdString(info.marginratio()));
}

QString QZAccountInfoLogic::netAssetIntegerPart() const
{
    // The mask has no point, so it comes back whole here and the decimal part is empty.
    const QString &text = m_slots.at(0).value;
    const qsizetype point = text.indexOf(QLatin1Char('.'));
    return point < 0 ? text : text.left(point);
}

QString QZAccountInfoLogic::netAssetDecimalPart() const
{
    const QString &text = m_slots.at(0).value;
    const qsizetype point = text.indexOf(QLatin1Char('.'));
    return point < 0 ? QString() : text.mid(point);
}

bool QZAccountInfoLogic::canPaste()
{
    return QZNamedClipboard::pasteboardWithName(QStringLiteral("DealClipboard"))
        ->holds(QStringLiteral("QZAccountInfoVC"));
}

void QZAccountInfoLogic::minutesItemClick(int tag, const QSize &viewSize, const QSize &grandparentSize) const
{
    // The frame is 4 larger each way and centred in the grandparent: a 530 x 90 view in 1000 x 600
    // gives 534 x 94 at (233, 253).
    const int w = viewSize.width() + 4;
    const int h = viewSize.height() + 4;
    const int x = grandparentSize.width() / 2 - w / 2;
    const int y = grandparentSize.height() / 2 - h / 2;
    const QVariantMap stock{{QStringLiteral("code"), QStringLiteral("00700.HK")},
                            {QStringLiteral("name"), QStringLiteral("腾讯控股")},
                            {QStringLiteral("dataType"), QStringLiteral("10000")}};
    const QVariantList control{QStringLiteral("QZAccountInfoVC"), QVariantList{x, y, w, h}, stock, m_marketType, 0};
    QZNotificationCenter::defaultCenter()->post(QStringLiteral("DealClipboardName"), QVariant(),
                                                {{QStringLiteral("tag"), tag}, {QStringLiteral("control"), control}});
}
