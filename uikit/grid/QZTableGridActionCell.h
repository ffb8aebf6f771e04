#pragma once

#include "uikit/grid/QZTableGridCell.h"

#include <QPixmap>

// A text cell with the price-alert bell at its top right. The bell answers
// presses through clickWarningImgBlock.
class QZTableGridActionCell : public QZTableGridCell
{
public:
    // Loads the bell and the delayed-quote image from the current skin.
    explicit QZTableGridActionCell(const QString &text = QString());
    ~QZTableGridActionCell() override;

    QZTableGridActionCell *asActionCell() override { return this; }

    // The row's alert mark, set before each draw; null, "" or "0" is none.
    void setWarningSign(const QString &sign);
    QString warningSign() const;

    std::function<void(qint64 column, qint64 row)> clickWarningImgBlock;

    QPixmap warningImage() const;
    QPixmap delayImage() const;
    // Where the last bell was drawn, relative to its cell; empty before any.
    QRectF warningImageRect() const;

    // The text, then the bell when the sign asks for one.
    void drawInteriorWithFrame(QPainter &p, const QRectF &frame, QWidget *view) override;
    // A press in the last bell's square, placed on this cell, calls
    // clickWarningImgBlock and is handled; the row's own sign is the owner's
    // concern.
    bool trackMouse(QMouseEvent *event, qint64 column, qint64 row, const QRectF &cellRect, QWidget *view) override;

    // Whether a sign asks for the bell.
    static bool signShowsBell(const QString &sign);

private:
    QString m_warningSign;
    QPixmap m_warningImage;
    QPixmap m_delayImage;
    QRectF m_warningImageRect;
};
