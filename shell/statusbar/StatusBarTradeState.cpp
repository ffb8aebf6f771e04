/*
 * Decides what the status bar says about markets and connections. Answers fill three stored texts,
 * the stale flag masks them when they are read, and going stale wipes them. The link state and the
 * tip size depend on their arguments alone and touch none of that state.
 */
#include "shell/statusbar/StatusBarTradeState.h"

#include "BasicReferenceDataMessages.pb.h"

namespace qz {

namespace {

QString tradeStatusText(bool present, const TradeStatusTypeVo &status)
{
    const QString text = present ? QString::fromStdString(status.description()) : QString();
    return text.isEmpty() ? QLatin1String(StatusBarTradeState::kNoStatus) : text;
}

} // namespace

StatusBarTradeState::LinkState StatusBarTradeState::linkStateFor(bool localNetConnected,
                                                                 bool hqInited, bool ptInited,
                                                                 bool hqPushInited)
{
    if (!localNetConnected)
        return {"QZCommon_unlink", QStringLiteral("网络断开")};
    // The first failing check names the text. With only the platform down it is 交易断开; with quote
    // push down as well it is [服务断开].
    if (hqPushInited) {
        if (!hqInited)
            return {"QZCommon_unlink", QStringLiteral("行情断开")};
        if (!ptInited)
            return {"QZCommon_unlink", QStringLiteral("交易断开")};
        return {"QZCommon_link", QStringLiteral("已连接")};
    }
    if (!hqInited)
        return {"QZCommon_unlink", QStringLiteral("服务断开")};
    if (!ptInited)
        return {"QZCommon_unlink", QStringLiteral("[服务断开]")};
    return {"QZCommon_unlink", QStringLiteral("[行情断开]")};
}

QSizeF StatusBarTradeState::tipSize(double width, double wrappedHeight)
{
    // A text 80 wide gives 90 by 18; one 150 wide that wraps to 40 high gives 120 by 34.
    if (width > kTipMaxWidth)
        return QSizeF(kTipMaxWidth, wrappedHeight - 6);
    return QSizeF(width + 10, 18);
}

void StatusBarTradeState::takeAnswer(const HqPublicQuerySimpleResponse &answer)
{
    const bool data = answer.has_data();
    // Without data protobuf returns its default instance here, so the reads below stay valid and
    // the present flags decide.
    const HqTradeStatusVo &status = answer.data();
    m_hk = tradeStatusText(data && status.has_tradestatushk(), status.tradestatushk());
    m_aShare = tradeStatusText(data && status.has_tradestatusashare(), status.tradestatusashare());
    m_us = tradeStatusText(data && status.has_tradestatusus(), status.tradestatusus());
}

void StatusBarTradeState::setStale(bool stale)
{
    // Only the change to stale wipes: an answer taken while stale survives a repeated
    // setStale(true) and shows once the flag clears.
    if (stale && !m_stale)
        m_hk = m_aShare = m_us = QLatin1String(kNoStatus);
    m_stale = stale;
}

void StatusBarTradeState::localNetworkChange(int status)
{
    if (status == 0)
        m_localNetConnected = false;
    else if (status == 1 || status == 2)
        m_localNetConnected = true;
}

} // namespace qz
