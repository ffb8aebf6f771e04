#pragma once

#include "platform/QZNotificationCenter.h"
#include "protocol/QZSubscriptionBook.h"

#include <QList>
#include <QMap>
#include <QObject>
#include <QPair>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <memory>
#include <vector>

class QZScheduledTimer;

namespace qz {

class PushSubscriptionService;

// What a screen holds while it is shown, released when it disappears and when
// it is destroyed. Every view controller owns one, as a member built with the
// controller itself as `screen`:
//
//     class StockPageVC : public QWidget {
//         qz::ScreenLifetime m_lifetime{this};
//     public:
//         StockPageVC() {
//             m_lifetime.setAppearHandler([this] { requestSnapshot(); subscribeStock(); });
//         }
//     };
//
// The single mechanism is the scope object, owner(): anything registered with
// it as owner, observer or context is released with it. That covers typed
// requests (pass owner() as the request's owner), typed push observers,
// QZNotificationCenter observers and Qt connections whose context is owner().
// On a disappearance (and on destruction) the scope is deleted, so an answer,
// a push or a signal that arrives afterwards reaches nobody; the next
// appearance gets a fresh scope. Never keep owner() across a disappearance:
// ask for it each time you register.
//
// Three conveniences add what the scope alone cannot:
// - observe(): a notification observer on the scope;
// - schedule()/after()/repeat(): timers of the platform scheduler, invalidated
//   on release and never firing once their scope is gone;
// - subscribe()/changeStock()/cancel(): push subscriptions, recorded here and
//   cancelled at the subscription book on release. Never subscribe to the book
//   directly from a screen.
//
// Register in the appear handler, or while shown when the security, page or
// period changes. What is registered while the screen is not shown is held
// until the next disappearance or destruction.
//
// Hooks: the module switcher and the navigation stack call appear() and
// disappear(); the screen never calls them for itself, and the lifetime never
// looks at show and hide events, so a minimised window (a spontaneous hide)
// keeps everything. appear() when shown and disappear() when not shown do
// nothing. Main thread only.
class ScreenLifetime : public QObject
{
    Q_OBJECT

public:
    using Pairs = QZSubscriptionBook::Pairs;
    using Handler = std::function<void()>;

    // A push topic on a connection: socket type 0 is the quote-push
    // connection ("11" quotes, "17" order book ...), 1 the platform one ("21"
    // the member's orders).
    struct Topic
    {
        qint64 socketType = 0;
        QString topicID;
    };

    // screen: the controller that owns the lifetime (it becomes the parent).
    // subscriptions: where push subscriptions go; the shared service when null.
    explicit ScreenLifetime(QObject *screen, PushSubscriptionService *subscriptions = nullptr);
    // Releases everything; the handlers are not called.
    ~ScreenLifetime() override;

    // The lifetime owned by a screen, or null.
    static ScreenLifetime *of(const QObject *screen);

    // ---- Hooks ------------------------------------------------------------------

    void appear();
    void disappear();
    bool isShown() const { return m_shown; }

    // Runs after the screen is marked shown: acquire requests, observers,
    // subscriptions and timers here.
    void setAppearHandler(Handler handler) { m_onAppear = std::move(handler); }
    // Runs after everything has been released (owner() is already the fresh
    // scope): forget the state that belonged to the shown screen.
    void setDisappearHandler(Handler handler) { m_onDisappear = std::move(handler); }

    // ---- The scope ----------------------------------------------------------------

    // The owner to register with; the same object until the next release.
    QObject *owner();

    // ---- Notification observers ---------------------------------------------------

    // Observes name (posts whose object equals `object`, any when invalid) on
    // the default notification centre with owner() as observer. A second
    // observe of the same name and object replaces the first.
    void observe(const QString &name, QZNotificationCenter::Callback callback,
                 const QVariant &object = QVariant());

    // ---- Timers -------------------------------------------------------------------

    // fn runs on the shared scheduler until the timer is invalidated, the
    // screen disappears or it is destroyed. The handle may be kept (to stop or
    // move the timer earlier) or dropped.
    std::shared_ptr<QZScheduledTimer> schedule(qint64 intervalMs, bool repeats,
                                               std::function<void()> fn);
    std::shared_ptr<QZScheduledTimer> after(qint64 delayMs, std::function<void()> fn)
    {
        return schedule(delayMs, false, std::move(fn));
    }
    std::shared_ptr<QZScheduledTimer> repeat(qint64 intervalMs, std::function<void()> fn)
    {
        return schedule(intervalMs, true, std::move(fn));
    }
    // Timers of this screen still to fire.
    int activeTimerCount() const;

    // ---- Push subscriptions ---------------------------------------------------------

    // Subscribes each (security code, data-type code) to each topic. No
    // securities subscribes the topic itself (topic "21"). What this screen
    // already holds is not asked again.
    void subscribe(const Pairs &securities, const QList<Topic> &topics);
    void subscribe(const QString &securityCode, const QString &dataType, const QList<Topic> &topics)
    {
        subscribe(Pairs{{securityCode, dataType}}, topics);
    }
    // Cancels what this screen holds of the securities on the topics; no
    // securities cancels all it holds on them, the topic itself included.
    void cancel(const Pairs &securities, const QList<Topic> &topics);
    // A new security (or a new page of rows): cancels what this screen holds
    // of oldCodes on every topic, then subscribes the securities to the
    // topics, in that order. A security kept on a topic stays subscribed
    // there without a gap.
    void changeStock(const QStringList &oldCodes, const Pairs &securities,
                     const QList<Topic> &topics);
    // Reading what this screen holds.
    Pairs subscribedPairs(const Topic &topic) const;
    bool holdsTopic(const Topic &topic) const;
    bool hasSubscriptions() const { return !m_subscriptions.isEmpty(); }

private:
    using TopicKey = QPair<qint64, QString>;
    struct Held
    {
        bool wholeTopic = false;      // subscribed without securities
        QMap<QString, QString> pairs; // security code -> data-type code
    };

    void release();
    void releaseSubscriptionsAndTimers();
    void cancelHeld(const TopicKey &key, const Pairs &pairs, bool wholeTopic);

    PushSubscriptionService *m_service;
    QPointer<QObject> m_scope;
    bool m_shown = false;
    Handler m_onAppear;
    Handler m_onDisappear;
    std::vector<std::shared_ptr<QZScheduledTimer>> m_timers;
    QMap<TopicKey, Held> m_subscriptions;
};

} // namespace qz
