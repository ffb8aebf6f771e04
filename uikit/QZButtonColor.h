#pragma once

class QAbstractButton;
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
    // A check box's or radio button's caption in the colour; its square or
    // circle and its mark keep the platform's light ground and dark mark,
    // clear on either skin's ground.
    static void setCheckableCaptionColor(QAbstractButton *button, const QColor &color);
};
