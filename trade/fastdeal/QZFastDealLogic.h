#pragma once

#include "session/records/QZStockItem.h"

#include <QString>

#include <functional>
#include <optional>

namespace qz {
class ScreenLifetime;
}

// The fast-deal window's content without its widgets: the window's stock and
// market, what the content shows for the member's account, the ticket's
// width and the 3-s refresh, which lives in the content's screen lifetime
// and so runs only while the window is shown. Main thread only.
class QZFastDealLogic
{
public:
    static constexpr qint64 kRefreshMs = 3000;
    static constexpr int kFundWidth = 200;
    static constexpr int kTicketWidth = 400;
    static constexpr int kTicketReportedWidth = 413;
    // The ticket's title bar lies above the content and is cut off.
    static constexpr int kTicketTopOverhang = 30;

    enum class Content { Built, AccountStatus };

    explicit QZFastDealLogic(const std::optional<QZStockItem> &stock = std::nullopt);

    // The market type of a data type (0 Hong Kong, 2 US, 3 otherwise).
    static qint64 marketOf(const QString &dataType);
    // The full content for market 0 with an open account, for any other
    // market while US trading is open; the account-status pane otherwise.
    static Content contentFor(const QString &status, const QString &usStockStatus, qint64 marketType);
    // Whether an appearance brings the pane up to date: Hong Kong with an open
    // account, another market with US trading open.
    static bool appearanceChecksLock(const QString &status, const QString &usStockStatus,
                                     qint64 marketType);
    static bool isUnlocked();

    const std::optional<QZStockItem> &stockItem() const { return m_stockItem; }
    void setStockItem(const QZStockItem &stock) { m_stockItem = stock; }
    // The window's stock's market, or 3 without one.
    qint64 stockMarket() const;

    qint64 marketType() const { return m_marketType; }
    // Whether the market differs, which rebuilds the content; stores it.
    bool changeMarket(qint64 marketType);

    // 400 until the ticket's first condition-order report, 413 from then on.
    int ticketWidth() const { return m_ticketWidth; }
    void conditionOrderReported() { m_ticketWidth = kTicketReportedWidth; }
    // A new ticket starts narrow again.
    void resetTicketWidth() { m_ticketWidth = kTicketWidth; }

    // Runs refresh at once and then every 3 s while the lifetime's screen is
    // shown; only while trading is unlocked.
    static void startRefresh(qz::ScreenLifetime &lifetime, const std::function<void()> &refresh);

private:
    std::optional<QZStockItem> m_stockItem;
    qint64 m_marketType;
    int m_ticketWidth = kTicketWidth;
};
