#pragma once

#include "uikit/views/QZBaseView.h"

// A notice ("加载数据超时", "无匹配股票") drawn centred in its colour, and an
// arrow position the screen that shows one draws itself.
class QZStcokCountView : public QZBaseView
{
    Q_OBJECT

public:
    explicit QZStcokCountView(QWidget *parent = nullptr);

    double arrowX() const { return m_arrowX; }
    void setArrowX(double arrowX);
    QString string() const { return m_string; }
    void setString(const QString &string);
    // Unset: the palette's text colour.
    QColor stringColor() const { return m_stringColor; }
    void setStringColor(const QColor &color);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    double m_arrowX = 0;
    QString m_string;
    QColor m_stringColor;
};
