#pragma once

#include "common/text/TradeEntrySurface.h"

#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>
#include <QtGlobal>

#include <functional>
#include <optional>

// The quantity presets ("数量锁") of one market and side: the rows kept in the
// preference store under "dealHKBuySelectNum" ... "dealUSSellSelectNum"
// ({"data": row texts, "selectRow": chosen row}), the list's state while it
// shows them, and the fill that turns the chosen row into a quantity. Shared
// by the ticket and the modify pane; every fill reads the store afresh, so an
// open ticket follows a change made elsewhere. Market types: 0 Hong Kong, any
// other value US. Main thread only.
class QZDealLockLogic
{
public:
    // Where the dictionaries live: the signed-in account's preferences unless
    // a test gives its own.
    struct Store
    {
        std::function<QVariant(const QString &key)> get;
        std::function<void(const QVariant &value, const QString &key)> set;

        static Store preferences();
    };

    // What a click on a row of the list asks for; the list closes in every case.
    enum class Click {
        CloseOnly,
        Chosen,
        AddForm,
    };

    // Everything the fill needs, as raw integers: never a display text, so a
    // maximum shown abbreviated ("12.4K" for 12,399) never fills more than it is.
    struct FillContext
    {
        qint64 markType = 0;
        bool isBuy = true;
        // The code field holds a code.
        bool hasCode = true;
        // M: the side's maximum the rows are fractions of.
        qint64 maximum = 0;
        // The cap of a share-count row; the maximum unless given.
        std::optional<qint64> cap;
        // L: the unit size; 0 while unknown.
        qint64 unit = 0;
        // `entrustType` "5".
        bool usMarketOrder = false;
        qz::TradeEntrySurface surface = qz::TradeEntrySurface::Ticket;
    };

    struct Fill
    {
        enum class Kind {
            // An order-book click filled the quantity; this fill only cleared
            // the flag.
            Skipped,
            // No code in the ticket: nothing changes.
            NoCode,
            // The quantity field is emptied (unit not known).
            Empty,
            Quantity,
        };
        Kind kind = Kind::NoCode;
        qint64 quantity = 0;

        // The quantity grouped, as the field shows it; empty unless Quantity.
        QString text() const;
    };

    static constexpr int kBuiltInRowCount = 5;
    static constexpr const char *kDataKey = "data";
    static constexpr const char *kSelectRowKey = "selectRow";
    static constexpr const char *kCustomRowTitle = "自定义";

    explicit QZDealLockLogic(Store store = Store::preferences());

    // "不锁定", "全仓", "1/2仓", "1/3仓", "1/4仓".
    static QStringList builtInRows();
    static QVariantMap defaultDictionary();
    static QString presetKey(qint64 markType, bool isBuy);

    // The side's dictionary from the store; the built-in one when the store
    // holds no dictionary there.
    QVariantMap sideDictionary(qint64 markType, bool isBuy) const;

    // ---- The list ------------------------------------------------------------

    qint64 markeType() const { return m_markeType; }
    void setMarkeType(qint64 markeType) { m_markeType = markeType; }
    bool isBuy() const { return m_isBuy; }
    void setIsBuy(bool isBuy) { m_isBuy = isBuy; }

    // Taken only when it is a dictionary with at least one key; false when
    // ignored (the list keeps what it showed).
    bool setShowDataDict(const QVariant &dictionary);
    QVariantMap showDataDict() const { return m_showDataDict; }
    const QStringList &showArray() const { return m_showArray; }
    int selectRow() const { return m_selectRow; }
    // One row per text and the last row "自定义".
    int numberOfRows() const { return static_cast<int>(m_showArray.size()) + 1; }
    QString rowTitle(int row) const;
    bool isCustomRowRow(int row) const { return row == m_showArray.size(); }
    // Rows from the sixth on can be deleted.
    bool hasDeleteButton(int row) const
    {
        return row >= kBuiltInRowCount && row < m_showArray.size();
    }

    // A click on a row: a text row becomes the chosen one and is stored.
    Click clickRow(int row);
    // Removes a custom row and keeps the chosen text chosen: a row before the
    // chosen one moves it up, deleting the chosen row chooses row 0. False for
    // a built-in row or one out of range. The ticket's quantity is not refilled.
    bool deletRow(int row);

    // Appends a row to a key's dictionary (the preview "1/5仓位" is kept as
    // "1/5仓"); the chosen row stays. The same text may be added twice.
    void saveDataAction(const QString &key, const QString &text);

    // ---- The fill ------------------------------------------------------------

    // Set when a click in the order book filled price and quantity: the next
    // fill is skipped.
    bool isLevClick() const { return m_isLevClick; }
    void setIsLevClick(bool flag) { m_isLevClick = flag; }
    // Set when a position row asked to trade the whole holding: the next fill
    // takes the whole maximum (ticket).
    bool isAllTrade() const { return m_isAllTrade; }
    void setIsAllTrade(bool flag) { m_isAllTrade = flag; }

    // The quantity of the side's chosen row. Uses and clears the one-shot flags.
    Fill fillTradeNumberStyle(const FillContext &context);

    // The quantity one row text gives, without the flags and special cases:
    // "不锁定" one unit, "全仓" the maximum (the pane rounds it down to whole
    // units), "a/b仓" floor(M x a / (b x L)) x L, "N股" floor(N / L) x L when N
    // exceeds a unit, else one unit, at most the cap; 0 becomes one unit.
    static qint64 quantityForRow(int row, const QString &text, qint64 maximum, qint64 cap,
                                 qint64 unit, qz::TradeEntrySurface surface);
    // floor(M x numerator / (denominator x L)) x L, 0 for a zero unit or
    // denominator; in 128 bits, so no share count overflows.
    static qint64 wholeUnitsOfFraction(qint64 maximum, qint64 numerator, qint64 denominator,
                                       qint64 unit);
    // The quick "1/2", "1/3", "1/4" buttons: floor(M / (denominator x L)) x L,
    // one unit when that is 0 or M is 0; 0 while the unit is unknown.
    static qint64 quickFraction(qint64 maximum, qint64 denominator, qint64 unit);

    // A quick quantity read from a maximum's display ("12.3K" is 12,300), never
    // more than the raw maximum it shows: "12.4K" for 12,399 fills 12,399.
    static qint64 displayedQuantity(const QString &displayTitle, qint64 rawMaximum);

private:
    void storeSide(const QVariantMap &dictionary);

    Store m_store;
    qint64 m_markeType = 0;
    bool m_isBuy = true;
    QVariantMap m_showDataDict;
    QStringList m_showArray;
    int m_selectRow = 0;
    bool m_isLevClick = false;
    bool m_isAllTrade = false;
};
