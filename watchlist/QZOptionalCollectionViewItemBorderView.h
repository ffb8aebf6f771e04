#pragma once

#include <QColor>
#include <QWidget>

// The selection and highlight frame of a group tab: a 1-pt border of its
// colour with corner radius 1, nothing without a colour.
class QZOptionalCollectionViewItemBorderView : public QWidget
{
    Q_OBJECT

public:
    explicit QZOptionalCollectionViewItemBorderView(QWidget *parent = nullptr);

    QColor borderColor() const { return m_borderColor; }
    // Repaints only when the colour changed.
    void setBorderColor(const QColor &color);
    qreal borderWidth() const { return m_borderColor.isValid() ? 1.0 : 0.0; }
    static constexpr qreal kCornerRadius = 1.0;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QColor m_borderColor;
};
