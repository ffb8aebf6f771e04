#pragma once

#include "charts/drawing/QZDrawView.h"

#include <QFont>
#include <QPointer>
#include <QSizeF>

#include "uikit/views/TextFiledCursorSet.h"

// The text note (kind 11): the text of the item's first tag in a box right
// of its anchor, 180 wide and as high as the wrapped text. The text is
// always laid out and drawn here; only while the member edits it does a
// text field stand over the box, in the chart's widget.
class QZKDrawTextView : public QZDrawView
{
public:
    QZKDrawTextView();
    ~QZKDrawTextView() override;

    bool isDrawing() const override;
    bool isPointInLine(QPointF point) const override;
    bool mouseDown(QPointF point, int clickCount) override;

    static QSizeF defaultTipsSize() { return QSizeF(180, 26); }
    // The note's box for an anchor, with the current text and font.
    QRectF tipsFrameWithPoint(QPointF anchor) const;
    // The text and font, from the first tag; a note without a tag gains
    // "备注" first.
    QString tipsText() const;
    QFont tipsFont() const;
    // The height of the text wrapped at 172 in the font.
    static double textHeight(const QString &text, const QFont &font);

    // The field over the note, with the keyboard focus; null while not edited.
    void enterEditState();
    void exitEditState();
    TextFiledCursorSet *txtTips() const { return m_txtTips; }
    bool isEditing() const { return m_txtTips != nullptr; }
    void _updateTipsString(const QString &text);
    // The field's editing ended: an empty text becomes "Text".
    void controlTextDidEndEditing();
    // A new view of the same note takes over the field being edited, so that
    // a redraw of the chart does not end the editing; the font follows the
    // tag's size.
    void adoptField(QZKDrawTextView &old);

protected:
    void _drawEditView(QPainter &painter, const QZDrawPaintContext &context) override;
    void drawComplete(QPainter &painter, const QZDrawPaintContext &context) override;
    void _drawTextTips(QPainter &painter, const QZDrawPaintContext &context);

private:
    void ensureTag() const;
    void placeField() const;
    void wireField();
    // The owner hears of an edit once: the field's end (Return, the focus
    // leaving) and the field's closing that follows it are one end.
    void saveEdit();

    QPointer<TextFiledCursorSet> m_txtTips;
    QMetaObject::Connection m_edited;
    QMetaObject::Connection m_finished;
    bool m_editSaved = true;
};
