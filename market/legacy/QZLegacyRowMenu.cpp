/*
 * Builds the right-click menus of the older screens and carries out the chosen item, keeping no
 * state of its own. A board or section screen gets its entries from items() and its behaviour from
 * traits(), then passes both the action and the traits to perform(). Removal is only reported
 * back, so that the screen can ask its question first.
 */
#include "market/legacy/QZLegacyRowMenu.h"

#include "common/CommonTools.h"
#include "common/QZMainWindowHook.h"
#include "market/list/QZMarketListRules.h"

#include <QCoreApplication>

namespace {

// The Chinese title is itself the lookup key; Qt returns it unchanged when no translation is
// installed.
QString legacyRowMenuTitle(const char *key) { return QCoreApplication::translate("QZLegacyRowMenu", key); }

} // namespace

// The order is fixed and entries are left out, not greyed. For a stock outside the watchlist,
// Index gives add and trade, IndexList gives add and alert, and SectionConstituents gives all
// three.
QList<QZLegacyListLogic::RowMenuItem> QZLegacyRowMenu::items(QZLegacyListPolicy::RowMenu variant, bool inWatchlist)
{
    using Action = QZLegacyListLogic::RowAction;
    using RowMenu = QZLegacyListPolicy::RowMenu;
    if (variant == RowMenu::None)
        return {};
    const auto title = legacyRowMenuTitle;
    QList<QZLegacyListLogic::RowMenuItem> out;
    if (inWatchlist)
        out.append({title("删除自选"), Action::DeleteOptional});
    else
        out.append({title("添加自选"), Action::AddOptional});
    if (variant != RowMenu::IndexList)
        out.append({title("交易"), Action::Trade});
    if (variant != RowMenu::Index && variant != RowMenu::SectionBlocks)
        out.append({title("股票预警"), Action::Warning});
    return out;
}

QList<QZLegacyListLogic::RowMenuItem> QZLegacyRowMenu::watchlistItems(bool hasSelection, const QString &dataType)
{
    using Action = QZLegacyListLogic::RowAction;
    qint64 market = 3;
    qint64 stockType = -1;
    CommonTools::judgeMarket(&market, &stockType, dataType);
    // The starting value -1 counts as no block, so a data type that sets no stock type keeps its
    // alert item.
    const bool isBlock = stockType == 6 || stockType == 7;
    const auto title = legacyRowMenuTitle;
    // Items are switched off instead of omitted, so their positions stay the same whatever is
    // selected.
    return {
        {title("交易"), Action::Trade, hasSelection},
        {title("删除自选"), Action::DeleteOptional, hasSelection},
        {title("查看报价"), Action::Search, hasSelection},
        {title("置顶"), Action::MoveToFirst, hasSelection},
        {title("所属板块"), Action::BelongSection, hasSelection},
        {title("股票预警"), Action::Warning, hasSelection && !isBlock},
    };
}

QList<QZLegacyListLogic::RowMenuItem> QZLegacyRowMenu::alternativeItems()
{
    using Action = QZLegacyListLogic::RowAction;
    const auto title = legacyRowMenuTitle;
    return {
        {title("查看报表详情"), Action::Search, false},
        {title("删除股票"), Action::DeleteOptional, false},
        {title("交易"), Action::Trade, false},
        {title("移到最前"), Action::MoveToFirst, false},
    };
}

// The two section kinds flip all three defaults together; other kinds, including None, keep them.
QZLegacyRowMenu::Traits QZLegacyRowMenu::traits(QZLegacyListPolicy::RowMenu variant)
{
    using RowMenu = QZLegacyListPolicy::RowMenu;
    Traits t;
    if (variant == RowMenu::SectionBlocks || variant == RowMenu::SectionConstituents) {
        t.removalIcon = false;
        t.tradeViewState = false;
        t.reloadAfterChange = true;
    }
    return t;
}

// A true result means nothing has been done yet: the caller has to confirm and then remove the
// stock itself.
bool QZLegacyRowMenu::perform(QZLegacyListLogic::RowAction action, const QZStockItem &item, const Traits &traits,
                              const QZLegacyListServices &services)
{
    using RowAction = QZLegacyListLogic::RowAction;
    switch (action) {
    case RowAction::AddOptional:
        services.addToWatchlist(item);
        return false;
    case RowAction::DeleteOptional:
        return true;
    case RowAction::Trade:
        if (traits.tradeViewState)
            qz::marketlist::openTrade(item);
        else
            QZMainWindowHook::swithToModuleWithStock(5, &item);
        return false;
    case RowAction::Warning:
        QZMainWindowHook::stockWarning(item);
        return false;
    // items() does not offer these three, so they need no handling here.
    case RowAction::Search:
    case RowAction::MoveToFirst:
    case RowAction::BelongSection:
        return false;
    }
    return false;
}
