#pragma once

#include <QColor>
#include <QWidget>

// The calendar's root view: fills its bounds with one colour, the skin's
// pop-up background unless told otherwise.
class QZCalendarBackground : public QWidget
{
public:
    explicit QZCalendarBackground(QWidget *parent = nullptr);

    QColor backgroundColor() const { return m_backgroundColor; }
    void setBackgroundColor(const QColor &color);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QColor m_backgroundColor;
};
