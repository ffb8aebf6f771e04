#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariantMap>

#include <functional>

class QZSocketManager;

// The trading page without its widgets: the cards and their names, the
// trade lock's states and what each event does in them, the branches of the
// refresh and of a jump, and the page's two platform exchanges (the push
// that changes the trade-login verification way, and the end of the trading
// session). Main thread only.
class QZTradePageLogic : public QObject
{
    Q_OBJECT

public:
    explicit QZTradePageLogic(QObject *parent = nullptr);

    // ---- Cards ----------------------------------------------------------------

    static const QString kTabCardsKey; // "dealTabCards"
    struct Cards
    {
        QStringList names;
        int selectIndex = 0;
    };
    // Names from "tabNameArray" (the two fixed cards at least) and the
    // selection; a stored selection outside the cards selects card 0.
    static Cards cardsFrom(const QVariantMap &dealTabCards);
    // The dictionary with both keys set, the others kept.
    static QVariantMap saveData(const QVariantMap &stored, int selectIndex, const QStringList &names);
    // The card of a stock by its data type: 0 Hong Kong, 1 US, -1 none.
    static int cardForDataType(const QString &dataType);
    // Whether the US card takes stocks: only while US trading is open.
    static bool usTradingOpen(const QString &usStockStatus) { return usStockStatus == QLatin1String("2"); }

    // ---- Refresh and jump -----------------------------------------------------------

    enum class Branch {
        Nothing,          // no trading account
        RefreshCard,      // no stock, unlocked: drop the pane, refresh the card
        LockedReload,     // no stock, locked: show the pane, redraw the card locked
        Jump,             // a stock, unlocked: hand it to its card
        DropStock,        // a stock, locked: nothing changes
    };
    static Branch refreshBranch(const QString &status, bool hasStock, bool unlocked);

    // ---- The lock ---------------------------------------------------------------------

    enum class LockState { Unlocked, Locked, LockedPanePending };
    static LockState lockState(bool unlocked, bool paneShown);
    enum class LockEvent {
        UnlockSucceeded, UnlockRefused, LockAction, SessionTimeout, Tick, SideBarEntry,
        VerifyWayPush,
    };
    // What an event does; applied in this order: redraw, remove, show.
    struct LockEffects
    {
        bool redrawCard = false;
        bool removePane = false;
        bool showPane = false;
        bool refreshCard = false;   // the unlocked tick's refresh
        bool setUnlocked = false;
        bool setLocked = false;
        bool postLockAction = false;
        bool operator==(const LockEffects &) const = default;
    };
    static LockEffects lockEvent(LockEvent event, bool unlocked, bool paneShown,
                                 const QString &status = QStringLiteral("6"));

    // ---- Platform -------------------------------------------------------------------------

    // Push 13: stores the way as the member's and posts "DoubleFactors",
    // then runs onChanged (the page redraws when no pane is shown).
    void reqForDoubleFactors(std::function<void()> onChanged);
    // Request 18 ends the trading session; nothing in the program asks it.
    void reqForExitDeal(QZSocketManager *sockets = nullptr);
    // The answers to request 18 carrying our identifier, for tests.
    int exitDealAnswers() const { return m_exitDealAnswers; }

private:
    QObject *m_pushOwner = nullptr;
    int m_exitDealAnswers = 0;
};
