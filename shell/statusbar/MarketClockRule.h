#pragma once

#include <QString>

#include <functional>

namespace qz {

// The market clock without its widgets: the texts of one refresh from the
// server clock's Beijing and US Eastern timestamps, the display choice with
// the smart-time rule, and the block-list query made once when Beijing time
// first reads 17:00:00.
class MarketClockRule
{
public:
    // Display choices, also the menu items' tags.
    enum Choice { kBeijing = 0, kUSEastern = 1, kSmart = 2 };

    static constexpr const char *kPlaceholder = "00/00 00:00:00";
    static constexpr const char *kBlockListTime = "17:00:00";

    struct Texts
    {
        QString button;      // "CN ..." or "US ..."
        QString beijingItem; // "北京(CN) ..."
        QString usItem;      // "美东(US) ..."
    };

    // queryBlockList: the block-list query; may be empty.
    explicit MarketClockRule(std::function<void()> queryBlockList = {});

    // "MM/dd HH:mm:ss" of a timestamp in the platform clock's zone; null for
    // a null timestamp (the server clock has not been set yet).
    static QString timeText(const QString &timestamp);
    // Smart time: whether the Beijing text shows, by its hour and minute and
    // the machine zone's offset from US Eastern in seconds.
    static bool smartShowsBeijing(const QString &beijingText, int offsetFromUSEastern);

    // One refresh from the two timestamps. Without a server time yet the
    // texts keep their placeholders.
    Texts refresh(const QString &beijingTimestamp, const QString &usTimestamp);

    int index() const { return m_index; }
    // Tags 0, 1 and 2; any other does nothing.
    void additem(int tag);
    bool isFirstUpdate() const { return m_isFirstUpdate; }

private:
    std::function<void()> m_queryBlockList;
    int m_index = kBeijing;
    bool m_isFirstUpdate = false;
};

} // namespace qz
