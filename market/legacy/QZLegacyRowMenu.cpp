#include "market/legacy/QZLegacyRowMenu.h"

#include <QCoreApplication>

QList<QZLegacyListLogic::RowMenuItem> QZLegacyRowMenu::items(QZLegacyListPolicy::RowMenu variant, bool inWatchlist)
{
    using Action = QZLegacyListLogic::RowAction;
    if (variant == QZLegacyListPolicy::RowMenu::None)
        return {};
    const auto title = [](const char *key) { return QCoreApplication::translate("QZLegacyRowMenu", key); };
    QList<QZLegacyListLogic::RowMenuItem> out;
    if (inWatchlist)
        out.append({title("删除自选"), Action::DeleteOptional});
    else
        out.append({title("添加自选"), Action::AddOptional});
    out.append({title("交易"), Action::Trade});
    out.append({title("股票预警"), Action::Warning});
    return out;
}
