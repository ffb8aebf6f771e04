/*
 * Ties the screen's table to its logic: when the logic signals tableRebuilt, the code it carries
 * comes back to setIdent, which picks the columns, titles and header menu. An empty code means the
 * blocks, any other code one block's stocks.
 */
#include "market/legacy/QZLegacySectionView.h"

QZLegacySectionView::QZLegacySectionView(QZLegacySectionPolicy policy,
                                         QZLegacyListServices services, QWidget *parent)
    : QZLegacyTableScreen(&m_logic, parent), m_logic(std::move(policy), std::move(services), this)
{
    connect(&m_logic, &QZLegacySectionLogic::tableRebuilt, this, &QZLegacySectionView::setIdent);
    connectCore();
    connect(&m_logic, &QZLegacySectionLogic::selectTableRow, this, &QZLegacySectionView::markRow);
    connect(&m_logic, &QZLegacySectionLogic::bmpBarWanted, this, &QZLegacySectionView::showBar);
    // The table of the mode the screen starts in, before the view loads.
    setIdent(m_logic.blockCode());
}

// Released here, in the body, because m_logic is destroyed before the base class destructor runs.
QZLegacySectionView::~QZLegacySectionView() { releaseTable(); }

QMenu *QZLegacySectionView::setupMenuForCode(const QString &code)
{
    return makeColumnMenu(code.isEmpty() ? m_logic.policy().blockColumnMenu : m_logic.policy().constituentColumnMenu);
}

void QZLegacySectionView::setIdent(const QString &code)
{
    const bool constituents = !code.isEmpty();
    rebuildTable(QZLegacySectionLogic::identifiersFor(constituents), QZLegacySectionLogic::titlesFor(constituents),
                 constituents ? m_logic.policy().constituentColumnMenu : m_logic.policy().blockColumnMenu);
}
