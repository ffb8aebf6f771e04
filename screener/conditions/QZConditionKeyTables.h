#pragma once

#include <QSizeF>
#include <QString>

#include <vector>

namespace qz {

// One range condition of a condition page: a from field and a to field.
struct QZConditionRange
{
    QString key;      // the record key, also the saved plan's member
    QString title;    // the row's title
    QString tip;      // the title's hover tip; empty for none
    QSizeF tipSize;   // 0 x 0 for none
    QString unitVal;  // the factor of the typed bounds; empty for none
    bool isSigned;    // "-" allowed
    QString stem;     // object names: <stem>FromTF, <stem>ToTF, <stem>Btn
};

// One choice condition of a fundamental page (industry, concept, listing date).
struct QZConditionChoice
{
    QString key;
    QString title;
    QString tip;
    QSizeF tipSize;
    QString stem;
};

// One item of a single-choice menu: its title, trailing blanks kept, and
// the code a one-code record carries for it.
struct QZConditionMenuItem
{
    QString title;
    QString code;
};

// A single-choice condition that becomes a one-code record (the US exchange
// and index); the menu item's tag is its place in items, 0 the all item.
struct QZConditionCodeChoice
{
    QString key;
    QString title;
    QString tip;
    QSizeF tipSize;
    QString stem;
    std::vector<QZConditionMenuItem> items;
};

// The rows of the condition pages, in record order.
class QZConditionKeyTables
{
public:
    QZConditionKeyTables() = delete;

    // The 15 ranges of the Hong Kong fundamental page.
    static const std::vector<QZConditionRange> &hkFundamentalRanges();
    // Its three choices: industry, concept, listing date.
    static const std::vector<QZConditionChoice> &hkFundamentalChoices();
    // The 17 ranges of the technical page (both markets).
    static const std::vector<QZConditionRange> &technicalRanges();
    // The technical row the US page disables.
    static constexpr const char *kUSDisabledTechnicalKey = "turnOver";

    // The US fundamental page: the Hong Kong ranges, of which the float
    // market cap is shown disabled and makes no record.
    static const std::vector<QZConditionRange> &usFundamentalRanges() { return hkFundamentalRanges(); }
    static constexpr const char *kUSDisabledFundamentalKey = "comShsVal";
    // Its one-code choices ahead of the Hong Kong three: exchange, index.
    static const std::vector<QZConditionCodeChoice> &usCodeChoices();

    // Listing-date periods by menu tag, 0 "全部" to 10 "20年以前".
    static const std::vector<QString> &listingDateTitles();
    // The US menu's, whose last title ends in a blank.
    static const std::vector<QString> &usListingDateTitles();

    // The one-page editor's 32 ranges: the fundamental ones, then the
    // technical ones titled without their unit and taking no "-".
    static const std::vector<QZConditionRange> &allPageRanges();
    static constexpr int kAllPageFundamentalRangeCount = 15;
};

} // namespace qz
