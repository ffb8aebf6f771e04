#pragma once

#include <QSizeF>
#include <QString>

class HqPublicQuerySimpleResponse;

namespace qz {

// The right half of the status bar without its widgets: each market's
// trade-status text, the local network's reachability, the link-state table
// and the size of the link-state tip.
class StatusBarTradeState
{
public:
    static constexpr const char *kNoStatus = "----";

    struct LinkState
    {
        const char *imageName;
        QString text;
    };

    // The icon and tip text for a local network state and the quote,
    // platform and quote-push connections' initialised flags.
    static LinkState linkStateFor(bool localNetConnected, bool hqInited, bool ptInited,
                                  bool hqPushInited);

    // The tip for a text that measures width on one line and wrappedHeight
    // when wrapped at the widest tip: 10 wider than the text and 18 high, or
    // at most 120 wide and as high as the wrapped text less 6.
    static QSizeF tipSize(double width, double wrappedHeight);
    static constexpr double kTipMaxWidth = 120;

    // Sets the three texts from a trade-status answer; a missing or empty
    // description reads "----".
    void takeAnswer(const HqPublicQuerySimpleResponse &answer);
    // While a connection is down the texts read "----": a status from
    // before the drop may no longer hold. Going stale forgets the last answer.
    QString hkText() const { return shown(m_hk); }
    QString aShareText() const { return shown(m_aShare); }
    QString usText() const { return shown(m_us); }
    void setStale(bool stale);
    bool isStale() const { return m_stale; }

    // A reachability status: 0 unreachable, 1 and 2 reachable; any other
    // value (the monitor has no answer yet) keeps the last state.
    void localNetworkChange(int status);
    bool localNetConnected() const { return m_localNetConnected; }
    void setLocalNetConnected(bool connected) { m_localNetConnected = connected; }

private:
    QString shown(const QString &text) const
    {
        return m_stale ? QLatin1String(kNoStatus) : text;
    }

    bool m_stale = false;
    QString m_hk = QLatin1String(kNoStatus);
    QString m_aShare = QLatin1String(kNoStatus);
    QString m_us = QLatin1String(kNoStatus);
    bool m_localNetConnected = true;
};

} // namespace qz
