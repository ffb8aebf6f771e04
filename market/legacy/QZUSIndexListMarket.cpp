/*
 * Joins the shared table screen to an index list logic under the US policy. The logic's
 * tableRebuilt signal reaches setIdent, which replaces the whole table. Type 0 takes the index
 * columns and menu, and any other type takes the constituents'.
 */
#include "market/legacy/QZUSIndexListMarket.h"

// The base receives the address of m_logic before m_logic is constructed, so the base constructor
// may store the pointer but not use it.
QZUSIndexListMarket::QZUSIndexListMarket(QZLegacyListServices services, QWidget *parent)
    : QZLegacyTableScreen(&m_logic, parent),
      m_logic(QZLegacyIndexListPolicy::us(), std::move(services), this)
{
    setObjectName(QStringLiteral("QZUSIndexListMarket"));
    connect(&m_logic, &QZLegacyIndexListLogic::tableRebuilt, this, &QZUSIndexListMarket::setIdent);
    connectCore();
    connect(&m_logic, &QZLegacyIndexListLogic::selectGridRow, this, &QZUSIndexListMarket::markRow);
    // The indexes' table, before the view loads.
    setIdent(0);
}

QZUSIndexListMarket::~QZUSIndexListMarket() { releaseTable(); }

QMenu *QZUSIndexListMarket::setupMenu(qint64 type)
{
    return makeColumnMenu(type == 0 ? m_logic.policy().indexColumnMenu : m_logic.policy().constituentColumnMenu);
}

void QZUSIndexListMarket::setIdent(qint64 type)
{
    rebuildTable(m_logic.policy().identifiersFor(type), m_logic.policy().titlesFor(type),
                 type == 0 ? m_logic.policy().indexColumnMenu : m_logic.policy().constituentColumnMenu);
}

QList<QZLegacyListLogic::RowMenuItem> QZUSIndexListMarket::rowMenuFor(qint64 row)
{
    // A right click takes the row at once, even the marked one.
    m_logic.selectionChanged(row, true);
    return m_logic.rightClick(row);
}
