#pragma once

#include <QColor>
#include <QFont>
#include <QLabel>
#include <QStaticText>

#include <memory>

class QZLabelDelegate;

namespace qz {
class QZTextFieldCell;
}

// The kit's caption: borderless, not editable, on a clear background, so the
// view behind it shows through. Its owner gives it a colour asked of the skin
// when it builds the screen. A cell (setCell) takes over how the text is
// painted; the label still fills its background first.
class QZLabel : public QLabel
{
    Q_OBJECT

public:
    explicit QZLabel(QWidget *parent = nullptr);
    explicit QZLabel(const QString &text, QWidget *parent = nullptr);
    ~QZLabel() override;

    QColor textColor() const;
    // An invalid colour is ignored. Under a style sheet the colour also
    // outlasts the sheet's polishing, which puts back the palette it first
    // saw whenever the label or a view above it moves to another parent.
    void setTextColor(const QColor &color);
    // Back to the inherited palette, with no colour of its own.
    void clearTextColor();

    // How a one-line text too wide for the label is cut; Qt::ElideNone (the
    // default) leaves it to QLabel.
    Qt::TextElideMode elideMode() const { return m_elideMode; }
    void setElideMode(Qt::TextElideMode mode);
    // The text as painted at the label's present width.
    QString shownText() const;
    // Whether a cut label keeps its text laid out between paints (the
    // default) or has the style lay it out on each: the painter-alone
    // baselines and the tests that hold the two to the same pixels.
    static void setKeepsLaidOutText(bool keeps);

    // Clear (the default) paints nothing; an invalid colour is ignored.
    QColor backgroundColor() const { return m_backgroundColor; }
    void setBackgroundColor(const QColor &color);

    qz::QZTextFieldCell *cell() const { return m_cell.get(); }
    // nullptr gives the label its own drawing back.
    void setCell(std::unique_ptr<qz::QZTextFieldCell> cell);

    QZLabelDelegate *qzDelegate() const { return m_qzDelegate; }
    void setQzDelegate(QZLabelDelegate *delegate) { m_qzDelegate = delegate; }
    // Tells the delegate the label took the focus; always true. The label
    // takes it only when given (setFocus), never by a click or Tab.
    bool becomeFirstResponder();

protected:
    void paintEvent(QPaintEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    bool elides() const;
    QRect textArea() const;
    // The shown one-line text where the style would draw it, from a layout
    // kept while text and font stay; false, with nothing drawn, where the
    // style is to draw it.
    bool paintLaidOutText(QPainter &painter, const QString &shown);

    Qt::TextElideMode m_elideMode = Qt::ElideNone;
    // The last elision, kept while text, font, width and mode stay: a pane
    // legend paints its labels on every redraw.
    struct ElidedText
    {
        QString source;
        QFont font;
        int dpi = 0;
        int width = -1;
        Qt::TextElideMode mode = Qt::ElideNone;
        QString shown;
    };
    mutable ElidedText m_elided;
    // The shown text laid out once: its glyphs, and the advance and line
    // height the style places it by.
    struct LaidOutText
    {
        QString text;
        QFont font;
        QStaticText glyphs;
        double advance = 0;
        double naturalWidth = 0;
        double height = 0;
        double leading = 0;
    };
    LaidOutText m_laidOut;
    QColor m_backgroundColor = Qt::transparent;
    // The colour setTextColor last put in the palette.
    QColor m_textColor;
    std::unique_ptr<qz::QZTextFieldCell> m_cell;
    QZLabelDelegate *m_qzDelegate = nullptr;
};
