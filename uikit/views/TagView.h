#pragma once

#include <QColor>
#include <QWidget>

// A small rounded tag: a short text centred on a coloured background.
class TagView : public QWidget
{
    Q_OBJECT

public:
    explicit TagView(QWidget *parent = nullptr);

    // A null string shows "0".
    QString stringValue() const { return m_stringValue; }
    void setStringValue(const QString &string);
    // Unset: black text on white.
    QColor txtColor() const { return m_txtColor; }
    void setTxtColor(const QColor &color);
    QColor bgColor() const { return m_bgColor; }
    void setBgColor(const QColor &color);

    // What the tag shows, and where, in the tag's bounds: the same rectangle
    // whatever part of the tag is being redrawn.
    QString shownText() const;
    QRectF textRect() const;

    static constexpr double kCornerRadius = 2;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QFont tagFont() const;

    QString m_stringValue;
    QColor m_txtColor;
    QColor m_bgColor;
};
