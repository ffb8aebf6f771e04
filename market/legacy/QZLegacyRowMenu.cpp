#include "market/legacy/QZLegacyRowMenu.h"

#include <QCoreApplication>

QList<QZLegacyListLogic::RowMenuItem> QZLegacyRowMenu::items(QZLegacyListPolicy::RowMenu variant, bool inWatchlist)
{
    using Action = QZLegacyListLogic::RowAction;
    using RowMenu = QZLegacyListPolicy::RowMenu;
    if (variant == RowMenu::None)
        return {};
    const auto title = [](const char *key) { return QCoreApplication::translate("QZLegacyRowMenu", key); };
    QList<QZLegacyListLogic::RowMenuItem> out;
    if (inWatchlist)
        out.append({title("删除自选"), Action::DeleteOptional});
    else
        out.append({title("添加自选"), Action::AddOptional});
    if (variant != RowMenu::IndexList)
        out.append({title("交易"), Action::Trade});
    if (variant != RowMenu::SectionBlocks)
        out.append({title("股票预警"), Action::Warning});
    return out;
}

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
