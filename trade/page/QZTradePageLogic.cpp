/*
 * Works out the trading page's decisions from plain values, without touching a widget. The static
 * functions turn stored preferences into cards and back, and turn the account status, the unlock
 * state and the pane's presence into a branch or a set of effects. Only the two platform exchanges
 * keep state: one push registration and a count of answers.
 */
#include "trade/page/QZTradePageLogic.h"

#include "platform/QZNotificationCenter.h"
#include "protocol/Push.h"
#include "protocol/Request.h"
#include "session/member/UserModel.h"

#include "ConnectionAndPushMessages.pb.h"
#include "PBEnvelope.pb.h"

#include <google/protobuf/empty.pb.h>

const QString QZTradePageLogic::kTabCardsKey = QStringLiteral("dealTabCards");

QZTradePageLogic::QZTradePageLogic(QObject *parent) : QObject(parent) {}

QZTradePageLogic::Cards QZTradePageLogic::cardsFrom(const QVariantMap &dealTabCards)
{
    Cards cards;
    cards.names = dealTabCards.value(QStringLiteral("tabNameArray")).toStringList();
    // The two fixed cards are there whatever was stored.
    const QStringList fixed{QStringLiteral("港股交易"), QStringLiteral("美股交易")};
    // Starts at the number of stored names, so a single stored name gets just the second fixed one
    // added, and a longer list is left as it is.
    for (int i = int(cards.names.size()); i < 2; ++i)
        cards.names.append(fixed.at(i));
    bool ok = false;
    // Checked as a 64-bit number before it is narrowed, so a huge stored value cannot wrap into
    // the range. With three names 2 is kept, while 3, -1, a missing entry or text that is no
    // number gives 0.
    const qint64 s = dealTabCards.value(QStringLiteral("selectIndex")).toLongLong(&ok);
    cards.selectIndex = ok && s >= 0 && s < cards.names.size() ? int(s) : 0;
    return cards;
}

QVariantMap QZTradePageLogic::saveData(const QVariantMap &stored, int selectIndex,
                                       const QStringList &names)
{
    QVariantMap out = stored;
    out.insert(QStringLiteral("tabNameArray"), names);
    out.insert(QStringLiteral("selectIndex"), selectIndex);
    return out;
}

int QZTradePageLogic::cardForDataType(const QString &t)
{
    if (t == QLatin1String("10000") || t == QLatin1String("10002") || t == QLatin1String("10003") ||
        t == QLatin1String("10004") || t == QLatin1String("10005"))
        return 0;
    if (t == QLatin1String("20000") || t == QLatin1String("20002"))
        return 1;
    return -1;
}

QZTradePageLogic::Branch QZTradePageLogic::refreshBranch(const QString &status, bool hasStock,
                                                         bool unlocked)
{
    // The status comes first: without an account neither a stock nor the unlock state matters.
    if (status != QLatin1String("6"))
        return Branch::Nothing;
    if (!hasStock)
        return unlocked ? Branch::RefreshCard : Branch::LockedReload;
    return unlocked ? Branch::Jump : Branch::DropStock;
}

QZTradePageLogic::LockState QZTradePageLogic::lockState(bool unlocked, bool paneShown)
{
    // Being unlocked wins over a pane that is still up.
    if (unlocked)
        return LockState::Unlocked;
    return paneShown ? LockState::Locked : LockState::LockedPanePending;
}

QZTradePageLogic::LockEffects QZTradePageLogic::lockEvent(LockEvent event, bool unlocked,
                                                          bool paneShown, const QString &status)
{
    LockEffects e;
    // The lock refresh: the card redrawn for the lock, then a fresh pane
    // when locked (showing is a no-op while unlocked).
    const auto lockRefresh = [&] {
        // Removal goes before showing, so a locked page ends with one new pane and an unlocked one
        // with none.
        e.redrawCard = true;
        e.removePane = true;
        e.showPane = !unlocked;
    };
    switch (event) {
    case LockEvent::UnlockSucceeded:
        e.removePane = true;
        e.setUnlocked = true;
        e.postLockAction = true;
        break;
    case LockEvent::UnlockRefused:
        // No effect on the pane, which stays up for another try.
        e.setLocked = true;
        break;
    case LockEvent::LockAction:
        lockRefresh();
        break;
    case LockEvent::SessionTimeout:
        lockRefresh();
        break;
    case LockEvent::Tick:
        if (status != QLatin1String("6"))
            break;
        // Unlocked, a leftover pane goes and the card is refreshed. Locked, a pane already up is
        // kept and the card is only redrawn.
        if (unlocked) {
            e.removePane = paneShown;
            e.refreshCard = true;
        } else {
            e.showPane = !paneShown;
            e.redrawCard = true;
        }
        break;
    case LockEvent::SideBarEntry:
        // Locked with a pane up, or without an account, entering changes nothing.
        if (unlocked) {
            e.removePane = true;
            e.refreshCard = status == QLatin1String("6");
        } else if (!paneShown && status == QLatin1String("6")) {
            lockRefresh();
        }
        break;
    case LockEvent::VerifyWayPush:
        if (!paneShown)
            lockRefresh();
        break;
    }
    return e;
}

void QZTradePageLogic::reqForDoubleFactors(std::function<void()> onChanged)
{
    // One registration: a second call replaces the first.
    delete m_pushOwner;
    // A child of this object, so the registration's owner goes with it at the latest.
    m_pushOwner = new QObject(this);
    qz::Push::observe<TradeLoginAuthTypeChangedNotify>(
        m_pushOwner, TradeLoginAuthTypeChangedMsgType,
        [onChanged = std::move(onChanged)](const TradeLoginAuthTypeChangedNotify &push) {
            // The way of another member is not ours to take.
            if (QString::number(push.memberid()) != UserModel::currentUser()->memberId())
                return;
            // Stored before the notification is posted, so that its observers and onChanged
            // already read the new way.
            UserModel::currentUser()->setTradeVerifyType(QString::fromStdString(push.authtype()));
            QZNotificationCenter::defaultCenter()->post(QStringLiteral("DoubleFactors"));
            if (onChanged)
                onChanged();
        });
}

void QZTradePageLogic::reqForExitDeal(QZSocketManager *sockets)
{
    qz::Request::Options options;
    options.sockets = sockets;
    // The counter rises in the answer's callback, so it counts answers and not requests sent.
    qz::Request::send<google::protobuf::Empty>(
        this, qz::Request::Connection::Platform, StockLogoutRequestMsgType, nullptr,
        [this](const google::protobuf::Empty &) { ++m_exitDealAnswers; }, std::move(options));
}
