#pragma once

#include "market/QZMarketListBlinkDeadline.h"
#include "market/QZMarketListBlinkModel.h"
#include "session/member/QZOptionalGroupOperateModel.h"
#include "session/records/DelayTimeModel.h"
#include "session/records/QZStockItem.h"
#include "uikit/ScreenLifetime.h"
#include "uikit/grid/QZGridColumn.h"
#include "uikit/grid/QZSortDescriptor.h"

#include <QColor>
#include <QRectF>
#include <QHash>
#include <QSet>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <QVariantMap>

#include <map>
#include <memory>
#include <optional>
#include <vector>

class QZScheduledTimer;
class QZSocketManager;
class StockRemindSignMapResponse;

// The headless half of every live quote list: rows, list kind, selection,
// column catalogue, cell texts and colours, blink, paging on scroll, alert
// signs, the selection hand-off to the right panel and the row actions. The
// widget (QZBaseMarketListVC) owns one, hands it the grid's questions and
// reports and carries out what it signals. Subclasses send the requests.
//
// Requests, timers and observers are registered in lifetime(): the widget's
// appearance and disappearance drive it. Main thread only.
class QZBaseMarketListLogic : public QObject
{
    Q_OBJECT

public:
    // One column of a catalogue.
    struct ColumnSpec
    {
        QString identifier;
        qint64 tag = 0;
        QString title;
        double width = 86;
    };

    // What a cell shows.
    struct CellValue
    {
        bool isNil = true; // no row at that index
        QString text;
        QColor textColor;
        QString isRealTime;  // the code cell's delayed-quote flag
        QString warningSign; // the name cell's alert bell
    };

    // Row context menu items, carried in QAction::data().
    enum MenuTag : int {
        AddOptional = 1,
        DeleteOptional,
        Trade,
        Warning,
        CopyToOther,
        MoveOutFromCurrent,
        MoveToOther,
    };

    // A row of the group choice dialog.
    using GroupRow = QZOptionalGroupOperateModel;
    // A user group of the member's watchlist.
    struct UserGroup
    {
        QString name;
        QString groupId;
        QString orderNum;
        QStringList securityCodes;
    };

    static constexpr qint64 kFrozenColumns = 3;
    static constexpr qint64 kSelectionDebounceMs = 100;
    static constexpr double kColumnMaxWidth = 186.0;
    static constexpr double kColumnMinWidth = 66.0;

    // subscriptions: where the lifetime's push subscriptions go (the shared
    // service when null).
    explicit QZBaseMarketListLogic(QObject *parent = nullptr, qz::PushSubscriptionService *subscriptions = nullptr);
    ~QZBaseMarketListLogic() override;

    qz::ScreenLifetime &lifetime() { return m_lifetime; }
    // Where requests go; the program's manager when null.
    void setSockets(QZSocketManager *quote, QZSocketManager *platform = nullptr);
    QZSocketManager *quoteSockets() const { return m_quoteSockets; }
    QZSocketManager *platformSockets() const { return m_platformSockets; }

    // ---- Rows and kind ------------------------------------------------------------

    QList<QZMarketListBlinkModel> dataArrM;
    qint64 stockListType = -1;
    qint64 selectRow = -1;
    QString optionalTag;
    bool isScrollViewing = false;
    std::optional<QZStockItem> currentSelectedStockItem;
    // A row of this list (its blink ends on the list's one deadline).
    QZMarketListBlinkModel makeRow(const QZMraketSocketModel &record) const;
    QZMarketListBlinkModel makeRow(QZMraketSocketModel &&record) const;
    // A row of another answer made a row of this list in place, as makeRow
    // would make one of its fields.
    void renewRow(QZMarketListBlinkModel &row) const;

    bool judgeCurrentViewIsOptionalView() const;
    bool judgeCurrentViewIsSystemOptionalView() const;
    bool judgeCurrentViewIsHKViewExceptOptional() const;
    bool judgeCurrentViewIsUSView() const;
    bool judgeCurrentViewIsAStockView() const;
    bool judgeCurrentViewIsHSView() const;
    bool judgeCurrentViewIsETFView() const;
    static bool canReadLv2();

    // ---- Columns ------------------------------------------------------------------

    QList<ColumnSpec> columnSpecs; // the catalogue in display order
    // The grid's columns; the grid holds this very list.
    const qz::QZGridColumnList &arrColumns() const { return m_arrColumns; }
    void initDefaultColumns();
    void initDefaultSectionColumns();
    static QList<ColumnSpec> normalCatalogue(bool stockPicker);
    static QList<ColumnSpec> sectionCatalogue();
    // Rebuilds the grid columns from the catalogue; emits columnsChanged.
    void configGridTableView();
    // A stored layout is never taken (see judgeIsLastedColumns), so these
    // apply the built-in catalogues; they keep the layout keys' format.
    void configTableColums(bool normal);
    void updateTableColumnsPreference();
    static bool judgeIsLastedColumns(const QVariantMap &layout);
    QVariantMap configTableColumnsPreferenceDict() const;
    void saveTableColumnsPreference() {}
    void saveSectionTableColumnsPreference() { configTableColumnsPreferenceDict(); }
    static int alignmentForIdentifier(const QString &identifier); // a qz::TextAlignment
    qint64 columnIndexOf(const QString &identifier) const;
    QString identifierAt(qint64 column) const;

    // Header menu: the right-clicked column's tag, which items are enabled,
    // and the move of a column in front of the right-clicked one.
    void setRightClickSelectTableColumnTag(qint64 tag) { m_rightClickTag = tag; }
    qint64 rightClickSelectTableColumnTag() const { return m_rightClickTag; }
    bool headerMenuItemEnabled(qint64 tag) const { return tag != m_rightClickTag; }
    void moveColumnInFrontOfRightClicked(qint64 tag);

    // The header arrows: the column of the key gets ascending = (order is not
    // "ASC") and priority 0.
    void updateHeaderCellSortLogoBySortedKey(const QString &key, const QString &order);

    // ---- Grid data source -----------------------------------------------------------

    qint64 numberOfRows() const { return dataArrM.size(); }
    qint64 numberOfColumns() const { return qint64(m_arrColumns->size()); }
    // Marks a new drawing pass: the blink of a row is decided once per pass.
    void beginDrawingPass();
    CellValue cellValue(qint64 column, qint64 row);
    // A paint is about to ask for the row's colours: its blink is decided
    // now (once per pass), so the colours asked before its texts are fresh.
    void willDrawRow(qint64 row);
    QColor blinkBgColor(qint64 column, qint64 row) const;
    QColor backgroundColor(qint64 row) const;
    static QString getUnemptyString(const QString &value);
    // The day's open, high or low: "--" in the plain colour before the day
    // trades, else coloured against the reference.
    QString dayPrice(const QString &value, const QString &reference, QColor *color) const;
    // The delayed-quote tip over the code cell of a row: Show over the 20 by
    // 20 icon at the right end of a delayed row ("0"), Hide elsewhere in that
    // cell; other rows leave the tip alone.
    enum class DelayTip { Leave, Show, Hide };
    static constexpr const char *kDelayTipText = "延时15分钟行情";
    DelayTip delayTip(qint64 row, const QPointF &mouse, const QRectF &cellFrame, QRectF *iconRect) const;
    QColor getTxtColor(const QString &value, const QString &reference) const;

    // ---- Data flow ------------------------------------------------------------------

    // The grid's visible row range (start NotFound when none).
    void setVisibleRowRange(qint64 start, qint64 length);
    QList<QZMarketListBlinkModel> getCurrentScreenVisibleDataArr() const;
    void reqRefshStockDetail();
    void refreshStockWarningSign();
    void applyRemindSigns(const StockRemindSignMapResponse &answer);
    void scrollBegan();
    // d: vertical offset less (document height - view height); 0 or more at
    // the bottom.
    void scrollEnded(double d);
    bool nextPageDue(double d) const;
    // The grid's sort list after a header click (first = primary).
    virtual void sortDescriptorsDidChange(const std::vector<qz::QZSortDescriptor> &descriptors);
    // Header arrows after a click on the column.
    void didClickGridColumn(qint64 column, const std::vector<qz::QZSortDescriptor> &descriptors);
    // The grid's first selected row; immediate: the notification carried a
    // user-info dictionary.
    void selectionChanged(qint64 firstSelectedRow, bool immediate);
    void refreshRightViewData(const QZStockItem &item);
    // Selects row 0 and shows it in the right panel, when it is a valid stock.
    void selectFirstRow();
    void bmpRefresh();

    // Subscriptions and the push throttle, for lists fed by pushes.
    struct ThrottleEntry
    {
        DelayTimeModel delay;
        QZMarketListBlinkModel snapshot;
    };
    std::map<QString, std::unique_ptr<ThrottleEntry>> delayDict;
    QList<QZMarketListBlinkModel> subscribeDatas;
    // Throttle entries for rows that start following pushes.
    void addThrottleEntries(const QList<QZMarketListBlinkModel> &rows);
    // After a push was merged into the row of code: redraw now or after the
    // rest of the interval, then take the new snapshot.
    void rowPushed(const QString &code);

    // ---- Row actions ----------------------------------------------------------------

    std::optional<QZStockItem> stockItemAt(qint64 row) const;
    // Return and double click; row is the grid's first selected row.
    void jumpToDetailStock(qint64 row);
    // The company-profile address of the current stock (ordinary stocks only).
    std::optional<QUrl> f10Url() const;
    QList<MenuTag> rightClickMenuItems(bool inWatchlist, qint64 row) const;
    static QString menuTitle(MenuTag tag);
    // On the selected row's security.
    void menuAction(MenuTag tag);
    // On the security of the row the menu was made for: the list may have
    // moved its rows while the menu showed.
    void menuAction(MenuTag tag, const QZStockItem &item);
    // The member's user groups, as the watchlist manager holds them.
    virtual QList<UserGroup> userGroups() const;
    QList<GroupRow> configGroupData(qint64 type, const std::optional<QZStockItem> &stock) const;
    void handleClickEventsCallBackColIdx(qint64 column, qint64 row);
    // Drag in a watchlist; false elsewhere.
    bool moveRows(qint64 from, qint64 to);
    QString groupStocksSortText() const;
    // The securityCodes text of request 66: a JSON array of
    // {"securityCode","dataType"} objects in row order, without blanks; "[]"
    // for no rows.
    static QString detailCodesJson(const QList<QZMarketListBlinkModel> &rows);
    // Every row of a code the records name becomes that record (keeping the
    // row's alert sign); other rows stay.
    void replaceRowsByCode(const QHash<QString, QZMraketSocketModel> &fresh);
    // Calls each(row, value) for every row whose code `byCode` holds, in row
    // order. A row is kilobytes and its code's text lies apart on the heap:
    // both are fetched ahead, so a list of thousands of rows does not wait
    // on each in turn.
    template <typename Value, typename Each>
    static void forEachRowOfCode(QList<QZMarketListBlinkModel> &rows, const QHash<QString, Value> &byCode, Each each)
    {
        if (byCode.isEmpty())
            return;
        constexpr qsizetype ahead = 8;
        const qsizetype count = rows.size();
        QZMarketListBlinkModel *row = rows.data();
        for (qsizetype i = 0; i < count; ++i) {
            if (i + 2 * ahead < count)
                __builtin_prefetch(&row[i + 2 * ahead].securityCode());
            if (i + ahead < count)
                __builtin_prefetch(row[i + ahead].securityCode().constData());
            const auto found = byCode.constFind(row[i].securityCode());
            if (found != byCode.constEnd())
                each(row[i], found.value());
        }
    }
    void requestGroupStocksSort();
    void stockWarningRightClick();
    void updateZXListToServerWithDataArr(const QList<QZMarketListBlinkModel> &rows);

    // ---- Hooks of the subclasses --------------------------------------------------

    virtual void requestStockList() {}
    virtual void stockListBmpManualRefresh() {}
    virtual bool implementsSubscriptions() const { return false; }
    virtual void subscribeStocksList(const QList<QZMarketListBlinkModel> &rows) { (void)rows; }
    virtual void cancelSubscribeOptionalListInfo(const QList<QZMarketListBlinkModel> &rows) { (void)rows; }
    void resubscribeDatas();
    void cancelAllSubscribes();

Q_SIGNALS:
    // To the page container.
    void sendData(const QVariantMap &selection);
    void threeSecondsRefresh();
    // To the widget.
    void columnsChanged();
    void reloadData();
    void reloadVisibleData();
    void displayVisible();
    void selectGridRow(qint64 row);
    void headerSortChanged(); // the header cells' arrows were set
    void groupDialogRequested(qint64 type, const QZStockItem &stock, const QList<GroupRow> &rows);
    void f10Requested(const QUrl &url);

protected:
    void selectionSettled();
    std::shared_ptr<qz::QZMarketListBlinkDeadline> m_blinkDeadline;

private:
    void followStockPickerRight();
    // What a column's cells show, read from its identifier once instead of
    // comparing it again for every cell of every paint.
    enum class CellKind : quint8 {
        PriceLike,
        Number,
        Code,
        Name,
        Quote, // bid and ask, hidden without level 2
        Open,
        TotalTurnover,
        ListingDate,
        PE,
        PB,
        ByKey, // the record's field of the same name
        Unknown,
    };
    // The price-like fields with a rule of their own.
    enum class PriceField : quint8 { LastPrice, HighAndLow, HighAndLowLimited, HighPrice, LowPrice, Other };
    struct ColumnKind
    {
        const QZGridColumn *column = nullptr;
        QString identifier;
        CellKind kind = CellKind::Unknown;
        PriceField price = PriceField::Other;
        // The record's field of the identifier; null when it has none.
        const QZKeyValueField<QZMraketSocketModel> *field = nullptr;
    };
    static CellKind cellKindOf(const QString &identifier);
    // The kind of a column in range, made again when the column or its
    // identifier changed.
    const ColumnKind &columnKind(qint64 column) const;
    mutable std::vector<ColumnKind> m_columnKinds;

    void decideBlink(qint64 row);
    QString priceLikeText(const QZMraketSocketModel &row, const ColumnKind &kind, QColor *color) const;
    // The field's text of the row, as valueForKey(identifier).toString() gives it.
    static QString fieldText(const QZMraketSocketModel &row, const ColumnKind &kind);

    qz::ScreenLifetime m_lifetime;
    QZSocketManager *m_quoteSockets = nullptr;
    QZSocketManager *m_platformSockets = nullptr;
    qz::QZGridColumnList m_arrColumns = std::make_shared<qz::QZGridColumnArray>();
    qint64 m_rightClickTag = -1;
    qint64 m_visibleStart = -1;
    qint64 m_visibleLength = 0;
    quint64 m_drawPass = 1;
    std::vector<quint64> m_blinkPassOfRow;
    // The member's watchlist keeps its codes until it changes: nothing is
    // read again per drawing pass.
    static bool inWatchlist(const QString &code);
    std::shared_ptr<QZScheduledTimer> m_tableSelTimer;

    QColor m_textColor, m_selfCodeColor, m_riseColor, m_fallColor, m_stopColor;
    QColor m_asBgColor, m_desBgColor, m_oddColor, m_evenColor;
};
