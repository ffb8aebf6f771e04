#pragma once

#include "market/list/QZBaseMarketListLogic.h"

#include <QHash>

#include <functional>

class HqBlockListDataVO;
class HqDetailBySecurityCodesResponse;

// The section grid of the US page (index list 22, industries 23, concepts
// 24) or of the A-share page (industries 31, concepts 32), without its
// widget. Each block tab has two levels on one table: the blocks, one answer
// sorted locally on header clicks, and the constituents of the open block,
// sorted and paged on the server. The US index tab shows all US indexes or
// the Dow Jones or S&P 500 constituents.
//
// Every list request goes on the "list" channel with the list it was asked
// for (type, level, block or index list) as its context: an answer counts
// only when it answers the latest request and that list is still shown; the
// offsets stay a second check. The tick's request 66 goes on "refresh".
class QZSectionListGridLogic : public QZBaseMarketListLogic
{
    Q_OBJECT

public:
    enum class Market { US, HS };
    using StockBlock = std::function<void(const QZStockItem &stock)>;

    // What differs between the two grids.
    struct MarketSpec
    {
        qint64 industryType, conceptType, indexType; // indexType -1: none
        const char *industryData, *conceptData;
        const char *industryLimit, *jumpLimit;
        qint64 industryJump, conceptJump;
        const char *escSecondMenu, *industryMenu, *conceptMenu; // Esc-back and view-state numbers
        const char *firstMenu;
        bool tradeAtLevel2;  // the constituent menu offers "交易"
        bool aShareTest;     // A-share rows get the watchlist item only
        bool rowsDrag;       // a drag may start (the drop changes nothing)
    };
    static const MarketSpec &specOf(Market market);

    explicit QZSectionListGridLogic(Market market, QObject *parent = nullptr);
    const MarketSpec &spec() const { return m_spec; }

    bool isFirstIn = true;
    QString pbOffset = QStringLiteral("0");
    QString pbLimit = QStringLiteral("100");
    QString pbLastReqOffset;
    QString level1SortKey, level1SortAsc;
    QString sortKey, sortAsc;

    StockBlock industryMarketBlock, industryMarketNameBlock, conceptMarketBlock, conceptMarketNameBlock;
    StockBlock industryDoubleClickSaveItemBlock, conceptDoubleClickSaveItemBlock;
    StockBlock usMarketIndexListBlock, usMarketIndexListNameBlock, doubleClickBlock;

    // The open blocks: null until set, "" for the block list.
    QString industryCode() const { return m_industryCode; }
    QString conceptCode() const { return m_conceptCode; }
    void setIndustryCode(const QString &code) { setBlockCode(m_spec.industryType, code); }
    void setConceptCode(const QString &code) { setBlockCode(m_spec.conceptType, code); }
    // The index tab's list: 0 all US indexes, 1 Dow Jones, 2 S&P 500.
    qint64 listType() const { return m_indexList; }

    QList<QZMarketListBlinkModel> *rowArray(qint64 listType);
    QList<QZMarketListBlinkModel> &industryDataArrM() { return *rowArray(m_spec.industryType); }
    QList<QZMarketListBlinkModel> &conceptDataArrM() { return *rowArray(m_spec.conceptType); }
    QList<QZMarketListBlinkModel> &indexDataArrM() { return *rowArray(m_spec.indexType); }

    // ---- What the page calls ----------------------------------------------------------

    void requestAllTypesList();
    void refreshStocksDetailList();
    void refreshIndustryData();
    void refreshConceptData();
    void requestIndustryData() { requestBlockTab(m_spec.industryType); }
    void requestConceptData() { requestBlockTab(m_spec.conceptType); }
    void reloadDataSortedBy(const QString &key, qint64 orderDirection, qint64 listCode);
    // The index tab entered with the index menu's list: the list switches
    // before it is asked, so the list shown before is never asked for.
    void enterIndexTab(qint64 indexList);
    void changeIndexListType(qint64 indexList);
    void setListType(qint64 indexList);
    void requestUSIndexListData();

    // ---- The list base's hooks and the widget's reports ---------------------------------

    void requestStockList() override;
    void sortDescriptorsDidChange(const std::vector<qz::QZSortDescriptor> &descriptors) override;
    void viewDidLoad();
    void listDidAppear();
    void doubleClick(qint64 row);
    QList<MenuTag> sectionMenuItems(bool inWatchlist, qint64 row) const;
    void selectRowAndUpdateRightView() { selectFirstRow(); }

    static QZMraketSocketModel rowFromBlockRecord(const HqBlockListDataVO &record);

private:
    struct Asked
    {
        qint64 listType = -1;
        QString block;         // the open block or index; empty for a block list
        qint64 indexList = -1; // the index tab's list
    };
    bool isIndustry(qint64 type) const { return type == m_spec.industryType; }
    bool isBlockTab(qint64 type) const { return type == m_spec.industryType || type == m_spec.conceptType; }
    QString &codeOf(qint64 type) { return isIndustry(type) ? m_industryCode : m_conceptCode; }
    const QString &codeOf(qint64 type) const { return isIndustry(type) ? m_industryCode : m_conceptCode; }
    QString dataTypeOf(qint64 type) const;
    void setBlockCode(qint64 type, const QString &code);
    void requestBlockTab(qint64 type);
    void sendBlockList(const Asked &asked, const QString &dataType, const QString &key, const QString &order);
    void sendRelation(const Asked &asked, const QString &dataType, const QString &key, const QString &order,
                      const QString &offset, const QString &limit);
    bool isCurrent(const Asked &asked);
    void blockListAnswer(const QList<QZMraketSocketModel> &records, const Asked &asked);
    void relationAnswer(const HqDetailBySecurityCodesResponse &answer, const Asked &asked);
    void localSort(const QString &key, bool ascending);
    void openBlock(qint64 type, const QZStockItem &item);
    void openStock(const StockBlock &block, const QZStockItem &item, qint64 row);
    void syncShown();

    Market m_market;
    const MarketSpec &m_spec;
    QString m_industryCode;
    QString m_conceptCode;
    qint64 m_indexList = 0;
    qint64 m_shown = -1;
    QHash<qint64, QList<QZMarketListBlinkModel>> m_parked;
};
