#pragma once

#include "screener/QZMyStrategyPlanModel.h"
#include "session/member/QZOptionalGroupOperateModel.h"
#include "session/records/QZMarketRowIndex.h"
#include "session/records/QZMraketSocketModel.h"
#include "session/records/QZStockItem.h"
#include "uikit/ScreenLifetime.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QUrl>
#include <QVariant>

#include <optional>
#include <utility>

class HqDetailBySecurityCodesResponse;
class PickerConditionParam;
class QZSocketManager;
class StockPickerQueryListResponse;
class StockRemindSignMapResponse;

// The headless half of the screener's result list: the plan on show, the
// query built from it, the rows, the windows of rows asked for quotes, the
// tick counters, the flags and how every answer changes them; and what a
// row's menu, keys and bell do. The widget (QZStockPickerListVC) hands it
// the grid's visible rows and reports and carries out what it signals.
//
// Requests go through the typed path in lifetime(), each kind on its own
// channel: "query" (10050: only the latest query's answer is applied, so a
// slow answer to conditions the member has left never replaces the rows),
// "window" (10046/10047), "snapshot" (the basic-quote rows) and "signs"
// (107). Main thread only.
class QZStockPickerListLogic : public QObject
{
    Q_OBJECT

public:
    using Row = QZMraketSocketModel;
    struct Range
    {
        qint64 location = -1; // -1: none
        qint64 length = 0;
        bool operator==(const Range &) const = default;
    };
    enum MenuTag : int { AddOptional = 1, DeleteOptional, Trade, Warning };

    static constexpr qint64 kBasicQuoteRows = 20;
    static constexpr qint64 kWindowAbove = 50;
    static constexpr qint64 kWindowLength = 150;
    static constexpr const char *kDefaultSortKey = "highAndLowLimited";
    static constexpr const char *kDefaultOrder = "DESC";

    explicit QZStockPickerListLogic(bool isStockPickView = true, QObject *parent = nullptr);
    ~QZStockPickerListLogic() override;

    qz::ScreenLifetime &lifetime() { return m_lifetime; }
    // Where requests go; the program's manager when null.
    void setSockets(QZSocketManager *sockets) { m_sockets = sockets; }

    // ---- List state -----------------------------------------------------------------

    std::optional<QZMyStrategyPlanModel> strategyObj;
    qint64 marketType = 0; // 0 Hong Kong, 2 US
    QString sortKey;       // null: "highAndLowLimited"
    QString sortAsc;       // null: "DESC"
    QList<Row> onlyCodesNamesArr;
    QList<Row> dataArrM;
    bool isFirstReq = false;
    bool isFirstIn = false;
    bool isScrollViewing = false;
    const bool isStockPickView;
    qint64 selectRow = -1;
    std::optional<Row> selectedModel;
    Range lastVisibleRange;
    Range lastRefRange;
    qint64 refCount = 0;
    qint64 usRefCount = 0;
    qint64 stocksCount = 0; // what the count label shows

    static bool canReadLv2();
    // A Hong Kong list without the Level-2 right.
    bool isBasicQuoteMode() const { return marketType == 0 && !canReadLv2(); }
    QString effectiveSortKey() const { return sortKey.isEmpty() ? QString::fromLatin1(kDefaultSortKey) : sortKey; }
    QString effectiveOrder() const { return sortAsc.isEmpty() ? QString::fromLatin1(kDefaultOrder) : sortAsc; }

    // The grid's first visible row and how many rows show (first -1: none).
    void setVisibleRowRange(qint64 first, qint64 count);
    qint64 visibleFirst() const { return m_visibleFirst; }
    qint64 visibleCount() const { return m_visibleCount; }

    // ---- Query and rows ---------------------------------------------------------------

    // What the pages do for a new plan: a whole reload and a fresh snapshot.
    void showPlan(const QZMyStrategyPlanModel &plan);
    // A new plan, or the current one again when null.
    void requestStockPicker(const QZMyStrategyPlanModel *plan = nullptr);
    static QList<PickerConditionParam> packageRequestParams(const QVariant &conditions);
    void configTableViewData(const StockPickerQueryListResponse &answer);
    void updateWarrantCountLabel(qint64 count);
    static QString countText(qint64 count);
    // Where the number stands in countText: from the third character.
    static std::pair<qsizetype, qsizetype> countNumberRange(qint64 count);

    // Events that run the plan again.
    void refreshAction();
    void hqInitSuccess();
    void needSwitchBMP();
    // The header's sort (already mapped to the server's key and order).
    void sortChanged(const QString &key, const QString &order);
    // The basic-quote bar shows exactly in basic-quote mode; the widget
    // follows bmpShownChanged. Runs on appearance.
    void viewDidAppear();

    // ---- Quotes and refresh -------------------------------------------------------------

    void refreshStockPicker();
    void threeSecondsRefresh();
    void refreshTableList();
    QList<Row> getCurrentScreenVisibleDataArr();
    QList<Row> getVisibleAndMoreDataArr();
    void assembleVisibleAndMoreDataRefRequest();
    void refreshBMP();
    void refreshStockWarningSign();
    enum class DetailKind { Window, Snapshot };
    void detailAnswer(const HqDetailBySecurityCodesResponse &answer, DetailKind kind);
    void signAnswer(const StockRemindSignMapResponse &answer);
    void scrollBegan() { isScrollViewing = true; }
    void scrollEnded();
    // The securityCodes text: [{"securityCode":...},...] without blanks.
    static QString securityCodesJson(const QList<Row> &rows);

    // ---- Row actions ---------------------------------------------------------------------

    std::optional<QZStockItem> stockItemAt(qint64 row) const;
    void selectionChanged(qint64 firstSelectedRow);
    QList<MenuTag> rightClickMenuItems(qint64 row) const;
    static QString menuTitle(MenuTag tag);
    // On the selected row's security.
    void menuAction(MenuTag tag);
    // On the security of the row the menu was made for: the results may
    // have been answered again while the menu showed.
    void menuAction(MenuTag tag, const QZStockItem &item);
    QList<QZOptionalGroupOperateModel> configGroupData(qint64 type, const std::optional<QZStockItem> &stock) const;
    void handleClickEventsCallBackColIdx(qint64 column, qint64 row);
    void jumpDetailStock();
    // The selected stock's company profile, for ordinary stocks only; the
    // inner optional is empty when no address is configured.
    std::optional<std::optional<QUrl>> f10Target() const;

Q_SIGNALS:
    void reloadData();
    // Around a merge that keeps the rows and their order: values of rows may
    // change in place between the two (a merge that moves rows reloads).
    void rowsWillChange();
    void rowsChanged();
    void rowCountChanged();
    void selectGridRow(qint64 row);
    void headerSortChanged(const QString &key, const QString &order);
    void countChanged(qint64 count);
    void bmpShownChanged(bool shown);

private:
    void sendDetail(const QList<Row> &rows, DetailKind kind);
    void switchLv2View(const std::function<void()> &lv2, const std::function<void()> &basic);
    void rebuildIndex() { m_rowIndex.rebuild(dataArrM); }

    qz::ScreenLifetime m_lifetime;
    QZSocketManager *m_sockets = nullptr;
    qint64 m_visibleFirst = -1;
    qint64 m_visibleCount = 0;
    QZMarketRowIndex m_rowIndex;
};
