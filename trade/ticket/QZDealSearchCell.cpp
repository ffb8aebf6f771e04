/*
 * Draws one row of a suggestion list and supplies those rows to the table. The cell keeps its
 * hover state as a fill and a text colour; pointer events switch it and paintEvent draws it. The
 * list registers a maker for the cells, and viewForTableColumn then resets and fills a cell for
 * the row the table asks for.
 */
#include "trade/ticket/QZDealSearchCell.h"

#include "common/QZColorHexString.h"
#include "uikit/QZLabel.h"
#include "uikit/views/QZAlertRowColorTbView.h"

#include <QHBoxLayout>
#include <QPainter>

QZDealSearchCell::QZDealSearchCell(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("QZDealSearchCell"));
    setAttribute(Qt::WA_Hover);
    m_txtPrice = new QZLabel(this);
    // The pick list fills the cell's label by this name.
    m_txtPrice->setObjectName(QStringLiteral("txtPrice"));
    m_txtPrice->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_txtPrice->setTextColor(Qt::black);
    // The label covers the cell, so it lets mouse events through to the cell underneath.
    m_txtPrice->setAttribute(Qt::WA_TransparentForMouseEvents);
    QFont font = m_txtPrice->font();
    font.setPixelSize(12);
    m_txtPrice->setFont(font);
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(6, 0, 6, 0);
    layout->addWidget(m_txtPrice);
}

void QZDealSearchCell::mouseEntered()
{
    m_hovered = true;
    m_background = QZColorHexString::colorWithHexString(QLatin1String(kHoverColor));
    m_txtPrice->setTextColor(Qt::white);
    update();
}

void QZDealSearchCell::mouseExited()
{
    m_hovered = false;
    m_background = Qt::transparent;
    m_txtPrice->setTextColor(Qt::black);
    update();
}

void QZDealSearchCell::enterEvent(QEnterEvent *event)
{
    QWidget::enterEvent(event);
    mouseEntered();
}

void QZDealSearchCell::leaveEvent(QEvent *event)
{
    QWidget::leaveEvent(event);
    mouseExited();
}

void QZDealSearchCell::paintEvent(QPaintEvent *event)
{
    (void)event;
    // Alpha 0 is the unlit state; the parent's background shows through.
    if (m_background.alpha() == 0)
        return;
    QPainter painter(this);
    painter.fillRect(rect(), m_background);
}

namespace qz {

namespace {

const QString kDealSearchCellIdentifier = QStringLiteral("QZDealSearchCell");

} // namespace

QZDealSearchList::QZDealSearchList(QWidget *parent) : QZSearchVC(false, parent)
{
    searchTableView()->registerViewMaker(kDealSearchCellIdentifier,
                                         [] { return new QZDealSearchCell; });
    // The base constructor ran before this maker was registered and before virtual calls could
    // reach this class, so the rows are asked for again.
    searchTableView()->reloadData();
}

QWidget *QZDealSearchList::viewForTableColumn(QZTableView *tableView, int column, int row)
{
    (void)column;
    auto *cell = qobject_cast<QZDealSearchCell *>(
        tableView->makeViewWithIdentifier(kDealSearchCellIdentifier));
    // The cast gives null for a missing view or one of another type.
    if (!cell)
        return nullptr;
    // A recycled cell may still be lit from its last row.
    cell->mouseExited();
    cell->txtPrice()->setText(textOfRow(row));
    return cell;
}

} // namespace qz
