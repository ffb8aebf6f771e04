#pragma once

#include "session/records/DelayTimeModel.h"
#include "session/records/QZStockItem.h"

#include "ConnectionAndPushMessages.pb.h"
#include "QuoteSnapshotMessages.pb.h"

#include <QList>
#include <QPair>
#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

// The rows of the small windows' watchlist tables without their widget:
// the rows with one redraw throttle each, the quote snapshot (74) merged by
// code, the subscription of the rows on screen, the push merge and the
// cells' texts. The mini window's watchlist pop-up and the list window's
// table share it; options tell their differences. Main thread only.
class QZFloatingRowsLogic
{
public:
    using Row = SimpleBysecurityCodesVO;
    using Pairs = QList<QPair<QString, QString>>;

    struct Options
    {
        // The list window's selected stock follows pushes; the pop-up has none.
        bool selectedStockStep = false;
        // Hong Kong stocks other than indexes are left out of the subscription
        // without Level-2 (list window); the pop-up subscribes only with it.
        bool filterHongKongWithoutLv2 = false;
        bool subscribeOnlyWithLv2 = true;
    };

    struct Services
    {
        std::function<void(const QString &securityCodes)> requestSnapshot;
        // Topic "11" on the quote-push connection.
        std::function<void(const Pairs &pairs)> subscribe;
        std::function<void(const Pairs &pairs)> cancel;
        // Push 0 is observed, and 20 too when a row is a grey-market stock.
        std::function<void(bool greyMarket)> observePushes;
        std::function<bool()> canReadLv2;
        std::function<double()> pushFrequencyNum;
        std::function<bool(const QString &code)> isGreyMarketStock;
        // The rows on screen (first, count).
        std::function<QPair<qsizetype, qsizetype>()> visibleRange;
        // The all-stocks group in watchlist order; empty asks for the groups.
        std::function<QList<QZStockItem>()> watchlist;
        std::function<void()> requestGroups;
    };

    struct View
    {
        std::function<void()> reloadTable;
        // Redraws the price and change cells of a row.
        std::function<void(qsizetype row)> reloadCells;
        // The selected stock's quote block.
        std::function<void(const Row &row)> reloadTopView;
    };

    static constexpr double kPushFloorSeconds = 0.3;
    // The table's columns, in the order the push redraw relies on.
    enum Column { kCode = 0, kName = 1, kPrice = 2, kChange = 3 };

    explicit QZFloatingRowsLogic(Services services);
    QZFloatingRowsLogic(Services services, Options options);
    ~QZFloatingRowsLogic();
    QZFloatingRowsLogic(const QZFloatingRowsLogic &) = delete;
    QZFloatingRowsLogic &operator=(const QZFloatingRowsLogic &) = delete;

    void setView(View view) { m_view = std::move(view); }

    const QList<Row> &rows() const { return m_rows; }
    qsizetype rowCount() const { return m_rows.size(); }
    const DelayTimeModel &throttle(qsizetype row) const { return *m_cache.at(size_t(row)); }
    qsizetype throttleCount() const { return qsizetype(m_cache.size()); }
    const QList<Row> &subscribeData() const { return m_subscribeData; }
    qsizetype selectRow() const { return m_selectRow; }
    void setSelectRow(qsizetype row) { m_selectRow = row; }
    const std::optional<Row> &selStockItem() const { return m_selStockItem; }
    void setSelStockItem(const std::optional<Row> &row) { m_selStockItem = row; }

    // ---- Rows -------------------------------------------------------------------
    // Rows of the given stocks (code, name, data type), throttles from the past.
    void setRows(const QList<QZStockItem> &stocks);
    // Rebuilds the rows from the whole watchlist and asks their quotes.
    void reloadZXData();
    // The quotes of all rows; with none, the watchlist groups.
    void refreshAllStock();
    void refreshAllStockData();
    // A stock left the watchlist: its row and its throttle go. The row's
    // index, or -1 when it had none.
    qsizetype removeStock(const QString &securityCode);

    // ---- Snapshot ---------------------------------------------------------------
    static QString snapshotCodes(const QList<Row> &rows);
    void snapshotAnswer(const HqQuerySimpleBySecurityCodesResponse &answer);
    static void snapshotRefused(int code, const QString &message);

    // ---- Subscriptions and pushes ------------------------------------------------
    std::optional<QList<Row>> takeVisibleStockData() const;
    void subscribeOptionalListInfo(const QList<Row> &rows);
    void cancelSubscribeOptionalListInfo();
    void applyPush(const StatisticsNotify &push);

    // ---- Cells ------------------------------------------------------------------
    enum class Tone { Flat, Rise, Fall, Name };
    struct Cell
    {
        QString text;
        Tone tone = Tone::Flat;
    };
    static Cell cell(const Row &row, Column column);
    static QString codeShowed(const QString &code);
    // The list window's quote block for the selected row: the price with its
    // arrow, the signed change and per cent, all in the change's tone.
    struct QuoteBlock
    {
        QString price;
        QString change;
        QString percent;
        Tone tone = Tone::Flat;
    };
    static QuoteBlock quoteBlock(const Row &row);

private:
    void appendRow(const Row &row);
    qsizetype rowOfCode(const std::string &code) const;
    Pairs pairsOf(const QList<Row> &rows) const;
    bool canReadLv2() const { return m_services.canReadLv2 && m_services.canReadLv2(); }

    Services m_services;
    Options m_options;
    View m_view;
    QList<Row> m_rows;
    std::vector<std::unique_ptr<DelayTimeModel>> m_cache;
    QList<Row> m_subscribeData;
    qsizetype m_selectRow = -1;
    std::optional<Row> m_selStockItem;
};
