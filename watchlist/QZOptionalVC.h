#pragma once

#include "market/module/QZMarketPage.h"
#include "session/records/QZStockItem.h"

#include <QObject>
#include <QPointer>

#include <functional>

class QWidget;
class QZBaseMarketViewController;
class QZMarketAll;
class QZOptionalLogic;
class QZOptionalTabViewVC;
class QZSubOptionalStockVC;
class QZZxHkMarket;
class QZZxUSMarket;

// The watchlist page of the market module: the group strip in its top bar,
// the chosen group's quote grid below. The page's state lives in
// QZOptionalLogic; the list's container messages go on to the module.
class QZOptionalVC : public QObject, public qz::QZMarketPage
{
    Q_OBJECT

public:
    using StockBlock = std::function<void(const QZStockItem &stock)>;

    explicit QZOptionalVC(QObject *parent = nullptr);
    ~QZOptionalVC() override;

    // Made on first use; loading the page.
    QWidget *view();
    QZOptionalTabViewVC *tabViewVC();
    QZSubOptionalStockVC *stockVC();
    QZOptionalLogic *logic() const { return m_logic; }
    // The older per-market watchlist lists, each made once with the page as
    // its container; their stock and trade closures reach markTwoBlock and
    // markTwoDealBlock.
    QZMarketAll *marketAll();
    QZZxHkMarket *hkMarketVc();
    QZZxUSMarket *usMarketVC();

    StockBlock markTwoBlock;
    StockBlock markTwoDealBlock;
    std::function<void(const QString &groupId)> jumpSecondMenuBlock;

    // ---- The market module's calls -------------------------------------------------
    qint64 curentIndex() const override;
    void refresh() override;
    void request() override;
    void jumpToGroup(const QString &groupId) override;
    QString currentIdentifierTag() const override;
    void optionalTabViewCount() override;
    void setContainer(Container container) override { m_container = std::move(container); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void viewDidLoad();
    // The page as the list's container, and the two closures.
    void adoptOlderList(QZBaseMarketViewController *list);

    QPointer<QWidget> m_view;
    QZOptionalTabViewVC *m_tabViewVC = nullptr;
    QZSubOptionalStockVC *m_stockVC = nullptr;
    QZOptionalLogic *m_logic = nullptr;
    Container m_container;
    bool m_listShown = false;
    QPointer<QZMarketAll> m_marketAll;
    QPointer<QZZxHkMarket> m_hkMarketVc;
    QPointer<QZZxUSMarket> m_usMarketVC;
};
