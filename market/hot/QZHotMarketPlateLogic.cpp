/*
 * Requests the top blocks for the current tab, stores each answer under the tab that asked and
 * copies the leading entries into the cells, then emits cellsChanged. A curentIndex of 0 means the
 * industry tab and any other value the concept tab. Clicks on a block or on the way to more are
 * turned into navigation targets through a small table by market. The free functions at the end
 * write the change texts and choose their colour keys.
 */
#include "market/hot/QZHotMarketPlateLogic.h"

#include "market/hot/QZHotMarketCellText.h"
#include "protocol/Request.h"

#include "PBEnvelope.pb.h"

namespace {

// Navigation numbers of one market. Both arrays are indexed by tab, 0 for industry and 1 for
// concept.
struct PlateNavigation
{
    qint64 firstMenu;
    qint64 tabs[2];
    qint64 codes[2];
};

const PlateNavigation *plateNavigation(qint64 marketType)
{
    static const PlateNavigation hk{1, {8, 9}, {8, 9}};
    static const PlateNavigation ashare{3, {6, 7}, {0x48534C4F, 0x48534C50}};
    static const PlateNavigation us{2, {8, 9}, {0x5553415C, 0x5553415D}};
    switch (marketType) {
    case 0:
        return &hk;
    case 1:
        return &ashare;
    case 2:
        return &us;
    default:
        // Callers must handle null, the result for a market type other than 0, 1 or 2.
        return nullptr;
    }
}

// Unlike hotcell::valueOf, this tells a text that is no number from a zero, and it does not drop a
// trailing "%", so "0.81%" is rejected. For "nan" or "inf" the value is written although the
// result is false, so test the result before using it.
bool plateIsNumber(const QString &text, double *value)
{
    bool ok = false;
    const double v = text.trimmed().toDouble(&ok);
    if (ok && value)
        *value = v;
    return ok && qIsFinite(v);
}

} // namespace

QZHotMarketPlateLogic::QZHotMarketPlateLogic(qint64 marketType, QObject *parent) : QObject(parent), m_marketType(marketType)
{
}

QString QZHotMarketPlateLogic::dataType(qint64 tab) const
{
    // Keeps the market type within the prefix array; an empty result makes the request leave its
    // data type unset.
    if (m_marketType < 0 || m_marketType > 2)
        return QString();
    static const char *const prefixes[] = {"1000", "3000", "2000"};
    // The market picks the prefix and the tab the last digit: A-shares, type 1, on the concept tab
    // give "30007".
    return QString::fromLatin1(prefixes[m_marketType]) + (tab == 0 ? QLatin1Char('6') : QLatin1Char('7'));
}

void QZHotMarketPlateLogic::requestBlockData()
{
    const qint64 tab = curentIndex == 0 ? 0 : 1;
    HqPublicQueryBlockIndustryRequest industry;
    HqPublicQueryBlockConceptRequest conceptAsk;
    // The two requests are separate message classes with the same setters, so one generic lambda
    // fills both, though only the current tab's request is sent.
    const auto fill = [this, tab](auto &m) {
        if (const QString type = dataType(tab); !type.isEmpty())
            m.set_datatype(type.toStdString());
        m.set_offset("0");
        m.set_limit("6");
        m.set_order("DESC");
    };
    fill(industry);
    fill(conceptAsk);
    qz::Request::Options options;
    options.sockets = m_sockets;
    options.channel = tab == 0 ? QStringLiteral("industry") : QStringLiteral("concept");
    // The tab travels with the request and comes back to take(), so an answer is filed correctly
    // even if the user has switched tabs meanwhile.
    options.context = tab;
    // The conditional below needs one common pointer type, hence the cast of the industry request
    // to the Message base.
    qz::Request::send<HqPublicQueryBlockPopularResponse>(
        m_lifetime.owner(), qz::Request::Connection::Quote, RequestMsgType(requestNumber(tab)),
        tab == 0 ? static_cast<const google::protobuf::Message *>(&industry) : &conceptAsk,
        [this](const HqPublicQueryBlockPopularResponse &answer, const QVariant &context) {
            take(context.toLongLong(), answer);
        },
        options);
}

void QZHotMarketPlateLogic::selectTab(qint64 index)
{
    // Set before the request, which reads it to choose the message, and before any answer, which
    // take() compares with it.
    curentIndex = index;
    requestBlockData();
}

void QZHotMarketPlateLogic::take(qint64 tab, const HqPublicQueryBlockPopularResponse &answer)
{
    // The tab is used as an array index right below.
    if (tab != 0 && tab != 1)
        return;
    m_lists[size_t(tab)] = QList<HqBlockPopularDataVo>(answer.data().begin(), answer.data().end());
    // A late answer of the tab just left must not fill the cells of this
    // one: a click would open a concept tab with an industry block.
    if (tab != (curentIndex == 0 ? 0 : 1))
        return;
    const QList<HqBlockPopularDataVo> &list = m_lists[size_t(tab)];
    // A list too short for the cells is stored, but the cells keep their old blocks and no signal
    // is sent; reading on would run past its end.
    if (list.size() < kCellCount)
        return;
    for (int i = 0; i < kCellCount; ++i)
        m_cells[size_t(i)] = list.at(i);
    Q_EMIT cellsChanged();
}

std::optional<QZHotMarketPlateLogic::Jump> QZHotMarketPlateLogic::blockJump(const HqBlockPopularDataVo &block) const
{
    const PlateNavigation *nav = plateNavigation(m_marketType);
    if (!nav)
        return std::nullopt;
    // The block's code and name travel as menu parameters. On the A-share concept tab the target
    // is menu 3, tab 7.
    return Jump{nav->firstMenu,
                nav->tabs[curentIndex == 0 ? 0 : 1],
                {{QStringLiteral("menuCode"), QString::fromStdString(block.industrycode())},
                 {QStringLiteral("menuName"), QString::fromStdString(block.industryname())},
                 {QStringLiteral("menuType"), QStringLiteral("-1")}}};
}

std::optional<QZHotMarketPlateLogic::Reload> QZHotMarketPlateLogic::moreReload() const
{
    const PlateNavigation *nav = plateNavigation(m_marketType);
    if (!nav)
        return std::nullopt;
    // Uses the code of the current tab; an unknown market gave no reload above.
    return Reload{nav->codes[curentIndex == 0 ? 0 : 1], QStringLiteral("highAndLowLimited"), 1};
}

QZHotMarketPlateLogic::Jump QZHotMarketPlateLogic::moreJump() const
{
    // Empty code and name, so the target opens without a particular block, unlike the map built in
    // blockJump.
    const QVariantMap reset{{QStringLiteral("menuCode"), QString()},
                            {QStringLiteral("menuName"), QString()},
                            {QStringLiteral("menuType"), QStringLiteral("resetList")}};
    const PlateNavigation *nav = plateNavigation(m_marketType);
    // Here an unknown market still yields a jump, with menu and tab 0, where blockJump returns
    // nothing.
    if (!nav)
        return {0, 0, reset};
    return {nav->firstMenu, nav->tabs[curentIndex == 0 ? 0 : 1], reset};
}

namespace qz::hotplate {

QString blockChangeText(const QString &change)
{
    double v = 0;
    // Negative numbers bring their own sign, so only a plus is added: "1.25" becomes "+1.25%" and
    // "-0.4" becomes "-0.4%".
    return (plateIsNumber(change, &v) && v > 0 ? QStringLiteral("+") : QString()) + change + QStringLiteral("%");
}

QString stockLineText(const QString &lastPrice, const QString &change)
{
    double v = 0;
    // The separating space is part of either branch: "12.30" with "1.25" gives "12.30 +1.25%", and
    // with "-0.4" gives "12.30 -0.4%".
    return lastPrice + (plateIsNumber(change, &v) && v > 0 ? QStringLiteral(" +") : QStringLiteral(" ")) + change
           + QStringLiteral("%");
}

const char *restingColorKey(const QString &change)
{
    double v = 0;
    // A null key stands for a change that is no number, so callers must test for it.
    // hoverBackgroundKey has no such case and gives the unchanged key instead.
    if (!plateIsNumber(change, &v))
        return nullptr;
    return v > 0 ? hotcell::kRise : (v == 0 ? hotcell::kStop : hotcell::kFall);
}

const char *hoverBackgroundKey(const QString &change)
{
    // A text that is no number reads as 0 here.
    return hotcell::colorKeyBySign(change);
}

} // namespace qz::hotplate
