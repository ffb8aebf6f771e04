#pragma once

#include "market/list/QZBaseMarketListLogic.h"

#include <QHash>

#include <optional>

class HqDetailBySecurityCodesResponse;

// The stock lists of the US page (all US stocks 16, NYSE 17, AMEX 18,
// Nasdaq 19, US-listed Chinese companies 20, ETFs 21) or of the A-share page
// (all A-shares 26, Shanghai 27 and Shenzhen 28 main boards, SME 29,
// ChiNext 30), one at a time, sorted and paged on the server. The page sets
// the list; each tick re-asks the visible rows.
//
// Two request channels: "list" for every list request (first and next
// pages, header sorts, sort-jumps, reloads), whose context names the list it
// was asked for, so only the latest request's answer counts and only while
// that list is shown; and "refresh" for the tick's request 66. The offsets
// stay a second check: an answer counts only while the offset it was asked
// from is current.
class QZStockListGridLogic : public QZBaseMarketListLogic
{
    Q_OBJECT

public:
    enum class Market { US, HS };

    // What differs from list to list.
    struct ListSpec
    {
        qint64 listType = 0;
        int requestNumber = 0;
        const char *serverListType = nullptr; // listType of 10024 and 10045
        const char *marketType = nullptr;     // of 56
        bool keepsFirstInWhenEmpty = false;   // the first-row rule of an empty answer
        bool logsFirstPageOnly = false;
        const char *logLine = "";
        qint64 jumpCode = 0; // the sort-jump's list code, 0 for none
    };
    static const ListSpec *specOf(qint64 listType);

    explicit QZStockListGridLogic(Market market, QObject *parent = nullptr);

    Market market() const { return m_market; }
    bool ownsList(qint64 listType) const;

    bool isFirstIn = true;
    QString pbOffset = QStringLiteral("0");
    QString pbLimit = QStringLiteral("100");
    QString pbLastReqOffset;
    QString pbSortOffset = QStringLiteral("0");
    QString pbSortLastReqOffset;
    // A sort-jump's order holds for the list's next pages until the member
    // sorts or enters a list again.
    bool jumpedSort = false;
    QString sortKey;
    QString sortAsc;
    QString ETFcode;
    QString ETFType;

    // The list's rows: dataArrM itself for the list shown, else the list's
    // own array, kept while another list is shown. Null for a list of
    // another grid.
    QList<QZMarketListBlinkModel> *rowArray(qint64 listType);
    QList<QZMarketListBlinkModel> &allStocksDataArrM() { return *rowArray(m_market == Market::US ? 16 : 26); }
    QList<QZMarketListBlinkModel> &nyseDataArrM() { return *rowArray(17); }
    QList<QZMarketListBlinkModel> &amexDataArrM() { return *rowArray(18); }
    QList<QZMarketListBlinkModel> &nasdaqDataArrM() { return *rowArray(19); }
    QList<QZMarketListBlinkModel> &ccsDataArrM() { return *rowArray(20); }
    QList<QZMarketListBlinkModel> &etfDataArrM() { return *rowArray(21); }
    QList<QZMarketListBlinkModel> &shanghaiDataArrM() { return *rowArray(27); }
    QList<QZMarketListBlinkModel> &shenzhenDataArrM() { return *rowArray(28); }
    QList<QZMarketListBlinkModel> &smeDataArrM() { return *rowArray(29); }
    QList<QZMarketListBlinkModel> &growthDataArrM() { return *rowArray(30); }

    // What the page does to enter a list: first page, first row selected.
    void enterList(qint64 listType);
    void requestStockList() override;
    void allUSStocksRequestStockList() { requestList(16); }
    void nyseRequestList() { requestList(17); }
    void amexRequestList() { requestList(18); }
    void nasdaqRequestStockList() { requestList(19); }
    void ccsRequestStockList() { requestList(20); }
    void etfRequestStockList() { requestList(21); }
    void allHSStocksRequestStockList() { requestList(stockListType); }
    void refreshdata();
    // The tick: the visible rows by request 66, or the first page again when
    // the list is empty.
    void refreshStockListDetail();
    // A sort-jump: direction -1 ascending, any other descending.
    void reloadDataSortedBy(const QString &key, qint64 orderDirection, qint64 listCode);
    void sortDescriptorsDidChange(const std::vector<qz::QZSortDescriptor> &descriptors) override;
    // The shared sort changed while the grid was hidden.
    void reloadTableListBySorted();
    // The list was shown (after the lifetime's appearance).
    void listDidAppear();
    void selectRowAndUpdateRightView() { selectFirstRow(); }

    // What an answer does: a list answer (a sort answer of the all-US jump
    // keeps its own offsets) and the tick's answer, for the list it was
    // asked for.
    enum class Kind { Plain, Sort };
    void listAnswer(const HqDetailBySecurityCodesResponse &answer, qint64 listType, Kind kind);
    void refreshAnswer(const HqDetailBySecurityCodesResponse &answer, qint64 listType);


private:
    void requestList(qint64 listType);
    void send(const ListSpec &spec, const QString &key, const QString &order, const QString &offset,
              const QString &limit, Kind kind);
    void takeUpSharedSort();
    // Puts the rows of stockListType into dataArrM when another list was
    // shown there.
    void syncShown();
    QString ownKey() const { return sortKey.isEmpty() ? QStringLiteral("securityCode") : sortKey; }
    QString ownOrder() const { return sortAsc.isEmpty() ? QStringLiteral("ASC") : sortAsc; }

    Market m_market;
    qint64 m_shown = -1;
    QHash<qint64, QList<QZMarketListBlinkModel>> m_parked;
};
