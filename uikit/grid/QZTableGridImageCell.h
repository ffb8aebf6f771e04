#pragma once

#include "uikit/grid/QZTableGridCell.h"

#include <QPixmap>

// A text cell with the delayed-quote mark at its top right.
class QZTableGridImageCell : public QZTableGridCell
{
public:
    // Loads the delayed-quote image from the current skin.
    explicit QZTableGridImageCell(const QString &text = QString());
    ~QZTableGridImageCell() override;

    QZTableGridImageCell *asImageCell() override { return this; }

    // The row's real-time flag, set before each draw; "1" is real time, and
    // null or "" shows nothing either.
    void setIsRealTime(const QString &flag);
    QString isRealTime() const;

    MouseBlock imageCellMouseMovedBlock;

    QPixmap delayImage() const;

    // The text, then the mark for a delayed row.
    void drawInteriorWithFrame(QPainter &p, const QRectF &frame, QWidget *view) override;
    // Calls imageCellMouseMovedBlock when set.
    bool trackMouseMoved(QMouseEvent *event, qint64 column, qint64 row, const QRectF &cellRect,
                         QWidget *view) override;

    // Whether a flag asks for the delayed-quote mark.
    static bool flagShowsDelayMark(const QString &flag);

private:
    QString m_isRealTime;
    QPixmap m_delayImage;
};
