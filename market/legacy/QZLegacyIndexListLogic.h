#pragma once

#include "market/legacy/QZLegacyIndexListPolicy.h"
#include "market/legacy/QZLegacyTableLogic.h"
#include "market/list/QZBaseMarketListLogic.h"
#include "uikit/grid/QZGridColumn.h"
#include "uikit/grid/QZIndexSet.h"
#include "uikit/grid/QZSortDescriptor.h"

#include <QColor>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QUrl>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class HqDetailBySecurityCodesResponse;
class QZScheduledTimer;

// The headless core of the older index lists: the indexes of a market
// (10021) and the constituents of its headline indexes (10019), one list at a
// time in one grid; quotes of the rows shown for Level-2 members and of all
// rows on the basic-quote bar (66), alert signs (107), the local sort, the
// header menu, the selection settle, opening a row and the row menu. What
// differs between markets is its policy; the widget lays out the grid and
// carries out what it signals.
//
// The list requests share one "list" channel, so a list switch drops the
// answer of the list left. Main thread only.
class QZLegacyIndexListLogic : public QZLegacyTableLogic
{
    Q_OBJECT

public:
    using CellValue = QZBaseMarketListLogic::CellValue;
    using DelayTip = QZBaseMarketListLogic::DelayTip;

    static constexpr qint64 kFrozenColumns = 3;
    static constexpr double kRowHeight = 24;
    static constexpr int kBarHeight = 50;
    static constexpr qint64 kHandOffMs = 200;
    static constexpr double kDefaultWidth = 86;

    QZLegacyIndexListLogic(QZLegacyIndexListPolicy policy, Services services, QObject *parent = nullptr);
    ~QZLegacyIndexListLogic() override;

    const QZLegacyIndexListPolicy &policy() const { return m_policy; }

    // ---- State -------------------------------------------------------------------
    qint64 listType = 0;
    QList<QZMraketSocketModel> &dataArrM = m_rows;
    std::optional<QZMraketSocketModel> &currentSelectedStockItem = m_current;
    bool bmpFirstRef = true;
    // Set before the view loads: no list is asked at load.
    bool forbidRequest = false;
    StockBlock hkMarketIndexListBlock;     // a constituent opened
    StockBlock hkMarketIndexListNameBlock; // an index row opened, before the switch
    StockBlock doubleClickBlock;           // an index row opened, after it

    // ---- Columns -----------------------------------------------------------------------
    // The grid's columns; the grid holds this very list.
    const qz::QZGridColumnList &arrColumns() const { return m_arrColumns; }
    // The column set of a list type: 15 for the indexes, 27 for constituents.
    void setIdent(qint64 type);
    qint64 numberOfRows() const { return dataArrM.size(); }
    qint64 numberOfColumns() const { return qint64(m_arrColumns->size()); }
    QString identifierAt(qint64 column) const;
    double widthForColumn(qint64 column) const;
    // The header menu: the column under the right click, the items' state,
    // and the chosen column put just before the right-clicked one.
    void setRightClickSelectTableColumnTag(qint64 tag) { m_rightClickTag = tag; }
    bool headerMenuItemEnabled(qint64 tag) const { return tag != m_rightClickTag; }
    void moveColumnInFrontOfRightClicked(qint64 tag);
    // Dragged rows dropped before toIndex.
    bool moveRows(const qz::QZIndexSet &rows, qint64 toIndex);

    // ---- Life cycle ------------------------------------------------------------------
    void viewDidLoad() override;
    void viewDidAppear() override;
    void setListType(qint64 type);

    // ---- Requests and the host's tick -------------------------------------------------
    void requestIndexListData();
    void refreshIndexListData();
    void manualRefreshStockListDetail();
    void listAnswer(const QList<QZMraketSocketModel> &rows);
    // A page of a paged list (or its re-sort), taken while its offset is
    // still the next one.
    void pageAnswer(const QList<QZMraketSocketModel> &rows);
    void quoteAnswer(const HqDetailBySecurityCodesResponse &answer) override;
    void switchBMP();
    void bmpRefresh();

    // ---- Grid --------------------------------------------------------------------------
    // A paint begins: colours and the watchlist are read again.
    void beginDrawingPass();
    CellValue cellValue(qint64 column, qint64 row) const;
    QColor backgroundColor(qint64 row) const;
    DelayTip delayTip(qint64 row, const QPointF &mouse, const QRectF &cellFrame,
                      QRectF *iconRect) const;
    void scrollBegan() { isScrollViewing = true; }
    void scrollEnded() { isScrollViewing = false; }
    // The grid's sort list after a header click (first = primary).
    void sortDescriptorsDidChange(const std::vector<qz::QZSortDescriptor> &descriptors);
    void didClickGridColumn(qint64 column, const std::vector<qz::QZSortDescriptor> &descriptors);

    // ---- Selection and actions --------------------------------------------------------
    void selectionChanged(qint64 firstSelectedRow);
    // The table's selected row changed; immediate for a right click's,
    // which takes the marked row again and settles at once.
    void selectionChanged(qint64 row, bool immediate) override;

    // ---- Table (the screens on a table wrapper) ----------------------------------------
    QZLegacyListPolicy::ColumnMenu columnMenu() const override;
    // A header click: the descriptor flips on the column clicked last and
    // starts largest first on another; a paged list sorts on the server,
    // the others here; "num" does nothing.
    void headerClicked(const QString &identifier) override;
    // atBottom: the end of the list is in view; a paged list asks its next
    // page.
    void scrollViewScrollDidEnd(bool atBottom) override;
    void refreshRightViewData(const QZMraketSocketModel &row);
    void jumpToDetailStock(qint64 row) override;
    // A right click on a row: the items of the list type, none past the rows.
    QList<RowMenuItem> rightClick(qint64 row) override;
    void handleClickEventsCallBackColIdx(qint64 column, qint64 row);

Q_SIGNALS:
    void columnsChanged();
    void selectGridRow(qint64 row);
    void headerSortChanged();
    // A new table for the list type; the rows are empty.
    void tableRebuilt(qint64 listType);

protected:
    QZLegacyListPolicy::RowMenu rowMenu() const override;
    const QZLegacyListLogic::CellRules &cellRules() const override;

private:
    void initMarketVc(qint64 type);
    void sendPage(const QString &key, const QString &order, const QString &offset,
                  const QString &limit);
    void selectionSettled();
    bool inWatchlist(const QString &code) const;

    QZLegacyIndexListPolicy m_policy;
    qz::QZGridColumnList m_arrColumns = std::make_shared<qz::QZGridColumnArray>();
    qint64 m_rightClickTag = -1;
    mutable std::optional<QSet<QString>> m_watchlistCodes;
    QColor m_textColor, m_selfCodeColor, m_riseColor, m_fallColor, m_stopColor, m_oddColor, m_evenColor;
};
