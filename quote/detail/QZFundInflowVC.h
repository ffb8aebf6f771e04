#pragma once

#include "charts/panel/QZBeforeAfterTimeChartVCDelegate.h"
#include "quote/brokers/QZBrokerQueueServices.h"
#include "quote/detail/QZFundInflowModel.h"
#include "quote/orderbook/QZFiveLevDelegate.h"
#include "uikit/ScreenLifetime.h"
#include "uikit/views/QZScrollView.h"
#include "uikit/views/QZTabViewDelegate.h"

#include <QMap>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <optional>

class QScrollArea;
class QZTabView;

namespace qz {

// The neighbours the container embeds but does not build: the funds tab's
// fund flow panel and the same-industry ranking list. Empty hooks give an
// empty panel of the place's size.
struct QZFundInflowHooks
{
    // The fund flow panel of a security, and its refresh (none: the one it
    // holds).
    std::function<QWidget *(const QZStockItem &stock, QWidget *parent)> makeFundFlow;
    std::function<void(QWidget *fundFlow, const std::optional<QZStockItem> &stock)> refreshFundFlow;
    // The same-industry ranking list; didSelectStock is its double click.
    std::function<QWidget *(std::function<void(const QZStockItem &)> didSelectStock, QWidget *parent)>
        makeIndexStockList;
    std::function<void(QWidget *list, const QZStockItem &stock)> refreshIndexStockList;
};

struct QZFundInflowServices
{
    QZBrokerQueueServices panels; // ticks, order book and broker queue
    QZFundInflowModel::Services model;
    // Reads and writes "QZStockFundInflowTabKey"; the preference store's when empty.
    std::function<QVariant()> readTab;
    std::function<void(const QString &)> writeTab;
    QZFundInflowHooks hooks;

    QZFundInflowServices resolved() const;
};

} // namespace qz

// The lower part of the detail page's right column for A-share, US and
// Level-2 Hong Kong securities: a two-tab strip at its bottom switching
// between "盘口" (ticks, order book and the broker queue or the
// same-industry ranking, with a US stock's pre-/after-hours chart when it has
// data) and "资金" (the fund flow panel). Every tab change rebuilds the
// panels, so each one's requests and subscriptions live exactly as long as
// its tab.
class QZFundInflowVC : public QWidget,
                       public qz::QZFundInflowChildren,
                       public QZFiveLevDelegate,
                       public QZTabViewDelegate,
                       public QZBeforeAfterTimeChartVCDelegate
{
    Q_OBJECT

public:
    static constexpr double kBottomHeight = 26;

    static QZFundInflowVC *initWithStockItem(const QZStockItem &stock, const qz::QZFundInflowServices &services = {},
                                             QWidget *parent = nullptr);
    explicit QZFundInflowVC(const qz::QZFundInflowServices &services = {}, QWidget *parent = nullptr);
    ~QZFundInflowVC() override;

    qz::ScreenLifetime &lifetime() { return m_lifetime; }
    const qz::QZFundInflowModel &model() const { return m_model; }

    void setIsPreIpo(bool isPreIpo) { m_model.setIsPreIpo(isPreIpo); }
    void refreshFundInflowDataWithStock(const std::optional<QZStockItem> &stock);
    void indexStockListDidSelectStock(const QZStockItem &stock);

    QZTabView *tabMenu() const { return m_tabMenu; }
    QWidget *bgView() const { return m_bgView; }
    QScrollArea *bgScrollView() const { return m_bgScrollView; }
    // The panel of a kind, null when absent.
    QWidget *child(qz::FundInflowChild child) const { return m_childViews.value(child); }

    // Children's callbacks.
    void fiveLevView(QZStockFiveLevView *view, qint64 didSelectType) override;
    void fiveLevelConvenientlyTrade(const QVariantMap &info) override;
    void tabViewDidSelectIndex(QZTabView *tabView, qint64 index) override;
    void beforeAfterTimeChartVc(QZBeforeAfterTimeChartVC *vc, bool noDataFlag) override;

    // qz::QZFundInflowChildren
    void createChild(qz::FundInflowChild child, const QZStockItem &stock) override;
    void removeChild(qz::FundInflowChild child) override;
    void setChildPreIpo(qz::FundInflowChild child, bool isPreIpo) override;
    void refreshChild(qz::FundInflowChild child, const QZStockItem &stock, bool codeChanged) override;
    void refreshFundFlow(const std::optional<QZStockItem> &stock) override;
    void storeTab(const QString &value) override;
    void layoutChanged() override;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void viewDidLoad();
    void placeContent();

    qz::QZFundInflowServices m_services;
    qz::QZFundInflowModel m_model;
    QMap<qz::FundInflowChild, QWidget *> m_childViews;
    QWidget *m_bottomView = nullptr;
    QZScrollView *m_bgScrollView = nullptr;
    QWidget *m_bgView = nullptr;
    QWidget *m_topLine = nullptr;
    QWidget *m_bottomLine = nullptr;
    QZTabView *m_tabMenu = nullptr;
    qz::ScreenLifetime m_lifetime{this};
};
