#pragma once

#include "market/list/QZBaseMarketListLogic.h"
#include "session/records/QZMarketRowIndex.h"

#include <QSet>

#include <functional>

class HqBlockListDataVO;
class HqDetailBySecurityCodesResponse;
class StatisticsNotify;

// The Hong Kong index (list type 12), industry (13) and concept (14) lists
// without their widget. Each has two levels in the one grid: the groups
// (all indexes or blocks, sorted on the client) and one group's
// constituents (blocks paged and sorted on the server, the three Hang Seng
// indexes in one answer sorted on the client). The index list's visible
// rows follow quote pushes, each stock redrawn at most once per push
// interval.
//
// Requests go on one channel per list type and level; an answer is taken
// only for the list type and level (kind, block) it was asked for, and only
// when it answers that channel's latest request. Pushed redraws of one frame
// are folded into one paint of the visible rows, at most one per kFrameMs.
// Main thread only.
class QZHKSectionListLogic : public QZBaseMarketListLogic
{
    Q_OBJECT

public:
    // 1, 2 or 3 for the three Hang Seng indexes that open their constituents, else 0.
    static qint64 hangSengKindOfName(const QString &name);
    using StockBlock = std::function<void(const QZStockItem &stock)>;

    static constexpr qint64 kIndexList = 12;
    static constexpr qint64 kIndustryList = 13;
    static constexpr qint64 kConceptList = 14;
    static constexpr qint64 kFrameMs = 16;

    // The push interval and the grey-market test; the configuration's by
    // default.
    struct Services
    {
        std::function<double()> pushFrequencyNum;
        std::function<bool(const QString &code)> isGreyMarketStock;
    };

    explicit QZHKSectionListLogic(QObject *parent = nullptr, qz::PushSubscriptionService *subscriptions = nullptr);
    ~QZHKSectionListLogic() override;
    void setServices(Services services);

    // ---- State --------------------------------------------------------------------

    QString pbOffset = QStringLiteral("0");
    QString pbLimit = QStringLiteral("100");
    QString pbLastReqOffset;
    QString level1SortKey, level1SortAsc; // level 1 of all three lists
    QString sortKey, sortAsc;             // level 2 of all three lists
    bool isFirstIn = true;
    bool forbidRequest = false;

    // 0 all indexes, 1 to 3 the constituents of "HSI.HK", "HSCEI.HK" and
    // "HSCCI.HK" (any other non-zero kind counts as 3).
    qint64 listType() const { return m_listType; }
    static QString indexCodeOfKind(qint64 kind);

    QString industryStockCode() const { return m_industryStockCode; }
    QString conceptStockCode() const { return m_conceptStockCode; }
    // Opens a block's constituents (its code) or returns to all blocks (the
    // empty string); requests nothing.
    virtual void setIndustryStockCode(const QString &code);
    virtual void setConceptStockCode(const QString &code);

    // A list's rows: dataArrM itself for the list shown, else its own.
    QList<QZMarketListBlinkModel> &industryDataArrM() { return rowsOf(kIndustryList); }
    QList<QZMarketListBlinkModel> &conceptDataArrM() { return rowsOf(kConceptList); }
    QList<QZMarketListBlinkModel> &indexDataArrM() { return rowsOf(kIndexList); }
    // Makes the list's rows the ones shown.
    void setDataArrM(qint64 listType);
    // After the rows shown are replaced or reordered: pushes find their rows again.
    void rowsReplaced();

    // ---- What the Hong Kong page calls ----------------------------------------------

    StockBlock hkMarketIndexListBlock, hkMarketIndustryBlock, hkMarketConceptBlock;
    StockBlock hkMarketIndexListNameBlock, hkMarketIndustryNameBlock, hkMarketConceptNameBlock;
    StockBlock industryDoubleClickSaveItemBlock, conceptDoubleClickSaveItemBlock, doubleClickBlock;

    virtual void requestAllTypesList();
    virtual void requestIndexListData();
    virtual void changeIndexListType(qint64 kind);
    virtual void setListType(qint64 kind);
    virtual void refreshIndustryData();
    virtual void refreshConceptData();
    virtual void requestIndustryAllOfData();
    virtual void requestConceptAllOfData();
    virtual void refreshStockWarningSign() { QZBaseMarketListLogic::refreshStockWarningSign(); }
    virtual void reqRefshStockDetail() { QZBaseMarketListLogic::reqRefshStockDetail(); }
    // tick: the three-second tick, which only reloads an empty list.
    virtual void refreshStocksDetailList(bool tick);
    virtual void refreshBlockDetailList();
    // The hot page's sorted opening of all industries (8) or concepts (9);
    // direction -1 ascending.
    virtual void reloadDataSortedBy(const QString &key, qint64 direction, qint64 list);
    void refreshdata();
    void manualRefreshStockListDetail();

    // ---- The list base's hooks ------------------------------------------------------

    void requestStockList() override;
    void stockListBmpManualRefresh() override;
    bool implementsSubscriptions() const override { return true; }
    void subscribeStocksList(const QList<QZMarketListBlinkModel> &rows) override;
    void cancelSubscribeOptionalListInfo(const QList<QZMarketListBlinkModel> &rows) override;
    void sortDescriptorsDidChange(const std::vector<qz::QZSortDescriptor> &descriptors) override;

    // ---- Widget reports ---------------------------------------------------------------

    // The view's load and its appearance (after the lifetime's).
    void viewDidLoad();
    void listDidAppear();
    // Double click and Return on the grid's first selected row.
    void doubleClick(qint64 row);
    // The row menu of a right click on the row.
    QList<MenuTag> sectionMenuItems(bool inWatchlist, qint64 row) const;
    // The row numbers of the subscribed stocks, and whether a code is.
    bool isSubscribed(const QString &code) const { return m_subscribedCodes.contains(code); }

    // ---- Pushes -------------------------------------------------------------------------

    void pushCallBack(const StatisticsNotify &push);
    // The paints of pushed rows so far.
    quint64 framesPainted() const { return m_framesPainted; }

    // Rows from records, as the answers make them.
    static QZMraketSocketModel rowFromBlockRecord(const HqBlockListDataVO &record);
    // The JSON array of request 66 and 10025, one object per row.
    static QString securityCodesJson(const QList<QZMarketListBlinkModel> &rows);

Q_SIGNALS:
    // The basic-quote bar is to be shown (true) or removed.
    void bmpBarWanted(bool shown);
    // To the page: whether the list wants the right panel.
    void refreshLayoutRightView(bool shown);
    // A frame of pushes: the rows to draw now, at once (the snapshots are
    // taken when it returns).
    void paintRows(const QList<qint64> &rows);

private:
    enum class Level { Groups, Constituents };
    struct Asked
    {
        qint64 listType = -1;
        qint64 kind = 0;  // index list
        QString block;    // industry and concept constituents
        QString offset;
    };

    QList<QZMarketListBlinkModel> &rowsOf(qint64 listType);
    // Empties the list's rows for a new level, kind or block, row 0 selected.
    void restartList(qint64 listType, bool constituents);
    QList<QZMarketListBlinkModel> *parkedOf(qint64 listType);
    void requestBlockData(qint64 listType);
    void sendBlockList(qint64 listType, const QString &dataType, const QString &key, const QString &order,
                       bool markHeader);
    void sendRelation(qint64 listType, const QString &code, const QString &dataType, const QString &key,
                      const QString &order, const QString &offset, const QString &limit);
    bool isCurrent(const Asked &asked, Level level) const;
    void blockListAnswer(const QList<QZMraketSocketModel> &records, const Asked &asked);
    void relationAnswer(const HqDetailBySecurityCodesResponse &answer, const Asked &asked);
    void indexListAnswer(const QList<QZMraketSocketModel> &records, const Asked &asked);
    void requestIndexDetail(const QList<QZMarketListBlinkModel> &rows);
    void indexDetailAnswer(const HqDetailBySecurityCodesResponse &answer, qint64 listType);
    // Replaces every shown row of each named record's code, keeping its sign;
    // false when no rows are shown.
    bool mergeDetail(const HqDetailBySecurityCodesResponse &answer, bool skipUnnamed);
    void selectAgain();
    void localSort(const QString &key, bool ascending);
    void pushEscBackEntry(const char *thirdLevelMenu);
    void openBlock(qint64 listType, const QZStockItem &item);
    void openStock(const StockBlock &block, const QZStockItem &item, qint64 row);
    void indexListJumpToDetailStock(qint64 row);
    void observePushes(bool grey);
    void cancelSubscriptions(bool keepThrottle);
    double pushInterval() const;
    void requestFrame(const QString &code);
    void paintFrame();

    Services m_services;
    qint64 m_listType = 0;
    QString m_industryStockCode; // null until a block was chosen
    QString m_conceptStockCode;
    // The rows of the lists not shown; the shown list's rows are dataArrM.
    QList<QZMarketListBlinkModel> m_parkedIndex, m_parkedIndustry, m_parkedConcept;
    qint64 m_shownList = -1;
    QZMarketRowIndex m_rowIndex;
    QSet<QString> m_subscribedCodes;
    // Redraws of pushed rows waiting for the frame.
    QSet<QString> m_frameCodes;
    std::shared_ptr<QZScheduledTimer> m_frameTimer;
    qint64 m_lastFrame = DelayTimeModel::kDistantPast;
    quint64 m_framesPainted = 0;
};
