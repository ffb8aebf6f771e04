#pragma once

#include "session/records/QZStockItem.h"
#include "uikit/ScreenLifetime.h"

#include <QObject>
#include <QPointer>

#include <optional>

class KlineTimeChartSwitchView;
class QZStockDetailVCDelegate;
class QWidget;

// The stock module's detail page. Until the page itself lands its view holds
// the chart panel of the security it was last handed.
class QZStockDetailVC : public QObject
{
    Q_OBJECT

public:
    explicit QZStockDetailVC(const QZStockItem &stock, QObject *parent = nullptr);
    ~QZStockDetailVC() override;

    virtual QWidget *view();
    qz::ScreenLifetime &lifetime() { return m_lifetime; }

    virtual QZStockItem stockItem() const { return m_stockItem; }

    // The main window's hot keys go on to the chart panel.
    virtual void hotKeysForF5();
    virtual void hotKeysForEnter();
    virtual void hotKeysForCtrB();
    virtual void hotKeysForCtrA();
    // Opens the fast-trade window for the stock (none: the page's own).
    virtual void hotKeyForF12(const std::optional<QZStockItem> &stock) { (void)stock; }
    virtual bool isKLineDrawEditWindowVisible() const { return false; }

    QZStockDetailVCDelegate *delegate() const { return m_delegate; }
    void setDelegate(QZStockDetailVCDelegate *delegate) { m_delegate = delegate; }
    QObject *detailDelegate() const { return m_detailDelegate; }
    void setDetailDelegate(QObject *delegate) { m_detailDelegate = delegate; }

    // Shows the stock; none refreshes the stock already shown.
    virtual void refreshDataWithStock(const std::optional<QZStockItem> &stock);
    virtual void selectFastOptionalList(const QZStockItem &stock) { (void)stock; }
    virtual void makeKlineTimeChartFristResp();
    virtual void queryStockStatus() {}
    virtual void saveData();
    // The bottom information bar's mark while the saved view is restored.
    virtual void setFastViewFromFirstLogin(bool fromFirstLogin) { m_fastViewFromFirstLogin = fromFirstLogin; }
    bool fastViewFromFirstLogin() const { return m_fastViewFromFirstLogin; }

    // The chart panel, null until the view is built.
    KlineTimeChartSwitchView *klineTimeChartView() const;

private:
    void showStockOnPanel();

    qz::ScreenLifetime m_lifetime{this};
    QZStockItem m_stockItem;
    QZStockDetailVCDelegate *m_delegate = nullptr;
    QPointer<QObject> m_detailDelegate;
    QPointer<QWidget> m_view;
    QPointer<QWidget> m_klineTimeChartView; // the KlineTimeChartSwitchView
    bool m_fastViewFromFirstLogin = false;
};
