#pragma once

#include <QString>
#include <QVariant>

namespace qz {

// What a successful sign-in writes and applies of the member's preferences:
// the first-sign-in flag, the two check boxes, the skin, the rise colours and
// the push frequency. The preferences belong to the preference store's
// current account, so the member session is filled first.
class QZLoginPreferences
{
public:
    QZLoginPreferences() = delete;

    // Seconds between quote pushes for "QZSetterOfferFrequencyKey".
    static double pushFrequencySeconds(const QVariant &value);

    // The steps after the remembered list is stored.
    static void apply(const QString &account, bool rememberPassword, bool autoLogin);
};

} // namespace qz
