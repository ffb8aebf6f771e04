#pragma once

#include "session/records/QZTradeBrokers.h"

#include <QString>
#include <QVariantList>

namespace qz {

// The member's broker highlight rules in the preference store, and the rule
// editor's checks. A rule is [target, [bold, text colour, border colour,
// background colour], type]: type "0" names a broker, "1" a seat ("0012") or
// a range of seats ("0012~0345"). Every change is stored whole and then
// announced with "QZBrokerMonitorAlterSetKey".
class QZBrokerRules
{
public:
    static const QString kNoColor; // "#######"
    static const QString kBrokerNameWarning;
    static const QString kEmptyFirstSeatWarning;
    static const QString kSeatOrderWarning;
    static const QString kDuplicateWarning;

    // What the editor holds when Save is pressed.
    struct Editor
    {
        bool nameMode = true;
        QString name;
        QString firstSeat;
        QString secondSeat;
        bool bold = false;
        QString txtColorStr = QStringLiteral("#######");
        QString borderColorStr = QStringLiteral("#######");
        QString bgColorStr = QStringLiteral("#######");
    };

    struct SaveResult
    {
        enum class Outcome {
            Saved,
            Refused,     // warning says why
            NoSelection, // modify mode without a rule to modify: nothing stored
        };
        Outcome outcome = Outcome::Refused;
        QString warning;
    };

    // The stored list, or the built-in default while nothing is stored.
    static QVariantList stored();
    // The retired key goes when it holds a non-empty list; its rules are
    // not carried over.
    static void clearRetiredKey();

    // Commas and everything but ASCII digits removed, cut to four.
    static QString filterSeatText(const QString &text);
    static QVariantList makeRule(const QString &target, const QVariantList &style, const QString &type);

    // Checks the editor, then appends (add mode) or replaces the rule at
    // selectedRow (modify mode), stores the list and announces it.
    // brokersInUse: the list whose names a name rule must match.
    static SaveResult save(const Editor &editor, bool addMode, int selectedRow, const QZTradeBrokers::Brokers &brokersInUse);
    // Removes the rule at row, stores and announces; false (nothing changed)
    // for a row the list does not have.
    static bool remove(int row);
    // The editor filled from the stored rule at row; false without one.
    static bool load(int row, Editor *editor);
};

} // namespace qz
