#pragma once

#include "session/records/QZStockItem.h"
#include "uikit/ScreenLifetime.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariant>

#include <functional>

class QPushButton;
class QStackedWidget;
class QWidget;
class QZStockMyWarningVC;
class QZStockWarningSettingVC;

// The price-alert dialog: a settings tab ("0") for one stock and a tab ("1")
// of the member's alerts, in a stack. Done saves the settings tab (Return
// too); the window closes when the save fully succeeded.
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

    // The host window's close, and the delivery settings page's opener.
    void setCloseWindowBlock(std::function<void()> block) { m_closeWindow = std::move(block); }
    void setWarningTypeSettingBlock(std::function<void()> block);

    QZStockWarningSettingVC *settingVC();
    QZStockMyWarningVC *myWarningVC();
    QPushButton *doneButton() const { return m_done; }
    QPushButton *cancelButton() const { return m_cancel; }

private:
    void selectTab(const QString &tab);
    void applySkin();

    qz::ScreenLifetime m_lifetime{this};
    QPointer<QWidget> m_view;
    QStackedWidget *m_stack = nullptr;
    QPushButton *m_tabButtons[2] = {nullptr, nullptr};
    QPushButton *m_done = nullptr;
    QPushButton *m_cancel = nullptr;
    QZStockWarningSettingVC *m_setting = nullptr;
    QZStockMyWarningVC *m_myWarning = nullptr;
    QString m_selectedTab;
    QZStockItem m_stock;
    QVariant m_currentItem;
    std::function<void()> m_closeWindow;
    std::function<void()> m_typeSetting;
};
