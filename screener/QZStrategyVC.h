#pragma once

#include "screener/QZStrategyTabLogic.h"
#include "uikit/ScreenLifetime.h"
#include "uikit/views/QZTabViewDelegate.h"

#include <QObject>
#include <QPointer>
#include <QVariant>

class QWidget;
class QZMyStrategyPlanModel;
class QZMyStrategyVC;
class QZSocketManager;
class QZStackArea;
class QZStockPickerVC;
class QZTabView;
class QZWarrantStrategy;

// The screener module: a strip of three tabs ("窝轮筛选", "选股器",
// "我的筛选") over the page of the tab. It passes the tick to the page shown,
// restores the tab, sends an edited plan to the page that edits it and shows
// My screens after a save. The two stock tabs show only for members whose
// white list allows the stock picker.
class QZStrategyVC : public QObject, public QZTabViewDelegate
{
    Q_OBJECT

public:
    static constexpr int kTopHeight = 32;
    static constexpr int kTabStripWidth = 450;

    explicit QZStrategyVC(QObject *parent = nullptr);
    ~QZStrategyVC() override;

    virtual QWidget *view();
    qz::ScreenLifetime &lifetime() { return m_lifetime; }

    // The warrant ranking codes sort the warrant screener; others are ignored.
    virtual void reloadTableData(qint64 listCode, const QString &sortKey, qint64 orderDirection);
    // The tick refresh of the tab shown.
    virtual void strategyRefresh();
    // First menu 0 the warrant screen, otherwise the stock picker.
    virtual void jumpToFirstMenu(qint64 firstMenu, qint64 secondMenu, qint64 thirdMenu, const QVariant &extraDict);

    qint64 currentIndex() const { return m_tabs.currentIndex(); }
    // The view state of what the page shows, for the module's entry.
    QVariantMap viewState() const;
    QZTabView *tabMenu();
    // Made on first use.
    QZWarrantStrategy *warrantStrategyVc();
    QZStockPickerVC *stockPickerVc();
    QZMyStrategyVC *myStrategyVc();
    bool hasStockPickerVc() const { return m_stockPickerVc != nullptr; }
    bool hasMyStrategyVc() const { return m_myStrategyVc != nullptr; }
    // The stack the tabs write their view state to; the shared one when null.
    void setStack(QZStackArea *stack) { m_stack = stack; }
    // Where the pages ask; the program's manager when null. Set before they are made.
    void setSockets(QZSocketManager *sockets) { m_sockets = sockets; }

    void tabViewDidSelectIndex(QZTabView *tabView, qint64 index) override;
    void hiddenStockPicker();
    void jumpMyStrategyPlanVC(bool edited);
    void editPlan(const QZMyStrategyPlanModel &plan);

private:
    void initUI();
    QWidget *childView(qint64 index);
    void childAppear(qint64 index);
    void childDisappear(qint64 index);
    void layoutUI();
    QZStackArea *stack() const;
    bool eventFilter(QObject *watched, QEvent *event) override;

    qz::ScreenLifetime m_lifetime{this};
    QZStrategyTabLogic m_tabs;
    QPointer<QWidget> m_view;
    QWidget *m_topView = nullptr;
    QWidget *m_lineView = nullptr;
    QWidget *m_contentView = nullptr;
    QZTabView *m_tabMenu = nullptr;
    QZWarrantStrategy *m_warrantStrategyVc = nullptr;
    QZStockPickerVC *m_stockPickerVc = nullptr;
    QZMyStrategyVC *m_myStrategyVc = nullptr;
    QZStackArea *m_stack = nullptr;
    QZSocketManager *m_sockets = nullptr;
};
