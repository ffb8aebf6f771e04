#pragma once

#include <QColor>
#include <QPointer>
#include <QRect>

#include <functional>
#include <memory>

class QPainter;
class QStyle;
class QWidget;
class QZScheduledTimer;

namespace qz {

// The caret and the selection colours of the kit's editors. Qt draws the
// caret in the text colour and knows no caret colour, so the editors switch
// Qt's caret off and paint this one, blinking at the platform's flash time on
// the shared scheduler.
class QZEditorCaret
{
public:
    // `surface` is repainted as the caret blinks (the editor, or its viewport).
    explicit QZEditorCaret(QWidget *surface);
    ~QZEditorCaret();
    QZEditorCaret(const QZEditorCaret &) = delete;
    QZEditorCaret &operator=(const QZEditorCaret &) = delete;

    // Where the editor's caret stands now, in the surface's measure; with it
    // a blink repaints only the caret, not the whole editor.
    void setRectOf(std::function<QRect()> rectOf) { m_rectOf = std::move(rectOf); }

    // Shows the caret and (re)starts the blink, as after focus-in or a move.
    void start();
    // Hides the caret and ends the blink, as after focus-out.
    void stop();
    bool isRunning() const { return m_running; }
    // Whether the caret is in its visible phase.
    bool isOn() const { return m_running && m_on; }

    // The one-pixel caret line in the rectangle an editor gives for its
    // cursor, `leftPadding` pixels right of its left edge.
    static QRect caretRect(const QRect &cursorRect, int leftPadding);
    // `color` or, when invalid, the skin's edit-cursor colour.
    static QColor caretColor(const QColor &color);
    void paint(QPainter &painter, const QRect &caret, const QColor &color) const;

    // Writes the selection colours into the widget's palette, only when they
    // changed (a palette change repaints).
    static void applySelectionColors(QWidget *widget, const QColor &text, const QColor &background);

    // A proxy of the application style that gives Qt's own text caret no
    // width; shared by all line edits of the kit.
    static QStyle *noCaretStyle();

private:
    void blink();

    QPointer<QWidget> m_surface;
    std::shared_ptr<QZScheduledTimer> m_timer;
    std::function<QRect()> m_rectOf;
    // The caret last drawn, erased by the next blink should it have moved.
    mutable QRect m_painted;
    bool m_running = false;
    bool m_on = false;
};

} // namespace qz
