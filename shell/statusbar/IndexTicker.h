#pragma once

#include <QDateTime>
#include <QList>
#include <QString>

#include <array>
#include <functional>
#include <optional>

namespace qz {

// The status bar's index ticker without its widgets: which market's list each
// answer shows (fixed, by time of day, or rotating), the texts and colours of
// the three slots and the premium slot, hover, and which index a click opens.
class IndexTicker
{
public:
    // Display modes; the menu items carry mode + 1 as their tag.
    enum Mode { kModeHK = 0, kModeAShare = 1, kModeUS = 2, kModeTimed = 3, kModeRotation = 4 };
    // The lists: 0 Hong Kong, 1 A-shares, 2 US.
    enum Market { kMarketHK = 0, kMarketAShare = 1, kMarketUS = 2 };
    // Colour of a slot's quote text; Text is the fixed-text colour of the
    // placeholders.
    enum class Tone { Text, Rise, Fall, Same };

    static constexpr const char *kIndexFutureDataType = "10009";
    static constexpr int kSlotCount = 3;

    struct Entry
    {
        QString securityCode;
        QString name;
        QString lastPrice;
        QString highAndLow;
        QString highAndLowLimited;
        QString dataType;
        QString premiumOrDiscount;
    };
    using List = QList<Entry>;

    struct Slot
    {
        QString name = QStringLiteral("------");
        QString title = QStringLiteral("------- ----------");
        Tone tone = Tone::Text;
    };
    struct Premium
    {
        bool visible = false;
        QString label = QStringLiteral("------");
        QString title = QStringLiteral("------- ----------");
        Tone tone = Tone::Text;
    };

    // supportAStock is read at every rotation step, click and menu build.
    explicit IndexTicker(std::function<bool()> supportAStock);

    // ---- answers ----------------------------------------------------------------
    // Stores the three lists of an index answer and shows what the mode picks.
    void takeAnswer(const List &hk, const List &us, const List &ashare);
    void changeReloadTypeAction();
    // One rotation step.
    void reloadData();
    // Fills the slots from list n; a list of other than three entries changes
    // nothing.
    void PMDDataReload(int n);

    // ---- time of day ------------------------------------------------------------
    // Asian hours at the platform clock's now, in its zone.
    bool comperStocksStatus() const;
    // now in its own zone, with the zone's offset from US Eastern in seconds:
    // strictly between 05:00:00 (04:00:00 unless the offset is 13 hours) and
    // 16:00:00 of now's date.
    static bool asianHoursAt(const QDateTime &now, int offsetFromUSEastern);
    // The platform clock zone's offset from US Eastern at now, in seconds.
    static int zoneOffsetFromUSEastern();
    // 1 when a is earlier than b, -1 when later, 0 when equal
    // ("yyyy-MM-dd HH:mm:ss" in the platform clock's zone).
    static int compareDate(const QString &a, const QString &b);

    // ---- menu -------------------------------------------------------------------
    struct MenuItem
    {
        QString title;
        int tag;
    };
    // The menu's items; resets the mode to rotation, as building the menu does.
    QList<MenuItem> buildMenu();
    // A chosen menu item (tags 1 to 5).
    void additem(int tag);

    // ---- hover and click --------------------------------------------------------
    void setHover(int slot, bool hover);
    bool hover(int slot) const;
    // The pointer left: hover ends on every slot.
    void clearHover();
    // The entry a click on slot tag opens, nothing when it opens none.
    std::optional<Entry> JumpOnMarketAction(int tag, const QString &senderTitle);
    // The list on display in rotation, from the position (already pointing
    // at the next market); nothing for position 1 without A-shares.
    std::optional<int> jumpReloadData(int selectIndex) const;

    // ---- state ------------------------------------------------------------------
    int showType() const { return m_showType; }
    void setShowType(int type) { m_showType = type; }
    bool isAutoReload() const { return m_isAutoReload; }
    void setIsAutoReload(bool value) { m_isAutoReload = value; }
    int autoCarouselTag() const { return m_autoCarouselTag; }
    void setAutoCarouselTag(int tag) { m_autoCarouselTag = tag; }
    const Slot &slot(int i) const { return m_slots.at(i); }
    const Premium &premium() const { return m_premium; }
    // The list the slots were last filled from; -1 before any.
    int shownMarket() const { return m_shownMarket; }
    const List &list(int n) const;

    static Tone toneForChange(const QString &highAndLow);

private:
    static bool hasText(const QString &text) { return !text.isEmpty(); }
    bool supportAStock() const { return m_supportAStock && m_supportAStock(); }
    // Mode 3's choice, flipping isAutoReload with A-shares.
    int timedMarket();

    std::function<bool()> m_supportAStock;
    int m_showType = kModeRotation;
    bool m_isAutoReload = false;
    int m_autoCarouselTag = 0;
    List m_hKList;
    List m_SHList;
    List m_uSList;
    std::array<Slot, kSlotCount> m_slots;
    std::array<bool, kSlotCount> m_hover{false, false, false};
    Premium m_premium;
    int m_shownMarket = -1;
};

} // namespace qz
