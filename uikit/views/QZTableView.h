#pragma once

#include <QColor>
#include <QHash>
#include <QList>
#include <QMap>
#include <QPointer>
#include <QSet>
#include <QWidget>

#include <functional>

class QAbstractScrollArea;
class QMenu;
class QZTableViewEventDelegate;

namespace qz {
class QZTableDataSource;
class QZTableDelegate;
}

// The kit's view-based table: the tall document of a QZScrollView. Row r lies
// at y = r × (row height + spacing), below the header view when there is one.
// Only the rows meeting the visible part have widgets; the views of rows that
// scroll away go back to a pool by identifier and are handed out again by
// makeViewWithIdentifier. A reload hands each shown row's views back at their
// own place first, so refilling the same rows makes, moves, hides and shows
// no widget.
class QZTableView : public QWidget
{
    Q_OBJECT
public:
    struct RowRange
    {
        int location = 0;
        int length = 0;
        bool operator==(const RowRange &) const = default;
    };

    static constexpr double kDefaultRowHeight = 24;

    explicit QZTableView(QWidget *parent = nullptr);
    ~QZTableView() override;

    qz::QZTableDataSource *dataSource() const { return m_dataSource; }
    void setDataSource(qz::QZTableDataSource *dataSource);
    qz::QZTableDelegate *delegate() const { return m_delegate; }
    void setDelegate(qz::QZTableDelegate *delegate) { m_delegate = delegate; }
    QZTableViewEventDelegate *eventDelegate() const { return m_eventDelegate; }
    void setEventDelegate(QZTableViewEventDelegate *delegate) { m_eventDelegate = delegate; }

    // For tables set up by a loaded layout: no frame around a row under the
    // context menu.
    void awakeFromNib();

    // Asks the data source again and rebuilds the visible rows.
    void reloadData();
    // Reads the row count again and makes only the rows that came into view;
    // the rows shown keep their views.
    void noteNumberOfRowsChanged();
    int numberOfRows() const { return m_rowCount; }

    double rowHeight() const;
    void setRowHeight(double height);
    // The height of one row: its own when the data source gives one.
    double heightOfRow(int row) const;
    // Width between columns and height between rows.
    QSizeF intercellSpacing() const { return m_intercellSpacing; }
    void setIntercellSpacing(const QSizeF &spacing);

    // Column widths; a width of zero or less takes what the others leave.
    // With no columns set there is one column over the whole width.
    void setColumnWidths(const QList<double> &widths);
    int numberOfColumns() const;
    QRectF rectOfColumn(int column) const;

    // Shown above the rows and kept at the top of the visible part; the
    // table owns it. nullptr removes the current one.
    QWidget *headerView() const { return m_headerView; }
    void setHeaderView(QWidget *headerView);

    QRectF rectOfRow(int row) const;
    // -1 outside the rows.
    int rowAtPoint(const QPointF &point) const;
    RowRange rowsInRect(const QRectF &rect) const;
    // The part of the table its scroll view shows (all of it when it has none).
    QRectF visibleRect() const;
    // The bottom of the last row, 0 without rows.
    double yPositionPastLastRow() const;
    void scrollRowToVisible(int row);

    // With makeIfNecessary false an off-screen row answers nullptr.
    QWidget *viewAtColumn(int column, int row, bool makeIfNecessary);
    QWidget *rowViewAtRow(int row, bool makeIfNecessary);
    // During a reload the view of the identifier that was at the place being
    // asked for; else a pooled one, else one the reload no longer needs, else
    // one from its registered maker, else nullptr.
    QWidget *makeViewWithIdentifier(const QString &identifier);
    void registerViewMaker(const QString &identifier, std::function<QWidget *()> maker);
    static QString identifier(const QWidget *view);
    static void setIdentifier(QWidget *view, const QString &identifier);

    QSet<int> selectedRowIndexes() const { return m_selectedRows; }
    // The lowest selected row, -1 when none.
    int selectedRow() const;
    void selectRowIndexes(const QSet<int> &rows, bool byExtendingSelection);
    void deselectAll();

    bool scrollingDisabled() const { return m_scrollingDisabled; }
    void setScrollingDisabled(bool disabled) { m_scrollingDisabled = disabled; }
    // Kept for subclasses that paint row bands.
    QColor oddRowColor() const { return m_oddRowColor; }
    void setOddRowColor(const QColor &color) { m_oddRowColor = color; }
    QColor evenRowColor() const { return m_evenRowColor; }
    void setEvenRowColor(const QColor &color) { m_evenRowColor = color; }
    bool isAllowsMultipleSelected() const { return m_allowsMultipleSelected; }
    void setIsAllowsMultipleSelected(bool flag) { m_allowsMultipleSelected = flag; }
    bool ismouseDown() const { return m_mouseDown; }

    // Opened by a right press after the report.
    QMenu *menu() const;
    void setMenu(QMenu *menu);

protected:
    // Paints behind the rows; nothing by default.
    virtual void drawBackgroundInClipRect(QPainter &painter, const QRectF &clipRect);

    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;

private:
    struct LiveRow
    {
        QPointer<QWidget> rowView;
        QList<QPointer<QWidget>> cells;
    };

    enum class PendingClick { None, Single, Double };

    QAbstractScrollArea *enclosingScrollArea() const;
    void followScrollArea();
    // The scroll area followed, while it is one.
    QAbstractScrollArea *scrollArea() const;
    double headerHeight() const;
    void updateSize();
    void tile();
    void layOutHeader();
    LiveRow &makeRow(int row);
    // Gives the view its parent and frame, touching only what differs.
    static void place(QWidget *view, QWidget *parent, const QRect &frame);
    // A view of the rows shown before the reload: the one at the place asked
    // for, or with anywhere any place's.
    QWidget *takeReloadView(const QString &identifier, bool anywhere);
    void recycleReloadRows();
    void recycleRow(LiveRow &row);
    void recycle(QWidget *view);
    void recycleAllRows();
    void hoverPass(const QPointF &point);
    void renewRowTracking();
    void pressAt(QMouseEvent *event, PendingClick click);
    void measureRows();

    qz::QZTableDataSource *m_dataSource = nullptr;
    qz::QZTableDelegate *m_delegate = nullptr;
    QZTableViewEventDelegate *m_eventDelegate = nullptr;
    int m_rowCount = 0;
    double m_rowHeight = kDefaultRowHeight;
    QSizeF m_intercellSpacing {0, 0};
    QList<double> m_columnWidths;
    // Row tops below the header, one past the last row; empty while every
    // row has the table's height.
    QList<double> m_rowTops;
    QPointer<QWidget> m_headerView;
    QMap<int, LiveRow> m_liveRows;
    // The rows shown before the reload under way, until it has taken them.
    QMap<int, LiveRow> m_reloadRows;
    // The row and column (-1: the row view) the data source is asked for.
    int m_askingRow = -1;
    int m_askingColumn = -1;
    QHash<QString, QList<QPointer<QWidget>>> m_pool;
    QHash<QString, std::function<QWidget *()>> m_makers;
    QSet<int> m_selectedRows;
    QPointer<QObject> m_scrollArea;
    QPointer<QMenu> m_menu;
    QColor m_oddRowColor;
    QColor m_evenRowColor;
    PendingClick m_pendingClick = PendingClick::None;
    bool m_scrollingDisabled = false;
    bool m_allowsMultipleSelected = false;
    bool m_mouseDown = false;
    bool m_tiling = false;
};
