#pragma once

#include <QRectF>
#include <QString>

class QPainter;

// The cell of the broker search pop-up and of the monitor's seat list: two
// texts, and an underline in "#7DC4FF" while the pointer is over it (only
// with isHover).
class QZMonitorCell
{
public:
    QString code;
    QString name;

    bool isHover() const { return m_isHover; }
    void setIsHover(bool isHover) { m_isHover = isHover; }

    void paint(QPainter &painter, const QRectF &rect, bool hovered) const;
    // Whether the underline shows for a row under the pointer.
    bool showsLine(bool hovered) const { return hovered && m_isHover; }

private:
    bool m_isHover = false;
};
