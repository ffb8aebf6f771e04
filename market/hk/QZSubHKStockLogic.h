#pragma once

#include "market/list/QZBaseMarketListLogic.h"

class HqDetailBySecurityCodesResponse;
class HqDetailBySecurityCodesVO;

// The Hong Kong board list: all stocks (6), Main Board (7), GEM (8), ETF (9)
// and HK Connect (10), one at a time, paged and sorted on the server. With
// the Level-2 right a board pages by 100 rows; without it it shows its first
// 20 rows; the ETF board pages for everyone.
//
// Three request channels: "page" (first and next pages, re-sorts with the
// right, reloads), "sort" (re-sorts without the right and hot-page openings)
// and "bmpRef" (the ETF manual refresh), plus "detail" for request 66. The
// request path keeps only the answer to a channel's latest request; its
// context names the board it was for, and an answer for another board than
// the one shown is dropped.
class QZSubHKStockLogic : public QZBaseMarketListLogic
{
    Q_OBJECT

public:
    static constexpr qint64 kBmpRows = 20;

    explicit QZSubHKStockLogic(QObject *parent = nullptr);

    bool isFirstIn = true;
    // The boards not shown; the one shown is in dataArrM (boardArray()).
    QList<QZMarketListBlinkModel> allStocksDataArrM;
    QList<QZMarketListBlinkModel> mainBoardDataArrM;
    QList<QZMarketListBlinkModel> gemDataArrM;
    QList<QZMarketListBlinkModel> etfDataArrM;
    QList<QZMarketListBlinkModel> tongDataArrM;
    QString pbLimit = QStringLiteral("100");
    QString pbOffset = QStringLiteral("0");
    QString pbLastReqOffset;
    QString pbSortOffset = QStringLiteral("0");
    QString pbSortLastReqOffset;
    // A hot-page opening's order holds for the board's next pages until the
    // member sorts or switches the board.
    bool jumpedSort = false;
    QString sortKey;
    QString sortAsc;

    // The board's own rows (null for another list type): dataArrM for the
    // board shown (unless a cut of it is shown), else its parked array.
    QList<QZMarketListBlinkModel> *boardArray(qint64 listType);
    // The board's default sort for the current right.
    static QString defaultKey(qint64 listType);
    static QString defaultOrder(qint64 listType);

    // What the Hong Kong page does on a board switch.
    void switchBoard(qint64 listType);
    void requestStockList() override;
    void refreshdata();
    // A hot-page opening: tab 1 to 5, direction -1 ascending.
    void reloadDataSortedBy(const QString &key, qint64 orderDirection, qint64 tab);
    void sortDescriptorsDidChange(const std::vector<qz::QZSortDescriptor> &descriptors) override;

    // The tick and the manual refreshes.
    void refreshStockListDetail();
    void stockListBmpManualRefresh() override;
    void manualRefreshStockListDetail();
    void etfBmpRefreshTableList();
    // The member's Level-2 right changed.
    void switchBMP();
    void reloadTableListBySorted();
    // The list was shown (after the lifetime's appearance).
    void listDidAppear();

    static QZMraketSocketModel rowFromRecord(const HqDetailBySecurityCodesVO &record);
    // Replaces every shown row of each record's code, keeping its sign.
    void mergeRows(const HqDetailBySecurityCodesResponse &answer);

Q_SIGNALS:
    // The basic-quote bar is to be shown (true) or removed.
    void bmpBarWanted(bool shown);

private:
    enum class Channel { Page, Sort, BmpRefresh };
    void sendBoard(qint64 listType, const QString &key, const QString &order, const QString &offset,
                   const QString &limit, Channel channel);
    void pageAnswer(const HqDetailBySecurityCodesResponse &answer, qint64 listType);
    void sortAnswer(const HqDetailBySecurityCodesResponse &answer, qint64 listType);
    void requestDetail(const QList<QZMarketListBlinkModel> &rows);
    void handleBmpNoDataCallBack();
    void takeUpSharedSort();
    void showBoard();
    void parkShownBoard();
    QList<QZMarketListBlinkModel> *memberArray(qint64 listType);

    bool m_showsBoard = true; // dataArrM is the board's array, not a cut of it
};
