#pragma once

#include "uikit/views/QZBaseView.h"

#include <QPointer>

#include <functional>

class QEnterEvent;
class QZTableView;
class TableMoveInOutDelegate;

// A row of a QZTableView that lights up under the mouse and shows the chosen
// row, either filled or, in the line style, as a 1-point line at its foot.
class QZTableRowView : public QZBaseView
{
    Q_OBJECT
public:
    // Called with the enter or leave event (nullptr from a hover pass) and
    // the row view.
    using MouseBlock = std::function<void(QEvent *event, QZTableRowView *rowView)>;

    // The plain row view: filled style, no line.
    explicit QZTableRowView(const QRectF &frame = {}, QWidget *parent = nullptr);
    // Filled style with a line view kept for the owner.
    QZTableRowView(const QRectF &frame, double rowHeight, QWidget *parent = nullptr);
    // Line style; the line sits 1 point higher when isCellNoneSpace.
    QZTableRowView(const QRectF &frame, double rowHeight, bool isCellNoneSpace, QWidget *parent = nullptr);

    QColor defBgColor() const { return m_defBgColor; }
    // An invalid colour is ignored; otherwise it is also the background.
    void setDefBgColor(const QColor &color);
    QColor hoverColor() const { return m_hoverColor; }
    void setHoverColor(const QColor &color) { m_hoverColor = color; }
    QColor selColor() const { return m_selColor; }
    void setSelColor(const QColor &color) { m_selColor = color; }

    // The owner's state; the row never changes it.
    bool isChoosed() const { return m_isChoosed; }
    void setIsChoosed(bool chosen);

    MouseBlock mouseInBlock() const { return m_mouseInBlock; }
    void setMouseInBlock(MouseBlock block) { m_mouseInBlock = std::move(block); }
    MouseBlock mouseOutBlock() const { return m_mouseOutBlock; }
    void setMouseOutBlock(MouseBlock block) { m_mouseOutBlock = std::move(block); }
    TableMoveInOutDelegate *tableMoveInOutDelegate() const { return m_moveInOutDelegate; }
    void setTableMoveInOutDelegate(TableMoveInOutDelegate *delegate) { m_moveInOutDelegate = delegate; }

    QZBaseView *lineView() const { return m_lineView; }
    bool needLine() const { return m_needLine; }
    bool isCellNoneSpace() const { return m_isCellNoneSpace; }
    double rowHeight() const { return m_rowHeight; }

    void setUpMouseInState();
    void cleanMousedInState();
    // Whether the enclosing QZScrollView is scrolling.
    bool isScrolling() const;
    // Whether the window point lies in the part of the row its scroll view shows.
    bool isPointInScrollRect(const QPointF &windowPoint) const;
    // Called when the row moves or resizes in its scroll view: the hover ends.
    void updateTrackingAreas();

protected:
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void makeLineView(double width);
    void setLineColor(const QColor &color);
    bool showChosen();

    QColor m_defBgColor;
    QColor m_hoverColor;
    QColor m_selColor;
    bool m_isChoosed = false;
    bool m_needLine = false;
    bool m_isCellNoneSpace = false;
    double m_rowHeight = 0;
    MouseBlock m_mouseInBlock;
    MouseBlock m_mouseOutBlock;
    TableMoveInOutDelegate *m_moveInOutDelegate = nullptr;
    QPointer<QZBaseView> m_lineView;
};
