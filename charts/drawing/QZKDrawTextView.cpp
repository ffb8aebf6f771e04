/*
 * Shows a one-point text note and lets the user edit it in place through a line edit laid over it.
 * The text and size live in the first tag of the draw item; painting, hit testing and the field
 * all read them from there, and each keystroke writes them back and moves the field to the new
 * box. The field belongs to one view at a time, and its signal handlers capture that view, so they
 * are cut before the view dies, closes the field or hands it on. The delegate hears of an edit
 * through saveEdit, which a flag keeps to one call per edit. Two static caches hold text heights
 * and layouts across all notes.
 */
#include "charts/drawing/QZKDrawTextView.h"

#include "charts/drawing/QZDrawGeometry.h"
#include "uikit/views/TextFiledCursorSet.h"

#include <QFontDatabase>
#include <QFontMetricsF>
#include <QHash>
#include <QPair>
#include <QPainter>
#include <QStaticText>
#include <QTextOption>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <cmath>

using qz::QZDrawGeometry;

namespace {

const QString kTextNoteDefault = QStringLiteral("备注");

QFont textNoteSystemFont()
{
    return QFontDatabase::systemFont(QFontDatabase::GeneralFont);
}

QString textNoteSizeText(const QFont &font)
{
    // pointSizeF() is not positive for a font sized in pixels, so the pixel size is taken then.
    // The result is a whole number: 9.75 is stored as "10".
    const double size = font.pointSizeF() > 0 ? font.pointSizeF() : double(font.pixelSize());
    return QString::number(std::lround(size));
}

} // namespace

QZKDrawTextView::QZKDrawTextView() = default;

QZKDrawTextView::~QZKDrawTextView()
{
    // The handlers go first because deleting a focused field can still end its editing, which
    // would call into a view that is half destroyed. No edit is reported from here.
    QObject::disconnect(m_edited);
    QObject::disconnect(m_finished);
    delete m_txtTips.data();
}

bool QZKDrawTextView::isDrawing() const
{
    return pointCount() < 1;
}

void QZKDrawTextView::ensureTag() const
{
    // Although const, this may write to the shared item. It has to run before a read of first(),
    // which needs a tag to be there.
    QZKDrawItem *item = drawItem().get();
    if (item && item->tagsArray().isEmpty())
        item->tagsArray().append({kTextNoteDefault, textNoteSizeText(textNoteSystemFont())});
}

QString QZKDrawTextView::tipsText() const
{
    ensureTag();
    return drawItem() ? drawItem()->tagsArray().first().content : QString();
}

QFont QZKDrawTextView::tipsFont() const
{
    ensureTag();
    QFont font = textNoteSystemFont();
    // A missing or unreadable size reads as 0: the default size.
    const int size = drawItem() ? drawItem()->tagsArray().first().textSize.toInt() : 0;
    if (size > 0)
        font.setPointSize(size);
    return font;
}

double QZKDrawTextView::textHeight(const QString &text, const QFont &font)
{
    // Laying a note's text out is most of what painting it costs, and every
    // frame (every paint, every hit test) asks again for the same notes.
    static QHash<QPair<QString, QString>, double> heights;
    const QPair<QString, QString> key(text, font.key());
    if (const auto found = heights.constFind(key); found != heights.constEnd())
        return *found;
    const QFontMetricsF metrics(font);
    // The huge height leaves only the width as a limit, so the result is the wrapped height. Empty
    // text is measured as a space, which keeps the box one line high while the user has cleared
    // the field.
    const QRectF bounds = metrics.boundingRect(QRectF(0, 0, QZDrawGeometry::kTextWidth, 1e6),
                                               Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop,
                                               text.isEmpty() ? QStringLiteral(" ") : text);
    const double height = std::ceil(bounds.height());
    // The whole cache is dropped at 512 entries, which bounds its growth as each typed letter adds
    // a new text.
    if (heights.size() >= 512)
        heights.clear();
    heights.insert(key, height);
    return height;
}

namespace {

// A note's text laid out once for its font and width, as the painter lays
// it out in the note's box: every frame paints the same notes again. None
// for a text the box cuts (a word wider than the box) or that breaks its
// own lines, which the painter lays out as it always did.
const QStaticText *textNoteLayout(const QString &text, const QFont &font, double width)
{
    struct Laid
    {
        QStaticText text;
        bool fits = false;
    };
    static QHash<QPair<QString, QString>, Laid> layouts;
    const QPair<QString, QString> key(text, font.key() + QLatin1Char('/') + QString::number(width));
    // The key holds the width as well as text and font, as the wrapping depends on all three.
    // Texts that do not fit are cached too, so they are not laid out again on each paint.
    auto found = layouts.find(key);
    if (found == layouts.end()) {
        if (layouts.size() >= 512)
            layouts.clear();
        Laid laid;
        laid.text.setText(text);
        laid.text.setTextFormat(Qt::PlainText);
        laid.text.setTextWidth(width);
        QTextOption option(Qt::AlignLeft | Qt::AlignTop);
        option.setWrapMode(QTextOption::WordWrap);
        laid.text.setTextOption(option);
        laid.text.prepare(QTransform(), font);
        const bool breaksItself = std::any_of(text.begin(), text.end(), [](QChar c) {
            return c == u'\n' || c == u'\r' || c == u'\t' || c == QChar::LineSeparator || c == QChar::ParagraphSeparator;
        });
        laid.fits = !breaksItself && laid.text.size().width() <= width;
        found = layouts.insert(key, laid);
    }
    // The pointer leads into the static hash and may dangle once another layout is inserted or the
    // hash is cleared; use it at once and do not keep it.
    return found->fits ? &found->text : nullptr;
}

} // namespace

QRectF QZKDrawTextView::tipsFrameWithPoint(QPointF anchor) const
{
    return QZDrawGeometry::textBox(anchor, textHeight(tipsText(), tipsFont()));
}

bool QZKDrawTextView::isPointInLine(QPointF point) const
{
    if (pointCount() < 1)
        return false;
    const QRectF box = tipsFrameWithPoint(pointAt(0));
    return QZDrawGeometry::halfOpenContains(box.adjusted(-2, -2, 2, 2), point);
}

bool QZKDrawTextView::mouseDown(QPointF point, int clickCount)
{
    if (!kChartView() || !kChartView()->drawHasRecords())
        return false;
    // A double click on a finished note opens the field and stops here. For other clicks an open
    // field is closed first, so its edit is saved before the base class handles the press.
    if (clickCount >= 2 && !isDrawing() && isPointInLine(point)) {
        enterEditState();
        return false;
    }
    exitEditState();
    return QZDrawView::mouseDown(point, clickCount);
}

void QZKDrawTextView::placeField() const
{
    if (!m_txtTips || pointCount() < 1 || !kChartView())
        return;
    const QRectF box = tipsFrameWithPoint(clampedAt(0));
    // toAlignedRect() rounds outwards, so the field covers the whole box: edges at 10.3 and 190.3
    // become 10 and 191.
    m_txtTips->setGeometry(kChartView()->drawFieldRect(box).toAlignedRect());
}

void QZKDrawTextView::enterEditState()
{
    QWidget *parent = kChartView() ? kChartView()->drawFieldParent() : nullptr;
    if (!parent || pointCount() < 1)
        return;
    // A field already open is kept with its text and only placed and shown again. For a new one
    // the saved flag is cleared, so closing it reports to the delegate even if nothing was typed.
    if (!m_txtTips) {
        m_editSaved = false;
        auto *field = new TextFiledCursorSet(parent);
        field->setObjectName(QStringLiteral("drawTextField"));
        field->setCursorColor(QColor(Qt::darkGray));
        field->setFont(tipsFont());
        field->setText(tipsText());
        field->setFrame(false);
        QPalette palette = field->palette();
        palette.setColor(QPalette::Base, Qt::white);
        palette.setColor(QPalette::Text, lineColor());
        field->setPalette(palette);
        field->setAutoFillBackground(true);
        m_txtTips = field;
        wireField();
    }
    placeField();
    m_txtTips->show();
    if (kChartView())
        kChartView()->drawViewNeedsDisplay();
    // After the event in hand, as the click that started it may still move the focus.
    QPointer<TextFiledCursorSet> field = m_txtTips;
    // The field is the timer's context, so nothing runs if it is deleted before the event loop
    // gets there.
    QTimer::singleShot(0, field, [field] {
        if (field) {
            field->window()->activateWindow();
            field->setFocus(Qt::OtherFocusReason);
            field->setCursorPosition(int(field->text().size()));
        }
    });
}

void QZKDrawTextView::wireField()
{
    QObject::disconnect(m_edited);
    QObject::disconnect(m_finished);
    if (!m_txtTips)
        return;
    // The connections live as long as the field, not this view, yet the lambdas hold this. That is
    // why both handles are kept for disconnecting by hand. textEdited fires for the user's typing
    // only, so setText() does not come back through here.
    m_edited = QObject::connect(m_txtTips.data(), &QLineEdit::textEdited, m_txtTips.data(),
                                [this](const QString &text) { _updateTipsString(text); });
    m_finished = QObject::connect(m_txtTips.data(), &QLineEdit::editingFinished, m_txtTips.data(),
                                  [this] { controlTextDidEndEditing(); });
}

void QZKDrawTextView::adoptField(QZKDrawTextView &old)
{
    // Only a view of the same item may take the field, as its text would otherwise be written to
    // another note.
    if (!old.m_txtTips || old.drawItem() != drawItem())
        return;
    QObject::disconnect(old.m_edited);
    QObject::disconnect(old.m_finished);
    m_txtTips = old.m_txtTips;
    m_editSaved = old.m_editSaved;
    // Cleared so that the old view's destructor does not delete the field that now belongs here.
    // The saved flag came along above, so an unreported edit is still reported.
    old.m_txtTips = nullptr;
    // The font must be right before more typing, since _updateTipsString writes the field's size
    // back into the tag.
    if (m_txtTips->font() != tipsFont())
        m_txtTips->setFont(tipsFont());
    wireField();
    placeField();
}

void QZKDrawTextView::exitEditState()
{
    QObject::disconnect(m_edited);
    QObject::disconnect(m_finished);
    // Remembered before the delete, which nulls the pointer. The save comes last, so the delegate
    // already finds isEditing() false.
    const bool wasEditing = m_txtTips != nullptr;
    delete m_txtTips.data();
    m_txtTips = nullptr;
    if (wasEditing)
        saveEdit();
}

void QZKDrawTextView::saveEdit()
{
    if (m_editSaved)
        return;
    // Set before the call, so that a delegate that closes the field in response does not get a
    // second notice.
    m_editSaved = true;
    if (delegate())
        delegate()->drawViewDidChange(this);
}

void QZKDrawTextView::_updateTipsString(const QString &text)
{
    QZKDrawItem *item = drawItem().get();
    if (!item)
        return;
    if (item->tagsArray().isEmpty())
        item->tagsArray().append(QZKDrawTag());
    QZKDrawTag &tag = item->tagsArray().first();
    tag.content = text;
    tag.textSize = textNoteSizeText(m_txtTips ? m_txtTips->font() : tipsFont());
    // New text makes the edit reportable again, even if an earlier end of editing in the same
    // field was already saved.
    m_editSaved = false;
    placeField();
    if (kChartView())
        kChartView()->drawViewNeedsDisplay();
}

void QZKDrawTextView::controlTextDidEndEditing()
{
    if (!m_txtTips)
        return;
    if (m_txtTips->text().isEmpty()) {
        // setText() does not emit textEdited, so the tag is written by hand. This also clears the
        // saved flag, and saveEdit below then reports the replacement text.
        _updateTipsString(QStringLiteral("Text"));
        m_txtTips->setText(QStringLiteral("Text"));
    }
    saveEdit();
}

void QZKDrawTextView::_drawEditView(QPainter &painter, const QZDrawPaintContext &context)
{
    drawCursorIcon(painter, context, QStringLiteral("QZStock_draw_Text"));
    if (context.pointer)
        _drawLittleCircle(painter, context, *context.pointer);
}

void QZKDrawTextView::drawComplete(QPainter &painter, const QZDrawPaintContext &context)
{
    _drawTextTips(painter, context);
}

void QZKDrawTextView::_drawTextTips(QPainter &painter, const QZDrawPaintContext &context)
{
    if (pointCount() < 1)
        return;
    const QPointF anchor = clampedAt(0);
    const QRectF box = tipsFrameWithPoint(anchor);
    // Done on each paint, so an open field follows its note when the chart moves it.
    placeField();
    const QRectF area = context.toQt(box).adjusted(2, 2, -2, -2);
    const QFont font = tipsFont();
    painter.save();
    painter.setFont(font);
    painter.setPen(lineColor());
    const QString text = tipsText();
    if (const QStaticText *laid = textNoteLayout(text, font, area.width()))
        painter.drawStaticText(area.topLeft(), *laid);
    else
        painter.drawText(area, Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop, text);
    painter.restore();
    _drawLittleCircle(painter, context, anchor);
}
