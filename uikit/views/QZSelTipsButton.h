#pragma once

#include "uikit/views/QZTipsButton.h"

// A tips button with a selected state (state 1) and background colours for
// the selected, hovered and plain looks; the drawing palettes' tool buttons.
class QZSelTipsButton : public QZTipsButton
{
    Q_OBJECT

public:
    using QZTipsButton::QZTipsButton;

    void setSelectState();
    void cleanSelectState();

    QColor defBgColor() const { return m_defBgColor; }
    void setDefBgColor(const QColor &color);
    QColor selBgColor() const { return m_selBgColor; }
    void setSelBgColor(const QColor &color) { m_selBgColor = color; }
    QColor hoverBgColor() const { return m_hoverBgColor; }
    // Redraws only with needHover.
    void setHoverBgColor(const QColor &color);

    qint64 myTag() const { return m_myTag; }
    void setMyTag(qint64 tag) { m_myTag = tag; }
    bool isMouseIn() const { return m_isMouseIn; }

    // The fill of the present look; invalid paints nothing.
    QColor currentFill() const;

protected:
    void paintEvent(QPaintEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    QColor m_defBgColor;
    QColor m_selBgColor;
    QColor m_hoverBgColor;
    qint64 m_myTag = 0;
    bool m_isMouseIn = false;
};
