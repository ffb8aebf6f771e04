#pragma once

#include <QAbstractScrollArea>
#include <QColor>

#include <functional>

namespace qz {

// A list of the broker monitor: rows 24 points high painted by the owner,
// with a selected row, a row under the pointer and row backgrounds the owner
// chooses. Cells are painters the owner calls from paintRow.
class BrokerMonitorListView : public QAbstractScrollArea
{
    Q_OBJECT

public:
    static constexpr double kRowHeight = 24.0;

    explicit BrokerMonitorListView(QWidget *parent = nullptr);

    // Paints row into rect (the viewport's measure).
    std::function<void(QPainter &, int row, const QRectF &rect, bool selected, bool hovered)> paintRow;
    // A left press on a row, at a point of the row's own measure.
    std::function<void(int row, const QPointF &local)> onPress;
    // The background of a row that is not selected.
    std::function<QColor(int row)> rowColor;
    QColor selectedColor = QColor(QStringLiteral("#E1ECF9"));
    QColor backgroundColor = QColor(QStringLiteral("#F9F9F9"));
    // Whether a press selects the row.
    bool selectsOnPress = true;
    std::function<void(int row)> onSelectionChanged;
    // While scrolling the hover underline stays off.
    std::function<void(bool scrolling)> onScrolling;

    void reloadData(int rowCount);
    int numberOfRows() const { return m_rows; }
    int selectedRow() const { return m_selected; }
    // -1 clears; tells onSelectionChanged when it changed.
    void selectRow(int row);
    void scrollRowToVisible(int row);
    QRectF rowRect(int row) const;
    int rowAt(const QPointF &pos) const;
    int hoveredRow() const { return m_hovered; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    void updateScrollBar();

    int m_rows = 0;
    int m_selected = -1;
    int m_hovered = -1;
    int m_scrollGeneration = 0;
};

} // namespace qz
