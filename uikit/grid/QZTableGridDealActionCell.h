#pragma once

#include "uikit/grid/QZTableGridCell.h"

#include <QPixmap>

// A text cell with an order row's action icons (amend, cancel; amend,
// pause or resume, delete). Every press goes to mouseDownBlock, whose owner
// tells the icons apart by the point.
class QZTableGridDealActionCell : public QZTableGridCell
{
public:
    explicit QZTableGridDealActionCell(const QString &text = QString());
    ~QZTableGridDealActionCell() override;

    // 0 ordinary order, 1 condition order; others draw text only.
    void setDealType(quint64 dealType);
    quint64 dealType() const;
    // Ordinary orders: the order's type number; condition orders: the state.
    void setStatus(int status);
    int status() const;
    // Ordinary orders: 1 while the order can be cancelled, the only case with icons.
    void setCanBeCanceled(int canBeCanceled);
    int canBeCanceled() const;

    MouseBlock mouseDownBlock;
    MouseBlock mouseMovedBlock;

    // The icons of the last draw; null when that draw had none in the role.
    QPixmap amendImage() const;
    QPixmap revokeImage() const;
    QPixmap delImage() const;

    // The text with its rectangle cut to whole numbers, then the icons.
    void drawInteriorWithFrame(QPainter &p, const QRectF &frame, QWidget *view) override;
    // Every press goes to mouseDownBlock and is handled.
    bool trackMouse(QMouseEvent *event, qint64 column, qint64 row, const QRectF &cellRect, QWidget *view) override;
    bool trackMouseMoved(QMouseEvent *event, qint64 column, qint64 row, const QRectF &cellRect,
                         QWidget *view) override;

private:
    quint64 m_dealType = 0;
    int m_status = 0;
    int m_canBeCanceled = 0;
    QPixmap m_amendImage;
    QPixmap m_revokeImage;
    QPixmap m_delImage;
};
