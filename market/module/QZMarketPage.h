#pragma once

#include <QString>
#include <QVariantMap>

#include <functional>
#include <optional>

namespace qz {

// What the market module calls on one of its four pages. Every call does
// nothing by default, so a page answers only what it serves.
class QZMarketPage
{
public:
    virtual ~QZMarketPage() = default;

    // The page's shown second-level tab.
    virtual qint64 curentIndex() const { return 0; }
    // The three-second tick.
    virtual void refresh() {}
    // The load after the watchlist answer.
    virtual void request() {}
    // History jump: second-level index, "menuCode", "menuName", "menuType".
    virtual void jumpSecondMenu(qint64 second, const QString &code, const QString &name, const QString &type,
                                bool flag)
    {
        (void)second, (void)code, (void)name, (void)type, (void)flag;
    }
    // The watchlist page's jump: a group identifier.
    virtual void jumpToGroup(const QString &groupId) { (void)groupId; }
    virtual void escBack(qint64 second) { (void)second; }
    // Whether the page takes sort jumps (its reloadTableBySortBlock is set).
    virtual bool takesSortJumps() const { return false; }
    virtual void reloadTableBySort(qint64 listCode, const QString &key, qint64 direction)
    {
        (void)listCode, (void)key, (void)direction;
    }

    // The watchlist page.
    virtual QString currentIdentifierTag() const { return {}; }
    virtual void optionalTabViewCount() {}
    // What the watchlist page's list tells its container (the module).
    struct Container
    {
        std::function<void(const QVariantMap &selection)> sendData;
        std::function<void()> threeSecondsRefresh;
        std::function<void(bool wanted)> refreshLayoutRightView;
    };
    virtual void setContainer(Container container) { (void)container; }

    // The US and A-share pages' own third-level choices.
    virtual QVariantMap etfSelectedItemDic() const { return {}; }
    virtual QVariantMap indexListSelectedDic() const { return {}; }
    // The chosen block's code and name, when one is chosen.
    struct Block
    {
        QString securityCode, name;
    };
    virtual std::optional<Block> showViewSelectedItem() const { return std::nullopt; }
};

} // namespace qz
