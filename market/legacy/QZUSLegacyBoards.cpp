/*
 * Builds the US boards, which differ here only in the policy each constructor passes down. The
 * common base holds one host callback, and the boards' own setters all fill that slot. A stock is
 * handed over on request: the selected row is read from the logic at that moment and passed to the
 * callback.
 */
#include "market/legacy/QZUSLegacyBoards.h"

#include "market/legacy/QZLegacyRowMenu.h"

QZUSLegacyBoard::QZUSLegacyBoard(QZLegacyListPolicy policy, QZLegacyListServices services, QWidget *parent)
    : QZBaseMarketViewController(std::move(policy), std::move(services), parent)
{
}

void QZUSLegacyBoard::handSelectedRow() const
{
    // Calling an empty std::function throws, so a board without a callback stops here.
    if (!m_boardBlock)
        return;
    const QZLegacyListLogic *core = logic();
    // The lookup may give nothing, as when no row is selected; the callback then isn't run.
    if (const auto item = core->stockItemAt(core->leftTableSelectedRow))
        m_boardBlock(*item);
}

void QZUSLegacyBoard::setAlternativeRowMenu() { replaceRowMenu(QZLegacyRowMenu::alternativeItems()); }

QZNasdaqMarket::QZNasdaqMarket(QZLegacyListServices services, QWidget *parent)
    : QZUSLegacyBoard(QZLegacyListPolicy::nasdaq(), std::move(services), parent)
{
}

QZNYSEMarket::QZNYSEMarket(QZLegacyListServices services, QWidget *parent)
    : QZUSLegacyBoard(QZLegacyListPolicy::nyse(), std::move(services), parent)
{
}

QZAMEXMarket::QZAMEXMarket(QZLegacyListServices services, QWidget *parent)
    : QZUSLegacyBoard(QZLegacyListPolicy::amex(), std::move(services), parent)
{
}

QZCcsMarket::QZCcsMarket(QZLegacyListServices services, QWidget *parent)
    : QZUSLegacyBoard(QZLegacyListPolicy::ccs(), std::move(services), parent)
{
}

QZUSAllStocks::QZUSAllStocks(QZLegacyListServices services, QWidget *parent)
    : QZUSLegacyBoard(QZLegacyListPolicy::usAllStocks(), std::move(services), parent)
{
}

QZUSETFMarket::QZUSETFMarket(QZLegacyListServices services, QWidget *parent)
    : QZUSLegacyBoard(QZLegacyListPolicy::usEtf(), std::move(services), parent)
{
}
