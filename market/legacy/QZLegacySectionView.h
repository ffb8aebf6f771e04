#pragma once

#include "market/legacy/QZLegacySectionLogic.h"
#include "market/legacy/QZLegacyTableScreen.h"

// The older section screen: one table (tag 711) rebuilt for each mode, the
// blocks or a block's stocks, with the basic-quote bar below it without the
// Level-2 right, the column swap menu on the header and the row menu.
// Everything it shows and does is its core's (logic()); the industry and
// concept screens install their policies.
class QZLegacySectionView : public QZLegacyTableScreen
{
    Q_OBJECT

public:
    QZLegacySectionView(QZLegacySectionPolicy policy, QZLegacyListServices services, QWidget *parent = nullptr);
    ~QZLegacySectionView() override;

    QZLegacySectionLogic *logic() { return &m_logic; }
    const QZLegacySectionLogic *logic() const { return &m_logic; }

    // The host's tick.
    void refreshHKMarketAllData() { m_logic.refreshHKMarketAllData(); }
    void refreshStockWarningSign() { m_logic.refreshStockWarningSign(); }
    void constituentStockRefresh() { m_logic.constituentStockRefresh(); }
    void refreshdata() { m_logic.refreshdata(); }

    // The header menu of a mode: 13 items for the blocks, 24 with a code.
    QMenu *setupMenuForCode(const QString &code);

private:
    // A new table for the code's mode in place of the old one.
    void setIdent(const QString &code);

    QZLegacySectionLogic m_logic;
};
