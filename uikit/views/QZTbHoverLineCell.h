#pragma once

#include <QColor>
#include <QPointer>
#include <QWidget>

class DrawViewBgColor;

// A table cell whose bottom line shows only while the mouse is over it.
class QZTbHoverLineCell : public QWidget
{
    Q_OBJECT
public:
    explicit QZTbHoverLineCell(QWidget *parent = nullptr);

    DrawViewBgColor *bottomLine() const;
    void setBottomLine(DrawViewBgColor *line);
    // "#7DC4FF" until set.
    QColor hoverColor() const;
    void setHoverColor(const QColor &color) { m_hoverColor = color; }
    bool isHover() const { return m_isHover; }
    // Stores the flag; the line turns clear either way.
    void setIsHover(bool hover);
    qint64 currentIndex() const { return m_currentIndex; }
    void setCurrentIndex(qint64 index) { m_currentIndex = index; }

    // For cells set up by a loaded layout: the line starts clear.
    void awakeFromNib();

protected:
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    void setLineColor(const QColor &color);

    QPointer<DrawViewBgColor> m_bottomLine;
    mutable QColor m_hoverColor;
    bool m_isHover = false;
    qint64 m_currentIndex = 0;
};
