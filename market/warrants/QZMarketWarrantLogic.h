#pragma once

#include "session/codetable/QZSearchStockData.h"
#include "session/records/QZMraketSocketModel.h"
#include "session/records/QZStockItem.h"
#include "uikit/ScreenLifetime.h"

#include <QColor>
#include <QList>
#include <QObject>
#include <QPointF>
#include <QRectF>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <QVariantMap>

#include <array>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <vector>

class HqWarrantDataResponse;
class HqWarrantDataVO;
namespace google::protobuf {
class Message;
}
class QZClock;
class QZScheduledTimer;
class QZSocketManager;
class StockRemindSignMapResponse;

// Where the warrant list asks and what it reads of the member.
struct QZMarketWarrantServices
{
    QZSocketManager *quoteSockets = nullptr;       // the program's manager when null
    QZSocketManager *platformSockets = nullptr;    // the program's manager when null
    std::function<bool()> canReadLv2;              // the member's right when empty
    std::function<QList<QZStockItem>()> watchlist; // every group of the member's watchlist when empty
    QZClock *clock = nullptr;                      // the shared clock when null
};

// The warrants and CBBCs of one underlying without their widget: the query
// (request 70) with its type toggles, maturity band, server sort and pages,
// the refresh of the rows on screen (71) and their alert marks (107), the
// basic-quote mode of 20 rows, the column sets and header menu, the cell
// texts and colours, the selection and the row commands. QZMarketWarrant
// shows it. Requests, timers and observers sit in lifetime(). Main thread
// only.
class QZMarketWarrantLogic : public QObject
{
    Q_OBJECT

public:
    using Services = QZMarketWarrantServices;

    struct Column
    {
        QString identifier;
        QString title;
        double width = 86; // 0: the default width
        int alignment = 0; // a Qt::Alignment of the header and cells
    };
    struct MenuItem
    {
        QString title;
        qint64 tag = 0;
        QString identifier;
    };
    struct CellValue
    {
        QString text;
        QColor color;
        int alignment = 0;
        bool bell = false;
    };
    // What a row command acts on: the row as it was when its menu opened.
    struct RowSnapshot
    {
        QZStockItem item;
        bool inWatchlist = false;
    };
    enum class Command { AddOptional, DeleteOptional, Trade, Warning };
    // A cell of the grid: a column of `columns`, a row of `data`.
    struct CellIndex
    {
        qint64 column = 0;
        qint64 row = 0;
        bool operator==(const CellIndex &) const = default;
    };

    static constexpr qint64 kTableTag = 711;
    static constexpr double kRowHeight = 24;
    static constexpr double kColumnWidth = 86;
    static constexpr int kBasicRows = 20;
    static constexpr qint64 kPageGuardMs = 10000;
    static constexpr qint64 kSettleMs = 100;
    static constexpr qint64 kMoreListClearMs = 3000;

    explicit QZMarketWarrantLogic(bool isON, Services services = {}, QObject *parent = nullptr);
    ~QZMarketWarrantLogic() override;

    qz::ScreenLifetime &lifetime() { return m_lifetime; }
    bool isON() const { return m_isON; }
    bool canReadLv2() const;

    // ---- Query state ------------------------------------------------------------
    QString code;
    QString stcokDateType;
    QString pbLimit;
    QString pbOffset;
    QString pbLastReqOffset = QStringLiteral("0");
    QString pbSortOffset;
    QString pbSortLastReqOffset;
    QString sortKey;
    QString sortAsc;
    QString comboxString;
    QList<QZMraketSocketModel> data;
    std::optional<QZStockItem> underlyingStock;
    QString stcokName;
    qint64 selectRow = -1;
    std::optional<QZMraketSocketModel> leftTableSelectedRowModel;
    bool shouldReloadList = false;
    bool canReqDataList = false;
    bool isScrollViewing = false;
    bool isTableListReqReturn = true;
    bool isRequestingMoreList = false;
    bool isFirstIn = true;
    qint64 lastRequestDate = std::numeric_limits<qint64>::min();
    bool dataTimeOutViewShown = true;

    // Call, put, bull and bear, in the order of dc, dp, bu, be.
    std::array<bool, 4> toggles{{true, true, true, true}};
    static QStringList tableComboxArray();

    // ---- Lifecycle and the query ------------------------------------------------
    void setModel(const QZStockItem &stock);
    void reqWarrantData();
    void refreshdata();
    // The list answer of a query tagged "df" or "sort" (any other tag is
    // dropped).
    void pbWarrantListCallback(const HqWarrantDataResponse &answer, const QString &tag);
    void hqInitSuccess() { canReqDataList = true; }
    void viewDidAppear();
    void viewWillDisappear() { shouldReloadList = true; }
    void needSwitchBMP();

    // ---- Refresh and marks --------------------------------------------------------
    void refreshWarrantStcoks();
    void refreshBMP();
    void setVisibleRowRange(qint64 start, qint64 length);
    QList<QZMraketSocketModel> getCurrentScreenVisibleDataArr() const;
    void pbRefreshWarrantDetailListCallBack(const HqWarrantDataResponse &answer, bool bmp);
    void refreshStockWarningSign(const QStringList &codes);
    void pbSignGetCallback(const StockRemindSignMapResponse &answer);
    // {"securityCode":"..","dataType":".."} of each row, in "[...]".
    static QString securityCodesText(const QList<QZMraketSocketModel> &rows);
    // A warrant record of a 70/71 answer as a row: every field by its name.
    // The screener's grid takes its rows the same way.
    static QZMraketSocketModel rowFromWarrant(const HqWarrantDataVO &vo);

    // ---- Scrolling ----------------------------------------------------------------
    void scrollViewBeginScroll() { isScrollViewing = true; }
    void scrollViewScrollDidEnd() { isScrollViewing = false; }
    // documentHeight H, offset y, frameHeight h of the scroll view.
    void scrollViewDidScrollToTriggerReload(double documentHeight, double offset, double frameHeight);

    // ---- Columns and header menu --------------------------------------------------
    QString currentWarrantCbbcStatus;
    QList<Column> columns; // in display order
    void updateTopButtonState() { jugeWarrantType(); }
    void jugeWarrantType();
    static QList<Column> columnSet(const QString &status);
    static QList<MenuItem> setupMenu(const QString &status);
    QString rightClickSelectTableColumn; // empty: beside the columns
    bool validateMenuItem(qint64 tag) const;
    // The header menu's choice: the named column to the right-clicked one's
    // place; false when nothing moved.
    bool one(const QString &itemTitle);

    // ---- Cells and sorting --------------------------------------------------------
    // The cell as shown now; colours and the watchlist read afresh.
    CellValue cellValue(const QString &identifier, qint64 row) const;
    // The cell of the column of `columns`, with the colours and watchlist of
    // the current drawing pass.
    CellValue cellValue(qint64 column, qint64 row) const;
    // Colours and the watchlist are read once a pass, at its first cell.
    void beginDrawingPass() const { m_pass.ready = false; }
    // After a header click: the key and the direction of the table's first
    // sort descriptor. "num" sorts nothing.
    void sortDescriptorsDidChange(const QString &key, bool ascending);

    // ---- Filters --------------------------------------------------------------------
    void setToggle(int index, bool on);
    void selectedItem(const QString &label);
    // The search form's choice of underlying (none: every underlying).
    void chooseUnderlying(const std::optional<QZStockItem> &stock);
    // The search form keeps a result's Hong Kong stocks, indexes and
    // "10002" securities, in order.
    static QList<QZSearchStockData> hongKongRows(const QList<QZSearchStockData> &rows);
    // Return in the search form: the row reached with the arrow keys (away
    // from the first row), else the first row, which becomes the keyboard
    // choice; none without rows.
    static std::optional<QZStockItem> enterPick(const QList<QZSearchStockData> &rows,
                                                std::optional<QZSearchStockData> *enertItem, int selectRow);
    void clickTF() const;

    // ---- Selection and commands -----------------------------------------------------
    bool selectionShouldChangeInTableView() const { return !isRequestingMoreList; }
    // row: the table's selected row; immediate: a right-click's selection.
    void tableViewSelectionDidChange(qint64 row, bool immediate);
    void sendDataToRightView();
    // The row under a right-click, selected and reported at once; none off
    // the rows (no menu).
    std::optional<RowSnapshot> rightClickRow(qint64 row);
    void runCommand(Command command, const RowSnapshot &row) const;
    std::optional<QZStockItem> rowSecurity(qint64 row) const;
    void jumpDetailStock(qint64 tableSelectedRow);
    void clickBell(qint64 row) const;
    // Whether F10 opens the company-profile window: only for an ordinary
    // share; url: its page (none: the window without one).
    bool showF10Window(std::optional<QUrl> *url) const;
    // The scroll position the left and right arrow keys go to.
    QPointF moveTableToLeft(const QRectF &visible) { return moveTable(visible, -100, m_firstPressMoveLeftKey); }
    QPointF moveTableToRight(const QRectF &visible) { return moveTable(visible, 100, m_firstPressMoveRightKey); }

    std::function<void(const QZStockItem &)> hkMarketWarrantBlock;

Q_SIGNALS:
    void reloadData();
    void reloadVisibleData();
    // Cells on screen whose shown value changed, the rows and their order
    // kept: only these need drawing again.
    void cellsChanged(const std::vector<QZMarketWarrantLogic::CellIndex> &cells);
    void insertRows(qint64 from, qint64 count);
    void columnsChanged();
    void selectTableRow(qint64 row);
    void stcokNameChanged(const QString &text);
    void sendData(const QVariantMap &selection);
    void dataTimeOutViewChanged(bool shown);

private:
    void sendList(const QString &limit, const QString &offset, const QString &tag);
    void restart();
    bool inWatchlist(const QString &securityCode) const;
    QPointF moveTable(const QRectF &visible, double step, bool &firstPress);
    qint64 now() const;

    enum class CellKind { Num, Code, Name, LastPrice, Change, ChangeRate, BidAsk, WarrantType, Plain };
    struct ColumnKind
    {
        QString identifier;
        CellKind kind = CellKind::Plain;
        const QZKeyValueField<QZMraketSocketModel> *field = nullptr; // the row's field the cell shows
        int alignment = 0;
    };
    static ColumnKind columnKindOf(const QString &identifier);
    const ColumnKind &columnKind(qint64 column) const;
    CellValue cellFor(const ColumnKind &kind, qint64 row) const;
    // Changes a row; a row on screen has the cells it changed added.
    template <typename Change> void changeRow(qint64 row, Change &&change, std::vector<CellIndex> &changed);
    struct DrawingPass
    {
        bool ready = false;
        QColor main, own, rise, fall, stop;
        std::optional<QSet<QString>> codes, names; // of the watchlist, read at the first need
    };
    const DrawingPass &pass() const;
    bool watchlistHasCode(const QString &securityCode) const;
    bool watchlistHasName(const QString &name) const;

    bool m_isON = true;
    // The search form: the security the page last handed in, apart from the
    // underlying the member chose.
    std::optional<QString> m_modelCode;
    Services m_services;
    qz::ScreenLifetime m_lifetime{this};
    qint64 m_visibleStart = -1;
    qint64 m_visibleLength = 0;
    quint64 m_listGeneration = 0;
    std::shared_ptr<QZScheduledTimer> m_tableSelTimer;
    mutable std::vector<ColumnKind> m_columnKinds;
    mutable DrawingPass m_pass;
    bool m_firstPressMoveLeftKey = false;
    bool m_firstPressMoveRightKey = false;
};
