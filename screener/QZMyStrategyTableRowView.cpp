/*
 * Draws one saved plan's card as a coloured panel inside its row, the colour picked from two
 * flags: selected wins over hovered, hovered over the default. Enter and leave events and the
 * selection setter change a flag and repaint at once, while the hover and selected colours are
 * only stored and show at the next change of state. They therefore have to be set before the row
 * is marked selected.
 */
#include "screener/QZMyStrategyTableRowView.h"

#include "common/QZSkinThemeManager.h"
#include "uikit/views/QZBaseView.h"

#include <QResizeEvent>

QZMyStrategyTableRowView::QZMyStrategyTableRowView(const QRectF &frame, QWidget *parent)
    : QWidget(parent), m_frame(frame), m_contentBgView(new QZBaseView(this))
{
    setObjectName(QStringLiteral("myStrategyRowView"));
    m_contentBgView->setObjectName(QStringLiteral("contentBgView"));
    m_contentBgView->setGeometry(panelRectForFrame(frame).toAlignedRect());
    m_contentBgView->lower();
    paintPanel(QZSkinThemeManager::shareSkinManager()->colorForName("kTheme_grid_item_ex"));
}

QRectF QZMyStrategyTableRowView::panelRectForFrame(const QRectF &frame)
{
    // A frame 320 wide gives a panel at (10, 5) of 300 by 70; the frame's height plays no part.
    return {kPanelX, kPanelY, frame.width() - 2 * kPanelX, kPanelHeight};
}

void QZMyStrategyTableRowView::paintPanel(const QColor &color)
{
    m_contentBgView->setBackgroundColor(color);
}

void QZMyStrategyTableRowView::setDefBgColor(const QColor &color)
{
    m_defBgColor = color;
    // A selected or hovered row keeps its colour; the new default shows once both states end.
    if (!m_isSelected && !m_hovered)
        paintPanel(color);
}

void QZMyStrategyTableRowView::setIsSelected(bool selected)
{
    m_isSelected = selected;
    paintPanel(selected ? m_selColor : (m_hovered ? m_hoverColor : m_defBgColor));
}

void QZMyStrategyTableRowView::mouseEntered()
{
    m_hovered = true;
    paintPanel(m_isSelected ? m_selColor : m_hoverColor);
}

void QZMyStrategyTableRowView::mouseExited()
{
    m_hovered = false;
    paintPanel(m_isSelected ? m_selColor : m_defBgColor);
}

void QZMyStrategyTableRowView::enterEvent(QEnterEvent *event)
{
    QWidget::enterEvent(event);
    mouseEntered();
}

void QZMyStrategyTableRowView::leaveEvent(QEvent *event)
{
    QWidget::leaveEvent(event);
    mouseExited();
}

void QZMyStrategyTableRowView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // The table gives the row its width: the card follows it.
    m_frame.setSize(event->size());
    m_contentBgView->setGeometry(panelRectForFrame(m_frame).toAlignedRect());
}
