/*
 * Adds a name and a market label to the default cell, whose own title serves as the code column.
 * Data, colour and geometry each go through the base class first and are then extended to the two
 * labels.
 */
#include "uikit/popups/QZMenuSearchCell.h"

#include "uikit/popups/QZMenuItem.h"

#include <QLabel>

QZMenuSearchCell::QZMenuSearchCell(QWidget *parent)
    : QZMenuDefaultCell(parent)
    , m_lblName(new QLabel(this))
    , m_lblMarket(new QLabel(this))
{
    m_lblName->setObjectName(QStringLiteral("menuCellName"));
    m_lblMarket->setObjectName(QStringLiteral("menuCellMarket"));
    for (QLabel *label : {m_lblName, m_lblMarket}) {
        // Mouse events pass through the labels to the cell below.
        label->setAttribute(Qt::WA_TransparentForMouseEvents);
        label->setFont(lblTitle()->font());
    }
    m_lblName->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_lblMarket->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // Gives the new labels their colour for the current state; both must exist by now.
    setEnable(enable());
}

void QZMenuSearchCell::setDataItem(const std::shared_ptr<QZMenuItem> &item)
{
    QZMenuDefaultCell::setDataItem(item);
    // A null item leaves the previous name and market texts in place.
    if (!item)
        return;
    m_lblName->setText(item->name);
    m_lblMarket->setText(item->market);
}

void QZMenuSearchCell::setEnable(bool enabled)
{
    QZMenuDefaultCell::setEnable(enabled);
    // The extra labels keep this colour when highlighted.
    paintLabel(m_lblName, enabledRuleColor());
    paintLabel(m_lblMarket, enabledRuleColor());
}

// With width 208 and leading 10, usable is 190: code 57, name 95, market 38, ending 8 points from
// the right edge.
void QZMenuSearchCell::layOut()
{
    QZMenuDefaultCell::layOut();
    const int leading = int(titleLeading());
    const int usable = std::max(0, width() - leading - 8);
    const int code = usable * 3 / 10;
    const int market = usable / 5;
    lblTitle()->setGeometry(leading, 0, code, height());
    m_lblName->setGeometry(leading + code, 0, usable - code - market, height());
    m_lblMarket->setGeometry(width() - 8 - market, 0, market, height());
}
