#pragma once

#include "session/records/QZStockItem.h"

#include <QList>
#include <QString>
#include <QVariant>

#include <functional>

namespace qz {

// What the right-click menu's rules ask of the program; each empty member
// takes the program's own.
struct KlineRightMenuServices
{
    std::function<QVariant(const QString &key)> preference;
    std::function<void(const QVariant &value, const QString &key)> setPreference;
    // The member's watchlist: whether the code is in it (an empty code is
    // not, for codeIsExist; a null one is not, for isExist).
    std::function<bool(const QString &code)> codeIsExist;
    std::function<bool(const QString &code)> isExist;
    // Straight into the watchlist or out of it, without the group dialog.
    std::function<void(const QZStockItem &stock)> addStock;
    std::function<void(const QZStockItem &stock)> removeStock;

    KlineRightMenuServices resolved() const;
};

// A four-character code read as a 32-bit big-endian integer ('coor' is
// 0x636F6F72).
constexpr qint64 fourCharCode(const char (&code)[5])
{
    return (qint64(quint8(code[0])) << 24) | (qint64(quint8(code[1])) << 16) | (qint64(quint8(code[2])) << 8) |
           qint64(quint8(code[3]));
}

// One item of the right-click menu as it is built: a separator, an action
// or a submenu (no action of its own).
struct KlineRightMenuItem
{
    QString title;
    qint64 tag = 0;
    bool separator = false;
    bool checkable = false;
    bool checked = false;
    // Items of one submenu with the same non-zero group are one choice.
    int exclusiveGroup = 0;
    bool enabled = true;
    QList<KlineRightMenuItem> submenu;
};

// One row of the window-style variant of the menu.
struct KlineCustomMenuRow
{
    QString title;
    qint64 tag = 0;
    QString image;
    QString highlightedImage;
};

// What the menu shows for: the panel's chart type and security and the
// automatic superimpositions.
struct KlineRightMenuContext
{
    qint64 chartViewType = 0;
    QString securityCode;
    qint64 marketType = 3;
    qint64 stockType = -1;
    bool isGreyMarket = false;
    bool indexSuperimposeState = false;
    bool industrySuperimposeState = false;
    bool relatedStockSuperimposeState = false;
};

// The chart panel's right-click menu without its widgets: the items, their
// order, titles, checks and enabled states per chart family, the decoding
// of the four-character tags, and the panel's axis and bar-style state that
// the menu reads and writes (stored as the member's preferences the moment
// it changes). The panel builds a QMenu from items() and hands every choice
// to rightMenuClick, then carries out what it answers.
class KlineRightMenuModel
{
public:
    static constexpr qint64 kCoor = qz::fourCharCode("coor");
    static constexpr qint64 kCoos = qz::fourCharCode("coos");
    static constexpr qint64 kCork = qz::fourCharCode("cork");
    static constexpr qint64 kCoro = qz::fourCharCode("coro");
    static constexpr qint64 kKTyp = qz::fourCharCode("kTyp");
    static constexpr qint64 kFsdj = qz::fourCharCode("fsdj");

    // What the panel does for a choice; value is the choice's number (the
    // superimpose option, the axis or style value, the new klineState).
    enum class Action {
        None,
        Trade,
        AddOptionalGroup,
        AddZxStock,
        RemoveZxStock,
        StockSuperimpose,
        FullCoordinate,
        KLineCoordsType,
        KLineScaleTagsType,
        KLineDrawType,
        IntervalSelection,
        SpecifiedSection,
        StockWarning,
        AddStock,
        RemoveStock,
    };
    struct Dispatch
    {
        Action action = Action::None;
        qint64 value = 0;
        bool operator==(const Dispatch &) const = default;
    };

    explicit KlineRightMenuModel(KlineRightMenuServices services = {});

    // ---- The panel's state the menu reads and writes -----------------------------------
    bool isFsFullCoordinate() const { return m_isFsFullCoordinate; }
    qint64 kLineCoordsType() const { return m_kLineCoordsType; }
    qint64 kLinescaleTagsType() const { return m_kLinescaleTagsType; }
    qint64 kLineDrawType() const { return m_kLineDrawType; }

    static bool isKLineType(qint64 chartViewType) { return chartViewType >= 2; }
    bool codeIsExist(const QString &code) const { return m_services.codeIsExist(code); }

    // ---- Building --------------------------------------------------------------------------
    // The top-level menu in its order, submenus last, every enabled state
    // already decided.
    QList<KlineRightMenuItem> items(const KlineRightMenuContext &context) const;
    // Whether an item of that title is enabled (superimpose items aside).
    static bool validateMenuItem(const QString &title, const KlineRightMenuContext &context);

    // ---- A choice ------------------------------------------------------------------------
    // Decodes the tag for the chart type; an axis or style choice is taken
    // and stored here at once, an unchanged one too.
    Dispatch rightMenuClick(qint64 tag, const KlineRightMenuContext &context);

    // ---- The window-style variant (no screen opens it) ------------------------------------
    QList<KlineCustomMenuRow> customMenuRows(const KlineRightMenuContext &context) const;
    Dispatch customMenuClick(qint64 tag, const KlineRightMenuContext &context) const;
    void addStock(const QZStockItem &stock) const { m_services.addStock(stock); }
    void removeStock(const QZStockItem &stock) const { m_services.removeStock(stock); }

private:
    QList<KlineRightMenuItem> _addFsCoordsChangeMenuItem() const;
    QList<KlineRightMenuItem> _addKLineCoordsChangeMenuItem() const;
    QList<KlineRightMenuItem> _addKLineDrawingTypeMenuItem() const;
    static QList<KlineRightMenuItem> _addStockSuperimposeMenuItem(const KlineRightMenuContext &context);
    Dispatch _klineRightMemuActTag(qint64 tag);
    void store(const QString &key, const QVariant &value) { m_services.setPreference(value, key); }

    KlineRightMenuServices m_services;
    bool m_isFsFullCoordinate = false;
    qint64 m_kLineCoordsType = 0;
    qint64 m_kLinescaleTagsType = 0;
    qint64 m_kLineDrawType = 0;
};

} // namespace qz
