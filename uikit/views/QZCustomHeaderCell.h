#pragma once

#include <QColor>
#include <QFont>
#include <QRectF>
#include <QString>

class QPainter;

// Paints one column title of a header view: its own background, 1-pt border
// lines and, for the column the list is sorted by, the sort triangle. A
// header view calls paint() once per column with that column's rectangle.
class QZCustomHeaderCell
{
public:
    // As the platform's header cell it replaces: its title, alignment (one
    // of the screens' alignment numbers) and text colour.
    explicit QZCustomHeaderCell(const QString &stringValue = QString(), unsigned alignment = 4,
                                const QColor &textColor = QColor(Qt::black), bool drawBorder = false);
    // Takes over another cell's title, alignment, text colour and font; the
    // rest starts at the defaults.
    QZCustomHeaderCell(const QZCustomHeaderCell &cell, bool drawBorder);
    QZCustomHeaderCell(const QZCustomHeaderCell &) = default;
    QZCustomHeaderCell &operator=(const QZCustomHeaderCell &) = default;

    QString stringValue() const { return m_stringValue; }
    void setStringValue(const QString &value) { m_stringValue = value; }
    unsigned alignment() const { return m_alignment; }
    void setAlignment(unsigned alignment) { m_alignment = alignment; }
    QColor textColor() const { return m_textColor; }
    void setTextColor(const QColor &color) { m_textColor = color; }
    QFont font() const { return m_font; }
    void setFont(const QFont &font) { m_font = font; }
    // Clear until the owner sets one.
    QColor backgroundColor() const { return m_backgroundColor; }
    void setBackgroundColor(const QColor &color) { m_backgroundColor = color; }

    QColor arrowColor() const { return m_arrowColor; }
    void setArrowColor(const QColor &color) { m_arrowColor = color; }
    QColor borderColor() const { return m_borderColor; }
    void setBorderColor(const QColor &color) { m_borderColor = color; }
    bool lastCell() const { return m_lastCell; }
    void setLastCell(bool lastCell) { m_lastCell = lastCell; }
    bool drawBorder() const { return m_drawBorder; }
    bool ascending() const { return m_ascending; }
    qint64 priority() const { return m_priority; }
    // Priority 0 marks the sorted column; any other value hides the triangle.
    void setSortAscending(bool ascending, qint64 priority);

    // The whole cell, then the triangle when there is a title.
    void paint(QPainter &painter, const QRectF &rect) const;
    // Highlighted cells look the same.
    void highlight(bool flag, QPainter &painter, const QRectF &rect) const;
    // Fill and border lines.
    void drawBackgroundInRect(QPainter &painter, const QRectF &rect, bool hilighted) const;
    // Background and title.
    void drawInRect(QPainter &painter, const QRectF &rect, bool hilighted) const;
    void drawSortIndicator(QPainter &painter, const QRectF &rect, bool ascending, qint64 priority) const;

    // Where the title goes in rect, for this cell's font.
    QRectF titleRectForBounds(const QRectF &rect) const;

private:
    QString m_stringValue;
    unsigned m_alignment = 4;
    QColor m_textColor;
    QFont m_font;
    QColor m_backgroundColor = QColor(Qt::transparent);
    QColor m_arrowColor = QColor(85, 85, 85);
    QColor m_borderColor = QColor(Qt::white);
    bool m_lastCell = false;
    bool m_ascending = true;
    qint64 m_priority = 1;
    bool m_drawBorder = false;
};
