#pragma once

#include "market/list/QZBaseMarketListLogic.h"

#include <QList>
#include <QString>

#include <functional>

class HqDetailBySecurityCodesResponse;
class OptStockGroupStocksGetResponse;

// The rows of one watchlist group with their quotes: 全部 (list type 0),
// 港股 (1), 美股 (2), 沪深 (3) or one of the member's own groups (4). The
// group's members come whole from the platform server (151 by system index,
// 150 by group id) or from the manager's copy; their quotes come from
// request 66 on the page's tick, after each build and on the manual refresh.
// The list polls: no push subscription, no paging, and it sorts itself.
//
// The group shown lives in dataArrM; the others wait in their own arrays.
// Answers come back on channels ("group stocks" for 150 and 151, one
// "quotes" channel per suffix for 66) whose context names the group they
// were asked for: an answer is taken only while that group is shown.
class QZSubOptionalStockLogic : public QZBaseMarketListLogic
{
    Q_OBJECT

public:
    enum ListType : qint64 { All = 0, HK = 1, US = 2, HS = 3, Custom = 4 };
    // What a quote request was for; it decides the redraw of its answer.
    enum class Suffix { None, Current, Bmp, ManualRefresh };

    explicit QZSubOptionalStockLogic(QObject *parent = nullptr);

    bool isFirstIn = true;
    // The groups not shown; the one shown is dataArrM (groupArray()).
    QList<QZMarketListBlinkModel> allDataArrM;
    QList<QZMarketListBlinkModel> hkDataArrM;
    QList<QZMarketListBlinkModel> usDataArrM;
    QList<QZMarketListBlinkModel> hsDataArrM;
    QList<QZMarketListBlinkModel> customDataArrM;
    QString sortKey;
    QString sortAsc;
    // The user group shown (or last shown).
    QString currentIdentifierTag;

    // The group's own rows: dataArrM for the group shown; null for no group.
    QList<QZMarketListBlinkModel> *groupArray(qint64 listType);
    // Shows the group's rows (parking the ones shown) under its list type.
    void setStockListType(qint64 listType);

    // ---- Fetching ----------------------------------------------------------------

    // 151 for the system group shown.
    void newRequestStockList();
    // 150 for the user group.
    void newCustomRequestStockList(const QString &groupId);
    // The answer to 150 or 151, for the group it was asked for.
    void groupStocksAnswer(const OptStockGroupStocksGetResponse &answer, qint64 listType, const QString &groupId);

    // ---- Building rows (from an answer, or from the manager's copy) --------------

    void handleAllStockList(const QList<QZStockItem> &stocks);
    void handleHKStockList(const QList<QZStockItem> &stocks);
    void handleUSStockList(const QList<QZStockItem> &stocks);
    void handleHSStockList(const QList<QZStockItem> &stocks);
    void handleCustomStockList(const QList<QZStockItem> &stocks);
    void requestStockList() override;
    void hkRequestStockList();
    void usRequestStockList();
    void hsRequestStockList();
    void customRequestStockList(const QString &groupId);

    // ---- Quotes --------------------------------------------------------------------

    void refreshStockListDetail();
    void manualRefreshStockListDetail();
    void hkRefreshStockListDetail();
    void hkManualRefreshStockListDetail();
    void usRefreshStockListDetail();
    void usRefreshCurrentScreenListDetail();
    void hsRefreshStockListDetail();
    void hsRefreshCurrentScreenListDetail();
    void customRefreshStockListDetail();
    void customManualRefreshStockListDetail();
    QString usAssembleRequestParam() const { return detailCodesJson(dataArrM); }
    QString hsAssembleRequestParam() const { return detailCodesJson(dataArrM); }
    // One request 66 for the rows.
    void reqestRefreshStocks(const QList<QZMarketListBlinkModel> &rows, Suffix suffix);
    // The answer to 66, for the group it was asked for.
    void detailAnswer(const HqDetailBySecurityCodesResponse &answer, qint64 listType, const QString &groupId,
                      Suffix suffix);
    // Replaces every row of each record's code (records without a data type
    // change nothing), keeping the row's alert sign, and redraws as the
    // suffix asks for the list type.
    void mergeRows(const HqDetailBySecurityCodesResponse &answer, Suffix suffix);
    static QString suffixText(Suffix suffix);

    // ---- Sorting -------------------------------------------------------------------

    // By sortKey and sortAsc; nothing without a key.
    void sortRows();
    void sortDescriptorsDidChange(const std::vector<qz::QZSortDescriptor> &descriptors) override;
    // Takes up a sort chosen in another market list.
    void reloadTableListBySorted();

    // ---- Basic quotes and Level-2 --------------------------------------------------

    void updateBmpLv2View();
    void stockListBmpManualRefresh() override;
    void switchBMP();
    // The list was shown (after the lifetime's appearance).
    void listDidAppear();

Q_SIGNALS:
    // The basic-quote bar is to be shown (true) or removed.
    void bmpBarWanted(bool shown);
    // The page is to lay out its right-hand panel.
    void refreshLayoutRightView(bool wanted);

private:
    enum class Build { All, HKAnswer, HKLocal, US, HS, Custom };
    void buildRows(qint64 listType, const QList<QZStockItem> &source, Build build);
    QList<QZMarketListBlinkModel> *parkedArray(qint64 listType);
    // Rows of the A-share and US markets and indexes: what the tick asks
    // without Level-2.
    QList<QZMarketListBlinkModel> bmpRows(bool withMarkets) const;
    // Every row, or the tick's rows: the visible ones with Level-2, else
    // the indexes (and the A-share and US rows).
    enum class Ask { Every, TickWithMarkets, TickIndexesOnly };
    void refreshGroup(const std::function<void()> &rebuild, bool rebuildWhileScrolling, Ask ask, Suffix suffix);
    void selectFirstBuiltRow(bool selectInGrid);
    void sortAndShowFirst();
    // Hands the row at selectRow to the right panel when it holds another stock.
    void showSelectedRowIfMoved();
};
