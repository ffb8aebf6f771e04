/*
 * Shows a tab's state through a border child that exists only while there is a colour to show.
 * Both setters lead to updateBorderView, which works out the colour and then makes, recolours or
 * deletes the child. No pointer to the child is stored; it is looked up among the direct children
 * each time.
 */
#include "watchlist/QZOptionalCollectionViewItemView.h"

#include "watchlist/QZOptionalCollectionViewItemBorderView.h"

QZOptionalCollectionViewItemView::QZOptionalCollectionViewItemView(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("QZOptionalCollectionViewItemView"));
}

void QZOptionalCollectionViewItemView::setHighlightState(qint64 state)
{
    if (state == m_highlightState)
        return;
    m_highlightState = state;
    updateBorderView();
}

void QZOptionalCollectionViewItemView::setSelected(bool selected)
{
    if (selected == m_selected)
        return;
    m_selected = selected;
    updateBorderView();
}

QColor QZOptionalCollectionViewItemView::borderColorFor(qint64 highlightState, bool selected)
{
    // The highlight wins over the selection: a selected tab in ForDeselection has no border, and
    // blue appears only for None or an unlisted value.
    switch (highlightState) {
    case AsDropTarget:
        return QColor(Qt::red);
    case ForSelection:
        return QColor(0xff, 0x95, 0x00);
    case ForDeselection:
        return QColor();
    default:
        return selected ? QColor::fromRgbF(0.0, 0.5, 1.0, 1.0) : QColor();
    }
}

QZOptionalCollectionViewItemBorderView *QZOptionalCollectionViewItemView::borderView() const
{
    return findChild<QZOptionalCollectionViewItemBorderView *>(QString(), Qt::FindDirectChildrenOnly);
}

void QZOptionalCollectionViewItemView::updateBorderView()
{
    const QColor color = borderColorFor(m_highlightState, m_selected);
    QZOptionalCollectionViewItemBorderView *border = borderView();
    if (!color.isValid()) {
        // Deleting at once, not later, means the next lookup cannot find the old border; a null
        // pointer is fine here.
        delete border;
        return;
    }
    if (!border) {
        border = new QZOptionalCollectionViewItemBorderView(this);
        border->setGeometry(rect());
        // A child added to a parent that is already visible stays hidden until it is shown.
        border->show();
    }
    border->setBorderColor(color);
}

void QZOptionalCollectionViewItemView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    if (QZOptionalCollectionViewItemBorderView *border = borderView())
        border->setGeometry(rect());
}
