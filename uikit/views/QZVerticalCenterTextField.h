#pragma once

#include "uikit/views/QZTextFieldCell.h"

class QFont;
class QString;

// Draws the label's text wrapped from the top of its title rectangle, the
// last line that fits cut with an ellipsis; a text taller than 33 pt gets a
// title rectangle 32 pt high. Highlighted on a dark background the text is
// white.
class QZVerticalCenterTextField : public qz::QZTextFieldCell
{
public:
    enum class BackgroundStyle { Light, Dark };

    static constexpr double kTallTextHeight = 33;
    static constexpr double kLimitedTitleHeight = 32;

    // The title rectangle for a text of that height measured in `base`.
    static QRectF limitTitleRect(const QRectF &base, double textHeight);
    // The height of the text wrapped at the width.
    static double textHeight(const QString &text, const QFont &font, double width);

    QRectF titleRectForBounds(const QRectF &bounds, const QZLabel &label) const;

    bool isHighlighted() const { return m_highlighted; }
    void setHighlighted(bool highlighted) { m_highlighted = highlighted; }
    BackgroundStyle backgroundStyle() const { return m_backgroundStyle; }
    void setBackgroundStyle(BackgroundStyle style) { m_backgroundStyle = style; }

    void drawInteriorWithFrame(QPainter &painter, const QRectF &cellFrame,
                               const QZLabel &label) const override;

private:
    bool m_highlighted = false;
    BackgroundStyle m_backgroundStyle = BackgroundStyle::Light;
};
