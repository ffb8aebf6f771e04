#pragma once

#include <QColor>
#include <QFont>
#include <QRectF>
#include <QString>
#include <QVariant>

#include "uikit/grid/QZTableGridTextPainter.h"

#include <functional>
#include <optional>
#include <vector>

class QMouseEvent;
class QPixmap;
class QZTableGridActionCell;
class QZTableGridImageCell;
class QPainter;
class QWidget;

// The grid's plain text cell. One object paints every row of its column:
// before each draw the grid gives it the row's value, the frame and the two
// colours. It keeps no state per row.
class QZTableGridCell
{
public:
    // The 13-px system font.
    explicit QZTableGridCell(const QString &text = QString());
    virtual ~QZTableGridCell();
    QZTableGridCell(const QZTableGridCell &) = delete;
    QZTableGridCell &operator=(const QZTableGridCell &) = delete;

    // The cell as one of the kinds a list sets up per row, or null: asked for
    // every cell of every paint, where a dynamic_cast costs more.
    virtual QZTableGridImageCell *asImageCell() { return nullptr; }
    virtual QZTableGridActionCell *asActionCell() { return nullptr; }

    void setObjectValue(const QVariant &value);
    void setObjectValue(QVariant &&value);
    QVariant objectValue() const;
    // The value as text; "" for none.
    QString stringValue() const;
    void setStringValue(const QString &text);

    void setFont(const QFont &font);
    QFont font() const;
    // Black until the owner sets one; an invalid colour reads as black.
    void setTextColor(const QColor &color);
    QColor textColor() const;
    // One of the screens' alignment numbers (qz::alignmentFlags); natural by default.
    void setAlignment(int kitAlignment);
    int alignment() const;

    // White, made on first read.
    QColor bgColor();
    void setBgColor(const QColor &color);
    // Green, made on first read.
    QColor borderColor();
    void setBorderColor(const QColor &color);

    using MouseBlock = std::function<void(qint64 column, qint64 row, QMouseEvent *event, const QRectF &cellRect)>;
    MouseBlock gridCellMouseMovedBlock;

    // A valid colour replaces bgColor/borderColor, an invalid one keeps the
    // last; then the frame is drawn.
    void drawWithFrame(QPainter &p, const QRectF &frame, QWidget *view, const QColor &bg, const QColor &border);
    // The same when the grid has already filled the frame with bg and drawn
    // its borders (a whole block of cells in a few calls): only the interior
    // is left to paint.
    // slot, when given, is where the grid keeps this cell's line between
    // paints (the cell's first text uses it).
    void drawWithPaintedFrame(QPainter &p, const QRectF &frame, QWidget *view, const QColor &bg,
                              const QColor &border, qz::QZTableGridTextPainter::Slot *slot = nullptr);
    // The same for a grid that writes the row's pixels itself: the plain
    // cell's text handed over as a kept line's copy (see
    // QZTableGridTextPainter::takeLineCopy), nothing drawn. True when nothing
    // is left to draw; false when the cell is still to be drawn with
    // drawWithPaintedFrame over the fill. A subclass, which may draw more
    // than its text, answers false.
    // target: the painter's, as QZTableGridTextPainter::targetOf gives it.
    bool takeInteriorCopies(QPainter &p, const QRectF &frame, const QColor &bg,
                            const QColor &border, qz::QZTableGridTextPainter::Slot *slot,
                            std::vector<qz::QZTableGridTextPainter::LineCopy> &copies,
                            const qz::QZTableGridTextPainter::Target *target = nullptr);
    // Fill, right and bottom border lines (unless already painted), interior.
    virtual void drawWithFrame(QPainter &p, const QRectF &frame, QWidget *view);
    // The text.
    virtual void drawInteriorWithFrame(QPainter &p, const QRectF &frame, QWidget *view);

    // A press in a cell of this object; true when the cell handled it and the
    // grid reports no click. event->position() and cellRect are in view's
    // coordinates.
    virtual bool trackMouse(QMouseEvent *event, qint64 column, qint64 row, const QRectF &cellRect, QWidget *view);
    // The pointer moving over a cell: calls gridCellMouseMovedBlock when set.
    virtual bool trackMouseMoved(QMouseEvent *event, qint64 column, qint64 row, const QRectF &cellRect,
                                 QWidget *view);

protected:
    // The text in the inset, vertically centred rectangle; integral cuts the
    // rectangle's numbers toward zero first. Inside drawWithFrame the text
    // is taken to lie on plain bgColor() (its line may be copied with that
    // background), so anything meant to show through goes on after it.
    void drawText(QPainter &p, const QRectF &frame, bool integral = false) const;
    double textHeight() const;
    // Where drawText puts the line.
    QRectF textRect(const QRectF &frame, bool integral) const;
    // The image's (0, 0, w, h) in points into target, source-over at full
    // opacity; a null image draws nothing.
    static void drawImage(QPainter &p, const QPixmap &image, const QRectF &target);
    // Every icon of the subclasses is drawn through here, by its skin name.
    virtual void drawNamedImage(QPainter &p, const QString &imageName, const QPixmap &image, const QRectF &target);

private:
    QVariant m_value;
    QFont m_font;
    // The font's line height, measured once per font.
    mutable std::optional<double> m_textHeight;
    // Set while the base drawWithFrame paints the interior: the frame's
    // inside is plain bgColor(), so its text can be drawn from the text
    // painter's images of text on that colour.
    bool m_framePainted = false;
    bool m_interiorOnPlainBackground = false;
    QRectF m_plainArea;
    // The grid's slot for the cell being drawn; taken by its first text.
    mutable qz::QZTableGridTextPainter::Slot *m_textSlot = nullptr;
    QColor m_textColor = QColor(Qt::black);
    int m_alignment = 4;
    std::optional<QColor> m_bgColor;
    std::optional<QColor> m_borderColor;
};
