#pragma once

#include <QList>
#include <QString>

#include <optional>

// The module bar's rules apart from its buttons: the three groups with their
// buttons, the module number (0 to 10) of a group's button, and who may add
// which module.
class QZToolBarLogic
{
public:
    QZToolBarLogic() = delete;

    // The bar's own numbering of its groups.
    enum Group : qint64 { kPublic = 0, kHongKong = 1, kUS = 2 };

    struct ModuleButton
    {
        QString title;
        QString imageName;
        bool hidden = false;
    };
    // The four module buttons of a group, by tag; the public group's fourth
    // is hidden. Empty for any other group.
    static QList<ModuleButton> groupButtons(qint64 marketType);
    // The module of the button with the tag in the group; none for a tag
    // the group has no module for.
    static std::optional<qint64> moduleNumber(qint64 marketType, qint64 tag);
    // US trading open ("2") allows every module; else a trading account
    // ("6") allows the public and Hong Kong ones (below 7); else none.
    static bool allowsModule(const QString &usStockStatus, const QString &status, qint64 module);
};
