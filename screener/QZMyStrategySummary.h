#pragma once

#include <QString>
#include <QVariant>
#include <QVariantList>
#include <QVariantMap>

namespace qz {

// The one-line condition summary of a saved plan's card, and its badge. A
// pure function of the parsed plan, the block lists (by market kind and key)
// and the warrant issuers, so a card shows the same text for the same plan.
// Pieces come in a fixed key order (warrant plans: the underlying first), so
// cards do not reshuffle between runs.
class QZMyStrategySummary
{
public:
    // pickType "1" warrant, "2" Hong Kong, "3" US; anything else gives "".
    // conditions is the parsed pickIndexInfo (anything but an object gives "").
    static QString summary(const QString &pickType, const QVariant &conditions, const QVariantMap &marketBoardDic,
                           const QVariantList &warrantPublisherArr);
    // As above, from the client configuration's lists as they are now.
    static QString summaryOfPlan(const QString &pickType, const QString &pickIndexInfo);

    // "窝轮", "港股", "美股" by kind ("" otherwise), one character a line.
    static QString badgeText(const QString &pickType);
    static QString configVerticalString(const QString &text);
    // The badge's theme key, nullptr for an unknown kind.
    static const char *badgeColorKey(const QString &pickType);

    // Two bound texts to ">=a、<=b", ">=a" or "<=b"; "" when neither is given.
    static QString formatStringWithMin(const QVariant &min, const QVariant &max);
    // A leading number read as a 32-bit float (0 when there is none).
    static float leadingFloat(const QString &text);
};

} // namespace qz
