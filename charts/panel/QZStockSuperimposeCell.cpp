/*
 * Lays out one row and passes a click on its button, with the row's index, to DeleteBlock. The
 * cell removes nothing itself; its owner sets the index, the texts and the callback. Selection is
 * shown by text colour and background together, which setSelected keeps in step.
 */
#include "charts/panel/QZStockSuperimposeCell.h"

#include "common/QZColorHexString.h"
#include "common/QZSkinThemeManager.h"
#include "uikit/QZLabel.h"

#include <QPainter>
#include <QPushButton>

QZStockSuperimposeCell::QZStockSuperimposeCell(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("QZStockSuperimposeCell"));
    QFont font;
    font.setPixelSize(12);
    m_lblCode = new QZLabel(this);
    m_lblCode->setObjectName(QStringLiteral("lblCode"));
    m_lblCode->setFont(font);
    m_lblName = new QZLabel(this);
    m_lblName->setObjectName(QStringLiteral("lblName"));
    m_lblName->setFont(font);
    m_btnDel = new QPushButton(this);
    m_btnDel->setObjectName(QStringLiteral("btnDel"));
    m_btnDel->setFlat(true);
    m_btnDel->setCursor(Qt::PointingHandCursor);
    m_btnDel->setIcon(QIcon(QZSkinThemeManager::shareSkinManager()->imageForName(QStringLiteral("QZCommon_clearIcon"))));
    m_btnDel->setIconSize(QSize(12, 12));
    connect(m_btnDel, &QPushButton::clicked, this, &QZStockSuperimposeCell::deleteAction);
    setTextColor(QZColorHexString::colorWithHexString(QStringLiteral("292929")));
}

void QZStockSuperimposeCell::setTextColor(const QColor &color)
{
    m_lblCode->setTextColor(color);
    m_lblName->setTextColor(color);
}

void QZStockSuperimposeCell::setSelected(bool selected)
{
    m_selected = selected;
    // Replaces any colour set earlier through setTextColor.
    setTextColor(selected ? QColor(Qt::white) : QZColorHexString::colorWithHexString(QStringLiteral("292929")));
    update();
}

void QZStockSuperimposeCell::deleteAction()
{
    // The button's click is still being handled during this call, so the callback must not delete
    // the cell directly.
    if (DeleteBlock)
        DeleteBlock(m_rowIndex);
}

void QZStockSuperimposeCell::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    const int h = height();
    m_lblCode->setGeometry(10, 0, 80, h);
    // At a width of 250 the name runs from 92 to 220, clear of the button at 224.
    m_lblName->setGeometry(92, 0, width() - 92 - 30, h);
    m_btnDel->setGeometry(width() - 26, (h - 16) / 2, 16, 16);
}

void QZStockSuperimposeCell::paintEvent(QPaintEvent *event)
{
    (void)event;
    // An unselected cell paints nothing, so its parent's background shows through.
    if (!m_selected)
        return;
    QPainter p(this);
    p.fillRect(rect(), QZColorHexString::colorWithHexString(QStringLiteral("4698FB")));
}
