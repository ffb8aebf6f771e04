#pragma once

#include "market/hk/QZMarketAHListModel.h"
#include "market/list/QZBaseMarketListLogic.h"
#include "session/records/QZStockItem.h"
#include "uikit/ScreenLifetime.h"
#include "uikit/grid/QZGridColumn.h"
#include "uikit/grid/QZSortDescriptor.h"

#include <QColor>
#include <QList>
#include <QObject>
#include <QRectF>
#include <QSet>
#include <QSizeF>
#include <QString>
#include <QUrl>
#include <QVariantMap>

#include <memory>
#include <optional>
#include <vector>

class HqQueryAhkListResponse;
class QZScheduledTimer;
class QZSocketManager;

// The A+H premium list without its widgets: the fixed column set, the rows
// of H shares and their A shares, the page and refresh cycle of request
// 10053, alert signs, selection hand-off to the right panel, the row and
// header menus and the basic-quote bar's place. It keeps its own rules, not
// the list base's: no stored layout, no pushes, no paging on scroll.
//
// Page requests go on the "page" channel and refreshes on "refresh", so only
// the latest of each is answered: a late first page of an earlier sort never
// lands under the new arrow. Requests, timers and observers belong to
// lifetime(). Main thread only.
class QZAHMarketLogic : public QObject
{
    Q_OBJECT

public:
    struct ColumnSpec
    {
        const char *identifier;
        const char *title;
        qint64 tag;
        double width;
    };
    using CellValue = QZBaseMarketListLogic::CellValue;
    using MenuTag = QZBaseMarketListLogic::MenuTag;
    using DelayTip = QZBaseMarketListLogic::DelayTip;

    static constexpr qint64 kFrozenColumns = 3;
    static constexpr double kRowHeight = 24.0;
    static constexpr int kBmpBarHeight = 50;
    static constexpr qint64 kSelectionDebounceMs = 100;
    static constexpr const char *kDefaultKey = "hkHighAndLowLimited";
    static constexpr const char *kDefaultOrder = "DESC";

    explicit QZAHMarketLogic(QObject *parent = nullptr);
    ~QZAHMarketLogic() override;

    qz::ScreenLifetime &lifetime() { return m_lifetime; }
    // Where requests go; the program's manager when null.
    void setSockets(QZSocketManager *quote, QZSocketManager *platform = nullptr);

    // ---- State -----------------------------------------------------------------------
    // Set when the list is made, so a request before the view loads carries them.
    QString pbLimit = QStringLiteral("200");
    QString pbOffset = QStringLiteral("0");
    QString pbLastReqOffset;
    QString sortKey; // null until the first header click
    QString sortAsc;
    bool isFirstIn = true;
    qint64 selectRow = 0;
    bool isScrollViewing = false;
    QList<QZMarketAHListModel> dataArrM;
    std::optional<QZMarketAHListModel> currentSelectedStockItem;
    qint64 stockListType = -1;

    // ---- Columns -----------------------------------------------------------------------
    static const std::vector<ColumnSpec> &columnSet();
    // The grid's columns; the grid holds this very list.
    const qz::QZGridColumnList &arrColumns() const { return m_arrColumns; }
    void configGridTableView();
    qint64 numberOfRows() const { return dataArrM.size(); }
    qint64 numberOfColumns() const { return qint64(m_arrColumns->size()); }
    QString identifierAt(qint64 column) const;
    void setRightClickSelectTableColumnTag(qint64 tag) { m_rightClickTag = tag; }
    bool headerMenuItemEnabled(qint64 tag) const { return tag != m_rightClickTag; }
    // The header menu: the chosen column moves in front of the right-clicked one.
    void moveColumnInFrontOfRightClicked(qint64 tag);

    // ---- What the Hong Kong page calls -------------------------------------------------
    virtual void requestAHList();
    virtual void refreshAHList();
    virtual void reqRefshStockDetail();
    virtual void refreshStockWarningSign();
    // The quote connection was initialised again: the next page request
    // starts the list over.
    void startOver();

    // ---- Answers (the request path hands them over) ------------------------------------
    void pageAnswer(const HqQueryAhkListResponse &answer);
    void refreshAnswer(const HqQueryAhkListResponse &answer);

    // ---- Grid --------------------------------------------------------------------------
    // Colours read from the skin again (view load and skin change).
    void readColors();
    CellValue cellValue(qint64 column, qint64 row) const;
    QColor backgroundColor(qint64 row) const { return (row % 2) ? m_oddColor : m_evenColor; }
    DelayTip delayTip(qint64 row, const QPointF &mouse, const QRectF &cellFrame, QRectF *iconRect) const;
    // The grid's visible row range.
    void setVisibleRowRange(qint64 start, qint64 length);
    void scrollBegan() { isScrollViewing = true; }
    void scrollEnded() { isScrollViewing = false; }
    // After a header click: the grid's sort list, first = primary.
    void sortDescriptorsDidChange(const std::vector<qz::QZSortDescriptor> &descriptors);
    // Header arrows after a click on the column.
    void didClickGridColumn(qint64 column, const std::vector<qz::QZSortDescriptor> &descriptors);

    // ---- Selection and row actions -----------------------------------------------------
    void selectionChanged(qint64 firstSelectedRow, bool immediate);
    void refreshRightViewData(const QZMarketAHListModel &row);
    void selectRowAndUpdateRightView();
    static QZStockItem stockItemOf(const QZMarketAHListModel &row);
    std::optional<QZStockItem> stockItemAt(qint64 row) const;
    void jumpToDetailStock(qint64 row);
    QList<MenuTag> rightClickMenuItems(qint64 row) const;
    void menuAction(MenuTag tag);
    void handleClickEventsCallBackColIdx(qint64 column, qint64 row);
    // Whether F10 opens (an ordinary stock is selected) and what it loads.
    bool f10Allowed() const;
    std::optional<QUrl> f10Url() const;

    // ---- Level-2 and the view ----------------------------------------------------------
    static bool showsBmpBar();
    // Grid and bar frames (top-left origin) in a view of the size.
    static QRectF gridFrame(const QSizeF &view, bool barShown);
    void viewDidAppear();
    void viewDidDisappear(QObject *view);
    void needSwitchBMP();
    void bmpRefresh();

Q_SIGNALS:
    // To the Hong Kong page.
    void sendData(const QVariantMap &selection);
    void threeSecondsRefresh();
    void refreshLayoutRightView(bool wanted);
    // To the widget.
    void columnsChanged();
    void reloadData();
    void reloadVisibleData();
    void selectGridRow(qint64 row);
    void headerSortChanged();
    void bmpBarWanted(bool shown);

private:
    void sendList(const QString &offset, bool refresh);
    void selectionSettled();
    // The member's watchlist keeps its codes until it changes.
    static bool inWatchlist(const QString &code);

    qz::ScreenLifetime m_lifetime;
    QZSocketManager *m_quoteSockets = nullptr;
    QZSocketManager *m_platformSockets = nullptr;
    qz::QZGridColumnList m_arrColumns = std::make_shared<qz::QZGridColumnArray>();
    qint64 m_rightClickTag = -1;
    qint64 m_visibleStart = -1;
    qint64 m_visibleLength = 0;
    std::shared_ptr<QZScheduledTimer> m_tableSelTimer;
    QColor m_textColor, m_selfCodeColor, m_riseColor, m_fallColor, m_stopColor, m_oddColor, m_evenColor;
};
