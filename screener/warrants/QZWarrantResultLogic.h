#pragma once

#include "screener/QZMyStrategyPlanModel.h"
#include "screener/warrants/QZWarrantFilter.h"
#include "session/records/QZMraketSocketModel.h"
#include "uikit/ScreenLifetime.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QUrl>
#include <QVariant>

#include <functional>
#include <optional>

class HqSortWarrantDataResponse;
class StockRemindSignMapResponse;
class HqWarrantDataResponse;
class HqWarrantDataVO;
class QZSocketManager;

// Where the screener's result grid asks and what it reads of the member.
struct QZWarrantResultServices
{
    QZSocketManager *quoteSockets = nullptr;    // the program's manager when null
    QZSocketManager *platformSockets = nullptr; // the alert marks (107); the program's when null
    std::function<bool()> canReadLv2;        // the member's right when empty
    // The plan filter's POST (host, path, parameters, answer); the signed
    // HTTP client when empty.
    std::function<void(const QVariantMap &parameters, std::function<void(const QVariant &)> answer)> postFilter;
};

// The warrant screener's result grid without its widget: the code list in
// the server's order (119), the displayed rows refreshed around the screen
// (71), the basic-quote snapshot of 20 rows for members without Level-2, the
// tick counter that re-sorts on the server every fourth tick, and the saved
// plan's filter. Requests sit in lifetime(). Main thread only.
class QZWarrantResultLogic : public QObject
{
    Q_OBJECT

public:
    using Services = QZWarrantResultServices;
    enum class Detail { Plain, Bmp, SortedRef };

    static constexpr int kBasicRows = 20;
    static constexpr qint64 kWindowBefore = 50;
    static constexpr qint64 kWindowRows = 150;
    static constexpr const char *kDefaultSortKey = "highAndLowLimited";

    explicit QZWarrantResultLogic(bool isWarrantStrategyView, Services services = {}, QObject *parent = nullptr);

    qz::ScreenLifetime &lifetime() { return m_lifetime; }
    bool isWarrantStrategyView() const { return m_isWarrantStrategyView; }
    bool canReadLv2() const;

    // ---- Set by the hosts ---------------------------------------------------
    std::function<void()> requestDataBlock;
    std::function<void()> refreshBmpBlock;
    // The grid reloads (rows changed) / redraws what is on screen.
    std::function<void()> reloadGrid;
    std::function<void()> redrawVisible;
    std::function<void(qint64 row)> selectGridRow;
    // The number of matches for the count line.
    std::function<void(qint64)> countLine;
    // The member's Level-2 right changed: the basic-quote bar follows.
    std::function<void()> switchBmp;

    // ---- State ----------------------------------------------------------------
    QString sortKey;
    QString sortAsc;
    QList<QZMraketSocketModel> onlyCodesNamesArr;
    QList<QZMraketSocketModel> dataArrM;
    qint64 refCount = 0;
    bool isFirstIn = false;
    bool isFirstReq = false;
    bool isScrollViewing = false;
    qint64 selectRow = 0;
    qint64 lastRefLocation = 0;
    qint64 lastRefLength = 0;
    std::optional<QZMyStrategyPlanModel> planModel;

    // The rows on screen (first index, count), set by the grid.
    void setVisibleRows(qint64 first, qint64 count);
    // The refresh window over the code list, recorded in lastRef*.
    QList<QZMraketSocketModel> getVisibleAndMoreDataArr();
    QString effectiveSortKey() const;
    QString effectiveSortAsc() const;

    // ---- Containers -----------------------------------------------------------
    // A filter answer's "model"; starts a new result.
    void configStrategyTableData(const QVariant &model);
    void refreshWarrantStrategyTableData();
    void requestDataWithStrategyPlan(const QZMyStrategyPlanModel &plan);
    // Sends a filter query; only the latest one's answer becomes the result.
    void sendFilter(const QVariantMap &parameters);
    void hqInitSuccess();
    // The refresh button beside the count line (a saved plan's): the plan
    // runs again.
    void refreshBtnClick();
    // The basic-quote bar's refresh button.
    void bmpRefreshClicked();
    // A header sort: stores it and runs the query again.
    void sortChanged(const QString &key, bool ascending);
    static QString countText(qint64 count);

    // ---- Cells, header sort and commands ---------------------------------------
    enum class Tone { Text, Rise, Fall, Same, Title, Watch };
    struct Cell
    {
        QString text;
        Tone tone = Tone::Text;
        bool bell = false;
    };
    // A row index beyond the rows: none. Missing values read "--".
    std::optional<Cell> cellValue(const QString &identifier, qint64 row) const;
    // "1" call, "2" put, "3" bull, "4" bear; "--" when missing, "" when unknown.
    static QString warrantTypeText(const QString &type);
    // The answer field a column identifier sorts on.
    static QString serverSortKey(const QString &identifier);
    // A header click: the grid's first descriptor; the first click sorts
    // from the largest value.
    void sortDescriptorsDidChange(const QString &identifier, bool ascending);
    // The record a row's context menu acts on, taken when it opens, so a
    // re-sort meanwhile leaves the command on the clicked warrant.
    std::optional<QZMraketSocketModel> menuRecord(qint64 row) const;
    // The F10 page of a record; none without an address.
    static std::optional<QUrl> f10Url(const QString &address, const QZMraketSocketModel &record);
    // The row menu of a record: "删除自选" or "添加自选", "股票预警" but for a
    // block (stock types 6 and 7), "交易".
    enum class Command { AddOptional, DeleteOptional, Warning, Trade };
    QList<Command> menuCommands(const QZMraketSocketModel &record) const;
    static QString commandTitle(Command command);
    // A menu command on the record the menu was opened for.
    void runCommand(Command command, const QZMraketSocketModel &record) const;
    // Return and double click: the detail page of the row, stepping through
    // this grid's rows.
    void jumpDetailStock(qint64 row) const;
    // A click on the row's bell: its alerts, when it has any.
    void handleClickEventsCallBackColIdx(qint64 column, qint64 row) const;
    // The selection settled on the row: it becomes the main window's security.
    void selectionChanged(qint64 row);
    std::optional<QZMraketSocketModel> selectedModel;
    // The alert marks of the rows on screen (107), on each tick.
    void refreshStockWarningSign();
    void pbSignGetCallback(const StockRemindSignMapResponse &answer);
    // The header menu: the entry of the column it was opened on is off;
    // choosing one moves that column in front of it.
    qint64 rightClickSelectTableColumnTag = -1;
    bool headerMenuItemEnabled(qint64 tag) const { return tag != rightClickSelectTableColumnTag; }
    // The Level-2 right changed: the bar follows and the query runs again.
    void needSwitchBMP();
    // Set by the hosts: the member's watchlist codes and the issuer list.
    std::function<bool(const QString &securityCode)> inWatchlist;
    QVariantList issuerRecords;

    // ---- Requests and answers -------------------------------------------------
    void refreshSortedCodes();
    void refreshSortedTableList();
    void refreshTableList();
    void refreshBMP();
    void pbRefWarrantSortedListCallBack(const HqSortWarrantDataResponse &answer);
    void pbRefWarrantDetailListCallBack(const HqWarrantDataResponse &answer, Detail kind);

private:
    void sendDetail(const QList<QZMraketSocketModel> &rows, Detail kind);
    void sortRows(QList<QZMraketSocketModel>::iterator begin, QList<QZMraketSocketModel>::iterator end) const;
    static void merge(QList<QZMraketSocketModel> &target, const QList<QZMraketSocketModel> &fresh);
    void restoreSelection();
    void rerunQuery();

    const bool m_isWarrantStrategyView;
    Services m_services;
    qint64 m_visibleFirst = -1;
    qint64 m_visibleCount = 0;
    // Each new result drops the sort and detail answers still out for the old one.
    quint64 m_result = 0;
    qz::QZLatestTicket m_filter;
    qz::ScreenLifetime m_lifetime{this};
};
