#pragma once

#include "market/list/QZBaseMarketListLogic.h"
#include "uikit/grid/QZGridColumn.h"
#include "uikit/grid/QZSortDescriptor.h"

#include <QColor>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QString>

#include <optional>
#include <utility>
#include <vector>

class QZStockPickerListLogic;

// The presentation of the screener's rows: the 49 columns (3 frozen), each
// cell's text, colour and marks, the row backgrounds, what a header click
// asks of the server and how the header shows the sort, and the header menu
// that moves a column in front of the right-clicked one. Reads the rows of
// its list logic; colours come from the skin at every drawing pass. Main
// thread only.
class QZStockPickerGridModel : public QObject
{
    Q_OBJECT

public:
    using CellValue = QZBaseMarketListLogic::CellValue;
    using DelayTip = QZBaseMarketListLogic::DelayTip;
    struct ColumnSpec
    {
        const char *identifier;
        const char *title;
        qint64 tag;
        double width;
    };

    // A cell of the grid (column of arrColumns(), row of the list).
    struct CellIndex
    {
        qint64 column = 0;
        qint64 row = 0;
        bool operator==(const CellIndex &) const = default;
    };

    static constexpr qint64 kFrozenColumns = 3;
    static constexpr double kRowHeight = 24;
    static constexpr const char *kDelayTipText = "延时15分钟行情";

    explicit QZStockPickerGridModel(QZStockPickerListLogic *list, QObject *parent = nullptr);

    static const std::vector<ColumnSpec> &catalogue();
    // The grid's columns; the grid holds this very list.
    const qz::QZGridColumnList &arrColumns() const { return m_arrColumns; }
    void configGridTableView();
    qint64 numberOfRows() const;
    qint64 numberOfColumns() const { return qint64(m_arrColumns->size()); }
    qint64 columnIndexOf(const QString &identifier) const;
    static int alignmentForIdentifier(const QString &identifier); // a qz::TextAlignment

    // Colours and the watchlist are read once a pass.
    void beginDrawingPass();
    CellValue cellValue(qint64 column, qint64 row);
    QColor backgroundColor(qint64 row) const { return (row % 2) ? m_oddColor : m_evenColor; }
    QColor getTxtColor(const QString &value, const QString &base) const;
    static QString getUnemptyString(const QString &value) { return value.isEmpty() ? QStringLiteral("--") : value; }
    DelayTip delayTip(qint64 row, const QPointF &mouse, const QRectF &cellFrame, QRectF *iconRect) const;

    // A header click: the grid's sort list after it (first = primary) as the
    // server's key and order; none for an empty list. Ascending asks "DESC".
    static std::optional<std::pair<QString, QString>> serverSort(const std::vector<qz::QZSortDescriptor> &descriptors);
    static QString serverKeyOf(const QString &identifier);
    // Hands the header click to the list's query.
    void sortDescriptorsDidChange(const std::vector<qz::QZSortDescriptor> &descriptors);
    void didClickGridColumn(qint64 column, const std::vector<qz::QZSortDescriptor> &descriptors);
    // The query's sort on the header: the key's column gets ascending =
    // (order is not "ASC") at priority 0; a key of no column marks nothing.
    void updateHeaderCellSortLogoBySortedKey(const QString &key, const QString &order);

    // Header menu.
    void setRightClickSelectTableColumnTag(qint64 tag) { m_rightClickTag = tag; }
    qint64 rightClickSelectTableColumnTag() const { return m_rightClickTag; }
    bool headerMenuItemEnabled(qint64 tag) const { return tag != m_rightClickTag; }
    void moveColumnInFrontOfRightClicked(qint64 tag);

    // The bell of a name cell.
    void handleClickEventsCallBackColIdx(qint64 column, qint64 row);

Q_SIGNALS:
    void reloadVisibleData();
    // Cells on screen whose shown value a merge changed: only these need
    // drawing again.
    void cellsChanged(const std::vector<QZStockPickerGridModel::CellIndex> &cells);
    void headerSortChanged();

private:
    enum class CellKind { Num, Code, Name, PriceLike, ListingDate, Plain, None };
    struct ColumnKind
    {
        const QZGridColumn *column = nullptr;
        QString identifier;
        CellKind kind = CellKind::None;
        const QZKeyValueField<QZMraketSocketModel> *field = nullptr;
    };
    const ColumnKind &columnKind(qint64 column);
    QString priceLikeText(const QZMraketSocketModel &row, const ColumnKind &kind, QColor *color) const;
    // The visible rows' cells before a merge, compared after it.
    void rememberVisibleCells();
    void markChangedCells();
    std::vector<ColumnKind> m_columnKinds;
    qint64 m_rememberedFirst = 0;
    std::vector<CellValue> m_remembered; // rows from m_rememberedFirst, every column
    std::optional<QSet<QString>> m_shownWatchlist; // the codes of the last paint, if it read them
    bool inWatchlist(const QString &code);

    QPointer<QZStockPickerListLogic> m_list;
    qz::QZGridColumnList m_arrColumns = std::make_shared<qz::QZGridColumnArray>();
    qint64 m_rightClickTag = -1;
    std::optional<QSet<QString>> m_watchlistCodes;
    QColor m_txtColor, m_yellowColor, m_ascendColor, m_descendColor, m_sameColor, m_oddColor, m_evenColor;
};
