#pragma once

#include "uikit/views/QZTableView.h"

// The striped table: with alternating rows on and both row colours set, it
// paints bands of one row pitch over its whole height, even bands in
// evenRowColor and odd ones in oddRowColor.
class QZAlertRowColorTbView : public QZTableView
{
    Q_OBJECT
public:
    explicit QZAlertRowColorTbView(QWidget *parent = nullptr);

    bool usesAlternatingRowBackgroundColors() const { return m_alternating; }
    void setUsesAlternatingRowBackgroundColors(bool flag);
    // Invalid paints nothing behind the bands.
    QColor backgroundColor() const { return m_backgroundColor; }
    void setBackgroundColor(const QColor &color);

protected:
    void drawBackgroundInClipRect(QPainter &painter, const QRectF &clipRect) override;

private:
    bool m_alternating = false;
    QColor m_backgroundColor;
};
