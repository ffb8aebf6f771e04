#pragma once

#include "session/records/QZStockItem.h"
#include "uikit/ScreenLifetime.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariant>

class QWidget;

namespace qz {
class ModulePlaceholderPanel;
}

// The price-alert dialog: a settings tab for one stock and a tab of the
// member's alerts. Until the dialog itself lands its view only names it and
// the stock it was handed.
class QZStockEarlyWarningVC : public QObject
{
    Q_OBJECT

public:
    explicit QZStockEarlyWarningVC(QObject *parent = nullptr);
    ~QZStockEarlyWarningVC() override;

    virtual QWidget *view();
    qz::ScreenLifetime &lifetime() { return m_lifetime; }

    // The settings tab ("0") for the stock.
    virtual void setStockWarningRequest(const QZStockItem &stock);
    // Keeps the object as the current item and shows the alert list ("1").
    virtual void myWarningListRequest(const QVariant &object);

    QString selectedTab() const { return m_selectedTab; }
    QVariant currentItem() const { return m_currentItem; }

private:
    void showOnPanel();

    qz::ScreenLifetime m_lifetime{this};
    QPointer<qz::ModulePlaceholderPanel> m_view;
    QString m_selectedTab;
    QZStockItem m_stock;
    QVariant m_currentItem;
};
