#pragma once

class QAbstractButton;
class QCheckBox;
class QColor;

// Title and background colours of a button, through its palette (no style
// sheets, which would fight the skin).
class QZButtonColor
{
public:
    QZButtonColor() = delete;

    static void setTextColor(QAbstractButton *button, const QColor &color);
    // A plain, borderless button filled with the colour; title and image stay.
    static void setBackGroundColor(QAbstractButton *button, const QColor &color);
    // A check box's caption in the colour; its square and tick keep the
    // platform's light square and dark tick, clear on either skin's ground.
    static void setCheckBoxCaptionColor(QCheckBox *box, const QColor &color);
};
