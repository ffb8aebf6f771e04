#pragma once

#include "uikit/grid/QZTableGridCell.h"

#include <QPixmap>

// A text cell with the state marks of an order list: the alarm mark on
// orders and condition orders, the delayed-quote and stock-state marks on
// positions.
class QZTableGridDealImgCell : public QZTableGridCell
{
public:
    // Loads the delayed-quote mark ("QZTrade_Yan") from the current skin.
    explicit QZTableGridDealImgCell(const QString &text = QString());
    ~QZTableGridDealImgCell() override;

    // 0 today's orders, 1 positions, 2 condition orders; others draw text only.
    void setListType(quint64 listType);
    quint64 listType() const;
    void setStatus(const QString &status);
    QString status() const;
    void setRemarkType(const QString &remarkType);
    QString remarkType() const;
    // Positions: "0" when the row's quote is delayed.
    void setIsRealTime(const QString &flag);
    QString isRealTime() const;
    // Condition orders: "0" or "1", the column this cell serves.
    void setCellType(const QString &cellType);
    QString cellType() const;
    // Condition orders: price type 1 hides the alarm in cell type "1".
    void setCondPriceType(int condPriceType);
    int condPriceType() const;

    MouseBlock mouseMovedBlock;

    QPixmap isRealTimeImage() const;
    // The state mark of the last draw; null when it had none.
    QPixmap stockStatusImage() const;

    // The text with its rectangle cut to whole numbers, then the marks.
    void drawInteriorWithFrame(QPainter &p, const QRectF &frame, QWidget *view) override;
    // Handled, so a press here never becomes a click of the grid.
    bool trackMouse(QMouseEvent *event, qint64 column, qint64 row, const QRectF &cellRect, QWidget *view) override;
    bool trackMouseMoved(QMouseEvent *event, qint64 column, qint64 row, const QRectF &cellRect,
                         QWidget *view) override;

private:
    quint64 m_listType = 0;
    QString m_status;
    QString m_remarkType;
    QString m_isRealTime;
    QString m_cellType;
    int m_condPriceType = 0;
    QPixmap m_isRealTimeImage;
    QPixmap m_stockStatusImage;
};
