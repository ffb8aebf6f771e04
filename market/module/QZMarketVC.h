#pragma once

#include "session/records/QZStockItem.h"
#include "uikit/ScreenLifetime.h"

#include <QObject>
#include <QPointer>
#include <QVariant>
#include <QVariantMap>

#include <functional>
#include <optional>

class QWidget;

namespace qz {
class ModulePlaceholderPanel;
}

// The market module: the watchlist, Hong Kong, US and A-share pages. Until
// the module itself lands its view only names it.
class QZMarketVC : public QObject
{
    Q_OBJECT

public:
    using MarkBlock = std::function<void(const QZStockItem &stock)>;
    using MarkDealBlock = std::function<void(const std::optional<QZStockItem> &stock)>;

    explicit QZMarketVC(QObject *parent = nullptr);
    ~QZMarketVC() override;

    virtual QWidget *view();
    qz::ScreenLifetime &lifetime() { return m_lifetime; }

    // Opens a stock in the stock module.
    MarkBlock markBlock() const { return m_markBlock; }
    void setMarkBlock(MarkBlock block) { m_markBlock = std::move(block); }
    // Opens the fast trade for a stock.
    MarkDealBlock markDealBlock() const { return m_markDealBlock; }
    void setMarkDealBlock(MarkDealBlock block) { m_markDealBlock = std::move(block); }

    // First menu: 0 watchlist, 1 Hong Kong, 2 US, 3 A-shares; second: the
    // page's list; third: {"menuCode", "menuName", "menuType"} or none.
    virtual void jumpToFirstMenu(qint64 firstMenu, qint64 secondMenu,
                                 const std::optional<QVariantMap> &thirdMenuDic)
    {
        (void)firstMenu;
        (void)secondMenu;
        (void)thirdMenuDic;
    }
    virtual void escBackToFirstMenu(qint64 firstMenu, qint64 secondMenu)
    {
        (void)firstMenu;
        (void)secondMenu;
    }
    // Direction 1 is descending.
    virtual void reloadTableData(qint64 listCode, const QString &sortKey, qint64 orderDirection)
    {
        (void)listCode;
        (void)sortKey;
        (void)orderDirection;
    }
    // The Hong Kong and US pages; none until they land.
    virtual QObject *hkMarketVc() const { return nullptr; }
    virtual QObject *usMarketVC() const { return nullptr; }
    // The tick refresh of the page shown.
    virtual void refreshStock() {}
    // Reloads the member's watchlist stock list.
    virtual void requsetScoktList() {}

private:
    qz::ScreenLifetime m_lifetime{this};
    MarkBlock m_markBlock;
    MarkDealBlock m_markDealBlock;
    QPointer<qz::ModulePlaceholderPanel> m_view;
};
