#pragma once

#include <QColor>
#include <QLineF>
#include <QWidget>

// The separator row of a kit menu: one 1-point line across it.
class QZMenuSeparatorCell : public QWidget
{
    Q_OBJECT

public:
    static inline const QString kIdentifier = QStringLiteral("QZMenuSeparatorCell");

    explicit QZMenuSeparatorCell(QWidget *parent = nullptr);

    QColor bgColor() const { return m_bgColor; }
    void setBgColor(const QColor &color);
    // Invalid draws light grey.
    QColor lineColor() const { return m_lineColor; }
    void setLineColor(const QColor &color);

    // Half a point above the middle of the row, edge to edge.
    static QLineF lineForBounds(const QRectF &bounds);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QColor m_bgColor;
    QColor m_lineColor;
};
