#pragma once

#include <QColor>
#include <QRectF>
#include <QWidget>

class QZBaseView;

// The row of a saved plan in My screens: a 70-point card panel 10 points in
// from each side and 5 below the top, in the normal, hovered or selected
// colour. The page marks the selected row; the mouse makes the hover.
class QZMyStrategyTableRowView : public QWidget
{
    Q_OBJECT

public:
    static constexpr double kPanelX = 10;
    static constexpr double kPanelY = 5;
    static constexpr double kPanelHeight = 70;

    explicit QZMyStrategyTableRowView(const QRectF &frame, QWidget *parent = nullptr);

    QRectF frameRect() const { return m_frame; }
    QZBaseView *contentBgView() const { return m_contentBgView; }
    // The panel's rectangle for a row view created with this frame.
    static QRectF panelRectForFrame(const QRectF &frame);

    QColor defBgColor() const { return m_defBgColor; }
    void setDefBgColor(const QColor &color);
    QColor hoverColor() const { return m_hoverColor; }
    void setHoverColor(const QColor &color) { m_hoverColor = color; }
    QColor selColor() const { return m_selColor; }
    void setSelColor(const QColor &color) { m_selColor = color; }
    bool isSelected() const { return m_isSelected; }
    void setIsSelected(bool selected);
    bool isHovered() const { return m_hovered; }

    void mouseEntered();
    void mouseExited();

protected:
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void paintPanel(const QColor &color);

    QRectF m_frame;
    QZBaseView *m_contentBgView;
    QColor m_defBgColor;
    QColor m_hoverColor;
    QColor m_selColor;
    bool m_isSelected = false;
    bool m_hovered = false;
};
