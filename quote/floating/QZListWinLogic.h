#pragma once

#include "quote/floating/QZFloatingRowsLogic.h"

#include "AlertCondOrderMessages.pb.h"
#include "MemberDataMessages.pb.h"

#include <QList>
#include <QRect>
#include <QString>
#include <QVariantList>

#include <functional>
#include <optional>

// The list window's controller without its widgets: the chosen group and
// its stock request (150 for a user group, 151 for a system one, on one
// channel so only the latest request's answer is taken), the answer's
// filter into the rows, the timer's work, the Level-2 reaction, the one
// selected-stock subscription and the stored frame. Main thread only.
class QZListWinLogic
{
public:
    using Row = QZFloatingRowsLogic::Row;

    struct Services
    {
        // The system group name of an id ("全部", "港股", "美股", "沪深"), else empty.
        std::function<QString(const QString &groupId)> systemGroupName;
        // 150 with the group id; 151 with the system group index. The
        // answer comes back through groupAnswer() with the generation.
        std::function<void(const QString &groupId, quint64 generation)> sendUserGroup;
        std::function<void(const QString &systemGroupIndex, quint64 generation)> sendSystemGroup;
        std::function<bool()> canReadLv2;
        std::function<bool()> supportAStock;
        // "QZStockFastOptionalGroupType".
        std::function<void(const QString &groupId)> storeGroup;
        // The selected stock's one push subscription: the codes it replaces
        // (empty for none) and the stock now selected.
        std::function<void(const QStringList &oldCodes, const QString &code, const QString &dataType)> changeSelected;
        std::function<void()> cancelSelected;
        // The ticker's 63 and the alert signs, on every timer tick.
        std::function<void()> requestTicker;
        std::function<void()> refreshStockWarningSign;
        std::function<void(bool hidden)> setRefreshHidden;
    };

    struct View
    {
        std::function<void()> reloadTable;
        std::function<void(const QString &groupId)> setSelectedTag;
    };

    QZListWinLogic(Services services, QZFloatingRowsLogic *rows);

    void setView(View view) { m_view = std::move(view); }
    QZFloatingRowsLogic &rows() { return *m_rows; }
    const QString &selectedGroupId() const { return m_selectedGroupId; }
    quint64 generation() const { return m_generation; }
    // The code of the selected-stock subscription in force, empty for none.
    const QString &selectedSubscription() const { return m_selectedSubscription; }

    // The stored group preference: a number becomes its decimal text.
    static QString groupIdFromPreference(const QVariant &stored);
    void selectedOneItem(const QString &groupId);
    void requestOptionalStockList();
    // "0" to "3" for the four system groups; empty for a user group.
    static QString systemGroupIndex(const QString &systemName);
    void groupAnswer(quint64 generation, const OptStockGroupStocksGetResponse &answer);
    // The entries that reach the table.
    static QList<QZStockItem> filterStocks(const OptStockGroupStocksGetResponse &answer, bool supportAStock);

    // After each quote answer while a stock is selected.
    void clickTabToSelectRow(const Row &record);
    // A row chosen in the table (-1 for none).
    void selectionChanged(qsizetype row);
    void lev2SwitchAction();
    void viewDidAppear() { lev2SwitchAction(); }
    // The window closes: rows and selected stock unsubscribed.
    void viewWillDisappear();
    void timerTick();

    // The tab titles of the strip, without "沪深" when A-shares are not allowed.
    struct Tab
    {
        QString title;
        QString groupId;
        int orderNum = 0;
    };
    static QList<Tab> fastOptionalTabs(QList<Tab> groups, bool supportAStock);

    // The stored frame: [left x, top y up from the primary screen's bottom,
    // width, height]. The frame here is in screen coordinates (y down).
    static QVariantList frameToStore(const QRect &frame, int screenBottom);
    // The frame to restore, or none when nothing is stored; a 0 width or
    // height gives the minimum size.
    static std::optional<QRect> frameFromStored(const QVariantList &stored, int screenBottom);
    // The row menu as built at a right click on a row.
    enum class MenuAction { Remove, Alert, Trade };
    struct MenuItem
    {
        QString title;
        MenuAction action;
        bool enabled = true;
    };
    static QList<MenuItem> rowMenu(const Row &row, const QList<StockRemindSign> &signs);

    // The hover chart: its stock changes at most once a debounce, and it
    // closes a while after the mouse leaves the rows.
    static constexpr qint64 kHoverDebounceMs = 100;
    static constexpr qint64 kHoverCloseMs = 500;

    static constexpr const char *kFrameKey = "QZListWindowFrameKey";
    static int primaryScreenBottom();
    // The window's frame on reopening: the stored one, else none.
    static std::optional<QRect> storedFrame();

    static constexpr int kMinWidth = 276;
    static constexpr int kMinHeight = 460;
    static constexpr int kMaxWidth = 480;

private:
    void subscribeSelected(const Row &record);
    bool canReadLv2() const { return m_services.canReadLv2 && m_services.canReadLv2(); }
    QString systemGroupName(const QString &id) const
    {
        return m_services.systemGroupName ? m_services.systemGroupName(id) : QString();
    }

    Services m_services;
    QZFloatingRowsLogic *m_rows;
    View m_view;
    QString m_selectedGroupId;
    quint64 m_generation = 0;
    QString m_selectedSubscription;
};
