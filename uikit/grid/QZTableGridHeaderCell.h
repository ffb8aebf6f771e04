#pragma once

#include <QColor>
#include <QFont>
#include <QPointer>
#include <QRectF>
#include <QString>

#include <optional>

class QPainter;
class QWidget;

// The grid's header cell: a title with a three-sided border and, on the
// column the list is sorted by, the sort triangle. One object paints every
// title it is given.
class QZTableGridHeaderCell
{
public:
    // The 12-px system font.
    QZTableGridHeaderCell();
    virtual ~QZTableGridHeaderCell();
    QZTableGridHeaderCell(const QZTableGridHeaderCell &) = delete;
    QZTableGridHeaderCell &operator=(const QZTableGridHeaderCell &) = delete;

    void setStringValue(const QString &value);
    QString stringValue() const;
    // One of the screens' alignment numbers; natural by default.
    void setAlignment(int kitAlignment);
    int alignment() const;
    void setFont(const QFont &font);
    QFont font() const;
    // Black until set; an invalid colour reads as black.
    void setTextColor(const QColor &color);
    QColor textColor() const;

    // 0 column header, 1 row header.
    int orientation() const;
    void setOrientation(int orientation);

    // Stores the sort state and repaints myControlView. Only priority 0 shows
    // the triangle.
    void setSortAscending(bool ascending, qint64 priority);
    bool ascending() const;
    qint64 priority() const;

    // Dark grey, made on first read.
    QColor arrowColor();
    void setArrowColor(const QColor &color);
    // Green, made on first read.
    QColor borderColor();
    void setBorderColor(const QColor &color);
    // Blue.
    QColor bgColor() const;
    void setBgColor(const QColor &color);

    // The view repainted when the sort state changes; not owned.
    QWidget *myControlView() const;
    void setMyControlView(QWidget *view);

    // Invalid bg/border keep the current ones; txtColor is always taken
    // (invalid = black).
    void drawWithFrame(QPainter &p, const QRectF &frame, QWidget *view, const QColor &bg, const QColor &border,
                       const QColor &txtColor);
    // Fill, border lines, title and, with a title, the sort triangle.
    virtual void drawWithFrame(QPainter &p, const QRectF &frame, QWidget *view);
    // The title.
    virtual void drawInteriorWithFrame(QPainter &p, const QRectF &frame, QWidget *view);

protected:
    void drawHeaderBorder(QPainter &p, const QRectF &frame);
    void drawSortIndicatorWithFrame(QPainter &p, const QRectF &frame, bool ascending, qint64 priority);

private:
    QString m_stringValue;
    int m_alignment = 4;
    QFont m_font;
    // The font's line height and the last title's advance, measured once.
    mutable std::optional<double> m_lineHeight;
    mutable QString m_measuredTitle;
    mutable double m_titleAdvance = 0;
    // Set while drawWithFrame paints the interior over its own fill.
    bool m_interiorOnPlainBackground = false;
    QColor m_textColor = QColor(Qt::black);
    int m_orientation = 0;
    bool m_ascending = true;
    qint64 m_priority = 1;
    std::optional<QColor> m_arrowColor;
    std::optional<QColor> m_borderColor;
    QColor m_bgColor = QColor(Qt::blue);
    QPointer<QWidget> m_myControlView;
};
