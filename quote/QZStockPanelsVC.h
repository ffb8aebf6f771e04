#pragma once

#include "session/records/QZStockItem.h"
#include "uikit/ScreenLifetime.h"

#include <QObject>
#include <QPointer>

#include <optional>

class QZStockPanelVCDelegate;
class QWidget;

namespace qz {
class ModulePlaceholderPanel;
}

// The stock module's panel board of several securities side by side. Until
// the board itself lands its view only names the module.
class QZStockPanelsVC : public QObject
{
    Q_OBJECT

public:
    explicit QZStockPanelsVC(QObject *parent = nullptr);
    ~QZStockPanelsVC() override;

    virtual QWidget *view();
    qz::ScreenLifetime &lifetime() { return m_lifetime; }

    QZStockPanelVCDelegate *delegate() const { return m_delegate; }
    void setDelegate(QZStockPanelVCDelegate *delegate) { m_delegate = delegate; }

    // Every sub-panel refreshes; the argument is always none.
    virtual void refreshStockPanels(const std::optional<QZStockItem> &stock) { (void)stock; }
    // The selected sub-panel shows the stock.
    virtual void jumpStockPanelsRefreshData(const QZStockItem &stock) { m_stockItem = stock; }
    // The selected sub-panel's stock.
    virtual QZStockItem stockItem() const { return m_stockItem; }

private:
    qz::ScreenLifetime m_lifetime{this};
    QZStockItem m_stockItem;
    QZStockPanelVCDelegate *m_delegate = nullptr;
    QPointer<qz::ModulePlaceholderPanel> m_view;
};
