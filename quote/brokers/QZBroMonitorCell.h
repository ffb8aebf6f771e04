#pragma once

#include <QColor>
#include <QPointF>
#include <QRectF>
#include <QString>

class BroMonitorCellDelegate;
class QPainter;

// A stock of the monitor's bid or offer list: level, code and price. A
// press beside the level opens the stock.
class QZBroMonitorCell
{
public:
    QString levTxt;
    QColor levColor;
    QString codeTxt;
    QString priceTxt;
    QString toolTip;

    void setIsBuy(bool isBuy) { m_isBuy = isBuy; }
    bool isBuy() const { return m_isBuy; }
    void setDelegate(BroMonitorCellDelegate *delegate) { m_delegate = delegate; }
    void setIdentifier(const QString &identifier) { m_identifier = identifier; }
    QString identifier() const { return m_identifier; }

    // The frames in a row of the given width.
    static QRectF levFrame(double width);
    static QRectF codeFrame(double width);
    static QRectF priceFrame(double width);

    void paint(QPainter &painter, const QRectF &rect) const;
    // A press in the row's own measure.
    void mouseDown(const QPointF &local, double width);

private:
    bool m_isBuy = false;
    BroMonitorCellDelegate *m_delegate = nullptr;
    QString m_identifier;
};
