#pragma once

#include "uikit/views/QZClickCounter.h"
#include "uikit/grid/QZTableGridGeometry.h"

#include <QColor>
#include <QFont>
#include <QImage>
#include <QMenu>
#include <QPointer>
#include <QRegion>
#include <QWidget>

#include <functional>
#include <memory>
#include <vector>

class QZTableGrid;
class QZTableGridHeaderCell;
class QZTableGrideHeaderViewDelegate;

// The column header of a QZTableGrid (orientation 0), or a row header
// (orientation 1). It takes the content view's draw range and column
// rectangles, drawn with the content's horizontal offset, so every header,
// frozen ones included, stays above its column.
class QZTableGridHeaderView : public QWidget
{
    Q_OBJECT

public:
    static constexpr double kResizeZoneInset = 2.0;
    static constexpr double kResizeZoneWidth = 5.0;

    QZTableGridHeaderView(QZTableGrid *grid, int orientation);
    ~QZTableGridHeaderView() override;

    QZTableGrid *tableGrid() const { return m_grid; }

    // Draws row headers, headers of columns without a model and the filler.
    std::shared_ptr<QZTableGridHeaderCell> headerCell() const { return m_headerCell; }
    void setHeaderCell(std::shared_ptr<QZTableGridHeaderCell> cell);

    // 0 columns, 1 rows; anything else draws nothing.
    int orientation() const { return m_orientation; }
    void setOrientation(int orientation);

    QMenu *rightClickMenu() const { return m_rightClickMenu; }
    void setRightClickMenu(QMenu *menu) { m_rightClickMenu = menu; }
    // Not owned.
    QZTableGrideHeaderViewDelegate *delegate() const { return m_delegate; }
    void setDelegate(QZTableGrideHeaderViewDelegate *delegate) { m_delegate = delegate; }

    // Invalid colours are "none": the cells keep their own arrow colour, the
    // background is white.
    QColor arrowColor() const { return m_arrowColor; }
    void setArrowColor(const QColor &color);
    QColor bgColor() const { return m_bgColor; }
    void setBgColor(const QColor &color);
    QColor gridColor() const { return m_gridColor; }
    void setGridColor(const QColor &color);
    QColor textColor() const { return m_textColor; }
    void setTextColor(const QColor &color);

    // How far the header can scroll: the content's width, plus a scroller's
    // when the content shows a vertical one.
    double documentWidth() const { return m_documentWidth; }
    void setDocumentWidth(double width) { m_documentWidth = width; }

    // In this view's coordinates (the content's x).
    QRectF headerRectOfColumn(qint64 column) const;
    QRectF headerRectOfRow(qint64 row) const;
    QRectF visibleRect() const;

    // The column-resize zones of the headers drawn last: from 2 pt inside a
    // column's right edge to 3 pt into its neighbour.
    const std::vector<QRectF> &resizeZones() const { return m_resizeZones; }

    // ---- Mouse: resizing, header clicks, drags and the menu ---------------
    // The pointer is in a resize zone, found by hit test on every move
    // without a button held (the cursor then shows the resize arrows).
    bool canResize() const { return m_canResize; }
    bool isResizing() const { return m_isResizing; }
    qint64 mouseDownItem() const { return m_mouseDownItem; }
    bool isInDrag() const { return m_isInDrag; }

    // The menu for a point in this view, validated by the delegate with the
    // column there (null beyond the models). Null when none is set.
    QMenu *menuForPoint(const QPointF &point);
    // Shows the menu at a global position; QMenu::exec unless replaced.
    using MenuExec = std::function<void(QMenu *menu, const QPoint &globalPos)>;
    void setMenuExec(MenuExec exec) { m_menuExec = std::move(exec); }
    // Starts a column (or row) drag; the grid's dragColumnsWithEvent (or
    // dragRowsWithEvent) unless replaced.
    using ItemDragStart = std::function<void(QMouseEvent *event)>;
    void setItemDragStart(ItemDragStart start) { m_itemDragStart = std::move(start); }

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;

private:
    void drawHeaderCells(QPainter &p, const qz::QZTableGridGeometry &geometry, qint64 begin, qint64 end);
    void drawRowCells(QPainter &p, const qz::QZTableGridGeometry &geometry, qint64 begin, qint64 end);
    bool needsToDraw(const QRectF &rect) const;
    // A column header laid on from its kept picture, made anew when what it
    // shows changed; false where it is painted straight.
    bool drawKeptColumnHeader(QPainter &p, const qz::QZTableGridGeometry &geometry);
    // The resize zones of the headers the paint region meets, as a paint
    // that draws them sets them.
    void collectResizeZones(const qz::QZTableGridGeometry &geometry, qint64 begin, qint64 end);
    void headerMouseDown(QMouseEvent *event, int clickCount);
    // Sets canResize and the cursor for the pointer at a widget point.
    void updateResizeZone(const QPointF &widgetPoint);
    void leaveResizeZone();

    QZTableGrid *m_grid;
    std::shared_ptr<QZTableGridHeaderCell> m_headerCell;
    int m_orientation;
    QPointer<QMenu> m_rightClickMenu;
    QZTableGrideHeaderViewDelegate *m_delegate = nullptr;
    QColor m_arrowColor;
    QColor m_bgColor;
    QColor m_gridColor;
    QColor m_textColor;
    double m_documentWidth = 0;
    std::vector<QRectF> m_resizeZones;
    QRegion m_paintRegion;
    // Everything a column header's pixels follow from: the view's size and
    // pixels, its offset and colours, and each title's cell as it is set up
    // to draw (title, frame, colours, font, alignment, sort marker).
    struct KeptHeaderCell
    {
        const QZTableGridHeaderCell *cell = nullptr;
        QString title;
        QRectF frame;
        QRgb background = 0, border = 0, text = 0, arrow = 0;
        QFont font;
        int alignment = 0;
        bool ascending = true;
        qint64 priority = 0;
        bool operator==(const KeptHeaderCell &) const = default;
    };
    struct KeptHeaderKey
    {
        QSize size;
        double ratio = 0;
        int format = 0;
        double offset = 0;
        std::vector<KeptHeaderCell> cells;
        bool operator==(const KeptHeaderKey &) const = default;
    };
    KeptHeaderKey m_keptHeaderKey;
    QImage m_keptHeader;
    // Press, resize and drag state; locations in widget coordinates.
    qint64 m_mouseDownItem = -1;
    QPointF m_mouseDownLocation;
    QPointF m_lastMouseDraggingLocation;
    bool m_shouldDragItems = false;
    bool m_isInDrag = false;
    bool m_canResize = false;
    bool m_isResizing = false;
    bool m_leftPressActive = false;
    qint64 m_draggingColumnIndex = 0;
    qz::QZClickCounter m_clickCounter;
    MenuExec m_menuExec;
    ItemDragStart m_itemDragStart;
};
