#pragma once

#include <QObject>
#include <QString>
#include <QVariant>
#include <QVariantMap>

#include <functional>
#include <memory>

// One posted notification. `object` is what the poster hands over: a sender
// object, a decoded answer (held as a shared pointer), a dictionary ...
struct QZNotification
{
    QString name;
    QVariant object;
    QVariantMap userInfo;
};

// Process-wide notification centre. Observers are keyed by (observer, name,
// object filter); a post delivers synchronously on the posting thread, in
// registration order. An observer that is destroyed is removed by itself, and
// observers may add or remove registrations (their own or others') while a post
// is being delivered.
class QZNotificationCenter
{
public:
    using Callback = std::function<void(const QZNotification &)>;

    static QZNotificationCenter *defaultCenter();

    QZNotificationCenter();
    ~QZNotificationCenter();
    QZNotificationCenter(const QZNotificationCenter &) = delete;
    QZNotificationCenter &operator=(const QZNotificationCenter &) = delete;

    // An invalid `object` observes posts from any sender; a valid one only
    // posts whose object compares equal. An empty name observes every name.
    void addObserver(QObject *observer, const QString &name, const QVariant &object,
                     Callback callback);
    void removeObserver(QObject *observer, const QString &name, const QVariant &object = {});
    void removeObserver(QObject *observer);

    void post(const QString &name, const QVariant &object = {}, const QVariantMap &userInfo = {});

    // How many registrations the observer holds (all names when name is empty).
    int observationCount(QObject *observer, const QString &name = QString()) const;

private:
    struct Private;
    std::unique_ptr<Private> d;
};
