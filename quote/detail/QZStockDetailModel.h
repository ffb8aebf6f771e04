#pragma once

#include "session/records/QZStockItem.h"

#include <QList>
#include <QMap>
#include <QRectF>
#include <QString>

#include <functional>
#include <optional>

class QZStockInfoEntity;

namespace qz {

// The parts of the detail page's right column, from the top.
enum class DetailPart {
    Header,
    AHBox,
    ADRBox,
    FieldTable,
    FundInflow,     // funds and order-book container
    BmpSwitch,      // basic-quote switch bar
    EachTrade,      // ticks panel
    FiveLev,        // order book
    IndexZdDis,     // rise/fall distribution
    IndexStockList, // index constituents
    OneLev,
    BeforeAfterChart,
};

// What the page's children do when the page tells them; tests record it.
class QZStockDetailChildren
{
public:
    virtual ~QZStockDetailChildren() = default;

    // The right column.
    virtual void createPart(DetailPart part) = 0;
    virtual void removePart(DetailPart part) = 0;
    // The part that stays receives the security again: the funds container
    // (with the grey-market flag), the order book, the ticks panel
    // (codeChanged: a new security rather than a refresh), the distribution
    // panel and the constituents list.
    virtual void refreshPart(DetailPart part, const QZStockItem &stock, bool codeChanged, bool isPreIpo) = 0;
    // A snapshot made from the security alone.
    virtual void blankHeader(const QZStockItem &stock) = 0;
    virtual void requestBoxes(const QZStockItem &stock, bool isAutoRefresh, bool withAH) = 0;
    // Frames changed; place the children again.
    virtual void layoutChanged() = 0;

    // The rest of the page.
    virtual void stockItemChanged(const QZStockItem &stock) = 0;
    virtual void watchlistManualRefresh() = 0;
    virtual void watchlistRefreshAll() = 0;
    virtual void infoBarRefresh(const QZStockItem &stock, bool shouldRefresh) = 0;
    virtual void fieldTableRefresh(const QZStockItem &stock, bool isAutoRefresh) = 0;
    // setChangeKlineType: the panel asks for its chart again.
    virtual void chartChangeKlineType() = 0;
    virtual void chartShow(const QZStockItem &stock) = 0;
};

// The detail page's decisions: which security it shows, what each child is
// told when a security arrives or the tick runs, and which parts stand in the
// right column at which frames. Geometry is the column's own, from its top
// left, in points.
class QZStockDetailModel
{
public:
    static constexpr double kHeaderTall = 100;  // warrants and CBBCs carry the underlying's line
    static constexpr double kHeaderShort = 85;
    static constexpr double kBoxHeight = 39;
    static constexpr double kIndexZdDisHeight = 144;
    static constexpr double kOneLevHeight = 88;
    static constexpr double kFiveLevShort = 138;
    static constexpr double kFiveLevTall = 238;
    static constexpr double kLeftWidth = 220;
    static constexpr double kRightWidth = 360;
    static constexpr double kBottomCollapsed = 28;
    static constexpr double kBottomSavedCollapsed = 280;

    struct Services
    {
        std::function<bool()> canReadLv2;
        std::function<bool(const QString &code)> isGreyMarketStock;
        std::function<bool()> aSharePermission;
        // Fields the table lists for a data type.
        std::function<int(const QString &dataType)> fieldCount;
        // "QZStockIsFiveSellBuyType": five levels.
        std::function<bool()> fiveLevPreference;
    };

    QZStockDetailModel(QZStockDetailChildren *children, Services services);

    // Field table height for n fields: three to a row, 16 a row.
    static double fieldTableHeight(int fieldCount);
    static double headerHeight(qint64 stockType);
    static bool isIndexType(qint64 stockType) { return stockType == 1 || stockType == 6 || stockType == 7; }

    // ---- The security ------------------------------------------------------------

    // The security at creation; isPreIpo is not computed for it.
    void setInitialStock(const QZStockItem &stock);
    const std::optional<QZStockItem> &stockItem() const { return m_stock; }
    qint64 marketType() const { return m_marketType; }
    qint64 stockType() const { return m_stockType; }
    bool isPreIpo() const { return m_isPreIpo; }

    // Building the page: the column with both change flags.
    void build();
    // A security (nullopt: the tick). sameHandle: the very handle shown, a
    // manual refresh.
    void refreshDataWithStock(const std::optional<QZStockItem> &stock, bool sameHandle,
                              bool shouldRefresh = true);
    // The Level-2 right changed or the quote connection initialised again.
    void switchLevel2();
    // The right column without change flags, then the forced reload.
    void fetchBaseInfo();
    // Member without Level-2, ordinary Hong Kong security, not an index.
    bool isBasicQuoteCase() const;

    // ---- The right column ----------------------------------------------------------

    void setupRightInfoView(bool dataTypeChanged, bool codeChanged, bool isAutoRefresh);
    bool has(DetailPart part) const { return m_parts.contains(part); }
    QList<DetailPart> parts() const { return m_parts; }
    // The part's frame in a column of the given size; null when absent.
    QRectF frame(DetailPart part, double width, double height) const;
    double headerHeightNow() const { return m_headerHeight; }
    double fieldTableHeightNow() const { return m_fieldHeight; }
    double fiveLevHeightNow() const { return m_fiveLevHeight; }

    // Box answers.
    void setHasAH(bool hasAH);
    void setHasADR(bool hasADR);
    bool hasAH() const { return m_hasAH; }
    bool hasADR() const { return m_hasADR; }
    // The A/H box's separator line is hidden while an ADR shows.
    bool ahLineHidden() const { return m_ahLineHidden; }
    // Order book level type: 0 five levels, else ten.
    void fiveLevDidSelectType(qint64 type);
    // After the field configuration: the table takes its new height.
    void fieldsConfigured();
    // The funds container became null elsewhere (e.g. the fiveLev was asked for).
    void ensurePart(DetailPart part);

    // ---- The information bar --------------------------------------------------------

    // The split separator's position (the bottom height) after a collapse or
    // an expand; currentPosition is where it stands now.
    double expandBottom(bool expand, bool shouldUpdate, double currentPosition);
    double bottomHeight() const { return m_bottomHeight; }

private:
    void decode(const QZStockItem &stock);
    void removeMarketParts();
    void addPart(DetailPart part);
    void dropPart(DetailPart part);
    void baseStep(bool dataTypeChanged, bool codeChanged, bool isAutoRefresh);
    void indexPart();
    void stockPart(bool codeChanged);
    void fundsContainer();
    void forceReloadData();
    int fieldCount() const;

    QZStockDetailChildren *m_children;
    Services m_services;
    std::optional<QZStockItem> m_stock;
    qint64 m_marketType = 0;
    qint64 m_stockType = 0;
    bool m_isPreIpo = false;
    QList<DetailPart> m_parts;
    double m_headerHeight = kHeaderTall;
    double m_fieldHeight = 0;
    double m_fiveLevHeight = kFiveLevShort;
    bool m_hasAH = false;
    bool m_hasADR = false;
    bool m_ahLineHidden = false;
    double m_bottomHeight = 0;
};

} // namespace qz
