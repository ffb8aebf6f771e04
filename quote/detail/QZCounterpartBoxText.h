#pragma once

#include <QString>

#include <functional>
#include <optional>

class QZSocketManager;

namespace qz {

// What the ADR and A/H boxes ask of the rest of the program; empty members
// take the program's own.
struct QZCounterpartBoxServices
{
    QZSocketManager *sockets = nullptr;
    std::function<bool()> canReadLv2;

    QZCounterpartBoxServices resolved() const;
};

// The ADR and A/H boxes' texts: captions by market, signs, colours, the
// counterpart quote line and the counterpart's data type. The server
// computes every number; the boxes only choose how to show it.
class QZCounterpartBoxText
{
public:
    enum class Box { ADR, AH };

    struct Captions
    {
        QString desc;       // "ADR", "相关港股", "A股", "H股"
        QString conversion; // the converted price's caption
        QString compare;    // the difference's caption
    };

    // The number a text reads as: its sign, 0 for a missing or non-numeric text.
    static int sign(const QString &text);
    // "kTheme_main_rise", "kTheme_main_fall" or "kTheme_main_stop".
    static const char *colourKey(int sign);
    // "+2.5%" above zero, else the text with "%".
    static QString signedPercent(const QString &text);
    // "last +change +percent%" for a rise, "last change percent%" otherwise.
    static QString quoteLine(const QString &last, const QString &change, const QString &percent);
    // The help tip with the exchange rate.
    static QString adrTip(const QString &usTohkRate);
    // The request's data type for the page's market; empty when none is sent.
    static QString requestDataType(Box box, qint64 marketType);
    // The counterpart's data type when clicked; empty when none.
    static QString counterpartDataType(Box box, qint64 marketType);
    // Captions of the page's market; none leaves them as they are.
    static std::optional<Captions> captions(Box box, qint64 marketType);
};

} // namespace qz
