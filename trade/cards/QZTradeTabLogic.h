#pragma once

#include <QList>
#include <QRectF>
#include <QSizeF>
#include <QStringList>

#include <optional>

// The card strip apart from its widgets: the card names in tab order, the
// selected position, what an add, a close, a rename or a click changes, and
// where the tabs, the add button and the lines go. Positions below the fixed
// count (the Hong Kong and US cards) are neither closed nor renamed. Frames
// are measured from the bottom left with y growing upwards, as the strip's
// numbers are given; the widgets flip them once when placing. Main thread
// only.
class QZTradeTabLogic
{
public:
    static constexpr double kTabWidth = 150;
    // The toggles' area at the right end.
    static constexpr double kToggleArea = 80;
    static constexpr double kToggleSide = 30;
    static constexpr double kToggleInset = 8;
    static inline const QSizeF kAddCardBtnSize{30, 30};
    // A new tab's title until it is named, and the pattern of its name.
    static inline const QString kNewCardTitle = QStringLiteral("自定义");

    QZTradeTabLogic() = default;
    QZTradeTabLogic(const QStringList &names, qint64 defCards) : m_names(names), m_defCards(defCards) {}

    const QStringList &titleNameArray() const { return m_names; }
    qint64 defCards() const { return m_defCards; }
    qint64 count() const { return m_names.size(); }
    qint64 selectIndex() const { return m_selectIndex; }
    // Stores it without any check, as the page asks.
    void setSelectIndex(qint64 index) { m_selectIndex = index; }
    bool isCustom(qint64 position) const { return position >= m_defCards && position < count(); }

    // The name of a card added now: "自定义n" with the least n that no card
    // past the fixed ones bears. None while fewer than the fixed cards exist.
    static std::optional<QString> nextCardName(const QStringList &names, qint64 defCards);

    // A click on a tab: true (and selected) when it is another tab.
    bool click(qint64 position);
    // Appends the named card and selects it; its position, or none when the
    // fixed cards are not all there.
    std::optional<qint64> add();

    struct Closed
    {
        qint64 selectIndex = 0;
        qint64 removeIndex = 0;
    };
    // Drops a custom card and moves the selection: onto the card that moves
    // into the closed one's place (or the one before when it was the last),
    // or one lower when the closed card lay left of it. None for a fixed card
    // or a position outside the strip.
    std::optional<Closed> close(qint64 position);
    // False for a fixed card, a position outside or an empty name.
    bool rename(qint64 position, const QString &name);

    // ---- Layout ------------------------------------------------------------

    struct Layout
    {
        QList<QRectF> tabs;
        QRectF addButton;
        QRectF toolBarLine; // the separator of the toggles' area
        QRectF tabBottomLine;
        QRectF toolBarBtn;
        QRectF adsorbBtn;
    };
    // The strip of the size holding n tabs.
    static Layout layout(const QSizeF &strip, qint64 n, const QSizeF &addSize = kAddCardBtnSize);

    // Where a tab's title goes: centred in a box 10 pt wider than the text,
    // from the left edge when the text is wider than the tab.
    static QRectF labelFrame(const QSizeF &tab, const QSizeF &text);
    static QRectF closeButtonFrame(const QSizeF &tab);

private:
    QStringList m_names;
    qint64 m_defCards = 2;
    qint64 m_selectIndex = 0;
};
