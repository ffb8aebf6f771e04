#pragma once

#include <QString>
#include <QStringList>

namespace qz {

// The three account kinds of the sign-in form and what each shows and sends:
// 0 mainland phone, 1 Hong Kong phone, 2 member number or e-mail.
class QZLoginAccountKind
{
public:
    QZLoginAccountKind() = delete;

    static constexpr qint64 kMainland = 0;
    static constexpr qint64 kHongKong = 1;
    static constexpr qint64 kOther = 2;

    static constexpr const char *kAccountTypeKey = "QZLoginAccountType";
    static constexpr const char *kOtherAccountTypeKey = "QZOtherLoginAccountType";

    // A stored kind outside 0 to 2 reads as 0.
    static qint64 normalized(qint64 kind);
    static QString placeholder(qint64 kind);
    // "+86", "+852", or empty for kind 2.
    static QString areaCodeText(qint64 kind);
    static bool showsAreaCode(qint64 kind) { return normalized(kind) != kOther; }
    // The account field's left margin in points.
    static int accountLeftMargin(qint64 kind) { return showsAreaCode(kind) ? 105 : 40; }
    // "0086", "0852", or empty (not sent) for kind 2.
    static QString countryCode(qint64 kind);
    // The user-defaults key of the kind's remembered list.
    static QString listKey(qint64 kind);

    // 1 for an e-mail address (an at sign), 0 for a member number.
    static qint64 otherLoginType(const QString &account)
    {
        return account.contains(QLatin1Char('@')) ? 1 : 0;
    }
    // Exactly eight decimal digits.
    static bool isHongKongNumber(const QString &account);

    // The two rows of the area-code menu, padded as the menu lays them out.
    static QStringList areaMenuTitles();
    // A title containing "86" picks the mainland, any other Hong Kong.
    static qint64 kindForAreaMenuTitle(const QString &title);
    // The other-way button: a phone kind goes to kind 2; kind 2 back to the
    // phone kind last used.
    static qint64 otherWayTarget(qint64 kind, bool isPreHKAccount);
    static QString otherWayTitle(qint64 kind);
};

} // namespace qz
